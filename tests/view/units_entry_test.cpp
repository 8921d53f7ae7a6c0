/*
 * Plays a betting round on an open table, clicking cells, typing characters and sending
 * ID_BTN_CONFIRM, then reads the view's inner state through Peer. Clicking a cell opens the units
 * entry, typing changes the units within a limit, and confirming turns the selected cells into
 * records in BetList. The expected numbers rest on one sum: a unit is 10,000 gold and 20,000 gold
 * stays back, so the limit is (gold - 20,000) / 10,000, shared by the selected cells and cut to a
 * whole number. Other tests skip the clicks, set the state by hand and call a single calculation.
 */
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

constexpr char kBackspace = 8;

class CZRKGameClientViewUnitsEntry : public OpenTableFixture {
protected:
    int Units() { return Peer::Units(View()); }
    bool ConfirmEnabled() { return Peer::ConfirmButton(View())->isEnabled(); }
    bool NotEnoughGold() { return Peer::PopupNotEnoughGold(View()); }
    // The width of "1" serves as the step for every digit, so the expected text position depends
    // on how many digits there are and not on which ones.
    int DigitWidth() { return Peer::Fonts(View())[0]->getWidth("1"); }
};

TEST_F(CZRKGameClientViewUnitsEntry, TypedUnitsAreLimitedByTheGoldAndTheCells)
{
    struct Case {
        const char* name;
        int32_t gold;
        int cells;
        std::string typed;
        int units;
        bool popup;
    };
    // The limit applies after every character, not once at the end. With 100,000 gold, "99" goes
    // 9, lowered to 8, then 89, lowered to 8 again. "123" goes 1, 12, then 123 lowered to 100, so
    // a backspace leaves 10. In both popup rows the limit comes out as 0: 30,000 gold leaves
    // 10,000, which is one unit and not enough for two cells.
    const Case cases[] = {
        {"two cells share 80,000", 80000, 2, "5", 3, false},
        {"below 30,000 nothing is taken", 25000, 1, "1", 0, true},
        {"30,000 over two cells limits to 0", 30000, 2, "1", 0, true},
        {"two digits", 2000000, 1, "12", 12, false},
        {"three digits lowered to 100", 2000000, 1, "123", 100, false},
        {"a fourth digit is ignored", 2000000, 1, "1239", 100, false},
        {"backspace drops the last digit", 2000000, 1, "123\b", 10, false},
        {"backspace without a digit", 2000000, 1, "\b\b7", 7, false},
        {"no leading zero", 2000000, 1, "05", 5, false},
        {"zeros after a digit", 2000000, 1, "100", 100, false},
        {"100,000 allows 8", 100000, 1, "99", 8, false},
        {"other characters change nothing", 2000000, 1, "4a ", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one view. Without the reset, cells and units of the row before would
        // count in this one, and a popup flag still set would pass for one raised by this row's
        // typing.
        Peer::ResetBetBoard(View());
        Peer::PopupNotEnoughGold(View()) = false;
        Peer::Gold(View()) = c.gold;
        // The diagonal gives a different place and a different car for every click, so no cell is
        // clicked twice.
        for (int i = 0; i < c.cells; ++i)
            ClickCell(Peer::SingleCells(View())[i][i]);
        // The digits mean something only while the entry is open, so a failed click stops the test
        // here instead of showing up as wrong units.
        ASSERT_TRUE(Peer::UnitsEntryActive(View()));
        std::string typed = c.typed;
        for (char& ch : typed)
            ch = ch == '\b' ? kBackspace : ch;
        Type(typed);
        EXPECT_EQ(Units(), c.units);
        EXPECT_EQ(NotEnoughGold(), c.popup);
        EXPECT_EQ(ConfirmEnabled(), c.units > 0);
        // The number of digits follows the limited units, not the typed text: "123" ends as 100
        // and "05" as 5, which is one digit.
        const int digits = c.units >= 100 ? 3 : c.units >= 10 ? 2 : c.units > 0 ? 1 : 0;
        if (!c.popup) {
            EXPECT_EQ(Peer::UnitsTextX(View()), 690 + digits * DigitWidth());
        }
    }
}

TEST_F(CZRKGameClientViewUnitsEntry, ConfirmPlacesTheSameUnitsOnEverySelectedCell)
{
    BET_CELL& a = Peer::SingleCells(View())[0][4];
    BET_CELL& b = Peer::SingleCells(View())[7][2];
    ClickCell(a);
    ClickCell(b);
    Type("5");
    // 60,000 gold over two cells is three units each, so the typed 5 is lowered.
    ASSERT_EQ(Units(), 3);
    // The win is that of one cell: 3 units x 10,000 x 9.8 = 294,000. It is not doubled for the
    // second cell.
    EXPECT_EQ(Peer::PotentialWin(View()), 294000);
    View().OnCommand(ID_BTN_CONFIRM);
    const std::vector<BET_WRITE>& bets = Peer::BetList(View());
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0].place, 1);
    EXPECT_EQ(bets[0].car, 5);
    EXPECT_EQ(bets[1].place, 8);
    EXPECT_EQ(bets[1].car, 3);
    for (const BET_WRITE& bet : bets) {
        EXPECT_EQ(bet.kind, BET_KIND_SINGLE);
        EXPECT_EQ(bet.units, 3);
        EXPECT_EQ(bet.period, 777);
        EXPECT_EQ(bet.tag, -1);
        // At this point no record is marked as the last, not even the one at the end of the list.
        EXPECT_EQ(bet.lastInBatch, 0);
    }
    EXPECT_EQ(a.unitsPlaced, 3);
    EXPECT_EQ(b.unitsPlaced, 3);
}

