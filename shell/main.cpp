#include "platform/Afx.h"
#include "shell/CGameClientApp.h"
#include "shell/PracticePeer.h"

// The one application object, built before main runs; the platform's application class finds it
// and drives the program from it.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    // Without --server the game is played against the practice server inside the program.
    theApp.SetInProcessPeerFactory(PracticePeer::Create);
    return AfxWinMain(argc, argv);
}
