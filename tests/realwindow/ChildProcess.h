#pragma once

// A program the test starts and is sure to end: its output goes to files, it dies with the test
// process (also when that one is killed), and Stop ends it politely first, then for sure.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace realwindow {

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    struct Options {
        std::vector<std::string> argv;               // argv[0] is the program's path
        std::map<std::string, std::string> env;      // added to (or replacing in) the test's own
        std::string output;                          // stdout and stderr, appended; empty: /dev/null
        int passFd = -1;                             // handed to the child as file descriptor 3
    };

    // False with the reason when the program could not be started.
    bool Start(const Options& options, std::string& error);

    bool Running();

    // Waits for the program to end by itself; false when it is still running after timeout.
    bool Wait(std::chrono::milliseconds timeout);

    // SIGTERM, then SIGKILL after grace. Returns the exit status as waitpid gives it (-1 when
    // nothing was running).
    int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

    // The status of a program that has ended (waitpid form), -1 while it runs.
    int ExitStatus() const { return mStatus; }
    pid_t Pid() const { return mPid; }

private:
    bool Reap(bool block);

    pid_t mPid = -1;
    int mStatus = -1;
};

// Runs a program to its end (killed after timeout), returning its exit code, or -1 when it
// did not start, crashed or timed out.
int RunToEnd(const ChildProcess::Options& options, std::chrono::milliseconds timeout, std::string& error);

}  // namespace realwindow
