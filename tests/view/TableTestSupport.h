#pragma once

// Test helpers for the betting table's logic.

#include <string>

#include "tests/view/ViewTestSupport.h"

namespace view_test {

// Whether an own button is shown: a hidden one draws nothing. Draws without input handling.
inline bool Shown(VLButton* button)
{
    RecordingSurface surface;
    button->Draw(&surface, false);
    return !surface.drawn.empty();
}

// The table loaded, with betting open for period kOpenPeriod.
class OpenTableFixture : public ViewFixture {
protected:
    static constexpr int32_t kOpenPeriod = 777;

    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
        OpenPeriod();
        mHost->ClearRecordings();
    }

    void OpenPeriod()
    {
        const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, kOpenPeriod, 50};
        View().OnPeriodState(&open);
    }
    void ClosePeriod()
    {
        const CMD_GF_ZLVR_PeriodState_C closed{PERIOD_STATE_CLOSED, kOpenPeriod, 30};
        View().OnPeriodState(&closed);
    }

    // A press and release just inside the cell's top-left corner.
    void ClickCell(const BET_CELL& cell) { Click(cell.x + 3, cell.y + 3); }
    // One character a frame, through the engine's typed-character input.
    void Type(const std::string& text)
    {
        for (char c : text) {
            mHost->InjectChar(c);
            mHost->RunFrame();
        }
    }
    std::string Caption() { return std::string(ReadTextField(Peer::BetCaption(View()))); }
};

}  // namespace view_test
