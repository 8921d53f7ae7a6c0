/*
 * Adapts the link's calls to the practice server. Enter has to come before Receive, which passes
 * messages on under the player id that Enter stored.
 */
#include "shell/PracticePeer.h"

#include <utility>

PracticePeer::PracticePeer(const server::PracticeServer::Options& options) : mServer(options) {}

std::unique_ptr<platform::InProcessPeer> PracticePeer::Create(const platform::LinkOptions& options)
{
    server::PracticeServer::Options rules;
    // Both fields are copied, so a given seed of 0 stays distinct from none.
    rules.seed = options.seed;
    rules.seedSet = options.seedSet;
    return std::make_unique<PracticePeer>(rules);
}

void PracticePeer::Enter(Deliver deliver)
{
    mPlayer = mServer.AddPlayer(std::move(deliver));
}

void PracticePeer::Receive(uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, std::size_t size)
{
    mServer.Receive(mPlayer, mainCmd, subCmd, data, size);
}

void PracticePeer::Advance(uint64_t nowMs)
{
    mServer.Advance(nowMs);
}
