// The generated resource pack, read back as the client reads it: every file it loads exists and
// decodes, strips and sheets divide into their frames, sizes keep to what the layout needs, the
// layout files hold their tags, the track tiles at its wrap, sounds last as long as their moments.

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uikit/LayoutFile.h"

// POSIX leaves it to the program to declare environ; RunGenerator copies it for the child process.
extern char** environ;

namespace {

// Set by the build. kImages below is built from it, so the two must stay in this order.
const std::string kPack = ZELVARAN_PACK_DIR;
const std::string kImages = kPack + "/Zelvaran/Image/";

// Lets unique_ptr own SDL surfaces, so that a failed ASSERT, which returns from the test at once,
// still frees them.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads an image of the pack as RGBA32; null when it is missing or does not decode.
Surface LoadImage(const std::string& path)
{
    Surface loaded(IMG_Load((kImages + path).c_str()));
    if (!loaded)
        return nullptr;
    // The conversion makes a second surface, and the loaded one is freed on return. Pixel relies
    // on the result having four bytes per pixel whatever format the file had.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are pitch bytes apart, which may be more than 4 * w, so y is scaled by pitch and only x by
// the pixel size. There is no bounds check: x and y must lie inside the surface, and the surface
// must be RGBA32.
uint32_t Pixel(const SDL_Surface* s, int x, int y)
{
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x);
}

// In memory the bytes run red, green, blue, alpha, so a little-endian load puts red in the low
// byte and alpha in the high one: 0x80000000 gives 128.
uint8_t Alpha(uint32_t p) { return static_cast<uint8_t>(p >> 24); }  // RGBA32 on little-endian

// Compares two areas of w by h pixels that both start at row 0, one at column ax and one at bx.
// The match is exact over all four channels, so even a colour difference under full transparency
// counts.
bool SameRegion(const SDL_Surface* s, int ax, int bx, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Pixel(s, ax + x, y) != Pixel(s, bx + x, y))
                return false;
    return true;
}

// The image decoders are started once for the whole suite, not once per test, and shut down in
// reverse order before SDL itself.
class Pack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    static void TearDownTestSuite()
    {
        IMG_Quit();
        SDL_Quit();
    }
};

// One image the client loads: its frames (columns side by side, rows stacked) and the bounds of
// one frame that the client's layout needs (0: no bound).
struct ImageCase {
    // Relative to kImages.
    std::string path;
    int columns, rows;
    // The bounds are inclusive and apply to one frame, not to the sheet. A sheet of 6 columns and
    // 8 rows with maxima 922 and 447 may thus be up to 5532 by 3576 pixels.
    int minW, maxW, minH, maxH;
};

