/*
 * Checks CTools by its results: numbers drawn from a digit strip, text wrapping, conversions
 * between text and integers, point rotation and the program's folder. The drawing tests go through
 * the fixture's Draw, which runs DrawNumber against a recording graphics object and turns the
 * recorded calls into Cell values; the calls stay in mGraphics for further checks until the next
 * Draw. The other tests mostly walk a table of inputs and expected results. Only one CTools may
 * live at a time, so the fixture owns one per test and the singleton test does without the
 * fixture.
 */
#include "uikit/CTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ZRKHgeImage.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

constexpr float kPi = 3.14159265f;
constexpr const char* kDigits = "Zelvaran/Image/num/digits.png";

// One drawn cell: which cell, and where.
struct Cell {
    // Index into the strip: 0 to 9 are the digits, 10 to 13 the symbols, with plus at 10 and minus
    // at 11 when the sign is asked for.
    int cell;
    // The position passed to the draw call, cut to whole pixels. The image's hot spot decides
    // which point of the cell lands there.
    int x, y;
};

class CToolsTest : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as the strip and the image are built on it; TearDown
        // goes the other way round.
        HostFixture::SetUp();
        // 14 cells of 14 x 20 pixels.
        Strip(kDigits, 196, 20, {0x101010, 0x202020});
        mImage = std::make_unique<ZRKHgeImage>(kDigits, true);
    }
    void TearDown() override
    {
        mImage.reset();  // before the Host goes
        HostFixture::TearDown();
    }

    // The cells DrawNumber draws, in drawing order.
    std::vector<Cell> Draw(int64_t value, int x, int y, int align, float rotation = 0.0f, float scale = 1.0f,
                           float spacing = 0.0f, int symbol = 0, int symbolPos = 0, DWORD colour = 0xFFFFFFFF)
    {
        // Leaves only this call's cells in the record, so tests may index mGraphics.calls from 0
        // after each Draw.
        mGraphics.calls.clear();
        mTools.DrawNumber(&mGraphics, mImage.get(), value, x, y, align, 14, rotation, scale, spacing, symbol,
                          symbolPos, colour);
        std::vector<Cell> cells;
        for (const DrawCall& c : mGraphics.calls) {
            EXPECT_EQ(c.width, 14);
            EXPECT_EQ(c.height, 20);
            // The source must start on a cell boundary, or the division by 14 below would hide a
            // shifted cell.
            EXPECT_EQ(c.srcX % 14, 0);
            // Holds at angle 0 too: every cell is expected to take the rotated drawing path.
            EXPECT_TRUE(c.rotated);
            cells.push_back({c.srcX / 14, static_cast<int>(c.x), static_cast<int>(c.y)});
        }
        return cells;
    }

    CTools mTools;
    std::unique_ptr<ZRKHgeImage> mImage;
    RecordingGraphics mGraphics;
};

// Needed by EXPECT_EQ on vectors of Cell, which compares them element by element and so checks the
// drawing order as well.
bool operator==(const Cell& a, const Cell& b)
{
    return a.cell == b.cell && a.x == b.x && a.y == b.y;
}

// GoogleTest finds this by argument lookup and prints readable cells when a comparison fails.
void PrintTo(const Cell& c, std::ostream* os)
{
    *os << "{cell " << c.cell << " at " << c.x << "," << c.y << "}";
}

