// InProcessLink: the default link, with a game server running inside the client.
//
// The link owns its InProcessPeer and enters it as its one player when constructed, so the scene
// record and the first pages are waiting for the first Poll. Send hands a request to the peer at
// once; whatever the peer answers is queued and only handed out by a later Poll, never from
// inside Send. Poll first moves the peer's clock to the platform clock it is given (the first
// Poll starts the peer's clock; a wrap of the 32-bit clock is carried on). Never closes: IsOpen
// is always true.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/link/InProcessPeer.h"
#include "platform/link/ServerLink.h"

namespace platform {

class InProcessLink final : public ServerLink {
public:
    // Precondition: peer is not null.
    explicit InProcessLink(std::unique_ptr<InProcessPeer> peer);

    bool Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) override;
    void Poll(uint32_t nowMs, std::vector<LinkMessage>& out) override;
    bool IsOpen() const override { return true; }
    std::string LastError() const override { return {}; }

private:
    std::unique_ptr<InProcessPeer> mPeer;
    std::vector<LinkMessage> mInbox;       // answers not yet polled
    bool mClockSeen = false;
    uint32_t mLastNowMs = 0;
    uint64_t mClockMs = 0;
};

}  // namespace platform
