/*
 * Checks a CZRKGameClientView through its public methods and through Peer, which reaches members
 * the tests could not touch otherwise. The first tests look at a view just built, before any frame
 * has run, so its images and buttons are still null. The popup tests call Load first, then inject
 * clicks through the host and judge the outcome by the messages that reach mWindow. Each test
 * starts from a view newly built by the fixture.
 */
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

using CZRKGameClientViewTest = ViewFixture;

TEST_F(CZRKGameClientViewTest, FreshViewHoldsItsDefaults)
{
    CZRKGameClientView& view = View();
    struct Case {
        // Used only to label a failure; the comparison never reads it.
        const char* field;
        long long actual;
        long long expected;
    };
    // Everything is widened to long long, so that flags, counters, amounts and enum values fit one
    // table.
    const Case cases[] = {
        {"mPeriodState", Peer::PeriodState(view), PERIOD_STATE_CLOSED},
        {"mGold", Peer::Gold(view), 80000},
        {"mSecondAmount", Peer::SecondAmount(view), 5000},
        {"mRecordsMode", Peer::RecordsMode(view), RECORDS_BETS},
        {"mChasePage", Peer::ChasePage(view), 1},
        {"mChasePageCount", Peer::ChasePageCount(view), 0},
        {"mChaseCount", Peer::ChaseCount(view), 0},
        {"mChaseTotal", Peer::ChaseTotal(view), 0},
        {"mRecordPage", Peer::RecordPage(view), 1},
        {"mRecordRows", Peer::RecordRows(view), 0},
        {"mHistoryPage", Peer::HistoryPage(view), 0},
        {"mLastResultPeriod", Peer::LastResultPeriod(view), 0},
        {"mClaimTextsReady", Peer::ClaimTextsReady(view), 1},
        {"mFirstHistoryPage", Peer::FirstHistoryPage(view), 1},
        {"mPodiumFromHistory", Peer::PodiumFromHistory(view), 1},
        {"mComboTabOpened", Peer::ComboTabOpened(view), 0},
        {"mPodiumShown", Peer::PodiumShown(view), 0},
        {"mResultHidden", Peer::ResultHidden(view), 0},
        {"mPopupBetPlaced", Peer::PopupBetPlaced(view), 0},
        {"mPopupNotEnoughGold", Peer::PopupNotEnoughGold(view), 0},
        {"mPopupWon", Peer::PopupWon(view), 0},
        {"mPopupGoldLimit", Peer::PopupGoldLimit(view), 0},
        {"mChasePanelOpen", Peer::ChasePanelOpen(view), 0},
        {"mChaseQuerySent", Peer::ChaseQuerySent(view), 0},
        {"mPotentialWin", Peer::PotentialWin(view), 0},
        {"mWonAmount", Peer::WonAmount(view), 0},
    };
    for (const Case& c : cases) {
        // A failure in the loop reports the same source line for every case, so the trace names
        // the field.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.actual, c.expected);
    }
    // Compared outside the table, whose long long columns cannot hold a fraction.
    EXPECT_EQ(Peer::Odds(view), 0.0f);
    // Compares the characters, not the pointers, so this literal must have the same byte encoding
    // as the view's own text.
    EXPECT_STREQ(Peer::PlayerName(view), "最标准的七个字");
    EXPECT_TRUE(Peer::DrawHistory(view).empty());
    EXPECT_TRUE(Peer::BetList(view).empty());
    EXPECT_TRUE(Peer::ChaseRecords(view).empty());
    // SetUp starts the host before it builds the view, so the engine already exists when the
    // constructor runs.
    EXPECT_EQ(Peer::Hge(view), &Host().Engine());

    // Every drawable object waits for the resources.
    EXPECT_EQ(Peer::ConfirmButton(view), nullptr);
    EXPECT_EQ(Peer::PopupOkButton(view), nullptr);
    // Covers the cells of all seven tables, 277 in total.
    for (BET_CELL* cell : Peer::Cells(view)) {
        EXPECT_EQ(cell->image, nullptr);
        EXPECT_EQ(cell->hitRect.width, 0);
        EXPECT_EQ(cell->hitRect.height, 0);
    }
}

