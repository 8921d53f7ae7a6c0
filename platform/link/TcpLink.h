// TcpLink: the link to a game server over TCP (`--server HOST:PORT`).
//
// Connect resolves and connects before it returns (waiting at most the time-out given), then the
// socket is non-blocking: Send queues the framed message and writes what the socket takes, Poll
// (once per frame) writes the rest and reads everything that arrived. A partial message waits for
// the next Poll; messages with a main command other than 100, 101 and 102 are skipped. When the
// server closes the connection or the socket fails, IsOpen turns false and LastError says why;
// messages that arrived before are still handed out. Send refuses a request as soon as the server
// has closed its end, even before Poll has read up to the close. The link owns its socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/link/ServerLink.h"
#include "common/Framing.h"

namespace platform {

class TcpLink final : public ServerLink {
public:
    static constexpr std::size_t kMaxPendingOutput = 1 << 20;   // bytes the server has not taken
    static constexpr int kMaxReadsPerPoll = 64;                 // so one Poll always ends

    // Null with a one-line reason in error for a bad HOST:PORT or a server that cannot be reached.
    static std::unique_ptr<TcpLink> Connect(const std::string& hostPort, int timeoutMs, std::string& error);
    ~TcpLink() override;
    TcpLink(const TcpLink&) = delete;
    TcpLink& operator=(const TcpLink&) = delete;

    bool Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) override;
    void Poll(uint32_t nowMs, std::vector<LinkMessage>& out) override;
    bool IsOpen() const override { return mFd >= 0; }
    std::string LastError() const override { return mError; }

private:
    TcpLink(int fd, std::string peer);
    void Flush();
    void Fail(const std::string& why);
    // True once the server has closed its end (or the socket failed), even before Poll has read
    // up to the close.
    bool PeerClosed();

    int mFd;
    std::string mPeer;
    std::string mError;
    wire::FrameDecoder mDecoder;
    std::vector<wire::Frame> mFrames;   // scratch of Poll
    std::vector<uint8_t> mOut;
    std::size_t mOutSent = 0;
    bool mPeerClosed = false;
};

}  // namespace platform
