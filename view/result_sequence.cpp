#include "platform/Afx.h"
#include "view/CZRKGameClientView.h"

namespace {

constexpr unsigned kWonPopupMs = 2000;

}  // namespace

void CZRKGameClientView::logic()
{
    mNowTime = static_cast<float>(timeGetTime() / 1000.0);
    mDeltaTime = mNowTime - mLastTime;
    mLastTime = mNowTime;
    HandleUnitsKeyInput();
    CZRKGameFrameView::logic();
}

void CZRKGameClientView::OnDrawResult(const GAMENUM* record)
{
    mCurrentResult = *record;
    if (mDrawHistory.empty() || mDrawHistory.front().period != record->period)
        mDrawHistory.insert(mDrawHistory.begin(), *record);
    mLastResultPeriod = record->period;
}

void CZRKGameClientView::ShowWonPopup()
{
    mPopupWon = true;
    SetTimer(IDT_WON_POPUP, kWonPopupMs);
}

void CZRKGameClientView::OnTimer(unsigned id)
{
    if (id == IDT_WON_POPUP) {
        KillTimer(IDT_WON_POPUP);
        mPopupWon = false;
        mWonAmount = 0;
    }
    CZRKGameFrameView::OnTimer(id);
}

void CZRKGameClientView::StepRaceBackground() {}
void CZRKGameClientView::StepRaceFinishLine() {}
void CZRKGameClientView::StepRaceFlag() {}
