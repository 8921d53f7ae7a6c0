#pragma once

#include "common/Singleton.h"
#include "platform/CGameFrameDlg.h"
#include "platform/WinTypes.h"
#include "shell/COldGameFrameView.h"
#include "view/CZRKGameClientView.h"

class CChatWiew;
struct tagUserData;

// The game dialog: the application's main window. It owns the legacy frame view and the betting
// table by value and hands the table to the platform, which drives it from then on. The server's
// messages come in through OnGameMessage and OnGameSceneMessage and go to the table after a size
// check; the table's window messages come in through the message map and go out to the server
// with SendData. A request that cannot go out (the connection has gone) is answered with the
// lost-connection notice, and the table is told, so that it shows nothing as done. Everything
// runs on the user-interface thread. At most one dialog lives at a time.
class CGameClientDlg : public CGameFrameDlg, public Singleton<CGameClientDlg> {
public:
    CGameClientDlg();
    ~CGameClientDlg() override;

    // Inherited from CGameFrameDlg
    void FrameDlgHook1() override;
    void OnInitTwoChairFinish(int chairs) override;
    // A new chat view for the platform, which owns it; null when the allocation fails.
    CChatWiew* CreateChatWiew() override;
    void OnNetInitFinish() override;
    // The server has gone: the player is told (once) and the table shows the game offline.
    void OnNetClose() override;
    // Seeds the random generator (the only seeding of the program); always true.
    bool InitClientFrame() override;
    void FrameDlgHook2() override;
    void FrameDlgHook3() override;
    // The platform's start-warning clock (timer IDT_START_WARN): elapse is the seconds left.
    // False for any other timer and when the clock has run out (the dialog then closes itself).
    bool OnEventTimer(DWORD reserved, UINT elapse, UINT timerId) override;
    void FrameDlgHook4(DWORD a, DWORD b, DWORD c) override;
    // Sub-commands 51..61 go to the table; false for any other number and for a payload shorter
    // than the sub-command's record, which is then not read at all.
    bool OnGameMessage(WORD subCommand, const void* data, WORD size) override;
    // The scene record, accepted only at exactly its size; true for the game statuses 0 and 100
    // (the record is applied whatever the status).
    bool OnGameSceneMessage(BYTE gameStatus, DWORD reserved, const void* data, WORD size) override;
    void OnEventUserEnter(tagUserData* user, WORD chair, bool lookOn) override;
    void OnEventUserLeave(tagUserData* user, WORD chair, bool lookOn) override;
    void OnEventUserStatus(tagUserData* user, WORD chair, bool lookOn) override;
    // The framework's address check over this whole object.
    bool IsValid() override;

    // Neither is in a message map and nothing calls them.
    // A window message of the usual shape that does nothing; 0.
    LRESULT OnSpareMessage(WPARAM wParam, LPARAM lParam);
    // Paints the dialog's PNG image through the back buffer (made at the image's size when it
    // is empty) onto the window, within the area to paint.
    void OnPaint();

private:
    // Sends one game message; when it cannot go out, tells the player the connection is lost
    // and puts the table offline, and gives false.
    bool Request(WORD subCommand, const void* data, WORD size);
    void ReportConnectionLost();

    // Forwarders of the server messages: each takes the payload as received.
    bool OnSubGoldUpdateA(const void* data, WORD size);
    bool OnSubGoldUpdateB(const void* data, WORD size);
    bool OnSubPeriodState(const void* data, WORD size);
    bool OnSubDrawResult(const void* data, WORD size);
    bool OnSubBetRecordPage(const void* data, WORD size);
    bool OnSubHistoryResult(const void* data, WORD size);
    bool OnSubWinningBets(const void* data, WORD size);
    bool OnSubChaseRecord(const void* data, WORD size);
    bool OnSubGoldNotEnough(const void* data, WORD size);
    bool OnSubHistoryPage(const void* data, WORD size);

    // Handlers of the message map; senders pass wParam 0, and each returns 0.
    LRESULT OnPlaceBets(WPARAM wParam, LPARAM lParam);
    LRESULT OnBetRecordPrev(WPARAM wParam, LPARAM lParam);
    LRESULT OnBetRecordNext(WPARAM wParam, LPARAM lParam);
    // lParam: the row 1..11 of the bet-record page on screen.
    LRESULT OnClaimPrize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHistoryPrev(WPARAM wParam, LPARAM lParam);
    LRESULT OnHistoryNext(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryChase(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayCarSound(WPARAM wParam, LPARAM lParam);
    LRESULT OnGoldPopupClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnChasePagePrev(WPARAM wParam, LPARAM lParam);
    LRESULT OnChasePageNext(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook1(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook2(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook3(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook4(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook5(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook6(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook7(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook8(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook9(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseLook10(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseDetailClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnChaseAdd(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType1(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType2(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType3(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType4(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType5(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType6(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType7(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType8(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType9(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType10(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType11(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboType12(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopupOk(WPARAM wParam, LPARAM lParam);

    // Declared first: the platform base keeps its address before it is built.
    COldGameFrameView mOldGameView;
    CZRKGameClientView mGameView;

    DECLARE_MESSAGE_MAP()
};
