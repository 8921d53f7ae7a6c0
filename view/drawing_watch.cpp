/*
 * Draws nothing for the watch panel: the method body is empty.
 */
#include "view/CZRKGameClientView.h"

void CZRKGameClientView::DrawWatchPanel(gcn::Graphics*) {}
