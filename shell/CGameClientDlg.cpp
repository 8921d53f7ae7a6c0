#include "shell/CGameClientDlg.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "common/Protocol.h"
#include "platform/Afx.h"
#include "platform/CChatWiew.h"
#include "platform/CPaintDC.h"
#include "platform/CRect.h"

namespace {

// Values the platform keeps for the dialog without reading them.
constexpr int kFrameDlgParam1 = 30;
constexpr int kFrameDlgParam2 = 100;

// The game's icon among the module's resources.
constexpr UINT kGameIconResource = 128;

// The two scene statuses in which the scene record counts as accepted.
constexpr BYTE kSceneStatusFree = 0;
constexpr BYTE kSceneStatusPlaying = 100;

// The start warning sounds during the last seconds of the platform's clock.
constexpr UINT kStartWarnSeconds = 5;
constexpr char kStartWarnSound[] = "Pelmorant/Sounds/START_WARN.mp3";
constexpr char kCarSound[] = "Zelvaran/Sounds/car.mp3";
constexpr int kSoundVolume = 100;

// Gold at which a claimed prize is no longer credited in full.
constexpr int32_t kGoldLimit = 2000000000;

// What the player is told when the server has gone (the reason is on stderr).
constexpr char kConnectionLost[] = "与服务器的连接已断开";
constexpr char kNoticeCaption[] = "提示";

// The one gate of the server's records: a payload shorter than its record is never read; a
// longer one is read up to the record's size. The copy gives the view an aligned record whatever
// the alignment of the platform's buffer.
template <class Record>
bool RelayRecord(const void* data, WORD size, CZRKGameClientView& view,
                 void (CZRKGameClientView::*member)(const Record*))
{
    if (data == nullptr || size < sizeof(Record))
        return false;
    // Lives only for this call, so the view must copy whatever it wants to keep. Record must be a
    // plain type that memcpy may fill.
    Record record;
    std::memcpy(&record, data, sizeof record);
    (view.*member)(&record);
    // True means that the record was delivered; the view's method returns nothing, so its opinion
    // of the contents is not known here.
    return true;
}

// A bet as it goes on the wire: built fresh, so that every pad and reserved byte is zero whatever
// the memory of the view's copy holds.
BET_WRITE WireBet(const BET_WRITE& bet, uint8_t lastInBatch)
{
    // Copied field by field: a field added to BET_WRITE must be added here too, or it goes out as
    // zero. The flag comes from the caller, and the one in the view's copy is ignored.
    BET_WRITE record{};
    record.kind = bet.kind;
    record.place = bet.place;
    record.period = bet.period;
    record.car = bet.car;
    record.comboType = bet.comboType;
    std::memcpy(record.comboCars, bet.comboCars, sizeof record.comboCars);
    record.dtKind = bet.dtKind;
    record.big = bet.big;
    record.even = bet.even;
    record.dragon = bet.dragon;
    record.sumKind = bet.sumKind;
    record.odd = bet.odd;
    record.sumRange = bet.sumRange;
    record.sumValue = bet.sumValue;
    record.units = bet.units;
    record.tag = bet.tag;
    record.lastInBatch = lastInBatch;
    return record;
}

}  // namespace

// The base gets the address of mOldGameView before that object is constructed, so its constructor
// may store the pointer but not use what it points to. mGameView is handed over in the body, when
// it is complete.
CGameClientDlg::CGameClientDlg() : CGameFrameDlg(&mOldGameView)
{
    SetZrkGameView(&mGameView);
    mFrameDlgParam1 = kFrameDlgParam1;
}

CGameClientDlg::~CGameClientDlg() = default;

void CGameClientDlg::FrameDlgHook1() {}

void CGameClientDlg::OnInitTwoChairFinish(int chairs)
{
    CGameFrameDlg::OnInitTwoChairFinish(chairs);
}

// Null when the allocation fails, as no exception is thrown for it.
CChatWiew* CGameClientDlg::CreateChatWiew()
{
    return new (std::nothrow) CChatWiew();
}

void CGameClientDlg::OnNetInitFinish()
{
    CGameFrameDlg::OnNetInitFinish();
}

void CGameClientDlg::OnNetClose()
{
    // A request refused on the way has told the player already.
    if (!mGameView.IsOffline())
        ReportConnectionLost();
}

