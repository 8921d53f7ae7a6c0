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

void CZRKGameClientView::OnWinningBets(const CMD_GF_ZLVR_WinningBets_C* record)
{
    mWinningBets = *record;
    mWinningTotal = record->totalWon;
}

void CZRKGameClientView::DrawRecordsPanel(gcn::Graphics*) {}
