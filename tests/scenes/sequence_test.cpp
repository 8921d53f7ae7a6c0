// The scenes as the view drives them through a result sequence: the podium's zoom, the tyres.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/view/SequenceFixture.h"

namespace view_test {
namespace {

using scene_test::OfWidth;

constexpr int32_t kOrder[10] = {7, 3, 10, 1, 5, 9, 2, 8, 6, 4};
constexpr int32_t kOtherOrder[10] = {2, 4, 6, 8, 10, 1, 3, 5, 7, 9};
constexpr int32_t kHistoryOrder[10] = {9, 1, 4, 2, 3, 5, 6, 7, 8, 10};

class ScenesInTheSequence : public SequenceFixture {
protected:
    // The scale at which the podium draws its winner (car at place 1 of order); -1 when not drawn.
    float WinnerScale(const int32_t (&order)[10])
    {
        RecordingSurface log;
        Peer::EndShowScene(View()).DrawPodium(&log);
        for (const RecordingSurface::Drawn& d : OfWidth(log, scene_test::kPodiumCarWidth + order[0])) {
            if (d.x == 360)
                return d.scaleX;
        }
        return -1.0f;
    }

    // The tyre cell drawn for the first car.
    int TyreCell()
    {
        RecordingSurface log;
        Peer::CarScene(View()).DrawCars(&log);
        const std::vector<RecordingSurface::Drawn> tyres = OfWidth(log, scene_test::kTyreCellWidth);
        return tyres.empty() ? -1 : tyres.front().srcX;
    }

    // Distinct tyre cells seen over the frames up to the given second after the result.
    int TyreCellsUpTo(double seconds)
    {
        std::vector<int> seen;
        RunTo(seconds, [&](double) {
            const int cell = TyreCell();
            if (std::find(seen.begin(), seen.end(), cell) == seen.end())
                seen.push_back(cell);
        });
        return static_cast<int>(seen.size());
    }
};

// However the podium is raised, and however often, the winner grows from 0.7 to full size.
TEST_F(ScenesInTheSequence, EveryRaisedPodiumZoomsItsWinnerFromSevenTenths)
{
    // From the frame the podium is raised: the start scale (with at most one frame's growth), part
    // of the way a second later, the full size 2.3 s later.
    auto expectZoom = [this](const int32_t (&order)[10], double by) {
        View().setVisible(false);
        while (!Peer::PodiumShown(View()) && Seconds() < by)
            Host().RunFrame();
        View().setVisible(true);
        const bool raised = Peer::PodiumShown(View());
        const float first = WinnerScale(order);
        ASSERT_TRUE(raised) << "the podium was raised";
        EXPECT_GE(first, 0.7f);
        EXPECT_LT(first, 0.71f);
        RunTo(Seconds() + 1.0);
        const float halfway = WinnerScale(order);
        EXPECT_GT(halfway, 0.75f);
        EXPECT_LT(halfway, 0.95f);
        RunTo(Seconds() + 1.3);
        EXPECT_GE(WinnerScale(order), 1.0f - 1e-5f);
    };

    {
        SCOPED_TRACE("first past-draw page");
        CMD_GF_ZLVR_HistoryPage_C page{};
        page.draws[0] = MakeDraw(20240106, kHistoryOrder);
        page.count = 1;
        page.page = 1;
        mStart = Host().Now();
        View().OnHistoryPage(&page);
        expectZoom(kHistoryOrder, 0.5);
    }
    {
        SCOPED_TRACE("race on the watch tab");
        Peer::Tab(View()) = TAB_WATCH;
        GiveResult(MakeDraw(20240107, kOrder));
        EXPECT_FALSE(Peer::PodiumShown(View()));
        expectZoom(kOrder, 24.0);
    }
    {
        SCOPED_TRACE("fallback without the watch tab, after the last zoom ended");
        RunTo(Seconds() + 3.0);
        Peer::Tab(View()) = BET_KIND_SINGLE;
        GiveResult(MakeDraw(20240108, kOtherOrder));
        expectZoom(kOtherOrder, 25.5);
    }
}

// The tyres turn from the start of a race to the next result, and at no other time.
TEST_F(ScenesInTheSequence, TyresTurnOnlyOnceTheRaceHasStarted)
{
    Peer::Tab(View()) = TAB_WATCH;
    mStart = Host().Now();
    EXPECT_EQ(TyreCellsUpTo(1.0), 1) << "after loading";
    GiveResult(MakeDraw(20240107, kOrder));
    EXPECT_EQ(TyreCellsUpTo(10.9), 1) << "during the countdown";
    EXPECT_GT(TyreCellsUpTo(13.0), 1) << "in the race";
    EXPECT_GT(TyreCellsUpTo(30.0), 1) << "on to the board reset";
    Peer::Tab(View()) = BET_KIND_SINGLE;
    GiveResult(MakeDraw(20240108, kOtherOrder));
    EXPECT_EQ(TyreCellsUpTo(2.0), 1) << "after the next result";
}

}  // namespace
}  // namespace view_test
