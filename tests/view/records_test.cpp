#include <climits>
#include <cstring>

#include <gtest/gtest.h>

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
    const Case cases[] = {{0, 0}, {3, 3}, {11, 11}, {200, 11}};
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
    const Case cases[] = {{0, 0}, {4, 4}, {11, 11}, {65535, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GAMENUM stale{};
        View().OnHistoryResult(&stale);
        CMD_GF_ZLVR_HistoryPage_C page{};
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

TEST_F(CZRKGameClientViewRecords, DrawResultEntersTheHistoryOncePerPeriod)
{
    GAMENUM draw{};
    draw.period = 41;
    draw.order[0] = 6;
    View().OnDrawResult(&draw);
    draw.order[0] = 2;
    View().OnDrawResult(&draw);
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 1u);
    EXPECT_EQ(Peer::CurrentResult(View()).order[0], 2);
    EXPECT_EQ(Peer::LastResultPeriod(View()), 41);
    draw.period = 42;
    View().OnDrawResult(&draw);
    ASSERT_EQ(Peer::DrawHistory(View()).size(), 2u);
    EXPECT_EQ(Peer::DrawHistory(View()).front().period, 42);
}

TEST_F(CZRKGameClientViewRecords, WinningBetsAreKeptWithTheirTotal)
{
    CMD_GF_ZLVR_WinningBets_C bets{};
    bets.totalWon = 196000;
    std::strcpy(bets.betText[0], "单注 3号车 冠军");
    View().OnWinningBets(&bets);
    EXPECT_EQ(Peer::WinningTotal(View()), 196000);
    EXPECT_EQ(std::memcmp(&Peer::WinningBets(View()), &bets, sizeof(bets)), 0);
}

CMD_GF_ZLVR_UserBetRecord_C ChaseRecord(int32_t units, int32_t tag = 0)
{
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
        EXPECT_EQ(Peer::ChasePageCount(View()), (i - 1) / 10 + 1);
    }
    EXPECT_EQ(Peer::ChaseRecords(View()).size(), 12u);
    EXPECT_EQ(Peer::ChaseRecords(View()).at(12).units, 12);
    EXPECT_EQ(Peer::ChaseTotal(View()), 78 * 10000);
    EXPECT_EQ(Peer::ChasePage(View()), 1);
}

TEST_F(CZRKGameClientViewRecords, NoRecordsAnswerRaisesThePopupAndKeepsTheList)
{
    const CMD_GF_ZLVR_UserBetRecord_C kept = ChaseRecord(1);
    View().OnChaseRecord(&kept);
    CMD_GF_ZLVR_UserBetRecord_C none = ChaseRecord(50, CHASE_RECORD_NONE);
    std::memset(none.header, 0x5A, sizeof(none.header));
    View().OnChaseRecord(&none);
    EXPECT_TRUE(Peer::PopupNoChaseRecords(View()));
    EXPECT_EQ(Peer::ChaseCount(View()), 1);
    EXPECT_EQ(Peer::ChaseTotal(View()), 10000);
}

TEST_F(CZRKGameClientViewRecords, ChaseTotalSaturatesOnHugeUnits)
{
    for (int32_t units : {INT32_MAX, INT32_MAX}) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(units);
        View().OnChaseRecord(&record);
    }
    EXPECT_EQ(Peer::ChaseTotal(View()), INT32_MAX);
    const CMD_GF_ZLVR_UserBetRecord_C negative = ChaseRecord(INT32_MIN);
    for (int i = 0; i < 3; ++i)
        View().OnChaseRecord(&negative);
    EXPECT_EQ(Peer::ChaseTotal(View()), INT32_MIN);
}

TEST_F(CZRKGameClientViewRecords, TakingTheChaseBetClosesOnlyTheDetail)
{
    Peer::ChasePanelOpen(View()) = true;
    Peer::ChaseDetailOpen(View()) = true;
    BET_WRITE& bet = View().TakeChaseBet();
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
    EXPECT_TRUE(Peer::ChasePanelOpen(View()));
    BET_WRITE zero{};
    EXPECT_EQ(std::memcmp(&bet, &zero, sizeof(bet)), 0);

    Peer::ChaseDetailOpen(View()) = true;
    View().OnChaseRowSelected(-1);
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
}

}  // namespace
}  // namespace view_test
