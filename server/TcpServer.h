#pragma once

// TcpServer: serves one PracticeServer to many players over TCP, single-threaded around poll().
// Each connection is one player, with its own decoder and output queue; what a poll's requests
// answer goes out with one write per connection. A malformed frame (a game message larger than
// any request) or an output queue that outgrows its bound closes that connection only, and so do
// the limits against peers that hold slots without playing: no complete request for
// idleSeconds, a request begun and not finished within requestSeconds, and at most perAddress
// connections from one address (more are closed as they come). A connection refused for want of
// a slot is reported on stderr, at most one line a second, so that an operator sees a lock-out.
// The clock is the caller's, so tests can run periods and time-outs faster than real time.

#include <poll.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Framing.h"
#include "server/PracticeServer.h"

namespace server {

struct ConnectionLimits {
    uint32_t idleSeconds = 900;      // without a complete request (a player may watch for a while)
    uint32_t requestSeconds = 10;    // from a request's first byte to its last
    uint32_t perAddress = 16;        // connections from one address

    static constexpr uint32_t kMaxSeconds = 86400;
};

class TcpServer {
public:
    static constexpr std::size_t kMaxConnections = 256;
    static constexpr std::size_t kMaxPendingOutput = 1 << 20;   // bytes queued for one player
    static constexpr uint16_t kMaxRequestPayload = sizeof(BET_WRITE);  // the largest request
    static constexpr int kReadsPerPoll = 4;     // reads of one connection per Poll, for fairness

    // Empty when the limits are usable, else a one-line reason.
    static std::string CheckLimits(const ConnectionLimits& limits);

    // game must outlive the server; clock returns milliseconds and never goes backwards.
    // Precondition: CheckLimits(limits) is empty.
    TcpServer(PracticeServer& game, std::function<uint64_t()> clock, const ConnectionLimits& limits = {});
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Binds and listens on HOST:PORT (port 0: any free port). False with a reason on failure.
    bool Listen(const std::string& hostPort, std::string& error);

    // The bound port, once listening.
    uint16_t Port() const { return mPort; }

    // Waits at most maxWaitMs (less when the game's next event or a connection's time-out is
    // sooner) for the sockets, then moves the game to the clock, accepts, reads and answers,
    // closes connections that ran out of time, and writes what is queued.
    void Poll(int maxWaitMs);

    std::size_t ConnectionCount() const { return mConnections.size(); }

private:
    struct Connection {
        int fd = -1;
        std::string address;          // the peer's address bytes, the key of mPerAddress
        PracticeServer::PlayerId player = 0;
        wire::FrameDecoder decoder{{wire::kMainGame}, kMaxRequestPayload};
        std::vector<uint8_t> out;
        std::size_t outSent = 0;
        uint64_t lastRequestMs = 0;   // the last complete request, or the accept
        uint64_t pendingSinceMs = 0;  // when the unfinished request began, while there is one
        bool closing = false;
    };

    void Accept(uint64_t nowMs);
    // One line on stderr for a connection refused (slotsFull: no slot left, else its address has
    // all it may), unless one went out less than a second ago.
    void ReportRefusal(const sockaddr_storage& peer, bool slotsFull, uint64_t nowMs);
    void Read(Connection& connection, uint64_t nowMs);
    void Write(Connection& connection);
    void Close(int fd);
    // The time a connection runs out, for the poll's time-out.
    uint64_t DeadlineMs(const Connection& connection) const;

    PracticeServer& mGame;
    std::function<uint64_t()> mClock;
    ConnectionLimits mLimits;
    int mListenFd = -1;
    uint16_t mPort = 0;
    std::map<int, std::unique_ptr<Connection>> mConnections;   // by socket
    std::map<std::string, uint32_t> mPerAddress;               // open connections by address
    std::vector<pollfd> mPollFds;                              // scratch of Poll
    std::vector<int> mClosing;                                 // scratch of Poll
    bool mRefusalReported = false;
    uint64_t mRefusalReportMs = 0;     // the last refusal line
    uint32_t mRefusalsUnreported = 0;  // refused since that line
};

}  // namespace server
