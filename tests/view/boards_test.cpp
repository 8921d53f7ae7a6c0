/*
 * Checks the cells of the view's seven betting boards once the resources are loaded: where they
 * stand, how large their hit areas are, which bet and odds they carry, and what a reset clears.
 * The tests reach the cells through Peer references into the view itself, so a value they write is
 * one the view then works on. Three tests compare freshly loaded boards with tables of expected
 * values; the last first fills boards and units entry with values that the reset has to undo.
 */
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

// Runs the first frame before a test starts, because the hit areas are measured from images that
// the Host loads there.
class CZRKGameClientViewBoards : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
    }
};

TEST_F(CZRKGameClientViewBoards, CellsStandWhereTheirBoardPutsThem)
{
    CZRKGameClientView& v = View();
    struct Case {
        const char* name;
        const BET_CELL& cell;
        int x;
        int y;
    };
    // The places follow grids. Combination place 3 car 5 stands at x = 62 + 4 * 84 = 398 and y =
    // 100 + 2 * 48 = 196. The two-column boards step 123 across and 48 down, so tiger place 5 is
    // at 658 + 123 = 781 and 103 + 4 * 48 = 295. Exact sums run three to a row, 204 across and 62
    // down; sum 27, alone on the eighth row, stands in the middle column at 504.
    const Case cases[] = {
        {"single place 1 car 1", Peer::SingleCells(v)[0][0], 62, 100},
        {"single place 10 car 10", Peer::SingleCells(v)[9][9], 818, 532},
        {"combination place 10 car 10", Peer::ComboCells(v)[9][9], 818, 532},
        {"combination place 3 car 5", Peer::ComboCells(v)[2][4], 398, 196},
        {"big place 1", Peer::BigSmallCells(v)[0][0], 78, 103},
        {"small place 10", Peer::BigSmallCells(v)[9][1], 201, 535},
        {"odd place 4", Peer::OddEvenCells(v)[3][0], 368, 247},
        {"even place 10", Peer::OddEvenCells(v)[9][1], 491, 535},
        {"dragon place 1", Peer::DragonTigerCells(v)[0][0], 658, 103},
        {"tiger place 5", Peer::DragonTigerCells(v)[4][1], 781, 295},
        {"sum odd", Peer::SumClassCells(v)[0], 40, 85},
        {"sum even", Peer::SumClassCells(v)[1], 40, 149},
        {"sum 21-27", Peer::SumClassCells(v)[2], 40, 285},
        {"sum 13-20", Peer::SumClassCells(v)[3], 40, 349},
        {"sum 6-12", Peer::SumClassCells(v)[4], 40, 413},
        {"sum 6", Peer::ExactSumCells(v)[0], 300, 85},
        {"sum 8", Peer::ExactSumCells(v)[2], 708, 85},
        {"sum 16", Peer::ExactSumCells(v)[10], 504, 271},
        {"sum 26", Peer::ExactSumCells(v)[20], 708, 457},
        {"sum 27", Peer::ExactSumCells(v)[21], 504, 519},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cell.x, c.x);
        EXPECT_EQ(c.cell.y, c.y);
        // Place and hit area are stored separately, so both are checked; if they drifted apart,
        // clicks would no longer match the cell.
        EXPECT_EQ(c.cell.hitRect.x, c.x);
        EXPECT_EQ(c.cell.hitRect.y, c.y);
    }
}

