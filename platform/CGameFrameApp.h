// CGameFrameApp: the framework's application class; owns start-up, the frame loop and shut-down.
//
// The program's main is `return AfxWinMain(argc, argv);` with one global object of a class
// derived from CGameFrameApp. InitInstance parses the command line (platform/CommandLine.h),
// checks the resource folder and the script, starts the Host (window or headless), opens the
// server link (--server, else the program's in-process server if it set one with
// SetInProcessPeerFactory), asks CreateGameFrameDlg for the dialog and starts it (OnInitDialog,
// InitClientFrame, CreateChatWiew, OnInitTwoChairFinish(1), OnNetInitFinish; the view's
// InitResource follows at the first frame). A gcn::Exception out of the game ends the program
// with its message on stderr and status 1. Run runs frames until the
// main window closes, the script quits or --frames is reached. ExitInstance writes --screenshot,
// deletes the dialog and the chat view, shuts the Host down and returns the exit status: 0, or 2
// after a bad option, a missing resource folder or an unreachable server (one line on stderr,
// nothing left half-started), 1 when the platform could not start.
#pragma once

#include <memory>
#include <utility>

#include "platform/CWinApp.h"
#include "platform/link/LinkFactory.h"

class CGameFrameDlg;
class CChatWiew;

namespace platform {
class Host;
}

class CGameFrameApp : public CWinApp {
public:
    CGameFrameApp();
    ~CGameFrameApp() override;

    // Inherited from CWinApp
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    // The game's dialog, created with new; the platform deletes it at exit. Null fails start-up.
    virtual CGameFrameDlg* CreateGameFrameDlg() = 0;

    // The game server to run inside the client when no --server is given, set by the program
    // before AfxWinMain. Without one, such a run has no server link.
    void SetInProcessPeerFactory(platform::InProcessPeerFactory factory) { mInProcessPeer = std::move(factory); }

private:
    platform::InProcessPeerFactory mInProcessPeer;
    std::unique_ptr<platform::Host> mHost;
    CGameFrameDlg* mDialog = nullptr;
    CChatWiew* mChat = nullptr;
    int mExitCode = 0;
};
