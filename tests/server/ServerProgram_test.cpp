// The zelvaran-server program's command line: a bad option is one line and status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Runs the program with the arguments; returns its exit status, its stderr in errors (its stdout
// with toStdout).
int RunServer(const std::string& args, std::string& errors, bool toStdout = false)
{
    // popen reads the command's stdout, so the order of the redirections matters. "2>&1
    // >/dev/null" first points stderr at the pipe and then drops stdout; the other way round, both
    // would be dropped.
    const std::string command =
        std::string(ZELVARAN_SERVER) + " " + args + (toStdout ? " 2>/dev/null" : " 2>&1 >/dev/null");
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char buffer[512];
    errors.clear();
    // fgets hands over a line longer than the buffer in pieces, and appending joins them again, so
    // counting newlines later still counts real lines.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        errors += buffer;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A program ended by a signal gives -1, which
    // matches neither 0 nor 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProgram, BadOptionsExitWithStatus2AndOneLine)
{
    struct Case {
        const char* args;
        const char* mentions;
    };
    // Most cases add one bad option to a valid --listen, so that the missing address is not what
    // gets reported. A draw after 40 s is bad because the closed time defaults to 35, and
    // 4294967296 is 2^32, one more than 32 bits hold.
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

// --help prints one line an option, each with its default, and succeeds without serving.
TEST(ServerProgram, HelpPrintsTheUsage)
{
    std::string usage;
    // The unknown option after --help must not turn the result into an error.
    ASSERT_EQ(RunServer("--help --bogus", usage, true), 0) << usage;
    const struct {
        const char* option;
        const char* states;
    } lines[] = {
        {"--listen", "required"},          {"--open-seconds", "default: 60"}, {"--closed-seconds", "default: 35"},
        {"--draw-seconds", "default: 2"},  {"--seed", "default: random"},    {"--idle-seconds", "default: 900"},
        {"--request-seconds", "default: 10"}, {"--per-address", "default: 16"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.option);
        // The newline and two spaces tie the match to the start of a usage line, and the space
        // behind the name keeps it from matching a longer option. The text is then cut from at + 1
        // to the next newline, so a default from another line cannot satisfy the check.
        const size_t at = usage.find(std::string("\n  ") + line.option + " ");
        ASSERT_NE(at, std::string::npos) << usage;
        const std::string text = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        EXPECT_NE(text.find(line.states), std::string::npos) << text;
    }
}

}  // namespace
