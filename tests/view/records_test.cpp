/*
 * Hands the view its record messages directly and checks the lists, texts, buttons and totals it
 * makes of them. Bet record pages set a claim text and button for each row, history pages and
 * single results fill the list of past draws, and chase records add up to a count and a total. The
 * first history page has a second job, setting the track and the podium, so the order in which
 * pages arrive matters. The last fixture draws only the records panel and reads the texts back
 * from the Host.
 */
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

using CZRKGameClientViewRecords = ViewFixture;

TEST_F(CZRKGameClientViewRecords, BetRecordPageIsKeptTwiceWithItsRowsClamped)
{
    struct Case {
        uint8_t rowCount;
        int32_t rows;
    };
    // Only RecordRows is clamped. The two kept pages are compared byte for byte with the message,
    // so their own rowCount stays 12 or 255 and is no valid bound for a loop over the rows.
    const Case cases[] = {{0, 0}, {3, 3}, {11, 11}, {12, 11}, {255, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rowCount));
        CMD_GF_ZLVR_BetRecordPage_C page{};
        page.rowCount = c.rowCount;
        page.page = 12;
        page.result[2] = 500;
        std::strcpy(page.betText[2], "单注");
        View().OnBetRecordPage(&page);
        EXPECT_EQ(Peer::RecordRows(View()), c.rows);
        EXPECT_EQ(Peer::RecordPage(View()), 12);
        EXPECT_EQ(std::memcmp(&Peer::BetRecordPage(View()), &page, sizeof(page)), 0);
        EXPECT_EQ(std::memcmp(&Peer::BetRecordPageCopy(View()), &page, sizeof(page)), 0);
    }
}

TEST_F(CZRKGameClientViewRecords, HistoryPageReplacesTheHistoryUpToElevenDraws)
{
    struct Case {
        uint16_t count;
        std::size_t entries;
    };
    const Case cases[] = {{0, 0}, {4, 4}, {11, 11}, {12, 11}, {65535, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Puts one entry into the list first. If a page were appended instead of replacing the
        // list, a count of 4 would give 5 entries and a count of 0 would leave 1.
        GAMENUM stale{};
        View().OnHistoryResult(&stale);
        CMD_GF_ZLVR_HistoryPage_C page{};
        // Fills the page's draws whatever the count says, with falling periods, so the entry
        // expected at the front, 900, is the first one of the page.
        for (int i = 0; i < kHistoryPageDraws; ++i)
            page.draws[i].period = 900 - i;
        page.count = c.count;
        page.page = 3;
        View().OnHistoryPage(&page);
        const std::vector<GAMENUM>& history = Peer::DrawHistory(View());
        ASSERT_EQ(history.size(), c.entries);
        if (!history.empty()) {
            EXPECT_EQ(history.front().period, 900);
        }
        EXPECT_EQ(Peer::HistoryPage(View()), 3);
    }
}

class RecordsPanel : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
    }

    // A page whose row i is of period 40 + i with the given result.
    static CMD_GF_ZLVR_BetRecordPage_C Page(std::initializer_list<int32_t> results)
    {
        CMD_GF_ZLVR_BetRecordPage_C page{};
        // The row index is not checked, so a caller must not pass more results than the page has
        // rows.
        int row = 0;
        for (int32_t result : results) {
            page.result[row] = result;
            std::snprintf(page.periodText[row], sizeof page.periodText[row], "%d", 40 + row);
            ++row;
        }
        page.rowCount = static_cast<uint8_t>(row);
        page.page = 1;
        return page;
    }

    ZRKHgeButton* Claim(int row) { return Peer::ClaimButtons(View())[row]; }
};

