// ServerLink: the connection between the host platform and a game server.
//
// The platform owns exactly one link. It hands every request of CGameFrameDlg::SendData to Send and
// calls Poll once per frame on the user-interface thread; the messages Poll returns are delivered
// to the dialog between frames, in arrival order. A link never calls back into the client: an
// answer to a request is only ever seen by a later Poll, never from inside Send.
//
// Implementations: an in-process link that runs the practice server inside the client (no
// socket), and a TCP link with the framing of the platform contract (6-byte little-endian header:
// u16 payload size, u16 main command, u16 sub-command, then the payload).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Framing.h"

namespace platform {

// Main commands of the wire framing (common/Framing.h).
using wire::kMainGame;
using wire::kMainScene;
using wire::kMainClock;

struct LinkMessage {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    std::vector<uint8_t> payload;
};

class ServerLink {
public:
    virtual ~ServerLink() = default;

    // Queues one message to the server. size 0 sends no payload. False when the link is closed.
    virtual bool Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) = 0;

    // Appends to out every message that arrived since the last poll, in arrival order. nowMs is the
    // platform clock (virtual in headless runs), which drives the in-process server's periods.
    virtual void Poll(uint32_t nowMs, std::vector<LinkMessage>& out) = 0;

    // False once the connection closed or failed; LastError then says why, once.
    virtual bool IsOpen() const = 0;
    virtual std::string LastError() const = 0;
};

}  // namespace platform
