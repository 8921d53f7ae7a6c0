// Practice server figures: one-record batches a second and their round-trip latency, with 1, 16
// and 64 loopback clients. The server runs in its own thread exactly as zelvaran-server runs it;
// each client keeps kInFlight batches in flight (a batch is answered with its bet-record page,
// then the next goes out) and enters anew as a fresh player every kBatchesPerPlayer batches, so
// that its gold and its records stay within the rules. `--short` measures briefly (the ctest run).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/Protocol.h"
#include "common/Framing.h"
#include "server/PracticeServer.h"
#include "server/TcpServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBatchesPerPlayer = 500;   // of one unit each: well within the starting gold
constexpr int kInFlight = 8;             // batches a client has sent and not seen answered
constexpr int kMaxClientThreads = 4;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One player over TCP that keeps kInFlight batches in flight: answers come back in order, so
// the oldest send time belongs to the next bet-record page that answers a batch.
class BenchClient {
public:
    explicit BenchClient(uint16_t port) : mPort(port) { Connect(); }
    ~BenchClient() { ::close(mFd); }
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;

    int Fd() const { return mFd; }

    // Reads what arrived; the latency of every batch it finished goes to latenciesUs.
    void Read(std::vector<uint32_t>& latenciesUs)
    {
        uint8_t buffer[65536];
        for (;;) {
            const ssize_t got = ::recv(mFd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            mFrames.clear();
            mDecoder.Feed(buffer, static_cast<std::size_t>(got), mFrames);
            const auto now = Clock::now();
            for (const wire::Frame& frame : mFrames) {
                if (frame.mainCmd == wire::kMainScene && frame.payload.size() == sizeof(CMD_GF_ZLVR_GameScene_C)) {
                    CMD_GF_ZLVR_GameScene_C scene;
                    std::memcpy(&scene, frame.payload.data(), sizeof scene);
                    mPeriod = scene.period;
                }
                if (frame.mainCmd != wire::kMainGame || frame.subCmd != SUB_GF_BET_RECORD_PAGE)
                    continue;
                // The entry ends with a page, and so does the answer to each placed batch.
                if (!mEntered) {
                    mEntered = true;
                    continue;
                }
                if (mAnswered < mSent) {
                    const Clock::time_point sentAt = mSentAt[mAnswered % kInFlight];
                    ++mAnswered;
                    latenciesUs.push_back(static_cast<uint32_t>(
                        std::chrono::duration_cast<std::chrono::microseconds>(now - sentAt).count()));
                }
            }
        }
    }

    // Tops the batches in flight up to kInFlight (entering anew once the player is spent).
    void Next()
    {
        if (!mEntered)
            return;
        if (mAnswered >= kBatchesPerPlayer) {
            ::close(mFd);
            Connect();
            return;
        }
        mOut.clear();
        while (mSent - mAnswered < kInFlight && mSent < kBatchesPerPlayer) {
            BET_WRITE bet{};
            bet.kind = BET_KIND_SINGLE;
            bet.place = static_cast<uint16_t>(1 + mSent % 10);
            bet.car = static_cast<uint16_t>(1 + mSent / 10 % 10);
            bet.period = mPeriod;
            bet.units = 1;
            bet.tag = -1;
            bet.lastInBatch = 1;
            wire::AppendFrame(mOut, wire::kMainGame, SUB_GF_PLACE_BET, &bet, sizeof bet);
            mSentAt[mSent % kInFlight] = Clock::now();
            ++mSent;
        }
        if (!mOut.empty())
            ::send(mFd, mOut.data(), mOut.size(), MSG_NOSIGNAL);
    }

private:
    void Connect()
    {
        mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(mPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            std::perror("server_bench: connect");
        const int on = 1;
        ::setsockopt(mFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ::setsockopt(mFd, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
        ::fcntl(mFd, F_SETFL, ::fcntl(mFd, F_GETFL) | O_NONBLOCK);
        mEntered = false;
        mSent = 0;
        mAnswered = 0;
        mDecoder = wire::FrameDecoder({wire::kMainGame, wire::kMainScene, wire::kMainClock}, 0xFFFF);
    }

    static constexpr int kReceiveBuffer = 1 << 18;
    uint16_t mPort;
    int mFd = -1;
    wire::FrameDecoder mDecoder{{wire::kMainGame, wire::kMainScene, wire::kMainClock}, 0xFFFF};
    std::vector<wire::Frame> mFrames;
    std::vector<uint8_t> mOut;
    int32_t mPeriod = 0;
    bool mEntered = false;    // the entry's messages have arrived
    int mSent = 0;            // batches of this player
    int mAnswered = 0;
    Clock::time_point mSentAt[kInFlight];
};

struct ClientResults {
    std::vector<uint32_t> latenciesUs;   // one per batch answered while measuring
};

// Drives its share of the clients until stop; counts and times batches while measuring is set.
void RunClients(uint16_t port, int count, const std::atomic<bool>& measuring, const std::atomic<bool>& stop,
                ClientResults& results)
{
    std::vector<std::unique_ptr<BenchClient>> clients;
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<BenchClient>(port));
    std::vector<pollfd> fds(clients.size());
    std::vector<uint32_t> latencies;
    while (!stop.load(std::memory_order_relaxed)) {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            clients[i]->Next();
            fds[i] = {clients[i]->Fd(), POLLIN, 0};
        }
        ::poll(fds.data(), fds.size(), 10);
        const bool counting = measuring.load(std::memory_order_relaxed);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            latencies.clear();
            clients[i]->Read(latencies);
            if (counting)
                results.latenciesUs.insert(results.latenciesUs.end(), latencies.begin(), latencies.end());
        }
    }
}

// shortRun: a brief window, for the ctest run.
void OneRecordBatches(benchmark::State& state, bool shortRun)
{
    const int clients = static_cast<int>(state.range(0));
    server::PracticeServer::Options rules;
    rules.openSeconds = 86400;   // betting stays open for the whole run
    rules.closedSeconds = 35;
    rules.seed = 1;
    rules.seedSet = true;
    server::PracticeServer game(rules);
    const auto start = Clock::now();
    server::ConnectionLimits limits;
    limits.perAddress = server::TcpServer::kMaxConnections;   // every client is on 127.0.0.1
    server::TcpServer tcp(
        game,
        [start] {
            return static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        },
        limits);
    std::string error;
    if (!tcp.Listen("127.0.0.1:0", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::atomic<bool> measuring{false};
    std::thread serverThread([&] {
        pthread_setname_np(pthread_self(), "server");   // for a profiler
        while (!stop.load(std::memory_order_relaxed))
            tcp.Poll(10);
    });
    const int threads = std::min(clients, kMaxClientThreads);
    std::vector<ClientResults> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> clientThreads;
    for (int t = 0; t < threads; ++t) {
        const int share = clients / threads + (t < clients % threads ? 1 : 0);
        clientThreads.emplace_back(RunClients, tcp.Port(), share, std::cref(measuring), std::cref(stop),
                                   std::ref(results[static_cast<std::size_t>(t)]));
    }
    const auto warmUp = std::chrono::milliseconds(shortRun ? 50 : 300);
    const auto window = std::chrono::milliseconds(shortRun ? 200 : 2000);
    double elapsed = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(warmUp);
        measuring = true;
        const auto from = Clock::now();
        std::this_thread::sleep_for(window);
        measuring = false;
        elapsed = Seconds(Clock::now() - from);
        state.SetIterationTime(elapsed);
    }
    stop = true;
    for (std::thread& thread : clientThreads)
        thread.join();
    serverThread.join();

    uint64_t batches = 0;
    std::vector<uint32_t> latencies;
    for (const ClientResults& r : results) {
        batches += r.latenciesUs.size();
        latencies.insert(latencies.end(), r.latenciesUs.begin(), r.latenciesUs.end());
    }
    double p99 = 0;
    if (!latencies.empty()) {
        const std::size_t at = latencies.size() * 99 / 100;
        std::nth_element(latencies.begin(), latencies.begin() + static_cast<std::ptrdiff_t>(at), latencies.end());
        p99 = latencies[at];
    }
    state.counters["batches_per_s"] = benchmark::Counter(elapsed > 0 ? static_cast<double>(batches) / elapsed : 0);
    state.counters["p99_us"] = benchmark::Counter(p99);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    bool shortRun = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            shortRun = true;
        else
            args.push_back(argv[i]);
    }
    benchmark::RegisterBenchmark("OneRecordBatches", OneRecordBatches, shortRun)
        ->ArgName("clients")
        ->Arg(1)
        ->Arg(16)
        ->Arg(64)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
