#include "platform/Afx.h"
#include "platform/CGlobalUnits.h"
#include "platform/ZRKHgeAnimation.h"
#include "scenes/PixelCoord.h"
#include "view/CZRKGameClientView.h"

namespace {

// Delays of the view's timers, in milliseconds.
constexpr unsigned kRaceShuffleMs = 5000;       // race start to the final places
constexpr unsigned kFinishLineMs = 1500;        // final places to the finish line moving in
constexpr unsigned kDashMs = 3000;              // final places to the dash
constexpr unsigned kPodiumMs = 2000;            // dash to the podium
constexpr unsigned kRaceOverMs = 5000;          // podium to the board reset
constexpr unsigned kCountdownTickMs = 1000;
constexpr unsigned kResultFallbackMs = 25000;   // result to the podium without a race
constexpr unsigned kWatchStartMs = 1000;        // watch button to the race start
constexpr unsigned kWonPopupMs = 2000;
constexpr unsigned kClaimTextsMs = 20000;

constexpr int32_t kCountdownStart = 10;

// Sounds of the sequence.
constexpr char kTickSound[] = "Zelvaran/Sounds/daoshu.wav";
constexpr char kStartSound[] = "Zelvaran/Sounds/qipao.mp3";
constexpr char kAwardSound[] = "Zelvaran/Sounds/banjiang.mp3";
constexpr int kSoundVolume = 100;

// The scenery: the fastest scroll, and where a background strip wraps to the other's left.
constexpr float kTopScrollSpeed = 750.0f;
constexpr float kStripWrapX = 943.0f;
constexpr float kStripWidth = 929.0f;
constexpr float kFinishLineGoneX = 1000.0f;
constexpr float kFinishLineParkedX = -550.0f;

void PlaySequenceSound(const char* path)
{
    CGlobalUnits::PlayHgeSound(path, false, kSoundVolume, false);
}

}  // namespace

void CZRKGameClientView::logic()
{
    mNowTime = static_cast<float>(timeGetTime() / 1000.0);
    mDeltaTime = mNowTime - mLastTime;
    mLastTime = mNowTime;

    HandleUnitsKeyInput();

    mCarScene.logic();
    mEndShowScene.logic();
    mEndShowScene.UpdateZoom(mDeltaTime);
    // The cars bounce every frame, race or not.
    if (mCarScene.IsBounceEnabled())
        mCarScene.Bounce();
    if (mRaceRunning) {
        mCarScene.Tick(mDeltaTime);
        if (mBackgroundScrolling)
            StepRaceBackground();
        if (mFinishLineMoving)
            StepRaceFinishLine();
        if (mFlagMoving)
            StepRaceFlag();
    }

    if (mHelpScene.IsShow() && mHge != nullptr) {
        const int notches = mHge->Input_GetMouseWheel();
        if (notches > 0)
            mHelpScene.ScrollUp(kWheelStep * notches);
        else if (notches < 0)
            mHelpScene.ScrollDown(-kWheelStep * notches);
    }

    CZRKGameFrameView::logic();
}

// Everything moves right, so that the cars seem to drive left.
void CZRKGameClientView::StepRaceBackground()
{
    // A gain per frame; the test comes first, so the speed settles just above the top speed.
    if (mRaceSpeed < kTopScrollSpeed)
        mRaceSpeed += mRaceAccel;
    const float step = mRaceSpeed * mDeltaTime;
    mBackgroundAX += step;
    mBackgroundBX += step;
    // The start strip does not wrap: it leaves the screen.
    mRaceStripX = PixelCoord(static_cast<float>(mRaceStripX) + step);
    if (mBackgroundAX >= kStripWrapX)
        mBackgroundAX = mBackgroundBX - kStripWidth;
    else if (mBackgroundBX >= kStripWrapX)
        mBackgroundBX = mBackgroundAX - kStripWidth;
}

void CZRKGameClientView::StepRaceFinishLine()
{
    mFinishLineX += mRaceSpeed * mDeltaTime;
    if (mFinishLineX > kFinishLineGoneX) {
        mFinishLineMoving = false;
        mFinishLineX = kFinishLineParkedX;
    }
}

void CZRKGameClientView::StepRaceFlag()
{
    mFlagX += mRaceSpeed * mDeltaTime;
    if (mFlagAnimation != nullptr)
        mFlagAnimation->setX(PixelCoord(mFlagX));
}

void CZRKGameClientView::OnDrawResult(const GAMENUM* record)
{
    mCountdownRunning = true;
    mCurrentResult = *record;
    mClaimTextsReady = false;
    SetTimer(IDT_CLAIM_TEXTS, kClaimTextsMs);

    mCarScene.ResetRace();
    mEndShowScene.FinishZoom();
    mPodiumShown = false;
    mRaceState = RACE_RESULT_RECEIVED;

    // A result for the period already at the front is not listed twice.
    if (mDrawHistory.empty() || mDrawHistory.front().period != record->period)
        mDrawHistory.insert(mDrawHistory.begin(), *record);

    mCountdownBadge = true;
    mPreRaceCountdown = kCountdownStart;
    mLastResultPeriod = record->period;

    // The race runs to the newest listed draw, whose order stays hidden until it is revealed.
    GAMENUM& newest = mDrawHistory.front();
    int32_t* result = mCarScene.GetResult();
    for (int place = 0; place < VL_CAR::kCars; ++place)
        result[place] = newest.order[place];
    newest.shown = 0;

    SetTimer(IDT_PRE_RACE_COUNTDOWN, kCountdownTickMs);
    SetTimer(IDT_RESULT_FALLBACK, kResultFallbackMs);
    mResultHidden = true;
    // Timers of an earlier race fire on as armed.
}

