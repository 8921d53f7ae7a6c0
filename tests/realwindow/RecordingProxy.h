#pragma once

// Stands between the client and the server on loopback: takes one client connection, opens one
// to the server, passes every byte on unchanged both ways, and keeps each direction decoded into
// messages, so that a test sees exactly what the server received and what it answered.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/Framing.h"

namespace realwindow {

struct SeenFrame {
    wire::Frame frame;
    std::chrono::steady_clock::time_point when;
};

struct ProxyLog {
    std::vector<SeenFrame> toServer;
    std::vector<SeenFrame> toClient;
    bool clientConnected = false;
    bool closed = false;       // either side closed the connection
    bool garbage = false;      // a direction could not be decoded
    std::string error;
};

class RecordingProxy {
public:
    RecordingProxy() = default;
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;
    ~RecordingProxy() { Stop(); }

    // Listens on 127.0.0.1 (a free port) for a client to pass on to 127.0.0.1:serverPort.
    bool Start(uint16_t serverPort, std::string& error);
    uint16_t Port() const { return mPort; }

    // Ends the connection and the thread.
    void Stop();

    ProxyLog Snapshot() const;

    // Waits until done(log) holds or timeout passes; returns whether it holds.
    bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool(const ProxyLog&)>& done) const;

private:
    void Run();
    bool Pass(int from, int to, wire::FrameDecoder& decoder, std::vector<SeenFrame> ProxyLog::*frames);
    void Fail(const std::string& why);

    uint16_t mServerPort = 0;
    uint16_t mPort = 0;
    int mListen = -1;
    int mWake[2] = {-1, -1};
    std::thread mThread;
    mutable std::mutex mMutex;
    mutable std::condition_variable mChanged;
    ProxyLog mLog;
};

}  // namespace realwindow
