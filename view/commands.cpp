#include <algorithm>
#include <iterator>

#include "common/ComboPayouts.h"
#include "platform/Afx.h"
#include "platform/CGlobalUnits.h"
#include "platform/ZRKHgeButton.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;
using view_detail::SetVisible;

namespace {

constexpr char kPageSound[] = "Zelvaran/Sounds/fanye.wav";
constexpr int kChasePageRows = 10;

// The dialog handles the message before this returns (a bet list is sent and emptied by then).
void SendToDialog(UINT message, LPARAM lParam = 0)
{
    SendMessage(AfxGetMainWnd(), message, 0, lParam);
}

// A missing widget counts as hidden, so a true result also means the pointer can be used.
bool IsVisible(const gcn::Widget* widget)
{
    return widget != nullptr && widget->isVisible();
}

}  // namespace

void CZRKGameClientView::OnCommand(int id)
{
    switch (id) {
    case ID_BTN_TAB_SINGLE:
        OnTabCommand(BET_KIND_SINGLE, mTabButtons[0]);
        break;
    case ID_BTN_TAB_COMBO:
        OnComboTabCommand();
        break;
    case ID_BTN_TAB_DRAGON_TIGER:
        OnTabCommand(BET_KIND_DRAGON_TIGER, mTabButtons[2]);
        break;
    case ID_BTN_TAB_SUM:
        OnTabCommand(BET_KIND_SUM, mTabButtons[3]);
        break;
    case ID_BTN_WATCH:
        OnWatchCommand();
        break;
    case ID_BTN_CONFIRM:
        OnConfirmCommand();
        break;
    case ID_BTN_BET_RECORDS: {
        mRecordsMode = RECORDS_BETS;
        SetEnabled(mBetRecordsButton, false);
        SetEnabled(mHistoryButton, true);
        const int rows = std::clamp(mRecordRows, 0, kBetRecordPageRows);
        for (int row = 0; row < rows; ++row) {
            if (mClaimButtons[row] != nullptr && !mClaimButtons[row]->isVisible())
                mClaimButtons[row]->setVisible(true);
        }
        break;
    }
    case ID_BTN_HISTORY: {
        const int rows = std::clamp(mRecordRows, 0, kBetRecordPageRows);
        for (int row = 0; row < rows; ++row) {
            if (IsVisible(mClaimButtons[row]))
                mClaimButtons[row]->setVisible(false);
        }
        mRecordsMode = RECORDS_HISTORY;
        SetEnabled(mBetRecordsButton, true);
        SetEnabled(mHistoryButton, false);
        break;
    }
    case ID_BTN_PAGE_PREV:
    case ID_BTN_PAGE_NEXT: {
        // Offline no page turns (the dialog answers the press with the notice).
        if (!mOffline)
            CGlobalUnits::PlayHgeSound(kPageSound, false, 100, false);
        // The client sends only the direction; the server answers with the page.
        const bool next = id == ID_BTN_PAGE_NEXT;
        if (mRecordsMode == RECORDS_BETS)
            SendToDialog(next ? WM_BET_RECORD_NEXT : WM_BET_RECORD_PREV);
        else if (mRecordsMode == RECORDS_HISTORY)
            SendToDialog(next ? WM_HISTORY_NEXT : WM_HISTORY_PREV);
        break;
    }
    case ID_BTN_CHASE:
        OnChaseCommand();
        break;
    case ID_BTN_RULES:
        CloseChasePanel();
        ShowRulesPanel(true);
        break;
    case ID_BTN_RULES_UP:
        mHelpScene.ScrollUp(1);
        break;
    case ID_BTN_RULES_DOWN:
        mHelpScene.ScrollDown(1);
        break;
    case ID_BTN_RULES_CLOSE:
        ShowRulesPanel(false);
        break;
    case ID_BTN_CHASE_TOTAL_OK:
        mPopupNotEnoughGold = false;
        mPopupChaseTotal = false;
        mPopupNoChaseRecords = false;
        mChaseTotal = 0;
        SetVisible(mChaseTotalOkButton, false);
        SetVisible(mChaseTotalCancelButton, false);
        SendToDialog(WM_GOLD_POPUP_CLOSE);
        break;
    case ID_BTN_CHASE_TOTAL_CANCEL:
        mPopupChaseTotal = false;
        SetVisible(mChaseTotalOkButton, false);
        SetVisible(mChaseTotalCancelButton, false);
        break;
    default:
        // The claim buttons: row 1..11 of the bet-record page shown.
        if (id >= ID_BTN_CLAIM && id < ID_BTN_CLAIM + kBetRecordPageRows)
            SendToDialog(WM_CLAIM_PRIZE, id - ID_BTN_CLAIM + 1);
        break;
    }
    CZRKGameFrameView::OnCommand(id);
}

// The single, dragon-tiger and sum tabs.
void CZRKGameClientView::OnTabCommand(int32_t tab, ZRKHgeButton* button)
{
    mOdds = 0.0f;
    mPotentialWin = 0;
    mTab = tab;
    // Acts on the tab just entered; the tab left keeps its cells until it is entered again.
    DeselectAllCells();
    SelectTabButton(button);
    // While the period is closed, this step leaves the confirm button as it is.
    if (mPeriodState != PERIOD_STATE_CLOSED)
        SetEnabled(mConfirmButton, false);
    ResetUnitsEntry();
}