// The single list behind the tests that go over images: columns also selects the strips, 4 for the
// frame comparison and 10 for the digit one, so a wrong column count moves an image into or out of
// those tests.
std::vector<ImageCase> Checklist()
{
    std::vector<ImageCase> list = {
        // Watch tab, race and frame.
        {"backin.png", 1, 1, 929, 929, 472, 0},
        {"backin2.jpg", 1, 1, 922, 0, 472, 0},
        {"light_red.png", 1, 1, 0, 127, 0, 0},
        {"light_green.png", 1, 1, 0, 127, 0, 0},
        {"end.png", 1, 1, 0, 0, 300, 0},
        {"animation/flag.png", 7, 1, 0, 0, 0, 0},
        {"midbigback.png", 1, 1, 0, 0, 0, 0},
        {"midbiggo.png", 1, 1, 0, 0, 0, 0},
        {"background2.png", 1, 1, 1280, 1280, 720, 720},
        {"guankan_up_black.png", 1, 1, 0, 922, 0, 89},
        {"zv_tex_on_going.png", 1, 1, 0, 144, 0, 0},
        {"zv_tex_finish.png", 1, 1, 0, 144, 0, 0},
        {"animation/car_left.png", 2, 4, 0, 0, 0, 0},
        {"animation/zv_eff_tyre.png", 3, 1, 0, 0, 0, 0},
        {"animation/zv_eff_caidai.png", 6, 8, 0, 922, 0, 447},
        {"end/zv_image_fist.png", 1, 1, 0, 0, 0, 0},
        {"end/zv_image_second.png", 1, 1, 0, 0, 0, 0},
        {"end/zv_image_third.png", 1, 1, 0, 172, 0, 0},
        {"endshow.png", 1, 1, 922, 0, 512, 0},
        // Rules panel.
        {"help/zv_bg_rule.png", 1, 1, 0, 0, 0, 0},
        {"help/zv_tex_rule.png", 1, 1, 0, 844, 475, 0},
        {"help/btn_roll.png", 4, 1, 0, 0, 0, 463},
        {"help/btn_roll_up.png", 4, 1, 0, 0, 0, 13},
        {"help/btn_roll_down.png", 4, 1, 0, 0, 0, 0},
        {"help/zv_btn_close.png", 4, 1, 0, 0, 0, 0},
        // Betting table.
        {"background.jpg", 1, 1, 1280, 1280, 720, 720},
        {"up_danzhu.png", 1, 1, 0, 0, 0, 0},
        {"dzzh_car.png", 1, 1, 0, 0, 0, 26},
        {"longhuUp3.png", 1, 1, 0, 290, 0, 38},
        {"longhuUpdaxiao.png", 1, 1, 0, 0, 0, 33},
        {"longhuUpdanshuang.png", 1, 1, 0, 0, 0, 33},
        {"longhuUplonghu.png", 1, 1, 0, 0, 0, 33},
        {"zv_icon_big.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_small.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_single.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_double.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_dragon.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_tiger.png", 1, 1, 0, 35, 0, 36},
        {"zv_icon_flag.png", 1, 1, 0, 35, 0, 37},
        {"GYJleftdown.png", 1, 1, 0, 0, 0, 0},
        {"gb.png", 1, 1, 0, 0, 0, 0},
        {"downmouse.png", 1, 1, 160, 0, 156, 0},
        {"backframe.png", 1, 1, 0, 0, 0, 0},
        // Header, badges, popups.
        {"nowbet.png", 1, 1, 0, 200, 0, 0},
        {"nowwait.png", 1, 1, 0, 200, 0, 0},
        {"zv_top_hint03.png", 1, 1, 0, 200, 0, 0},
        {"begin_lan.png", 1, 1, 0, 94, 0, 0},
        {"begin_huang.png", 1, 1, 0, 94, 0, 0},
        {"nobegin_lan.png", 1, 1, 0, 82, 0, 0},
        {"nobegin_huang.png", 1, 1, 0, 82, 0, 0},
        {"zv_tex_doing_blue.png", 1, 1, 0, 90, 0, 0},
        {"zv_tex_doing_yellow.png", 1, 1, 0, 90, 0, 0},
        {"zv_bg_hint.png", 1, 1, 346, 0, 170, 0},
        {"zv_tex_hint02.png", 1, 1, 0, 0, 0, 0},
        {"zv_icon_hint.png", 1, 1, 0, 35, 0, 0},
        {"zv_tex_hint04.png", 1, 1, 0, 0, 0, 0},
        {"zv_icon_ok.png", 1, 1, 0, 60, 0, 0},
        {"zv_tex_hint03.png", 1, 1, 0, 0, 0, 0},
        {"zv_tex_hint01.png", 1, 1, 0, 0, 0, 0},
        {"zv_tex_hint_gold.png", 1, 1, 0, 0, 0, 0},
        {"zv_bg_account.png", 1, 1, 0, 0, 0, 0},
        {"zv_tex_get.png", 1, 1, 0, 150, 0, 0},
        // Cells: a frame fits the board's pitch.
        {"bt/bt_danzhu_in.png", 4, 1, 75, 84, 30, 48},
        {"bt/bt_longhuli.png", 4, 1, 115, 123, 30, 48},
        {"bt/bt_GYJli.png", 4, 1, 140, 204, 44, 62},
        // Buttons, four frames each.
        {"bt/bt_zuhe_qianN.png", 4, 1, 60, 83, 0, 39},
        {"bt/zv_btn_enter.png", 4, 1, 0, 162, 0, 0},
        {"zhuihao/zv_add_btn_look.png", 4, 1, 0, 0, 0, 26},
        {"zhuihao/zv_zh_btn_lastpage.png", 4, 1, 0, 0, 0, 0},
        {"zhuihao/zv_zh_btn_nextpage.png", 4, 1, 0, 0, 0, 0},
        {"zhuihao/zv_zh_btn_close.png", 4, 1, 0, 0, 0, 0},
        {"zhuihao/zv_add_btn_add.png", 4, 1, 0, 0, 0, 0},
        {"bt/zv_btn_public.png", 4, 1, 0, 80, 0, 40},
        {"bt/bt_danzhu.png", 4, 1, 0, 120, 0, 52},
        {"bt/bt_zuhe.png", 4, 1, 0, 120, 0, 52},
        {"bt/bt_longhu.png", 4, 1, 0, 120, 0, 52},
        {"bt/bt_gyj.png", 4, 1, 0, 120, 0, 52},
        {"bt/bt_guankan.png", 4, 1, 0, 120, 0, 52},
        {"bt/bt_xiazhujilu.png", 4, 1, 0, 132, 0, 67},
        {"bt/bt_wangqikaijiang.png", 4, 1, 0, 148, 0, 67},
        {"bt/bt_queren.png", 4, 1, 0, 159, 0, 105},
        {"bt/bt_zhuihao.png", 4, 1, 0, 178, 0, 105},
        {"bt/bt_bangzhu.png", 4, 1, 0, 158, 0, 105},
        {"bt/bt_front.png", 4, 1, 57, 105, 0, 0},
        // Digit strips: ten cells 0..9.
        {"num/number_red.png", 10, 1, 0, 0, 0, 0},
        {"num/shownum.png", 10, 1, 0, 70, 0, 0},
        {"num/num_prilv.png", 10, 1, 0, 0, 0, 0},
        {"num/show_qi.png", 10, 1, 0, 13, 0, 0},
        {"num/rightup.png", 10, 1, 0, 12, 0, 25},
        {"num/beginidx_lan.png", 10, 1, 0, 0, 0, 0},
        {"num/beginidx_huang.png", 10, 1, 0, 0, 0, 0},
        {"num/midbig.png", 10, 1, 0, 0, 0, 0},
        {"num/zv_num_get.png", 10, 1, 0, 0, 0, 0},
        {"num/zv_num_gold.png", 10, 1, 0, 0, 0, 0},
        {"zhuihao/zv_zh_num.png", 10, 1, 0, 0, 0, 0},
        {"lutime/zv_num_gametime.png", 10, 1, 0, 0, 0, 0},
        // Own image strips.
        {"zhuihao/zv_zh_bg.png", 1, 1, 0, 0, 0, 0},
        {"zhuihao/zv_add_bg_look.png", 1, 1, 0, 0, 0, 0},
        {"lutime/zv_txt_gametime.png", 1, 1, 0, 66, 0, 0},
        {"lutime/zv_sign_colon.png", 1, 1, 0, 9, 0, 0},
        {"lutime/zv_sign_line.png", 1, 1, 0, 0, 0, 0},
    };
    // The car pictures are numbered 1 to 10 without a leading zero. Two per car add 20 entries to
    // the 101 of the table, which gives the 121 the first test expects.
    for (int car = 1; car <= 10; ++car) {
        list.push_back({"car/zv_image_s_car" + std::to_string(car) + ".png", 1, 1, 0, 93, 0, 32});
        list.push_back({"end/zv_image_car" + std::to_string(car) + ".png", 1, 1, 0, 285, 0, 300});
    }
    return list;
}