TEST_F(RecordsPanel, ClaimTextAndButtonFollowEachRowsResult)
{
    struct Case {
        int32_t result;
        const char* text;
        bool enabled;
    };
    // Case i describes row i of the page built below, so the two lists have to change together.
    // Other negative results than the two named ones give an empty text and no claim, 0 is a bet
    // that did not win, and positive values up to INT32_MAX can be claimed.
    const Case cases[] = {
        {RECORD_RESULT_NOT_DRAWN, "未开奖", false},
        {RECORD_RESULT_CLAIMED, "已领奖", false},
        {-3, "", false},
        {INT32_MIN, "", false},
        {0, "未中奖", false},
        {500, " 领奖", true},
        {INT32_MAX, " 领奖", true},
    };
    const CMD_GF_ZLVR_BetRecordPage_C page = Page({-1, -2, -3, INT32_MIN, 0, 500, INT32_MAX});
    View().OnBetRecordPage(&page);
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_STREQ(Peer::ClaimTexts(View())[row], cases[row].text);
        EXPECT_EQ(Claim(row)->isEnabled(), cases[row].enabled);
        // A row that cannot be claimed keeps its button visible but disabled.
        EXPECT_TRUE(Claim(row)->isVisible());
    }
    // The rows after the seven sent have no record, so their text is empty and their button
    // hidden.
    for (int row = 7; row < kBetRecordPageRows; ++row) {
        EXPECT_STREQ(Peer::ClaimTexts(View())[row], "");
        EXPECT_FALSE(Claim(row)->isVisible());
    }
}

TEST_F(RecordsPanel, ClaimButtonsShowOnlyForTheRowsOfThePage)
{
    struct Case {
        uint8_t rowCount;
        int visible;
    };
    // The counts above eleven check the clamp. The last case shrinks the page from eleven rows to
    // two, so the buttons of the other nine have to be hidden again.
    const Case cases[] = {{0, 0}, {3, 3}, {11, 11}, {12, 11}, {255, 11}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rowCount));
        CMD_GF_ZLVR_BetRecordPage_C page{};
        page.rowCount = c.rowCount;
        // Rows beyond rowCount get a prize as well, so a button that followed the result without
        // regard to the count would show up here.
        for (int32_t& result : page.result)
            result = 100;
        View().OnBetRecordPage(&page);
        for (int row = 0; row < kBetRecordPageRows; ++row) {
            EXPECT_EQ(Claim(row)->isVisible(), row < c.visible) << "row " << row;
            EXPECT_EQ(Claim(row)->isEnabled(), row < c.visible) << "row " << row;
        }
    }
}

TEST_F(RecordsPanel, PageWhilePastDrawsAreShownKeepsTheClaimButtonsHidden)
{
    Peer::RecordsMode(View()) = RECORDS_HISTORY;
    const CMD_GF_ZLVR_BetRecordPage_C page = Page({500, 0, -1});
    View().OnBetRecordPage(&page);
    for (int row = 0; row < kBetRecordPageRows; ++row)
        EXPECT_FALSE(Claim(row)->isVisible()) << "row " << row;
    // Their states are set all the same, for when the bet records button shows them again.
    EXPECT_STREQ(Peer::ClaimTexts(View())[0], " 领奖");
    // Shown by hand, in place of the bet records button, to read the states the page set while
    // they were hidden.
    Claim(0)->setVisible(true);
    Claim(1)->setVisible(true);
    EXPECT_TRUE(Claim(0)->isEnabled());
    EXPECT_FALSE(Claim(1)->isEnabled());
}

