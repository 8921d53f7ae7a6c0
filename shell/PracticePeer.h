// PracticePeer: the practice server as the zelvaran program's in-process game server.
//
// Owns one server::PracticeServer with the default rules (seeded from the run's --seed when
// given) and relays the link's calls to it; the client is its one player.
#pragma once

#include <memory>

#include "platform/link/InProcessPeer.h"
#include "platform/link/LinkFactory.h"
#include "server/PracticeServer.h"

class PracticePeer final : public platform::InProcessPeer {
public:
    explicit PracticePeer(const server::PracticeServer::Options& options);

    // The factory the program hands to the platform.
    static std::unique_ptr<platform::InProcessPeer> Create(const platform::LinkOptions& options);

    // Inherited from platform::InProcessPeer
    void Enter(Deliver deliver) override;
    void Receive(uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, std::size_t size) override;
    void Advance(uint64_t nowMs) override;

private:
    server::PracticeServer mServer;
    server::PracticeServer::PlayerId mPlayer = 0;
};
