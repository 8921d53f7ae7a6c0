// The demo view driven by a headless Host: drawing overloads and clipping read back as pixels,
// the platform button through injected input, timers, recordings and the frame loop.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

#include "DemoView.h"
#include "TestDir.h"
#include "platform/Afx.h"
#include "platform/ZRKHgeFont.h"
#include "platform/CGlobalUnits.h"
#include "platform/Host.h"
#include "platform/hge.h"
#include "platform/src/HostServices.h"

namespace {

// ReadPixel returns colours as 0xRRGGBB with no alpha byte, so the comparisons below are exact
// matches on all three channels.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kGrey = 0x808080;

// Each test gets its own pack directory, Host and dialog, so virtual time, recorded sends and
// sounds, and decoded images start afresh. No frame has run when a test body begins: a test that
// wants the view on screen must call RunFrame first, and some rely on the screen still being
// empty.
class DemoHost : public ::testing::Test {
protected:
    // The order matters: the pack must be on disk before the Host starts on its directory, and the
    // dialog needs a started Host. A failed ASSERT here makes gtest skip the test body, though
    // TearDown still runs, so the pointers may be null there.
    void SetUp() override
    {
        ASSERT_TRUE(demo::WritePack(mDir.path()));
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mDialog = std::make_unique<demo::DemoDialog>();
    }

