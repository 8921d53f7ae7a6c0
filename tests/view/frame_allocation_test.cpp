// A frame of the table allocates nothing: every tab with cells selected, units placed and typed,
// popups up and the gain table shown, counted through a replaced operator new.
#include <gtest/gtest.h>

#include "tests/platform/CountingNew.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

class ViewFrameAllocation : public ViewFixture {
protected:
    ViewFrameAllocation() : ViewFixture(false) {}

    // As the fixture starts its Host, but without the recordings, which keep a copy of each text.
    void SetUp() override
    {
        mResources.TableImages();
        mResources.AllLayouts();
        platform::HostOptions options = platform::TestOptions(mResources.Dir());
        options.recording = false;
        mHost = std::make_unique<platform::Host>(options);
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mHost->SetMainWindow(&mWindow);
        mView = std::make_unique<CZRKGameClientView>();
        mHost->SetView(mView.get());
        Load();
        const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, 20240105, 50};
        View().OnPeriodState(&open);
        Peer::SingleCells(View())[0][2].state = CELL_SELECTED;
        Peer::SingleCells(View())[0][2].unitsPlaced = 12;
        Peer::ComboCells(View())[1][4].state = CELL_SELECTED;
        Peer::ComboCells(View())[2][6].state = CELL_HOVER;
        Peer::OddEvenCells(View())[5][1].state = CELL_SELECTED;
        Peer::DragonTigerCells(View())[1][1].unitsPlaced = 100;
        Peer::ExactSumCells(View())[21].state = CELL_SELECTED;
        Peer::ExactSumCells(View())[21].unitsPlaced = 40;
        Peer::Units(View()) = 25;
        Peer::Odds(View()) = 1.95f;
        Peer::PotentialWin(View()) = 487500;
        Peer::CaretVisible(View()) = true;
        Peer::GainPanelHover(View()) = true;
        View().ShowGoldLimitPopup();
        View().ShowNotEnoughGoldPopup();
        Peer::PopupWon(View()) = true;
        Peer::WonAmount(View()) = 980000;
    }
};

TEST_F(ViewFrameAllocation, FramesOfEveryTabAllocateNothing)
{
    const int32_t tabs[] = {BET_KIND_SINGLE, BET_KIND_COMBO, BET_KIND_DRAGON_TIGER, BET_KIND_SUM, TAB_WATCH};
    // The first round renders and caches every text; the second counts.
    for (int round = 0; round < 2; ++round) {
        for (int32_t tab : tabs) {
            SCOPED_TRACE(tab);
            Peer::Tab(View()) = tab;
            const size_t before = Allocations();
            Host().RunFrames(3);
            if (round == 1) {
                EXPECT_EQ(Allocations() - before, 0u);
            }
        }
    }
}

}  // namespace
}  // namespace view_test
