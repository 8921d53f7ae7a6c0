/*
 * Gives tests a client at socket level. The constructor connects while the socket still blocks and
 * then makes it non-blocking; SendFrame encodes a message and SendBytes writes it out whole, while
 * Pump adds what has arrived to raw and frames, which keep growing until a test clears them.
 * closed reports that the peer ended the connection or that a read failed.
 */
#pragma once

// A raw TCP client on 127.0.0.1 for the server tests: blocking connect, then non-blocking reads
// decoded with the wire framing. Loopback only.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "common/Framing.h"

namespace server::testing {

inline sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

class RawClient {
public:
    // receiveBuffer > 0 shrinks the socket's receive buffer, for a client that reads slowly.
    explicit RawClient(uint16_t port, int receiveBuffer = 0) : mDecoder({100, 101, 102}, 0xFFFF)
    {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Set before connect, because TCP agrees on its window scaling during the handshake.
        if (receiveBuffer > 0)
            ::setsockopt(mFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const sockaddr_in address = Loopback(port);
        EXPECT_EQ(::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Without TCP_NODELAY the kernel may hold back small writes to join them with later ones.
        const int on = 1;
        ::setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::fcntl(mFd, F_SETFL, ::fcntl(mFd, F_GETFL) | O_NONBLOCK);
    }
    ~RawClient()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    // A copy would close the same descriptor a second time.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void SendBytes(const std::vector<uint8_t>& bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size()) {
            // A non-blocking send may take only part of the bytes, so the loop goes on from there
            // and retries at once while the buffer is full. MSG_NOSIGNAL turns a broken connection
            // into an error instead of a SIGPIPE that ends the process.
            const ssize_t sent = ::send(mFd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            ASSERT_GT(sent, 0);
            at += static_cast<std::size_t>(sent);
        }
    }

    void SendFrame(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)
    {
        std::vector<uint8_t> bytes;
        wire::AppendFrame(bytes, mainCmd, subCmd, data, size);
        SendBytes(bytes);
    }

    // Reads what has arrived; the frames go to frames, the raw bytes to raw.
    void Pump()
    {
        uint8_t buffer[16384];
        for (;;) {
            const ssize_t got = ::recv(mFd, buffer, sizeof buffer, 0);
            if (got == 0) {
                closed = true;
                return;
            }
            if (got < 0) {
                // EAGAIN means that nothing more has arrived yet. An interrupted read also ends
                // this call without setting closed; the next Pump carries on.
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    closed = true;
                return;
            }
            raw.insert(raw.end(), buffer, buffer + got);
            EXPECT_TRUE(mDecoder.Feed(buffer, static_cast<std::size_t>(got), frames));
        }
    }

    void Close()
    {
        ::close(mFd);
        // Keeps the destructor from closing the number again, which may belong to another
        // descriptor by then.
        mFd = -1;
    }

    std::vector<wire::Frame> frames;
    std::vector<uint8_t> raw;
    bool closed = false;

private:
    int mFd = -1;
    wire::FrameDecoder mDecoder;
};

}  // namespace server::testing
