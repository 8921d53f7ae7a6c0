/*
 * Supplies the platform's application class with the dialog that runs the game.
 */
#include "shell/CGameClientApp.h"

#include <new>

#include "shell/CGameClientDlg.h"

CGameClientApp::CGameClientApp() = default;

CGameClientApp::~CGameClientApp() = default;

CGameFrameDlg* CGameClientApp::CreateGameFrameDlg()
{
    return new (std::nothrow) CGameClientDlg();
}
