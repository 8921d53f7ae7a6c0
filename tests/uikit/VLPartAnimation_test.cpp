/*
 * Checks an animation made of image parts, whose frames, durations and rectangle lists are read
 * from an action file. Tests build such a file with ActionFileWriter, write it to the path that
 * Make loads from, start it with PlayAction under its key, then move the clock and inspect the
 * recorded draws. The file must be written before Make, because the action is loaded during
 * construction. Frames are told apart by the left source edge of their first part, which Marker
 * reads back.
 */
#include "uikit/VLPartAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/uikit/ActionFileWriter.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

// Compares field by field with EXPECT, so a mismatch names the field and the remaining ones are
// still checked.
void ExpectRectangle(const gcn::Rectangle& r, int x, int y, int width, int height)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

using uikit_test::ActionFileWriter;
using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

constexpr const char* kImage = "Zelvaran/Image/part/figure.png";
constexpr const char* kAction = "Zelvaran/Image/part/walk.act";
constexpr int kWalk = 7;

// A frame of one part whose left edge tells the frames apart.
ActionFileWriter& AddMarkedFrame(ActionFileWriter& writer, int32_t marker, float duration)
{
    // The part fields are left, top, right, bottom, flip, then the x and y offset from the anchor.
    // The part is 4 by 4 with no flip, and its left edge comes back as srcX in the recorded draw.
    // Returning the writer lets callers chain more onto this frame.
    return writer.AddFrame(duration).AddPart({marker, 0, marker + 4, 4, 0, 0, 0});
}

class VLPartAnimationTest : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        Strip(kImage, 64, 32, {0xC00000, 0x00C000});
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The default path is
    // the one Make loads.
    void WriteAction(const ActionFileWriter& writer, const std::string& path = kAction)
    {
        std::string error;
        ASSERT_TRUE(writer.Write(File(path), error)) << error;
    }

    std::unique_ptr<VLPartAnimation> Make(int x = 300, int y = 200)
    {
        return std::make_unique<VLPartAnimation>(kImage, kAction, kWalk, x, y, 0, true);
    }

    // Moves the clock on by ms and draws once.
    RecordingGraphics Step(VLPartAnimation& animation, uint32_t ms)
    {
        // Time is added before drawing, so the recorder returned shows the state after ms have
        // passed.
        mHost->AdvanceClock(ms);
        RecordingGraphics g;
        animation.Draw(&g);
        return g;
    }
    // The marker of the frame drawn (-1: no part drawn).
    int Marker(VLPartAnimation& animation, uint32_t ms)
    {
        const RecordingGraphics g = Step(animation, ms);
        // -1 can't be mistaken for a frame, as the tests use markers of 0 and up.
        return g.calls.empty() ? -1 : g.calls[0].srcX;
    }
    // How many draws of 16 ms each frame was shown for, frame by frame, over draws draws.
    std::vector<std::pair<int, int>> Runs(VLPartAnimation& animation, int draws)
    {
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; i < draws; ++i) {
            const int marker = Marker(animation, 16);
            // Neighbouring draws with the same marker join one run, so a frame that comes round
            // again in a loop gets an entry of its own.
            if (runs.empty() || runs.back().first != marker)
                runs.push_back({marker, 0});
            ++runs.back().second;
        }
        return runs;
    }
};

TEST_F(VLPartAnimationTest, LoopShowsEachFrameForItsDurationAndStartsOver)
{
    ActionFileWriter writer;
    AddMarkedFrame(writer, 0, 0.1f);
    AddMarkedFrame(writer, 10, 0.1f);
    AddMarkedFrame(writer, 20, 0.1f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_EQ(animation->GetActionCount(), 1);
    EXPECT_EQ(Marker(*animation, 16), -1) << "not playing before PlayAction";
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    // 40 draws cover 640 ms, over two rounds of three 0.1 s frames, so the wrap to the first frame
    // is seen.
    const auto runs = Runs(*animation, 40);
    ASSERT_GE(runs.size(), 5u);
    const std::vector<int> order = {0, 10, 20, 0, 10};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].first, order[i]);
        // The first run and the last one recorded may be partial, so only full runs in between are
        // timed: 100 / 16 = 6.25 draws.
        if (i > 0 && i + 1 < runs.size()) {
            EXPECT_GE(runs[i].second, 6);
            EXPECT_LE(runs[i].second, 7);
        }
    }
}