    // The dialog goes before the Host whose services it uses. The directory is a plain member, so
    // it outlives both.
    void TearDown() override
    {
        mDialog.reset();
        mHost.reset();
    }

    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
    std::unique_ptr<demo::DemoDialog> mDialog;
};

// The window's scale on a display's usable area: kept when the window fits, else the largest
// that fits, never below the smallest scale.
TEST(WindowScale, FitsTheWindowToTheUsableArea)
{
    // Each case gives the wanted scale, the usable area and the expected result. The window is
    // 1280 x 720 at scale 1, so 1.5 on 1600 x 900 would need 1080 rows and is cut to 900 / 720 =
    // 1.25, while 1024 columns give 1024 / 1280 = 0.8. An area of 0 x 0 leaves the wanted scale
    // alone.
    const struct {
        float scale;
        int width, height;
        float fitted;
    } cases[] = {
        {1.5f, 1600, 900, 1.25f},    // 1920x1080: the height decides
        {2.0f, 1600, 860, 860.0f / 720}, // a panel takes 40 rows
        {1.25f, 1600, 900, 1.25f},   // exactly the area
        {1.0f, 1920, 1080, 1.0f},
        {1.0f, 1024, 768, 0.8f},     // the width decides
        {0.5f, 0, 0, 0.5f},          // area unknown
        {8.0f, 100, 50, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " on " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const float fitted = platform::FitScale(c.scale, c.width, c.height);
        EXPECT_FLOAT_EQ(fitted, c.fitted);
        // Two cases cannot promise a fit: the unknown area, and the smallest scale, where the
        // window is still 320 x 180 on an area of 100 x 50. The sizes are rounded because 720 *
        // (860 / 720) in float may land a hair off 860.
        if (c.width > 0 && c.fitted > 0.25f) {
            EXPECT_LE(std::lround(platform::kScreenWidth * fitted), c.width);
            EXPECT_LE(std::lround(platform::kScreenHeight * fitted), c.height);
        }
    }
}

TEST_F(DemoHost, DrawsEveryImageOverloadWhereItsHotSpotAndRegionSay)
{
    mHost->RunFrame();
    struct Case {
        const char* what;
        int x;
        int y;
        uint32_t colour;
    };
    // The probes sit a few pixels to either side of an edge or of the middle, so a shifted origin,
    // a wrong size or a swapped half changes the colour read. Green at the left of the region
    // case, for instance, shows that the source offset was honoured, not just the width.
    const Case cases[] = {
        {"whole image, left half", 12, 12, kRed},
        {"whole image, right half", 25, 12, kGreen},
        {"region: its right half only", 102, 12, kGreen},
        {"region: nothing past its width", 112, 12, kBlack},
        {"scaled 2x about the centre, left", 182, 22, kRed},
        {"scaled 2x about the centre, right", 218, 58, kGreen},
        {"scaled 2x: nothing past the scaled size", 222, 40, kBlack},
        {"rotated half a turn: right half now left", 293, 40, kGreen},
        {"rotated half a turn: left half now right", 307, 40, kRed},
        {"region scaled 3x wide", 428, 20, kRed},
        {"region scaled 3x: ends at 430", 432, 20, kBlack},
        {"region rotated 0 and scaled 2x", 518, 48, kGreen},
        {"sprite colour tints white to green", 655, 15, kGreen},
        {"drawExLayer draws after the passes", 1005, 15, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mHost->ReadPixel(c.x, c.y), c.colour);
    }
    // Half of 255 is 127.5 and the rounding is left to the renderer, hence a tolerance on red.
    // Green and blue have nothing to blend, so they must stay exactly 0.
    const uint32_t faded = mHost->ReadPixel(602, 12);
    EXPECT_NEAR(static_cast<int>(faded >> 16), 128, 2) << "half opacity over black";
    EXPECT_EQ(faded & 0xFFFF, 0u);
}

constexpr float kQuarterTurn = 1.5707964f;

// All overloads are held to one rule: the hot spot lands on the given point, and scaling and
// rotation happen about it. Each case draws the same image at (100, 100) and checks the square to
// the pixel.
TEST_F(DemoHost, EveryImageOverloadPutsTheHotSpotOnThePointGiven)
{
    // two.png is 20 x 20, red left half, green right half; its hot spot is (5, 3).
    ZRKHgeImage* two = new ZRKHgeImage("demo/two.png", true);
    // The two coordinates differ and neither is the centre, so an overload that ignores the hot
    // spot, swaps x and y or turns about the middle misses its square.
    two->SetHotSpot(5.0f, 3.0f);
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers; the graphics
        // and the image must come in as arguments.
        void (*draw)(gcn::Graphics&, ZRKHgeImage*);
        int left, top, right, bottom;  // the drawn square, inclusive, for a point of (100, 100)
    };
    // Unscaled, the left edge is 100 - 5 = 95 and the right one 95 + 19 = 114; the rows run from
    // 97 to 116. At scale 2 the hot spot is 10 and 6 pixels in, giving 90..129 and 94..133. A
    // clockwise quarter turn sends an offset (dx, dy) to (-dy, dx), so columns run from 100 - 17 =
    // 83 to 102 and rows from 95 to 114.
    const Case cases[] = {
        {"point", [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100, 100, 1); }, 95, 97, 114, 116},
        {"region", [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, 1); }, 95, 97,
         114, 116},
        {"rotated 0, scale 1",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 0.0f, 1.0f, 1.0f); }, 95, 97, 114, 116},
        {"region scaled 1",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, 1.0f, 1.0f); }, 95, 97,
         114, 116},
        {"region rotated 0, scale 1",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, 0.0f, 1.0f, 1.0f); }, 95,
         97, 114, 116},
        // Scaling is about the hot spot: twice as far from it up and to the left.
        {"rotated 0, scale 2",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 0.0f, 2.0f, 2.0f); }, 90, 94, 129, 133},
        {"region scaled 2",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, 2.0f, 2.0f); }, 90, 94,
         129, 133},
        {"region rotated 0, scale 2",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, 0.0f, 2.0f, 2.0f); }, 90,
         94, 129, 133},
        // guichan's own form puts the region's top-left on the point, whatever the hot spot.
        {"guichan's region form", [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 0, 0, 100, 100, 20, 20); }, 100,
         100, 119, 119},
        // A quarter turn clockwise about the hot spot: the red half on top, the green below.
        {"rotated a quarter turn",
         [](gcn::Graphics& g, ZRKHgeImage* i) { g.drawImage(i, 100.0f, 100.0f, kQuarterTurn, 1.0f, 1.0f); }, 83, 95,
         102, 114},
        {"region rotated a quarter turn",
         [](gcn::Graphics& g, ZRKHgeImage* i) {
             g.drawImage(i, 100.0f, 100.0f, 20, 20, 0, 0, kQuarterTurn, 1.0f, 1.0f);
         },
         83, 95, 102, 114},
    };
    gcn::Graphics& g = *mHost->Services().graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A clean frame (the demo draws nothing near (100, 100)), replayed though unchanged.
        mHost->Services().graphics->Invalidate();
        // The frame must come before the test's own drawing: it wipes what the previous case left,
        // and drawing done afterwards between _beginDraw and _endDraw stays on the picture that
        // ReadPixel sees.
        mHost->RunFrame();
        g._beginDraw();
        c.draw(g, two);
        g._endDraw();
        // Two opposite corners inside and their four outer neighbours pin the square to one pixel
        // on every side. Red at the top left and green at the bottom right also hold for the
        // quarter turn, since there red is the upper half.
        EXPECT_EQ(mHost->ReadPixel(c.left, c.top), kRed);
        EXPECT_EQ(mHost->ReadPixel(c.right, c.bottom), kGreen);
        EXPECT_EQ(mHost->ReadPixel(c.left - 1, c.top), kBlack);
        EXPECT_EQ(mHost->ReadPixel(c.left, c.top - 1), kBlack);
        EXPECT_EQ(mHost->ReadPixel(c.right + 1, c.bottom), kBlack);
        EXPECT_EQ(mHost->ReadPixel(c.right, c.bottom + 1), kBlack);
    }
    // A negative scale mirrors the image about its hot spot: green left, red right.
    mHost->Services().graphics->Invalidate();
    mHost->RunFrame();
    g._beginDraw();
    // The image reaches 5 pixels left and 15 right of its hot spot; mirrored, it reaches 15 left
    // and 5 right. It therefore covers columns 85 to 104, and the rows stay 97 to 116.
    g.drawImage(two, 100.0f, 100.0f, 0.0f, -1.0f, 1.0f);
    // An empty clip area draws nothing.
    g.pushClipArea(gcn::Rectangle(200, 200, 0, 20));
    g.drawImage(two, 0, 0, 0, 0, 20, 20);
    g.popClipArea();
    g._endDraw();
    // The image would have started at the area's origin, (200, 200), so this pixel turns red if a
    // width of 0 is taken to mean no clipping.
    EXPECT_EQ(mHost->ReadPixel(200, 205), kBlack);
    EXPECT_EQ(mHost->ReadPixel(85, 97), kGreen);
    EXPECT_EQ(mHost->ReadPixel(104, 116), kRed);
    EXPECT_EQ(mHost->ReadPixel(84, 97), kBlack);
    EXPECT_EQ(mHost->ReadPixel(105, 116), kBlack);
}

