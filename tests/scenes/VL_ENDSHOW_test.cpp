/*
 * Checks the podium scene through what it draws: the layout, the handling of car numbers and the
 * winner's zoom. The zoom needs SetZoomDone(false), then SetTopThree, then repeated UpdateZoom
 * calls, and its progress is read back as the scale of the winner's image on a recording surface.
 * The ribbon is separate from it and runs on the host's clock through logic().
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "scenes/VL_ENDSHOW.h"
#include "tests/scenes/SceneTestSupport.h"

namespace scene_test {
namespace {

// The winner's scale as DrawPodium draws it.
float WinnerScale(VL_ENDSHOW& scene, int winner)
{
    RecordingSurface log;
    scene.DrawPodium(&log);
    // Car n has a podium image of width kPodiumCarWidth + n, so the width finds the winner. The
    // result -1 means it was not drawn and cannot be mistaken for a scale.
    const std::vector<RecordingSurface::Drawn> drawn = OfWidth(log, kPodiumCarWidth + winner);
    return drawn.empty() ? -1.0f : drawn.front().scaleX;
}

class VL_ENDSHOWTest : public HostFixture {
protected:
    void SetUp() override
    {
        // The order matters: the images must be on disk and the host running before the scene
        // loads them.
        WriteSceneImages(mResources);
        StartHost();
        mScene = std::make_unique<VL_ENDSHOW>();
        mScene->LoadResources();
    }
    // gtest calls this before it destroys the fixture, so the scene goes while the host is still
    // there.
    void TearDown() override { mScene.reset(); }

    std::unique_ptr<VL_ENDSHOW> mScene;
};

TEST_F(VL_ENDSHOWTest, PodiumShowsBackdropLabelsTheThreeCarsAndTheRibbon)
{
    // The arguments are winner, second and third.
    mScene->SetTopThree(4, 9, 1);
    RecordingSurface log;
    mScene->DrawPodium(&log);

    struct Expected {
        const char* name;
        int width;
        int x, y;
        float scale;
    };
    // Car images are drawn centred on their position: their hot spot is the centre.
    const Expected expected[] = {
        {"backdrop", kPodiumBackdropWidth, 20, 77, 1.0f},
        {"second label", kSecondLabelWidth, 63, 290, 1.0f},
        {"first label", kFirstLabelWidth, 290, 250, 1.0f},
        {"third label", kThirdLabelWidth, 530, 300, 1.0f},
        {"second car", kPodiumCarWidth + 9, 120, 430, 0.7f},
        {"winner", kPodiumCarWidth + 4, 360, 440, 0.7f},
        {"third car", kPodiumCarWidth + 1, 580, 430, 0.7f},
        {"ribbon", kRibbonCellWidth, 21, 143, 1.0f},
    };
    // Has to stop the test on a mismatch, because the loop indexes log.drawn by the length of the
    // expected list.
    ASSERT_EQ(log.drawn.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(log.drawn[i].width, e.width);
        EXPECT_EQ(log.drawn[i].x, e.x);
        EXPECT_EQ(log.drawn[i].y, e.y);
        EXPECT_FLOAT_EQ(log.drawn[i].scaleX, e.scale);
        EXPECT_FLOAT_EQ(log.drawn[i].scaleY, e.scale);
    }
}

TEST_F(VL_ENDSHOWTest, CarNumbersOutsideOneToTenAreLeftOut)
{
    // The neighbours of the valid range on both sides, and one number far beyond it.
    const int32_t numbers[] = {0, 11, -1, 1000000};
    for (int32_t bad : numbers) {
        SCOPED_TRACE(bad);
        mScene->SetTopThree(bad, 2, bad);
        RecordingSurface log;
        mScene->DrawPodium(&log);
        // Backdrop, three labels, the second car and the ribbon.
        EXPECT_EQ(log.drawn.size(), 6u);
        EXPECT_EQ(OfWidth(log, kPodiumCarWidth + 2).size(), 1u);
    }
}

TEST_F(VL_ENDSHOWTest, WinnerZoomsFromSevenTenthsToFullSizeInTwentyOneTenthSecondFrames)
{
    mScene->SetZoomDone(false);
    mScene->SetTopThree(3, 1, 2);
    EXPECT_FLOAT_EQ(WinnerScale(*mScene, 3), 0.7f);
    mScene->UpdateZoom(0.1f);
    // One frame adds dt / 7: 0.7 + 0.1 / 7 = 0.7142857. The missing 0.3 thus takes 2.1 seconds, or
    // 21 frames.
    EXPECT_NEAR(WinnerScale(*mScene, 3), 0.7142857f, 1e-5f);
    for (int frame = 2; frame <= 21; ++frame)
        mScene->UpdateZoom(0.1f);
    const float full = WinnerScale(*mScene, 3);
    EXPECT_GE(full, 1.0f - 1e-5f);
    // The zoom ends with the first step that reaches full size, so it may overshoot by less than
    // one step.
    EXPECT_LT(full, 1.0f + 0.1f / 7.0f);
    // Once done it stays.
    for (int frame = 0; frame < 10; ++frame)
        mScene->UpdateZoom(0.1f);
    EXPECT_FLOAT_EQ(WinnerScale(*mScene, 3), full);
}

TEST_F(VL_ENDSHOWTest, WithoutZoomDoneClearedTheWinnerStaysAtSevenTenths)
{
    struct Case {
        const char* name;
        void (*before)(VL_ENDSHOW&);
    };
    const Case cases[] = {
        {"fresh scene", [](VL_ENDSHOW&) {}},
        {"after FinishZoom", [](VL_ENDSHOW& s) {
             s.SetZoomDone(false);
             s.FinishZoom();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*mScene);
        mScene->SetTopThree(6, 7, 8);
        // Thirty frames are more than the 21 a running zoom needs, so a zoom that did run would
        // show.
        for (int frame = 0; frame < 30; ++frame)
            mScene->UpdateZoom(0.1f);
        EXPECT_FLOAT_EQ(WinnerScale(*mScene, 6), 0.7f);
    }
}

TEST_F(VL_ENDSHOWTest, RibbonPlaysOnAndEveryNewTopThreeStartsTheZoomAgain)
{
    // The ribbon's cell moves on with the clock, 30 cells a second.
    std::set<std::pair<int, int>> ribbon;
    // Ten steps of 40 ms make 0.4 seconds, or about 12 cells at 30 a second; more than 5 distinct
    // ones leaves room for rounding.
    for (int frame = 0; frame < 10; ++frame) {
        mHost->AdvanceClock(40);
        mScene->logic();
        RecordingSurface log;
        mScene->DrawPodium(&log);
        for (const RecordingSurface::Drawn& d : OfWidth(log, kRibbonCellWidth))
            ribbon.insert({d.srcX, d.srcY});
    }
    EXPECT_GT(ribbon.size(), 5u);

    // A second podium after the first zoom has ended starts from 0.7 again.
    for (int car : {3, 8}) {
        SCOPED_TRACE(car);
        // The zoom of the previous pass has set the done state, so it must be cleared again or the
        // winner would stay at 0.7.
        mScene->SetZoomDone(false);
        mScene->SetTopThree(car, 1, 2);
        EXPECT_FLOAT_EQ(WinnerScale(*mScene, car), 0.7f);
        for (int frame = 0; frame < 30; ++frame)
            mScene->UpdateZoom(0.1f);
        EXPECT_GE(WinnerScale(*mScene, car), 1.0f - 1e-5f);
    }
}

}  // namespace
}  // namespace scene_test
