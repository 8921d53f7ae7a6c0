#include <gtest/gtest.h>

#include <cstring>

#include "platform/ZRKHgeButton.h"
#include "tests/view/SequenceFixture.h"

namespace view_test {
namespace {

using scene_test::OfWidth;

constexpr char kTick[] = "Zelvaran/Sounds/daoshu.wav";
constexpr char kStart[] = "Zelvaran/Sounds/qipao.mp3";
constexpr char kAward[] = "Zelvaran/Sounds/banjiang.mp3";

constexpr int32_t kOrder[10] = {7, 3, 10, 1, 5, 9, 2, 8, 6, 4};
constexpr int32_t kOtherOrder[10] = {2, 4, 6, 8, 10, 1, 3, 5, 7, 9};

// Seconds after the result at which each moment of the sequence was first seen.
struct Moments {
    double ticks[12] = {};
    int tickCount = 0;
    double raceStart = -1;
    double waitWatch = -1;
    double finalPlaces = -1;
    double finishLine = -1;
    double dash = -1;
    double podium = -1;
    double boardReset = -1;
};

class CZRKGameClientViewSequence : public SequenceFixture {
protected:
    // Runs to the given second, noting when each moment first shows.
    void Watch(double seconds)
    {
        RunTo(seconds, [this](double at) {
            const int ticks = Plays(kTick);
            while (mMoments.tickCount < ticks && mMoments.tickCount < 12)
                mMoments.ticks[mMoments.tickCount++] = at;
            const RACE_CAR& car = Peer::CarScene(View()).GetCars()[0];
            Note(mMoments.raceStart, Plays(kStart) > 0, at);
            Note(mMoments.waitWatch, Peer::RaceState(View()) == RACE_WAIT_WATCH, at);
            Note(mMoments.finalPlaces, car.phase == CAR_PHASE_FINAL, at);
            Note(mMoments.finishLine, Peer::FlagMoving(View()), at);
            Note(mMoments.dash, car.state == CAR_DASH, at);
            Note(mMoments.podium, Peer::PodiumShown(View()), at);
            Note(mMoments.boardReset, mMoments.podium >= 0 && Peer::PreRaceCountdown(View()) == 10, at);
        });
    }

    static void Note(double& moment, bool seen, double at)
    {
        if (moment < 0 && seen)
            moment = at;
    }

    // The moment came within the frames after the second it is due (each timer fires in the first
    // frame at or after its due time, and each re-arming adds that frame's lateness).
    static void ExpectAt(const char* name, double moment, double due)
    {
        SCOPED_TRACE(name);
        EXPECT_GE(moment, due - 0.001);
        EXPECT_LT(moment, due + 0.25);
    }

    GAMENUM newest() { return Peer::DrawHistory(View()).front(); }

    // The car number of the winner that the podium would draw (0: none drawn).
    int PodiumWinner()
    {
        RecordingSurface log;
        Peer::EndShowScene(View()).DrawPodium(&log);
        for (int car = 1; car <= 10; ++car) {
            for (const RecordingSurface::Drawn& d : OfWidth(log, scene_test::kPodiumCarWidth + car)) {
                if (d.x == 360)
                    return car;
            }
        }
        return 0;
    }

    Moments mMoments;
};

TEST_F(CZRKGameClientViewSequence, WithTheWatchTabOpenTheResultIsCountedDownRacedAndShownOnThePodium)
{
    Peer::Tab(View()) = TAB_WATCH;
    GiveResult(MakeDraw(20240107, kOrder, 1));

    // The server's byte is overwritten: the new draw stays hidden until the podium.
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 1u);
    EXPECT_EQ(newest().shown, 0);
    EXPECT_TRUE(Peer::ResultHidden(View()));
    EXPECT_TRUE(Peer::CountdownRunning(View()));
    EXPECT_TRUE(Peer::CountdownBadge(View()));
    EXPECT_EQ(Peer::RaceState(View()), RACE_RESULT_RECEIVED);
    EXPECT_EQ(Peer::LastResultPeriod(View()), 20240107);