// Opaque images must come through bit for bit when drawn plainly, yet still obey opacity and
// sprite colour. The test also checks when and how a texture is found to be opaque.
TEST_F(DemoHost, ImagesWithoutAlphaAreCopiedExactlyAndStillFadeAndTint)
{
    // A 24-bit PNG (no alpha channel) of two odd colours, and a JPEG.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(pixels, nullptr);
    const SDL_Rect left = {0, 0, 10, 10};
    const SDL_Rect right = {10, 0, 10, 10};
    // Every channel has a different value, so a swapped channel order or a rounding step in
    // blending shows up as a wrong number.
    SDL_FillRect(pixels, &left, SDL_MapRGB(pixels->format, 0x12, 0x34, 0x56));
    SDL_FillRect(pixels, &right, SDL_MapRGB(pixels->format, 0xFE, 0xDC, 0xBB));
    ASSERT_EQ(IMG_SavePNG(pixels, (mDir.path() + "/demo/rgb.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(pixels, (mDir.path() + "/demo/rgb.jpg").c_str(), 90), 0);
    SDL_FreeSurface(pixels);

    ZRKHgeImage* rgb = new ZRKHgeImage("demo/rgb.png", true);
    // Three objects name the same file on purpose: the opacity of one and the tint of another must
    // not leak into the plain copy, although they share pixels.
    ZRKHgeImage* faded = new ZRKHgeImage("demo/rgb.png", true);
    faded->SetAlpha(0.5f);
    ZRKHgeImage* tinted = new ZRKHgeImage("demo/rgb.png", true);
    // The colour is ARGB and the index -1 means all four corners of the sprite. Tinting multiplies
    // channel by channel, so 0xFEDCBB under pure green keeps only 0xDC and becomes 0x00DC00.
    tinted->getSprite()->SetColor(0xFF00FF00, -1);
    const ZRKHgeImage jpeg("demo/rgb.jpg", true);
    const ZRKHgeImage argb("demo/two.png", true);
    // Sizes from the files' headers, before any pixels are taken.
    EXPECT_EQ(jpeg.getWidth(), 20);
    EXPECT_EQ(jpeg.getHeight(), 10);
    EXPECT_EQ(rgb->getWidth(), 20);
    EXPECT_EQ(rgb->getHeight(), 10);

    mHost->RunFrame();
    gcn::Graphics& g = *mHost->Services().graphics;
    g._beginDraw();
    // The JPEG and the image with an alpha channel are drawn only so that their pixels get decoded
    // for the opacity checks at the end. Their colours are not compared here; JPEG is lossy and
    // would not match exactly.
    g.drawImage(&jpeg, 300, 100, 1);
    g.drawImage(&argb, 300, 200, 1);
    g.drawImage(rgb, 100, 100, 1);
    g.drawImage(faded, 100, 200, 1);
    g.drawImage(tinted, 100, 300, 1);
    g._endDraw();
    EXPECT_EQ(mHost->ReadPixel(102, 102), 0x123456u);
    EXPECT_EQ(mHost->ReadPixel(115, 105), 0xFEDCBBu);
    // The probe is in the right half, 0xFEDCBB, so red should be near 127 and blue near 93, give
    // or take the renderer's rounding.
    const uint32_t half = mHost->ReadPixel(115, 205);
    EXPECT_NEAR(static_cast<int>(half >> 16), 0xFE / 2, 2) << "half opacity over black";
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xBB / 2, 2);
    EXPECT_EQ(mHost->ReadPixel(115, 305), 0x00DC00u) << "the sprite colour tints it";
    // Known once drawn: what decoding found.
    EXPECT_TRUE(rgb->getTexture()->opaque);
    EXPECT_TRUE(jpeg.getTexture()->opaque);
    EXPECT_TRUE(argb.getTexture()->opaque) << "an alpha channel of 255 everywhere says nothing";
}

TEST_F(DemoHost, RegionsReachingPastTheIntegerRangeDrawWhatLiesInsideTheImage)
{
    // Source offset plus size overflows an int here: 10 + INT_MAX and 5 + INT_MAX. The region has
    // to be cut to the image without wrapping to a negative end, which would draw nothing.
    ZRKHgeImage* two = new ZRKHgeImage("demo/two.png", true);
    gcn::Graphics& g = *mHost->Services().graphics;
    g._beginDraw();
    // The region starts at column 10, the first green one, so what remains is 10 columns wide and
    // the pixel at x = 105 comes from column 15.
    g.drawImage(two, 100.0f, 100.0f, INT_MAX, 20, 10, 0, 1);
    // This one goes through the scaling overload and overflows in height instead. It starts at row
    // 5, so the pixel at y = 210 comes from row 15 of the red half.
    g.drawImage(two, 100.0f, 200.0f, 20, INT_MAX, 0, 5, 1.0f, 1.0f);
    g._endDraw();
    EXPECT_EQ(mHost->ReadPixel(105, 110), kGreen) << "the right half, to the image's edge";
    EXPECT_EQ(mHost->ReadPixel(105, 210), kRed) << "from row 5 down to the image's edge";
}

// Positions no pixel can hold (an animation file may give them) are drawn nowhere on screen, and
// the frame after them is drawn as usual.
TEST_F(DemoHost, ImagesFarBeyondTheIntegerRangeDrawNothingOnScreen)
{
    ZRKHgeImage* two = new ZRKHgeImage("demo/two.png", true);
    gcn::Graphics& g = *mHost->Services().graphics;
    // An int ends at about 2.147e9 either way, so every place has a coordinate outside it.
    // Converting such a float to int is undefined in C++, and a wrapped result could land on the
    // screen.
    const struct {
        float x, y;
    } places[] = {{3.0e9f, 100.0f}, {100.0f, -3.0e9f}, {-2.2e9f, 2.2e9f}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        mHost->Services().graphics->Invalidate();
        mHost->RunFrame();
        g._beginDraw();
        // The three calls cover the plain region, the rotating overload at angle 0 and a real
        // quarter turn.
        g.drawImage(two, place.x, place.y, 20, 20, 0, 0, 1);
        g.drawImage(two, place.x, place.y, 0.0f, 1.0f, 1.0f);
        g.drawImage(two, place.x, place.y, 20, 20, 0, 0, kQuarterTurn, 1.0f, 1.0f);
        g._endDraw();
        // A step of 3 cannot jump over an image 20 pixels wide.
        for (int x = 0; x < 300; x += 3) {
            ASSERT_EQ(mHost->ReadPixel(x, 100), kBlack) << x;
        }
    }
    // The ordinary draw shows that the extreme coordinates have not upset the graphics for later
    // calls.
    g._beginDraw();
    g.drawImage(two, 100.0f, 100.0f, 20, 20, 0, 0, 1);
    g._endDraw();
    EXPECT_EQ(mHost->ReadPixel(100, 105), kRed);
}

// NaN and infinity are tried as scale and as rotation, with and without a region. One such value
// is enough for the whole image to be left out.
TEST_F(DemoHost, ImagesWithANonFiniteScaleOrRotationAreNotDrawn)
{
    ZRKHgeImage* two = new ZRKHgeImage("demo/two.png", true);
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    gcn::Graphics& g = *mHost->Services().graphics;
    // No frame is run first, and that matters: the view's own red image covers (12, 12), which is
    // on the grid probed below, so the black check would fail.
    g._beginDraw();
    g.drawImage(two, 100.0f, 100.0f, 0.0f, nan, 1.0f);
    g.drawImage(two, 100.0f, 100.0f, 0.0f, 1.0f, inf);
    g.drawImage(two, 100.0f, 100.0f, nan, 1.0f, 1.0f);
    g.drawImage(two, 100.0f, 100.0f, 20, 20, 0, 0, inf, 1.0f, 1.0f);
    g._endDraw();
    for (int x = 0; x < 300; x += 3) {
        for (int y = 0; y < 300; y += 3) {
            ASSERT_EQ(mHost->ReadPixel(x, y), kBlack) << x << "," << y;
        }
    }
}

// The two kinds of push differ: a normal clip area moves the origin and cuts what goes over its
// edge, while an unclipped one moves the origin and lets the image run on.
TEST_F(DemoHost, ClipAreaCutsDrawingAndAnUnclippedPushOnlyMovesTheOrigin)
{
    mHost->RunFrame();
    EXPECT_EQ(mHost->ReadPixel(807, 17), kRed) << "inside the clip area";
    EXPECT_EQ(mHost->ReadPixel(812, 17), kBlack) << "the image goes on here, but the area cuts it";
    EXPECT_EQ(mHost->ReadPixel(857, 17), kRed) << "origin moved to (850, 10)";
    EXPECT_EQ(mHost->ReadPixel(870, 17), kGreen) << "not cut to the unclipped area";
}

TEST_F(DemoHost, DigitImageDrawsEachDigitFromItsCell)
{
    mHost->RunFrame();
    // Cell i of the strip is (20 i, 0x80, 255 - 20 i); 305 is drawn as cells 3, 0, 5.
    const int expected[] = {3, 0, 5};
    // The digits stand 4 pixels apart, so the probes are at x = 701, 705 and 709. Digit 3 must
    // read as (60, 128, 195), digit 0 as (0, 128, 255) and digit 5 as (100, 128, 155).
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const uint32_t cell = static_cast<uint32_t>(expected[i]);
        EXPECT_EQ(mHost->ReadPixel(701 + 4 * i, 12), (cell * 20) << 16 | 0x80 << 8 | (255 - cell * 20));
    }
    // Three digits of 4 pixels end at 712, so this is just past the last one and shows that no
    // fourth cell is drawn.
    EXPECT_EQ(mHost->ReadPixel(713, 12), kBlack);

    ZRKHgeImage* digits = new ZRKHgeImage("demo/digits.png", true);
    gcn::Graphics* g = mHost->Services().graphics.get();
    // The total width at these scales is infinite, not a number, or far too large for an int, so
    // the call must report 0 and not convert it.
    const float scales[] = {HUGE_VALF, std::nanf(""), 1e30f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(CGlobalUnits::DrawNumImg(g, 0, 0, 305, digits, 10, false, false, 0, false, scale, false, 10), 0);
    }
    // The result is the width of the drawn number: 3 digits of 4 pixels at scale 2 make 24.
    EXPECT_EQ(CGlobalUnits::DrawNumImg(g, 0, 0, 305, digits, 10, false, false, 0, false, 2.0f, false, 10), 24);
}

TEST_F(DemoHost, FontByChineseFaceNameDrawsTextInItsColour)
{
    mHost->RunFrame();
    // Only pure yellow pixels count; smoothed edges are mixed with the background and drop out.
    // The threshold is therefore well below the area of the glyphs and does not depend on their
    // exact shape.
    int yellow = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 900; x < 940; ++x) {
            yellow += mHost->ReadPixel(x, y) == kYellow ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 20) << "the text \"88\" in yellow";

    // Drawn in a clip area, a text moves with the area's origin as an image does.
    ZRKHgeFont* font = new ZRKHgeFont("宋体", 24, 0, 0, 0);
    font->SetColor(gcn::Color(255, 255, 0, 255));
    auto yellowIn = [this](int left, int top) {
        int count = 0;
        for (int y = top; y < top + 30; ++y) {
            for (int x = left; x < left + 40; ++x)
                count += mHost->ReadPixel(x, y) == kYellow ? 1 : 0;
        }
        return count;
    };
    // The count of 0 before drawing proves that the yellow found afterwards comes from this text
    // and not from the view.
    mHost->Services().graphics->Invalidate();
    mHost->RunFrame();
    ASSERT_EQ(yellowIn(900, 300), 0);
    gcn::Graphics& g = *mHost->Services().graphics;
    g._beginDraw();
    // The text is drawn at (0, 0) within the area, so it must appear at (900, 300). The area of 60
    // x 40 contains the whole 40 x 30 box that is counted.
    g.pushClipArea(gcn::Rectangle(900, 300, 60, 40));
    font->drawString(&g, "88", 0, 0);
    g.popClipArea();
    g._endDraw();
    EXPECT_GT(yellowIn(900, 300), 20);
}

