/*
 * Routes mouse events to the rules panel's thumb, the active tab's click handler and the hover
 * states of its cells. Release, click, drag and exit events are forwarded to the base class
 * unconditionally, while presses and moves reach it only when no early return applies.
 */
#include "view/CZRKGameClientView.h"

void CZRKGameClientView::mouseExited(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseExited(mouseEvent);
}

void CZRKGameClientView::mousePressed(gcn::MouseEvent& mouseEvent)
{
    const int x = mouseEvent.getX();
    const int y = mouseEvent.getY();
    // The rules panel decides itself whether the press is on its thumb.
    mHelpScene.OnThumbPress(x, y);
    // A press on a child widget (a button) is that widget's; popups and panels cover the boards.
    if (mPeriodState == PERIOD_STATE_CLOSED || mPopupNotEnoughGold || mouseEvent.getSource() != this ||
        mChasePanelOpen || mHelpScene.IsShow() || mPopupBetPlaced || mPopupNoChaseRecords)
        return;
    // Only the current tab's board is tested, since the boards overlap on screen; a tab without a
    // case just falls through to the base class.
    switch (mTab) {
    case BET_KIND_SINGLE:
        OnSingleClick(x, y, mouseEvent);
        break;
    case BET_KIND_COMBO:
        OnComboClick(x, y, mouseEvent);
        break;
    case BET_KIND_DRAGON_TIGER:
        OnDragonTigerClick(x, y, mouseEvent);
        break;
    case BET_KIND_SUM:
        OnSumClick(x, y, mouseEvent);
        break;
    default:
        break;
    }
    CZRKGameFrameView::mousePressed(mouseEvent);
}

void CZRKGameClientView::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    mHelpScene.OnThumbRelease(mouseEvent.getX(), mouseEvent.getY());
    CZRKGameFrameView::mouseReleased(mouseEvent);
}

void CZRKGameClientView::mouseClicked(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseClicked(mouseEvent);
}

void CZRKGameClientView::mouseMoved(gcn::MouseEvent& mouseEvent)
{
    // Popups and panels freeze the hover states as they are; the period state does not.
    if (mouseEvent.getSource() != this || mChasePanelOpen || mPopupBetPlaced || mPopupNotEnoughGold)
        return;
    const int x = mouseEvent.getX();
    const int y = mouseEvent.getY();
    // The rules panel stops the cell hover but not the gain panel test below.
    if (!mHelpScene.IsShow())
        UpdateHover(x, y);
    if (mTab == BET_KIND_COMBO)
        mGainPanelHover = mGainPanelRect.isPointInRect(x, y);
    CZRKGameFrameView::mouseMoved(mouseEvent);
}

void CZRKGameClientView::mouseDragged(gcn::MouseEvent& mouseEvent)
{
    mHelpScene.OnThumbDrag(mouseEvent.getX(), mouseEvent.getY());
    CZRKGameFrameView::mouseDragged(mouseEvent);
}

void CZRKGameClientView::UpdateHover(int x, int y)
{
    // TabCells fills this with pointers to the real cells, so the writes below change the board
    // itself.
    BET_CELL* cells[kTabCellsMax];
    const int count = TabCells(mTab, cells);
    for (int i = 0; i < count; ++i) {
        BET_CELL& cell = *cells[i];
        // Only normal and hover are swapped; a selected cell keeps its state wherever the pointer
        // goes.
        const bool inside = cell.hitRect.isPointInRect(x, y);
        if (inside && cell.state == CELL_NORMAL)
            cell.state = CELL_HOVER;
        else if (!inside && cell.state == CELL_HOVER)
            cell.state = CELL_NORMAL;
    }
}