TEST_F(CZRKGameClientViewBoards, HitAreasAreOneFrameOfTheStripAndNoTwoCellsOfABoardShareAPlace)
{
    CZRKGameClientView& v = View();
    struct Board {
        const char* name;
        // Points at element [0][0], so a board of several rows is walked as one run of cells.
        const BET_CELL* first;
        int count;
        int width;
        int height;
    };
    // bt_danzhu_in is 322 wide: the frame width drops the remainder.
    const Board boards[] = {
        {"single", &Peer::SingleCells(v)[0][0], 100, 80, kCellStripHeight},
        {"combination", &Peer::ComboCells(v)[0][0], 100, 80, kCellStripHeight},
        {"big/small", &Peer::BigSmallCells(v)[0][0], 20, 120, kCellStripHeight},
        {"odd/even", &Peer::OddEvenCells(v)[0][0], 20, 120, kCellStripHeight},
        {"dragon/tiger", &Peer::DragonTigerCells(v)[0][0], 10, 120, kCellStripHeight},
        {"sum classes", &Peer::SumClassCells(v)[0], 5, 200, 60},
        {"exact sums", &Peer::ExactSumCells(v)[0], 22, 200, 60},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.name);
        // The set drops duplicates, so two cells at one place would leave it smaller than the cell
        // count.
        std::set<std::pair<int, int>> places;
        for (int i = 0; i < b.count; ++i) {
            const BET_CELL& cell = b.first[i];
            EXPECT_EQ(cell.hitRect.width, b.width) << i;
            EXPECT_EQ(cell.hitRect.height, b.height) << i;
            places.insert({cell.x, cell.y});
        }
        EXPECT_EQ(places.size(), static_cast<std::size_t>(b.count));
    }
}

TEST_F(CZRKGameClientViewBoards, CellsCarryTheirBetAndOdds)
{
    CZRKGameClientView& v = View();
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const BET_CELL& single = Peer::SingleCells(v)[i][j];
            EXPECT_EQ(single.kind, BET_KIND_SINGLE);
            // Places and cars count from 1, the indexes from 0.
            EXPECT_EQ(single.place, i + 1);
            EXPECT_EQ(single.car, j + 1);
            EXPECT_EQ(single.odds, 9.8f);
            const BET_CELL& combo = Peer::ComboCells(v)[i][j];
            EXPECT_EQ(combo.kind, BET_KIND_COMBO);
            EXPECT_EQ(combo.place, i + 1);
            EXPECT_EQ(combo.car, j + 1);
        }
    }
    struct DragonTigerCase {
        const char* name;
        BET_CELL (*board)[2];
        int rows;
        uint16_t dtKind;
        // The member that tells the two columns apart, which differs from board to board.
        uint16_t BET_CELL::*field;
        uint16_t firstColumn;
    };
    const DragonTigerCase boards[] = {
        {"big/small", Peer::BigSmallCells(v), 10, DT_BIG_SMALL, &BET_CELL::big, 1},
        {"odd/even", Peer::OddEvenCells(v), 10, DT_ODD_EVEN, &BET_CELL::even, 0},
        {"dragon/tiger", Peer::DragonTigerCells(v), 5, DT_DRAGON_TIGER, &BET_CELL::dragon, 1},
    };
    for (const DragonTigerCase& b : boards) {
        SCOPED_TRACE(b.name);
        for (int i = 0; i < b.rows; ++i) {
            for (int j = 0; j < 2; ++j) {
                const BET_CELL& cell = b.board[i][j];
                EXPECT_EQ(cell.kind, BET_KIND_DRAGON_TIGER);
                EXPECT_EQ(cell.place, i + 1);
                EXPECT_EQ(cell.dtKind, b.dtKind);
                // The second column holds the complement of the first. Odd/even compares the even
                // flag, so its first column, odd, expects 0 and its second 1 - 0 = 1.
                EXPECT_EQ(cell.*b.field, j == 0 ? b.firstColumn : 1 - b.firstColumn);
                EXPECT_EQ(cell.odds, 1.95f);
            }
        }
    }
    struct SumClassCase {
        uint16_t sumKind;
        uint16_t value;
        float odds;
    };
    const SumClassCase classes[] = {
        {SUM_ODD_EVEN, 1, 1.95f},       {SUM_ODD_EVEN, 0, 1.95f},      {SUM_RANGE, SUM_RANGE_21_27, 5.0f},
        {SUM_RANGE, SUM_RANGE_13_20, 1.5f}, {SUM_RANGE, SUM_RANGE_6_12, 5.0f},
    };
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const BET_CELL& cell = Peer::SumClassCells(v)[n];
        EXPECT_EQ(cell.kind, BET_KIND_SUM);
        EXPECT_EQ(cell.sumKind, classes[n].sumKind);
        // The kind of sum decides where the value is held: odd for the first two cells, sumRange
        // for the other three.
        EXPECT_EQ(classes[n].sumKind == SUM_ODD_EVEN ? cell.odd : cell.sumRange, classes[n].value);
        EXPECT_EQ(cell.odds, classes[n].odds);
    }
    // The odds mirror around the middle: sums s and 33 - s pay the same, such as 59 for both 8 and
    // 25.
    const float exactOdds[22] = {118, 118, 59, 39, 29, 23, 17, 15, 13, 11, 11,
                                 11,  11,  13, 15, 17, 23, 29, 39, 59, 118, 118};
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i + 6);
        const BET_CELL& cell = Peer::ExactSumCells(v)[i];
        EXPECT_EQ(cell.kind, BET_KIND_SUM);
        EXPECT_EQ(cell.sumKind, SUM_EXACT);
        EXPECT_EQ(cell.sumValue, i + 6);
        EXPECT_EQ(cell.odds, exactOdds[i]);
    }
}

