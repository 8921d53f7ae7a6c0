/*
 * Checks how a sprite-sheet animation picks and draws its cells as time passes, with a test clock
 * and a recorder standing in for the screen. The fixture provides a 135 by 60 sheet; Step moves
 * the clock and draws once, and Cell reduces that draw to the source corner of the cell shown,
 * which identifies the frame. Tests build their own VLAnimation, so no playing state passes from
 * one test to the next.
 */
#include "uikit/VLAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/HGEImage.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

constexpr const char* kSheet = "Zelvaran/Image/anim/sheet.png";

class VLAnimationTest : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the sheet and the clock used below come from
        // HostFixture.
        HostFixture::SetUp();
        // 3 columns of 45 pixels, 2 rows of 30.
        Strip(kSheet, 135, 60, {0xC00000, 0x00C000, 0x0000C0});
    }

    // Moves the clock on by ms and draws once; the call drawn, if any.
    std::vector<DrawCall> Step(VLAnimation& animation, uint32_t ms)
    {
        // The clock moves before the draw, so this very draw is the one that sees ms as elapsed
        // time. A step of 0 draws again without adding any.
        mHost->AdvanceClock(ms);
        // A fresh recorder per step keeps the calls of earlier draws out of the result.
        RecordingGraphics g;
        animation.Draw(&g);
        return g.calls;
    }
    // Source corner of the one cell drawn. It returns a value, so it can't use ASSERT; when
    // nothing was drawn it gives (-1, -1), which matches no real cell, and the caller's comparison
    // fails instead of reading an empty vector.
    std::pair<int, int> Cell(VLAnimation& animation, uint32_t ms)
    {
        const std::vector<DrawCall> calls = Step(animation, ms);
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? std::make_pair(-1, -1) : std::make_pair(calls[0].srcX, calls[0].srcY);
    }
};

TEST_F(VLAnimationTest, PlaysCellsRowByRowAtItsRate)
{
    VLAnimation animation(kSheet, 100, 200, 6, 3, 2, 10, 1, true);
    const std::vector<std::pair<int, int>> order = {{0, 0}, {45, 0}, {90, 0}, {0, 30}, {45, 30}, {90, 30}, {0, 0}};
    std::vector<std::pair<int, int>> seen;
    std::vector<int> runs;
    // 46 draws of 16 ms make 736 ms, enough at 10 frames a second to show six cells and come back
    // to the first.
    for (int frame = 0; frame < 46; ++frame) {
        const std::pair<int, int> cell = Cell(animation, 16);
        // A new run opens only when the cell differs from the last one, so seen holds the order of
        // cells and runs, index for index, the number of draws each one lasted.
        if (seen.empty() || seen.back() != cell) {
            seen.push_back(cell);
            runs.push_back(0);
        }
        ++runs.back();
    }
    // Must stop the test here if it fails: the copy below reads seven elements from seen.
    ASSERT_GE(seen.size(), order.size());
    const std::vector<std::pair<int, int>> first(seen.begin(), seen.begin() + 7);
    EXPECT_EQ(first, order);
    // Each cell about 0.1 s: 6 or 7 draws of 16 ms (the first one starts a draw late).
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        // The loop bounds also leave out the last run, which the end of the 46 draws may cut
        // short. In between, 100 / 16 = 6.25 draws per cell, hence 6 or 7.
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_GE(runs[i], 6);
        EXPECT_LE(runs[i], 7);
    }
    const std::vector<DrawCall> calls = Step(animation, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].x, 100.0f);
    EXPECT_FLOAT_EQ(calls[0].y, 200.0f);
    EXPECT_EQ(calls[0].width, 45);
    EXPECT_EQ(calls[0].height, 30);
    EXPECT_TRUE(calls[0].rotated);
}

TEST_F(VLAnimationTest, LongPauseAdvancesOneFrameAndDropsTheRest)
{
    VLAnimation animation(kSheet, 0, 0, 6, 3, 2, 10, 1, true);
    // 1000 ms is ten frame times at this rate, yet only cell 1 may come up.
    EXPECT_EQ(Cell(animation, 1000), std::make_pair(45, 0));
    EXPECT_EQ(animation.GetCurrentFrame(), 1u);
    // What is left over must be less than one frame time of 0.1 s, or the next draw would move on
    // again at once.
    EXPECT_LT(animation.GetElapsed(), 0.1f);
    EXPECT_GE(animation.GetElapsed(), 0.0f);

    // A rate far above the clock's resolution after a long pause: one frame, no endless loop.
    animation.SetFps(4000000000u);
    // One frame now takes 0.25 ns. Taking that off 3600 s step by step would not even change a
    // float, so a plain subtraction loop would never finish.
    Cell(animation, 3600 * 1000);
    EXPECT_EQ(animation.GetCurrentFrame(), 2u);

    // A rate of 0 holds the frame.
    animation.SetFps(0);
    Cell(animation, 5000);
    EXPECT_EQ(animation.GetCurrentFrame(), 2u);
}

