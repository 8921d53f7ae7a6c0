// CWinApp: the application object of the framework.
//
// Exactly one exists, usually a global built before main. AfxWinMain (Afx.h) hands it the command
// line and runs InitInstance, Run and ExitInstance; the status ExitInstance returns is the
// program's exit status. A second live CWinApp is a programming error (asserted).
#pragma once

#include "platform/WinTypes.h"

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // FALSE skips Run.
    virtual BOOL InitInstance();
    virtual int Run();
    // The program's exit status.
    virtual int ExitInstance();

    // Stores the command line for InitInstance; called by AfxWinMain.
    void SetCommandLine(int argc, char** argv);

    // The live application object, or null.
    static CWinApp* GetApp();

protected:
    int mArgc = 0;
    char** mArgv = nullptr;

private:
    static CWinApp* sTheApp;
};
