/*
 * Checks the rules page, where wheel, roll buttons and mouse drag all move one thumb on a track
 * and the thumb's position alone decides which rows of the text are shown. Look draws the scene
 * onto a recording surface and reads back the thumb and the text offset, which OffsetAt predicts
 * from the thumb's y. Loading follows a set order: images, host, scene, resources, ResetScroll.
 * The last test runs the whole program from an input script and compares its screenshots with the
 * pictures of the pack.
 */
#include <gtest/gtest.h>

#include "scenes/VL_HELP.h"
#include "tests/scenes/PackPictures.h"
#include "tests/scenes/SceneTestSupport.h"

namespace scene_test {
namespace {

constexpr int kTrackTop = 123;
// The track is 587 - 123 = 464 pixels high. The thumb's y is its top edge, so it can go no lower
// than kTrackBottom minus the thumb's height.
constexpr int kTrackBottom = 587;
constexpr int kThumbX = 922;

// What DrawHelp shows: the thumb's y and frame, and the first row of the text.
struct HelpView {
    // The value -1 means that the image was not drawn, as real positions and offsets here are
    // never negative.
    int thumbY = -1;
    int thumbSrcX = -1;
    bool thumbDrawn = false;
    int textOffset = -1;
};

HelpView Look(VL_HELP& scene)
{
    RecordingSurface log;
    scene.DrawHelp(&log);
    HelpView view;
    for (const RecordingSurface::Drawn& d : log.drawn) {
        // Images are told apart by their width, so the test images must have different widths.
        if (d.width == kThumbWidth) {
            view.thumbDrawn = true;
            view.thumbY = d.y;
            view.thumbSrcX = d.srcX;
        } else if (d.width == kRulesTextWidth) {
            // The window stays in place on the screen; scrolling shows as the first source row.
            view.textOffset = d.srcY;
        }
    }
    return view;
}

// The text offset the thumb at y gives with the standard images.
int OffsetAt(int thumbY)
{
    // Scales the thumb's way along the track to the rows that do not fit the window. At the top it
    // gives 0; at the bottom the way equals 464 - kThumbHeight, the fraction is 1 and the last 475
    // rows show. The cast comes first so that the division is not an integer one, and the result
    // is truncated.
    return static_cast<int>(static_cast<double>(thumbY - kTrackTop) * (kRulesTextHeight - 475) /
                            (464 - kThumbHeight));
}

class VL_HELPTest : public HostFixture {
protected:
    // Called by the tests instead of SetUp, so that a test can choose the image heights before
    // anything is loaded.
    void Load(int textHeight = kRulesTextHeight, int thumbHeight = kThumbHeight)
    {
        WriteSceneImages(mResources, textHeight, thumbHeight);
        StartHost();
        mScene = std::make_unique<VL_HELP>();
        mScene->LoadResources();
        mScene->ResetScroll();
    }
    void TearDown() override { mScene.reset(); }