// Combination units are limited by the gold as a whole: two cells are selected, yet 60,000 gold
// still gives 6 and not 3.
TEST_F(CZRKGameClientViewUnitsEntry, CombinationUnitsStopAtOneHundredAndAtTheGold)
{
    View().OnCommand(ID_BTN_TAB_COMBO);
    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);
    ClickCell(Peer::ComboCells(View())[0][0]);
    ClickCell(Peer::ComboCells(View())[1][1]);
    ASSERT_TRUE(Peer::UnitsEntryActive(View()));
    Type("9");
    EXPECT_EQ(Units(), 6);  // 80,000 gold keeps 20,000
    Peer::Gold(View()) = 5000000;
    Type("9");
    // The new digit is appended to the 6 already there, giving 69. The next one makes 699, which
    // stops at 100.
    EXPECT_EQ(Units(), 69);
    Type("9");
    EXPECT_EQ(Units(), 100);
    // A counter of the type lowers the limit (no operation raises one in play).
    *Peer::ComboCounterPtr(View()) = 30;
    // The backspace turns 100 into 10, the 9 makes 109, and the counter of 30 leaves room for 100
    // - 30 = 70.
    Type("\b9");
    EXPECT_EQ(Units(), 70);
    *Peer::ComboCounterPtr(View()) = 0;
    // Gold between 30,000 and 40,000 takes the digit and limits it to 0.
    Type("\b\b\b");
    Peer::Gold(View()) = 35000;
    // 35,000 less the 20,000 kept back is one and a half units, cut to 1.
    Type("3");
    EXPECT_EQ(Units(), 1);
    // 30,000 is the lowest gold that still pays for one unit, so the digit is taken as 1 and no
    // popup shows.
    Peer::Gold(View()) = 30000;
    Type("\b2");
    EXPECT_EQ(Units(), 1);
    EXPECT_FALSE(NotEnoughGold());
}

