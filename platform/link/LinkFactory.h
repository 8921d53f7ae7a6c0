// LinkFactory: creates the server link the platform uses for the whole run.
//
// An empty `server` gives the in-process link: the practice server runs inside the client, driven
// by the clock the platform passes to Poll, and no socket is opened. "HOST:PORT" gives the TCP
// link, connected before CreateLink returns. On failure (a bad HOST:PORT, a server that cannot be
// reached) the result is null and `error` holds one line that says why. The caller owns the link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/link/ServerLink.h"

namespace platform {

struct LinkOptions {
    std::string server;      // "" = in-process practice server, else "HOST:PORT"
    uint32_t seed = 0;       // seed of the in-process practice server, used when seedSet
    bool seedSet = false;
};

std::unique_ptr<ServerLink> CreateLink(const LinkOptions& options, std::string& error);

}  // namespace platform
