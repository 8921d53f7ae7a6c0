// Options of the program: forms and ranges, and the exit status of a bad command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TestDir.h"
#include "platform/CommandLine.h"

namespace {

// Puts a program name in front, because the parser receives the arguments as main does, with the
// first one not an option. The vector is taken by value, so the caller's list stays as it was.
bool Parse(std::vector<const char*> args, platform::HostOptions& options, std::string& error)
{
    args.insert(args.begin(), "zelvaran");
    return platform::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

// A folder with one of the game's resource folders in it.
void MakePackFolder(const std::string& resources, const char* folder = "Zelvaran")
{
    ASSERT_EQ(mkdir((resources + "/" + folder).c_str(), 0755), 0);
}

// Only a Pelmorant folder is made, which shows that either of the two resource folders is enough.
// The seed is the largest 32-bit value, and 1.5 is exact in binary, so the scale can be compared
// with plain equality.
TEST(CommandLine, ReadsEveryOption)
{
    TestDir dir;
    MakePackFolder(dir.path(), "Pelmorant");
    platform::HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--step-ms", "20", "--script", "in.txt", "--screenshot",
                       "out.png", "--scale", "1.5", "--mute", "--seed", "4294967295", "--server", "localhost:7000",
                       "--resources", dir.path().c_str()},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.stepMs, 20u);
    EXPECT_TRUE(options.stepSet);
    EXPECT_EQ(options.script, "in.txt");
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.scale, 1.5f);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.seedSet);
    EXPECT_EQ(options.server, "localhost:7000");
    EXPECT_EQ(options.resources, dir.path());
}

TEST(CommandLine, RefusesBadOptionsWithOneLine)
{
    TestDir dir;
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Several cases sit just outside a limit: 60001 for the step, 4294967296 for the seed (one
    // more than 32 bits hold) and ports 0 and 70000. The temporary folder is left empty, so it
    // fails as a resource folder, and it fails as a script because it is a folder.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "12x"},
        {{"--step-ms", "0"}, "--step-ms"},
        {{"--step-ms", "60001"}, "--step-ms"},
        {{"--scale", "0"}, "--scale"},
        {{"--scale", "nan"}, "--scale"},
        {{"--scale", "9"}, "--scale"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--server", "nohost"}, "HOST:PORT"},
        {{"--server", "host:0"}, "HOST:PORT"},
        {{"--server", "host:70000"}, "HOST:PORT"},
        {{"--server", ":80"}, "HOST:PORT"},
        {{"--resources", ""}, "--resources"},
        {{"--resources", dir.path().c_str()}, "neither Zelvaran/ nor Pelmorant/"},
        {{"--script", dir.path().c_str()}, "is a folder"},
        {{"headless"}, "headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Fresh options for each case, so that nothing parsed in one can help or spoil the next.
        platform::HostOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

// Runs the demo program with the arguments; returns its exit status and its stderr.
int RunDemo(const std::string& args, std::string& errors)
{
    // The order of the redirections matters. Errors are first pointed at the pipe, then normal
    // output alone is sent to /dev/null; the other way round both would vanish.
    const std::string command = std::string(PLATFORM_DEMO) + " " + args + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[512];
    errors.clear();
    // A line longer than the buffer arrives in several pieces, which are joined here, so counting
    // line ends in the result is still right.
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        errors += buffer;
    }
    const int status = pclose(pipe);
    // A program killed by a signal has no exit status and gives -1, so a crash cannot pass for the
    // expected status 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ProgramExitsWithStatus2AndOneLineOnBadInput)
{
    TestDir dir;
    {
        std::FILE* script = std::fopen((dir.path() + "/bad.txt").c_str(), "w");
        ASSERT_NE(script, nullptr);
        std::fputs("1 move 10 10\n2 jump\n", script);
        std::fclose(script);
    }
    // Has no resource folder in it, unlike dir, so the last case fails on the folder check and not
    // on a missing path.
    TestDir empty;
    MakePackFolder(dir.path());
    const std::string resources = " --headless --resources " + dir.path();
    struct Case {
        std::string args;
        const char* mentions;
    };
    const Case cases[] = {
        {"--frames 2 --nonsense", "--nonsense"},
        {"--headless --frames 1 --resources " + dir.path() + "/missing", "not found"},
        {"--frames 1 --script " + dir.path() + "/bad.txt" + resources, "line 2"},
        {"--frames 1 --script " + dir.path() + "/none.txt" + resources, "none.txt"},
        {"--frames 1 --script " + dir.path() + resources, "is a folder"},
        {"--headless --frames 1 --resources " + empty.path(), "neither Zelvaran/ nor Pelmorant/"},
    };
    // Each command line must fail with status 2 and a single line of error text that names the
    // cause. The count of line ends catches both a missing message and extra output on the error
    // stream.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string errors;
        EXPECT_EQ(RunDemo(c.args, errors), 2);
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

TEST(CommandLine, ProgramRunsHeadlessForItsFramesAndWritesTheScreenshot)
{
    TestDir dir;
    std::string errors;
    // The pack run writes the demo's images and sound into the folder. They do not include a game
    // resource folder, so one is added next for the start check to succeed.
    ASSERT_EQ(RunDemo("pack " + dir.path(), errors), 0) << errors;
    MakePackFolder(dir.path());
    const std::string shot = dir.path() + "/last.png";
    EXPECT_EQ(RunDemo("--headless --mute --frames 5 --resources " + dir.path() + " --screenshot " + shot, errors), 0)
        << errors;
    std::FILE* file = std::fopen(shot.c_str(), "rb");
    // Expected, not asserted, so the test goes on after a failure; the null check below then keeps
    // fclose away from a missing file.
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        std::fclose(file);
    }
}

}  // namespace