TEST_F(CZRKGameClientViewUnitsEntry, CaretBlinksEveryFourTenthsWhileTheEntryIsOpen)
{
    ClickCell(Peer::SingleCells(View())[0][0]);
    Host().RunFrame();  // no character pending
    Peer::CaretVisible(View()) = false;
    // Both caret fields are set after the frame above, so the time that frame added does not count
    // in the steps.
    Peer::CaretBlinkTime(View()) = 0.0f;
    struct Step {
        float delta;
        bool visible;
    };
    // The elapsed time adds up until it reaches 0.4 and then starts again: 0.25 + 0.15 flips the
    // caret on, 0.39 is not enough, the further 0.02 flips it off. A step longer than 0.4 flips it
    // once.
    const Step steps[] = {{0.25f, false}, {0.15f, true}, {0.39f, true}, {0.02f, false}, {0.5f, true}};
    for (const Step& s : steps) {
        Peer::DeltaTime(View()) = s.delta;
        // The handler is called directly with a delta set by hand; a real frame would bring its
        // own time.
        Peer::HandleUnitsKeyInput(View());
        EXPECT_EQ(Peer::CaretVisible(View()), s.visible) << s.delta;
    }
    Peer::UnitsEntryActive(View()) = false;
    // With the entry closed even a full second leaves the caret as it was.
    Peer::DeltaTime(View()) = 1.0f;
    Peer::HandleUnitsKeyInput(View());
    EXPECT_TRUE(Peer::CaretVisible(View()));
}