void CGameClientDlg::ReportConnectionLost()
{
    mGameView.SetOffline();
    MessageBox(kConnectionLost, kNoticeCaption, MB_OK | MB_ICONWARNING);
}

bool CGameClientDlg::Request(WORD subCommand, const void* data, WORD size)
{
    if (SendData(subCommand, data, size, GAME_MAIN_ID))
        return true;
    ReportConnectionLost();
    return false;
}

bool CGameClientDlg::InitClientFrame()
{
    SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kGameIconResource)), TRUE);
    // The seed has a resolution of one second: two clients started within the same second get the
    // same rand() sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    mFrameDlgParam2 = kFrameDlgParam2;
    return true;
}

void CGameClientDlg::FrameDlgHook2() {}

void CGameClientDlg::FrameDlgHook3() {}

// Handles the start-warning timer alone and returns false for others. At 7 seconds left it returns
// true in silence, from 5 down to 1 it also plays the warning, and at 0 it asks the window to
// close and returns false.
bool CGameClientDlg::OnEventTimer(DWORD, UINT elapse, UINT timerId)
{
    if (timerId != IDT_START_WARN)
        return false;
    if (elapse == 0) {
        // Posted, so that the window closes after this call has returned.
        PostMessage(WM_CLOSE, 0, 0);
        return false;
    }
    if (elapse > kStartWarnSeconds)
        return true;
    PlayHgeGameSound(kStartWarnSound, false, kSoundVolume, false);
    return true;
}

void CGameClientDlg::FrameDlgHook4(DWORD, DWORD, DWORD) {}

// The result says whether the message was handled. It is false for an unknown subcommand and for a
// missing or short record, so the caller cannot tell these apart.
bool CGameClientDlg::OnGameMessage(WORD subCommand, const void* data, WORD size)
{
    switch (subCommand) {
    // The two gold subcommands have separate handlers that end in the same view method, so their
    // records are treated alike.
    case SUB_GF_GOLD_UPDATE_A:
        return OnSubGoldUpdateA(data, size);
    case SUB_GF_GOLD_UPDATE_B:
        return OnSubGoldUpdateB(data, size);
    case SUB_GF_PERIOD_STATE:
        return OnSubPeriodState(data, size);
    case SUB_GF_DRAW_RESULT:
        return OnSubDrawResult(data, size);
    case SUB_GF_BET_RECORD_PAGE:
        return OnSubBetRecordPage(data, size);
    case SUB_GF_HISTORY_RESULT:
        return OnSubHistoryResult(data, size);
    case SUB_GF_WINNING_BETS:
        return OnSubWinningBets(data, size);
    case SUB_GF_CHASE_RECORD:
        return OnSubChaseRecord(data, size);
    case SUB_GF_GOLD_NOT_ENOUGH:
        return OnSubGoldNotEnough(data, size);
    case SUB_GF_BET_PLACED:
        // A notice: it carries no record, so any payload is ignored.
        mGameView.ShowBetPlacedPopup(true);
        return true;
    case SUB_GF_HISTORY_PAGE:
        return OnSubHistoryPage(data, size);
    default:
        return false;
    }
}

bool CGameClientDlg::OnGameSceneMessage(BYTE gameStatus, DWORD, const void* data, WORD size)
{
    // The size must match exactly, unlike in RelayRecord, where a longer payload passes.
    if (data == nullptr || size != sizeof(CMD_GF_ZLVR_GameScene_C))
        return false;
    CMD_GF_ZLVR_GameScene_C scene;
    std::memcpy(&scene, data, sizeof scene);
    // The view gets the scene before the status is judged: with a status other than 0 or 100 it is
    // still shown, though the result is false.
    mGameView.OnGameScene(&scene);
    return gameStatus == kSceneStatusFree || gameStatus == kSceneStatusPlaying;
}

void CGameClientDlg::OnEventUserEnter(tagUserData* user, WORD chair, bool lookOn)
{
    CGameFrameDlg::OnEventUserEnter(user, chair, lookOn);
}

void CGameClientDlg::OnEventUserLeave(tagUserData* user, WORD chair, bool lookOn)
{
    CGameFrameDlg::OnEventUserLeave(user, chair, lookOn);
}