void CZRKGameClientView::ShowWonPopup()
{
    mPopupWon = true;
    SetTimer(IDT_WON_POPUP, kWonPopupMs);
}

void CZRKGameClientView::StartRaceSequence()
{
    mCarScene.SetTyreRunning(true);
    mRaceRunning = true;
    mCarScene.StartRace();
    mBackgroundScrolling = true;
    mFinishLineMoving = true;
    SetTimer(IDT_RACE_RUN, kRaceShuffleMs);
    mRaceState = RACE_RUNNING;
    PlaySequenceSound(kStartSound);
    // The dialog plays the race sound and hands its channel back (SetCarSoundChannel).
    SendMessage(AfxGetMainWnd(), WM_PLAY_CAR_SOUND, 0, 1);
}

void CZRKGameClientView::StopCarSound()
{
    if (mHge != nullptr)
        mHge->Channel_Stop(mCarSoundChannel);
}

void CZRKGameClientView::RaisePodium(const GAMENUM& draw)
{
    mPodiumShown = true;
    mEndShowScene.SetZoomDone(false);
    mPodiumFromHistory = false;
    mEndShowScene.SetTopThree(draw.order[0], draw.order[1], draw.order[2]);
}

void CZRKGameClientView::OnTimer(unsigned id)
{
    switch (id) {
    case IDT_RACE_RUN: {
        KillTimer(IDT_RACE_RUN);
        SetTimer(IDT_RACE_FINISH_LINE, kFinishLineMs);
        SetTimer(IDT_RACE_DASH, kDashMs);
        const int32_t* places = mCarScene.ComputeFinalPlaces();
        RACE_CAR* cars = mCarScene.GetCars();
        for (int i = 0; i < VL_CAR::kCars; ++i) {
            cars[i].phase = CAR_PHASE_FINAL;
            cars[i].finalPlace = places[i];
        }
        break;
    }
    case IDT_RACE_FINISH_LINE:
        KillTimer(IDT_RACE_FINISH_LINE);
        mFinishLineMoving = true;
        mFlagMoving = true;
        break;
    case IDT_RACE_DASH: {
        KillTimer(IDT_RACE_DASH);
        SetTimer(IDT_RACE_PODIUM, kPodiumMs);
        mBackgroundScrolling = false;
        mFinishLineMoving = false;
        mFlagMoving = false;
        RACE_CAR* cars = mCarScene.GetCars();
        for (int i = 0; i < VL_CAR::kCars; ++i)
            cars[i].state = CAR_DASH;
        break;
    }
    case IDT_RACE_PODIUM:
        mRaceBadge = false;
        KillTimer(IDT_RACE_PODIUM);
        KillTimer(IDT_RESULT_FALLBACK);
        SetTimer(IDT_RACE_OVER, kRaceOverMs);
        // A past-draw page may have emptied the history since the result: the podium then shows
        // the result that was raced.
        if (mDrawHistory.empty()) {
            RaisePodium(mCurrentResult);
        } else {
            RaisePodium(mDrawHistory.front());
            mDrawHistory.front().shown = 1;
        }
        mResultHidden = false;
        PlaySequenceSound(kAwardSound);
        StopCarSound();
        break;
    case IDT_RACE_OVER:
        KillTimer(IDT_RACE_OVER);
        mRaceRunning = false;
        ResetBetBoard();
        break;
    case IDT_PRE_RACE_COUNTDOWN:
        PlaySequenceSound(kTickSound);
        KillTimer(IDT_PRE_RACE_COUNTDOWN);
        mPreRaceCountdown -= 1;
        mCountdownShown = mPreRaceCountdown;
        if (mPreRaceCountdown >= 0) {
            SetTimer(IDT_PRE_RACE_COUNTDOWN, kCountdownTickMs);
        } else {
            mRaceBadge = true;
            if (mTab == TAB_WATCH) {
                mCountdownRunning = false;
                StartRaceSequence();
            } else {
                mRaceState = RACE_WAIT_WATCH;
            }
        }
        break;
    case IDT_RESULT_FALLBACK:
        mRaceBadge = false;
        mCountdownRunning = false;
        StopCarSound();
        KillTimer(IDT_RESULT_FALLBACK);
        if (!mDrawHistory.empty())
            mDrawHistory.front().shown = 1;
        mResultHidden = false;
        mRaceState = RACE_IDLE;
        mCarScene.SetOrder(mCurrentResult.order);
        mLastResultPeriod = mCurrentResult.period;
        // No board reset here: the next close of betting resets it.
        RaisePodium(mCurrentResult);
        break;
    case IDT_WATCH_START:
        mCountdownRunning = false;
        KillTimer(IDT_RESULT_FALLBACK);
        KillTimer(IDT_WATCH_START);
        // The watch button set the countdown to 0, the start image.
        mCountdownShown -= 1;
        StartRaceSequence();
        break;
    case IDT_WON_POPUP:
        KillTimer(IDT_WON_POPUP);
        mPopupWon = false;
        mWonAmount = 0;
        break;
    case IDT_CLAIM_TEXTS:
        KillTimer(IDT_CLAIM_TEXTS);
        mClaimTextsReady = true;
        // The rows' rule as on any page, without holding back the period just drawn.
        ApplyClaimStates(mBetRecordPageCopy, false);
        break;
    default:
        break;
    }
    CZRKGameFrameView::OnTimer(id);
}