TEST_F(VLPartAnimationTest, OnceEndsWithNoFrameAndModeFinished)
{
    ActionFileWriter writer;
    AddMarkedFrame(writer, 0, 0.1f);
    AddMarkedFrame(writer, 10, 0.1f);
    AddMarkedFrame(writer, 20, 0.1f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_ONCE));
    // The steps add up to 50, then 110, which passes the first 0.1 s with 10 ms to spare. Two more
    // steps of 100 ms reach the third frame and then the end.
    EXPECT_EQ(Marker(*animation, 50), 0);
    EXPECT_EQ(Marker(*animation, 60), 10);
    EXPECT_EQ(Marker(*animation, 100), 20);
    const RecordingGraphics end = Step(*animation, 100);
    // After the last frame there is no current frame, so code that reads it must check for null.
    // IsPlaying stays true all the same; the end shows in the play mode.
    EXPECT_EQ(animation->GetCurrentFrame(), nullptr);
    EXPECT_EQ(animation->GetPlayMode(), VLPART_FINISHED);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(end.calls.empty());
    EXPECT_EQ(end.rectangles.size(), 1u) << "the anchor marker is still drawn";
    EXPECT_TRUE(Step(*animation, 500).calls.empty());

    // Played again with its mode, it starts from the first frame.
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_ONCE));
    // Stops the test before the dereference below if replaying did not bring back a frame.
    ASSERT_NE(animation->GetCurrentFrame(), nullptr);
    EXPECT_EQ(animation->GetCurrentFrame()->parts[0].left, 0);
    EXPECT_EQ(animation->GetPlayMode(), VLPART_ONCE);
}

TEST_F(VLPartAnimationTest, LongerNextFrameIsShownForTheDifference)
{
    ActionFileWriter writer;
    AddMarkedFrame(writer, 0, 0.1f);
    AddMarkedFrame(writer, 10, 0.3f);
    AddMarkedFrame(writer, 20, 0.1f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    // The 0.1 s spent on the first frame counts towards the second one's 0.3 s, so that frame
    // stays for 0.3 - 0.1 = 0.2 s rather than its full duration.
    const auto runs = Runs(*animation, 40);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[1].first, 10);
    // About 0.2 s: 12 or 13 draws of 16 ms.
    EXPECT_GE(runs[1].second, 12);
    EXPECT_LE(runs[1].second, 13);
}

TEST_F(VLPartAnimationTest, UnknownKeyStopsPartsButNotTheAnchorMarker)
{
    ActionFileWriter writer;
    AddMarkedFrame(writer, 10, 0.1f);
    WriteAction(writer);
    auto animation = Make(40, 50);
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    EXPECT_EQ(Step(*animation, 16).calls.size(), 1u);
    // A failed PlayAction is not without effect: it also stops the action that was playing, while
    // the current frame pointer is kept.
    EXPECT_FALSE(animation->PlayAction(kWalk + 1, true, VLPART_LOOP));
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NE(animation->GetCurrentFrame(), nullptr) << "the frame stays where it was";
    const RecordingGraphics g = Step(*animation, 16);
    EXPECT_TRUE(g.calls.empty());
    ASSERT_EQ(g.rectangles.size(), 1u);
    // The marker is a 3 by 3 rectangle whose corner lies on the anchor itself, here (40, 50).
    ExpectRectangle(g.rectangles[0].rectangle, 40, 50, 3, 3);
    EXPECT_EQ(g.rectangles[0].colour, gcn::Color(255, 255, 0, 255));
}