void CGameClientDlg::OnEventUserStatus(tagUserData* user, WORD chair, bool lookOn)
{
    CGameFrameDlg::OnEventUserStatus(user, chair, lookOn);
}

bool CGameClientDlg::IsValid()
{
    // Tests that the object's memory can be read and written, and says nothing about the state of
    // its members.
    return AfxIsValidAddress(this, sizeof(CGameClientDlg), TRUE) != FALSE;
}

bool CGameClientDlg::OnSubGoldUpdateA(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnGoldUpdate);
}

bool CGameClientDlg::OnSubGoldUpdateB(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnGoldUpdate);
}

bool CGameClientDlg::OnSubPeriodState(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnPeriodState);
}

bool CGameClientDlg::OnSubDrawResult(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnDrawResult);
}

bool CGameClientDlg::OnSubBetRecordPage(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnBetRecordPage);
}

bool CGameClientDlg::OnSubHistoryResult(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnHistoryResult);
}

bool CGameClientDlg::OnSubWinningBets(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnWinningBets);
}

bool CGameClientDlg::OnSubChaseRecord(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnChaseRecord);
}

// Only the arrival matters: the payload is not looked at, so even an empty one opens the popup.
bool CGameClientDlg::OnSubGoldNotEnough(const void*, WORD)
{
    mGameView.ShowNotEnoughGoldPopup();
    return true;
}

bool CGameClientDlg::OnSubHistoryPage(const void* data, WORD size)
{
    return RelayRecord(data, size, mGameView, &CZRKGameClientView::OnHistoryPage);
}

// Handlers receive the two parameters but not the message number, so each chase row and
// combination type has an entry and a handler of its own. WM_CHASE_LOOK covers 10 consecutive
// numbers and WM_COMBO_TYPE 12; other messages must stay out of these ranges.
BEGIN_MESSAGE_MAP(CGameClientDlg, CGameFrameDlg)
    ON_MESSAGE(WM_PLACE_BETS, OnPlaceBets)
    ON_MESSAGE(WM_BET_RECORD_PREV, OnBetRecordPrev)
    ON_MESSAGE(WM_BET_RECORD_NEXT, OnBetRecordNext)
    ON_MESSAGE(WM_CLAIM_PRIZE, OnClaimPrize)
    ON_MESSAGE(WM_HISTORY_PREV, OnHistoryPrev)
    ON_MESSAGE(WM_HISTORY_NEXT, OnHistoryNext)
    ON_MESSAGE(WM_QUERY_CHASE, OnQueryChase)
    ON_MESSAGE(WM_PLAY_CAR_SOUND, OnPlayCarSound)
    ON_MESSAGE(WM_GOLD_POPUP_CLOSE, OnGoldPopupClose)
    ON_MESSAGE(WM_CHASE_PAGE_PREV, OnChasePagePrev)
    ON_MESSAGE(WM_CHASE_PAGE_NEXT, OnChasePageNext)
    ON_MESSAGE(WM_CHASE_CANCEL, OnChaseCancel)
    ON_MESSAGE(WM_CHASE_CLOSE, OnChaseClose)
    ON_MESSAGE(WM_CHASE_LOOK + 0, OnChaseLook1)
    ON_MESSAGE(WM_CHASE_LOOK + 1, OnChaseLook2)
    ON_MESSAGE(WM_CHASE_LOOK + 2, OnChaseLook3)
    ON_MESSAGE(WM_CHASE_LOOK + 3, OnChaseLook4)
    ON_MESSAGE(WM_CHASE_LOOK + 4, OnChaseLook5)
    ON_MESSAGE(WM_CHASE_LOOK + 5, OnChaseLook6)
    ON_MESSAGE(WM_CHASE_LOOK + 6, OnChaseLook7)
    ON_MESSAGE(WM_CHASE_LOOK + 7, OnChaseLook8)
    ON_MESSAGE(WM_CHASE_LOOK + 8, OnChaseLook9)
    ON_MESSAGE(WM_CHASE_LOOK + 9, OnChaseLook10)
    ON_MESSAGE(WM_CHASE_DETAIL_CLOSE, OnChaseDetailClose)
    ON_MESSAGE(WM_CHASE_ADD, OnChaseAdd)
    ON_MESSAGE(WM_COMBO_TYPE + 0, OnComboType1)
    ON_MESSAGE(WM_COMBO_TYPE + 1, OnComboType2)
    ON_MESSAGE(WM_COMBO_TYPE + 2, OnComboType3)
    ON_MESSAGE(WM_COMBO_TYPE + 3, OnComboType4)
    ON_MESSAGE(WM_COMBO_TYPE + 4, OnComboType5)
    ON_MESSAGE(WM_COMBO_TYPE + 5, OnComboType6)
    ON_MESSAGE(WM_COMBO_TYPE + 6, OnComboType7)
    ON_MESSAGE(WM_COMBO_TYPE + 7, OnComboType8)
    ON_MESSAGE(WM_COMBO_TYPE + 8, OnComboType9)
    ON_MESSAGE(WM_COMBO_TYPE + 9, OnComboType10)
    ON_MESSAGE(WM_COMBO_TYPE + 10, OnComboType11)
    ON_MESSAGE(WM_COMBO_TYPE + 11, OnComboType12)
    ON_MESSAGE(WM_POPUP_OK, OnPopupOk)