TEST_F(RecordsPanel, PrizeOfThePeriodJustDrawnIsHeldBackUntilTheTextsAreRevealed)
{
    // Rows of periods 40, 41 and 42; 41 was just drawn.
    Peer::ClaimTextsReady(View()) = false;
    // Period 41 is row 1, since Page() numbers its rows from 40.
    Peer::LastResultPeriod(View()) = 41;
    CMD_GF_ZLVR_BetRecordPage_C page = Page({500, 500, 0});
    View().OnBetRecordPage(&page);
    EXPECT_STREQ(Peer::ClaimTexts(View())[0], " 领奖");
    EXPECT_TRUE(Claim(0)->isEnabled());
    // Rows 0 and 1 have the same result, 500, but row 1 reads as not drawn yet: the hold applies
    // to the period just drawn and not to the whole page.
    EXPECT_STREQ(Peer::ClaimTexts(View())[1], "未开奖");
    EXPECT_FALSE(Claim(1)->isEnabled());
    EXPECT_STREQ(Peer::ClaimTexts(View())[2], "未中奖");

    // The period is read as a number, and a text that is none names no period.
    struct Case {
        const char* periodText;
        bool held;
    };
    // Leading blanks, a plus sign, a leading zero and a trailing blank still read as 41. The empty
    // text, the one starting with a letter and the oversized number match no period, so their
    // prize is not held back.
    const Case cases[] = {{" 41", true}, {"+41", true}, {"041", true}, {"41 ", true},
                          {"4", false}, {"-41", false}, {"", false}, {"x41", false}, {"99999999999941", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periodText);
        // Clears the whole field first, since a shorter text would otherwise leave the end of a
        // longer one behind. Copying at most size - 1 bytes keeps the last one zero.
        std::memset(page.periodText[1], 0, sizeof page.periodText[1]);
        std::strncpy(page.periodText[1], c.periodText, sizeof page.periodText[1] - 1);
        View().OnBetRecordPage(&page);
        EXPECT_EQ(Claim(1)->isEnabled(), !c.held);
    }
    // A period text without its terminating zero is read within its field.
    std::memset(page.periodText[1], '4', sizeof page.periodText[1]);
    // A field full of fours is not 41, so the prize is free to claim.
    View().OnBetRecordPage(&page);
    EXPECT_TRUE(Claim(1)->isEnabled());

    // The reveal works from the kept copy, without the hold.
    page = Page({500, 500, 0});
    // Sends the normal page again, so that the copy kept in the view has 41 in row 1 once more and
    // the prize is held.
    View().OnBetRecordPage(&page);
    EXPECT_FALSE(Claim(1)->isEnabled());
    Peer::ClaimTextsReady(View()) = true;
    // No new page arrives here, so the 500 that row 1 now offers has to come from the page the
    // view kept.
    Peer::ApplyClaimStates(View(), false);
    EXPECT_STREQ(Peer::ClaimTexts(View())[1], " 领奖");
    EXPECT_TRUE(Claim(1)->isEnabled());
}

GAMENUM Draw(int32_t period, int32_t first)
{
    GAMENUM draw{};
    draw.period = period;
    // Counts up from first and wraps after 10, so each car appears once. For first = 4 the order
    // is 4, 5, 6, 7, 8, 9, 10, 1, 2, 3; first has to be from 1 to 10.
    for (int place = 0; place < 10; ++place)
        draw.order[place] = (first - 1 + place) % 10 + 1;
    draw.shown = 1;
    return draw;
}

CMD_GF_ZLVR_HistoryPage_C HistoryPage(std::initializer_list<GAMENUM> draws)
{
    CMD_GF_ZLVR_HistoryPage_C page{};
    // The count doubles as the write index and so ends as the number of draws. The list must fit
    // into the page and start with the newest draw.
    for (const GAMENUM& draw : draws)
        page.draws[page.count++] = draw;
    page.page = 1;
    return page;
}

