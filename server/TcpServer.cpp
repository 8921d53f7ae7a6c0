/*
 * Serves the game to TCP clients through a poll loop that turns received bytes into requests and
 * sends back what the game answers. Each Poll waits, advances the game's clock, accepts and reads,
 * then writes and closes. The game reaches a connection through a sink that appends frames to an
 * output buffer, which Write drains as the peer takes it. A failure, an overfull buffer or a
 * passed deadline just sets the closing flag; Close follows at the end of Poll, so a connection
 * stays valid while its messages are handled.
 */
#include "server/TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/HostPort.h"

namespace server {
namespace {

constexpr std::size_t kReadChunk = 16384;
constexpr uint64_t kSecondMs = 1000;

// The peer's address without its port: connections from one host share it.
std::string AddressKey(const sockaddr_storage& peer)
{
    if (peer.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(peer);
        return std::string(reinterpret_cast<const char*>(&in.sin_addr), sizeof in.sin_addr);
    }
    if (peer.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(peer);
        return std::string(reinterpret_cast<const char*>(&in6.sin6_addr), sizeof in6.sin6_addr);
    }
    return {};
}

}  // namespace

std::string TcpServer::CheckLimits(const ConnectionLimits& limits)
{
    const std::string most = std::to_string(ConnectionLimits::kMaxSeconds);
    // Zero is refused for a reason: an idle time-out of 0 would make a new connection due for
    // closing in the very Poll that accepts it, and an allowance of 0 per address would refuse
    // every peer.
    if (limits.idleSeconds < 1 || limits.idleSeconds > ConnectionLimits::kMaxSeconds)
        return "the idle time-out must be 1.." + most + " seconds";
    if (limits.requestSeconds < 1 || limits.requestSeconds > ConnectionLimits::kMaxSeconds)
        return "the request time-out must be 1.." + most + " seconds";
    if (limits.perAddress < 1 || limits.perAddress > kMaxConnections)
        return "the connections per address must be 1.." + std::to_string(kMaxConnections);
    return {};
}

// The game is held by reference and must outlive this object, whose destructor still removes
// players from it. The clock has to share the game's time base, because Poll compares its readings
// with NextEventMs. The limits are not checked here; that is left to CheckLimits.
TcpServer::TcpServer(PracticeServer& game, std::function<uint64_t()> clock, const ConnectionLimits& limits)
    : mGame(game), mClock(std::move(clock)), mLimits(limits)
{
}

TcpServer::~TcpServer()
{
    while (!mConnections.empty())
        Close(mConnections.begin()->first);
    if (mListenFd >= 0)
        ::close(mListenFd);
}

bool TcpServer::Listen(const std::string& hostPort, std::string& error)
{
    wire::HostPort address;
    if (!wire::ParseHostPort(hostPort, true, address, error))
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    const int status = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    if (status != 0) {
        error = "cannot resolve '" + address.host + "': " + ::gai_strerror(status);
        return false;
    }
    error = "no address to listen on for '" + hostPort + "'";
    for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
        // Nonblocking matters to Accept, which keeps accepting until the call fails and would
        // otherwise hang once the queue is empty.
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0)
            continue;
        // Lets a restarted server bind its port while connections of the previous run linger in
        // TIME_WAIT.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            mListenFd = fd;
            break;
        }
        error = "cannot listen on " + hostPort + ": " + std::strerror(errno);
        ::close(fd);
    }
    ::freeaddrinfo(found);
    if (mListenFd < 0)
        return false;
    // The port is read back from the socket because the system picks one when port 0 is requested.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&bound), &length);
    mPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    error.clear();
    return true;
}

uint64_t TcpServer::DeadlineMs(const Connection& connection) const
{
    // Two limits can run at once and the earlier one counts. With 60 s idle and 10 s per request,
    // a last request at 0 and a message begun at 20,000 ms give min(60,000, 30,000) = 30,000.
    uint64_t deadline = connection.lastRequestMs + mLimits.idleSeconds * kSecondMs;
    if (connection.decoder.Pending())
        deadline = std::min(deadline, connection.pendingSinceMs + mLimits.requestSeconds * kSecondMs);
    return deadline;
}

