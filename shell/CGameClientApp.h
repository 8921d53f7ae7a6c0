#pragma once

#include "platform/CGameFrameApp.h"

class CGameFrameDlg;

// The game's application object. Exactly one exists, a global built before main (shell/main.cpp);
// the platform's application class does everything else and asks it for the game dialog.
class CGameClientApp : public CGameFrameApp {
public:
    // Base construction only: no widget, no platform object.
    CGameClientApp();
    ~CGameClientApp() override;

    // Inherited from CGameFrameApp: a new CGameClientDlg, owned by the platform from then on; null
    // when the allocation fails.
    CGameFrameDlg* CreateGameFrameDlg() override;
};