TEST_F(Pack, EveryImageExistsDecodesAndFitsItsFrames)
{
    const std::vector<ImageCase> list = Checklist();
    // Change this number together with the table; otherwise a line dropped by mistake would
    // quietly end the checks on its image.
    EXPECT_EQ(list.size(), 121u) << "the checklist itself lost or gained an entry";
    for (const ImageCase& c : list) {
        SCOPED_TRACE(c.path);
        const Surface image = LoadImage(c.path);
        // Must stop the test here, since the lines below read through image. The size checks use
        // EXPECT, so one misfit does not hide those of later images.
        ASSERT_NE(image, nullptr) << IMG_GetError();
        // A remainder would make the integer division below round down, and every frame after the
        // first would be cut at a shifted place.
        EXPECT_EQ(image->w % c.columns, 0) << "width " << image->w << " for " << c.columns << " columns";
        EXPECT_EQ(image->h % c.rows, 0) << "height " << image->h << " for " << c.rows << " rows";
        const int fw = image->w / c.columns, fh = image->h / c.rows;
        // Even with no lower bound a frame must have one pixel; an image 3 wide cut into 4 columns
        // would give a frame width of 0.
        EXPECT_GE(fw, std::max(1, c.minW));
        EXPECT_GE(fh, std::max(1, c.minH));
        // 0 stands for no bound, so comparing against it unguarded would fail every image.
        if (c.maxW > 0) {
            EXPECT_LE(fw, c.maxW);
        }
        if (c.maxH > 0) {
            EXPECT_LE(fh, c.maxH);
        }
    }
}