// Injected input waits for the next frame, so each step injects, runs a frame and only then reads
// the button's picture or the recorded commands.
TEST_F(DemoHost, ButtonShowsHoverPressedAndDisabledFramesAndAClickReachesOnCommand)
{
    mHost->RunFrame();
    EXPECT_EQ(mHost->ReadPixel(605, 405), kBlue) << "normal";
    mHost->InjectMouseMove(605, 405);
    mHost->RunFrame();
    EXPECT_EQ(mHost->ReadPixel(605, 405), kYellow) << "hover";
    mHost->InjectMouseDown(605, 405);
    mHost->RunFrame();
    EXPECT_EQ(mHost->ReadPixel(605, 405), kMagenta) << "pressed";
    EXPECT_TRUE(mDialog->view.commands.empty()) << "a click fires on release";
    mHost->InjectMouseUp(605, 405);
    mHost->RunFrame();
    ASSERT_EQ(mDialog->view.commands, std::vector<int>{demo::kButtonId});

    // The view's command sent a message to the dialog, which sent to the server and played a sound.
    ASSERT_EQ(mHost->Sends().size(), 1u);
    EXPECT_EQ(mHost->Sends()[0].mainCmd, demo::kMainGame);
    EXPECT_EQ(mHost->Sends()[0].subCmd, demo::kSubButton);
    // The payload is the number 250 as four bytes, lowest byte first.
    EXPECT_EQ(mHost->Sends()[0].payload, (std::vector<uint8_t>{250, 0, 0, 0}));
    ASSERT_EQ(mHost->Sounds().size(), 1u);
    EXPECT_EQ(mHost->Sounds()[0].path, demo::kSoundPath);
    EXPECT_NE(mHost->Sounds()[0].channel, 0u) << "a muted Host still hands out channels";

    // Three frames are run, one more than a click needs to reach the view elsewhere in these
    // tests, so a wrongly delivered command would have arrived. The count of 1 is the click made
    // while the button was enabled.
    mDialog->view.button->setEnabled(false);
    mHost->InjectClick(605, 405);
    mHost->RunFrames(3);
    EXPECT_EQ(mHost->ReadPixel(605, 405), kGrey) << "disabled";
    EXPECT_EQ(mDialog->view.commands.size(), 1u) << "a disabled button gets no click";

    mDialog->view.button->setEnabled(true);
    mDialog->view.button->setVisible(false);
    mHost->InjectClick(605, 405);
    mHost->RunFrames(3);
    EXPECT_EQ(mHost->ReadPixel(605, 405), kBlack) << "hidden";
    EXPECT_EQ(mDialog->view.commands.size(), 1u) << "a hidden button gets no click";
}

