/*
 * Sends mouse moves and clicks through the Host and checks which cells light up, which get
 * selected and which stay as they were. MoveTo runs a frame after each move, so the view has
 * handled it by the time a test reads a state. The cases of one test share a single view, so a
 * case has to undo what it set, or the next one starts from its leftovers. Taking presses and
 * following the mouse are tested apart, because popups and panels affect them differently.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

class CZRKGameClientViewMouse : public OpenTableFixture {
protected:
    void MoveTo(int x, int y)
    {
        Host().InjectMouseMove(x, y);
        Host().RunFrame();
    }
    // Aims 3 px inside the corner, so the point does not sit on the cell's edge.
    void MoveOnto(const BET_CELL& cell) { MoveTo(cell.x + 3, cell.y + 3); }
    BET_CELL& Single(int i, int j) { return Peer::SingleCells(View())[i][j]; }
};

TEST_F(CZRKGameClientViewMouse, PressesReachNoBoardWhileBettingIsClosedButCellsStillLightUp)
{
    const CMD_GF_ZLVR_PeriodState_C closed{PERIOD_STATE_CLOSED, 500, 30};
    View().OnPeriodState(&closed);
    ClickCell(Single(3, 3));
    // The click also brings the mouse onto the cell, hence hover and not normal. CELL_SELECTED
    // would mean that the press got through.
    EXPECT_EQ(Single(3, 3).state, CELL_HOVER);
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
    MoveOnto(Single(5, 5));
    EXPECT_EQ(Single(5, 5).state, CELL_HOVER);
    EXPECT_EQ(Single(3, 3).state, CELL_NORMAL);
}

TEST_F(CZRKGameClientViewMouse, PopupsAndPanelsKeepPressesOffTheBoards)
{
    CZRKGameClientView& v = View();
    struct Case {
        const char* name;
        // A function and not a pointer to a flag, because the rules panel is switched with SetShow
        // while the others are plain flags.
        std::function<void(bool)> set;
        bool blocks;
    };
    const Case cases[] = {
        {"not enough gold", [&v](bool on) { Peer::PopupNotEnoughGold(v) = on; }, true},
        {"bet placed", [&v](bool on) { Peer::PopupBetPlaced(v) = on; }, true},
        {"no chase records", [&v](bool on) { Peer::PopupNoChaseRecords(v) = on; }, true},
        {"chase panel", [&v](bool on) { Peer::ChasePanelOpen(v) = on; }, true},
        {"rules panel", [&v](bool on) { Peer::HelpScene(v).SetShow(on); }, true},
        {"won", [&v](bool on) { Peer::PopupWon(v) = on; }, false},
        {"gold limit", [&v](bool on) { Peer::PopupGoldLimit(v) = on; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BET_CELL& cell = Single(2, 2);
        cell.state = CELL_NORMAL;
        c.set(true);
        ClickCell(cell);
        // One check for both outcomes: a blocked press must not select the cell, an unblocked one
        // must.
        EXPECT_EQ(cell.state == CELL_SELECTED, !c.blocks);
        c.set(false);
        cell.state = CELL_NORMAL;
        // A press that got through changes the selection, so state and current cell are put back
        // and each case starts from the same point.
        Peer::CurrentCell(v) = nullptr;
    }
}

TEST_F(CZRKGameClientViewMouse, APressOnAChildWidgetNeverReachesABoard)
{
    BET_CELL& cell = Single(6, 1);
    ZRKHgeButton* confirm = Peer::ConfirmButton(View());
    // The button is enabled and laid over the cell's corner, so the clicked point belongs to both
    // of them.
    confirm->setEnabled(true);
    confirm->setPosition(cell.x, cell.y);
    ClickCell(cell);
    // Leaves open whether the cell lights up under the button; it just must not become selected.
    EXPECT_NE(cell.state, CELL_SELECTED);
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
}

TEST_F(CZRKGameClientViewMouse, PressesGoOnlyToTheBoardsOfTheTabShown)
{
    struct Case {
        int tabButton;
        BET_CELL* target;
        BET_CELL* other;
    };
    CZRKGameClientView& v = View();
    // The cells of different tabs overlap on the screen.
    const Case cases[] = {
        {ID_BTN_TAB_SINGLE, &Peer::SingleCells(v)[0][1], &Peer::BigSmallCells(v)[0][0]},
        {ID_BTN_TAB_DRAGON_TIGER, &Peer::BigSmallCells(v)[0][0], &Peer::SingleCells(v)[0][0]},
        {ID_BTN_TAB_SUM, &Peer::ExactSumCells(v)[3], &Peer::SingleCells(v)[1][2]},
        {ID_BTN_TAB_COMBO, &Peer::ComboCells(v)[0][0], &Peer::SingleCells(v)[0][0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabButton);
        v.OnCommand(c.tabButton);
        // An earlier case may have lit or selected this cell, as some cells occur in several
        // cases. Starting from normal, a change seen below comes from this click.
        c.other->state = CELL_NORMAL;
        ClickCell(*c.target);
        EXPECT_EQ(c.target->state, CELL_SELECTED);
        EXPECT_EQ(c.other->state, CELL_NORMAL);
    }
    v.OnCommand(ID_BTN_WATCH);
    BET_CELL& single = Single(4, 4);
    ClickCell(single);
    // Normal and not even hover: on the watch tab the cells do not react to the mouse.
    EXPECT_EQ(single.state, CELL_NORMAL);
}

TEST_F(CZRKGameClientViewMouse, HoverFollowsTheMouseAndLeavesSelectedAndDisabledCells)
{
    ClickCell(Single(1, 1));
    MoveOnto(Single(1, 2));
    EXPECT_EQ(Single(1, 2).state, CELL_HOVER);
    MoveOnto(Single(1, 1));
    EXPECT_EQ(Single(1, 2).state, CELL_NORMAL);
    EXPECT_EQ(Single(1, 1).state, CELL_SELECTED);

    View().OnCommand(ID_BTN_TAB_COMBO);
    // With the first combination type the row of index 5 is disabled while the row of index 1
    // stays usable, which gives one cell of each sort to hover over.
    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);
    BET_CELL& disabled = Peer::ComboCells(View())[5][5];
    MoveOnto(disabled);
    EXPECT_EQ(disabled.state, CELL_DISABLED);
    BET_CELL& active = Peer::ComboCells(View())[1][5];
    MoveOnto(active);
    EXPECT_EQ(active.state, CELL_HOVER);
}

TEST_F(CZRKGameClientViewMouse, PopupsAndPanelsFreezeTheHoverStatesTheyCover)
{
    CZRKGameClientView& v = View();
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        bool cellsFrozen;  // the cells keep their hover states
        bool gainFrozen;   // the gain area's hover flag keeps its value
    };
    // Taking presses and freezing hover are separate rules. The popup about missing chase records
    // blocks presses, as tested above, but freezes nothing here; the rules panel freezes the cells
    // but not the gain flag.
    const Case cases[] = {
        {"not enough gold", [&v](bool on) { Peer::PopupNotEnoughGold(v) = on; }, true, true},
        {"bet placed", [&v](bool on) { Peer::PopupBetPlaced(v) = on; }, true, true},
        {"chase panel", [&v](bool on) { Peer::ChasePanelOpen(v) = on; }, true, true},
        {"rules panel", [&v](bool on) { Peer::HelpScene(v).SetShow(on); }, true, false},
        {"no chase records", [&v](bool on) { Peer::PopupNoChaseRecords(v) = on; }, false, false},
        {"won", [&v](bool on) { Peer::PopupWon(v) = on; }, false, false},
        {"gold limit", [&v](bool on) { Peer::PopupGoldLimit(v) = on; }, false, false},
    };
    v.OnCommand(ID_BTN_TAB_COMBO);
    BET_CELL& first = Peer::ComboCells(v)[0][0];
    BET_CELL& second = Peer::ComboCells(v)[0][1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cell is lit before the popup goes up, so a frozen state can be told from a cleared
        // one.
        MoveOnto(first);
        ASSERT_EQ(first.state, CELL_HOVER);
        c.set(true);
        MoveTo(500, 650);  // the gain area
        // The flag was false before this move, so a frozen flag stays false and a live one turns
        // true.
        EXPECT_EQ(Peer::GainPanelHover(v), !c.gainFrozen);
        MoveOnto(second);
        EXPECT_EQ(first.state, c.cellsFrozen ? CELL_HOVER : CELL_NORMAL);
        EXPECT_EQ(second.state, c.cellsFrozen ? CELL_NORMAL : CELL_HOVER);
        c.set(false);
        // A move with the popup gone lets the cells and the gain flag catch up before the next
        // case.
        MoveTo(1, 1);
    }
}

TEST_F(CZRKGameClientViewMouse, GainPanelHoverFollowsTheMouseOnTheCombinationTabOnly)
{
    View().OnCommand(ID_BTN_TAB_COMBO);
    struct Case {
        int x;
        int y;
        bool inside;
    };
    // The area includes its edges, x 454 to 653 and y 627 to 684; one pixel further on each side
    // is outside. The list ends inside, so the flag is true when the rules panel opens and the
    // later EXPECT_FALSE shows a real change.
    const Case cases[] = {{454, 627, true}, {653, 684, true}, {654, 640, false}, {500, 626, false},
                          {500, 685, false}, {453, 650, false}, {560, 650, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        MoveTo(c.x, c.y);
        EXPECT_EQ(Peer::GainPanelHover(View()), c.inside);
    }
    // The rules panel stops the hover of cells but not this flag.
    Peer::HelpScene(View()).SetShow(true);
    BET_CELL& cell = Peer::ComboCells(View())[0][0];
    MoveOnto(cell);
    EXPECT_FALSE(Peer::GainPanelHover(View()));
    EXPECT_EQ(cell.state, CELL_NORMAL);
    MoveTo(500, 650);
    EXPECT_TRUE(Peer::GainPanelHover(View()));
    Peer::HelpScene(View()).SetShow(false);

    // Other tabs keep the flag as it was.
    View().OnCommand(ID_BTN_TAB_SINGLE);
    // The point is outside the area, yet the flag stays true from the move to (500, 650), since
    // the single tab does not update it.
    MoveTo(10, 10);
    EXPECT_TRUE(Peer::GainPanelHover(View()));
}

}  // namespace
}  // namespace view_test