TEST_F(RecordsPanel, FirstPastDrawPagePutsItsNewestDrawOnTheTrackAndThePodium)
{
    const CMD_GF_ZLVR_HistoryPage_C first = HistoryPage({Draw(10, 4), Draw(9, 1)});
    View().OnHistoryPage(&first);
    // Draw(10, 4) puts car 4 first, car 6 third and car 3 last; these are the numbers checked here
    // and below.
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], 4);
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[9], 3);
    // The first entry counts as the newest, so the period is 10 and not 9.
    EXPECT_EQ(Peer::LastResultPeriod(View()), 10);
    EXPECT_TRUE(Peer::PodiumShown(View()));
    EXPECT_EQ(Peer::CurrentResult(View()).period, 10);
    EXPECT_EQ(Peer::CurrentResult(View()).order[2], 6);
    // Both flags are used up by this page, which is why the page sent next changes the list and
    // nothing else.
    EXPECT_FALSE(Peer::FirstHistoryPage(View()));
    EXPECT_FALSE(Peer::PodiumFromHistory(View()));

    // Later pages only replace the list.
    Peer::PodiumShown(View()) = false;
    const CMD_GF_ZLVR_HistoryPage_C later = HistoryPage({Draw(8, 7)});
    View().OnHistoryPage(&later);
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], 4);
    EXPECT_EQ(Peer::LastResultPeriod(View()), 10);
    // The flag was cleared just before, so a later page that raised the podium again would be
    // caught.
    EXPECT_FALSE(Peer::PodiumShown(View()));
    EXPECT_EQ(Peer::CurrentResult(View()).period, 10);
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 1u);
    EXPECT_EQ(Peer::DrawHistory(View()).front().period, 8);
}

TEST_F(RecordsPanel, EmptyFirstPastDrawPageLeavesTrackAndPodiumAsTheyAre)
{
    // A copy, as the comparison at the end needs the value from before the page and not the view's
    // current one.
    const GAMENUM before = Peer::CurrentResult(View());
    const int32_t order0 = Peer::CarScene(View()).GetOrder()[0];
    const CMD_GF_ZLVR_HistoryPage_C empty = HistoryPage({});
    View().OnHistoryPage(&empty);
    EXPECT_TRUE(Peer::DrawHistory(View()).empty());
    EXPECT_FALSE(Peer::PodiumShown(View()));
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], order0);
    EXPECT_EQ(std::memcmp(&Peer::CurrentResult(View()), &before, sizeof before), 0);
    // It was the first page all the same.
    const CMD_GF_ZLVR_HistoryPage_C later = HistoryPage({Draw(8, 7)});
    // This page does hold a draw, but the empty one has already taken the role of the first page,
    // so track and podium still do not change.
    View().OnHistoryPage(&later);
    EXPECT_FALSE(Peer::PodiumShown(View()));
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], order0);
}

TEST_F(RecordsPanel, RaceBeforeTheFirstPastDrawPageKeepsThePodium)
{
    // A race or the result fallback has put its own draw on the podium.
    Peer::PodiumFromHistory(View()) = false;
    const CMD_GF_ZLVR_HistoryPage_C first = HistoryPage({Draw(10, 4)});
    View().OnHistoryPage(&first);
    // Track and podium are decided separately: the first page still sets the cars, while the
    // podium stays with whatever put its draw there.
    EXPECT_EQ(Peer::CarScene(View()).GetOrder()[0], 4);
    EXPECT_FALSE(Peer::PodiumShown(View()));
    EXPECT_NE(Peer::CurrentResult(View()).period, 10);
}

TEST_F(CZRKGameClientViewRecords, DrawResultEntersTheHistoryOncePerPeriod)
{
    GAMENUM draw{};
    draw.period = 41;
    draw.order[0] = 6;
    View().OnDrawResult(&draw);
    draw.order[0] = 2;
    View().OnDrawResult(&draw);
    // The repeat of period 41 adds no second entry, but the current result takes over its order,
    // so place 0 now holds 2 and not 6.
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 1u);
    EXPECT_EQ(Peer::CurrentResult(View()).order[0], 2);
    EXPECT_EQ(Peer::LastResultPeriod(View()), 41);
    draw.period = 42;
    View().OnDrawResult(&draw);
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 2u);
    // New draws go to the front, so the list runs from newest to oldest, the order in which the
    // panel lists them.
    EXPECT_EQ(Peer::DrawHistory(View()).front().period, 42);
}