void TcpServer::Poll(int maxWaitMs)
{
    mPollFds.clear();
    if (mListenFd >= 0)
        mPollFds.push_back({mListenFd, POLLIN, 0});
    const uint64_t now = mClock();
    uint64_t next = mGame.NextEventMs();
    for (const auto& entry : mConnections) {
        const Connection& connection = *entry.second;
        // Write readiness is asked for only with output waiting; otherwise a writable but idle
        // socket would make poll return at once.
        const short events = connection.out.size() > connection.outSent ? POLLIN | POLLOUT : POLLIN;
        mPollFds.push_back({connection.fd, events, 0});
        next = std::min(next, DeadlineMs(connection));
    }
    // A negative time-out would make poll wait without end, so it becomes 0. The wait then shrinks
    // to the next event: 1000 ms allowed with an event due in 250 ms waits 250. An event already
    // due is tested first because the difference is unsigned.
    int wait = std::max(0, maxWaitMs);
    if (next <= now)
        wait = 0;
    else if (next - now < static_cast<uint64_t>(wait))
        wait = static_cast<int>(next - now);
    ::poll(mPollFds.data(), mPollFds.size(), wait);

    // The clock first: a request that arrives after the close is too late for the period.
    const uint64_t polled = mClock();
    mGame.Advance(polled);
    // If poll fails, revents keep the 0 they were given above and nothing is read. Accept may add
    // to mConnections during this loop, which walks mPollFds instead.
    for (const pollfd& entry : mPollFds) {
        if (entry.revents == 0)
            continue;
        if (entry.fd == mListenFd) {
            Accept(polled);
            continue;
        }
        const auto it = mConnections.find(entry.fd);
        if (it == mConnections.end())
            continue;
        if (entry.revents & (POLLIN | POLLHUP | POLLERR))
            Read(*it->second, polled);
    }
    // Descriptors are collected first because Close erases from the map being walked. The closing
    // test follows Write, which can itself find the peer gone. A connection already closing gets
    // no last write, so its unsent output is dropped.
    mClosing.clear();
    for (auto& entry : mConnections) {
        Connection& connection = *entry.second;
        // A peer that holds its slot without playing gives it up.
        if (DeadlineMs(connection) <= polled)
            connection.closing = true;
        if (!connection.closing)
            Write(connection);
        if (connection.closing)
            mClosing.push_back(entry.first);
    }
    for (const int fd : mClosing)
        Close(fd);
}

void TcpServer::ReportRefusal(const sockaddr_storage& peer, bool slotsFull, uint64_t nowMs)
{
    // Prints at most one line a second and counts the rest for the next line. Refusals at 0, 300,
    // 700 and 1200 ms print two lines, the second mentioning 2 more.
    if (mRefusalReported && nowMs - mRefusalReportMs < kSecondMs) {
        ++mRefusalsUnreported;
        return;
    }
    char host[INET6_ADDRSTRLEN] = "?";
    if (peer.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, host, sizeof host);
    else if (peer.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, host, sizeof host);
    char more[64] = "";
    if (mRefusalsUnreported > 0)
        std::snprintf(more, sizeof more, " (%u more refused since the last such line)", mRefusalsUnreported);
    if (slotsFull)
        std::fprintf(stderr, "zelvaran-server: refused a connection from %s: all %zu slots are taken%s\n", host,
                     kMaxConnections, more);
    else
        std::fprintf(stderr,
                     "zelvaran-server: refused a connection from %s: its --per-address limit (%u) is reached%s\n", host,
                     mLimits.perAddress, more);
    mRefusalReported = true;
    mRefusalReportMs = nowMs;
    mRefusalsUnreported = 0;
}

