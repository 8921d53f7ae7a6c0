/*
 * Feeds server records straight to the view's entry methods and checks the state, buttons and
 * popups that result. Small builders fill the records. A scene record sets the state and buttons
 * directly, while a period-state record acts only when the state differs from the stored one, so
 * tests of opening or closing first send the opposite state. Most tests run on a loaded view; the
 * last one sends the same kinds of record to a view whose resources were not loaded.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Only the period state varies; the other values are fixed and distinct, so a field stored in the
// wrong place would show. Fields not set here are zero.
CMD_GF_ZLVR_GameScene_C Scene(int32_t periodState)
{
    CMD_GF_ZLVR_GameScene_C scene{};
    std::strcpy(scene.nickname, "玩家甲");
    scene.gold = 1234567;
    scene.secondAmount = 42;
    scene.period = 20240101;
    scene.countdown = 57;
    scene.periodState = periodState;
    return scene;
}

CMD_GF_ZLVR_PeriodState_C PeriodState(int32_t state, int32_t period, int32_t countdown)
{
    return CMD_GF_ZLVR_PeriodState_C{state, period, countdown};
}

// The tag stays zero from the initialiser, and a test that needs the "none" record sets it itself.
// Kind, place and car are the same for each record built here.
CMD_GF_ZLVR_UserBetRecord_C ChaseRecord(int32_t units)
{
    CMD_GF_ZLVR_UserBetRecord_C record{};
    record.kind = BET_KIND_SINGLE;
    record.place = 1;
    record.car = 3;
    record.period = 77;
    record.units = units;
    return record;
}

// Builds a full order by counting up from the winner and wrapping after 10: a first car of 3 gives
// 3, 4, 5, 6, 7, 8, 9, 10, 1, 2. Each car appears once for winners 1 to 10. The shown flag is left
// at 0.
GAMENUM Draw(int32_t period, int32_t firstCar)
{
    GAMENUM draw{};
    for (int place = 0; place < 10; ++place)
        draw.order[place] = (firstCar - 1 + place) % 10 + 1;
    draw.period = period;
    return draw;
}

class CZRKGameClientViewServerEntries : public ViewFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Load works on what it prepares.
        ViewFixture::SetUp();
        Load();
    }

    bool ConfirmEnabled() { return Peer::ConfirmButton(View())->isEnabled(); }
    bool ChaseEnabled() { return Peer::ChaseButton(View())->isEnabled(); }
};

TEST_F(CZRKGameClientViewServerEntries, SceneRecordSwitchesButtonsByItsState)
{
    struct Case {
        int32_t state;
        bool confirmAfter;
        bool chaseAfter;
    };
    const Case cases[] = {
        {PERIOD_STATE_OPEN, false, true},
        {PERIOD_STATE_CLOSED, false, false},
        {7, true, true},  // any other state touches no button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Both buttons are switched on before each case, so a false afterwards is the record's
        // doing and a true means it was left alone or enabled. Even an open period turns confirm
        // off, as no bet has been chosen yet.
        Peer::ConfirmButton(View())->setEnabled(true);
        Peer::ChaseButton(View())->setEnabled(true);
        const CMD_GF_ZLVR_GameScene_C scene = Scene(c.state);
        View().OnGameScene(&scene);
        EXPECT_EQ(ConfirmEnabled(), c.confirmAfter);
        EXPECT_EQ(ChaseEnabled(), c.chaseAfter);
        EXPECT_EQ(Peer::PeriodState(View()), c.state);
    }
}

TEST_F(CZRKGameClientViewServerEntries, SceneRecordStoresThePlayerAndPeriod)
{
    const CMD_GF_ZLVR_GameScene_C scene = Scene(PERIOD_STATE_OPEN);
    View().OnGameScene(&scene);
    EXPECT_STREQ(Peer::PlayerName(View()), "玩家甲");
    EXPECT_EQ(Peer::Gold(View()), 1234567);
    EXPECT_EQ(Peer::SecondAmount(View()), 42);
    EXPECT_EQ(Peer::Period(View()), 20240101);
    // The record carries whole seconds, but the view keeps the countdown as a float.
    EXPECT_EQ(Peer::PeriodCountdown(View()), 57.0f);
    EXPECT_EQ(View().GetUserGold(), 1234567);
}

TEST_F(CZRKGameClientViewServerEntries, NicknameWithoutTerminatorKeeps31Bytes)
{
    CMD_GF_ZLVR_GameScene_C scene = Scene(PERIOD_STATE_OPEN);
    // Fills the whole field and leaves no terminator, so the view must cut the copy and end it
    // itself; a plain string copy would read on into the following fields.
    std::memset(scene.nickname, 'n', sizeof(scene.nickname));
    View().OnGameScene(&scene);
    EXPECT_EQ(std::string(Peer::PlayerName(View())), std::string(31, 'n'));
}

TEST_F(CZRKGameClientViewServerEntries, SceneStateIsTakenWithoutChangeHandling)
{
    // The scene says open; a period-state record repeating it changes only period and countdown.
    const CMD_GF_ZLVR_GameScene_C scene = Scene(PERIOD_STATE_OPEN);
    View().OnGameScene(&scene);
    // Switched off by hand as a marker: a real change to open would enable it again, so it stays
    // off only if the scene's state already counts as the stored one.
    Peer::ChaseButton(View())->setEnabled(false);
    const CMD_GF_ZLVR_PeriodState_C open = PeriodState(PERIOD_STATE_OPEN, 20240102, 30);
    View().OnPeriodState(&open);
    EXPECT_FALSE(ChaseEnabled());
    EXPECT_EQ(Peer::Period(View()), 20240102);
    EXPECT_EQ(Peer::PeriodCountdown(View()), 30.0f);
}

TEST_F(CZRKGameClientViewServerEntries, OpeningEnablesChaseAndDisablesConfirmOffTheComboTab)
{
    struct Case {
        int32_t tab;
        bool confirmAfter;
    };
    const Case cases[] = {
        {BET_KIND_SINGLE, false},
        {BET_KIND_COMBO, true},  // the combination tab keeps its confirm state
        {TAB_WATCH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Closing first makes the open record below a real change in every round; from the second
        // round on, the state would otherwise be open already and nothing would happen.
        const CMD_GF_ZLVR_PeriodState_C closed = PeriodState(PERIOD_STATE_CLOSED, 1, 10);
        View().OnPeriodState(&closed);
        Peer::Tab(View()) = c.tab;
        // Set after the close, which turns confirm off, so the result shows what opening alone
        // does to it.
        Peer::ConfirmButton(View())->setEnabled(true);
        const CMD_GF_ZLVR_PeriodState_C open = PeriodState(PERIOD_STATE_OPEN, 2, 60);
        View().OnPeriodState(&open);
        EXPECT_EQ(Peer::PeriodState(View()), PERIOD_STATE_OPEN);
        EXPECT_EQ(ConfirmEnabled(), c.confirmAfter);
        EXPECT_TRUE(ChaseEnabled());
    }
}

TEST_F(CZRKGameClientViewServerEntries, ClosingClearsTheTableForTheNextPeriod)
{
    CZRKGameClientView& view = View();
    // The period has to be open first, or the close later might not count as a change.
    const CMD_GF_ZLVR_PeriodState_C open = PeriodState(PERIOD_STATE_OPEN, 5, 60);
    view.OnPeriodState(&open);
    for (int i = 0; i < 12; ++i) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(2);
        view.OnChaseRecord(&record);
    }
    // From here the state is written directly instead of being reached by clicks, so that each
    // item the close should clear starts from a value that is visibly not its default.
    Peer::ChasePage(view) = 2;
    Peer::ChasePanelOpen(view) = true;
    Peer::ChaseDetailOpen(view) = true;
    Peer::ChaseQuerySent(view) = true;
    view.ShowBetPlacedPopup(true);
    view.ShowNotEnoughGoldPopup();
    Peer::PopupNoChaseRecords(view) = true;
    Peer::PopupWon(view) = true;
    Peer::PopupGoldLimit(view) = true;
    Peer::PopupChaseTotal(view) = true;
    Peer::SingleCells(view)[3][4].state = CELL_SELECTED;
    Peer::SingleCells(view)[3][4].unitsPlaced = 7;
    Peer::CurrentCell(view) = &Peer::SingleCells(view)[3][4];
    Peer::UnitsEntryActive(view) = true;
    Peer::Units(view) = 12;
    Peer::PotentialWin(view) = 99;
    Peer::Odds(view) = 9.8f;
    std::strcpy(Peer::BetCaption(view), "x");
    Peer::ConfirmButton(view)->setEnabled(true);

    const CMD_GF_ZLVR_PeriodState_C closed = PeriodState(PERIOD_STATE_CLOSED, 5, 35);
    view.OnPeriodState(&closed);

    EXPECT_EQ(Peer::PeriodState(view), PERIOD_STATE_CLOSED);
    EXPECT_FALSE(ConfirmEnabled());
    EXPECT_FALSE(ChaseEnabled());
    EXPECT_FALSE(Peer::ChasePanelOpen(view));
    EXPECT_FALSE(Peer::ChaseDetailOpen(view));
    EXPECT_TRUE(Peer::ChaseRecords(view).empty());
    EXPECT_EQ(Peer::ChaseCount(view), 0);
    EXPECT_EQ(Peer::ChaseTotal(view), 0);
    EXPECT_EQ(Peer::ChasePageCount(view), 0);
    // Pages count from 1, so the page returns to 1 even though the page count is 0.
    EXPECT_EQ(Peer::ChasePage(view), 1);
    EXPECT_FALSE(Peer::ChaseQuerySent(view));
    EXPECT_FALSE(Peer::PopupBetPlaced(view));
    EXPECT_FALSE(Peer::PopupNotEnoughGold(view));
    EXPECT_FALSE(Peer::PopupNoChaseRecords(view));
    // Closing takes down only the popups about placing bets, missing gold and missing chase
    // records. The won, gold-limit and chase-total popups outlive the period change.
    EXPECT_TRUE(Peer::PopupWon(view));
    EXPECT_TRUE(Peer::PopupGoldLimit(view));
    EXPECT_TRUE(Peer::PopupChaseTotal(view));
    EXPECT_EQ(Peer::SingleCells(view)[3][4].state, CELL_NORMAL);
    // Units already placed are cleared along with the selection, so nothing from this period is
    // carried into the next one.
    EXPECT_EQ(Peer::SingleCells(view)[3][4].unitsPlaced, 0);
    EXPECT_EQ(Peer::CurrentCell(view), nullptr);
    EXPECT_FALSE(Peer::UnitsEntryActive(view));
    EXPECT_EQ(Peer::Units(view), 0);
    EXPECT_EQ(Peer::PotentialWin(view), 0);
    EXPECT_EQ(Peer::Odds(view), 0.0f);
    EXPECT_STREQ(Peer::BetCaption(view), "");
    // The OK button went with the popups.
    Click(544 + 10, 338 + 10);
    EXPECT_TRUE(mWindow.messages.empty());
}

TEST_F(CZRKGameClientViewServerEntries, ClosingOnTheComboTabKeepsOddsAndCaption)
{
    CZRKGameClientView& view = View();
    const CMD_GF_ZLVR_PeriodState_C open = PeriodState(PERIOD_STATE_OPEN, 5, 60);
    view.OnPeriodState(&open);
    Peer::Tab(view) = BET_KIND_COMBO;
    Peer::Odds(view) = 160.0f;
    std::strcpy(Peer::BetCaption(view), "组合投注 前三");
    // Top three with 3 rows is a choice other than the one the close falls back to, so the reset
    // to top ten with 10 rows can be seen. Odds and caption are not rewritten with it.
    Peer::ComboType(view) = COMBO_TOP3;
    Peer::ComboRows(view) = 3;

    const CMD_GF_ZLVR_PeriodState_C closed = PeriodState(PERIOD_STATE_CLOSED, 5, 35);
    view.OnPeriodState(&closed);
    EXPECT_EQ(Peer::Odds(view), 160.0f);
    EXPECT_STREQ(Peer::BetCaption(view), "组合投注 前三");
    EXPECT_EQ(Peer::ComboType(view), COMBO_TOP10);
    EXPECT_EQ(Peer::ComboRows(view), 10);
}

TEST_F(CZRKGameClientViewServerEntries, UnknownPeriodStateIsStoredWithoutEffects)
{
    CZRKGameClientView& view = View();
    // One stored record and an enabled confirm button stand in for the table: a close would remove
    // both, and an opening would turn confirm off on this tab.
    Peer::ChaseRecords(view)[1] = ChaseRecord(1);
    Peer::ConfirmButton(view)->setEnabled(true);
    const CMD_GF_ZLVR_PeriodState_C odd = PeriodState(3, 8, 9);
    view.OnPeriodState(&odd);
    EXPECT_EQ(Peer::PeriodState(view), 3);
    EXPECT_TRUE(ConfirmEnabled());
    EXPECT_EQ(Peer::ChaseRecords(view).size(), 1u);
}

TEST_F(CZRKGameClientViewServerEntries, GoldUpdateRaisesTheWonPopupForTwoSeconds)
{
    CZRKGameClientView& view = View();
    // The first number is the new gold total and the second the amount won. With nothing won the
    // gold is still stored, but no popup rises.
    const CMD_GF_ZLVR_UserGold_C nothingWon{90000, 0};
    view.OnGoldUpdate(&nothingWon);
    EXPECT_EQ(Peer::Gold(view), 90000);
    EXPECT_FALSE(Peer::PopupWon(view));

    const CMD_GF_ZLVR_UserGold_C won{100000, 1};
    view.OnGoldUpdate(&won);
    EXPECT_EQ(Peer::Gold(view), 100000);
    EXPECT_EQ(Peer::WonAmount(view), 1);
    EXPECT_TRUE(Peer::PopupWon(view));

    // Moving the clock runs nothing by itself; the due timers are fired by the next call. At 1999
    // ms the popup still stands, and one more millisecond reaches the 2000 ms at which it goes.
    Host().AdvanceClock(1999);
    Host().FireDueTimers();
    EXPECT_TRUE(Peer::PopupWon(view));
    Host().AdvanceClock(1);
    Host().FireDueTimers();
    EXPECT_FALSE(Peer::PopupWon(view));
    // Only the won amount is cleared with the popup; the gold total stays as the server gave it.
    EXPECT_EQ(Peer::WonAmount(view), 0);
    EXPECT_EQ(Peer::Gold(view), 100000);
}

TEST_F(CZRKGameClientViewServerEntries, HistoryEntriesAlwaysGoToTheFront)
{
    CZRKGameClientView& view = View();
    Peer::ResultHidden(view) = true;
    const GAMENUM first = Draw(100, 3);
    // Same period as the first entry on purpose: this path adds it as a second entry instead of
    // matching it by period.
    const GAMENUM second = Draw(100, 7);
    view.OnHistoryResult(&first);
    view.OnHistoryResult(&second);

    const std::vector<GAMENUM>& history = Peer::DrawHistory(view);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].order[0], 7);
    EXPECT_EQ(history[1].order[0], 3);
    // Draw leaves this flag at 0, so the 1 is set by the view: a history entry is shown at once,
    // and any hidden result is revealed with it.
    EXPECT_EQ(history[0].shown, 1);
    EXPECT_FALSE(Peer::ResultHidden(view));
    // The car scene takes its result from the latest entry, checked place by place.
    const int32_t* result = Peer::CarScene(view).GetResult();
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(result[place], second.order[place]);
}

// The server may speak before the platform has loaded the view's resources.
TEST(CZRKGameClientViewBeforeLoading, ServerEntriesNeedNoResources)
{
    // Declared in this order so that destruction runs backwards: the view goes first, then the
    // host, then the resource directory the host was given.
    Resources resources;
    platform::Host host(platform::TestOptions(resources.Dir()));
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    CZRKGameClientView view;
    const CMD_GF_ZLVR_GameScene_C scene = Scene(PERIOD_STATE_OPEN);
    view.OnGameScene(&scene);
    const CMD_GF_ZLVR_PeriodState_C closed = PeriodState(PERIOD_STATE_CLOSED, 2, 3);
    view.OnPeriodState(&closed);
    // Built in a lambda called on the spot, so the tag can be set while the record itself stays
    // const.
    const CMD_GF_ZLVR_UserBetRecord_C none = [] {
        CMD_GF_ZLVR_UserBetRecord_C record{};
        record.tag = CHASE_RECORD_NONE;
        return record;
    }();
    view.OnChaseRecord(&none);
    view.ShowBetPlacedPopup(true);
    view.ShowNotEnoughGoldPopup();
    view.ClosePopups();
    EXPECT_EQ(Peer::PeriodState(view), PERIOD_STATE_CLOSED);
    EXPECT_FALSE(Peer::PopupNoChaseRecords(view));
}

}  // namespace
}  // namespace view_test