TEST_F(DemoHost, LayerChildIsDrawnByTheSecondPassAndClickable)
{
    mHost->RunFrame();
    EXPECT_EQ(mHost->ReadPixel(705, 405), kBlue);
    mHost->InjectClick(705, 405);
    mHost->RunFrames(2);
    EXPECT_EQ(mDialog->view.commands, std::vector<int>{demo::kLayerButtonId});
}

// A click needs both press and release on the button. x = 580 lies to the left of it, so the
// release alone must not fire.
TEST_F(DemoHost, PressOutsideAndReleaseOverTheButtonIsNoClick)
{
    mHost->InjectMouseDown(580, 405);
    mHost->RunFrame();
    mHost->InjectMouseUp(605, 405);
    mHost->RunFrame();
    EXPECT_TRUE(mDialog->view.commands.empty());
}

TEST_F(DemoHost, TimersFireOnceInDueOrderOnTheVirtualClock)
{
    // Frames are 16 ms apart from 0; the view arms timer 1 for 100 ms and timer 2 for 50 ms.
    mHost->RunFrames(20);
    using Fired = std::vector<std::pair<unsigned, unsigned>>;
    // The pairs are timer id and time. Frames fall on multiples of 16 ms, and a timer fires in the
    // first frame at or after its due time: 50 comes after 48, so at 64, and 100 comes after 96,
    // so at 112. Twenty frames reach 304 ms, long enough for a repeating timer to show up twice.
    EXPECT_EQ(mDialog->view.timers, (Fired{{2, 64}, {1, 112}}));
}

