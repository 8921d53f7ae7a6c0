// CPaintDC: the framework's paint device context of a window: the area to paint (the clip box)
// and plain copies of bitmaps onto the window.
//
// Construction takes the window's update area (CWnd::InvalidateRect) as the clip box and
// validates the window; copies land on the window's surface (CWnd::GetWindowSurface) and are cut
// to the clip box and to the surface. A window without a surface takes no copies. UI thread only.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

class CImage;
class CWnd;

class CPaintDC {
public:
    explicit CPaintDC(CWnd* window);
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    // The area to paint, in window coordinates.
    int GetClipBox(CRect* rect) const;
    // Copies the width x height region of source at (srcX, srcY) to (x, y) of the window.
    BOOL BitBlt(int x, int y, int width, int height, const CImage& source, int srcX, int srcY);

private:
    CWnd* mWindow;
    CRect mClip;
};
