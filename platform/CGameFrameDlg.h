// CGameFrameDlg: the framework's game dialog, the program's main window.
//
// While it lives it is the application's main window (AfxGetMainWnd). The Host drives it on the
// UI thread: server messages arrive between frames as OnGameMessage (main command 100: sub-command
// and payload), OnGameSceneMessage (101: game status and the scene record) and OnEventTimer (102:
// seconds left and timer id), and OnNetClose once when the link has closed. SendData hands one
// message to the server link and says whether it could go out. The game view set
// with SetZrkGameView is driven as CZRKGameFrameView describes. The dialog owns neither view.
//
// The virtuals below are the hooks the game overrides; their base implementations do nothing and
// return false / null unless their comment says otherwise.
#pragma once

#include "platform/CDialog.h"
#include "platform/CImage.h"
#include "platform/CPngImage.h"
#include "platform/WinTypes.h"

struct tagUserData;
class CChatWiew;
class CGameFrameView;
class CZRKGameFrameView;

class CGameFrameDlg : public CDialog {
public:
    // Keeps the legacy view's address; the view need not be constructed yet.
    explicit CGameFrameDlg(CGameFrameView* frameView);
    ~CGameFrameDlg() override;

    // From now on the platform drives view (null: none).
    void SetZrkGameView(CZRKGameFrameView* view);
    CZRKGameFrameView* GetZrkGameView() const { return mZrkGameView; }
    CGameFrameView* GetGameFrameView() const { return mFrameView; }

    // Sends one message to the server (mainId is the main command, 100 for game messages); size
    // 0 sends no payload. False when it cannot go out: the link has closed (or closes on it), or
    // data is null with size above 0. With recording on, every message handed to the link is
    // recorded, also one it refuses.
    bool SendData(WORD subCommand, const void* data, WORD size, WORD mainId);

    // Plays a sound file (relative path); returns its channel for HGE::Channel_Stop. loop repeats
    // it; volume is 0..100. The last flag is accepted and has no effect.
    DWORD PlayHgeGameSound(const char* path, bool loop, int volume, bool flag);

    virtual void FrameDlgHook1();
    // Called once at start-up, after CreateChatWiew, with the number of players (1).
    virtual void OnInitTwoChairFinish(int chairs);
    // Called once at start-up; the platform owns and deletes the result. Base: a new CChatWiew.
    virtual CChatWiew* CreateChatWiew();
    // Called once the server link is up.
    virtual void OnNetInitFinish();
    // Called once, between frames, when the server link has closed (its reason is on stderr); no
    // later SendData succeeds.
    virtual void OnNetClose();
    // Called once at start-up, before the view's InitResource. Base: true.
    virtual bool InitClientFrame();
    virtual void FrameDlgHook2();
    virtual void FrameDlgHook3();
    // A platform clock message: elapse seconds left on timer timerId.
    virtual bool OnEventTimer(DWORD reserved, UINT elapse, UINT timerId);
    virtual void FrameDlgHook4(DWORD a, DWORD b, DWORD c);
    // A game message from the server; data holds size bytes (null when size is 0).
    virtual bool OnGameMessage(WORD subCommand, const void* data, WORD size);
    // The scene record on entering a game.
    virtual bool OnGameSceneMessage(BYTE gameStatus, DWORD reserved, const void* data, WORD size);
    virtual void OnEventUserEnter(tagUserData* user, WORD chair, bool lookOn);
    virtual void OnEventUserLeave(tagUserData* user, WORD chair, bool lookOn);
    virtual void OnEventUserStatus(tagUserData* user, WORD chair, bool lookOn);
    // Base: AfxIsValidAddress over the CGameFrameDlg part of the object.
    virtual bool IsValid();

    // The dialog's skin picture and its back buffer, both empty until someone fills them.
    ZRK::CPngImage& GetPngImage() { return mPngImage; }
    CImage& GetBackBuffer() { return mBackBuffer; }
    // Inherited from CWnd: the dialog's pixels, the logical screen's size, made on first use.
    CImage* GetWindowSurface() override;

protected:
    // Set by the game; the platform keeps them for the dialog and reads nothing from them.
    int mFrameDlgParam1 = 0;
    int mFrameDlgParam2 = 0;

    DECLARE_MESSAGE_MAP()

private:
    CGameFrameView* mFrameView;
    CZRKGameFrameView* mZrkGameView = nullptr;
    ZRK::CPngImage mPngImage;
    CImage mBackBuffer;
    CImage mWindowSurface;
};
