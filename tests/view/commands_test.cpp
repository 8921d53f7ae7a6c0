#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "tests/view/TableTestSupport.h"

namespace view_test {
namespace {

// The main window that notes, with each message, how many sounds had been played by then.
class SoundOrderWindow : public CWnd {
public:
    struct Entry {
        UINT message;
        LPARAM lParam;
        std::size_t soundsBefore;
    };
    std::vector<Entry> entries;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        // The sound count is taken while the message is being delivered. A sound played after the
        // message would therefore not be in it, which is how the order of the two is told.
        entries.push_back({message, lParam, platform::Host::Get()->Sounds().size()});
        return 0;
    }
};

// A view that notes the timers that fire for it.
class TimerRecordingView : public CZRKGameClientView {
public:
    std::vector<unsigned> fired;
    void OnTimer(unsigned id) override
    {
        // The id is noted before the base handler runs, and the call is still passed on, so the
        // view behaves as it would without the recording.
        fired.push_back(id);
        CZRKGameClientView::OnTimer(id);
    }
};

class CZRKGameClientViewCommands : public OpenTableFixture {
protected:

    // Keeps just the message ids, in order of arrival, so one comparison checks both which
    // messages were sent and that no others were.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> ids;
        for (const Message& m : mWindow.messages)
            ids.push_back(m.message);
        return ids;
    }

    bool Enabled(ZRKHgeButton* button) { return button->isEnabled(); }
    bool Visible(gcn::Widget* widget) { return widget->isVisible(); }
};