    std::unique_ptr<VL_HELP> mScene;
};

TEST_F(VL_HELPTest, DrawsBackdropTextWindowAndThumbFrameByState)
{
    Load();
    RecordingSurface log;
    mScene->DrawHelp(&log);
    ASSERT_EQ(log.drawn.size(), 3u);
    EXPECT_EQ(log.drawn[0].width, kRulesBackdropWidth);
    EXPECT_EQ(log.drawn[0].x, 58);
    EXPECT_EQ(log.drawn[0].y, 60);
    const RecordingSurface::Drawn& text = log.drawn[1];
    EXPECT_EQ(text.x, 78);
    EXPECT_EQ(text.y, 120);
    EXPECT_EQ(text.width, kRulesTextWidth);
    EXPECT_EQ(text.height, 475);
    EXPECT_EQ(text.srcY, 0);
    const RecordingSurface::Drawn& thumb = log.drawn[2];
    EXPECT_EQ(thumb.x, kThumbX);
    EXPECT_EQ(thumb.y, kTrackTop);
    EXPECT_EQ(thumb.height, kThumbHeight);
    EXPECT_EQ(thumb.srcX, 0);

    mScene->OnThumbPress(kThumbX + 5, kTrackTop + 5);
    // The thumb image holds its frames side by side: frame 2 is the pressed one, frame 0 the idle
    // one.
    EXPECT_EQ(Look(*mScene).thumbSrcX, 2 * kThumbWidth);
    // The release is far from the thumb and must still end the pressed state.
    mScene->OnThumbRelease(0, 0);
    EXPECT_EQ(Look(*mScene).thumbSrcX, 0);
}

TEST_F(VL_HELPTest, WheelNotchesAndRollButtonsMoveTheThumbClampedToTheTrack)
{
    Load();
    struct Step {
        const char* name;
        bool down;
        int pixels;
        int thumbY;
    };
    // The steps build on one another: the thumb goes through y 123, 124, 184 and 164 before the
    // two ends. Amounts are pixels of the thumb's way, not rows of text.
    const Step steps[] = {
        {"up at the top changes nothing", false, 20, kTrackTop},
        {"one roll-down press", true, 1, kTrackTop + 1},
        {"three wheel notches", true, 60, kTrackTop + 61},
        {"one wheel notch up", false, 20, kTrackTop + 41},
        {"far down stops at the bottom", true, 5000, kTrackBottom - kThumbHeight},
        {"down at the bottom changes nothing", true, 1, kTrackBottom - kThumbHeight},
        {"far up stops at the top", false, 5000, kTrackTop},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.down)
            mScene->ScrollDown(s.pixels);
        else
            mScene->ScrollUp(s.pixels);
        const HelpView view = Look(*mScene);
        EXPECT_EQ(view.thumbY, s.thumbY);
        EXPECT_EQ(view.textOffset, OffsetAt(s.thumbY));
    }
    // The bottom of the track shows the last 475 rows.
    EXPECT_EQ(OffsetAt(kTrackBottom - kThumbHeight), kRulesTextHeight - 475);
}

TEST_F(VL_HELPTest, DragFollowsTheMouseAndStopsAtTheEndsOfTheTrack)
{
    Load();
    // A press beside the thumb starts nothing.
    mScene->OnThumbPress(kThumbX - 1, kTrackTop + 5);
    mScene->OnThumbDrag(kThumbX - 1, kTrackTop + 105);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop);

    mScene->OnThumbPress(kThumbX + 5, kTrackTop + 5);
    // The thumb moves by the mouse's way since the last event, so the 5 pixels between its top
    // edge and the press point do not make it jump.
    mScene->OnThumbDrag(kThumbX + 5, kTrackTop + 105);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop + 100);
    EXPECT_EQ(Look(*mScene).textOffset, OffsetAt(kTrackTop + 100));
    // Far beyond the end: the thumb stays at the end, the anchor follows the mouse.
    mScene->OnThumbDrag(kThumbX + 5, 2000);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackBottom - kThumbHeight);
    mScene->OnThumbDrag(kThumbX + 5, 1990);
    // Ten pixels back move the thumb at once, although the mouse is still far below the track.
    EXPECT_EQ(Look(*mScene).thumbY, kTrackBottom - kThumbHeight - 10);
    mScene->OnThumbDrag(kThumbX + 5, -3000);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop);

    // A release anywhere ends the drag.
    mScene->OnThumbRelease(10, 10);
    // If the drag were still on, the 100 pixels since the last event would move the thumb down
    // from the top.
    mScene->OnThumbDrag(kThumbX + 5, -2900);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop);
}

TEST_F(VL_HELPTest, HidingKeepsTheScrollPositionUntilTheReset)
{
    Load();
    mScene->SetShow(true);
    mScene->ScrollDown(30);
    mScene->SetShow(false);
    EXPECT_FALSE(mScene->IsShow());
    // A press at the hidden thumb still starts a drag.
    mScene->OnThumbPress(kThumbX + 1, kTrackTop + 31);
    mScene->OnThumbDrag(kThumbX + 1, kTrackTop + 41);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop + 40);

    mScene->ResetScroll();
    const HelpView view = Look(*mScene);
    EXPECT_EQ(view.thumbY, kTrackTop);
    EXPECT_EQ(view.textOffset, 0);
    EXPECT_EQ(view.thumbSrcX, 0);
    // No release came before the reset, so the reset itself has to end the drag; otherwise this
    // would move the thumb by 59.
    mScene->OnThumbDrag(kThumbX + 1, kTrackTop + 100);
    EXPECT_EQ(Look(*mScene).thumbY, kTrackTop);
}

