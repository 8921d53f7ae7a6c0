// A hostile server floods the view with results and chase records: what the view keeps stays
// bounded, and the frames (with the results taken between them) cost as much after the flood as
// before it.
#include <algorithm>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

constexpr int kFlood = 200000;
constexpr int kFrames = 60;
constexpr std::size_t kHistoryKept = 11;       // one past-draw page
constexpr int32_t kChaseRecordsKept = 10000;   // 1000 pages of ten

GAMENUM Draw(int32_t period)
{
    GAMENUM draw{};
    draw.period = period;
    for (int place = 0; place < 10; ++place)
        draw.order[place] = (period + place) % 10 + 1;
    return draw;
}

CMD_GF_ZLVR_UserBetRecord_C ChaseRecord(int32_t period)
{
    CMD_GF_ZLVR_UserBetRecord_C record{};
    record.kind = BET_KIND_SINGLE;
    record.place = 1;
    record.car = 3;
    record.period = period;
    record.units = 1;
    return record;
}

class ServerFlood : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
        // Both readers of the flooded containers are drawn every frame.
        Peer::RecordsMode(View()) = RECORDS_HISTORY;
    }

    // Seconds for one frame and the batch of messages before it.
    double TimedStep(const std::function<void()>& batch)
    {
        const auto start = std::chrono::steady_clock::now();
        batch();
        Host().RunFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Delivers total messages over kFrames frames, the nth message sent by deliver(n), and
    // checks that the steps at the end cost about what those at the start did.
    void FloodOverFrames(int total, const std::function<void(int)>& deliver)
    {
        const int perFrame = (total + kFrames - 1) / kFrames;
        int sent = 0;
        auto batch = [&] {
            for (int i = 0; i < perFrame; ++i)
                deliver(sent++);
        };
        // The cheapest of a few steps, so that a busy machine only slows a step, not the check.
        constexpr int kSample = 5;
        double first = 1e9;
        for (int i = 0; i < kSample; ++i)
            first = std::min(first, TimedStep(batch));
        for (int i = 2 * kSample; i < kFrames; ++i)
            TimedStep(batch);
        double last = 1e9;
        for (int i = 0; i < kSample; ++i)
            last = std::min(last, TimedStep(batch));
        EXPECT_GE(sent, total);
        // Growing front inserts make the last steps hundreds of times dearer than the first.
        EXPECT_LT(last, 4 * first + 0.005) << "first " << first << " s, last " << last << " s";
    }
};

TEST_F(ServerFlood, DrawAndHistoryResultsKeepTheFramesFlatAndTheHistoryBounded)
{
    FloodOverFrames(kFlood, [&](int n) {
        const GAMENUM draw = Draw(1000 + n);
        if (n % 2 == 0)
            View().OnDrawResult(&draw);
        else
            View().OnHistoryResult(&draw);
    });
    const std::vector<GAMENUM>& history = Peer::DrawHistory(View());
    ASSERT_EQ(history.size(), kHistoryKept);
    // The newest draws are kept, newest first.
    const int32_t newest = history.front().period;
    for (std::size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(history[i].period, newest - static_cast<int32_t>(i));
}

TEST_F(ServerFlood, ChaseRecordsKeepTheFramesFlatAndTheListBounded)
{
    FloodOverFrames(kFlood, [&](int n) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(1000 + n);
        View().OnChaseRecord(&record);
    });
    EXPECT_EQ(Peer::ChaseRecords(View()).size(), static_cast<std::size_t>(kChaseRecordsKept));
    EXPECT_EQ(Peer::ChaseCount(View()), kChaseRecordsKept);
    EXPECT_EQ(Peer::ChasePageCount(View()), kChaseRecordsKept / 10);
    EXPECT_EQ(Peer::ChaseTotal(View()), kChaseRecordsKept * 10000);
}

TEST_F(ServerFlood, HistoryKeepsThePageItShowsDroppingTheOldest)
{
    for (int32_t period = 1; period <= 12; ++period) {
        const GAMENUM draw = Draw(period);
        View().OnHistoryResult(&draw);
    }
    const std::vector<GAMENUM>& history = Peer::DrawHistory(View());
    ASSERT_EQ(history.size(), kHistoryKept);
    EXPECT_EQ(history.front().period, 12);
    EXPECT_EQ(history.back().period, 2);

    // A full history still skips a draw result of the period at its front, and takes a new one.
    const GAMENUM same = Draw(12);
    View().OnDrawResult(&same);
    EXPECT_EQ(history.front().period, 12);
    EXPECT_EQ(history.back().period, 2);
    const GAMENUM next = Draw(13);
    View().OnDrawResult(&next);
    ASSERT_EQ(history.size(), kHistoryKept);
    EXPECT_EQ(history.front().period, 13);
    EXPECT_EQ(history.front().shown, 0);
    EXPECT_EQ(history.back().period, 3);
}

TEST_F(ServerFlood, FullChaseListStillPagesToItsLastRecordAndDropsLaterOnes)
{
    for (int32_t n = 1; n <= kChaseRecordsKept; ++n) {
        const CMD_GF_ZLVR_UserBetRecord_C record = ChaseRecord(n);
        View().OnChaseRecord(&record);
    }
    const int32_t total = Peer::ChaseTotal(View());
    View().CloseChasePanel();
    const CMD_GF_ZLVR_UserBetRecord_C later = ChaseRecord(kChaseRecordsKept + 1);
    View().OnChaseRecord(&later);
    // Dropped whole: no row, no units, and the closed panel stays closed.
    EXPECT_EQ(Peer::ChaseCount(View()), kChaseRecordsKept);
    EXPECT_EQ(Peer::ChaseTotal(View()), total);
    EXPECT_FALSE(Peer::ChasePanelOpen(View()));

    while (Peer::ChasePage(View()) < Peer::ChasePageCount(View()))
        View().ChaseNextPage();
    EXPECT_EQ(Peer::ChasePage(View()), kChaseRecordsKept / 10);
    View().OnChaseRowSelected(10);
    EXPECT_EQ(Peer::ChaseBet(View()).units, 1);
    EXPECT_STREQ(Peer::ChaseDetailRow(View()).periodText, "10000");

    // The period's close empties the list, which then takes records again.
    const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, 20240105, 50};
    const CMD_GF_ZLVR_PeriodState_C closed{PERIOD_STATE_CLOSED, 20240105, 0};
    View().OnPeriodState(&open);
    View().OnPeriodState(&closed);
    View().OnChaseRecord(&later);
    EXPECT_EQ(Peer::ChaseCount(View()), 1);
}

}  // namespace
}  // namespace view_test
