#include "view/CZRKGameClientView.h"

void CZRKGameClientView::OnCommand(int id)
{
    CZRKGameFrameView::OnCommand(id);
}
