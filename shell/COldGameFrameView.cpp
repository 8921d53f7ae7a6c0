/*
 * Hands two fixed constants to the platform's frame view and leaves its hooks empty; only the
 * address check does any work.
 */
#include "shell/COldGameFrameView.h"

#include "platform/Afx.h"

namespace {
// What the platform's legacy view expects from the game.
constexpr bool kFrameViewFlag = true;
constexpr unsigned kFrameViewId = 24;
}  // namespace

COldGameFrameView::COldGameFrameView() : CGameFrameView(kFrameViewFlag, kFrameViewId) {}

COldGameFrameView::~COldGameFrameView() = default;

void COldGameFrameView::GameViewHook1() {}

void COldGameFrameView::GameViewHook2(DWORD, DWORD) {}

void COldGameFrameView::GameViewHook3(DWORD, DWORD, DWORD) {}

bool COldGameFrameView::IsValid()
{
    // TRUE asks for write access as well as read access.
    return AfxIsValidAddress(this, sizeof(COldGameFrameView), TRUE) != FALSE;
}
