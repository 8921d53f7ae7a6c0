/*
 * Clicks bet cells on an open table and checks what the selection drags along: current cell,
 * caption, odds, units entry and click sound. Cells are reached through Peer, which exposes the
 * view's state, so a test can seed a value and see whether a click resets it. The single,
 * dragon-tiger and sum tabs allow several selected cells and hand the current one over on a
 * deselect. The combination tab instead keeps one car per place, and its entry depends on every
 * place being filled.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

constexpr char kClickSound[] = "Zelvaran/Sounds/dianji.mp3";

class CZRKGameClientViewSelection : public OpenTableFixture {
protected:
    // Counts over the whole recording, not since the last click, so a test that looks for silence
    // must compare with a count taken earlier.
    int ClickSounds()
    {
        int count = 0;
        for (const platform::PlayedSound& sound : Host().Sounds())
            count += sound.path == kClickSound ? 1 : 0;
        return count;
    }
    // Takes place and car counted from 1, as the captions do: Combo(2, 5) is cell [1][4]. There is
    // no range check, so 0 would index before the array.
    BET_CELL& Combo(int place, int car) { return Peer::ComboCells(View())[place - 1][car - 1]; }
};

TEST_F(CZRKGameClientViewSelection, SelectingACellShowsItsOddsCaptionAndOpensTheEntry)
{
    // Row index is place minus 1 and column index is car minus 1, so [1][6] is car 7 in second
    // place, which the caption below spells out.
    BET_CELL& cell = Peer::SingleCells(View())[1][6];
    // A leftover digit count, so that the 0 expected later proves that selecting a cell starts a
    // new entry.
    Peer::DigitCount(View()) = 2;
    ClickCell(cell);
    EXPECT_EQ(cell.state, CELL_SELECTED);
    EXPECT_EQ(Peer::CurrentCell(View()), &cell);
    EXPECT_EQ(Caption(), "单注 7号车 亚军");
    EXPECT_EQ(Peer::Odds(View()), 9.8f);
    EXPECT_TRUE(Peer::UnitsEntryActive(View()));
    EXPECT_EQ(Peer::Units(View()), 0);
    EXPECT_EQ(Peer::UnitsTextX(View()), 690);
    EXPECT_EQ(Peer::DigitCount(View()), 0);
    EXPECT_EQ(ClickSounds(), 1);

    // Between two cells: no cell, no sound, nothing changes.
    Click(cell.x - 2, cell.y + 3);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(Peer::CurrentCell(View()), &cell);
}

TEST_F(CZRKGameClientViewSelection, DeselectingHandsTheSelectionToTheFirstCellLeft)
{
    BET_CELL& first = Peer::SingleCells(View())[0][1];
    BET_CELL& second = Peer::SingleCells(View())[4][8];
    // Both cells are selected before the first is clicked again, so one is left to take over the
    // current cell, the caption and the open entry.
    ClickCell(second);
    ClickCell(first);
    ClickCell(first);
    EXPECT_EQ(first.state, CELL_NORMAL);
    EXPECT_EQ(Peer::CurrentCell(View()), &second);
    EXPECT_EQ(Caption(), "单注 9号车 第5名");
    EXPECT_TRUE(Peer::UnitsEntryActive(View()));

    // Marks the cell as placed by hand, to show that deselecting clears this mark along with the
    // state. With no other cell selected, everything tied to the current cell must empty too.
    second.placed = 1;
    ClickCell(second);
    EXPECT_EQ(second.state, CELL_NORMAL);
    EXPECT_EQ(second.placed, 0);
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Peer::Odds(View()), 0.0f);
    EXPECT_EQ(Peer::PotentialWin(View()), 0);
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
}

TEST_F(CZRKGameClientViewSelection, DragonTigerSearchTakesTheFirstColumnFirst)
{
    View().OnCommand(ID_BTN_TAB_DRAGON_TIGER);
    BET_CELL& tiger2 = Peer::DragonTigerCells(View())[1][1];
    BET_CELL& even6 = Peer::OddEvenCells(View())[5][1];
    // The three cells lie in different columns and rows. Once tiger2 is given up, a search row by
    // row would find even6 in row 6 before big9 in row 9; expecting big9 shows that the big/small
    // column is searched before odd/even.
    BET_CELL& big9 = Peer::BigSmallCells(View())[8][0];
    ClickCell(even6);
    ClickCell(big9);
    ClickCell(tiger2);
    ClickCell(tiger2);
    EXPECT_EQ(Peer::CurrentCell(View()), &big9);
    EXPECT_EQ(Caption(), "龙虎 第9名 大");
    ClickCell(big9);
    EXPECT_EQ(Peer::CurrentCell(View()), &even6);
    EXPECT_EQ(Caption(), "龙虎 第6名 双");
    EXPECT_EQ(Peer::Odds(View()), 1.95f);
}

TEST_F(CZRKGameClientViewSelection, DeselectingAnExactSumShowsTheOtherCellWithTheEntryClosed)
{
    View().OnCommand(ID_BTN_TAB_SUM);
    BET_CELL& range = Peer::SumClassCells(View())[3];  // 13 to 20
    // Exact sums start at 6, so index 10 is 6 + 10 = 16.
    BET_CELL& sum16 = Peer::ExactSumCells(View())[10];
    ClickCell(range);
    ClickCell(sum16);

    // The second click gives the exact sum up. The range's caption and odds appear, yet no cell
    // becomes current and the entry stays closed, although the range itself is still selected.
    ClickCell(sum16);
    EXPECT_EQ(Caption(), "冠亚季和值 区间13-20");
    EXPECT_EQ(Peer::Odds(View()), 1.5f);
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
    EXPECT_EQ(range.state, CELL_SELECTED);

    // Deselecting a sum class instead makes the exact sum current in full.
    ClickCell(sum16);
    // The range is still selected from before, so this click deselects it and leaves sum16 as the
    // one cell to hand over to.
    ClickCell(range);
    EXPECT_EQ(Peer::CurrentCell(View()), &sum16);
    EXPECT_EQ(Caption(), "冠亚季和值 16");
    EXPECT_EQ(Peer::Odds(View()), 11.0f);
    EXPECT_TRUE(Peer::UnitsEntryActive(View()));
}

TEST_F(CZRKGameClientViewSelection, CaptionsNameTheBetOfEveryKind)
{
    CZRKGameClientView& v = View();
    struct Case {
        BET_CELL* cell;
        const char* caption;
    };
    // The first three places have names of their own and the rest are numbered, so both forms
    // appear for the single and dragon-tiger kinds.
    const Case cases[] = {
        {&Peer::SingleCells(v)[0][0], "单注 1号车 冠军"},
        {&Peer::SingleCells(v)[1][9], "单注 10号车 亚军"},
        {&Peer::SingleCells(v)[2][4], "单注 5号车 季军"},
        {&Peer::SingleCells(v)[3][2], "单注 3号车 第4名"},
        {&Peer::SingleCells(v)[9][9], "单注 10号车 第10名"},
        {&Peer::BigSmallCells(v)[0][0], "龙虎 冠军 大"},
        {&Peer::BigSmallCells(v)[1][1], "龙虎 亚军 小"},
        {&Peer::OddEvenCells(v)[2][1], "龙虎 季军 双"},
        {&Peer::OddEvenCells(v)[0][0], "龙虎 冠军 单"},
        {&Peer::DragonTigerCells(v)[1][0], "龙虎 亚军 龙"},
        {&Peer::DragonTigerCells(v)[2][1], "龙虎 季军 虎"},
        {&Peer::BigSmallCells(v)[9][0], "龙虎 第10名 大"},
        {&Peer::OddEvenCells(v)[6][0], "龙虎 第7名 单"},
        {&Peer::DragonTigerCells(v)[4][1], "龙虎 第5名 虎"},
        {&Peer::DragonTigerCells(v)[3][0], "龙虎 第4名 龙"},
        {&Peer::SumClassCells(v)[0], "冠亚季和值 单"},
        {&Peer::SumClassCells(v)[1], "冠亚季和值 双"},
        {&Peer::SumClassCells(v)[2], "冠亚季和值 区间21-27"},
        {&Peer::SumClassCells(v)[3], "冠亚季和值 区间13-20"},
        {&Peer::SumClassCells(v)[4], "冠亚季和值 区间6-12"},
        {&Peer::ExactSumCells(v)[0], "冠亚季和值 6"},
        {&Peer::ExactSumCells(v)[21], "冠亚季和值 27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Overwrites the whole buffer, terminator included, so the comparison holds only if the
        // formatter ends its own text and relies on nothing left in the buffer.
        std::fill(std::begin(Peer::BetCaption(v)), std::end(Peer::BetCaption(v)), 'x');
        Peer::FormatBetCaption(v, c.cell);
        EXPECT_EQ(Caption(), c.caption);
    }

    // A combination cell, or a sub-kind outside the tables, writes nothing.
    std::strcpy(Peer::BetCaption(v), "kept");
    Peer::FormatBetCaption(v, &Peer::ComboCells(v)[0][0]);
    // Works on copies, so the table's own cells keep their valid sub-kinds. The text is checked
    // once after all four calls, since any one of them writing would replace it.
    BET_CELL odd = Peer::SumClassCells(v)[2];
    odd.sumRange = 7;
    Peer::FormatBetCaption(v, &odd);
    odd.sumKind = 9;
    Peer::FormatBetCaption(v, &odd);
    BET_CELL strange = Peer::BigSmallCells(v)[0][0];
    strange.dtKind = 5;
    Peer::FormatBetCaption(v, &strange);
    EXPECT_EQ(Caption(), "kept");
}

TEST_F(CZRKGameClientViewSelection, CombinationTakesOneCarPerPlaceAndOpensTheEntryWhenComplete)
{
    View().OnCommand(ID_BTN_TAB_COMBO);
    View().OnComboTypeSelected(WM_COMBO_TYPE + 1);  // top three
    ClickCell(Combo(1, 4));
    ClickCell(Combo(2, 5));
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
    // Top three needs three filled places, so the third car is the one that opens the entry.
    ClickCell(Combo(3, 1));
    EXPECT_TRUE(Peer::UnitsEntryActive(View()));
    EXPECT_TRUE(Peer::CaretVisible(View()));
    EXPECT_EQ(ClickSounds(), 3);

    // Car 4 moves to place 2: place 1 loses it and place 2 loses car 5.
    ClickCell(Combo(2, 4));
    EXPECT_EQ(Combo(2, 4).state, CELL_SELECTED);
    EXPECT_EQ(Combo(1, 4).state, CELL_NORMAL);
    EXPECT_EQ(Combo(2, 5).state, CELL_NORMAL);
    EXPECT_EQ(Combo(3, 1).state, CELL_SELECTED);
    // Places 2 and 3 are filled but place 1 is empty again, so the bet is incomplete and the
    // entry, caret and confirm button all go back.
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
    EXPECT_FALSE(Peer::CaretVisible(View()));
    EXPECT_FALSE(Peer::ConfirmButton(View())->isEnabled());
    // Top three uses rows 1 to 3 only. Row 4 stays disabled even though car 4 was just moved about
    // in the rows above.
    EXPECT_EQ(Combo(4, 4).state, CELL_DISABLED);

    // A disabled row takes no click, and plays nothing.
    const int sounds = ClickSounds();
    ClickCell(Combo(4, 2));
    EXPECT_EQ(Combo(4, 2).state, CELL_DISABLED);
    EXPECT_EQ(ClickSounds(), sounds);

    // A chosen car is given up by clicking it again.
    ClickCell(Combo(3, 1));
    EXPECT_EQ(Combo(3, 1).state, CELL_NORMAL);
    // The caption here names the combination type, not a cell, so it survives the loss of a chosen
    // car.
    EXPECT_EQ(Caption(), "组合投注 前三");
}

TEST_F(CZRKGameClientViewSelection, ALockOfTheTypeOrALaterTypeKeepsTheChosenCars)
{
    View().OnCommand(ID_BTN_TAB_COMBO);
    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);  // top two, index 0
    ClickCell(Combo(1, 2));
    // Index 0 is the chosen type's own lock, while 5 and 11 belong to later types. Without a lock,
    // the click in each round would deselect the car.
    for (int lockIndex : {0, 5, 11}) {
        SCOPED_TRACE(lockIndex);
        Peer::ComboTypeLock(View())[lockIndex] = 1;
        ClickCell(Combo(1, 2));
        EXPECT_EQ(Combo(1, 2).state, CELL_SELECTED);
        // Released before the next round, so each index is shown to hold the car by itself.
        Peer::ComboTypeLock(View())[lockIndex] = 0;
    }
    View().OnComboTypeSelected(WM_COMBO_TYPE + 9);  // exact top two, index 9
    // Changing the type has dropped the earlier choice, so this click selects the car and the one
    // after the lock gives it up. Lock 3 lies before index 9 and does not prevent that.
    ClickCell(Combo(1, 2));
    Peer::ComboTypeLock(View())[3] = 1;  // an earlier type's lock does not hold
    ClickCell(Combo(1, 2));
    EXPECT_EQ(Combo(1, 2).state, CELL_NORMAL);
}

TEST_F(CZRKGameClientViewSelection, DeselectAllActsOnTheTabShownOnly)
{
    CZRKGameClientView& v = View();
    // Hover differs from the normal state a deselect leaves, so any cell that was touched shows
    // up.
    for (BET_CELL* cell : Peer::Cells(v))
        cell->state = CELL_HOVER;
    Peer::Tab(v) = BET_KIND_DRAGON_TIGER;
    Peer::DeselectAllCells(v);
    for (BET_CELL* cell : Peer::Cells(v)) {
        const bool dragonTiger = cell->kind == BET_KIND_DRAGON_TIGER;
        EXPECT_EQ(cell->state, dragonTiger ? CELL_NORMAL : CELL_HOVER);
    }
    // On these two tabs the call changes neither the combination nor the single cells, so
    // combination choices have to be cleared some other way.
    for (int32_t tab : {static_cast<int32_t>(BET_KIND_COMBO), static_cast<int32_t>(TAB_WATCH)}) {
        Peer::Tab(v) = tab;
        Peer::DeselectAllCells(v);
        EXPECT_EQ(Peer::ComboCells(v)[0][0].state, CELL_HOVER);
        EXPECT_EQ(Peer::SingleCells(v)[0][0].state, CELL_HOVER);
    }
}

TEST_F(CZRKGameClientViewSelection, FunctionsNothingCallsDoWhatTheySay)
{
    CZRKGameClientView& v = View();
    ZRKHgeButton* combo = Peer::TabButtons(v)[1];
    Peer::SelectTabButtonEx(v, combo);
    for (int b = 0; b < 5; ++b)
        EXPECT_EQ(Peer::TabButtons(v)[b]->isEnabled(), b == 1) << b;
    EXPECT_TRUE(Shown(Peer::ComboTypeButtons(v)[0]));

    // Two rows need a car in each: with only row 0 filled there is no current cell and confirm
    // stays off.
    Peer::ComboRows(v) = 2;
    Peer::ComboCells(v)[0][3].state = CELL_SELECTED;
    Peer::UpdateComboReadyOld(v);
    EXPECT_EQ(Peer::CurrentCell(v), nullptr);
    EXPECT_FALSE(Peer::ConfirmButton(v)->isEnabled());
    Peer::ComboCells(v)[1][4].state = CELL_SELECTED;
    Peer::UpdateComboReadyOld(v);
    // The current cell becomes the first combination cell, not one of the chosen ones, so it must
    // not be read as the player's choice.
    EXPECT_EQ(Peer::CurrentCell(v), &Peer::ComboCells(v)[0][0]);
    EXPECT_TRUE(Peer::CaretVisible(v));
    EXPECT_TRUE(Peer::ConfirmButton(v)->isEnabled());

    short states[10][10] = {};
    // The flag gives the direction: false copies the cells into the array, true writes the array
    // back to the cells.
    Peer::CopyComboStates(v, states, false);
    EXPECT_EQ(states[1][4], CELL_SELECTED);
    EXPECT_EQ(states[9][9], CELL_NORMAL);
    states[5][5] = CELL_DISABLED;
    Peer::CopyComboStates(v, states, true);
    EXPECT_EQ(Peer::ComboCells(v)[5][5].state, CELL_DISABLED);
}

}  // namespace
}  // namespace view_test