TEST_F(CZRKGameClientViewRecords, WinningBetsAreKeptWithTheirTotal)
{
    CMD_GF_ZLVR_WinningBets_C bets{};
    bets.totalWon = 196000;
    std::strcpy(bets.betText[0], "单注 3号车 冠军");
    View().OnWinningBets(&bets);
    // No other amount is set in the message, so the total can only come from totalWon and is not
    // added up from the bets.
    EXPECT_EQ(Peer::WinningTotal(View()), 196000);
    EXPECT_EQ(std::memcmp(&Peer::WinningBets(View()), &bets, sizeof(bets)), 0);
}

CMD_GF_ZLVR_UserBetRecord_C ChaseRecord(int32_t units, int32_t tag = 0)
{
    // With the default tag of 0 this is an ordinary record; CHASE_RECORD_NONE turns it into the
    // answer that there are none.
    CMD_GF_ZLVR_UserBetRecord_C record{};
    record.kind = BET_KIND_SUM;
    record.units = units;
    record.tag = tag;
    return record;
}

TEST_F(CZRKGameClientViewRecords, ChaseRecordsAreCountedPagedAndTotalled)
{
    for (int i = 1; i <= 12; ++i) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(i);
        View().OnChaseRecord(&record);
        SCOPED_TRACE(i);
        EXPECT_EQ(Peer::ChaseCount(View()), i);
        // Ten records fill a page: record 10 gives 9 / 10 + 1 = 1 page and record 11 gives 2.
        EXPECT_EQ(Peer::ChasePageCount(View()), (i - 1) / 10 + 1);
    }
    EXPECT_EQ(Peer::ChaseRecords(View()).size(), 12u);
    // Records are looked up by a number that starts at 1, so 12 is the last one and not past the
    // end.
    EXPECT_EQ(Peer::ChaseRecords(View()).at(12).units, 12);
    // The units 1 to 12 add up to 78, at 10,000 gold each, which makes 780,000.
    EXPECT_EQ(Peer::ChaseTotal(View()), 78 * 10000);
    // A second page exists by now, but new records do not turn the page being viewed.
    EXPECT_EQ(Peer::ChasePage(View()), 1);
}

TEST_F(CZRKGameClientViewRecords, NoRecordsAnswerRaisesThePopupAndKeepsTheList)
{
    const CMD_GF_ZLVR_UserBetRecord_C kept = ChaseRecord(1);
    View().OnChaseRecord(&kept);
    // The answer carries 50 units on purpose: if it were counted as a record, the total would be
    // 510,000 and the count 2.
    CMD_GF_ZLVR_UserBetRecord_C none = ChaseRecord(50, CHASE_RECORD_NONE);
    // Fills the header with bytes other than zero, so the answer has to be recognised by its tag
    // whatever the header holds.
    std::memset(none.header, 0x5A, sizeof(none.header));
    View().OnChaseRecord(&none);
    EXPECT_TRUE(Peer::PopupNoChaseRecords(View()));
    EXPECT_EQ(Peer::ChaseCount(View()), 1);
    EXPECT_EQ(Peer::ChaseTotal(View()), 10000);
}

TEST_F(CZRKGameClientViewRecords, ChaseTotalSaturatesOnHugeUnits)
{
    // INT32_MAX units at 10,000 gold are about 2.1e13, far beyond 32 bits. The total has to stop
    // at INT32_MAX with the first record and stay there with the second, not wrap around.
    for (int32_t units : {INT32_MAX, INT32_MAX}) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(units);
        View().OnChaseRecord(&record);
    }
    EXPECT_EQ(Peer::ChaseTotal(View()), INT32_MAX);
    // Three negative records against two positive ones end at INT32_MIN whether the total is
    // limited after every record or only at the end.
    const CMD_GF_ZLVR_UserBetRecord_C negative = ChaseRecord(INT32_MIN);
    for (int i = 0; i < 3; ++i)
        View().OnChaseRecord(&negative);
    EXPECT_EQ(Peer::ChaseTotal(View()), INT32_MIN);
}