TEST_F(CZRKGameClientViewCommands, ExactlyOneTabButtonIsDisabledAndTypeButtonsShowOnlyOnTheCombinationTab)
{
    struct Case {
        int id;
        int32_t tab;
        int disabledButton;
    };
    // The single tab stands last because the view starts on it; after the other four, returning to
    // it is a real change. The last number is the index of the tab's own button, the one that must
    // be disabled.
    const Case cases[] = {
        {ID_BTN_TAB_COMBO, BET_KIND_COMBO, 1},   {ID_BTN_TAB_DRAGON_TIGER, BET_KIND_DRAGON_TIGER, 2},
        {ID_BTN_TAB_SUM, BET_KIND_SUM, 3},       {ID_BTN_WATCH, TAB_WATCH, 4},
        {ID_BTN_TAB_SINGLE, BET_KIND_SINGLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View().OnCommand(c.id);
        EXPECT_EQ(Peer::Tab(View()), c.tab);
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(Enabled(Peer::TabButtons(View())[b]), b != c.disabledButton) << "button " << b;
        for (VLButton* type : Peer::ComboTypeButtons(View()))
            EXPECT_EQ(Shown(type), c.tab == BET_KIND_COMBO);
        EXPECT_FALSE(Enabled(Peer::ConfirmButton(View())));
    }
}

TEST_F(CZRKGameClientViewCommands, EnteringATabStartsItWithNoSelection)
{
    // The reference is bound to the view's own cell, so later reads show its state after each tab
    // change.
    BET_CELL& single = Peer::SingleCells(View())[2][3];
    ClickCell(single);
    ASSERT_EQ(single.state, CELL_SELECTED);

    View().OnCommand(ID_BTN_TAB_SUM);
    BET_CELL& sum = Peer::ExactSumCells(View())[4];
    EXPECT_EQ(sum.state, CELL_NORMAL);
    ClickCell(sum);
    ASSERT_EQ(sum.state, CELL_SELECTED);
    // The tab left keeps its cells until it is entered again.
    EXPECT_EQ(single.state, CELL_SELECTED);

    // Entering the tab clears it, not leaving it: the cell was still selected on the sum tab and
    // turns normal here, together with the caption, the odds and the current cell.
    View().OnCommand(ID_BTN_TAB_SINGLE);
    EXPECT_EQ(single.state, CELL_NORMAL);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(Peer::Odds(View()), 0.0f);
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
}

TEST_F(CZRKGameClientViewCommands, CombinationTabShowsTopTenFirstAndTheCurrentTypeLater)
{
    View().OnComboTypeSelected(WM_COMBO_TYPE + 1);  // top three, before the tab was ever opened
    // The first opening shows the top ten caption and multiple whatever type is current. The board
    // still follows the type chosen above, so row index 2 is active and row index 3 is not.
    View().OnCommand(ID_BTN_TAB_COMBO);
    EXPECT_EQ(Caption(), "组合投注 前十");
    EXPECT_EQ(Peer::Odds(View()), 888888.0f);
    EXPECT_TRUE(Peer::ComboTabOpened(View()));
    // The board takes the rows of the current type all the same.
    EXPECT_EQ(Peer::ComboCells(View())[2][0].state, CELL_NORMAL);
    EXPECT_EQ(Peer::ComboCells(View())[3][0].state, CELL_DISABLED);

    struct Case {
        int k;
        const char* caption;
        float odds;
    };
    const Case cases[] = {
        {0, "组合投注 冠亚军", 55},     {1, "组合投注 前三", 160},       {2, "组合投注 前四", 350},
        {3, "组合投注 前五", 500},      {4, "组合投注 前六", 10000},     {5, "组合投注 前七", 20000},
        {6, "组合投注 前八", 40000},    {7, "组合投注 前九", 80000},     {8, "组合投注 前十", 888888},
        {9, "组合投注 精准前二", 90},   {10, "组合投注 精准前三", 700},  {11, "组合投注 精准前四", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        View().OnComboTypeSelected(WM_COMBO_TYPE + c.k);
        // Passing through the single tab empties the caption. What is seen after the return was
        // therefore set by opening the combination tab, not left over from choosing the type.
        View().OnCommand(ID_BTN_TAB_SINGLE);
        EXPECT_EQ(Caption(), "");
        View().OnCommand(ID_BTN_TAB_COMBO);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Peer::Odds(View()), c.odds);
    }
}

TEST_F(CZRKGameClientViewCommands, ConfirmOnTheCombinationTabSendsOneBatchAndClearsTheBoard)
{
    View().OnCommand(ID_BTN_TAB_COMBO);
    View().OnComboTypeSelected(WM_COMBO_TYPE + 0);  // top two
    // Cells count cars from 0 and bets count them from 1: index 4 in the first row becomes car 5,
    // and index 7 in the second becomes car 8.
    ClickCell(Peer::ComboCells(View())[0][4]);
    ClickCell(Peer::ComboCells(View())[1][7]);
    ASSERT_TRUE(Peer::UnitsEntryActive(View()));
    Type("5");
    ASSERT_EQ(Peer::Units(View()), 5);
    ASSERT_TRUE(Enabled(Peer::ConfirmButton(View())));

    View().OnCommand(ID_BTN_CONFIRM);
    // Two cars make one bet, so one message and one list entry are expected, not one for each car.
    // The entry is read after the message has gone out, so sending must not empty the list.
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_PLACE_BETS});
    ASSERT_EQ(Peer::BetList(View()).size(), 1u);
    const BET_WRITE& bet = Peer::BetList(View())[0];
    EXPECT_EQ(bet.kind, BET_KIND_COMBO);
    EXPECT_EQ(bet.comboType, COMBO_TOP2);
    EXPECT_EQ(bet.comboCars[0], 5);
    EXPECT_EQ(bet.comboCars[1], 8);
    EXPECT_EQ(bet.units, 5);
    EXPECT_EQ(bet.period, kOpenPeriod);
    // The board is back to the type's rows with no car chosen.
    for (int place = 0; place < 10; ++place) {
        for (const BET_CELL& cell : Peer::ComboCells(View())[place])
            EXPECT_EQ(cell.state, place < 2 ? CELL_NORMAL : CELL_DISABLED);
    }
    EXPECT_TRUE(Peer::PopupBetPlaced(View()));
    EXPECT_TRUE(Shown(Peer::PopupOkButton(View())));
    EXPECT_FALSE(Enabled(Peer::ConfirmButton(View())));
    EXPECT_EQ(Peer::PotentialWin(View()), 0);
    // The caption of the type stays on this tab.
    EXPECT_EQ(Caption(), "组合投注 冠亚军");
}

TEST_F(CZRKGameClientViewCommands, ConfirmWithoutUnitsSendsNothingAndResetsTheEntry)
{
    BET_CELL& cell = Peer::SingleCells(View())[0][0];
    ClickCell(cell);
    // With no units typed, the button is enabled by hand, so that a refusal cannot be put down to
    // a disabled button.
    Peer::ConfirmButton(View())->setEnabled(true);
    View().OnCommand(ID_BTN_CONFIRM);
    EXPECT_TRUE(mWindow.messages.empty());
    EXPECT_TRUE(Peer::BetList(View()).empty());
    EXPECT_EQ(cell.placed, 1);  // the cell clicked last is marked in any case
    // The reset covers the entry and the current cell but not the cell's own state, which stays
    // selected.
    EXPECT_EQ(cell.state, CELL_SELECTED);
    EXPECT_FALSE(Peer::UnitsEntryActive(View()));
    EXPECT_EQ(Peer::CurrentCell(View()), nullptr);
    EXPECT_FALSE(Enabled(Peer::ConfirmButton(View())));
    EXPECT_FALSE(Peer::PopupBetPlaced(View()));
}

