// InProcessLink: the default link, with the practice server running inside the client.
//
// The link owns one PracticeServer and enters it as its one player when constructed, so the
// scene record and the first pages are waiting for the first Poll. Send hands a request to the
// server at once; whatever the server answers is queued and only handed out by a later Poll,
// never from inside Send. Poll first moves the server's clock to the platform clock it is given
// (the first Poll starts the server's clock; a wrap of the 32-bit clock is carried on). Never
// closes: IsOpen is always true.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/link/ServerLink.h"
#include "server/PracticeServer.h"

namespace platform {

class InProcessLink final : public ServerLink {
public:
    explicit InProcessLink(const server::PracticeServer::Options& options);

    bool Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) override;
    void Poll(uint32_t nowMs, std::vector<LinkMessage>& out) override;
    bool IsOpen() const override { return true; }
    std::string LastError() const override { return {}; }

private:
    server::PracticeServer mServer;
    server::PracticeServer::PlayerId mPlayer = 0;
    std::vector<LinkMessage> mInbox;       // answers not yet polled
    bool mClockSeen = false;
    uint32_t mLastNowMs = 0;
    uint64_t mClockMs = 0;
};

}  // namespace platform