TEST_F(CZRKGameClientViewUnitsEntry, LimitsDependOnTheSelectedCellsOfTheTab)
{
    CZRKGameClientView& v = View();
    struct Case {
        const char* name;
        int32_t tab;
        int32_t gold;
        int selected;
        int units;
        int capped;
        int uncapped;
    };
    // The two limits part in two rows. 2,000,000 gold allows 198 units, so 150 passes uncapped but
    // is held to 100 by the capped one; and -5 goes through the capped one unchanged while the
    // other raises it to 0. When no cell is counted, as on the combination tab, both give 100 and
    // the gold plays no part.
    const Case cases[] = {
        {"no cell selected", BET_KIND_SINGLE, 80000, 0, 150, 100, 100},
        {"one cell, 100,000", BET_KIND_SINGLE, 100000, 1, 50, 8, 8},
        {"one cell, 2,000,000", BET_KIND_SINGLE, 2000000, 1, 150, 100, 150},
        {"three cells, 1,000,000", BET_KIND_SINGLE, 1000000, 3, 100, 32, 32},
        {"too little gold", BET_KIND_SINGLE, 20000, 1, 5, 0, 0},
        {"negative units", BET_KIND_SINGLE, 2000000, 1, -5, -5, 0},
        {"dragon-tiger", BET_KIND_DRAGON_TIGER, 1000000, 2, 100, 49, 49},
        {"sum", BET_KIND_SUM, 500000, 4, 100, 12, 12},
        {"combination counts no cell", BET_KIND_COMBO, 80000, 2, 150, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer::ResetBetBoard(v);
        Peer::Tab(v) = c.tab;
        Peer::Gold(v) = c.gold;
        // There is room for the ten by ten cells of the single tab.
        BET_CELL* cells[100];
        int count = 0;
        for (BET_CELL* cell : Peer::Cells(v)) {
            if (cell->kind == c.tab)
                cells[count++] = cell;
        }
        // The cells are marked without clicks, so no entry opens and the limits see just the state
        // of the cells.
        for (int i = 0; i < c.selected; ++i)
            cells[i]->state = CELL_SELECTED;
        EXPECT_EQ(Peer::LimitUnitsCapped(v, c.units), c.capped);
        EXPECT_EQ(Peer::LimitUnits(v, c.units), c.uncapped);
    }
}

TEST_F(CZRKGameClientViewUnitsEntry, PotentialWinIsCappedSoThatGoldPlusWinStaysWithinTheLimit)
{
    struct Case {
        int units;
        float odds;
        int32_t gold;
        int win;
    };
    // The win is units x odds x 10,000, held to 2,000,000,000 less the gold. One unit at 888888
    // would win 8,888,880,000, more than an int can hold, so the cap has to come before the value
    // is narrowed; with 80,000 gold 1,999,920,000 is left. Negative gold pushes the difference
    // itself to 4,000,000,000, hence INT_MAX.
    const Case cases[] = {
        {3, 9.8f, 80000, 294000},
        {1, 888888.0f, 80000, 1999920000},
        {1, 1.95f, 80000, 19500},
        {0, 118.0f, 80000, 0},
        {1, 1.0f, 1999990000, 10000},        // exactly at the limit: not capped
        {1, 1.0f, 1999990001, 9999},
        {100, 888888.0f, 0, 2000000000},
        {100, 888888.0f, -2000000000, INT_MAX},  // the difference is held within the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " x " << c.odds << " with " << c.gold);
        Peer::Units(View()) = c.units;
        Peer::Gold(View()) = c.gold;
        EXPECT_EQ(Peer::CalcPotentialWin(View(), c.odds), c.win);
    }
}

TEST_F(CZRKGameClientViewUnitsEntry, OddsArePrintedWithTheDecimalsTheyNeed)
{
    struct Case {
        float odds;
        int decimals;
    };
    // Values such as 9.8 and 1.95 have no exact float, so the decimals cannot be found by testing
    // for an exact remainder. The last value is far beyond the int range and must still give 0.
    const Case cases[] = {{1.95f, 2}, {9.8f, 1}, {1.5f, 1}, {5.0f, 0}, {118.0f, 0},
                          {888888.0f, 0}, {0.0f, 0}, {0.25f, 2}, {1e12f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        EXPECT_EQ(Peer::GetOddsDecimals(View(), c.odds), c.decimals);
    }
}

TEST_F(CZRKGameClientViewUnitsEntry, SubKindFieldsCarryOverBetweenTheRecordsOfOneConfirm)
{
    View().OnCommand(ID_BTN_TAB_DRAGON_TIGER);
    ClickCell(Peer::DragonTigerCells(View())[1][1]);  // place 2, tiger
    // Clicked second but sent first, because the odd/even board comes before dragon/tiger in the
    // records. That order is what leaves even at 1 in the dragon/tiger record.
    ClickCell(Peer::OddEvenCells(View())[5][1]);      // place 6, even
    Type("1");
    View().OnCommand(ID_BTN_CONFIRM);
    const std::vector<BET_WRITE>& bets = Peer::BetList(View());
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0].place, 6);
    EXPECT_EQ(bets[0].dtKind, DT_ODD_EVEN);
    EXPECT_EQ(bets[0].even, 1);
    EXPECT_EQ(bets[1].place, 2);
    EXPECT_EQ(bets[1].dtKind, DT_DRAGON_TIGER);
    EXPECT_EQ(bets[1].dragon, 0);
    EXPECT_EQ(bets[1].even, 1);  // left from the record before, as the server sees it

    // bets refers to this same list, so after clearing it shows just the records of the second
    // confirm.
    Peer::BetList(View()).clear();
    View().ClosePopups();
    View().OnCommand(ID_BTN_TAB_SUM);
    ClickCell(Peer::ExactSumCells(View())[21]);  // 27
    ClickCell(Peer::SumClassCells(View())[2]);   // 21 to 27
    ClickCell(Peer::SumClassCells(View())[0]);   // odd
    Type("2");
    View().OnCommand(ID_BTN_CONFIRM);
    ASSERT_EQ(bets.size(), 3u);
    EXPECT_EQ(bets[0].sumKind, SUM_ODD_EVEN);
    EXPECT_EQ(bets[0].odd, 1);
    EXPECT_EQ(bets[1].sumKind, SUM_RANGE);
    EXPECT_EQ(bets[1].sumRange, SUM_RANGE_21_27);
    EXPECT_EQ(bets[1].odd, 1);
    EXPECT_EQ(bets[2].sumKind, SUM_EXACT);
    EXPECT_EQ(bets[2].sumValue, 27);
    EXPECT_EQ(bets[2].odd, 1);
    for (const BET_WRITE& bet : bets) {
        EXPECT_EQ(bet.kind, BET_KIND_SUM);
        EXPECT_EQ(bet.units, 2);
        EXPECT_EQ(bet.place, 0);
    }
}