TEST_F(CZRKGameClientViewRecords, TakingTheChaseBetClosesOnlyTheDetail)
{
    Peer::ChasePanelOpen(View()) = true;
    Peer::ChaseDetailOpen(View()) = true;
    // No chase row has been chosen in this test, so the bet handed out must be all zero.
    BET_WRITE& bet = View().TakeChaseBet();
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
    EXPECT_TRUE(Peer::ChasePanelOpen(View()));
    BET_WRITE zero{};
    EXPECT_EQ(std::memcmp(&bet, &zero, sizeof(bet)), 0);

    Peer::ChaseDetailOpen(View()) = true;
    // Selecting row -1, which is no row, closes the detail as well. It was opened again just
    // before to show this.
    View().OnChaseRowSelected(-1);
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

class RecordsPanelDrawing : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
    }

    // The texts one frame of the panel draws.
    const std::vector<platform::DrawnText>& Drawn()
    {
        // The returned list is the Host's own recording and not a copy, so the next call changes
        // it. ExpectText reads the same recording, so Drawn() has to run first.
        Host().ClearRecordings();
        RecordingSurface graphics;
        // Draws the records panel alone, so no other text of the view can be mistaken for one of
        // its texts. The surface is not looked at.
        Peer::DrawRecordsPanel(View(), &graphics);
        return Host().Texts();
    }

    // Expects text drawn exactly once, with font k at (x, y).
    void ExpectText(const std::string& text, int font, int x, int y)
    {
        int found = 0;
        for (const platform::DrawnText& drawn : Host().Texts()) {
            // The search is by content, and every match is checked and counted. A text that occurs
            // twice on the panel would fail, so test data needs a different string for each field.
            if (drawn.text != text)
                continue;
            ++found;
            EXPECT_EQ(drawn.font, Peer::Fonts(View())[font]) << text;
            EXPECT_EQ(drawn.x, x) << text;
            EXPECT_EQ(drawn.y, y) << text;
        }
        EXPECT_EQ(found, 1) << text;
    }

    // Half the width is rounded down: a text 15 px wide centred on 1123 starts at 1116. The width
    // is that of font 4, which the page number is drawn in.
    int CentredX(const std::string& text, int centre) { return centre - Peer::Fonts(View())[4]->getWidth(text) / 2; }
};

TEST_F(RecordsPanelDrawing, BetRowsAreDrawnInTheFontOfTheirState)
{
    CMD_GF_ZLVR_BetRecordPage_C page{};
    page.rowCount = 2;
    page.page = 12;
    // A bet not drawn yet has its period, bet and amount in font 10, one already drawn in font 9.
    // The claim text uses font 9 in both rows.
    page.result[0] = RECORD_RESULT_NOT_DRAWN;
    std::strcpy(page.periodText[0], "4401");
    std::strcpy(page.betText[0], "单注 第1名3号车");
    std::strcpy(page.amountText[0], "5注");
    page.result[1] = 0;
    page.rowFlag[1] = 1;
    std::strcpy(page.periodText[1], "4400");
    std::strcpy(page.betText[1], "和值 单");
    std::strcpy(page.amountText[1], "2注");
    // A text without its terminating zero is drawn within its field.
    std::memset(page.betText[2], 'A', sizeof page.betText[2]);
    // The page says two rows, yet the bet text of the third is expected as well, so the drawing
    // goes by the fields and not by rowCount.
    View().OnBetRecordPage(&page);
    Drawn();
    ExpectText("期数    投注内容        投注情况  中奖情况", 4, 1000, 80);
    ExpectText("上一页", 4, 1030, 562);
    ExpectText("下一页", 4, 1177, 562);
    // Rows are 40 px apart from y 119, so the three rows are at 119, 159 and 199.
    ExpectText("4401", 10, 993, 119);
    ExpectText("单注 第1名3号车", 10, 1038, 119);
    ExpectText("5注", 10, 1160, 119);
    ExpectText("未开奖", 9, 1208, 119);
    ExpectText("4400", 9, 993, 159);
    ExpectText("和值 单", 9, 1038, 152);  // raised by its row flag
    // The row flag moves just the bet text up, by 7 px; the amount, the period and the claim text
    // stay on the line at 159.
    ExpectText("2注", 9, 1160, 159);
    ExpectText("未中奖", 9, 1208, 159);
    ExpectText(std::string(64, 'A'), 9, 1038, 199);
    ExpectText("12", 4, CentredX("12", 1123), 562);
}

