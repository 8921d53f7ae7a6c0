// CGameFrameView: the framework's legacy view, a window that the dialog constructor requires.
//
// The platform never draws it or sends it messages; it only keeps its address. The constructor's
// two values are stored (the game passes true and 24).
#pragma once

#include "platform/CWnd.h"
#include "platform/IGameFrameView.h"

class CGameFrameView : public CWnd, public IGameFrameView {
public:
    CGameFrameView(bool flag, unsigned viewId);
    ~CGameFrameView() override;

    // The second constructor value.
    virtual unsigned GetMeViewID() const;
    virtual void GameViewHook1();
    virtual void GameViewHook2(DWORD a, DWORD b);
    virtual void GameViewHook3(DWORD a, DWORD b, DWORD c);

    // Inherited from IUnknownEx
    bool IsValid() override;
    // The view is owned by its holder: nothing happens.
    void Release() override;
    void* QueryInterface(const char* interfaceName, DWORD version) override;

private:
    bool mFlag;
    unsigned mViewId;
};