void TcpServer::Accept(uint64_t nowMs)
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(mListenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        std::string address = AddressKey(peer);
        const bool slotsFull = mConnections.size() >= kMaxConnections;
        // Looking up a new address inserts a zero count, which the refusal path erases again so
        // that refused peers do not make the map grow.
        if (slotsFull || mPerAddress[address] >= mLimits.perAddress) {
            if (mPerAddress[address] == 0)
                mPerAddress.erase(address);
            ::close(fd);
            ReportRefusal(peer, slotsFull, nowMs);
            continue;
        }
        ++mPerAddress[address];
        // Answers are small and go out at once, not after the peer's delayed acknowledgement.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // The sink below keeps a raw pointer to this object. It survives changes to the map
        // because the object has its own heap allocation, and Close removes the player before
        // freeing it.
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->address = std::move(address);
        connection->lastRequestMs = nowMs;
        Connection* target = connection.get();
        mConnections.emplace(fd, std::move(connection));
        // AddPlayer sends the opening records through the sink before it returns, so the
        // connection has to be set up by now. The same Poll writes them out.
        target->player = mGame.AddPlayer([target](uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size) {
            if (target->closing)
                return;
            if (target->out.size() - target->outSent + wire::kFrameHeaderSize + size > kMaxPendingOutput) {
                // A player that reads nothing does not get to hold the server's memory.
                target->closing = true;
                return;
            }
            wire::AppendFrame(target->out, mainCmd, subCmd, data, size);
        });
    }
}

void TcpServer::Read(Connection& connection, uint64_t nowMs)
{
    uint8_t buffer[kReadChunk];
    // Bounding the reads keeps one busy peer from holding up the others; data left in the socket
    // makes the next poll return at once.
    for (int reads = 0; reads < kReadsPerPoll; ++reads) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got == 0) {
            connection.closing = true;
            return;
        }
        if (got < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                connection.closing = true;
            return;
        }
        // Taken before Feed changes it. A message trickling in over several reads keeps its first
        // time, so sending slowly does not extend the deadline.
        const bool wasPending = connection.decoder.Pending();
        // The handler holds one pointer, so that making it allocates nothing.
        struct {
            PracticeServer& game;
            Connection& connection;
            bool completed;
        } read{mGame, connection, false};
        const bool sound = connection.decoder.Feed(
            buffer, static_cast<std::size_t>(got),
            [&read](uint16_t mainCmd, uint16_t subCmd, const uint8_t* payload, std::size_t size) {
                read.completed = true;
                // An answer to an earlier message of this same feed may have overfilled the
                // output, so the flag is tested for each message.
                if (!read.connection.closing)
                    read.game.Receive(read.connection.player, mainCmd, subCmd, payload, size);
            });
        const bool completed = read.completed;
        // A completed message renews the idle time even if the game drops it; loose bytes do not.
        if (completed)
            connection.lastRequestMs = nowMs;
        // A request's time runs from its first byte: a message still unfinished after others
        // ended in this read began in it.
        if (connection.decoder.Pending() && (!wasPending || completed))
            connection.pendingSinceMs = nowMs;
        if (!sound) {
            connection.closing = true;
            return;
        }
        // A short read emptied the socket: another would only say so.
        if (static_cast<std::size_t>(got) < sizeof buffer)
            return;
    }
}

void TcpServer::Write(Connection& connection)
{
    while (connection.outSent < connection.out.size()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE, which by
        // default ends the process.
        const ssize_t sent = ::send(connection.fd, connection.out.data() + connection.outSent,
                                    connection.out.size() - connection.outSent, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            // A full socket buffer is no failure: the rest stays queued and the next Poll asks for
            // POLLOUT.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                connection.closing = true;
            break;
        }
        connection.outSent += static_cast<std::size_t>(sent);
    }
    if (connection.outSent == connection.out.size()) {
        connection.out.clear();
        connection.outSent = 0;
    } else if (connection.outSent > kMaxPendingOutput / 2) {
        // Sent bytes are cut off only once they pass half the limit, which spares moving the
        // remainder after each partial send.
        connection.out.erase(connection.out.begin(), connection.out.begin() + static_cast<std::ptrdiff_t>(connection.outSent));
        connection.outSent = 0;
    }
}

void TcpServer::Close(int fd)
{
    const auto it = mConnections.find(fd);
    if (it == mConnections.end())
        return;
    // The player goes first because its sink points into the connection. The address count is also
    // settled before the erase, since its key is stored in the connection.
    mGame.RemovePlayer(it->second->player);
    const auto count = mPerAddress.find(it->second->address);
    if (count != mPerAddress.end() && --count->second == 0)
        mPerAddress.erase(count);
    ::close(fd);
    mConnections.erase(it);
}

}  // namespace server