TEST_F(CZRKGameClientViewCommands, ConfirmOnASingleBetSendsItAndDeselects)
{
    BET_CELL& cell = Peer::SingleCells(View())[9][9];
    ClickCell(cell);
    Type("3");
    View().OnCommand(ID_BTN_CONFIRM);
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_PLACE_BETS});
    ASSERT_EQ(Peer::BetList(View()).size(), 1u);
    EXPECT_EQ(Peer::BetList(View())[0].units, 3);
    // The units are added to the cell itself while its selection is dropped. Unlike on the
    // combination tab, the caption is emptied too.
    EXPECT_EQ(cell.unitsPlaced, 3);
    EXPECT_EQ(cell.state, CELL_NORMAL);
    EXPECT_EQ(Peer::Odds(View()), 0.0f);
    EXPECT_TRUE(Peer::PopupBetPlaced(View()));
    EXPECT_EQ(Caption(), "");
}

TEST_F(CZRKGameClientViewCommands, ChaseQueryGoesOutOncePerPeriod)
{
    View().OnCommand(ID_BTN_CHASE);
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_QUERY_CHASE});
    EXPECT_FALSE(Peer::PopupNoChaseRecords(View()));

    // A second press in the same period sends nothing, so the list still holds the one query, and
    // the popup is raised instead.
    View().OnCommand(ID_BTN_CHASE);
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_QUERY_CHASE});
    EXPECT_TRUE(Peer::PopupNoChaseRecords(View()));
    EXPECT_TRUE(Shown(Peer::PopupOkButton(View())));

    // A new period allows the query again. The exact list below also shows that closing and
    // opening a period sends no message to the window.
    ClosePeriod();
    OpenPeriod();
    View().OnCommand(ID_BTN_CHASE);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_QUERY_CHASE, WM_QUERY_CHASE}));
}

