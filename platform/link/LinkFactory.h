// LinkFactory: creates the server link the platform uses for the whole run.
//
// "HOST:PORT" in `server` gives the TCP link, connected before CreateLink returns. An empty
// `server` gives the in-process link over the peer that `inProcessPeer` makes (the program
// supplies it; the peer's server runs inside the client, driven by the clock the platform passes
// to Poll, and no socket is opened). On failure (a bad HOST:PORT, a server that cannot be
// reached, no server named and no in-process peer to run) the result is null and `error` holds
// one line that says why. The caller owns the link.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/link/InProcessPeer.h"
#include "platform/link/ServerLink.h"

namespace platform {

struct LinkOptions;

// Makes the in-process server for a run with these options (their seed, when set).
using InProcessPeerFactory = std::function<std::unique_ptr<InProcessPeer>(const LinkOptions& options)>;

struct LinkOptions {
    std::string server;      // "" = in-process server, else "HOST:PORT"
    uint32_t seed = 0;       // seed of the in-process server, used when seedSet
    bool seedSet = false;
    InProcessPeerFactory inProcessPeer;   // empty: this program has no in-process server
};

std::unique_ptr<ServerLink> CreateLink(const LinkOptions& options, std::string& error);

}  // namespace platform
