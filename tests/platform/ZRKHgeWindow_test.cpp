// Window timers: one shot, due order, ties, re-arming, killing, and timers armed by a handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestDir.h"
#include "platform/Afx.h"
#include "platform/Host.h"
#include "platform/ZRKHgeWindow.h"

namespace {

using Fired = std::vector<std::pair<unsigned, unsigned>>;  // (id, time)

// mFired is a reference to a list the windows of a test share, so firings from different windows
// land in one sequence and their order can be compared.
class TimerWindow : public ZRKHgeWindow {
public:
    explicit TimerWindow(Fired& fired) : mFired(fired) {}
    void OnTimer(unsigned id) override
    {
        mFired.emplace_back(id, timeGetTime());
        // Arming from inside the handler, with no delay, tests whether a firing round picks up
        // timers added while it runs.
        if (id == mRearmId) {
            SetTimer(id, 0);
        }
    }
    unsigned mRearmId = 0;

private:
    Fired& mFired;
};

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
    }
    // One call is one firing round after the whole step, so a handler sees the time at the end of
    // the step, not its due time: a timer due at 50 reports 99 after Advance(99).
    void Advance(uint32_t ms)
    {
        mHost->AdvanceClock(ms);
        mHost->FireDueTimers();
    }

    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
    Fired mFired;
};

TEST_F(Timers, FireOnceInDueOrderWithTiesInArmingOrder)
{
    TimerWindow a(mFired);
    TimerWindow b(mFired);
    a.SetTimer(1, 300);
    b.SetTimer(1, 100);
    a.SetTimer(2, 100);
    a.SetTimer(3, 50);
    Advance(99);
    EXPECT_EQ(mFired, (Fired{{3, 99}})) << "late timers fire at the next look";
    Advance(250);
    // At 349 (99 + 250) three timers are due: b's 1 and a's 2, both for 100 and in arming order,
    // then a's 1 for 300.
    EXPECT_EQ(mFired, (Fired{{3, 99}, {1, 349}, {2, 349}, {1, 349}}));
    Advance(1000);
    EXPECT_EQ(mFired.size(), 4u) << "one shot each";
}

TEST_F(Timers, ArmingAnArmedIdRestartsItAndKillStopsIt)
{
    TimerWindow window(mFired);
    window.SetTimer(5, 100);
    Advance(80);
    window.SetTimer(5, 100);
    // The clock is now at 160, past the first due time of 100 but short of the new one, 80 + 100 =
    // 180.
    Advance(80);
    EXPECT_TRUE(mFired.empty()) << "restarted at 80";
    Advance(20);
    EXPECT_EQ(mFired, (Fired{{5, 180}}));
    window.SetTimer(6, 10);
    window.KillTimer(6);
    window.KillTimer(42);
    Advance(100);
    EXPECT_EQ(mFired.size(), 1u);
}

TEST_F(Timers, DelaysPastHalfTheClockRangeStillLieAhead)
{
    TimerWindow window(mFired);
    // As a signed 32-bit difference this delay would be negative and look overdue.
    window.SetTimer(1, 0x80000000u);
    window.SetTimer(2, 0xFFFFFFFFu);
    Advance(1000);
    EXPECT_TRUE(mFired.empty()) << "a long delay must not wrap round to already due";
    Advance(0x7FFFFFFFu);
    EXPECT_EQ(mFired.size(), 2u) << "cut to the longest delay the clock holds";
}

TEST_F(Timers, TimerArmedByItsHandlerWaitsForTheNextRound)
{
    TimerWindow window(mFired);
    window.mRearmId = 7;
    window.SetTimer(7, 10);
    Advance(10);
    EXPECT_EQ(mFired.size(), 1u) << "re-armed with 0 ms, but not fired again in the same round";
    mHost->FireDueTimers();
    EXPECT_EQ(mFired.size(), 2u);
}

TEST_F(Timers, DestroyedWindowTakesItsTimersAlong)
{
    auto window = std::make_unique<TimerWindow>(mFired);
    window->SetTimer(1, 10);
    window.reset();
    Advance(100);
    EXPECT_TRUE(mFired.empty());
}

TEST_F(Timers, FrameLoopFiresTimersOnTheFramesClock)
{
    TimerWindow window(mFired);
    window.SetTimer(1, 40);
    // The due time of 40 falls between the frames at 32 and 48, so the timer waits for the latter.
    mHost->RunFrames(4);  // frames at 0, 16, 32, 48
    EXPECT_EQ(mFired, (Fired{{1, 48}}));
}

}  // namespace
