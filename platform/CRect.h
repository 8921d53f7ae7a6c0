// CRect: a rectangle of the window-message layer: left, top, right and bottom edges, right and
// bottom excluded.
#pragma once

#include "platform/WinTypes.h"

class CRect {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }

    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