TEST_F(CToolsTest, DrawNumberPlacesDigitsAndSymbolsByAlignment)
{
    struct Case {
        const char* name;
        int64_t value;
        int align;
        float scale, spacing;
        int symbol, symbolPos;
        std::vector<Cell> cells;
        float hotX, hotY;
    };
    // Digits come last to first, then the symbol. With the hot spot at 14, a right-aligned last
    // digit at 100 covers 86 to 100. In the row scaled by 2 with spacing 10, the step is 10 * 2 =
    // 20 in place of the cell width, the last digit stands at 100 + 2 * 20 - 28 = 112, and the
    // symbol one step before the first digit, at 72.
    const std::vector<Case> cases = {
        {"zero: cell 0 at (x, y)", 0, NUMALIGN_LEFT, 1, 0, 0, 0, {{0, 100, 50}}, 0, 0},
        {"right: digits end at x", 305, NUMALIGN_RIGHT, 1, 0, 0, 0,
         {{5, 100, 50}, {0, 86, 50}, {3, 72, 50}}, 14, 0},
        {"left, sign before: one scaled cell left", -305, NUMALIGN_LEFT, 1, 0, NUMSYM_SIGN, NUMSYM_BEFORE,
         {{5, 128, 50}, {0, 114, 50}, {3, 100, 50}, {11, 86, 50}}, 0, 0},
        {"left, sign after a positive value", 42, NUMALIGN_LEFT, 1, 0, NUMSYM_SIGN, NUMSYM_AFTER,
         {{2, 114, 50}, {4, 100, 50}, {10, 128, 50}}, 0, 0},
        {"left, scaled 2 with spacing 10", 12, NUMALIGN_LEFT, 2, 10, 3, NUMSYM_BEFORE,
         {{2, 112, 50}, {1, 92, 50}, {12, 72, 50}}, 0, 0},
        {"centre, symbol after", 305, NUMALIGN_CENTER, 1, 0, 1, NUMSYM_AFTER,
         {{5, 114, 50}, {0, 100, 50}, {3, 86, 50}, {10, 128, 50}}, 7, 10},
        {"right, symbol 4 before", 7, NUMALIGN_RIGHT, 1, 0, 4, NUMSYM_BEFORE, {{7, 100, 50}, {13, 86, 50}}, 14, 0},
        {"unknown symbol position: no symbol", 7, NUMALIGN_RIGHT, 1, 0, NUMSYM_SIGN, 2, {{7, 100, 50}}, 14, 0},
        {"unknown symbol: no symbol", 7, NUMALIGN_RIGHT, 1, 0, 9, NUMSYM_BEFORE, {{7, 100, 50}}, 14, 0},
        {"unknown alignment: nothing", 7, 4, 1, 0, NUMSYM_SIGN, NUMSYM_BEFORE, {}, -1, -1},
        {"non-finite scale: nothing", 7, NUMALIGN_LEFT, INFINITY, 0, 0, 0, {}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no alignment sets, so the rows that draw nothing can show that the hot spot was
        // left alone, and no row passes on the previous row's setting.
        mImage->SetHotSpot(-1.0f, -1.0f);
        EXPECT_EQ(Draw(c.value, 100, 50, c.align, 0.0f, c.scale, c.spacing, c.symbol, c.symbolPos), c.cells);
        float hx = 0, hy = 0;
        mImage->getSprite()->GetHotSpot(&hx, &hy);
        EXPECT_FLOAT_EQ(hx, c.hotX);
        EXPECT_FLOAT_EQ(hy, c.hotY);
        for (const DrawCall& call : mGraphics.calls) {
            EXPECT_FLOAT_EQ(call.scaleX, c.scale);
            EXPECT_FLOAT_EQ(call.scaleY, c.scale);
        }
    }
}

TEST_F(CToolsTest, DrawNumberTintsForTheCallOnly)
{
    Draw(38, 0, 0, NUMALIGN_LEFT, 0.0f, 1.0f, 0.0f, 0, 0, 0x80FF0000);
    ASSERT_EQ(mGraphics.calls.size(), 2u);
    for (const DrawCall& call : mGraphics.calls)
        EXPECT_EQ(call.colour, 0x80FF0000u);
    // The tint must not stay on the shared image: two of its corners are read back as opaque white
    // after the call.
    EXPECT_EQ(mImage->getSprite()->GetColor(0), 0xFFFFFFFFu);
    EXPECT_EQ(mImage->getSprite()->GetColor(3), 0xFFFFFFFFu);
}

TEST_F(CToolsTest, DrawNumberTurnsAboutItsPoint)
{
    // A quarter turn: the digits run down a vertical line through (x, y), each cell turned too.
    const std::vector<Cell> cells = Draw(305, 100, 50, NUMALIGN_RIGHT, kPi / 2);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].x, 100);
    EXPECT_EQ(cells[0].y, 50);
    // Unturned, digit i lies 14 * i to the left of x. The quarter turn maps that offset to 14 * i
    // upwards, so the digits stand at y 50, 36 and 22. The tolerance of 1 covers the cut to whole
    // pixels in Draw.
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cells[i].x, 100, 1);
        EXPECT_NEAR(cells[i].y, 50 - 14 * i, 1);
        EXPECT_FLOAT_EQ(mGraphics.calls[i].rotation, kPi / 2);
    }
}

TEST_F(CToolsTest, DrawNumberOfExtremeValuesDrawsEveryDigit)
{
    // The magnitude of INT64_MIN does not fit in int64_t, so plain negation would overflow. No
    // symbol is asked for, hence 19 digits and no minus.
    const std::vector<Cell> lowest = Draw(INT64_MIN, 1000, 0, NUMALIGN_RIGHT);
    const std::string digits = "9223372036854775808";
    ASSERT_EQ(lowest.size(), digits.size());
    // Cells are recorded from the last digit to the first, so the text is read backwards.
    for (std::size_t i = 0; i < digits.size(); ++i)
        EXPECT_EQ(lowest[i].cell, digits[digits.size() - 1 - i] - '0');
    EXPECT_EQ(Draw(INT64_MAX, 1000, 0, NUMALIGN_RIGHT).size(), 19u);
    // A scale that puts the digits past the int range draws them clamped, without overflow.
    EXPECT_EQ(Draw(INT64_MAX, 0, 0, NUMALIGN_LEFT, 0.0f, 1e30f).size(), 19u);
}