// Input_KeyDown and Input_KeyUp report a change in this very frame, while Input_GetKeyState
// reports whether the button is held. Characters queue and come out one a frame; the wheel counts
// for a single frame.
TEST_F(DemoHost, EngineSeesThisFramesInputOnly)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    // Asking for an engine of another version gives null, so callers can detect a mismatch.
    EXPECT_EQ(hgeCreate(0x170), nullptr);
    mHost->InjectMouseDown(30, 40);
    mHost->InjectChar('7');
    mHost->InjectChar(8);
    mHost->InjectWheel(-2);
    mHost->RunFrame();
    float x = 0;
    float y = 0;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 30.0f);
    EXPECT_EQ(y, 40.0f);
    EXPECT_TRUE(hge->Input_KeyDown(HGEK_LBUTTON));
    EXPECT_FALSE(hge->Input_KeyUp(HGEK_LBUTTON));
    EXPECT_TRUE(hge->Input_GetKeyState(HGEK_LBUTTON));
    EXPECT_EQ(hge->Input_GetChar(), '7');
    EXPECT_EQ(hge->Input_GetMouseWheel(), -2);

    mHost->RunFrame();
    EXPECT_FALSE(hge->Input_KeyDown(HGEK_LBUTTON)) << "went down in the frame before";
    EXPECT_EQ(hge->Input_GetChar(), 8) << "one character a frame: the backspace comes next";
    EXPECT_EQ(hge->Input_GetMouseWheel(), 0);

    mHost->InjectMouseUp(30, 40);
    mHost->RunFrame();
    EXPECT_TRUE(hge->Input_KeyUp(HGEK_LBUTTON));
    EXPECT_FALSE(hge->Input_GetKeyState(HGEK_LBUTTON));
    EXPECT_EQ(hge->Input_GetChar(), 0);
    hge->Release();
}

TEST_F(DemoHost, ScreenshotWritesTheLastFrameAsPng)
{
    mHost->RunFrame();
    const std::string file = mDir.path() + "/shot.png";
    std::string error;
    ASSERT_TRUE(mHost->SaveScreenshot(file, error)) << error;
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, platform::kScreenWidth);
    EXPECT_EQ(shot->h, platform::kScreenHeight);
    SDL_FreeSurface(shot);
}

// Resources that cannot be found must not stop the game: they become objects of size 0 whose use
// is harmless, and the calls still return something a caller can work with.
TEST_F(DemoHost, MissingFilesGiveEmptyObjectsAndMessageBoxesAreRecorded)
{
    ZRKHgeImage* missing = new ZRKHgeImage("demo/none.png", true);
    EXPECT_EQ(missing->getWidth(), 0);
    EXPECT_EQ(missing->getHeight(), 0);
    ZRKHgeFont* font = new ZRKHgeFont("NoSuchFaceAnywhere", 0, 0, 0, 0);
    EXPECT_EQ(font->getWidth("1"), 0);
    EXPECT_NE(CGlobalUnits::PlayHgeSound("demo/none.wav", false, 100, false), 0u);
    // The graphics is null on purpose: with an empty strip the function has to return 0 before it
    // touches it.
    EXPECT_EQ(CGlobalUnits::DrawNumImg(nullptr, 0, 0, 1, missing, 10, false, false, 0, false, 1.0f, false, 10), 0);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDOK);
    ASSERT_EQ(mHost->MessageBoxes().size(), 1u);
    EXPECT_EQ(mHost->MessageBoxes()[0].text, "text");
    EXPECT_EQ(mHost->MessageBoxes()[0].caption, "caption");
    mHost->RunFrame();  // the objects above are freed by the Host
}

// The skin's face and title colours, as the box draws them.
constexpr uint32_t kBoxFace = 0xECE9D8;
constexpr uint32_t kBoxTitle = 0x4A7EC8;

TEST_F(DemoHost, MessageBoxIsDrawnCentredWhileTheGameGoesOnUnderneath)
{
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OK), IDOK) << "returns at once";
    ASSERT_NE(mHost->ShownMessageBox(), nullptr);
    EXPECT_EQ(mHost->ShownMessageBox()->text, "text");
    const platform::ScreenRect box = mHost->MessageBoxArea();
    // Twice the position plus the size, less the screen, is the left margin minus the right one.
    // With an odd amount left over the two cannot be equal, so a difference of 1 is allowed.
    EXPECT_LE(std::abs(2 * box.x + box.width - platform::kScreenWidth), 1);
    EXPECT_LE(std::abs(2 * box.y + box.height - platform::kScreenHeight), 1);
    const platform::ScreenRect button = mHost->MessageBoxButtonArea();
    EXPECT_TRUE(button.x > box.x && button.x + button.width < box.x + box.width && button.y > box.y &&
                button.y + button.height < box.y + box.height);

    // The view's timers fire, its frames are drawn, the box stands over them.
    mHost->RunFrames(20);
    using Fired = std::vector<std::pair<unsigned, unsigned>>;
    // These are the same times as without a box, so the box neither stops the clock nor delays the
    // view's timers.
    EXPECT_EQ(mDialog->view.timers, (Fired{{2, 64}, {1, 112}}));
    EXPECT_EQ(mHost->ReadPixel(12, 12), kRed) << "the view is drawn around the box";
    // The probes are 4 pixels in from two corners, clear of the text and the button: the bottom
    // left shows the face, the top right the title bar.
    EXPECT_EQ(mHost->ReadPixel(box.x + 4, box.y + box.height - 4), kBoxFace);
    EXPECT_EQ(mHost->ReadPixel(box.x + box.width - 4, box.y + 4), kBoxTitle);
    EXPECT_NE(mHost->ReadPixel(box.x - 1, box.y + 4), kBoxTitle) << "nothing past its edge";
    ASSERT_NE(mHost->ShownMessageBox(), nullptr) << "up until dismissed";
}

