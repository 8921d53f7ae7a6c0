#pragma once

// TcpServer: serves one PracticeServer to many players over TCP, single-threaded around poll().
// Each connection is one player, with its own decoder and output queue. A malformed frame (a game
// message larger than any request) or an output queue that outgrows its bound closes that
// connection only. The clock is the caller's, so tests can run periods faster than real time.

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

class TcpServer {
public:
    static constexpr std::size_t kMaxConnections = 256;
    static constexpr std::size_t kMaxPendingOutput = 1 << 20;   // bytes queued for one player
    static constexpr uint16_t kMaxRequestPayload = sizeof(BET_WRITE);  // the largest request
    static constexpr int kReadsPerPoll = 4;     // reads of one connection per Poll, for fairness

    // game must outlive the server; clock returns milliseconds and never goes backwards.
    TcpServer(PracticeServer& game, std::function<uint64_t()> clock);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Binds and listens on HOST:PORT (port 0: any free port). False with a reason on failure.
    bool Listen(const std::string& hostPort, std::string& error);

    // The bound port, once listening.
    uint16_t Port() const { return mPort; }

    // Waits at most maxWaitMs (less when the game's next event is sooner) for the sockets, then
    // moves the game to the clock, accepts, reads and answers, and writes what is queued.
    void Poll(int maxWaitMs);

    std::size_t ConnectionCount() const { return mConnections.size(); }

private:
    struct Connection {
        int fd = -1;
        PracticeServer::PlayerId player = 0;
        wire::FrameDecoder decoder{{wire::kMainGame}, kMaxRequestPayload};
        std::vector<uint8_t> out;
        std::size_t outSent = 0;
        bool closing = false;
    };

    void Accept();
    void Read(Connection& connection);
    void Write(Connection& connection);
    void Close(int fd);

    PracticeServer& mGame;
    std::function<uint64_t()> mClock;
    int mListenFd = -1;
    uint16_t mPort = 0;
    std::map<int, std::unique_ptr<Connection>> mConnections;   // by socket
    std::vector<wire::Frame> mFrames;                                // scratch of Read
};

}  // namespace server
