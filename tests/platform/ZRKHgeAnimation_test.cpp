// Sprite-sheet animation: frames on the platform clock, loops and ends reported to the sink,
// and the current cell drawn at the widget's position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemoView.h"
#include "TestDir.h"
#include "platform/Host.h"
#include "platform/IAnimationSink.h"
#include "platform/ZRKHgeAnimation.h"

namespace {

// Keeps the two kinds of report in separate lists, so a test can show that one arrived and the
// other did not.
class RecordingSink : public IAnimationSink {
public:
    void OnAniSinkA(DWORD event, DWORD value) override { loops.emplace_back(event, value); }
    void OnAniSinkB(DWORD frame) override { ends.push_back(frame); }

    std::vector<std::pair<DWORD, DWORD>> loops;
    std::vector<DWORD> ends;
};

class ZRKHgeAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo::WritePack(mDir.path()));
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        // The digit strip: ten cells of 4 x 6, played at 10 frames a second (100 ms a frame).
        mAnimation = new ZRKHgeAnimation(nullptr, "demo/digits.png", 10, 10, 1, 0, 0, 10.0f, true);
        mAnimation->SetAniSink(&mSink);
    }

    void Advance(uint32_t ms)
    {
        // The clock moves first, because logic works out the frame from the current time. It runs
        // once per call, so a large step has to cover several frames in a single update.
        mHost->AdvanceClock(ms);
        mAnimation->logic();
    }

    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
    ZRKHgeAnimation* mAnimation = nullptr;  // freed by the Host
    RecordingSink mSink;
};

TEST_F(ZRKHgeAnimationTest, TakesTheSizeOfOneCellAndStandsStillUntilPlayed)
{
    // The size is that of one cell and not of the whole ten-cell strip.
    EXPECT_EQ(mAnimation->getWidth(), 4);
    EXPECT_EQ(mAnimation->getHeight(), 6);
    Advance(500);
    EXPECT_EQ(mAnimation->GetFrame(), 0);
    EXPECT_FALSE(mAnimation->IsPlaying());
}

TEST_F(ZRKHgeAnimationTest, LoopModeStartsOverAndReportsEachLoop)
{
    mAnimation->SetMode(kAnimationLoop);
    mAnimation->Play();
    // 250 ms is two whole frames of 100 ms and a remainder of 50, so frame 2 is showing.
    Advance(250);
    EXPECT_EQ(mAnimation->GetFrame(), 2);
    // The total is now 1050 ms. The ten frames end at 1000 ms, so the animation has wrapped once
    // and is 50 ms into frame 0.
    Advance(800);
    EXPECT_EQ(mAnimation->GetFrame(), 0);
    EXPECT_TRUE(mAnimation->IsPlaying());
    EXPECT_EQ(mSink.loops, (std::vector<std::pair<DWORD, DWORD>>{{kAniEventLooped, 10}}));
    EXPECT_TRUE(mSink.ends.empty());
}

TEST_F(ZRKHgeAnimationTest, PlayingOnceStopsOnTheLastFrameEvenAfterALongPause)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> steps;
    };
    // One play lasts 1000 ms. The first case takes eleven steps, one more than needed, and the
    // others jump past 2 and 60 plays; none may wrap round or report the end twice.
    const Case cases[] = {
        {"frame by frame", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {"one step of two whole plays and a bit", {2050}},
        {"one step of many plays", {60000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one animation, left on frame 9 by the case before. Clearing the list and
        // expecting a new end report shows that Play starts over.
        mSink.ends.clear();
        mAnimation->SetMode(0);
        mAnimation->Play();
        for (uint32_t ms : c.steps) {
            Advance(ms);
        }
        EXPECT_FALSE(mAnimation->IsPlaying());
        EXPECT_EQ(mAnimation->GetFrame(), 9);
        EXPECT_EQ(mSink.ends, std::vector<DWORD>{9});
    }
}

TEST_F(ZRKHgeAnimationTest, StopKeepsTheCurrentFrame)
{
    mAnimation->Play();
    // 350 ms leads to frame 3; the further 1000 ms after Stop must neither move it nor report an
    // end.
    Advance(350);
    mAnimation->Stop();
    Advance(1000);
    EXPECT_EQ(mAnimation->GetFrame(), 3);
    EXPECT_TRUE(mSink.ends.empty());
}

}  // namespace
