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

// Puts a program name in front, as in a real argv, so the tests list only the options. The vector
// is taken by value, which leaves the caller's list unchanged.
bool Parse(std::vector<const char*> args, platform::HostOptions& options, std::string& error)
{
    args.insert(args.begin(), "zelvaran");
    return platform::ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

// A folder with one of the game's resource folders in it.
void MakePackFolder(const std::string& resources, const char* folder = "Zelvaran")
{
    // mkdir fails on a folder that exists, so call this once for each folder name in a directory.
    // A failure is recorded but ends only this helper, not the test.
    ASSERT_EQ(mkdir((resources + "/" + folder).c_str(), 0755), 0);
}

TEST(CommandLine, ReadsEveryOption)
{
    TestDir dir;
    // One of the two pack folders is enough for --resources to be accepted; this test uses the
    // second name and the program tests below use the default.
    MakePackFolder(dir.path(), "Pelmorant");
    platform::HostOptions options;
    std::string error;
    // The seed is the largest 32-bit value; the refusal test tries the next one, 4294967296.
    ASSERT_TRUE(Parse({"--headless", "--frames", "30", "--step-ms", "20", "--script", "in.txt", "--screenshot",
                       "out.png", "--scale", "1.5", "--mute", "--seed", "4294967295", "--resources",
                       dir.path().c_str()},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.stepMs, 20u);
    EXPECT_TRUE(options.stepSet);
    EXPECT_EQ(options.script, "in.txt");
    EXPECT_EQ(options.screenshot, "out.png");
    // 1.5 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(options.scale, 1.5f);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.seedSet);
    EXPECT_EQ(options.resources, dir.path());
    // Needs options of its own, since --server and --seed are refused together.
    platform::HostOptions remote;
    ASSERT_TRUE(Parse({"--server", "localhost:7000"}, remote, error)) << error;
    EXPECT_EQ(remote.server, "localhost:7000");
}

TEST(CommandLine, RefusesBadOptionsWithOneLine)
{
    TestDir dir;
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // Each row pairs arguments with a text that the message must contain. "12x" must be refused
    // whole, not read as 12. Ports 0 and 70000 lie outside 1 to 65535, and ":80" has no host.
    // /dev/null exists but is no folder, so a path below it is reported like a missing folder. The
    // clash of --seed and --server is tried in both orders, because the outcome must not depend on
    // which comes first.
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
        {{"--screenshot", "/no-such-folder/shot.png"}, "'/no-such-folder' does not exist"},
        {{"--screenshot", dir.path().c_str()}, "is a folder"},
        {{"--screenshot", "/dev/null/shot.png"}, "'/dev/null' does not exist"},
        {{"--seed", "7", "--server", "localhost:7000"}, "--seed"},
        {{"--server", "localhost:7000", "--seed", "7"}, "--seed"},
        {{"headless"}, "headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Fresh for each case, so that nothing set by an earlier row can cause or hide a refusal.
        platform::HostOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The message itself holds no line break; the program's output, tested below, has exactly
        // one, at its end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLine, HelpEndsTheReading)
{
    platform::HostOptions options;
    std::string error;
    // The unknown option after --help is not reached, so parsing succeeds, while --mute before it
    // has already taken effect.
    ASSERT_TRUE(Parse({"--mute", "--help", "--bogus"}, options, error)) << error;
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.mute);
    platform::HostOptions plain;
    ASSERT_TRUE(Parse({"--mute"}, plain, error)) << error;
    EXPECT_FALSE(plain.help);
}

// Runs the demo program with the arguments; returns its exit status and its stderr (its stdout
// with toStdout).
int RunDemo(const std::string& args, std::string& errors, bool toStdout = false)
{
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then stdout
    // alone is discarded. Reversed, both would go to /dev/null. The shell splits args at spaces,
    // so a path in it must contain none.
    const std::string command =
        std::string(PLATFORM_DEMO) + " " + args + (toStdout ? " 2>/dev/null" : " 2>&1 >/dev/null");
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        // -1 stands for no pipe and, below, for a program ended by a signal; it cannot be mistaken
        // for the 0 or 2 that the tests expect.
        return -1;
    }
    char buffer[512];
    errors.clear();
    // A line longer than 511 characters arrives in pieces, which join up again here.
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
        errors += buffer;
    }
    // pclose waits for the program and returns a wait status, from which the exit code still has
    // to be extracted.
    const int status = pclose(pipe);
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
    // Exists but has no pack folder, unlike dir, so the two different resource errors can be told
    // apart.
    TestDir empty;
    MakePackFolder(dir.path());
    const std::string resources = " --headless --resources " + dir.path();
    struct Case {
        std::string args;
        const char* mentions;
    };
    // Each case also limits the frames, so a bad input that was accepted by mistake would end in a
    // wrong status rather than a program that keeps running.
    const Case cases[] = {
        {"--frames 2 --nonsense", "--nonsense"},
        {"--headless --frames 1 --resources " + dir.path() + "/missing", "not found"},
        {"--frames 1 --script " + dir.path() + "/bad.txt" + resources, "line 2"},
        {"--frames 1 --script " + dir.path() + "/none.txt" + resources, "none.txt"},
        {"--frames 1 --script " + dir.path() + resources, "is a folder"},
        {"--headless --frames 1 --resources " + empty.path(), "neither Zelvaran/ nor Pelmorant/"},
        {"--frames 1 --screenshot " + dir.path() + "/missing/shot.png" + resources, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string errors;
        EXPECT_EQ(RunDemo(c.args, errors), 2);
        EXPECT_NE(errors.find(c.mentions), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
}

// --help prints one line an option, each with its default, and succeeds.
TEST(CommandLine, ProgramPrintsItsUsageOnHelp)
{
    std::string usage;
    // Usage goes to stdout, hence the last argument; the unknown option after --help must not
    // change the status.
    ASSERT_EQ(RunDemo("--help --bogus", usage, true), 0) << usage;
    for (const char* option : {"--help", "--server", "--seed", "--resources", "--scale", "--mute", "--headless",
                               "--frames", "--step-ms", "--script", "--screenshot"}) {
        SCOPED_TRACE(option);
        // The line break and two spaces in front match an option only where its own line starts,
        // not where another line's text mentions it. The space behind rules out a longer option
        // with the same beginning.
        const size_t at = usage.find(std::string("\n  ") + option + " ");
        ASSERT_NE(at, std::string::npos) << usage;
        // at is the line break before the entry. With at = 40 and the next break at 90 this takes
        // 49 characters from 41, up to 89. If the last line has no break, the huge length is cut
        // at the end of the text.
        const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        if (std::string(option) != "--help") {
            EXPECT_NE(line.find("default"), std::string::npos) << line;
        }
    }
}

TEST(CommandLine, ProgramRunsHeadlessForItsFramesAndWritesTheScreenshot)
{
    TestDir dir;
    std::string errors;
    // The demo first writes its own images and sound into the directory. The pack folder is added
    // separately because --resources is refused without one.
    ASSERT_EQ(RunDemo("pack " + dir.path(), errors), 0) << errors;
    MakePackFolder(dir.path());
    const std::string shot = dir.path() + "/last.png";
    EXPECT_EQ(RunDemo("--headless --mute --frames 5 --resources " + dir.path() + " --screenshot " + shot, errors), 0)
        << errors;
    std::FILE* file = std::fopen(shot.c_str(), "rb");
    // Opening the file shows only that the screenshot was written; its pixels are not checked.
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        std::fclose(file);
    }
}

}  // namespace