TEST_F(VLAnimationTest, PlayOnceStopsOnStartCellVisibleOrHidden)
{
    for (bool visibleAfterEnd : {false, true}) {
        SCOPED_TRACE(visibleAfterEnd ? "visible after end" : "hidden after end");
        VLAnimation animation(kSheet, 0, 0, 3, 3, 1, 10, VLANIM_PLAY_ONCE, visibleAfterEnd);
        // Steps of 110 ms pass one frame time of 100 ms each. The spare 10 ms add up to only 30
        // over three steps, so no step can skip a cell.
        EXPECT_EQ(Cell(animation, 110), std::make_pair(45, 0));
        EXPECT_EQ(Cell(animation, 110), std::make_pair(90, 0));
        const std::vector<DrawCall> end = Step(animation, 110);
        EXPECT_TRUE(animation.IsStopped());
        EXPECT_EQ(animation.IsVisible(), visibleAfterEnd);
        // Reaching the end puts the frame back to 0 in both variants; only visibility differs.
        EXPECT_EQ(animation.GetCurrentFrame(), 0u);
        // The draw that ends the range still shows the start cell.
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0].srcX, 0);
        if (visibleAfterEnd)
            EXPECT_EQ(Cell(animation, 500), std::make_pair(0, 0)) << "stopped on the start cell";
        else
            EXPECT_TRUE(Step(animation, 500).empty());
        // Restart plays again but does not show a hidden animation.
        animation.Restart();
        EXPECT_FALSE(animation.IsStopped());
        // Only whether something is drawn matters here: the hidden variant must stay empty even
        // though it is playing again.
        EXPECT_EQ(Step(animation, 110).empty(), !visibleAfterEnd);
    }
}

TEST_F(VLAnimationTest, RangeSettersKeepStartBelowEndWithinFrameCount)
{
    VLAnimation animation(kSheet, 0, 0, 6, 3, 2, 10, 1, true);
    struct Case {
        const char* name;
        int (*set)(VLAnimation&);
        int result;
    };
    // The cases run in order on one animation and build on each other. The end is exclusive, so 6
    // is valid for six frames and 7 is not. The last case fails only because the range 4..6 before
    // it was accepted and the start is now 4; reordering the table changes the expected results.
    const std::vector<Case> cases = {
        {"end above frame count", [](VLAnimation& a) { return a.SetEndFrame(7); }, -1},
        {"end at frame count", [](VLAnimation& a) { return a.SetEndFrame(6); }, 0},
        {"range past the end", [](VLAnimation& a) { return a.SetFrameRange(2, 7); }, -1},
        {"empty range", [](VLAnimation& a) { return a.SetFrameRange(3, 3); }, -1},
        {"start at the end", [](VLAnimation& a) { return a.SetStartFrame(6); }, -1},
        {"range 4..6", [](VLAnimation& a) { return a.SetFrameRange(4, 6); }, 0},
        {"end at the start", [](VLAnimation& a) { return a.SetEndFrame(4); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(animation), c.result);
    }
    // The range 4..6 is what stands: a restart shows frame 4's cell, and the loop stays in it,
    // going on from frame 4 after each round.
    animation.Restart();
    // Frame 4 in 3 columns is column 4 % 3 = 1, row 4 / 3 = 1, so its corner is (45, 30). Frame 5
    // is the last of the range, at (90, 30).
    EXPECT_EQ(Cell(animation, 0), std::make_pair(45, 30));
    EXPECT_EQ(Cell(animation, 110), std::make_pair(90, 30));
    EXPECT_EQ(Cell(animation, 110), std::make_pair(45, 30));
    EXPECT_EQ(Cell(animation, 110), std::make_pair(90, 30));
}

TEST_F(VLAnimationTest, EmptyLayoutCountsAreTakenAsOne)
{
    // Frame count, columns and rows are all 0. Taken as 1 they give a single cell of 135 by 60,
    // the whole sheet, and a loop that stays on it through three frame changes.
    VLAnimation animation(kSheet, 5, 6, 0, 0, 0, 10, 1, true);
    for (int i = 0; i < 3; ++i) {
        const std::vector<DrawCall> calls = Step(animation, 110);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].width, 135);
        EXPECT_EQ(calls[0].height, 60);
        EXPECT_EQ(calls[0].srcX, 0);
        EXPECT_EQ(calls[0].srcY, 0);
    }
}

