/*
 * Checks what the watch tab paints, at three levels. The first group sets state through Peer or
 * the view's handlers, draws once into a recording surface and looks up images by pointer or
 * width, so an entry's index in the log is its painting order. The second runs a view inside a
 * host frame by frame and compares saved pictures with pack images. The third runs the whole
 * program from a script of clicks and shots. The last two groups are compiled only when the pack
 * directory, and for the third the program, are defined.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ZRKHgeImage.h"
#include "tests/scenes/PackPictures.h"
#include "tests/view/SequenceFixture.h"

namespace view_test {
namespace {

using scene_test::OfWidth;

constexpr int kFlagCell = 15;
// Car numbers by finishing place: kOrder[0] is the winner, car 10, and kOrder[9] is car 4 in last
// place. Its digits differ from the plain sequence 1 to 10 in nearly every slot, so showing one in
// place of the other would be noticed.
constexpr int32_t kOrder[10] = {10, 3, 7, 1, 5, 9, 2, 8, 6, 4};

class CZRKGameClientViewWatchTab : public SequenceFixture {
protected:
    void MoreImages() override
    {
        // Seven cells side by side. The flag is drawn one cell at a time, so the tests find it by
        // a drawn width of 15 rather than by the width of the image.
        mResources.Image("Zelvaran/Image/animation/flag.png", 7 * kFlagCell, 20, 0xFFFFFF);
    }

    RecordingSurface Draw()
    {
        RecordingSurface log;
        Peer::DrawWatchPanel(View(), &log);
        return log;
    }

    // Index of the first drawing of image, or -1.
    static int IndexOf(const RecordingSurface& log, const gcn::Image* image)
    {
        // Only the first match counts: an image drawn twice is judged by its earliest layer.
        // Callers must rule out -1 before they use the result as an index into drawn.
        for (std::size_t i = 0; i < log.drawn.size(); ++i) {
            if (log.drawn[i].image == image)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The digits drawn with a strip, left to right, and where the first one went.
    struct Digits {
        std::string text;
        // Stays at -1 when the strip was not drawn at all, in which case text is empty too.
        int x = -1, y = -1;
    };
    static Digits DigitsOf(const RecordingSurface& log, const gcn::Image* strip)
    {
        Digits digits;
        for (const RecordingSurface::Drawn& d : log.Of(strip)) {
            // A negative x means that no digit has been seen yet, so this relies on the first
            // digit standing at x 0 or more.
            if (digits.x < 0) {
                digits.x = d.x;
                digits.y = d.y;
            }
            // The strip holds the digits 0 to 9 in equal cells, so the source offset names the
            // digit: srcX of 3 * kDigitCell gives '3'.
            digits.text += static_cast<char>('0' + d.srcX / kDigitCell);
        }
        return digits;
    }
};

TEST_F(CZRKGameClientViewWatchTab, TrackCarsFlagFrameAndHeaderAreDrawnInOrderWhereTheyBelong)
{
    GiveResult(MakeDraw(20240107, kOrder));
    const RecordingSurface log = Draw();

    struct Expected {
        const char* name;
        const gcn::Image* image;
        int x, y;
    };
    // Listed in painting order, which the loop below depends on; a new layer has to be inserted at
    // its place in the stack. The second background lies 929 px left of the first (21 - 929 =
    // -908), and the light sits at (795, 80) inside the start strip, whose corner is (21, 78).
    const Expected expected[] = {
        {"background A", Peer::RaceBackgroundImages(View())[0], 21, 78},
        {"background B", Peer::RaceBackgroundImages(View())[1], -908, 78},
        {"start strip", Peer::RaceStripImage(View()), 21, 78},
        {"red light", Peer::LightRedImage(View()), 21 + 795, 78 + 80},
        {"finish line", Peer::FinishLineImage(View()), 680, 232},
        {"frame", Peer::RaceFrameImage(View()), 0, 0},
        {"watch header", Peer::WatchHeaderImage(View()), 21, 78},
        {"state label", Peer::OnGoingImage(View()), 76, 122},
    };
    int last = -1;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const int index = IndexOf(log, e.image);
        // Stops the test here because an index of -1 would read outside log.drawn a few lines on.
        ASSERT_GE(index, 0);
        EXPECT_GT(index, last);  // later items cover earlier ones
        last = index;
        EXPECT_EQ(log.drawn[index].x, e.x);
        EXPECT_EQ(log.drawn[index].y, e.y);
    }
    // No countdown has ended in this test, so only the red light may appear.
    EXPECT_EQ(IndexOf(log, Peer::LightGreenImage(View())), -1);

    // The cars between the finish line and the flag, the flag small then full size.
    for (int car = 1; car <= 10; ++car) {
        SCOPED_TRACE(car);
        // Each car picture has a width of its own, the base width plus the car number, which tells
        // the ten cars apart without their image pointers.
        const std::vector<RecordingSurface::Drawn> drawn = OfWidth(log, scene_test::kRaceCarWidth + car);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].x, 700 + 6 * (car - 1));
    }
    const std::vector<RecordingSurface::Drawn> flags = OfWidth(log, kFlagCell);
    ASSERT_EQ(flags.size(), 2u);
    // Both flags are offset from the same point, (-550, 139), which lies left of the visible area
    // before the race has scrolled.
    EXPECT_EQ(flags[0].x, -550 + 8);
    EXPECT_EQ(flags[0].y, 139 + 28);
    EXPECT_FLOAT_EQ(flags[0].scaleX, 0.7f);
    EXPECT_EQ(flags[1].x, -550 + 60);
    EXPECT_EQ(flags[1].y, 139 + 327);
    EXPECT_FLOAT_EQ(flags[1].scaleX, 1.0f);

    const Digits period = DigitsOf(log, Peer::WatchPeriodDigits(View()));
    EXPECT_EQ(period.text, "20240107");
    EXPECT_EQ(period.x, 81);
    EXPECT_EQ(period.y, 88);
}

TEST_F(CZRKGameClientViewWatchTab, CountdownShowsItsNumberThenTheStartImageWhichTurnsTheLightGreen)
{
    struct Case {
        const char* name;
        int32_t shown;
        bool back;
        const char* digits;
        bool go;
    };
    // The cases share one view and run in this order. The 0 case has to be last, since it sets
    // CountdownEnded, which the earlier cases expect to be false and the check after the loop
    // needs to be true.
    const Case cases[] = {
        {"9 left", 9, true, "9", false},
        {"10 left", 10, true, "10", false},
        {"negative: nothing", -1, false, "", false},
        {"0: the start image", 0, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer::CountdownShown(View()) = c.shown;
        // Setting the shown number and drawing is enough; no timer has to run. The drawing itself
        // sets CountdownEnded when it reaches the start image.
        const RecordingSurface log = Draw();
        const int back = IndexOf(log, Peer::MidBigBackImage(View()));
        EXPECT_EQ(back >= 0, c.back);
        if (back >= 0) {
            EXPECT_EQ(log.drawn[back].x, 330);
            EXPECT_EQ(log.drawn[back].y, 300);
        }
        const Digits digits = DigitsOf(log, Peer::MidBigDigits(View()));
        EXPECT_EQ(digits.text, c.digits);
        // The position is checked only when something was drawn; for "10" it is that of the
        // leading 1, so both one and two digits start at x 450.
        if (!digits.text.empty()) {
            EXPECT_EQ(digits.x, 450);
            EXPECT_EQ(digits.y, 315);
        }
        const int go = IndexOf(log, Peer::MidBigGoImage(View()));
        EXPECT_EQ(go >= 0, c.go);
        if (go >= 0) {
            EXPECT_EQ(log.drawn[go].x, 450);
            EXPECT_EQ(log.drawn[go].y, 315);
        }
        EXPECT_EQ(Peer::CountdownEnded(View()), c.go);
    }
    // From the next drawing on the start light is green.
    const RecordingSurface log = Draw();
    EXPECT_EQ(IndexOf(log, Peer::LightRedImage(View())), -1);
    const int green = IndexOf(log, Peer::LightGreenImage(View()));
    ASSERT_GE(green, 0);
    EXPECT_EQ(log.drawn[green].x, 21 + 795);
}

TEST_F(CZRKGameClientViewWatchTab, OrderBoxesShowPlaceholdersDuringTheCountdownThenTheOrderWithTenAsZero)
{
    GiveResult(MakeDraw(20240107, kOrder));
    struct Case {
        const char* name;
        bool countdownRunning;
        const char* boxes;
    };
    // A box has room for one digit, so car 10 appears as 0: the order 10, 3, 7, 1 ... reads
    // "0371...". The placeholders are simply 1 to 9 and then 0.
    const Case cases[] = {
        {"countdown", true, "1234567890"},
        {"order", false, "0371592864"},
    };
    // The order is set before either case is drawn, so the first case shows that the running
    // countdown hides an order that is already known.
    Peer::CarScene(View()).SetOrder(kOrder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer::CountdownRunning(View()) = c.countdownRunning;
        const RecordingSurface log = Draw();
        const std::vector<RecordingSurface::Drawn> boxes = log.Of(Peer::CarNumberDigits(View()));
        // Must hold before the loop, which indexes boxes 0 to 9 without further checks.
        ASSERT_EQ(boxes.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i].x, 220 + 70 * i);
            EXPECT_EQ(boxes[i].y, 80);
            // Compares the strip cell with the expected character as a number; the boxes run from
            // x 220 to x 850 in steps of 70.
            EXPECT_EQ(boxes[i].srcX / kDigitCell, c.boxes[i] - '0');
        }
    }
}

TEST_F(CZRKGameClientViewWatchTab, PodiumAndWinningTotalOnlyWhileThePodiumIsShown)
{
    CMD_GF_ZLVR_WinningBets_C bets{};
    bets.totalWon = 19600;
    // The winnings arrive before the result, and the first drawing proves that receiving them does
    // not yet put the total on screen.
    View().OnWinningBets(&bets);
    GiveResult(MakeDraw(20240107, kOrder));
    RecordingSurface hidden = Draw();
    EXPECT_TRUE(OfWidth(hidden, scene_test::kPodiumBackdropWidth).empty());
    EXPECT_TRUE(hidden.Of(Peer::HeaderDigits(View())).empty());

    // Fires the fallback timer by hand, which brings up the podium without a race having to be
    // played through.
    View().OnTimer(IDT_RESULT_FALLBACK);
    const RecordingSurface shown = Draw();
    const std::vector<RecordingSurface::Drawn> backdrop = OfWidth(shown, scene_test::kPodiumBackdropWidth);
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0].x, 20);
    EXPECT_EQ(backdrop[0].y, 77);
    const Digits total = DigitsOf(shown, Peer::HeaderDigits(View()));
    EXPECT_EQ(total.text, "19600");
    EXPECT_EQ(total.x, 820);
    EXPECT_EQ(total.y, 151);
    // Drawn over the frame, under the watch header.
    const int podium = IndexOf(shown, backdrop[0].image);
    EXPECT_GT(podium, IndexOf(shown, Peer::RaceFrameImage(View())));
    EXPECT_LT(podium, IndexOf(shown, Peer::WatchHeaderImage(View())));
    EXPECT_GE(IndexOf(shown, Peer::FinishImage(View())), 0);
    // The state label changes with the podium: the finish image takes the place of the ongoing
    // one.
    EXPECT_EQ(IndexOf(shown, Peer::OnGoingImage(View())), -1);

    // A new result hides the podium and keeps the table received last.
    GiveResult(MakeDraw(20240108, kOrder));
    EXPECT_TRUE(OfWidth(Draw(), scene_test::kPodiumBackdropWidth).empty());
    // Read from the view and not from a drawing, because the total is not painted while the podium
    // is hidden.
    EXPECT_EQ(Peer::WinningTotal(View()), 19600);
}

TEST_F(CZRKGameClientViewWatchTab, WithAnEmptyHistoryThePeriodIsNotDrawnButEverythingElseIs)
{
    // Guards the premise: with any draw in the history the period would be painted and the next
    // check would say nothing about the empty case.
    ASSERT_TRUE(Peer::DrawHistory(View()).empty());
    const RecordingSurface log = Draw();
    EXPECT_TRUE(log.Of(Peer::WatchPeriodDigits(View())).empty());
    EXPECT_GE(IndexOf(log, Peer::WatchHeaderImage(View())), 0);
    // The order boxes do not depend on a result either, so all ten are there.
    EXPECT_EQ(log.Of(Peer::CarNumberDigits(View())).size(), 10u);
}


#ifdef ZELVARAN_TEST_PACK_DIR

using pack_pictures::LoadPackImage;
using pack_pictures::LoadRgba;
using pack_pictures::MatchIn;
using pack_pictures::SurfacePtr;

// The watch tab alone, drawn each frame on the platform's surface.
class WatchTabOnly : public CZRKGameClientView {
public:
    void draw(gcn::Graphics* graphics) override { Peer::DrawWatchPanel(*this, graphics); }
};

// The pictures of one race against the generated pack, taken during the countdown, the race and
// at the podium; each check looks for a pack image at the place the watch tab puts it.
class CZRKGameClientViewWatchTabPictures : public pack_pictures::PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        platform::HostOptions options = platform::TestOptions(ZELVARAN_TEST_PACK_DIR);
        // Frames short enough that no car steps over a band (13 px wide at place 1) in one frame.
        options.stepMs = 25;
        // The host is started before the view is built, and the view is attached only once the
        // window is in place. The single frame at the end runs the view once before a test touches
        // it.
        mHost = std::make_unique<platform::Host>(options);
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mHost->SetMainWindow(&mWindow);
        mView = std::make_unique<WatchTabOnly>();
        mHost->SetView(mView.get());
        mHost->RunFrame();
    }

    void TearDown() override
    {
        // Detaches the view first, because the host was handed a plain pointer to it and must not
        // keep that pointer once mView is destroyed. This also runs when SetUp stopped early,
        // hence the null check.
        if (mHost != nullptr)
            mHost->SetView(nullptr);
        mView.reset();
        // Released here by hand, while mWindow still exists: left to the destructor, mWindow would
        // go before mHost, which holds its address.
        mHost.reset();
        PictureTest::TearDown();
    }

    void RunTo(double seconds)
    {
        // Counts host time since mStart and stops at the first frame on or past the mark, so it
        // may overshoot by up to one step. A mark already passed runs no frame, so a test must ask
        // for rising times.
        while ((mHost->Now() - mStart) / 1000.0 < seconds)
            mHost->RunFrame();
    }

    // Writes the last frame as a picture and reads it back.
    SurfacePtr Picture(const std::string& name)
    {
        std::string error;
        // Not fatal, so a failed save still reaches the load; callers assert that the returned
        // surface is not null.
        EXPECT_TRUE(mHost->SaveScreenshot(Shot(name), error)) << error;
        return LoadRgba(Shot(name));
    }

    // How well the picture shows the pack image at (x, y).
    static double Match(const SDL_Surface& picture, const std::string& image, int x, int y)
    {
        SurfacePtr pack = LoadPackImage(image);
        if (!pack) {
            // Reports the missing image by name, then returns 0.0, which fails the "greater than"
            // checks of the callers instead of crashing on a null surface.
            ADD_FAILURE() << image << ": " << IMG_GetError();
            return 0.0;
        }
        return MatchIn(picture, *pack, x, y);
    }

    CZRKGameClientView& View() { return *mView; }

    std::unique_ptr<platform::Host> mHost;
    RecordingWindow mWindow;
    std::unique_ptr<WatchTabOnly> mView;
    // In milliseconds of the host's clock; a test sets it just before it delivers the result, so
    // RunTo's seconds count from there.
    double mStart = 0.0;
};

TEST_F(CZRKGameClientViewWatchTabPictures, CountdownRaceAndPodiumAreDrawnWhereTheyBelong)
{
    Peer::Tab(View()) = TAB_WATCH;
    CMD_GF_ZLVR_WinningBets_C bets{};
    bets.totalWon = 19600;
    View().OnWinningBets(&bets);
    mStart = mHost->Now();
    const GAMENUM draw = MakeDraw(20240107, kOrder);
    View().OnDrawResult(&draw);

    RunTo(4.5);
    SurfacePtr countdown = Picture("countdown");
    ASSERT_TRUE(countdown);
    // The frame covers the track's edges, the header covers its top.
    EXPECT_GT(Match(*countdown, "background2.png", 0, 0), 0.95);
    EXPECT_GT(Match(*countdown, "midbigback.png", 330, 300), 0.5);
    EXPECT_GT(Match(*countdown, "light_red.png", 21 + 795, 78 + 80), 0.9);
    // The order boxes are drawn over the header.
    EXPECT_GT(Match(*countdown, "guankan_up_black.png", 21, 78), 0.75);
    // Car 10 is drawn last, in the lowest lane, at the start.
    const RACE_CAR& last = Peer::CarScene(View()).GetCars()[9];
    EXPECT_GT(Match(*countdown, "car/zv_image_s_car10.png", static_cast<int>(last.x), static_cast<int>(last.imageY)),
              0.6);

    RunTo(13.5);
    SurfacePtr race = Picture("race");
    ASSERT_TRUE(race);
    // Separates a wrong moment from a wrong picture: if the race were not running at 13.5 s, the
    // ten car checks below would mislead.
    ASSERT_TRUE(Peer::RaceRunning(View()));
    for (int car = 1; car <= 10; ++car) {
        SCOPED_TRACE(car);
        const RACE_CAR& raced = Peer::CarScene(View()).GetCars()[car - 1];
        // Cars in neighbouring lanes overlap a little, effects are drawn over them.
        EXPECT_GT(Match(*race, "car/zv_image_s_car" + std::to_string(car) + ".png", static_cast<int>(raced.x),
                        static_cast<int>(raced.imageY)),
                  0.4);
    }

    RunTo(18.9);
    // Only saved; the finishing positions are checked on the car scene's numbers, not on pixels.
    Picture("final");
    for (int place = 1; place <= 10; ++place) {
        // Goes from place to car to array slot: place 1 is car 10, held in slot 9. The race runs
        // left, so a better place means a smaller x, from 72 to 85 for the winner up to 720 to 850
        // for the last.
        const RACE_CAR& car = Peer::CarScene(View()).GetCars()[kOrder[place - 1] - 1];
        SCOPED_TRACE(place);
        EXPECT_GE(car.x, 72.0f * place);
        EXPECT_LE(car.x, 85.0f * place);
    }

    RunTo(24.0);
    SurfacePtr podium = Picture("podium");
    ASSERT_TRUE(podium);
    ASSERT_TRUE(Peer::PodiumShown(View()));
    EXPECT_GT(Match(*podium, "end/zv_image_second.png", 63, 290), 0.5);
    EXPECT_GT(Match(*podium, "end/zv_image_fist.png", 290, 250), 0.5);
    EXPECT_GT(Match(*podium, "end/zv_image_third.png", 530, 300), 0.5);
}

#endif  // ZELVARAN_TEST_PACK_DIR

#if defined(ZELVARAN_TEST_PACK_DIR) && defined(ZELVARAN_PROGRAM)

// The program against its embedded practice server: betting opens at once and closes at 60 s, the
// draw comes at 62 s.
using CZRKGameClientViewWatchTabInTheProgram = pack_pictures::PictureTest;

// Where the podium's place labels stand.
void ExpectPodium(const SDL_Surface& screen)
{
    struct Label {
        const char* image;
        int x, y;
    };
    const Label labels[] = {{"end/zv_image_second.png", 63, 290},
                            {"end/zv_image_fist.png", 290, 250},
                            {"end/zv_image_third.png", 530, 300}};
    for (const Label& label : labels) {
        SCOPED_TRACE(label.image);
        SurfacePtr image = LoadPackImage(label.image);
        // A fatal failure in a helper leaves only the helper; the calling test carries on with its
        // next statement.
        ASSERT_TRUE(image);
        EXPECT_GT(MatchIn(screen, *image, label.x, label.y), 0.5);
    }
}

// Frame n falls at (n - 1) * 100 ms, so the shots are taken at 66.5, 78 and 86 s, that is 4.5, 16
// and 24 s after the draw. The last one comes before the fallback of 87 s, so the podium it shows
// was reached by the race itself.
TEST_F(CZRKGameClientViewWatchTabInTheProgram, WithTheWatchTabOpenTheDrawIsCountedDownRacedAndShownOnThePodium)
{
    // A frame every 100 ms; the watch tab's button at (658, 10), pressed at 0.4 s.
    RunProgram("5 click 700 30\n"
               "666 shot " + Shot("countdown") + "\n"
               "781 shot " + Shot("race") + "\n"
               "861 shot " + Shot("podium") + "\n",
               870, 100);

    SurfacePtr countdown = LoadRgba(Shot("countdown"));
    ASSERT_TRUE(countdown) << IMG_GetError();
    SurfacePtr countdownBack = LoadPackImage("midbigback.png");
    ASSERT_TRUE(countdownBack);
    EXPECT_GT(MatchIn(*countdown, *countdownBack, 330, 300), 0.5);

    // Every car races in its own lane (a pixel of bounce either way).
    SurfacePtr race = LoadRgba(Shot("race"));
    ASSERT_TRUE(race) << IMG_GetError();
    for (int car = 1; car <= 10; ++car) {
        SCOPED_TRACE(car);
        SurfacePtr image = LoadPackImage("car/zv_image_s_car" + std::to_string(car) + ".png");
        ASSERT_TRUE(image);
        // The program's car positions can't be read from outside, so the whole width of the lane
        // is searched for the best match. Lanes are 33 px apart, from y 220 for car 1 to y 517 for
        // car 10.
        double best = 0.0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int x = 0; x < 940; ++x)
                best = std::max(best, MatchIn(*race, *image, x, 220 + 33 * (car - 1) + dy));
        }
        EXPECT_GT(best, 0.5);
    }
    // The start strip has scrolled away with its light.
    for (const char* light : {"light_red.png", "light_green.png"}) {
        SCOPED_TRACE(light);
        SurfacePtr image = LoadPackImage(light);
        ASSERT_TRUE(image);
        // The red light must first be found in the countdown picture; without that, its low score
        // during the race could come from looking in the wrong place.
        if (std::string(light) == "light_red.png") {
            EXPECT_GT(MatchIn(*countdown, *image, 21 + 795, 78 + 80), 0.5);
        }
        EXPECT_LT(MatchIn(*race, *image, 21 + 795, 78 + 80), 0.3);
    }

    SurfacePtr podium = LoadRgba(Shot("podium"));
    ASSERT_TRUE(podium) << IMG_GetError();
    ExpectPodium(*podium);
}

// At 250 ms a frame the shots fall at 86, 161 and 181 s: the first podium, 4 s into the second
// draw and 24 s into it. It shows that the tab starts over cleanly after a podium.
TEST_F(CZRKGameClientViewWatchTabInTheProgram, TheNextDrawIsCountedDownAndRacedAgain)
{
    // A frame every 250 ms; the second draw comes a period (95 s) after the first, at 157 s.
    RunProgram("5 click 700 30\n"
               "345 shot " + Shot("first-podium") + "\n"
               "645 shot " + Shot("second-countdown") + "\n"
               "725 shot " + Shot("second-podium") + "\n",
               727, 250);
    SurfacePtr countdownBack = LoadPackImage("midbigback.png");
    ASSERT_TRUE(countdownBack);
    for (const char* shot : {"first-podium", "second-countdown", "second-podium"}) {
        SCOPED_TRACE(shot);
        SurfacePtr screen = LoadRgba(Shot(shot));
        ASSERT_TRUE(screen) << IMG_GetError();
        const bool podium = std::string(shot) != "second-countdown";
        if (podium)
            ExpectPodium(*screen);
        else
            EXPECT_GT(MatchIn(*screen, *countdownBack, 330, 300), 0.5);
    }
}

// The shot falls at 89.75 s, little more than a second after the tab is opened. That is too short
// for a countdown and race, so the podium must have been up already.
TEST_F(CZRKGameClientViewWatchTabInTheProgram, WithoutTheWatchTabTheFallbackRevealsTheDrawOnThePodium)
{
    // A frame every 250 ms: the watch tab opened at 88.5 s, after the fallback of 87 s.
    RunProgram("355 click 700 30\n"
               "360 shot " + Shot("fallback") + "\n",
               362, 250);
    SurfacePtr fallback = LoadRgba(Shot("fallback"));
    ASSERT_TRUE(fallback) << IMG_GetError();
    ExpectPodium(*fallback);
}

#endif  // ZELVARAN_TEST_PACK_DIR && ZELVARAN_PROGRAM

}  // namespace
}  // namespace view_test