TEST_F(CZRKGameClientViewBoards, ResetClearsEverySelectionAndTheEntryButKeepsTheCaptionAndOdds)
{
    CZRKGameClientView& v = View();
    // Leaves the view with a combination type other than top ten, so that the return to top ten
    // can be seen.
    v.OnCommand(ID_BTN_TAB_COMBO);
    v.OnComboTypeSelected(WM_COMBO_TYPE + 1);  // top three
    for (BET_CELL* cell : Peer::Cells(v)) {
        cell->state = CELL_SELECTED;
        cell->unitsPlaced = 9;
        cell->placed = 1;
    }
    Peer::CurrentCell(v) = &Peer::SingleCells(v)[0][0];
    Peer::Units(v) = 12;
    Peer::UnitsEntryActive(v) = true;
    Peer::GainPanelHover(v) = true;
    // Enabled by hand, so that finding it disabled below is the work of the reset.
    Peer::ConfirmButton(v)->setEnabled(true);

    Peer::ResetBetBoard(v);
    for (BET_CELL* cell : Peer::Cells(v)) {
        EXPECT_EQ(cell->state, CELL_NORMAL);
        EXPECT_EQ(cell->unitsPlaced, 0);
        EXPECT_EQ(cell->placed, 0);
    }
    EXPECT_EQ(Peer::CurrentCell(v), nullptr);
    EXPECT_EQ(Peer::Units(v), 0);
    EXPECT_FALSE(Peer::UnitsEntryActive(v));
    EXPECT_FALSE(Peer::GainPanelHover(v));
    EXPECT_FALSE(Peer::ConfirmButton(v)->isEnabled());
    EXPECT_EQ(Peer::UnitsTextX(v), 690);
    EXPECT_EQ(Peer::UnitsTextY(v), 644);
    // Back to top ten with ten rows, while the caption and the odds of top three stay.
    EXPECT_EQ(Peer::ComboType(v), COMBO_TOP10);
    EXPECT_EQ(Peer::ComboRows(v), 10);
    EXPECT_EQ(std::string(Peer::BetCaption(v)), "组合投注 前三");
    EXPECT_EQ(Peer::Odds(v), 160.0f);
    // Button 8 is the one expected disabled, which goes with top ten being the chosen type.
    for (int i = 0; i < kComboTypeCount; ++i)
        EXPECT_EQ(Peer::ComboTypeButtons(v)[i]->IsEnabled(), i != 8) << i;
}

}  // namespace
}  // namespace view_test