TEST_F(VLAnimationTest, HotSpotAndAlphaReachTheImageOnlyOnChange)
{
    // 90 x 60 in 2 columns and 2 rows: cells of 45 x 30.
    Strip("Zelvaran/Image/anim/big.png", 90, 60, {0xC00000, 0x00C000});
    VLAnimation animation("Zelvaran/Image/anim/big.png", 0, 0, 4, 2, 2, 10, 1, true);
    animation.SetCenterHotSpot(true);
    RecordingGraphics g;
    animation.Draw(&g);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_FLOAT_EQ(g.calls[0].hotX, 22.5f);
    EXPECT_FLOAT_EQ(g.calls[0].hotY, 15.0f);

    // The image's own colour tells whether SetAlpha called it.
    hgeSprite* sprite = const_cast<gcn::HGEImage*>(dynamic_cast<const gcn::HGEImage*>(g.images[0]))->getSprite();
    // A marker colour set behind the animation's back: if SetAlpha reaches the image, the marker
    // is overwritten.
    sprite->SetColor(0x80FFFFFF);
    animation.SetAlpha(1.0f);
    EXPECT_EQ(sprite->GetColor(0), 0x80FFFFFFu) << "the value already stored";
    animation.SetAlpha(0.25f);
    EXPECT_NE(sprite->GetColor(0), 0x80FFFFFFu);

    animation.SetCenterHotSpot(false);
    float x = -1.0f, y = -1.0f;
    // Read straight from the sprite without another draw, so turning the centring off must reach
    // the image at once. The -1 start values can't pass for the expected 0.
    sprite->GetHotSpot(&x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(VLAnimationTest, StoppedOrHiddenDoesNotReadTheClock)
{
    VLAnimation animation(kSheet, 0, 0, 6, 3, 2, 10, 1, true);
    animation.SetStopped(true);
    // The 250 ms pass while stopped, so the start cell stays.
    EXPECT_EQ(Cell(animation, 250), std::make_pair(0, 0));
    animation.SetStopped(false);
    // The whole pause comes as one delta: one frame, the rest dropped.
    EXPECT_EQ(Cell(animation, 0), std::make_pair(45, 0));
    // Had the full 250 ms been kept, 150 would still be left after one frame and this draw would
    // move on to cell 2.
    EXPECT_EQ(Cell(animation, 16), std::make_pair(45, 0));
}

TEST_F(VLAnimationTest, RotationScaleAndPositionReachTheDrawing)
{
    VLAnimation animation(kSheet, 100, 200, 6, 3, 2, 10, 1, true);
    struct Change {
        const char* name;
        void (*set)(VLAnimation&);
        float x, y, rotation, scaleX, scaleY;
    };
    // Changes pile up on one animation, so every row lists the complete state expected after it,
    // including values set by earlier rows. That is how a setter for one axis is shown to leave
    // the other alone.
    const Change changes[] = {
        {"as made", [](VLAnimation&) {}, 100, 200, 0.0f, 1.0f, 1.0f},
        {"rotated", [](VLAnimation& a) { a.SetRotation(1.5f); }, 100, 200, 1.5f, 1.0f, 1.0f},
        {"scaled", [](VLAnimation& a) { a.SetScale(2.0f, 0.5f); }, 100, 200, 1.5f, 2.0f, 0.5f},
        {"scaled across only", [](VLAnimation& a) { a.SetScaleX(3.0f); }, 100, 200, 1.5f, 3.0f, 0.5f},
        {"scaled down only", [](VLAnimation& a) { a.SetScaleY(0.25f); }, 100, 200, 1.5f, 3.0f, 0.25f},
        {"moved", [](VLAnimation& a) { a.SetPosition(-7, 9); }, -7, 9, 1.5f, 3.0f, 0.25f},
        {"moved down only", [](VLAnimation& a) { a.SetY(40); }, -7, 40, 1.5f, 3.0f, 0.25f},
        {"moved across only", [](VLAnimation& a) { a.SetX(12); }, 12, 40, 1.5f, 3.0f, 0.25f},
    };
    for (const Change& s : changes) {
        SCOPED_TRACE(s.name);
        s.set(animation);
        const std::vector<DrawCall> calls = Step(animation, 0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].rotated);
        EXPECT_FLOAT_EQ(calls[0].x, s.x);
        EXPECT_FLOAT_EQ(calls[0].y, s.y);
        EXPECT_FLOAT_EQ(calls[0].rotation, s.rotation);
        EXPECT_FLOAT_EQ(calls[0].scaleX, s.scaleX);
        EXPECT_FLOAT_EQ(calls[0].scaleY, s.scaleY);
    }
}

}  // namespace
