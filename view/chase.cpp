#include <algorithm>
#include <cstdint>

#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetVisible;

namespace {

constexpr int kChasePageRows = 10;
constexpr int32_t kGoldPerUnit = 10000;

}  // namespace

void CZRKGameClientView::OnChaseRecord(const CMD_GF_ZLVR_UserBetRecord_C* record)
{
    if (record->tag == CHASE_RECORD_NONE) {
        mPopupNoChaseRecords = true;
        SetVisible(mPopupOkButton, true);
        return;
    }
    ++mChaseCount;
    mChaseRecords[mChaseCount] = *record;
    mChasePageCount = (mChaseCount - 1) / kChasePageRows + 1;
    // Units come from the server: the running total saturates instead of overflowing.
    const int64_t total = static_cast<int64_t>(mChaseTotal) + static_cast<int64_t>(record->units) * kGoldPerUnit;
    mChaseTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void CZRKGameClientView::CloseChasePanel()
{
    mChaseDetailOpen = false;
    HideChasePanel();
}

void CZRKGameClientView::HideChasePanel()
{
    mChasePanelOpen = false;
    SetVisible(mChasePrevButton, false);
    SetVisible(mChaseNextButton, false);
    SetVisible(mChaseCloseButton, false);
}

void CZRKGameClientView::ChasePrevPage() {}

void CZRKGameClientView::ChaseNextPage() {}

void CZRKGameClientView::OnChaseRowSelected(int row)
{
    if (row == -1)
        mChaseDetailOpen = false;
}

BET_WRITE& CZRKGameClientView::TakeChaseBet()
{
    mChaseDetailOpen = false;
    return mChaseBet;
}

void CZRKGameClientView::DrawChaseList(gcn::Graphics*) {}
void CZRKGameClientView::DrawChaseDetail(gcn::Graphics*) {}
void CZRKGameClientView::FormatBetRecordRow(CHASE_ROW_TEXT*, const CMD_GF_ZLVR_UserBetRecord_C*) {}