TEST_F(CToolsTest, GetDigitCountInAnyRadix)
{
    struct Case {
        int64_t value;
        int radix, count;
    };
    // The sign is not counted, and zero has one digit. 4294967296 is 2^32, which would be 0 if cut
    // to 32 bits. A radix outside 2 to 36 gives 0.
    for (const Case& c : {Case{0, 10, 1}, Case{-999, 10, 3}, Case{4294967296LL, 10, 10}, Case{255, 16, 2},
                          Case{256, 16, 3}, Case{INT64_MIN, 10, 19}, Case{INT64_MIN, 2, 64}, Case{35, 36, 1},
                          Case{5, 1, 0}, Case{5, 37, 0}}) {
        SCOPED_TRACE(std::to_string(c.value) + " in radix " + std::to_string(c.radix));
        EXPECT_EQ(mTools.GetDigitCount(c.value, c.radix), c.count);
    }
}

TEST_F(CToolsTest, WrapTextByBytesKeepsDoubleByteCharactersWhole)
{
    // GBK: "赛车" is two double-byte characters.
    const std::string car = "赛车";
    // The cases cut this text at byte 2, which holds only if the compiler stores it as GBK; in
    // UTF-8 it would be 6 bytes.
    ASSERT_EQ(car.size(), 4u);
    struct Case {
        std::string text;
        int max;
        std::string wrapped;
    };
    // A break comes once the count exceeds max, not when it reaches it: at max 3, "abcd" is 4
    // bytes and then breaks. A double-byte character adds 2, so "a" and one such character make 3
    // and break at max 2.
    const std::vector<Case> cases = {
        {"abc", 5, "abc"},  // shorter than max - 1
        {"abcdefgh", 3, "abcd\nefgh\n"},
        {"a" + car + "b", 2, "a" + car.substr(0, 2) + "\n" + car.substr(2) + "b\n"},
        {car + car, 3, car + "\n" + car + "\n"},
        {"ab" + car + "cd", 3, "ab" + car.substr(0, 2) + "\n" + car.substr(2) + "cd\n"},
        {"x\ny" + car, 2, "x\ny\n" + car + "\n"},  // a newline of the text starts no new count
        {"ab\xB0", 2, "ab\xB0\n"},                 // a lead byte at the end counts one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.max));
        EXPECT_EQ(std::string(mTools.WrapText(CString(c.text), c.max).GetString()), c.wrapped);
    }
}