TEST_F(CZRKGameClientViewCommands, ChaseButtonOpensTheListWithTheRowsOfThePage)
{
    CMD_GF_ZLVR_UserBetRecord_C record{};
    record.kind = BET_KIND_SINGLE;
    record.units = 1;
    struct Case {
        int records;
        int page;
        int rowsShown;
    };
    // A page has ten rows. Of 12 records, page 1 shows 10 and page 2 the remaining 12 - 10 = 2;
    // exactly 10 records fill page 1.
    const Case cases[] = {{12, 1, 10}, {12, 2, 2}, {10, 1, 10}, {3, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, page " << c.page);
        // A new period empties the list. Without it, the records of the earlier cases would pile
        // up and the last case would show 10 rows instead of 3.
        ClosePeriod();
        OpenPeriod();
        for (int i = 0; i < c.records; ++i)
            View().OnChaseRecord(&record);
        // The panel is closed and the page set before the press, so the open panel and its rows
        // are the work of the button. As records are already there, no query goes out.
        View().CloseChasePanel();
        Peer::ChasePage(View()) = c.page;
        View().OnCommand(ID_BTN_CHASE);
        EXPECT_TRUE(mWindow.messages.empty());
        EXPECT_TRUE(Peer::ChasePanelOpen(View()));
        EXPECT_TRUE(Shown(Peer::ChasePrevButton(View())));
        EXPECT_TRUE(Shown(Peer::ChaseNextButton(View())));
        EXPECT_TRUE(Shown(Peer::ChaseCloseButton(View())));
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(Shown(Peer::ChaseRowButtons(View())[row]), row < c.rowsShown) << "row " << row;
    }
}

TEST_F(CZRKGameClientViewCommands, RulesButtonsOpenAndCloseThePanelAndTheChaseListCloses)
{
    // Both flags are set by hand, which spares the test from filling the list, since only their
    // being cleared matters here.
    Peer::ChasePanelOpen(View()) = true;
    Peer::ChaseDetailOpen(View()) = true;
    View().OnCommand(ID_BTN_RULES);
    EXPECT_FALSE(Peer::ChasePanelOpen(View()));
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
    EXPECT_TRUE(Peer::HelpScene(View()).IsShow());
    for (ZRKHgeButton* button :
         {Peer::RulesUpButton(View()), Peer::RulesDownButton(View()), Peer::RulesCloseButton(View())})
        EXPECT_TRUE(Visible(button));

    // The chase button closes the rules panel too.
    View().OnCommand(ID_BTN_CHASE);
    EXPECT_FALSE(Peer::HelpScene(View()).IsShow());

    // The chase command has just closed the panel, so it is opened again to give the close button
    // something to do.
    View().OnCommand(ID_BTN_RULES);
    View().OnCommand(ID_BTN_RULES_CLOSE);
    EXPECT_FALSE(Peer::HelpScene(View()).IsShow());
    for (ZRKHgeButton* button :
         {Peer::RulesUpButton(View()), Peer::RulesDownButton(View()), Peer::RulesCloseButton(View())})
        EXPECT_FALSE(Visible(button));
}

TEST_F(CZRKGameClientViewCommands, PageButtonsPlayTheirSoundFirstAndFollowTheRecordsMode)
{
    SoundOrderWindow window;
    Host().SetMainWindow(&window);
    Host().ClearRecordings();
    struct Case {
        int modeButton;
        int id;
        UINT message;
    };
    // The same two page buttons appear in both modes. The mode button pressed before them decides
    // whether the bet records or the history turn the page.
    const Case cases[] = {
        {ID_BTN_BET_RECORDS, ID_BTN_PAGE_PREV, WM_BET_RECORD_PREV},
        {ID_BTN_BET_RECORDS, ID_BTN_PAGE_NEXT, WM_BET_RECORD_NEXT},
        {ID_BTN_HISTORY, ID_BTN_PAGE_PREV, WM_HISTORY_PREV},
        {ID_BTN_HISTORY, ID_BTN_PAGE_NEXT, WM_HISTORY_NEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        View().OnCommand(c.modeButton);
        // The mode button comes first, and then the entries are cleared and the sounds counted, so
        // whatever it caused is left out of the check.
        window.entries.clear();
        const std::size_t before = Host().Sounds().size();
        View().OnCommand(c.id);
        ASSERT_EQ(window.entries.size(), 1u);
        EXPECT_EQ(window.entries[0].message, c.message);
        // A count of before + 1 means that exactly one sound had been played when the message
        // arrived, so the sound came first.
        EXPECT_EQ(window.entries[0].soundsBefore, before + 1);
        EXPECT_EQ(Host().Sounds().back().path, "Zelvaran/Sounds/fanye.wav");
    }
    // The window is local to this test, so the host is given the fixture's window again before the
    // local one is destroyed.
    Host().SetMainWindow(&mWindow);
}

TEST_F(CZRKGameClientViewCommands, ClaimButtonsSendTheirRow)
{
    for (int row = 1; row <= 11; ++row) {
        SCOPED_TRACE(row);
        mWindow.messages.clear();
        // Button ids count from 0 and the row in lParam from 1: ID_BTN_CLAIM + 2 sends row 3.
        View().OnCommand(ID_BTN_CLAIM + row - 1);
        ASSERT_EQ(mWindow.messages.size(), 1u);
        EXPECT_EQ(mWindow.messages[0].message, WM_CLAIM_PRIZE);
        EXPECT_EQ(mWindow.messages[0].lParam, row);
        EXPECT_EQ(mWindow.messages[0].wParam, 0u);
    }
}

TEST_F(CZRKGameClientViewCommands, RecordsButtonsSwapAndShowTheClaimsOnlyWithTheBetRecords)
{
    Peer::RecordRows(View()) = 3;
    View().OnCommand(ID_BTN_BET_RECORDS);
    EXPECT_EQ(Peer::RecordsMode(View()), RECORDS_BETS);
    EXPECT_FALSE(Enabled(Peer::BetRecordsButton(View())));
    EXPECT_TRUE(Enabled(Peer::HistoryButton(View())));
    // Three rows of records make the claim buttons 0, 1 and 2 visible and leave the other eight
    // hidden.
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(Visible(Peer::ClaimButtons(View())[row]), row < 3) << "row " << row;

    View().OnCommand(ID_BTN_HISTORY);
    EXPECT_EQ(Peer::RecordsMode(View()), RECORDS_HISTORY);
    EXPECT_TRUE(Enabled(Peer::BetRecordsButton(View())));
    EXPECT_FALSE(Enabled(Peer::HistoryButton(View())));
    for (int row = 0; row < 11; ++row)
        EXPECT_FALSE(Visible(Peer::ClaimButtons(View())[row])) << "row " << row;

    // A row count beyond the page is taken as a full page.
    Peer::RecordRows(View()) = 40;
    View().OnCommand(ID_BTN_BET_RECORDS);
    for (int row = 0; row < 11; ++row)
        EXPECT_TRUE(Visible(Peer::ClaimButtons(View())[row])) << "row " << row;
}

TEST_F(CZRKGameClientViewCommands, ChaseTotalButtonsCloseTheirPopup)
{
    Peer::PopupChaseTotal(View()) = true;
    Peer::PopupNotEnoughGold(View()) = true;
    Peer::ChaseTotal(View()) = 50000;
    // Cancel lowers its own popup and nothing else: the other one stays up and no message is sent.
    View().OnCommand(ID_BTN_CHASE_TOTAL_CANCEL);
    EXPECT_FALSE(Peer::PopupChaseTotal(View()));
    EXPECT_TRUE(Peer::PopupNotEnoughGold(View()));
    EXPECT_TRUE(mWindow.messages.empty());

    // The not-enough-gold popup is still up from above, so the OK button can be seen to lower
    // both, clear the total and send the closing message.
    Peer::PopupChaseTotal(View()) = true;
    View().OnCommand(ID_BTN_CHASE_TOTAL_OK);
    EXPECT_FALSE(Peer::PopupChaseTotal(View()));
    EXPECT_FALSE(Peer::PopupNotEnoughGold(View()));
    EXPECT_EQ(Peer::ChaseTotal(View()), 0);
    EXPECT_EQ(Messages(), std::vector<UINT>{WM_GOLD_POPUP_CLOSE});
    EXPECT_FALSE(Visible(Peer::ChaseTotalOkButton(View())));
    EXPECT_FALSE(Visible(Peer::ChaseTotalCancelButton(View())));
}

TEST_F(CZRKGameClientViewCommands, TheViewsOwnButtonIdsAndUnknownIdsChangeNothing)
{
    // The view is not reset between ids, so a stray message or tab change caused by one id would
    // fail the later ones as well.
    for (int id : {256, 260, 267, 286, 247, 289, 0, -1}) {
        SCOPED_TRACE(id);
        View().OnCommand(id);
        EXPECT_TRUE(mWindow.messages.empty());
        EXPECT_EQ(Peer::Tab(View()), BET_KIND_SINGLE);
    }
}

TEST_F(CZRKGameClientViewCommands, ClickingATabButtonReachesTheCommand)
{
    ZRKHgeButton* combo = Peer::TabButtons(View())[1];
    // Unlike the tests that call OnCommand themselves, this one clicks inside the button, so the
    // button's link to the command is tested too.
    Click(combo->getX() + 10, combo->getY() + 10);
    EXPECT_EQ(Peer::Tab(View()), BET_KIND_COMBO);
    EXPECT_FALSE(Enabled(combo));
}

class CZRKGameClientViewWatchCommand : public CZRKGameClientViewCommands {
protected:
    void SetUp() override
    {
        // ViewFixture's set-up is called directly, passing over OpenTableFixture, because the view
        // has to be exchanged before Load works on it.
        ViewFixture::SetUp();
        // The host lets go of the old view before it is destroyed, so it never holds a pointer to
        // a dead object.
        mHost->SetView(nullptr);
        mView.reset();
        auto view = std::make_unique<TimerRecordingView>();
        // The plain pointer is taken before the move empties the local one. It owns nothing and
        // stays valid as long as mView keeps this view.
        mTimerView = view.get();
        mView = std::move(view);
        mHost->SetView(mView.get());
        Load();
    }
    TimerRecordingView* mTimerView = nullptr;
};

TEST_F(CZRKGameClientViewWatchCommand, WatchStartsAWaitingRaceASecondLaterAndOnlyCopiesACountdown)
{
    Peer::RaceState(View()) = RACE_RESULT_RECEIVED;
    Peer::PreRaceCountdown(View()) = 7;
    View().OnCommand(ID_BTN_WATCH);
    EXPECT_EQ(Peer::CountdownShown(View()), 7);
    // Two seconds are well past the one-second delay, so a timer wrongly started in this race
    // state would have fired by now.
    Host().AdvanceClock(2000);
    Host().FireDueTimers();
    EXPECT_TRUE(mTimerView->fired.empty());

    // The watch tab is left first, so that the second watch command enters it again with the new
    // race state.
    View().OnCommand(ID_BTN_TAB_SINGLE);
    Peer::RaceState(View()) = RACE_WAIT_WATCH;
    View().OnCommand(ID_BTN_WATCH);
    EXPECT_EQ(Peer::CountdownShown(View()), 0);
    // The delay is pinned to the millisecond: at 999 nothing has fired, and one more makes 1000
    // and fires the timer once.
    Host().AdvanceClock(999);
    Host().FireDueTimers();
    EXPECT_TRUE(mTimerView->fired.empty());
    Host().AdvanceClock(1);
    Host().FireDueTimers();
    EXPECT_EQ(mTimerView->fired, std::vector<unsigned>{IDT_WATCH_START});
}

}  // namespace
}  // namespace view_test
