// IBtnDrawSink: a callback interface for drawing over a button. No platform button calls it; the
// client's views implement it with an empty body.
#pragma once

#include "platform/WinTypes.h"

class IBtnDrawSink {
public:
    virtual ~IBtnDrawSink() = default;
    virtual void OnBtnDraw(DWORD button, DWORD state) = 0;
};