// Every field of a record, for readable differences.
std::string Fields(const BET_WRITE& b)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "kind %d place %d car %d type %d dt %d big %d even %d dragon %d sum %d odd %d range %d value %d "
                  "units %d period %d tag %d last %d",
                  b.kind, b.place, b.car, b.comboType, b.dtKind, b.big, b.even, b.dragon, b.sumKind, b.odd, b.sumRange,
                  b.sumValue, b.units, b.period, b.tag, b.lastInBatch);
    return text;
}

TEST_F(CZRKGameClientViewUnitsEntry, ConfirmOnEveryCellOfATabSendsOneRecordPerCellInBoardOrder)
{
    // Each tab's cells in the order their records go out, each with its record. The records are
    // built on one template, so a sub-kind field stays as the record before left it.
    struct Sent {
        BET_CELL* cell;
        BET_WRITE record;
    };
    CZRKGameClientView& v = View();
    // The zeroed template is copied afresh for every tab, so the expected records carry fields
    // over within one confirm but not from one tab to the next.
    BET_WRITE base{};
    base.units = 1;
    base.period = kOpenPeriod;
    base.tag = -1;

    std::vector<Sent> single;
    base.kind = BET_KIND_SINGLE;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            BET_WRITE r = base;
            r.place = static_cast<uint16_t>(i + 1);
            r.car = static_cast<uint16_t>(j + 1);
            single.push_back({&Peer::SingleCells(v)[i][j], r});
        }
    }

    // Big/small, odd/even, dragon/tiger, top to bottom; the left column shows big, odd and dragon.
    std::vector<Sent> dragonTiger;
    // One record is changed in place and copied at each push_back, which is what carries the
    // fields over. The last big/small cell leaves big at 0 for all later rows, and the last
    // odd/even cell leaves even at 1 for the dragon/tiger rows.
    BET_WRITE dt = base;
    dt.kind = BET_KIND_DRAGON_TIGER;
    struct Board {
        BET_CELL (*cells)[2];
        int rows;
        uint16_t dtKind;
        // A pointer to the member lets one loop fill a different field for each board.
        uint16_t BET_WRITE::*field;
        uint16_t left;
    };
    const Board boards[] = {
        {Peer::BigSmallCells(v), 10, DT_BIG_SMALL, &BET_WRITE::big, 1},
        {Peer::OddEvenCells(v), 10, DT_ODD_EVEN, &BET_WRITE::even, 0},
        {Peer::DragonTigerCells(v), 5, DT_DRAGON_TIGER, &BET_WRITE::dragon, 1},
    };
    for (const Board& board : boards) {
        for (int i = 0; i < board.rows; ++i) {
            for (int j = 0; j < 2; ++j) {
                dt.place = static_cast<uint16_t>(i + 1);
                dt.dtKind = board.dtKind;
                // The right column holds the opposite of the left: for odd/even, left is 0, so the
                // right cell gives even = 1.
                dt.*board.field = j == 0 ? board.left : static_cast<uint16_t>(1 - board.left);
                dragonTiger.push_back({&board.cells[i][j], dt});
            }
        }
    }

    // The five classes (odd, even, 21-27, 13-20, 6-12), then the exact sums 6 to 27.
    std::vector<Sent> sum;
    BET_WRITE s = base;
    s.kind = BET_KIND_SUM;
    const struct {
        uint16_t kind, value;
    } classes[5] = {{SUM_ODD_EVEN, 1}, {SUM_ODD_EVEN, 0}, {SUM_RANGE, SUM_RANGE_21_27}, {SUM_RANGE, SUM_RANGE_13_20},
                    {SUM_RANGE, SUM_RANGE_6_12}};
    for (int n = 0; n < 5; ++n) {
        // The exact sums that follow keep what the classes left behind: odd 0 from the second
        // class and the range 6 to 12 from the fifth.
        s.sumKind = classes[n].kind;
        (classes[n].kind == SUM_ODD_EVEN ? s.odd : s.sumRange) = classes[n].value;
        sum.push_back({&Peer::SumClassCells(v)[n], s});
    }
    for (int n = 0; n < 22; ++n) {
        s.sumKind = SUM_EXACT;
        s.sumValue = static_cast<uint16_t>(n + 6);
        sum.push_back({&Peer::ExactSumCells(v)[n], s});
    }

    const struct {
        const char* name;
        int tabCommand;
        const std::vector<Sent>& sent;
    } tabs[] = {{"single", ID_BTN_TAB_SINGLE, single},
                {"dragon-tiger", ID_BTN_TAB_DRAGON_TIGER, dragonTiger},
                {"sum", ID_BTN_TAB_SUM, sum}};
    // One unit on 100 cells takes 1,000,000 gold plus the 20,000 kept back. With less, the limit
    // would fall to 0 and no record would be built.
    Peer::Gold(v) = 100000000;
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.name);
        v.OnCommand(tab.tabCommand);
        Peer::BetList(v).clear();
        // Clicked from the last cell to the first: the records follow the boards, not the clicks.
        for (auto it = tab.sent.rbegin(); it != tab.sent.rend(); ++it)
            ClickCell(*it->cell);
        Type("1");
        v.OnCommand(ID_BTN_CONFIRM);
        const std::vector<BET_WRITE>& bets = Peer::BetList(v);
        ASSERT_EQ(bets.size(), tab.sent.size());
        for (std::size_t i = 0; i < bets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Fields(bets[i]), Fields(tab.sent[i].record));
            // Fields gives a readable difference; the byte comparison also covers whatever the
            // text leaves out.
            EXPECT_EQ(std::memcmp(&bets[i], &tab.sent[i].record, sizeof bets[i]), 0);
            EXPECT_EQ(tab.sent[i].cell->unitsPlaced, 1);
        }
        v.ClosePopups();
    }
}

