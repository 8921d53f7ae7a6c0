/*
 * Passes requests straight to an embedded peer and collects its answers in an inbox, which Poll
 * empties after advancing the peer's clock.
 */
#include "platform/link/InProcessLink.h"

#include <cassert>
#include <iterator>
#include <utility>

namespace platform {

InProcessLink::InProcessLink(std::unique_ptr<InProcessPeer> peer) : mPeer(std::move(peer))
{
    assert(mPeer != nullptr && "an in-process link needs a peer");
    mPeer->Enter([this](uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) {
        LinkMessage message;
        message.mainCmd = mainCmd;
        message.subCmd = subCmd;
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The payload is copied, so the peer's buffer need only last for this call.
        if (size > 0)
            message.payload.assign(bytes, bytes + size);
        mInbox.push_back(std::move(message));
    });
}

bool InProcessLink::Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)
{
    mPeer->Receive(mainCmd, subCmd, static_cast<const uint8_t*>(data), size);
    return true;
}

void InProcessLink::Poll(uint32_t nowMs, std::vector<LinkMessage>& out)
{
    if (!mClockSeen) {
        mClockSeen = true;
        mClockMs = nowMs;
    } else {
        // Unsigned subtraction survives a 32-bit wrap: from 0xFFFFFFF0 to 0x10 adds 32.
        mClockMs += static_cast<uint32_t>(nowMs - mLastNowMs);
    }
    mLastNowMs = nowMs;
    mPeer->Advance(mClockMs);
    // Runs after Advance so answers produced there leave in this same Poll, appended behind what
    // out already holds.
    out.insert(out.end(), std::make_move_iterator(mInbox.begin()), std::make_move_iterator(mInbox.end()));
    mInbox.clear();
}

}  // namespace platform