END_MESSAGE_MAP()

LRESULT CGameClientDlg::OnPlaceBets(WPARAM, LPARAM)
{
    const std::vector<BET_WRITE>& bets = mGameView.GetBetList();
    for (size_t i = 0; i < bets.size(); ++i) {
        // The server learns the end of the batch from the last record's flag; a batch cut short
        // is never charged.
        BET_WRITE record = WireBet(bets[i], i + 1 == bets.size() ? 1 : 0);
        if (!Request(SUB_GF_PLACE_BET, &record, sizeof record))
            break;
    }
    mGameView.ClearBetList();
    return 0;
}

LRESULT CGameClientDlg::OnBetRecordPrev(WPARAM, LPARAM)
{
    Request(SUB_GF_BET_RECORD_PREV, nullptr, 0);
    return 0;
}

LRESULT CGameClientDlg::OnBetRecordNext(WPARAM, LPARAM)
{
    Request(SUB_GF_BET_RECORD_NEXT, nullptr, 0);
    return 0;
}

LRESULT CGameClientDlg::OnClaimPrize(WPARAM, LPARAM lParam)
{
    CMD_GF_ZLVR_ClaimPrize_S claim{};
    claim.keyid = static_cast<int32_t>(lParam);
    // At the limit the popup only warns; the claim goes out all the same.
    if (Request(SUB_GF_CLAIM_PRIZE, &claim, sizeof claim) && mGameView.GetUserGold() == kGoldLimit)
        mGameView.ShowGoldLimitPopup();
    return 0;
}

LRESULT CGameClientDlg::OnHistoryPrev(WPARAM, LPARAM)
{
    Request(SUB_GF_HISTORY_PREV, nullptr, 0);
    return 0;
}

LRESULT CGameClientDlg::OnHistoryNext(WPARAM, LPARAM)
{
    Request(SUB_GF_HISTORY_NEXT, nullptr, 0);
    return 0;
}

LRESULT CGameClientDlg::OnQueryChase(WPARAM, LPARAM)
{
    Request(SUB_GF_QUERY_CHASE, nullptr, 0);
    return 0;
}

LRESULT CGameClientDlg::OnPlayCarSound(WPARAM, LPARAM)
{
    // The view keeps the channel to stop the race sound at the podium or the fallback.
    mGameView.SetCarSoundChannel(PlayHgeGameSound(kCarSound, false, kSoundVolume, false));
    return 0;
}

// Needs no action, but the map entry means that the message is answered here with 0.
LRESULT CGameClientDlg::OnGoldPopupClose(WPARAM, LPARAM)
{
    return 0;
}

// Chase pages turn inside the view without asking the server, unlike the bet record and history
// pages.
LRESULT CGameClientDlg::OnChasePagePrev(WPARAM, LPARAM)
{
    mGameView.ChasePrevPage();
    return 0;
}

LRESULT CGameClientDlg::OnChasePageNext(WPARAM, LPARAM)
{
    mGameView.ChaseNextPage();
    return 0;
}

LRESULT CGameClientDlg::OnChaseCancel(WPARAM, LPARAM)
{
    Request(SUB_GF_CHASE_BET, nullptr, 0);
    mGameView.HideChasePanel();
    return 0;
}

