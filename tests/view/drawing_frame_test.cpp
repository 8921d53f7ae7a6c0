#include <gtest/gtest.h>

#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

class CZRKGameClientViewDrawing : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
    }

    // Applies a period state (through a change, so that the state is really taken) and draws.
    void DrawPeriod(int32_t state, int32_t countdown)
    {
        const int32_t other = state == PERIOD_STATE_OPEN ? PERIOD_STATE_CLOSED : PERIOD_STATE_OPEN;
        const CMD_GF_ZLVR_PeriodState_C before{other, 20240105, countdown};
        View().OnPeriodState(&before);
        const CMD_GF_ZLVR_PeriodState_C record{state, 20240105, countdown};
        View().OnPeriodState(&record);
        Host().RunFrame();
    }
};

TEST_F(CZRKGameClientViewDrawing, TableShowsBackgroundAndPlatformButtons)
{
    Host().RunFrame();
    EXPECT_EQ(Host().ReadPixel(5, 300), kBackgroundColour);
    // The tab buttons and the confirm button are the view's children, drawn by the platform.
    EXPECT_EQ(Host().ReadPixel(178 + 5, 10 + 5), kButtonColour);
    EXPECT_EQ(Host().ReadPixel(658 + 95, 10 + 35), kButtonColour);
    EXPECT_EQ(Host().ReadPixel(785 + 5, 615 + 5), kButtonColour);
    // Hidden buttons are not drawn.
    EXPECT_EQ(Host().ReadPixel(1200 + 5, 114 + 5), kBackgroundColour);
}

TEST_F(CZRKGameClientViewDrawing, WatchTabHasNoTableBackground)
{
    Peer::Tab(View()) = TAB_WATCH;
    Host().RunFrame();
    EXPECT_NE(Host().ReadPixel(5, 300), kBackgroundColour);
}

TEST_F(CZRKGameClientViewDrawing, PeriodHeaderFollowsTheState)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t countdown;
        uint32_t top;     // at (805, 15)
        uint32_t bottom;  // at (805, 45)
    };
    const Case cases[] = {
        {"open", PERIOD_STATE_OPEN, 30, kNowBetColour, kNowBetColour},
        {"closed", PERIOD_STATE_CLOSED, 30, kNowWaitColour, kNowWaitColour},
        {"closed at 999 s", PERIOD_STATE_CLOSED, 999, kNowWaitColour, kNowWaitColour},
        // A long wait shows the upper half of the header under its hint.
        {"closed for long", PERIOD_STATE_CLOSED, 1500, kWaitHintColour, kBackgroundColour},
        {"unknown state", 5, 30, kBackgroundColour, kBackgroundColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawPeriod(c.state, c.countdown);
        EXPECT_EQ(Host().ReadPixel(805, 15), c.top);
        EXPECT_EQ(Host().ReadPixel(805, 45), c.bottom);
    }
}

TEST_F(CZRKGameClientViewDrawing, PopupsAreDrawnWhileRaised)
{
    struct Case {
        const char* name;
        void (*raise)(CZRKGameClientView&);
        int x, y;  // inside the popup's backdrop
    };
    const Case cases[] = {
        {"bet placed", [](CZRKGameClientView& v) { v.ShowBetPlacedPopup(true); }, 405, 209},
        {"not enough gold", [](CZRKGameClientView& v) { v.ShowNotEnoughGoldPopup(); }, 405, 209},
        {"gold limit", [](CZRKGameClientView& v) { v.ShowGoldLimitPopup(); }, 405, 209},
        {"no chase records", [](CZRKGameClientView& v) { Peer::PopupNoChaseRecords(v) = true; }, 405, 209},
        {"won", [](CZRKGameClientView& v) { Peer::PopupWon(v) = true; }, 232, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().RunFrame();
        EXPECT_EQ(Host().ReadPixel(c.x, c.y), kBackgroundColour);
        c.raise(View());
        Host().RunFrame();
        EXPECT_EQ(Host().ReadPixel(c.x, c.y), kFillerColour);
        View().ClosePopups();
        Peer::PopupWon(View()) = false;
    }
}

}  // namespace
}  // namespace view_test
