#include "view/CZRKGameClientView.h"

void CZRKGameClientView::OnComboTypeSelected(int) {}
void CZRKGameClientView::ApplyComboTypeRows() {}
void CZRKGameClientView::SetComboActiveRows(int) {}
void CZRKGameClientView::SetComboCaption(unsigned short) {}