TEST_F(VLPartAnimationTest, PartsDrawnAroundTheAnchorWithTheirMirrorSigns)
{
    ActionFileWriter writer;
    writer.AddFrame(0.1f)
        .AddPart({10, 4, 15, 7, 0, -8, 6})   // 5 x 3
        .AddPart({20, 0, 30, 10, 1, 0, 0})   // mirrored horizontally
        .AddPart({0, 0, 4, 4, 7, 1, 1})      // an unknown flip keeps the signs before it
        .AddPart({0, 0, 4, 4, 3, 2, 2})
        .AddPart({0, 0, 4, 4, 2, 2, 2});
    WriteAction(writer);
    auto animation = Make(300, 200);
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    const RecordingGraphics g = Step(*animation, 16);
    struct Expected {
        float x, y;
        int width, height, srcX, srcY;
        float hotX, hotY, scaleX, scaleY;
    };
    // Each position is anchor plus offset plus half the part size, halved as integers. The first
    // part is 5 by 3, so its hot spot is (2, 1) and it lands at 300 - 8 + 2 = 294 and 200 + 6 + 1
    // = 207. Flip 1 mirrors across, 2 down, 3 both ways. The third part has the unknown flip 7 and
    // shows -1, 1, taken over from the part before it, so the order of parts matters.
    const std::vector<Expected> expected = {
        {294, 207, 5, 3, 10, 4, 2, 1, 1, 1},
        {305, 205, 10, 10, 20, 0, 5, 5, -1, 1},
        {303, 203, 4, 4, 0, 0, 2, 2, -1, 1},
        {304, 204, 4, 4, 0, 0, 2, 2, -1, -1},
        {304, 204, 4, 4, 0, 0, 2, 2, 1, -1},
    };
    // The loop below indexes the draws by part, so the counts must match first.
    ASSERT_EQ(g.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        const DrawCall& c = g.calls[i];
        const Expected& e = expected[i];
        EXPECT_FLOAT_EQ(c.x, e.x);
        EXPECT_FLOAT_EQ(c.y, e.y);
        EXPECT_EQ(c.width, e.width);
        EXPECT_EQ(c.height, e.height);
        EXPECT_EQ(c.srcX, e.srcX);
        EXPECT_EQ(c.srcY, e.srcY);
        EXPECT_FLOAT_EQ(c.hotX, e.hotX);
        EXPECT_FLOAT_EQ(c.hotY, e.hotY);
        EXPECT_FLOAT_EQ(c.scaleX, e.scaleX);
        EXPECT_FLOAT_EQ(c.scaleY, e.scaleY);
        EXPECT_FALSE(c.rotated);
    }
    ASSERT_EQ(g.rectangles.size(), 1u);
    ExpectRectangle(g.rectangles[0].rectangle, 300, 200, 3, 3);
}

