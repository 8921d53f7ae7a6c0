#include <cstring>

#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;
using view_detail::SetVisible;

void CZRKGameClientView::OnGameScene(const CMD_GF_ZLVR_GameScene_C* record)
{
    // At most 31 bytes of the nickname, so that the name stays NUL-terminated.
    const std::string_view name = ReadTextField(record->nickname);
    const std::size_t length = name.size() < sizeof(mPlayerName) - 1 ? name.size() : sizeof(mPlayerName) - 1;
    std::memset(mPlayerName, 0, sizeof(mPlayerName));
    std::memcpy(mPlayerName, name.data(), length);

    mGold = record->gold;
    mSecondAmount = record->secondAmount;
    mPeriod = record->period;
    mPeriodState = record->periodState;
    mPeriodCountdown = static_cast<float>(record->countdown);

    // The state is taken as it stands, without the change handling of a period-state record.
    if (mPeriodState == PERIOD_STATE_OPEN) {
        SetEnabled(mConfirmButton, false);
    } else if (mPeriodState == PERIOD_STATE_CLOSED) {
        SetEnabled(mConfirmButton, false);
        SetEnabled(mChaseButton, false);
    }
}

void CZRKGameClientView::OnGoldUpdate(const CMD_GF_ZLVR_UserGold_C* record)
{
    mWonAmount = record->won;
    mGold = record->gold;
    if (mWonAmount > 0)
        ShowWonPopup();
}

void CZRKGameClientView::OnPeriodState(const CMD_GF_ZLVR_PeriodState_C* record)
{
    mPeriodCountdown = static_cast<float>(record->countdown);
    mPeriod = record->period;
    if (record->periodState == mPeriodState)
        return;
    mPeriodState = record->periodState;

    if (mPeriodState == PERIOD_STATE_OPEN) {
        // On the combination tab the confirm button keeps its state.
        if (mTab != BET_KIND_COMBO)
            SetEnabled(mConfirmButton, false);
        SetEnabled(mChaseButton, true);
        return;
    }
    if (mPeriodState != PERIOD_STATE_CLOSED)
        return;

    // Betting closed: the table starts the next period clean.
    ResetUnitsEntry();
    ResetBetBoard();
    SetEnabled(mConfirmButton, false);
    SetEnabled(mChaseButton, false);
    SetVisible(mPopupOkButton, false);
    CloseChasePanel();
    mPotentialWin = 0;
    if (mTab != BET_KIND_COMBO)
        mOdds = 0.0f;
    mPopupBetPlaced = false;
    mPopupNoChaseRecords = false;
    mPopupNotEnoughGold = false;
    mChaseCount = 0;
    mChaseTotal = 0;
    mChasePageCount = 0;
    mChasePage = 1;
    // The next press of the chase button asks the server again.
    mChaseRecords.clear();
    mChaseQuerySent = false;
}

void CZRKGameClientView::OnHistoryResult(const GAMENUM* record)
{
    // Unlike a new draw result, an entry is always inserted, even for a period already listed.
    PushNewestDraw(*record);
    GAMENUM& newest = mDrawHistory.front();
    int32_t* result = mCarScene.GetResult();
    for (int place = 0; place < VL_CAR::kCars; ++place)
        result[place] = newest.order[place];
    newest.shown = 1;
    mResultHidden = false;
}

void CZRKGameClientView::PushNewestDraw(const GAMENUM& draw)
{
    // Bounded, so a flood of results costs a few moves each and no memory.
    if (mDrawHistory.size() >= kDrawHistoryLimit)
        mDrawHistory.pop_back();
    mDrawHistory.insert(mDrawHistory.begin(), draw);
}
