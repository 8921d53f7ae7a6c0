#include "platform/Afx.h"
#include "shell/CGameClientApp.h"

// The one application object, built before main runs; the platform's application class finds it
// and drives the program from it.
CGameClientApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
