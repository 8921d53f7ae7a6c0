#include "view/CZRKGameClientView.h"

void CZRKGameClientView::HandleUnitsKeyInput() {}
int CZRKGameClientView::LimitUnitsCapped(int units) { return units; }
int CZRKGameClientView::LimitUnits(int units) { return units; }
int CZRKGameClientView::CalcPotentialWin(float) { return 0; }
int CZRKGameClientView::GetOddsDecimals(float) { return 0; }
void CZRKGameClientView::BuildBetRecords() {}