TEST_F(CZRKGameClientViewTest, MembersAreBuiltInTheirOrder)
{
    // Members of one access level are laid out, and so built, in declaration order: the draw
    // history after the scenes and the gain panel, the cells last.
    CZRKGameClientView& view = View();
    struct Member {
        const char* name;
        const void* address;
    };
    // Listed in the expected order; a member moved in the class has to move here too.
    const Member members[] = {
        {"mChaseRecords", &Peer::ChaseRecords(view)},   {"mBetList", &Peer::BetList(view)},
        {"mCarScene", &Peer::CarScene(view)},           {"mEndShowScene", &Peer::EndShowScene(view)},
        {"mHelpScene", &Peer::HelpScene(view)},         {"mGainPanelRect", &Peer::GainPanelRect(view)},
        {"mDrawHistory", &Peer::DrawHistory(view)},     {"mSingleCells", &Peer::SingleCells(view)},
        {"mComboCells", &Peer::ComboCells(view)},       {"mBigSmallCells", &Peer::BigSmallCells(view)},
        {"mOddEvenCells", &Peer::OddEvenCells(view)},   {"mDragonTigerCells", &Peer::DragonTigerCells(view)},
        {"mSumClassCells", &Peer::SumClassCells(view)}, {"mExactSumCells", &Peer::ExactSumCells(view)},
    };
    // Comparing neighbours is enough: if each address is below the next, the whole list is in
    // order.
    for (std::size_t i = 1; i < std::size(members); ++i) {
        SCOPED_TRACE(std::string(members[i - 1].name) + " before " + members[i].name);
        // Compared as integers, because the language leaves the order of pointers to unrelated
        // objects unspecified.
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(members[i - 1].address),
                  reinterpret_cast<std::uintptr_t>(members[i].address));
    }
}

TEST_F(CZRKGameClientViewTest, SecondLiveViewIsFatal)
{
    // The fixture's view is already alive, so this constructor must abort. The statement runs in a
    // child process, which leaves the fixture's own view untouched, and the text is matched
    // against what the child prints to its error stream.
    EXPECT_DEATH({ CZRKGameClientView second; }, "!msSingleton");
}

TEST_F(CZRKGameClientViewTest, IsValidAcceptsTheLiveView)
{
    EXPECT_TRUE(View().IsValid());
}

TEST_F(CZRKGameClientViewTest, BetListIsClearedInPlace)
{
    std::vector<BET_WRITE>& list = View().GetBetList();
    EXPECT_EQ(&list, &Peer::BetList(View()));
    list.push_back(BET_WRITE{});
    list.push_back(BET_WRITE{});
    View().ClearBetList();
    EXPECT_TRUE(View().GetBetList().empty());
    // Clearing must empty the same vector and not swap in another, so a reference taken earlier
    // stays good.
    EXPECT_EQ(&View().GetBetList(), &list);
}

TEST_F(CZRKGameClientViewTest, BetPlacedPopupShowsItsOkButton)
{
    Load();
    constexpr int kOkX = 544 + 10;
    constexpr int kOkY = 338 + 10;
    // Hidden until a popup needs it.
    Click(kOkX, kOkY);
    // The same click is made before and after the popup opens, so the later message can only come
    // from the popup's button.
    EXPECT_TRUE(mWindow.messages.empty());

    View().ShowBetPlacedPopup(true);
    EXPECT_TRUE(Peer::PopupBetPlaced(View()));
    Click(kOkX, kOkY);
    // Fatal on purpose: going on with an empty list would index past its end.
    ASSERT_EQ(mWindow.messages.size(), 1u);
    EXPECT_EQ(mWindow.messages[0].message, WM_POPUP_OK);
    EXPECT_EQ(mWindow.messages[0].wParam, 0u);
    EXPECT_EQ(mWindow.messages[0].lParam, 0);
}

TEST_F(CZRKGameClientViewTest, ClosePopupsClearsAllButTheWonPopup)
{
    Load();
    CZRKGameClientView& view = View();
    view.ShowBetPlacedPopup(true);
    view.ShowNotEnoughGoldPopup();
    view.ShowGoldLimitPopup();
    // These flags are set straight through the references Peer returns, so no chase query has to
    // be played out.
    Peer::PopupNoChaseRecords(view) = true;
    Peer::PopupChaseTotal(view) = true;
    Peer::PopupWon(view) = true;
    // Any nonzero amount will do; it makes the reset to 0 visible.
    Peer::ChaseTotal(view) = 50000;

    view.ClosePopups();
    EXPECT_FALSE(Peer::PopupBetPlaced(view));
    EXPECT_FALSE(Peer::PopupNotEnoughGold(view));
    EXPECT_FALSE(Peer::PopupGoldLimit(view));
    EXPECT_FALSE(Peer::PopupNoChaseRecords(view));
    EXPECT_FALSE(Peer::PopupChaseTotal(view));
    EXPECT_EQ(Peer::ChaseTotal(view), 0);
    EXPECT_TRUE(Peer::PopupWon(view));
    // The OK button is hidden again.
    Click(544 + 10, 338 + 10);
    // The won popup's flag is still set here, yet it does not keep this button clickable.
    EXPECT_TRUE(mWindow.messages.empty());
}

}  // namespace
}  // namespace view_test