TEST_F(VLPartAnimationTest, HiddenUnpausedKeepsAdvancingPausedHolds)
{
    ActionFileWriter writer;
    AddMarkedFrame(writer, 0, 0.1f);
    AddMarkedFrame(writer, 10, 0.1f);
    AddMarkedFrame(writer, 20, 0.1f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    animation->SetVisible(false);
    // Two hidden steps of 110 ms move from frame 0 to 10 to 20 without drawing anything, not even
    // the anchor marker.
    for (int i = 0; i < 2; ++i) {
        const RecordingGraphics hidden = Step(*animation, 110);
        EXPECT_TRUE(hidden.calls.empty());
        EXPECT_TRUE(hidden.rectangles.empty());
    }
    animation->SetVisible(true);
    // A step of 0 ms adds no time, so marker 20 proves that the frames moved on while hidden.
    EXPECT_EQ(Marker(*animation, 0), 20);

    animation->SetPaused(true);
    // Paused, the animation is still drawn but takes no time in, even over a full second.
    EXPECT_EQ(Marker(*animation, 1000), 20);
    animation->SetPaused(false);
    // The pause comes as one delta: one frame on, the rest dropped.
    EXPECT_EQ(Marker(*animation, 0), 0);
    // Had the rest of the second been kept, this draw would have moved on to marker 10.
    EXPECT_EQ(Marker(*animation, 16), 0);
}

TEST_F(VLPartAnimationTest, FramesOfNoTimePassOneUpdateEachWithoutHanging)
{
    ActionFileWriter writer;
    // The three durations are zero, negative, and so small that subtracting it from an hour leaves
    // a float unchanged. Each could trap a loop that uses up the elapsed time frame by frame.
    AddMarkedFrame(writer, 0, 0.0f);
    AddMarkedFrame(writer, 10, -1.0f);
    AddMarkedFrame(writer, 20, 1e-30f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_TRUE(animation->PlayAction(kWalk, true, VLPART_LOOP));
    std::vector<int> markers;
    for (int i = 0; i < 4; ++i)
        markers.push_back(Marker(*animation, i == 0 ? 0 : 3600 * 1000));
    // Even the first draw, with 0 ms added, passes the frame of duration 0, so the list starts at
    // 10. The later draws add an hour each and still move one frame: 20, 0, 10.
    EXPECT_EQ(markers, (std::vector<int>{10, 20, 0, 10}));
}

TEST_F(VLPartAnimationTest, RectangleListsLoadInFileOrder)
{
    ActionFileWriter writer;
    // List 0 gets two rectangles and list 3 one, leaving list 1 empty. The 99 is read back through
    // the field unused.
    writer.AddFrame(0.1f, 99).AddRect(0, {1, 2, 3, 4}).AddRect(0, {5, 6, 7, 8}).AddRect(3, {9, 9, 9, 9});
    AddMarkedFrame(writer, 10, 0.2f);
    WriteAction(writer);
    auto animation = Make();
    ASSERT_TRUE(animation->PlayAction(kWalk, false, 0));
    const PartFrame* first = animation->GetCurrentFrame();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->partCount, 0);
    EXPECT_EQ(first->unused, 99);
    EXPECT_EQ(first->rectCounts[0], 2);
    ASSERT_NE(first->rectLists[0], nullptr);
    EXPECT_EQ(first->rectLists[0]->rect.left, 1);
    // Rectangles keep the order they were added in and are linked both ways; an empty list is a
    // null head with no placeholder node.
    ASSERT_NE(first->rectLists[0]->next, nullptr);
    EXPECT_EQ(first->rectLists[0]->next->rect.left, 5);
    EXPECT_EQ(first->rectLists[0]->next->prev, first->rectLists[0]);
    EXPECT_EQ(first->rectLists[1], nullptr);
    EXPECT_EQ(first->rectCounts[3], 1);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->prev, first);
    EXPECT_FLOAT_EQ(first->next->duration, 0.2f);
    // The frame chain ends in null even for an action that can loop, so walking it by next comes
    // to an end.
    EXPECT_EQ(first->next->next, nullptr);
}

TEST_F(VLPartAnimationTest, SecondActionPlaysUnderItsOwnKey)
{
    ActionFileWriter walk;
    AddMarkedFrame(walk, 10, 0.1f);
    WriteAction(walk);
    ActionFileWriter jump;
    AddMarkedFrame(jump, 30, 0.1f);
    WriteAction(jump, "Zelvaran/Image/part/jump.act");
    auto animation = Make();
    // Adds to the action loaded by the constructor rather than replacing it, which is why the
    // count becomes 2.
    ASSERT_TRUE(animation->LoadAction("Zelvaran/Image/part/jump.act", 8));
    EXPECT_EQ(animation->GetActionCount(), 2);
    ASSERT_TRUE(animation->PlayAction(8, true, VLPART_LOOP));
    EXPECT_EQ(Marker(*animation, 0), 30);
    // This action has a single frame, so passing its 0.1 s must wrap to that same frame and not
    // run into the walk action's marker 10.
    EXPECT_EQ(Marker(*animation, 110), 30) << "the loop starts over with its own first frame";
    ASSERT_TRUE(animation->PlayAction(kWalk, false, 0));
    EXPECT_EQ(Marker(*animation, 0), 10);
}

