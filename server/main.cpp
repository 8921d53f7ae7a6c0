// zelvaran-server: the practice server over TCP.
//   zelvaran-server --listen HOST:PORT [--open-seconds N] [--closed-seconds N] [--draw-seconds N] [--seed N]
//                   [--idle-seconds N] [--request-seconds N] [--per-address N]
// --help prints the usage and exits 0; a bad option prints one line on stderr and exits with
// status 2. Runs until it is killed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/PracticeServer.h"
#include "server/TcpServer.h"

namespace {

constexpr int kBadUsage = 2;
// An upper bound for a quiet server. Poll() wakes sooner for traffic, game events and time-outs,
// so this value delays none of them.
constexpr int kMaxWaitMs = 1000;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zelvaran-server: %s\n", message.c_str());
    return kBadUsage;
}

// Digits only, because strtoull would also take spaces and signs and turn "-1" into a huge number.
// Ten digits are enough for 4294967295, and even 9999999999 fits the wider type, so the range test
// sees the true value and refuses 4294967296. On failure out is unchanged.
bool ParseNumber(const std::string& text, uint32_t& out)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > 0xFFFFFFFFull)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

void PrintUsage(const server::PracticeServer::Options& game, const server::ConnectionLimits& limits)
{
    std::printf("usage: zelvaran-server --listen HOST:PORT [options]\n"
                "  --help               print this and exit\n"
                "  --listen HOST:PORT   address to serve on, port 0 for any free port (required)\n"
                "  --open-seconds N     seconds betting is open each period (default: %u)\n"
                "  --closed-seconds N   seconds betting is closed each period (default: %u)\n"
                "  --draw-seconds N     seconds from the close to the draw, below --closed-seconds (default: %u)\n"
                "  --seed N             seed of the draws, 0 to 4294967295 (default: random)\n"
                "  --idle-seconds N     close a player who sends no request for N seconds (default: %u)\n"
                "  --request-seconds N  close a connection whose request is unfinished after N seconds "
                "(default: %u)\n"
                "  --per-address N      connections one address may hold (default: %u)\n",
                game.openSeconds, game.closedSeconds, game.drawDelaySeconds, limits.idleSeconds,
                limits.requestSeconds, limits.perAddress);
}

}  // namespace

int main(int argc, char** argv)
{
    server::PracticeServer::Options options;
    server::ConnectionLimits limits;
    // Every option but --listen takes a whole number, stored here.
    const struct {
        const char* name;
        uint32_t* value;
    } numbers[] = {
        {"--open-seconds", &options.openSeconds},   {"--closed-seconds", &options.closedSeconds},
        {"--draw-seconds", &options.drawDelaySeconds}, {"--seed", &options.seed},
        {"--idle-seconds", &limits.idleSeconds},     {"--request-seconds", &limits.requestSeconds},
        {"--per-address", &limits.perAddress},
    };
    std::string listen;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            PrintUsage(options, limits);
            return 0;
        }
        uint32_t* target = nullptr;
        for (const auto& number : numbers)
            if (option == number.name)
                target = number.value;
        if (option != "--listen" && target == nullptr)
            return Fail("unknown option '" + option + "' (options: --help, --listen HOST:PORT, --open-seconds N, "
                        "--closed-seconds N, --draw-seconds N, --seed N, --idle-seconds N, --request-seconds N, "
                        "--per-address N)");
        if (i + 1 >= argc)
            return Fail(option + " needs a value");
        const std::string value = argv[++i];
        if (target == nullptr) {
            listen = value;
            continue;
        }
        if (!ParseNumber(value, *target))
            return Fail(option + " takes a whole number, not '" + value + "'");
        if (target == &options.seed)
            options.seedSet = true;
    }
    if (listen.empty())
        return Fail("--listen HOST:PORT is required");
    std::string problem = server::PracticeServer::CheckOptions(options);
    if (problem.empty())
        problem = server::TcpServer::CheckLimits(limits);
    if (!problem.empty())
        return Fail(problem);

    server::PracticeServer game(options);
    const auto start = std::chrono::steady_clock::now();
    server::TcpServer tcp(
        game,
        [start] {
            return static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        },
        limits);
    std::string error;
    if (!tcp.Listen(listen, error))
        return Fail(error);
    std::printf("zelvaran-server: listening on %s (port %u)\n", listen.c_str(), tcp.Port());
    std::fflush(stdout);
    for (;;)
        tcp.Poll(kMaxWaitMs);
}
