/*
 * Carries framed messages over one TCP socket that is non-blocking from its creation, so only
 * Connect ever waits. Send appends a frame to an output buffer and Flush writes as much of it as
 * the kernel accepts; Poll flushes the remainder, then feeds received bytes to a decoder and moves
 * finished frames into the caller's list. An mFd of -1 means closed: Fail is the one place that
 * sets it after construction, and the loops test it again because a nested call may have closed
 * the socket.
 */
#include "platform/link/TcpLink.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "common/HostPort.h"

namespace platform {
namespace {

constexpr std::size_t kReadChunk = 16384;

// Waits for a non-blocking connect; 0 on success, else the errno of the failure.
int FinishConnect(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return ETIMEDOUT;
    if (ready < 0)
        return errno;
    // Becoming writable only means that the attempt has ended. SO_ERROR tells how: 0 for a
    // connection, otherwise the errno, such as ECONNREFUSED.
    int failure = 0;
    socklen_t length = sizeof failure;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0)
        return errno;
    return failure;
}

}  // namespace

// Tries the resolved addresses in order and keeps the first that connects. The time-out applies to
// each address separately: with 5000 ms and two silent addresses, the call can take about ten
// seconds.
std::unique_ptr<TcpLink> TcpLink::Connect(const std::string& hostPort, int timeoutMs, std::string& error)
{
    wire::HostPort address;
    if (!wire::ParseHostPort(hostPort, false, address, error)) {
        error = "--server: " + error;
        return nullptr;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    const int status = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    if (status != 0) {
        error = "--server: cannot resolve '" + address.host + "': " + ::gai_strerror(status);
        return nullptr;
    }
    int connected = -1;
    int failure = 0;
    for (addrinfo* ai = found; ai != nullptr && connected < 0; ai = ai->ai_next) {
        // With SOCK_NONBLOCK, connect normally returns EINPROGRESS and FinishConnect does the
        // waiting. The flag stays set, which later keeps send and recv from stalling a frame.
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            failure = errno;
            continue;
        }
        failure = ::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0 ? 0 : errno;
        if (failure == EINPROGRESS)
            failure = FinishConnect(fd, timeoutMs);
        if (failure == 0) {
            // A batch of bets is several small messages: send each at once.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            connected = fd;
        }
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    // When several addresses failed, failure holds the errno of the last one tried.
    if (connected < 0) {
        error = "--server: cannot connect to " + hostPort + ": " + std::strerror(failure);
        return nullptr;
    }
    return std::unique_ptr<TcpLink>(new TcpLink(connected, hostPort));
}

TcpLink::TcpLink(int fd, std::string peer)
    : mFd(fd), mPeer(std::move(peer)), mDecoder({wire::kMainGame, wire::kMainScene, wire::kMainClock}, 0xFFFF)
{
}

TcpLink::~TcpLink()
{
    if (mFd >= 0)
        ::close(mFd);
}

// Only the first failure counts: later calls find mFd at -1 and return, so the original reason
// survives. Unsent output is dropped, as no other connection will take it.
void TcpLink::Fail(const std::string& why)
{
    if (mFd < 0)
        return;
    ::close(mFd);
    mFd = -1;
    mError = "connection to " + mPeer + " lost: " + why;
    mOut.clear();
    mOutSent = 0;
}

// Asks with a zero time-out, so it never waits and consumes no received data. A positive answer is
// remembered. POLLHUP and POLLERR are reported by poll without being requested.
bool TcpLink::PeerClosed()
{
    if (!mPeerClosed) {
        pollfd entry{mFd, POLLRDHUP, 0};
        mPeerClosed = ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }
    return mPeerClosed;
}

bool TcpLink::Send(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)
{
    // A request to a server that has closed its end would be taken by the kernel and never
    // answered: refuse it, and leave what arrived before the close for Poll.
    if (mFd < 0 || PeerClosed())
        return false;
    // Counts only unsent bytes plus the new frame with its header. Exactly kMaxPendingOutput is
    // still accepted; one byte more closes the link.
    if (mOut.size() - mOutSent + wire::kFrameHeaderSize + size > kMaxPendingOutput) {
        Fail("the server takes no more requests");
        return false;
    }
    wire::AppendFrame(mOut, mainCmd, subCmd, data, size);
    Flush();
    // Flush may have closed the socket. True means the frame was queued or written, not that the
    // server has read it.
    return mFd >= 0;
}

void TcpLink::Flush()
{
    while (mFd >= 0 && mOutSent < mOut.size()) {
        // MSG_NOSIGNAL turns a write to a broken connection into an EPIPE error; without it,
        // SIGPIPE would by default end the process.
        const ssize_t sent = ::send(mFd, mOut.data() + mOutSent, mOut.size() - mOutSent, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Fail(std::strerror(errno));
            return;
        }
        mOutSent += static_cast<std::size_t>(sent);
    }
    // After a partial write the sent bytes stay in mOut and mOutSent marks where the rest begins.
    // Both are reset only once everything is out.
    if (mOutSent == mOut.size()) {
        mOut.clear();
        mOutSent = 0;
    }
}

void TcpLink::Poll(uint32_t, std::vector<LinkMessage>& out)
{
    Flush();
    uint8_t buffer[kReadChunk];
    // At most 64 reads of 16384 bytes, 1048576 bytes in all; anything beyond that stays in the
    // socket for the next call.
    for (int reads = 0; reads < kMaxReadsPerPoll && mFd >= 0; ++reads) {
        const ssize_t got = ::recv(mFd, buffer, sizeof buffer, 0);
        if (got == 0) {
            Fail("the server closed the connection");
            break;
        }
        if (got < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                Fail(std::strerror(errno));
            break;
        }
        mFrames.clear();
        mDecoder.Feed(buffer, static_cast<std::size_t>(got), mFrames);
        for (wire::Frame& frame : mFrames) {
            LinkMessage message;
            message.mainCmd = frame.mainCmd;
            message.subCmd = frame.subCmd;
            message.payload = std::move(frame.payload);
            out.push_back(std::move(message));
        }
    }
}

}  // namespace platform