    Watch(18.9);
    // Eleven ticks: ten show 9 to 0, the eleventh starts the race.
    ASSERT_EQ(mMoments.tickCount, 11);
    for (int i = 0; i < 11; ++i)
        ExpectAt("tick", mMoments.ticks[i], i + 1.0);
    ExpectAt("race start", mMoments.raceStart, 11.0);
    ExpectAt("final places", mMoments.finalPlaces, 16.0);
    ExpectAt("finish line", mMoments.finishLine, 17.5);
    EXPECT_EQ(Peer::RaceState(View()), RACE_RUNNING);
    EXPECT_FALSE(Peer::CountdownRunning(View()));
    EXPECT_TRUE(Peer::RaceBadge(View()));
    ASSERT_EQ(mWindow.messages.size(), 1u);
    EXPECT_EQ(mWindow.messages[0].message, WM_PLAY_CAR_SOUND);
    EXPECT_EQ(mWindow.messages[0].wParam, 0u);
    EXPECT_EQ(mWindow.messages[0].lParam, 1);
    // The claim texts wait twenty seconds.
    EXPECT_FALSE(Peer::ClaimTextsReady(View()));

    // Before the dash every car stands in the band of its drawn place.
    for (int place = 1; place <= 10; ++place) {
        const RACE_CAR& car = Peer::CarScene(View()).GetCars()[kOrder[place - 1] - 1];
        SCOPED_TRACE(place);
        EXPECT_GE(car.x, 72.0f * place);
        EXPECT_LE(car.x, 85.0f * place);
    }
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], kOrder[0]);
    EXPECT_EQ(newest().shown, 0);

    Watch(27.0);
    ExpectAt("dash", mMoments.dash, 19.0);
    ExpectAt("podium", mMoments.podium, 21.0);
    ExpectAt("board reset", mMoments.boardReset, 26.0);
    EXPECT_EQ(Plays(kStart), 1);
    EXPECT_EQ(Plays(kAward), 1);
    EXPECT_EQ(Plays(kTick), 11);
    EXPECT_EQ(newest().shown, 1);
    EXPECT_FALSE(Peer::ResultHidden(View()));
    EXPECT_FALSE(Peer::RaceBadge(View()));
    EXPECT_TRUE(Peer::ClaimTextsReady(View()));
    EXPECT_EQ(PodiumWinner(), kOrder[0]);
    // The podium stays through the reset, which readies the next period.
    EXPECT_TRUE(Peer::PodiumShown(View()));
    EXPECT_FALSE(Peer::RaceRunning(View()));
    EXPECT_EQ(Peer::RaceState(View()), RACE_IDLE);
    EXPECT_EQ(Peer::CountdownShown(View()), -1);
    EXPECT_FALSE(Peer::BackgroundScrolling(View()));

    // The fallback was killed by the podium.
    Watch(40.0);
    EXPECT_EQ(Peer::RaceState(View()), RACE_IDLE);
    EXPECT_EQ(Plays(kAward), 1);
}

TEST_F(CZRKGameClientViewSequence, WithoutTheWatchTabTheRaceWaitsAndTheFallbackRevealsTheResult)
{
    Peer::Tab(View()) = BET_KIND_SINGLE;
    GiveResult(MakeDraw(20240107, kOrder));
    Watch(24.9);
    ExpectAt("wait for the watch button", mMoments.waitWatch, 11.0);
    EXPECT_EQ(mMoments.tickCount, 11);
    EXPECT_LT(mMoments.raceStart, 0);
    EXPECT_LT(mMoments.podium, 0);
    EXPECT_TRUE(Peer::RaceBadge(View()));
    EXPECT_EQ(newest().shown, 0);

    Watch(31.0);
    ExpectAt("fallback", mMoments.podium, 25.0);
    EXPECT_EQ(Peer::RaceState(View()), RACE_IDLE);
    EXPECT_EQ(newest().shown, 1);
    EXPECT_FALSE(Peer::ResultHidden(View()));
    EXPECT_FALSE(Peer::RaceBadge(View()));
    EXPECT_FALSE(Peer::CountdownRunning(View()));
    EXPECT_EQ(PodiumWinner(), kOrder[0]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Peer::CarScene(View()).GetOrder()[i], kOrder[i]);
    // No race, no award sound and no board reset: the next close of betting resets the board.
    EXPECT_EQ(Plays(kStart), 0);
    EXPECT_EQ(Plays(kAward), 0);
    EXPECT_EQ(Peer::PreRaceCountdown(View()), -1);
    EXPECT_TRUE(mWindow.messages.empty());
}