// Closes the panel and sends nothing, whereas OnChaseCancel also notifies the server.
LRESULT CGameClientDlg::OnChaseClose(WPARAM, LPARAM)
{
    mGameView.CloseChasePanel();
    return 0;
}

// Rows count from 1 while the message offsets count from 0: WM_CHASE_LOOK + 0 selects row 1, and +
// 9 selects row 10.
LRESULT CGameClientDlg::OnChaseLook1(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(1); return 0; }
LRESULT CGameClientDlg::OnChaseLook2(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(2); return 0; }
LRESULT CGameClientDlg::OnChaseLook3(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(3); return 0; }
LRESULT CGameClientDlg::OnChaseLook4(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(4); return 0; }
LRESULT CGameClientDlg::OnChaseLook5(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(5); return 0; }
LRESULT CGameClientDlg::OnChaseLook6(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(6); return 0; }
LRESULT CGameClientDlg::OnChaseLook7(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(7); return 0; }
LRESULT CGameClientDlg::OnChaseLook8(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(8); return 0; }
LRESULT CGameClientDlg::OnChaseLook9(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(9); return 0; }
LRESULT CGameClientDlg::OnChaseLook10(WPARAM, LPARAM) { mGameView.OnChaseRowSelected(10); return 0; }

LRESULT CGameClientDlg::OnChaseDetailClose(WPARAM, LPARAM)
{
    // Rows run from 1 to 10, so -1 cannot be mistaken for one; it goes through the same view
    // method as a selection.
    mGameView.OnChaseRowSelected(-1);
    return 0;
}

LRESULT CGameClientDlg::OnChaseAdd(WPARAM, LPARAM)
{
    BET_WRITE record = WireBet(mGameView.TakeChaseBet(), 0);
    Request(SUB_GF_CHASE_BET, &record, sizeof record);
    return 0;
}

// These pass on the message number itself, not an index, so the view has to subtract WM_COMBO_TYPE
// to get 0 to 11.
LRESULT CGameClientDlg::OnComboType1(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 0); return 0; }
LRESULT CGameClientDlg::OnComboType2(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 1); return 0; }
LRESULT CGameClientDlg::OnComboType3(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 2); return 0; }
LRESULT CGameClientDlg::OnComboType4(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 3); return 0; }
LRESULT CGameClientDlg::OnComboType5(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 4); return 0; }
LRESULT CGameClientDlg::OnComboType6(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 5); return 0; }
LRESULT CGameClientDlg::OnComboType7(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 6); return 0; }
LRESULT CGameClientDlg::OnComboType8(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 7); return 0; }
LRESULT CGameClientDlg::OnComboType9(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 8); return 0; }
LRESULT CGameClientDlg::OnComboType10(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 9); return 0; }
LRESULT CGameClientDlg::OnComboType11(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 10); return 0; }
LRESULT CGameClientDlg::OnComboType12(WPARAM, LPARAM) { mGameView.OnComboTypeSelected(WM_COMBO_TYPE + 11); return 0; }

LRESULT CGameClientDlg::OnPopupOk(WPARAM, LPARAM)
{
    mGameView.ClosePopups();
    return 0;
}

LRESULT CGameClientDlg::OnSpareMessage(WPARAM, LPARAM)
{
    return 0;
}

// Draws the picture into an off-screen buffer first and then copies the finished pixels, so that a
// half-drawn state does not reach the window.
void CGameClientDlg::OnPaint()
{
    CPaintDC dc(this);
    CImage& backBuffer = GetBackBuffer();
    const ZRK::CPngImage& png = GetPngImage();
    // Created at the first paint with the size of the picture and 32 bits a pixel, then used again
    // by later paints.
    if (backBuffer.IsNull())
        backBuffer.Create(png.GetWidth(), png.GetHeight(), 32);
    png.Draw(backBuffer, 0, 0);
    // The whole picture is drawn, but only the part that needs painting is copied. Source and
    // target share the same corner, because buffer and window have the same origin: a clip from
    // (10, 20) to (110, 70) copies 100 x 50 pixels at (10, 20).
    CRect clip;
    dc.GetClipBox(&clip);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), backBuffer, clip.left, clip.top);
}