TEST_F(CToolsTest, WrapTextByWidthBreaksAfterFullLines)
{
    const std::string car = "赛车";
    struct Case {
        const char* name;
        std::string text;
        int maxWidth, charWidth;
        std::string wrapped;
    };
    // Here a line breaks as soon as its width reaches maxWidth: three characters of 10 fill 30. A
    // double-byte character takes two widths.
    const std::vector<Case> cases = {
        {"ascii", "abcdefg", 30, 10, "abc\ndef\ng"},
        {"double-byte kept whole", "a" + car + "b", 30, 10, "a" + car.substr(0, 2) + "\n" + car.substr(2) + "b\n"},
        {"mixed widths", car + "ab" + car, 40, 10, car + "\nab" + car.substr(0, 2) + "\n" + car.substr(2)},
        {"newline starts a line", "ab\ncdef", 30, 10, "ab\ncd\nef"},
        {"lead byte last", "ab\xB0", 30, 10, "ab\xB0\n"},
        {"empty", "", 30, 10, ""},
        // A newline after every byte: more than a fifth of the text, so the result grows.
        {"every byte full", "abcdefghij", 10, 10, "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned buffer belongs to the caller and is released with delete[].
        std::unique_ptr<char[]> wrapped(mTools.WrapText(c.text.c_str(), c.maxWidth, c.charWidth));
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(std::string(wrapped.get()), c.wrapped);
    }
    // Null text still yields an owned buffer, holding an empty string.
    std::unique_ptr<char[]> none(mTools.WrapText(nullptr, 10, 10));
    EXPECT_EQ(std::string(none.get()), "");
}

TEST_F(CToolsTest, HexToIntReadsToTheFirstNonDigit)
{
    struct Case {
        const char* text;
        int value;
    };
    // "0x1F" stops at the x and gives 0. Nine digits keep the low 32 bits: 1FFFFFFFF becomes
    // FFFFFFFF, which is -1.
    for (const Case& c : {Case{"00ff", 255}, Case{"1G", 1}, Case{"", 0}, Case{"0x1F", 0}, Case{"7FFFFFFF", INT32_MAX},
                          Case{"1FFFFFFFF", -1}, Case{"AbC", 0xABC}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "null");
        EXPECT_EQ(mTools.HexToInt(c.text), c.value);
    }
}

TEST_F(CToolsTest, JoinArrayWritesEveryValueWithTrailingSeparator)
{
    char output[200] = {};
    const int ints[] = {1, 2, 3};
    EXPECT_EQ(std::string(mTools.JoinArray(ints, 3, output, 10, ';').GetString()), "1;2;3;");
    EXPECT_STREQ(output, "1;2;3;");

    const long longs[] = {-5, 255, 0};
    EXPECT_EQ(std::string(mTools.JoinArray(longs, 3, output, 10, ',').GetString()), "-5,255,0,");
    EXPECT_EQ(std::string(mTools.JoinArray(longs + 1, 1, output, 16, ',').GetString()), "ff,");
    // In radix 16 and 2 a negative int is written as its 32-bit pattern, without a minus; in radix
    // 10 it keeps the sign, as -5 does above.
    const int minusOne[] = {-1};
    EXPECT_EQ(std::string(mTools.JoinArray(minusOne, 1, output, 16, ',').GetString()), "ffffffff,");
    EXPECT_EQ(std::string(mTools.JoinArray(minusOne, 1, output, 2, ',').GetString()), std::string(32, '1') + ",");

    const unsigned char bytes[] = {0, 200, 7};
    EXPECT_EQ(std::string(mTools.JoinArray(bytes, 3, output, 10, ' ').GetString()), "0 200 7 ");

    // Filled beforehand so that the last check can see the buffer being emptied by the call with
    // radix 40.
    std::strcpy(output, "unchanged");
    EXPECT_TRUE(mTools.JoinArray(ints, 3, nullptr, 10, ';').IsEmpty());
    EXPECT_TRUE(mTools.JoinArray(ints, 3, output, 40, ';').IsEmpty());
    EXPECT_STREQ(output, "");
}

TEST_F(CToolsTest, SplitToIntsStoresOneValuePerToken)
{
    struct Case {
        const char* text;
        int radix;
        std::vector<int> values;
    };
    // An empty token stores 0, but a trailing separator opens no further token. Radix 8 stores
    // nothing, and values too large for int stop at its limits.
    const std::vector<Case> cases = {
        {"12,7,30", 10, {12, 7, 30}},
        {"12,,30", 10, {12, 0, 30}},
        {"12,7,", 10, {12, 7}},
        {",", 10, {0}},
        {"", 10, {}},
        {"ff,10,0", 16, {255, 16, 0}},
        {"12,7", 8, {}},
        {"-4, 9", 10, {-4, 9}},
        {"99999999999999999999999,-99999999999999999999999", 10, {INT32_MAX, INT32_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int values[8] = {};
        const int stored = mTools.SplitToInts(c.text, values, c.radix, ',');
        EXPECT_EQ(std::vector<int>(values, values + stored), c.values);
    }
    // A long text and a long token are read whole.
    std::string longText;
    for (int i = 0; i < 100; ++i)
        longText += "7,";
    longText += "000000000000000000000000000042";
    std::vector<int> many(101);
    ASSERT_EQ(mTools.SplitToInts(longText.c_str(), many.data(), 10, ','), 101);
    EXPECT_EQ(many[99], 7);
    EXPECT_EQ(many[100], 42);
    int one = 0;
    EXPECT_EQ(mTools.SplitToInts(nullptr, &one, 10, ','), 0);
}

TEST_F(CToolsTest, RotatePointAboutCentre)
{
    const PointF quarter = mTools.RotatePoint(0, 0, 1, 0, kPi / 2);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    // The centre comes first, then the point: (15, 20) lies 5 right of (10, 20), and half a turn
    // puts it 5 left, at x 5.
    const PointF half = mTools.RotatePoint(10, 20, 15, 20, kPi);
    EXPECT_NEAR(half.x, 5.0f, 1e-5f);
    EXPECT_NEAR(half.y, 20.0f, 1e-5f);
}

TEST_F(CToolsTest, ModuleDirIsTheFolderOfThisProgram)
{
    const std::string dir = mTools.GetModuleDir().GetString();
    ASSERT_FALSE(dir.empty());
    // Callers add the slash themselves, as the next check does. That check also ties this test to
    // the name of its executable.
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "/uikit_CTools_test"));
}

// A plain TEST, since the fixture already holds a CTools and the first one made here would then be
// the one that ends the process.
TEST(CToolsSingletonTest, SecondLiveInstanceEndsTheProcess)
{
    EXPECT_DEATH(
        {
            CTools first;
            CTools second;
        },
        "msSingleton");
}

}  // namespace
