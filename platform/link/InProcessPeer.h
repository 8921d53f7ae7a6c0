// InProcessPeer: the game server an InProcessLink runs inside the client.
//
// The program that wants an in-process server implements this (the zelvaran program over its
// practice server) and hands a factory to the platform through LinkOptions; the platform knows
// nothing else of the server. The link calls Enter once, right after creating the peer, then
// Receive for each request and Advance once per poll. The peer answers through the Deliver it was
// given, at any time during those calls; it must not call back into the link. Single-threaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class InProcessPeer {
public:
    // Takes one message for the client: main command, sub-command, payload.
    using Deliver = std::function<void(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)>;

    virtual ~InProcessPeer() = default;

    // The client enters as the server's one player; deliver stays valid for the peer's life.
    virtual void Enter(Deliver deliver) = 0;

    // One request of the client.
    virtual void Receive(uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, std::size_t size) = 0;

    // Moves the server's clock to nowMs (milliseconds, never backwards).
    virtual void Advance(uint64_t nowMs) = 0;
};

}  // namespace platform