TEST_F(CZRKGameClientViewSequence, TheWatchButtonStartsAWaitingRaceOneSecondLater)
{
    struct Case {
        const char* name;
        double press;
        double podium;
        bool fallback;  // the fallback fires before the race starts
    };
    const Case cases[] = {
        {"pressed at second 15", 15.0, 26.0, false},
        // The fallback reveals the result first; the race still starts and raises the podium.
        {"pressed within the last second", 24.5, 35.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the single tab, through its button.
        Click(178 + 5, 10 + 5);
        ASSERT_EQ(Peer::Tab(View()), BET_KIND_SINGLE);
        Host().ClearRecordings();
        mMoments = Moments{};
        GiveResult(MakeDraw(20240107, kOrder));
        Watch(c.press);
        ASSERT_EQ(Peer::RaceState(View()), RACE_WAIT_WATCH);
        // The watch tab's button.
        Click(658 + 5, 10 + 5);

        Watch(c.press + 1.5);
        ExpectAt("race start", mMoments.raceStart, c.press + 1.0);
        EXPECT_EQ(Peer::Tab(View()), TAB_WATCH);
        EXPECT_EQ(Peer::CountdownShown(View()), -1);
        EXPECT_EQ(Peer::RaceState(View()), RACE_RUNNING);
        EXPECT_EQ(mMoments.podium >= 0, c.fallback);

        mMoments.podium = -1;
        Peer::PodiumShown(View()) = false;
        Watch(c.podium + 1.0);
        ExpectAt("podium", mMoments.podium, c.podium);
        EXPECT_EQ(Plays(kAward), 1);
        EXPECT_EQ(PodiumWinner(), kOrder[0]);
        Watch(c.podium + 6.0);
        EXPECT_EQ(Peer::RaceState(View()), RACE_IDLE);
    }
}

TEST_F(CZRKGameClientViewSequence, ARaceStartedOnTheWatchTabRunsOnWhenThePlayerLeavesIt)
{
    Peer::Tab(View()) = TAB_WATCH;
    GiveResult(MakeDraw(20240107, kOrder));
    Watch(12.0);
    Peer::Tab(View()) = BET_KIND_COMBO;
    Watch(22.0);
    ExpectAt("podium", mMoments.podium, 21.0);
    EXPECT_EQ(Plays(kAward), 1);
}

TEST_F(CZRKGameClientViewSequence, AResultForTheListedPeriodIsNotListedAgainButHiddenAgain)
{
    GiveResult(MakeDraw(20240107, kOrder));
    Peer::DrawHistory(View()).front().shown = 1;
    GiveResult(MakeDraw(20240107, kOtherOrder, 1));
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 1u);
    EXPECT_EQ(newest().shown, 0);
    EXPECT_EQ(newest().order[0], kOrder[0]);
    // The race runs to the listed order...
    EXPECT_EQ(Peer::CarScene(View()).GetResult()[0], kOrder[0]);
    View().OnTimer(IDT_RACE_PODIUM);
    EXPECT_EQ(PodiumWinner(), kOrder[0]);
    EXPECT_EQ(newest().shown, 1);
    // ...while the fallback shows the new record's.
    View().OnTimer(IDT_RESULT_FALLBACK);
    EXPECT_EQ(PodiumWinner(), kOtherOrder[0]);
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], kOtherOrder[0]);

    // A new period goes to the front.
    GiveResult(MakeDraw(20240108, kOtherOrder, 1));
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 2u);
    EXPECT_EQ(newest().period, 20240108);
    EXPECT_EQ(newest().shown, 0);
    EXPECT_FALSE(Peer::PodiumShown(View()));
}

TEST_F(CZRKGameClientViewSequence, PodiumAndFallbackWithAnEmptiedHistoryShowTheCurrentResult)
{
    struct Case {
        const char* name;
        unsigned timer;
    };
    const Case cases[] = {{"podium", IDT_RACE_PODIUM}, {"fallback", IDT_RESULT_FALLBACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveResult(MakeDraw(20240107, kOtherOrder));
        // A past-draw page with no draws replaces the history.
        CMD_GF_ZLVR_HistoryPage_C page{};
        View().OnHistoryPage(&page);
        ASSERT_TRUE(Peer::DrawHistory(View()).empty());
        View().OnTimer(c.timer);
        EXPECT_TRUE(Peer::PodiumShown(View()));
        EXPECT_FALSE(Peer::ResultHidden(View()));
        EXPECT_EQ(PodiumWinner(), kOtherOrder[0]);
        EXPECT_TRUE(Peer::DrawHistory(View()).empty());
    }
}

TEST_F(CZRKGameClientViewSequence, ClaimTextsFollowEachRowsResult)
{
    struct Row {
        int32_t result;
        const char* text;
        bool enabled;
    };
    const Row rows[] = {
        {RECORD_RESULT_NOT_DRAWN, "未开奖", false},
        {RECORD_RESULT_CLAIMED, "已领奖", false},
        {0, "未中奖", false},
        {250000, " 领奖", true},
        {-7, "", false},
    };
    // A hidden widget counts as disabled: show the claim buttons as the bet-record list does.
    for (ZRKHgeButton* button : Peer::ClaimButtons(View()))
        button->setVisible(true);
    for (uint8_t rowCount : {uint8_t{5}, uint8_t{200}}) {
        SCOPED_TRACE(rowCount);
        CMD_GF_ZLVR_BetRecordPage_C& page = Peer::BetRecordPageCopy(View());
        page = CMD_GF_ZLVR_BetRecordPage_C{};
        page.rowCount = rowCount;
        for (int i = 0; i < 5; ++i)
            page.result[i] = rows[i].result;
        for (int i = 5; i < kBetRecordPageRows; ++i)
            page.result[i] = 10;
        // The period just drawn is not held back any more.
        Peer::LastResultPeriod(View()) = 20240107;
        std::strcpy(page.periodText[3], "20240107");
        std::strcpy(Peer::ClaimTexts(View())[10], "stale");
        View().OnTimer(IDT_CLAIM_TEXTS);
        EXPECT_TRUE(Peer::ClaimTextsReady(View()));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(Peer::ClaimTexts(View())[i], rows[i].text);
            EXPECT_EQ(Peer::ClaimButtons(View())[i]->isEnabled(), rows[i].enabled);
        }
        // Rows past the count get no text; a count above the page is a full page.
        EXPECT_STREQ(Peer::ClaimTexts(View())[10], rowCount == 5 ? "" : " 领奖");
    }
}

