#pragma once

#include "platform/CGameFrameView.h"
#include "platform/WinTypes.h"

// The legacy frame view that the platform dialog's constructor asks for. The dialog holds it as a
// member and only its address is ever used: nothing draws it or calls it.
class COldGameFrameView : public CGameFrameView {
public:
    COldGameFrameView();
    ~COldGameFrameView() override;

    // Inherited from CGameFrameView: all three do nothing.
    void GameViewHook1() override;
    void GameViewHook2(DWORD a, DWORD b) override;
    void GameViewHook3(DWORD a, DWORD b, DWORD c) override;

    // Inherited from IUnknownEx: the framework's address check over this whole object.
    bool IsValid() override;
};
