/*
 * Starts a program with fork and execve, follows it by its process id, and ends it with signals
 * when asked. Start blocks until the exec has either succeeded or sent its errno back through a
 * pipe, so the caller learns at once that a program cannot run. Running, Wait and Stop all collect
 * the exit status through Reap, which clears mPid so that no later call signals or waits for that
 * id again. RunToEnd puts these together for a program that should finish by itself within a time
 * limit.
 */
#include "tests/realwindow/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace realwindow {

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The bound includes dirs.size() so that an empty last entry is looked at too: "a:" gives "a",
    // then "" at start 2, and the loop ends at start 3. An empty entry stands for the current
    // directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool ChildProcess::Start(const Options& options, std::string& error)
{
    if (mPid > 0) {
        error = "already started";
        return false;
    }
    if (options.argv.empty()) {
        error = "no program";
        return false;
    }
    // Everything the child needs is built before fork: after it, only async-signal-safe calls.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        // Variables named in options.env are left out here, so the child never gets two entries
        // for one key. One with an empty value is not added below either, which removes it from
        // the child's environment.
        if (options.env.count(key) == 0)
            envStrings.push_back(entry);
    }
    for (const auto& pair : options.env) {
        if (!pair.second.empty())
            envStrings.push_back(pair.first + "=" + pair.second);
    }
    std::vector<char*> argv;
    for (const std::string& arg : options.argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken once envStrings is complete, because a growing vector could move its
    // strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string output = options.output.empty() ? std::string("/dev/null") : options.output;

    // The child writes errno here when exec fails; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Taken before the fork so the child can notice a parent that died before prctl took effect;
    // no death signal would come for that, but getppid would already differ.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // The copies dup2 makes do not carry close-on-exec, so they stay open in the new program
        // while the originals opened with O_CLOEXEC close.
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
            (options.passFd >= 0 && dup2(options.passFd, 3) < 0)) {
            const int code = errno;
            (void)!write(report[1], &code, sizeof code);
            _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        const int code = errno;
        (void)!write(report[1], &code, sizeof code);
        _exit(127);
    }
    // The parent's own write end has to go first, or the read below would never see the end of the
    // pipe after a successful exec.
    close(report[1]);
    int code = 0;
    ssize_t got;
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    mPid = pid;
    mStatus = -1;
    // A whole int is the errno of a failed child, which is reaped here so no zombie stays; a
    // successful exec closes the pipe and read returns 0.
    if (got == static_cast<ssize_t>(sizeof code)) {
        Reap(true);
        mPid = -1;
        error = "cannot run " + options.argv[0] + ": " + std::strerror(code);
        return false;
    }
    return true;
}

// Returns true when nothing is left to wait for. If waitpid itself fails, the child counts as
// ended with status -1.
bool ChildProcess::Reap(bool block)
{
    if (mPid <= 0)
        return true;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(mPid, &status, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == mPid || got < 0) {
        mStatus = got == mPid ? status : -1;
        mPid = -1;
        return true;
    }
    return false;
}

bool ChildProcess::Running() { return !Reap(false); }

bool ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    // The deadline is checked after Running, so even a zero timeout looks at the child once.
    // Between looks it sleeps 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (mPid <= 0)
        return mStatus;
    kill(mPid, SIGTERM);
    if (!Wait(grace)) {
        kill(mPid, SIGKILL);
        Reap(true);
    }
    return mStatus;
}

int RunToEnd(const ChildProcess::Options& options, std::chrono::milliseconds timeout, std::string& error)
{
    ChildProcess child;
    if (!child.Start(options, error))
        return -1;
    if (!child.Wait(timeout)) {
        child.Stop(std::chrono::milliseconds(0));
        error = options.argv[0] + " did not finish in time";
        return -1;
    }
    const int status = child.ExitStatus();
    // Also false for the -1 that Reap stores when waitpid failed, so that ends in an error too.
    if (!WIFEXITED(status)) {
        error = options.argv[0] + " ended by a signal";
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace realwindow