TEST_F(CZRKGameClientViewSequence, TheWonPopupHidesAfterTwoSeconds)
{
    const CMD_GF_ZLVR_UserGold_C nothing{100000, 0};
    View().OnGoldUpdate(&nothing);
    EXPECT_FALSE(Peer::PopupWon(View()));

    const CMD_GF_ZLVR_UserGold_C won{300000, 200000};
    mStart = Host().Now();
    View().OnGoldUpdate(&won);
    EXPECT_TRUE(Peer::PopupWon(View()));
    RunTo(1.9);
    EXPECT_TRUE(Peer::PopupWon(View()));
    RunTo(2.1);
    EXPECT_FALSE(Peer::PopupWon(View()));
    EXPECT_EQ(Peer::WonAmount(View()), 0);
}

TEST_F(CZRKGameClientViewSequence, TheSceneryScrollsUpTo759PixelsPerSecondAndWraps)
{
    Peer::RaceRunning(View()) = true;
    Peer::BackgroundScrolling(View()) = true;
    int framesBelowTop = 0;
    float lastA = Peer::BackgroundAX(View());
    bool wrapped = false;
    View().setVisible(false);  // not drawn: quicker
    for (int frame = 0; frame < 250; ++frame) {
        Host().RunFrame();
        if (Peer::RaceSpeed(View()) < 759.0f)
            ++framesBelowTop;
        const float a = Peer::BackgroundAX(View());
        const float b = Peer::BackgroundBX(View());
        wrapped = wrapped || a < lastA;
        lastA = a;
        // The two strips stay side by side, both left of the wrap edge.
        ASSERT_LT(a, 943.0f);
        ASSERT_LT(b, 943.0f);
        ASSERT_NEAR(a > b ? a - b : b - a, 929.0f, 0.01f);
    }
    EXPECT_EQ(Peer::RaceSpeed(View()), 759.0f);
    EXPECT_EQ(framesBelowTop, 68);  // the 69th frame reaches it
    EXPECT_TRUE(wrapped);
    // The start strip has no wrap: it has left the screen.
    EXPECT_GT(Peer::RaceStripX(View()), 1280);
}

TEST_F(CZRKGameClientViewSequence, TheWheelScrollsTheRulesPanelOnlyWhileItIsShown)
{
    auto thumbY = [this]() {
        RecordingSurface log;
        Peer::HelpScene(View()).DrawHelp(&log);
        const std::vector<RecordingSurface::Drawn> thumb = OfWidth(log, scene_test::kThumbWidth);
        return thumb.empty() ? -1 : thumb.front().y;
    };
    Host().InjectWheel(-2);
    Host().RunFrame();
    EXPECT_EQ(thumbY(), 123);

    Peer::HelpScene(View()).SetShow(true);
    Host().InjectWheel(-3);
    Host().RunFrame();
    EXPECT_EQ(thumbY(), 183);
    Host().InjectWheel(1);
    Host().RunFrame();
    EXPECT_EQ(thumbY(), 163);
    Host().RunFrame();
    EXPECT_EQ(thumbY(), 163);
}

}  // namespace
}  // namespace view_test