TEST_F(Pack, GameIconIsASquarePictureWithAnOpaqueMiddle)
{
    // The icon lies outside kImages, so LoadImage cannot be used and its conversion is repeated
    // here.
    Surface icon(IMG_Load((kPack + "/Zelvaran/Icons/128.png").c_str()));
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    Surface rgba(SDL_ConvertSurfaceFormat(icon.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, rgba->h);
    EXPECT_GE(rgba->w, 32);
    // For an icon 128 pixels wide this probes the pixel at 64, 64.
    EXPECT_EQ(Alpha(Pixel(rgba.get(), rgba->w / 2, rgba->h / 2)), 255);
}

TEST_F(Pack, FourFrameStripsShowFourDifferentFrames)
{
    for (const ImageCase& c : Checklist()) {
        // The entries with four columns all have one row, so comparing over the full image height
        // compares whole frames.
        if (c.columns != 4)
            continue;
        SCOPED_TRACE(c.path);
        const Surface image = LoadImage(c.path);
        ASSERT_NE(image, nullptr);
        const int fw = image->w / 4;
        // Starting b after a visits each of the 6 pairs once and never compares a frame with
        // itself.
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE(SameRegion(image.get(), a * fw, b * fw, fw, image->h)) << "frames " << a << " and " << b;
    }
}

TEST_F(Pack, DigitStripsHoldTenDistinctVisibleDigits)
{
    for (const ImageCase& c : Checklist()) {
        if (c.columns != 10)
            continue;
        SCOPED_TRACE(c.path);
        const Surface image = LoadImage(c.path);
        ASSERT_NE(image, nullptr);
        // The width of one digit's cell; digit d covers the columns from d * cw up to, but not
        // including, (d + 1) * cw.
        const int cw = image->w / 10;
        for (int d = 0; d < 10; ++d) {
            int inked = 0;
            // Only pixels more than half opaque count as ink, so a faint shadow or soft edge does
            // not pass for a digit.
            for (int y = 0; y < image->h; ++y)
                for (int x = 0; x < cw; ++x)
                    inked += Alpha(Pixel(image.get(), d * cw + x, y)) > 128 ? 1 : 0;
            EXPECT_GE(inked, 6) << "digit " << d << " is (nearly) empty";
            // Digits before d were already compared with it, so each strip gets 45 comparisons.
            for (int e = d + 1; e < 10; ++e)
                EXPECT_FALSE(SameRegion(image.get(), d * cw, e * cw, cw, image->h)) << "digits " << d << " and " << e;
        }
    }
}

// Sizes that depend on each other across files.
TEST_F(Pack, RelatedImagesAgreeOnTheirSizes)
{
    const Surface colon = LoadImage("lutime/zv_sign_colon.png");
    const Surface line = LoadImage("lutime/zv_sign_line.png");
    const Surface hours = LoadImage("lutime/zv_num_gametime.png");
    const Surface tyre = LoadImage("animation/zv_eff_tyre.png");
    const Surface header = LoadImage("nowbet.png");
    const Surface wait = LoadImage("nowwait.png");
    const Surface rightup = LoadImage("num/rightup.png");
    const Surface thumb = LoadImage("help/btn_roll.png");
    const Surface rollUp = LoadImage("help/btn_roll_up.png");
    // Checked together before any size is read, as the lines below go through all nine pointers.
    ASSERT_TRUE(colon && line && hours && tyre && header && wait && rightup && thumb && rollUp);
    // The game-time digits advance by the colon's width.
    EXPECT_EQ(hours->w / 10, colon->w);
    // The line sign has to take the same step as the colon and the digits.
    EXPECT_EQ(line->w, colon->w);
    EXPECT_EQ(wait->h % 2, 0) << "only the upper half is drawn during a long wait";
    // The countdown digits start 35 pixels down; digits 25 high, the most Checklist allows, need a
    // header of at least 60.
    EXPECT_GE(header->h, 35 + rightup->h) << "the countdown line lies on the header";
    // Both strips hold four frames, so the widths of single frames are compared.
    EXPECT_EQ(rollUp->w / 4, thumb->w / 4) << "roll buttons as wide as the thumb";
    for (int car = 1; car <= 10; ++car) {
        SCOPED_TRACE(car);
        const Surface image = LoadImage("car/zv_image_s_car" + std::to_string(car) + ".png");
        ASSERT_NE(image, nullptr);
        // Tyres are drawn at x + 10 and x + 80, y + 14.
        EXPECT_GE(image->w, 80 + tyre->w / 3);
        // On a car 32 high this leaves 18 pixels for the tyre.
        EXPECT_LE(tyre->h, image->h - 14);
    }
}

TEST_F(Pack, TrackTilesAtItsWrap)
{
    const Surface track = LoadImage("backin.png");
    ASSERT_NE(track, nullptr);
    // Sums the absolute differences of red, green and blue down two columns and divides by the
    // height, giving a value from 0 to 765 per row. The shift stops before 24, so alpha is left
    // out.
    auto columnDifference = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < track->h; ++y) {
            const uint32_t p = Pixel(track.get(), a, y), q = Pixel(track.get(), b, y);
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        }
        return sum / track->h;
    };
    double inside = 0;
    // A track of w columns has w - 1 neighbouring pairs, which is why the sum is divided by that
    // number below.
    for (int x = 0; x + 1 < track->w; ++x)
        inside += columnDifference(x, x + 1);
    inside /= track->w - 1;
    // Across the wrap the last column meets the first as any two neighbours inside do.
    EXPECT_LE(columnDifference(track->w - 1, 0), 1.5 * inside + 1.0);
}