TEST_F(RecordsPanelDrawing, PastDrawsShowTheirOrderOnlyOnceRevealed)
{
    GAMENUM shown{};
    shown.period = 41;
    for (int place = 0; place < 10; ++place)
        shown.order[place] = 10 - place;
    shown.shown = 1;
    // Copies the order too, so if it is missing from the panel the cleared shown flag is the only
    // reason.
    GAMENUM hidden = shown;
    hidden.period = 42;
    hidden.shown = 0;
    CMD_GF_ZLVR_HistoryPage_C page{};
    page.draws[0] = hidden;
    page.draws[1] = shown;
    page.count = 2;
    page.page = 3;
    View().OnHistoryPage(&page);
    Peer::RecordsMode(View()) = RECORDS_HISTORY;
    Drawn();
    ExpectText("期数                开奖号码", 4, 1000, 80);
    // The whole text has to match, so an order written after the period would make this fail.
    ExpectText("42", 9, 1000, 119);
    ExpectText("41         10,9,8,7,6,5,4,3,2,1", 9, 1000, 159);
    ExpectText("3", 4, CentredX("3", 1123), 562);
    ExpectText("上一页", 4, 1030, 562);
}

TEST_F(RecordsPanelDrawing, AtMostElevenPastDrawsAreListed)
{
    for (int period = 1; period <= 13; ++period) {
        GAMENUM draw{};
        draw.period = period;
        // These draws come in one by one with shown at 0 and are still listed with their order,
        // unlike the hidden draw of a history page above.
        View().OnHistoryResult(&draw);
    }
    Peer::RecordsMode(View()) = RECORDS_HISTORY;
    int rows = 0;
    for (const platform::DrawnText& drawn : Drawn()) {
        // The heading also starts at x 1000 but at y 80, so the limit on y leaves it out of the
        // count.
        if (drawn.x == 1000 && drawn.y >= 119)
            ++rows;
    }
    EXPECT_EQ(rows, 11);
    ExpectText("13         0,0,0,0,0,0,0,0,0,0", 9, 1000, 119);
    // The newest draw is on top, so the eleventh row holds 13 - 10 = 3 at y 119 + 40 * 10 = 519.
    // Draws 2 and 1 are left out.
    ExpectText("3         0,0,0,0,0,0,0,0,0,0", 9, 1000, 519);
}

TEST_F(RecordsPanelDrawing, PageNumbersBeforeAnyPage)
{
    // The mode is not set here, so this also shows that the panel starts with the bet records.
    Drawn();
    ExpectText("1", 4, CentredX("1", 1123), 562);
    Peer::RecordsMode(View()) = RECORDS_HISTORY;
    Drawn();
    // Before a page has arrived the past draws count from 0, while the bet records already stand
    // at page 1.
    ExpectText("0", 4, CentredX("0", 1123), 562);
    // Any other mode draws only the page labels.
    Peer::RecordsMode(View()) = 3;
    EXPECT_EQ(Drawn().size(), 2u);
}

}  // namespace
}  // namespace view_test