// While a box is up it takes all mouse and keyboard input, and boxes are shown one at a time in
// the order they were raised. What it swallowed must not be replayed to the view afterwards.
TEST_F(DemoHost, MessageBoxHoldsTheViewsInputUntilItsButtonOrEnterDismissesIt)
{
    HGE* hge = hgeCreate(HGE_VERSION);
    mHost->RunFrame();
    MessageBox(nullptr, "first", "caption", MB_OK);
    MessageBox(nullptr, "second", "caption", MB_OK);
    const platform::ScreenRect button = mHost->MessageBoxButtonArea();
    const int bx = button.x + button.width / 2;
    const int by = button.y + button.height / 2;

    // Neither the view's button under the box nor the engine sees anything.
    mHost->InjectClick(705, 405);
    mHost->InjectChar('7');
    mHost->RunFrame();
    EXPECT_FALSE(hge->Input_KeyDown(HGEK_LBUTTON));
    EXPECT_EQ(hge->Input_GetChar(), 0);
    mHost->RunFrame();
    EXPECT_TRUE(mDialog->view.commands.empty());
    // Pressed off its button and released on it, or pressed on it and released off it: no click.
    mHost->InjectMouseDown(bx - button.width, by);
    mHost->RunFrame();
    mHost->InjectMouseUp(bx, by);
    mHost->RunFrame();
    mHost->InjectMouseDown(bx, by);
    mHost->RunFrame();
    mHost->InjectMouseUp(bx, by + button.height);
    mHost->RunFrame();
    ASSERT_NE(mHost->ShownMessageBox(), nullptr);
    EXPECT_EQ(mHost->ShownMessageBox()->text, "first");

    mHost->InjectClick(bx, by);
    mHost->RunFrames(2);
    ASSERT_NE(mHost->ShownMessageBox(), nullptr);
    EXPECT_EQ(mHost->ShownMessageBox()->text, "second") << "the next box waited its turn";
    // The pointer goes onto the view's button while the box is up, and stays there.
    mHost->InjectMouseMove(705, 405);
    mHost->RunFrame();
    mHost->InjectChar('\r');
    mHost->RunFrame();
    EXPECT_EQ(mHost->ShownMessageBox(), nullptr) << "Enter dismisses it";
    EXPECT_EQ(mHost->MessageBoxes().size(), 2u);
    EXPECT_TRUE(mDialog->view.commands.empty()) << "the clicks on the boxes went nowhere else";

    mHost->InjectClick(705, 405);
    mHost->RunFrames(2);
    // Exactly one command shows that the earlier click on this same spot, made under the first
    // box, was discarded and not held back.
    EXPECT_EQ(mDialog->view.commands, std::vector<int>{demo::kLayerButtonId}) << "the view has its input back";
    hge->Release();
}

TEST_F(DemoHost, MessageBoxesPastThoseThatCanWaitGoToStderrOnly)
{
    for (int i = 0; i < 40; ++i)
        MessageBox(nullptr, std::to_string(i).c_str(), "caption", MB_OK);
    EXPECT_EQ(mHost->MessageBoxes().size(), 40u) << "every box is recorded";
    std::size_t shown = 0;
    // The cap of 40 ends the loop even if Enter fails to dismiss a box. Comparing the texts with
    // the counter shows that the earliest boxes are the ones kept, in order.
    while (mHost->ShownMessageBox() != nullptr && shown < 40) {
        EXPECT_EQ(mHost->ShownMessageBox()->text, std::to_string(shown));
        mHost->InjectChar('\r');
        mHost->RunFrame();
        ++shown;
    }
    // One box is on screen and kMaxWaiting more queue behind it; the rest of the 40 are recorded
    // but never shown.
    EXPECT_EQ(shown, 1 + platform::MessageBoxService::kMaxWaiting);
}

TEST_F(DemoHost, ServerMessagesReachTheDialogBetweenFrames)
{
    // This link hands over everything in its first Poll and is closed from then on. The messages
    // and the closing thus meet in one frame, and the messages must still reach the dialog.
    class FakeLink : public platform::ServerLink {
    public:
        bool Send(uint16_t, uint16_t, const void*, uint16_t) override { return true; }
        void Poll(uint32_t, std::vector<platform::LinkMessage>& out) override
        {
            if (!mDone) {
                mDone = true;
                out.push_back(platform::LinkMessage{platform::kMainGame, 51, {1, 2}});
                out.push_back(platform::LinkMessage{7, 52, {}});  // unknown main command: skipped
                out.push_back(platform::LinkMessage{platform::kMainGame, 53, {}});
                out.push_back(platform::LinkMessage{platform::kMainScene, 2, std::vector<uint8_t>(52)});
                // A scene status is kept as a BYTE; cut down to that, 300 would pass for status
                // 44, so it has to be refused instead.
                out.push_back(platform::LinkMessage{platform::kMainScene, 300, {}});  // no such status: dropped
                // The clock value is four bytes, lowest first: 5 + 1 * 256 = 261. The next message
                // has only two of them and cannot be read as a number.
                out.push_back(platform::LinkMessage{platform::kMainClock, 200, {5, 1, 0, 0}});
                out.push_back(platform::LinkMessage{platform::kMainClock, 200, {5, 1}});  // short: dropped
            }
        }
        bool IsOpen() const override { return !mDone; }
        std::string LastError() const override { return "gone"; }

    private:
        bool mDone = false;
    };
    mHost->SetLink(std::make_unique<FakeLink>());
    // The link stays closed through all three frames, which is what makes the single netCloses
    // below meaningful.
    mHost->RunFrames(3);
    EXPECT_EQ(mDialog->gameMessages, (std::vector<WORD>{51, 53}));
    // The pair is the status and the payload's length: the 52 bytes sent with status 2.
    EXPECT_EQ(mDialog->sceneMessages, (std::vector<std::pair<BYTE, WORD>>{{2, 52}}));
    EXPECT_EQ(mDialog->clockMessages, (std::vector<std::pair<UINT, UINT>>{{261, 200}}));
    EXPECT_EQ(mDialog->netCloses, 1) << "a closed link is reported once";
    EXPECT_TRUE(mHost->MessageBoxes().empty()) << "the dialog tells the player in its own words";
    EXPECT_FALSE(mHost->QuitRequested()) << "the window stays open";
}