TEST_F(Pack, OpaqueWhereTheFrameCoversAndClearOverTheRace)
{
    const Surface frame = LoadImage("background2.png");
    ASSERT_NE(frame, nullptr);
    struct Probe {
        int x, y;
        bool clear;
    };
    // The probes sit close to the edges of the opening. 21, 78 is clear while 20, 77 is covered,
    // and 942 is clear while 944 is covered. The clear corners span 922 by 512 pixels, the least
    // size Checklist asks of endshow.png.
    const Probe probes[] = {{21, 78, true}, {942, 589, true}, {480, 330, true}, {10, 300, false},
                            {1100, 300, false}, {600, 650, false}, {20, 77, false}, {944, 300, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        // Exact values on purpose: a half-transparent pixel fails either way, whether it dims the
        // race or lets it show through the frame.
        EXPECT_EQ(Alpha(Pixel(frame.get(), p.x, p.y)), p.clear ? 0 : 255);
    }
}

// The records panel's texts start at x 990 (its period column) and its rim lies left of them;
// the betting board, drawn over the table from x 0, ends left of that rim, and so do the
// combination-type buttons standing on the board at x 910.
TEST_F(Pack, RecordsPanelRimLiesLeftOfItsTextsAndTheBoardLeftOfTheRim)
{
    // Screen positions. The board's top lies at y 62, while its left edge is at x 0, so an x in
    // the board's image is also an x on screen.
    constexpr int kPeriodX = 990, kBetTextX = 1038, kBoardY = 62, kComboButtonX = 910;
    const Surface table = LoadImage("background.jpg");
    const Surface board = LoadImage("up_danzhu.png");
    const Surface combo = LoadImage("bt/bt_zuhe_qianN.png");
    ASSERT_TRUE(table && board && combo);
    // Thresholds instead of one exact colour, because JPEG shifts values slightly. Red 200, green
    // 160, blue 80 passes; a grey of 200 in all channels fails, as red minus blue is 0.
    auto gold = [](uint32_t p) {
        const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        return r > 140 && g > 110 && r - b > 50;  // kGold, through JPEG
    };
    // The rim's columns near the panel's left edge in row y of the table: first and last.
    auto rim = [&](int y, int& first, int& last) {
        // Both stay -1 when the row has no gold; the caller checks first for that.
        first = last = -1;
        // The scan runs on past x 990, so that a rim reaching into the period column is seen and
        // not cut off. last is the rightmost gold pixel in the range, even if it is apart from the
        // rim.
        for (int x = 960; x < kBetTextX; ++x) {
            if (gold(Pixel(table.get(), x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
    };
    for (int row = 0; row < 11; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        // One row of pixels in each of the 11 text rows, from y 125 for row 0 to y 525 for row 10.
        const int y = 119 + 40 * row + 6;
        int first = 0, last = 0;
        rim(y, first, last);
        ASSERT_GE(first, 0) << "no rim";
        EXPECT_LT(last, kPeriodX - 1) << "the rim reaches the period column";

        // lastGold starts at -2, not -1: with -1 a gold pixel at x 0 would look like the
        // continuation of a run and boardRim would never be set to 0.
        int boardRight = -1, lastGold = -2, boardRim = -1;  // boardRim: the start of the last gold run
        for (int x = 0; x < board->w; ++x) {
            // Turns the screen row into a row of the board's image: y 125 becomes 63 and y 525
            // becomes 463.
            const uint32_t p = Pixel(board.get(), x, y - kBoardY);
            if (Alpha(p) == 0)
                continue;
            // Any pixel that is not fully transparent counts as board, so a soft shadow must stay
            // clear of the rim too.
            boardRight = x;
            if (gold(p)) {
                // A run continues only if the pixel just before was gold. With gold at 5 to 7 and
                // at 915 to 916, boardRim is set to 5, then to 915, and stays there at 916, so it
                // ends as the left edge of the rightmost run.
                boardRim = lastGold == x - 1 ? boardRim : x;
                lastGold = x;
            }
        }
        EXPECT_LT(boardRight, first) << "the board covers the records panel's rim";
        // This also catches the -1 left when the row has no gold, and gold ornaments that lie only
        // further left.
        ASSERT_GE(boardRim, kComboButtonX) << "the board has no right rim";
        const int frameW = combo->w / 4;
        for (int state = 0; state < 4; ++state) {
            // The rightmost visible column of this state's frame, measured along the button's
            // middle row.
            int buttonRight = -1;
            for (int x = 0; x < frameW; ++x)
                if (Alpha(Pixel(combo.get(), state * frameW + x, combo->h / 2)) > 0)
                    buttonRight = x;
            // Each state is checked, since one may be drawn wider than the others. A button
            // visible up to its column 59 ends at x 969, so the rim may start at 970 at the
            // earliest.
            EXPECT_LT(kComboButtonX + buttonRight, boardRim) << "state " << state;
        }
    }
}

// Elements placed from layout files: the file next to the image holds the tag, and the element
// lies on the screen and inside the panel it belongs to.
TEST_F(Pack, LayoutFilesPlaceEveryTaggedElement)
{
    // tag picks the record in the layout file, and frames is the number of columns in the image.
    // panel is null for an element that is a panel itself; otherwise panel and panelTag name the
    // record that must enclose this one.
    struct Placement {
        const char* image;
        int tag;
        int frames;
        const char* panel;
        int panelTag;
    };
    const Placement placements[] = {
        {"zhuihao/zv_zh_bg.png", 1, 1, nullptr, 0},
        {"zhuihao/zv_add_bg_look.png", 5, 1, nullptr, 0},
        {"zhuihao/zv_zh_btn_close.png", 4, 4, "zhuihao/zv_zh_bg.png", 1},
        {"zhuihao/zv_zh_btn_close.png", 6, 4, "zhuihao/zv_add_bg_look.png", 5},
        {"zhuihao/zv_add_btn_add.png", 7, 4, "zhuihao/zv_add_bg_look.png", 5},
        {"zhuihao/zv_zh_btn_lastpage.png", 2, 4, "zhuihao/zv_zh_bg.png", 1},
        {"zhuihao/zv_zh_btn_nextpage.png", 3, 4, "zhuihao/zv_zh_bg.png", 1},
    };
    // Derives the layout file's path from the image's, requires the file to read completely, then
    // looks up the tag and fills record. The checks inside are EXPECT because ASSERT returns
    // without a value and so cannot stand in a lambda returning bool; the caller asserts on the
    // result.
    auto place = [](const std::string& image, int tag, ATT_RECORD& record) {
        char path[layout::kPathBufferSize];
        EXPECT_TRUE(layout::DerivePath((kImages + image).c_str(), path));
        std::vector<ATT_RECORD> all;
        EXPECT_EQ(layout::ReadFile(path, all), layout::ReadResult::kComplete) << path;
        return layout::FindRecord(path, tag, record) == layout::Lookup::kFound;
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message() << p.image << " tag " << p.tag);
        ATT_RECORD record{};
        ASSERT_TRUE(place(p.image, p.tag, record));
        EXPECT_NE(record.Att, ATT_KIND_FRAMES);
        if (record.Att == ATT_KIND_PAGES) {
            // Only the low 16 bits hold the count looked at here: 0x10004 gives 4.
            EXPECT_GE(record.pageNum & 0xFFFF, 1) << "a strip of no frames cannot be divided";
        }
        const Surface image = LoadImage(p.image);
        ASSERT_NE(image, nullptr);
        // On screen one frame is shown at a time, so the width of a single frame must fit, not
        // that of the strip.
        const int w = image->w / p.frames;
        EXPECT_GE(record.posX, 0);
        EXPECT_GE(record.posY, 0);
        // posX + w is the first column after the element, so equality is allowed: 80 pixels at x
        // 1200 end exactly at the screen's edge.
        EXPECT_LE(record.posX + w, 1280);
        EXPECT_LE(record.posY + image->h, 720);
        if (p.panel == nullptr)
            continue;
        ATT_RECORD panel{};
        // The panel needs its own tag, as the same close button image is placed on two panels,
        // under tag 4 on one and tag 6 on the other.
        ASSERT_TRUE(place(p.panel, p.panelTag, panel));
        const Surface panelImage = LoadImage(p.panel);
        ASSERT_NE(panelImage, nullptr);
        // Both records hold screen positions, so they are compared directly, without adding the
        // panel's origin.
        EXPECT_GE(record.posX, panel.posX);
        EXPECT_GE(record.posY, panel.posY);
        EXPECT_LE(record.posX + w, panel.posX + panelImage->w);
        EXPECT_LE(record.posY + image->h, panel.posY + panelImage->h);
    }
}

// A file that cannot be opened gives an empty vector and no error; Mp3Seconds answers -1 for that.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Seconds of MPEG audio layer III, by walking its frame headers; -1 when the bytes are not that.
double Mp3Seconds(const std::vector<uint8_t>& b)
{
    // Bit rates in kbit/s, indexed by the upper four bits of the third header byte. The zeros at
    // both ends mark indexes without a usable rate, which are refused below.
    static constexpr int kRates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kRates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kSampleRates[] = {44100, 48000, 32000, 0};
    size_t i = 0;
    // Skips an ID3v2 tag: 10 bytes of header plus a size stored with 7 bits per byte. Size bytes
    // 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the audio starts at 267.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        i = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    double seconds = 0;
    int frames = 0;
    while (i + 4 <= b.size()) {
        // A frame starts with 11 set bits, and the layer bits must read 1, which stands for layer
        // III.
        if (b[i] != 0xFF || (b[i + 1] & 0xE0) != 0xE0 || ((b[i + 1] >> 1) & 3) != 1)
            return frames > 0 && b.size() - i == 128 ? seconds : -1;  // an ID3v1 tag may end it
        const int version = (b[i + 1] >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int divisor = version == 3 ? 1 : version == 2 ? 2 : 4;
        const int* rates = version == 3 ? kRates1 : kRates2;
        const int bitrate = rates[b[i + 2] >> 4];
        // The table holds the MPEG 1 rates; MPEG 2 halves them and MPEG 2.5 quarters them, so
        // 44100 becomes 22050 or 11025.
        const int rate = kSampleRates[(b[i + 2] >> 2) & 3] / divisor;
        // Version 1 is reserved. This has to come before the length is worked out, which divides
        // by rate.
        if (version == 1 || bitrate == 0 || rate == 0)
            return -1;
        const int samples = version == 3 ? 1152 : 576;
        // The frame's size in bytes, header included, plus one if the padding bit is set. MPEG 1
        // at 128 kbit/s and 44100 Hz gives 144 * 128 * 1000 / 44100 = 417, or 418 with padding.
        // The rates let through above keep it at 24 or more, so the walk always moves on.
        const size_t length = static_cast<size_t>(samples / 8 * bitrate * 1000 / rate + ((b[i + 2] >> 1) & 1));
        // Summed frame by frame, so a stream with a changing bit rate is measured correctly too.
        // An MPEG 1 frame at 44100 Hz adds about 0.026 seconds.
        seconds += static_cast<double>(samples) / rate;
        ++frames;
        i += length;
    }
    // Reached when fewer than four bytes are left; without a single frame, as with empty input,
    // the result is still -1.
    return frames > 0 ? seconds : -1;
}

TEST_F(Pack, SoundsAreRealAudioOfFittingLength)
{
    struct SoundCase {
        const char* path;
        double minSeconds, maxSeconds;
    };
    // The bounds are loose, so a sound may be reshaped without touching the test as long as it
    // still fits its moment.
    const SoundCase sounds[] = {
        {"Zelvaran/Sounds/dianji.mp3", 0.02, 1.0},       {"Zelvaran/Sounds/fanye.wav", 0.05, 2.0},
        {"Zelvaran/Sounds/daoshu.wav", 0.02, 1.0},       {"Zelvaran/Sounds/qipao.mp3", 0.2, 3.0},
        {"Zelvaran/Sounds/car.mp3", 10.0, 30.0},         {"Zelvaran/Sounds/banjiang.mp3", 0.5, 5.0},
        {"Pelmorant/Sounds/START_WARN.mp3", 0.1, 1.0},
    };
    for (const SoundCase& s : sounds) {
        SCOPED_TRACE(s.path);
        const std::string path = kPack + "/" + s.path;
        double seconds = -1;
        if (std::string(s.path).find(".wav") != std::string::npos) {
            SDL_AudioSpec format;
            Uint8* buffer = nullptr;
            Uint32 length = 0;
            ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &buffer, &length), nullptr) << SDL_GetError();
            // Bytes for one sample across all channels: 16-bit stereo takes 4, so 176400 bytes at
            // 44100 Hz last 1 second.
            const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
            seconds = static_cast<double>(length) / frameBytes / format.freq;
            // SDL allocated the buffer, so it has to be released through SDL; only length and
            // format are needed by then.
            SDL_FreeWAV(buffer);
        } else {
            seconds = Mp3Seconds(ReadBytes(path));
            ASSERT_GT(seconds, 0) << "not an MPEG layer III stream";
        }
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
    }
}

struct Outcome {
    int status;  // exit status, or -1 when the generator did not exit normally
    std::string stderrText;
};

// Runs the generator with args, extra "NAME=value" entries in its environment, stderr kept.
Outcome RunGenerator(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {})
{
    // The process id keeps test processes running at the same time from writing to one file.
    const std::string errFile = ::testing::TempDir() + "packgen_stderr_" + std::to_string(getpid());
    // By convention the first argument is the program itself. It must be inserted before argv is
    // filled, because inserting moves the strings the pointers lead to.
    args.insert(args.begin(), ZELVARAN_PACKGEN);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The extra entries come first because getenv commonly returns the first match, so they win
    // over an inherited variable of the same name.
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the file as descriptor 2 in the child only; the test's own stderr is not touched.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH. It returns an error number on
    // failure, so 0 means the child was created.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome{-1, {}};
    int status = 0;
    // The order matters: pid is valid only after a successful spawn, and status only after
    // waitpid. A child ended by a signal fails WIFEXITED and leaves -1.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    // Read only after the wait, when the child has finished writing.
    const std::vector<uint8_t> text = ReadBytes(errFile);
    outcome.stderrText.assign(text.begin(), text.end());
    std::filesystem::remove(errFile);
    return outcome;
}

// The generator run again gives the same bytes: nothing in the pack depends on the clock.
TEST_F(Pack, RegeneratingGivesTheSameBytes)
{
    const std::string out = ::testing::TempDir() + "pack_again_" + std::to_string(getpid());
    const Outcome run = RunGenerator({"--out", out, "--lame", ZELVARAN_LAME});
    // Must stop here on failure, as the directory iterator below throws if out was never created.
    ASSERT_EQ(run.status, 0) << run.stderrText;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), out).string();
        SCOPED_TRACE(relative);
        // The same relative path is looked up in the built pack; a file missing there reads as
        // empty and so differs from one with content.
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(kPack + "/" + relative));
        ++files;
    }
    // The loop walks the new output only, so a run that wrote too few files would pass every
    // comparison; the count catches that.
    EXPECT_EQ(files, 135);
    std::filesystem::remove_all(out);
}