TEST_F(CZRKGameClientViewUnitsEntry, NoUnitsBuildNoRecordAndUnitsPlacedSaturate)
{
    BET_CELL& cell = Peer::SingleCells(View())[3][3];
    cell.state = CELL_SELECTED;
    Peer::Units(View()) = 0;
    Peer::BuildBetRecords(View());
    EXPECT_TRUE(Peer::BetList(View()).empty());
    Peer::Units(View()) = 100;
    cell.unitsPlaced = 65500;
    Peer::BuildBetRecords(View());
    // Building the records and counting the units are separate steps, so the cell still shows its
    // old count here.
    EXPECT_EQ(cell.unitsPlaced, 65500) << "counted only once the bets have gone out";
    Peer::CountUnitsPlaced(View());
    // 65,500 + 100 is 65,600, above the 16-bit maximum. A count that wrapped would read 64.
    EXPECT_EQ(cell.unitsPlaced, 65535);
    Peer::Tab(View()) = TAB_WATCH;
    Peer::BuildBetRecords(View());
    // The watch tab has no cells to bet on, so the list keeps its one earlier record.
    EXPECT_EQ(Peer::BetList(View()).size(), 1u);
}

TEST_F(CZRKGameClientViewUnitsEntry, FunctionsNothingCallsDoWhatTheySay)
{
    CZRKGameClientView& v = View();
    View().OnCommand(ID_BTN_TAB_DRAGON_TIGER);
    ClickCell(Peer::BigSmallCells(v)[3][1]);
    ClickCell(Peer::OddEvenCells(v)[3][0]);
    Type("2");
    BET_WRITE record;
    // The filler bytes make a field that is left unwritten show up as a wrong value instead of a
    // lucky 0.
    std::memset(&record, 0x5A, sizeof record);
    Peer::MakeCurrentBetRecord(v, &record);
    EXPECT_EQ(record.kind, BET_KIND_DRAGON_TIGER);
    EXPECT_EQ(record.place, 4);
    // Two cells of place 4 are selected, and the record describes the odd/even one, the later in
    // board order.
    EXPECT_EQ(record.dtKind, DT_ODD_EVEN);
    EXPECT_EQ(record.even, 0);
    EXPECT_EQ(record.units, 2);
    EXPECT_EQ(record.period, 777);
    EXPECT_EQ(record.tag, 0);
    EXPECT_EQ(Peer::MaxUnitsPerCell(v), 30000);  // (80,000 - 20,000) over two cells
}

}  // namespace
}  // namespace view_test
