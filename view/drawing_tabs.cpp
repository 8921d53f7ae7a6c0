#include "view/CZRKGameClientView.h"

void CZRKGameClientView::DrawSinglePanel(gcn::Graphics*) {}
void CZRKGameClientView::DrawComboPanel(gcn::Graphics*) {}
void CZRKGameClientView::DrawRowCaptions(gcn::Graphics*) {}
void CZRKGameClientView::DrawDragonTigerPanel(gcn::Graphics*) {}
void CZRKGameClientView::DrawSumPanel(gcn::Graphics*) {}
void CZRKGameClientView::DrawComboGainTable(gcn::Graphics*) {}
