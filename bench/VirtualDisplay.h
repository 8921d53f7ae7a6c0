#pragma once

// An Xvfb of the benchmark's own, for the cases that need a real window.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

// An Xvfb of our own on a display number it picks; stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&mPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            mPid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char number[16] = {};
        if (mPid != 0 && poll(&wait, 1, 5000) == 1 && read(fds[0], number, sizeof number - 1) > 0) {
            mDisplay = std::string(":") + std::to_string(std::atoi(number));
        }
        close(fds[0]);
    }
    ~VirtualDisplay()
    {
        if (mPid != 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // "DISPLAY=:N", empty when the server did not start.
    std::string Entry() const { return mDisplay.empty() ? "" : "DISPLAY=" + mDisplay; }

private:
    pid_t mPid = 0;
    std::string mDisplay;
};