void CZRKGameClientView::OnComboTabCommand()
{
    mOdds = 0.0f;
    mPotentialWin = 0;
    mTab = BET_KIND_COMBO;
    // Reopens the places of the current type and drops the cars chosen before, since each cell
    // state is written anew.
    ApplyComboTypeRows();
    SelectTabButton(mTabButtons[1]);
    SetEnabled(mConfirmButton, false);
    ResetUnitsEntry();
    if (!mComboTabOpened) {
        // The first opening shows top ten whatever type is current.
        SetComboCaption(COMBO_TOP10);
        mComboTabOpened = true;
        mOdds = kComboPayouts[kComboTop10Index].topMultiple;
        return;
    }
    // Later openings show the current type; if it has no payout entry, the odds stay at the 0 set
    // above.
    if (const ComboPayout* payout = FindComboPayout(mComboType)) {
        mOdds = payout->topMultiple;
        SetComboCaption(payout->bit);
    }
}

void CZRKGameClientView::OnWatchCommand()
{
    mTab = TAB_WATCH;
    SelectTabButton(mTabButtons[4]);
    SetEnabled(mConfirmButton, false);
    ResetUnitsEntry();
    // The watch tab picks up a race by its state: with a result received it shows the countdown
    // still running, and a waiting race is started by the timer. Other states change nothing here.
    if (mRaceState == RACE_RESULT_RECEIVED) {
        mCountdownShown = mPreRaceCountdown;
    } else if (mRaceState == RACE_WAIT_WATCH) {
        // The waiting race starts a second later.
        mCountdownShown = 0;
        SetTimer(IDT_WATCH_START, 1000);
    }
}

void CZRKGameClientView::OnConfirmCommand()
{
    if (mTab == BET_KIND_COMBO) {
        if (mComboCounterPtr != nullptr) {
            if (*mComboCounterPtr != 0 && mComboLockPtr != nullptr)
                *mComboLockPtr = 1;
            if (mUnits != 0) {
                BuildBetRecords();
                SendToDialog(WM_PLACE_BETS);
                ApplyComboTypeRows();
                SetEnabled(mConfirmButton, false);
                std::fill(std::begin(mComboTypeCounter), std::end(mComboTypeCounter), 0);
                ShowPlacedIfSent();
            }
        }
    } else if (mCurrentCell != nullptr) {
        if (mCurrentCell->placed == 0)
            mCurrentCell->placed = 1;
        if (mUnits != 0) {
            BuildBetRecords();
            SendToDialog(WM_PLACE_BETS);
            ShowPlacedIfSent();
            DeselectAllCells();
            mOdds = 0.0f;
        }
    }
    ResetUnitsEntry();
    mPotentialWin = 0;
    SetEnabled(mConfirmButton, false);
}

// Offline the dialog could send nothing (and has told the player so): nothing is counted or
// reported as placed.
void CZRKGameClientView::ShowPlacedIfSent()
{
    if (mOffline)
        return;
    CountUnitsPlaced();
    mPopupBetPlaced = true;
    SetVisible(mPopupOkButton, true);
}

void CZRKGameClientView::OnChaseCommand()
{
    ShowRulesPanel(false);
    if (mChaseRecords.empty() && !mChaseQuerySent) {
        // At most one query a period: the flag is cleared when the period closes. The records
        // arrive one by one and open the panel themselves.
        mChaseQuerySent = true;
        SendToDialog(WM_QUERY_CHASE);
        // Not sent: the next press tries again (and is told again that the game is offline).
        if (mOffline)
            mChaseQuerySent = false;
    } else if (mChaseRecords.empty()) {
        mPopupNoChaseRecords = true;
        SetVisible(mPopupOkButton, true);
    } else {
        mChasePanelOpen = true;
        SetVisible(mChasePrevButton, true);
        SetVisible(mChaseNextButton, true);
        SetVisible(mChaseCloseButton, true);
        ShowChaseRowButtons();
    }
}

void CZRKGameClientView::ShowRulesPanel(bool show)
{
    SetVisible(mRulesUpButton, show);
    SetVisible(mRulesDownButton, show);
    mHelpScene.SetShow(show);
    SetVisible(mRulesCloseButton, show);
}

// Shows one button for each record on the current page. With 23 records, pages 1 and 2 show ten
// and page 3 shows 23 % 10 = 3.
void CZRKGameClientView::ShowChaseRowButtons()
{
    int rowsOnPage = 0;
    if (mChasePage < mChasePageCount) {
        rowsOnPage = kChasePageRows;
    } else if (mChasePage == mChasePageCount && mChaseCount > 0) {
        rowsOnPage = mChaseCount % kChasePageRows;
        // A remainder of 0 means a full last page: 20 records leave 20 % 10 = 0, yet page 2 has
        // ten rows.
        if (rowsOnPage == 0)
            rowsOnPage = kChasePageRows;
    }
    // Buttons past the last record are hidden here, including those left over from a fuller page.
    for (int row = 0; row < kChaseLookRows; ++row)
        SetVisible(mChaseRowButtons[row], row < rowsOnPage);
}
