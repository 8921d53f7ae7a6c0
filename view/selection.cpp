#include <algorithm>
#include <iterator>

#include "platform/ZRKHgeButton.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;
using view_detail::SetVisible;

void CZRKGameClientView::ResetUnitsEntry()
{
    // The combination tab keeps its type's caption.
    if (mTab != BET_KIND_COMBO)
        std::fill(std::begin(mBetCaption), std::end(mBetCaption), '\0');
    mUnitsEntryActive = false;
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mCurrentCell = nullptr;
    mCaretVisible = false;
}

void CZRKGameClientView::SelectTabButton(ZRKHgeButton* button)
{
    for (ZRKHgeButton* tab : mTabButtons)
        SetEnabled(tab, true);
    SetEnabled(button, false);
    const bool comboTab = button != nullptr && button == mTabButtons[1];
    for (VLButton* typeButton : mComboTypeButtons)
        SetVisible(typeButton, comboTab);
}

void CZRKGameClientView::SelectComboTypeButton(VLButton* button)
{
    for (VLButton* typeButton : mComboTypeButtons) {
        if (typeButton != nullptr && !typeButton->IsEnabled())
            typeButton->SetEnabled(true);
    }
    SetEnabled(button, false);
}

void CZRKGameClientView::OnSingleClick(int, int, gcn::MouseEvent&) {}
void CZRKGameClientView::OnComboClick(int, int, gcn::MouseEvent&) {}
void CZRKGameClientView::OnDragonTigerClick(int, int, gcn::MouseEvent&) {}
void CZRKGameClientView::OnSumClick(int, int, gcn::MouseEvent&) {}
void CZRKGameClientView::UpdateComboReady() {}
void CZRKGameClientView::FormatBetCaption(BET_CELL*) {}
void CZRKGameClientView::DeselectAllCells() {}
