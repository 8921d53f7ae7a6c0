// zelvaran-server: the practice server over TCP.
//   zelvaran-server --listen HOST:PORT [--open-seconds N] [--closed-seconds N] [--draw-seconds N] [--seed N]
// A bad option prints one line on stderr and exits with status 2. Runs until it is killed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/PracticeServer.h"
#include "server/TcpServer.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kMaxWaitMs = 1000;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zelvaran-server: %s\n", message.c_str());
    return kBadUsage;
}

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

}  // namespace

int main(int argc, char** argv)
{
    server::PracticeServer::Options options;
    std::string listen;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option != "--listen" && option != "--open-seconds" && option != "--closed-seconds"
            && option != "--draw-seconds" && option != "--seed")
            return Fail("unknown option '" + option + "' (options: --listen HOST:PORT, --open-seconds N, "
                        "--closed-seconds N, --draw-seconds N, --seed N)");
        if (i + 1 >= argc)
            return Fail(option + " needs a value");
        const std::string value = argv[++i];
        uint32_t number = 0;
        if (option == "--listen") {
            listen = value;
            continue;
        }
        if (!ParseNumber(value, number))
            return Fail(option + " takes a whole number, not '" + value + "'");
        if (option == "--open-seconds")
            options.openSeconds = number;
        else if (option == "--closed-seconds")
            options.closedSeconds = number;
        else if (option == "--draw-seconds")
            options.drawDelaySeconds = number;
        else {
            options.seed = number;
            options.seedSet = true;
        }
    }
    if (listen.empty())
        return Fail("--listen HOST:PORT is required");
    const std::string problem = server::PracticeServer::CheckOptions(options);
    if (!problem.empty())
        return Fail(problem);

    server::PracticeServer game(options);
    const auto start = std::chrono::steady_clock::now();
    server::TcpServer tcp(game, [start] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    });
    std::string error;
    if (!tcp.Listen(listen, error))
        return Fail(error);
    std::printf("zelvaran-server: listening on %s (port %u)\n", listen.c_str(), tcp.Port());
    std::fflush(stdout);
    for (;;)
        tcp.Poll(kMaxWaitMs);
}