TEST(VL_HELPDegenerate, TextShorterThanItsWindowOrThumbTallerThanTheTrackKeepsTheTextAtTheTop)
{
    struct Case {
        const char* name;
        int textHeight;
        int thumbHeight;
        // An upper limit for the thumb, not its expected place: it may move, while the text must
        // stay at row 0.
        int bottomThumbY;
    };
    // The first two cases leave -175 and 0 rows to scroll, the last two a thumb way of 0 and -136.
    // A way of 0 would be a division by zero in the offset formula.
    const Case cases[] = {
        {"text shorter than the window", 300, kThumbHeight, kTrackBottom - kThumbHeight},
        {"text as high as the window", 475, kThumbHeight, kTrackBottom - kThumbHeight},
        {"thumb as high as the track", kRulesTextHeight, 464, kTrackTop},
        {"thumb taller than the track", kRulesTextHeight, 600, kTrackTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New in each pass, since a case needs its own images. Locals are destroyed in reverse, so
        // the scene goes first, then the host, then the files.
        view_test::Resources resources;
        WriteSceneImages(resources, c.textHeight, c.thumbHeight);
        platform::Host host(platform::TestOptions(resources.Dir()));
        std::string error;
        ASSERT_TRUE(host.Start(error)) << error;
        VL_HELP scene;
        scene.LoadResources();
        scene.ResetScroll();
        scene.ScrollDown(1000);
        scene.OnThumbPress(kThumbX + 1, kTrackTop + 1);
        scene.OnThumbDrag(kThumbX + 1, kTrackTop + 500);
        const HelpView view = Look(scene);
        EXPECT_EQ(view.textOffset, 0);
        EXPECT_GE(view.thumbY, kTrackTop);
        EXPECT_LE(view.thumbY, c.bottomThumbY);
    }
}


#if defined(ZELVARAN_TEST_PACK_DIR) && defined(ZELVARAN_PROGRAM)

using VL_HELPInTheProgram = pack_pictures::PictureTest;

TEST_F(VL_HELPInTheProgram, RulesOpenFromTheirButtonAndScrollWithTheWheelRollButtonAndThumb)
{
    using pack_pictures::LoadPackImage;
    using pack_pictures::LoadRgba;
    using pack_pictures::MatchIn;
    // A frame every 100 ms. The rules button at (1122, 615), the roll-down button at (922, 587).
    RunProgram("5 click 1190 645\n"
               "10 shot " + Shot("top") + "\n"
               "12 wheel -3\n"
               "14 click 930 593\n"
               "17 click 930 593\n"
               "20 shot " + Shot("scrolled") + "\n"
               "22 down 930 195\n"
               "23 move 930 245\n"
               "24 move 930 295\n"
               "25 shot " + Shot("dragging") + "\n"
               "26 up 930 295\n"
               "28 shot " + Shot("dragged") + "\n",
               30, 100);

    pack_pictures::SurfacePtr thumb = LoadPackImage("help/btn_roll.png");
    pack_pictures::SurfacePtr text = LoadPackImage("help/zv_tex_rule.png");
    pack_pictures::SurfacePtr backdrop = LoadPackImage("help/zv_bg_rule.png");
    ASSERT_TRUE(thumb && text && backdrop);
    // The picture holds four frames side by side.
    const int frame = thumb->w / 4;
    struct Case {
        const char* shot;
        int thumbY;
        int thumbFrame;
    };
    // A notch is 20 pixels and a roll-down press 1, which gives 123 + 60 + 2 = 185. The drag from
    // y 195 to 295 adds 100. Its two shots differ only in the frame, as the button is still down
    // in the first.
    const Case cases[] = {
        {"top", 123, 0},
        // Three notches towards the player, then two roll-down presses.
        {"scrolled", 123 + 60 + 2, 0},
        {"dragging", 185 + 100, 2},
        {"dragged", 185 + 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        pack_pictures::SurfacePtr screen = LoadRgba(Shot(c.shot));
        ASSERT_TRUE(screen);
        // Only the top 50 rows, y 60 to 110, are compared, because the text window covers the
        // backdrop from y 120.
        EXPECT_GT(MatchIn(*screen, *backdrop, 58, 60, 0, 0, backdrop->w, 50), 0.9);
        EXPECT_GT(MatchIn(*screen, *thumb, 922, c.thumbY, c.thumbFrame * frame, 0, frame, thumb->h), 0.9);
        // The text window follows the thumb.
        const int offset = static_cast<int>(static_cast<double>(c.thumbY - 123) * (text->h - 475) / (464 - thumb->h));
        const double shown = MatchIn(*screen, *text, 78, 120, 0, offset, text->w, 475);
        EXPECT_GT(shown, 0.95);
        if (offset != 0) {
            // The unscrolled text must match less well than the scrolled one, so a text that looks
            // alike at both offsets cannot pass. At offset 0 both comparisons would be the same.
            EXPECT_LT(MatchIn(*screen, *text, 78, 120, 0, 0, text->w, 475), shown);
        }
    }
}

#endif  // ZELVARAN_TEST_PACK_DIR && ZELVARAN_PROGRAM

}  // namespace
}  // namespace scene_test
