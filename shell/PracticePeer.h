// PracticePeer: the practice server as the zelvaran program's in-process game server.
//
// Owns one server::PracticeServer (the default rules seeded from the run's --seed when given, or
// the rules a test or benchmark passes) and relays the link's calls to it; the client is its one
// player. Tests read the server's own account of that player through Server and Player.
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

    const server::PracticeServer& Server() const { return mServer; }
    server::PracticeServer::PlayerId Player() const { return mPlayer; }

private:
    server::PracticeServer mServer;
    server::PracticeServer::PlayerId mPlayer = 0;
};
