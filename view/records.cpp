#include "view/CZRKGameClientView.h"

void CZRKGameClientView::OnBetRecordPage(const CMD_GF_ZLVR_BetRecordPage_C* page)
{
    mBetRecordPageCopy = *page;
    mBetRecordPage = *page;
    mRecordPage = page->page;
    mRecordRows = ClampedRowCount(*page);
}

void CZRKGameClientView::OnHistoryPage(const CMD_GF_ZLVR_HistoryPage_C* page)
{
    mDrawHistory.assign(page->draws, page->draws + ClampedDrawCount(*page));
    mHistoryPage = page->page;
}

void CZRKGameClientView::DrawRecordsPanel(gcn::Graphics*) {}