TEST_F(DemoHost, ImageObjectsOfOneFileShareTheirPixelsButNotTheirSprites)
{
    // The dialog's image objects exist already, yet nothing is decoded: a file is read only when
    // an image is first drawn or asked for its texture.
    EXPECT_EQ(mHost->DecodedImageFiles(), 0u);
    ZRKHgeImage* first = new ZRKHgeImage("demo/two.png", true);
    ZRKHgeImage* second = new ZRKHgeImage(std::string("demo/two.png"), true);
    ZRKHgeImage* backslashed = new ZRKHgeImage("demo\\two.png", true);
    new ZRKHgeImage("demo/none.png", true);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getTexture(), backslashed->getTexture()) << "one file under two spellings";
    EXPECT_EQ(mHost->DecodedImageFiles(), 1u) << "a missing file is not counted";
    mHost->RunFrame();
    EXPECT_EQ(mHost->DecodedImageFiles(), 4u) << "the demo's image objects come from four files";
    first->SetHotSpot(3.0f, 4.0f);
    second->SetCenterHotSpot();
    float x = 0;
    float y = 0;
    // The second object was centred after the first got its hot spot, so reading 3 here shows that
    // each has its own sprite. The centre of the 20 x 20 image is (10, 10).
    first->getSprite()->GetHotSpot(&x, &y);
    EXPECT_EQ(x, 3.0f);
    second->getSprite()->GetHotSpot(&x, &y);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 10.0f);
    second->SetAlpha(2.0f);
    EXPECT_EQ(second->getSprite()->GetColor(), 0xFFFFFFFFu) << "opacity clamped to 1";
    second->SetAlpha(0.0f);
    // Opacity 0 clears only the top byte and leaves the colour white. Index 3 is the last corner,
    // so the change is seen to reach all the way round the sprite.
    EXPECT_EQ(second->getSprite()->GetColor(3), 0x00FFFFFFu);
}

// A posted message waits for the next frame: that RunFrame delivers WM_CLOSE and returns false,
// which is the signal for the caller's loop to end.
TEST_F(DemoHost, PostedCloseOfTheMainWindowEndsTheLoop)
{
    EXPECT_EQ(AfxGetMainWnd(), mDialog.get());
    EXPECT_TRUE(mHost->RunFrame());
    mDialog->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(mHost->QuitRequested()) << "posted, not yet delivered";
    EXPECT_FALSE(mHost->RunFrame());
}

}  // namespace

namespace {

// Injected positions and ReadPixel both use logical pixels, whatever the scale. At scale 2 the
// button is really drawn at twice its coordinates, so hovering works only if drawing and hit
// testing apply the same factor.
TEST(ScaledHost, DrawsAndHitTestsInLogicalPixelsTimesTheScale)
{
    TestDir dir;
    ASSERT_TRUE(demo::WritePack(dir.path()));
    platform::HostOptions options = platform::TestOptions(dir.path());
    options.scale = 2.0f;
    platform::Host host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    // Declared after the Host, the dialog is destroyed before it, the same order as in the
    // fixture's TearDown.
    demo::DemoDialog dialog;
    host.RunFrame();
    EXPECT_TRUE(gScaleEnabled);
    EXPECT_EQ(host.ReadPixel(605, 405), kBlue);
    host.InjectMouseMove(609, 409);
    host.RunFrame();
    EXPECT_EQ(host.ReadPixel(605, 405), kYellow) << "hover at the button's scaled place";
    host.InjectClick(609, 409);
    host.RunFrames(2);
    EXPECT_EQ(dialog.view.commands, std::vector<int>{demo::kButtonId});
}

// A handle names one play, not just a channel. Its low byte is the mixer channel plus 1, so 1
// stands for channel 0, and the bits above it differ from play to play.
TEST(SoundHost, ChannelsStopOnlyTheirOwnPlay)
{
    TestDir dir;
    ASSERT_TRUE(demo::WritePack(dir.path()));
    platform::HostOptions options = platform::TestOptions(dir.path());
    options.mute = false;  // the headless Host opens the dummy audio device
    platform::Host host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    HGE* hge = hgeCreate(HGE_VERSION);
    const HCHANNEL first = CGlobalUnits::PlayHgeSound(demo::kSoundPath, true, 100, false);
    ASSERT_NE(first & 0xFF, 0u) << "played on a mixer channel";
    const int channel = static_cast<int>(first & 0xFF) - 1;
    EXPECT_EQ(Mix_Playing(channel), 1);
    hge->Channel_Stop(first);
    EXPECT_EQ(Mix_Playing(channel), 0);
    const HCHANNEL second = CGlobalUnits::PlayHgeSound(demo::kSoundPath, true, 100, false);
    // The second play may well get the channel just freed; the handles must differ even then, or
    // the stale one could not be told from the new one.
    ASSERT_NE(second, first);
    const int secondChannel = static_cast<int>(second & 0xFF) - 1;
    hge->Channel_Stop(first);
    EXPECT_EQ(Mix_Playing(secondChannel), 1) << "a stale handle leaves the channel's new sound alone";
    hge->Channel_Stop(second);
    EXPECT_EQ(Mix_Playing(secondChannel), 0);
    // Handle 0 belongs to no channel. Taken literally it would give channel -1, which SDL_mixer
    // reads as all channels.
    hge->Channel_Stop(0);
}

}  // namespace