TEST_F(VLPartAnimationTest, UnsoundActionFilesAddNoAction)
{
    ActionFileWriter good;
    AddMarkedFrame(good, 0, 0.1f).AddRect(1, {1, 1, 2, 2});
    AddMarkedFrame(good, 10, 0.1f);
    // The intact bytes serve three times: as the source of the cut files, as the base of the
    // negative count case, and as the valid file at the end.
    const std::vector<uint8_t> bytes = good.Bytes();

    // AddFrame returns a reference to the temporary writer; auto without & copies it, so part65
    // outlives this statement.
    auto part65 = ActionFileWriter().AddFrame(0.1f);
    for (int i = 0; i < 65; ++i)
        part65.AddPart({0, 0, 1, 1, 0, 0, 0});
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    // Each file breaks one thing the loader relies on: counts that are negative or exceed the
    // data, a part whose right edge 4 lies left of its left edge 5, a width of 4294967295 that
    // overflows an int, and durations that are NaN or infinite. Where a case changes good, it
    // works on a copy.
    std::vector<Case> cases = {
        {"empty file", {}},
        {"no frames", ActionFileWriter().Bytes()},
        {"negative frame count", ActionFileWriter().SetFrameCount(-1).Bytes()},
        {"more frames announced than held", ActionFileWriter(good).SetFrameCount(3).Bytes()},
        {"65 parts", part65.Bytes()},
        {"part count beyond the parts held", ActionFileWriter().AddFrame(0.1f).SetPartCount(64).Bytes()},
        {"negative part count", ActionFileWriter().AddFrame(0.1f).SetPartCount(-1).Bytes()},
        {"inverted part", ActionFileWriter().AddFrame(0.1f).AddPart({5, 0, 4, 4, 0, 0, 0}).Bytes()},
        {"part wider than an int",
         ActionFileWriter().AddFrame(0.1f).AddPart({INT32_MIN, 0, INT32_MAX, 4, 0, 0, 0}).Bytes()},
        {"duration not a number", ActionFileWriter().AddFrame(std::nanf("")).Bytes()},
        {"endless duration", ActionFileWriter().AddFrame(std::numeric_limits<float>::infinity()).Bytes()},
    };
    // Cut anywhere inside, the file is short.
    for (std::size_t size = 1; size < bytes.size(); ++size)
        cases.push_back({"cut to " + std::to_string(size) + " bytes",
                         std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size))});
    std::vector<uint8_t> negativeList = bytes;
    // The 28 bytes are the frame's one part, seven fields of four bytes. This list is empty, so
    // its count is 0; setting its first and last byte to 0xFF makes the highest byte 0xFF in
    // either byte order, and the count negative.
    negativeList[4 + 4 + 28] = 0xFF;  // the first rectangle list's count of the first frame
    negativeList[4 + 4 + 28 + 3] = 0xFF;
    cases.push_back({"negative rectangle count", negativeList});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Each case overwrites the same path, so the write has to come before Make, which loads
        // it.
        ASSERT_TRUE(layout::WriteBytes(File(kAction), c.bytes, error)) << error;
        auto animation = Make();
        // A broken file is refused as a whole, even when its first frame is intact. The object
        // stays usable: playing fails, and drawing gives just the anchor marker.
        EXPECT_EQ(animation->GetActionCount(), 0);
        EXPECT_FALSE(animation->PlayAction(kWalk, true, VLPART_LOOP));
        const RecordingGraphics g = Step(*animation, 16);
        EXPECT_TRUE(g.calls.empty());
        EXPECT_EQ(g.rectangles.size(), 1u);
    }

    // A missing file, and the sound file itself for contrast.
    VLPartAnimation missing(kImage, "Zelvaran/Image/part/none.act", kWalk, 0, 0, 0, false);
    EXPECT_EQ(missing.GetActionCount(), 0);
    std::string error;
    ASSERT_TRUE(layout::WriteBytes(File(kAction), bytes, error)) << error;
    // Same path and same set-up as the refused cases, so their zero counts come from the bytes and
    // not from a file that was never found.
    EXPECT_EQ(Make()->GetActionCount(), 1);
}

}  // namespace
