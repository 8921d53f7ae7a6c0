/*
 * Opens and closes the message popups by setting flags. The openers share one OK button, so
 * ClosePopups drops their flags together before hiding it, and it also zeroes the chase total.
 */
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetVisible;

void CZRKGameClientView::ShowBetPlacedPopup(bool show)
{
    mPopupBetPlaced = show;
    SetVisible(mPopupOkButton, true);
}

void CZRKGameClientView::ShowNotEnoughGoldPopup()
{
    mPopupNotEnoughGold = true;
    SetVisible(mPopupOkButton, true);
}

void CZRKGameClientView::ShowGoldLimitPopup()
{
    mPopupGoldLimit = true;
    SetVisible(mPopupOkButton, true);
}

// The won popup is left to its timer.
void CZRKGameClientView::ClosePopups()
{
    mPopupGoldLimit = false;
    mPopupNotEnoughGold = false;
    mPopupChaseTotal = false;
    mPopupNoChaseRecords = false;
    mChaseTotal = 0;
    mPopupBetPlaced = false;
    SetVisible(mPopupOkButton, false);
}
