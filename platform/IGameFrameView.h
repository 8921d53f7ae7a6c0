// IGameFrameView: the interface every game view carries; its operations are IUnknownEx's.
#pragma once

#include "platform/IUnknownEx.h"

class IGameFrameView : public IUnknownEx {
public:
    ~IGameFrameView() override = default;

protected:
    // The answer of every game view's QueryInterface: this object as "IUnknownEx" or
    // "IGameFrameView", null for any other name or a null name.
    void* QueryFrameViewInterface(const char* interfaceName);
};
