/*
 * Drives the combo tab of the table view and checks the board, caption, odds, counters and buttons
 * that a chosen combo type leaves behind. Types are chosen through OnComboTypeSelected with a
 * message offset; Peer reads the view's inner state and in some tests writes it, so that one step
 * can be run by itself. The later tests turn to the gain lines: Gains feeds the multiples from
 * FindComboPayout into CalcPotentialWin, and the last test checks the payout table without a view.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ComboPayouts.h"
#include "platform/ZRKHgeButton.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

class CZRKGameClientViewComboTypes : public OpenTableFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the next line already sends a command to the
        // view.
        OpenTableFixture::SetUp();
        View().OnCommand(ID_BTN_TAB_COMBO);
    }

    // Rows 0..rows-1 normal, the others disabled.
    void ExpectActiveRows(int rows)
    {
        // With rows = 3, places 0 to 2 must be normal and 3 to 9 disabled. The trace counts places
        // from 1.
        for (int place = 0; place < 10; ++place) {
            for (const BET_CELL& cell : Peer::ComboCells(View())[place])
                EXPECT_EQ(cell.state, place < rows ? CELL_NORMAL : CELL_DISABLED) << "place " << place + 1;
        }
    }
};

TEST_F(CZRKGameClientViewComboTypes, ChoosingATypeShapesTheBoardAndShowsItsCaptionAndTopMultiple)
{
    struct Case {
        uint16_t bit;
        int rows;
        const char* caption;
        float odds;
    };
    // The position in this array is the message offset, and it also picks the counter, lock and
    // button checked below, so the entries must keep this order. The odds are the multiple for a
    // full hit, such as 55 for COMBO_TOP2.
    const Case cases[kComboTypeCount] = {
        {COMBO_TOP2, 2, "组合投注 冠亚军", 55},        {COMBO_TOP3, 3, "组合投注 前三", 160},
        {COMBO_TOP4, 4, "组合投注 前四", 350},         {COMBO_TOP5, 5, "组合投注 前五", 500},
        {COMBO_TOP6, 6, "组合投注 前六", 10000},       {COMBO_TOP7, 7, "组合投注 前七", 20000},
        {COMBO_TOP8, 8, "组合投注 前八", 40000},       {COMBO_TOP9, 9, "组合投注 前九", 80000},
        {COMBO_TOP10, 10, "组合投注 前十", 888888},    {COMBO_EXACT_TOP2, 2, "组合投注 精准前二", 90},
        {COMBO_EXACT_TOP3, 3, "组合投注 精准前三", 700}, {COMBO_EXACT_TOP4, 4, "组合投注 精准前四", 5000},
    };
    for (int k = 0; k < kComboTypeCount; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.caption);
        View().OnComboTypeSelected(WM_COMBO_TYPE + k);
        EXPECT_EQ(Peer::ComboType(View()), c.bit);
        EXPECT_EQ(Peer::ComboRows(View()), c.rows);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Peer::Odds(View()), c.odds);
        // Addresses are compared, not values: the view must point at the slot of type k itself,
        // which two slots holding equal numbers would not show.
        EXPECT_EQ(Peer::ComboCounterPtr(View()), &Peer::ComboTypeCounter(View())[k]);
        EXPECT_EQ(Peer::ComboLockPtr(View()), &Peer::ComboTypeLock(View())[k]);
        ExpectActiveRows(c.rows);
        EXPECT_FALSE(Peer::ConfirmButton(View())->isEnabled());
        EXPECT_FALSE(Peer::UnitsEntryActive(View()));
        // The chosen type's button is the one that is disabled; choosing the next type has to
        // enable it again.
        for (int i = 0; i < kComboTypeCount; ++i)
            EXPECT_EQ(Peer::ComboTypeButtons(View())[i]->IsEnabled(), i != k) << "button " << i;
    }
}

TEST_F(CZRKGameClientViewComboTypes, MessagesOutsideTheTwelveTypesChangeNothing)
{
    // Starts from offset 2, COMBO_TOP4, so that the rows, caption and odds to be kept are known
    // ones.
    View().OnComboTypeSelected(WM_COMBO_TYPE + 2);
    // Offset 12 is the first past the last type and -1 the last before the first. The casts give
    // the list a single element type, int.
    for (int message : {static_cast<int>(WM_COMBO_TYPE) + 12, static_cast<int>(WM_COMBO_TYPE) - 1, 0, -1}) {
        SCOPED_TRACE(message);
        View().OnComboTypeSelected(message);
        EXPECT_EQ(Peer::ComboType(View()), COMBO_TOP4);
        EXPECT_EQ(Peer::ComboRows(View()), 4);
        EXPECT_EQ(Caption(), "组合投注 前四");
        EXPECT_EQ(Peer::Odds(View()), 350.0f);
    }
}

TEST_F(CZRKGameClientViewComboTypes, ChoosingTheCurrentTypeAgainClearsTheCarsAndTheUnits)
{
    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);
    // One car in each of the two active rows, in different columns, completes the choice so that
    // units can be typed. The offset of 5 moves the click inside the cell.
    Click(Peer::ComboCells(View())[0][2].x + 5, Peer::ComboCells(View())[0][2].y + 5);
    Click(Peer::ComboCells(View())[1][3].x + 5, Peer::ComboCells(View())[1][3].y + 5);
    Host().InjectChar('4');
    Host().RunFrame();
    // These must hold before the second choice; otherwise the zeros expected below would prove
    // nothing.
    ASSERT_EQ(Peer::Units(View()), 4);
    ASSERT_TRUE(Peer::ConfirmButton(View())->isEnabled());

    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);
    ExpectActiveRows(2);
    EXPECT_EQ(Peer::Units(View()), 0);
    EXPECT_EQ(Peer::PotentialWin(View()), 0);
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
    EXPECT_FALSE(Peer::CaretVisible(View()));
    EXPECT_FALSE(Peer::ConfirmButton(View())->isEnabled());
}

TEST_F(CZRKGameClientViewComboTypes, ApplyingRowsFollowsTheTypeBitAndIgnoresOtherValues)
{
    struct Case {
        int32_t bit;
        int rows;
    };
    const Case cases[] = {{COMBO_EXACT_TOP2, 2}, {COMBO_TOP2, 2}, {COMBO_EXACT_TOP3, 3}, {COMBO_EXACT_TOP4, 4},
                          {COMBO_TOP7, 7},       {COMBO_TOP10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        // Writing the field directly skips OnComboTypeSelected, so the rows seen are the work of
        // ApplyComboTypeRows.
        Peer::ComboType(View()) = c.bit;
        Peer::ApplyComboTypeRows(View());
        ExpectActiveRows(c.rows);
    }
    // The last case left ten rows active, so going to three also shows that rows 3 to 9 are
    // disabled again.
    Peer::ComboType(View()) = COMBO_TOP3;
    Peer::ApplyComboTypeRows(View());
    // 0 has no bit set, 3 has two and -1 has all of them. The three rows applied above must
    // survive each call.
    for (int32_t other : {0, 3, 4096, -1}) {
        SCOPED_TRACE(other);
        Peer::ComboType(View()) = other;
        Peer::ApplyComboTypeRows(View());
        ExpectActiveRows(3);
    }
}

// Gains of the lines of one type, as the gain table shows them.
std::vector<int> Gains(CZRKGameClientView& view, uint16_t bit)
{
    std::vector<int> gains;
    const ComboPayout* payout = FindComboPayout(bit);
    // An unknown type gives an empty list, which differs from a known type with zero units: that
    // gives one zero per line.
    if (payout == nullptr)
        return gains;
    for (int n = 0; n < payout->lineCount; ++n)
        gains.push_back(Peer::CalcPotentialWin(view, payout->lines[n].multiple));
    return gains;
}

TEST_F(CZRKGameClientViewComboTypes, GainTableLinesPayTheirMultipleCappedByTheGold)
{
    // A unit counts 10000 gold: the top line is 80000 * 2 * 10000 = 1600000000, the last 2 * 2 *
    // 10000 = 40000. No line reaches the cap here.
    Peer::Units(View()) = 2;
    Peer::Gold(View()) = 100000;
    EXPECT_EQ(Gains(View(), COMBO_TOP9), (std::vector<int>{1600000000, 200000000, 100000000, 5000000, 1000000,
                                                            200000, 100000, 40000}));
    Peer::Units(View()) = 1;
    // 888888 * 10000 would pass both the cap and the int range. The gain stops at 2000000000 less
    // the gold held: 2000000000 - 80000 = 1999920000.
    Peer::Gold(View()) = 80000;
    EXPECT_EQ(Gains(View(), COMBO_TOP10), (std::vector<int>{1999920000, 20000}));
    Peer::Units(View()) = 0;
    EXPECT_EQ(Gains(View(), COMBO_TOP5), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(Gains(View(), 3).empty());
}

TEST(ComboPayouts, LinesCountDownFromTheFullHit)
{
    struct Case {
        uint16_t bit;
        std::vector<std::string> lines;
        std::vector<float> multiples;
    };
    // Formats are compared with their %d unfilled. COMBO_TOP10 pays for ten hits and for none,
    // while COMBO_EXACT_TOP3 has the full hit as its single line.
    const std::vector<Case> cases = {
        {COMBO_TOP2, {"选2中2  收益:%d", "选2中1  收益:%d"}, {55, 2}},
        {COMBO_TOP4, {"选4中4  收益:%d", "选4中3  收益:%d", "选4中2  收益:%d", "选4中1  收益:%d"}, {350, 20, 5, 2}},
        {COMBO_TOP6,
         {"选6中6  收益:%d", "选6中5  收益:%d", "选6中4  收益:%d", "选6中3  收益:%d", "选6中2  收益:%d"},
         {10000, 2000, 100, 10, 2}},
        {COMBO_TOP7,
         {"选7中7  收益:%d", "选7中6  收益:%d", "选7中5  收益:%d", "选7中4  收益:%d", "选7中3  收益:%d",
          "选7中2  收益:%d"},
         {20000, 4500, 400, 25, 10, 2}},
        {COMBO_TOP8,
         {"选8中8  收益:%d", "选8中7  收益:%d", "选8中6  收益:%d", "选8中5  收益:%d", "选8中4  收益:%d",
          "选8中3  收益:%d", "选8中2  收益:%d"},
         {40000, 2000, 500, 100, 20, 10, 2}},
        {COMBO_TOP10, {"选10中10  收益:%d", "选10中0  收益:%d"}, {888888, 2}},
        {COMBO_EXACT_TOP3, {"选3中3  收益:%d"}, {700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        const ComboPayout* payout = FindComboPayout(c.bit);
        ASSERT_NE(payout, nullptr);
        // A fatal check, because the loop uses lineCount to index the expected lines and
        // multiples.
        ASSERT_EQ(payout->lineCount, static_cast<int>(c.lines.size()));
        for (int n = 0; n < payout->lineCount; ++n) {
            EXPECT_EQ(std::string(payout->lines[n].format), c.lines[n]);
            EXPECT_EQ(payout->lines[n].multiple, c.multiples[n]);
        }
    }
    EXPECT_EQ(FindComboPayout(0), nullptr);
    EXPECT_EQ(FindComboPayout(4096), nullptr);
}

}  // namespace
}  // namespace view_test