// A pack that cannot be made whole fails the build: non-zero exit and one line naming the cause.
TEST_F(Pack, GeneratorFailsLoudlyWhenItCannotMakeThePack)
{
    const std::string scratch = ::testing::TempDir() + "packgen_fail_" + std::to_string(getpid());
    // Also creates scratch itself, which the files written below need.
    std::filesystem::create_directories(scratch + "/nofonts");
    // An ordinary file where a folder would be needed: no directory can be made beneath it, so
    // output paths under it must fail.
    const std::string blocker = scratch + "/a_file";
    std::ofstream(blocker) << "not a folder";
    const std::string fontConfig = scratch + "/fonts.conf";
    // A font configuration whose only folder is empty, so that the generator finds no font
    // whatever the machine has installed. The temporary stream closes at the end of the statement,
    // before any run reads the file.
    std::ofstream(fontConfig) << "<?xml version=\"1.0\"?><fontconfig><dir>" << scratch
                              << "/nofonts</dir><cachedir>" << scratch << "/cache</cachedir></fontconfig>";
    struct FailureCase {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        // A piece of text that must occur somewhere in stderr.
        const char* cause;
    };
    const std::string out = scratch + "/out";
    // Each case has one thing wrong, so the cause found is the one meant. The two encoder cases
    // differ: one path does not exist and cannot be started, while /bin/false starts and then
    // exits with a failure.
    const FailureCase cases[] = {
        {"output under a file", {"--out", blocker + "/pack", "--lame", ZELVARAN_LAME}, {}, "cannot create"},
        {"contact sheet under a file",
         {"--out", out, "--lame", ZELVARAN_LAME, "--contact-sheet", blocker + "/sheet.png"}, {}, "cannot create"},
        {"no Chinese font", {"--out", out, "--lame", ZELVARAN_LAME}, {"FONTCONFIG_FILE=" + fontConfig}, "font"},
        {"encoder missing", {"--out", out, "--lame", scratch + "/no_lame"}, {}, "cannot start"},
        {"encoder failing", {"--out", out, "--lame", "/bin/false"}, {}, "failed to encode"},
        {"no output folder", {"--lame", ZELVARAN_LAME}, {}, "usage"},
        {"option without its value", {"--out", out, "--lame"}, {}, "needs a value"},
        {"unknown option", {"--out", out, "--lame", ZELVARAN_LAME, "--fast"}, {}, "unknown option"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunGenerator(c.args, c.env);
        // Exactly 2, which tells a reported failure from a crash, where RunGenerator gives -1.
        EXPECT_EQ(run.status, 2);
        // Searching backwards from position 0 can match only at the start, so this tests that
        // stderr begins with the program's name.
        EXPECT_EQ(run.stderrText.rfind("zelvaran_packgen: ", 0), 0u) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.cause), std::string::npos) << run.stderrText;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
