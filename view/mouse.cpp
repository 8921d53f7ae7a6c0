#include "view/CZRKGameClientView.h"

void CZRKGameClientView::mouseExited(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseExited(mouseEvent);
}

void CZRKGameClientView::mousePressed(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mousePressed(mouseEvent);
}

void CZRKGameClientView::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseReleased(mouseEvent);
}

void CZRKGameClientView::mouseClicked(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseClicked(mouseEvent);
}

void CZRKGameClientView::mouseMoved(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseMoved(mouseEvent);
}

void CZRKGameClientView::mouseDragged(gcn::MouseEvent& mouseEvent)
{
    CZRKGameFrameView::mouseDragged(mouseEvent);
}

void CZRKGameClientView::UpdateHover(int, int) {}
