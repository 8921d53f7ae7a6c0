#include "view/CZRKGameClientView.h"

void CZRKGameClientView::OnWinningBets(const CMD_GF_ZLVR_WinningBets_C* record)
{
    mWinningBets = *record;
    mWinningTotal = record->totalWon;
}

void CZRKGameClientView::DrawWatchPanel(gcn::Graphics*) {}
