// The zelvaran-server program's command line: a bad option is one line and status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Runs the program with the arguments; returns its exit status, its stderr in errors.
int RunServer(const std::string& args, std::string& errors)
{
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then >/dev/null
    // drops stdout alone. Swapped, both would go to /dev/null and errors would stay empty.
    const std::string command = std::string(ZELVARAN_SERVER) + " " + args + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    errors.clear();
    // fgets hands over at most 511 characters at a time, so a longer line arrives in pieces that
    // are joined here. The loop ends at end of file, once stderr is closed.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        errors += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, BadOptionsExitWithStatus2AndOneLine)
{
    struct Case {
        const char* args;
        const char* mentions;
    };
    // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits. Its row wants "--per-address",
    // while the row for 0 wants "per address", so the two refusals are told apart.
    const Case cases[] = {
        {"", "--listen"},
        {"--listen", "needs a value"},
        {"--bogus 1 --listen 127.0.0.1:0", "--bogus"},
        {"--listen 127.0.0.1:0 --open-seconds 0", "open"},
        {"--listen 127.0.0.1:0 --draw-seconds 40", "draw"},
        {"--listen 127.0.0.1:0 --seed -1", "--seed"},
        {"--listen 127.0.0.1:0 --idle-seconds 0", "idle"},
        {"--listen 127.0.0.1:0 --idle-seconds 10x", "--idle-seconds"},
        {"--listen 127.0.0.1:0 --request-seconds 86401", "request"},
        {"--listen 127.0.0.1:0 --per-address 0", "per address"},
        {"--listen 127.0.0.1:0 --per-address 4294967296", "--per-address"},
        {"--listen nohost", "HOST:PORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string errors;
        EXPECT_EQ(RunServer(c.args, errors), 2);
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

}  // namespace
