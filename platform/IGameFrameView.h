// IGameFrameView: the interface every game view carries; its operations are IUnknownEx's.
#pragma once

#include "platform/IUnknownEx.h"

class IGameFrameView : public IUnknownEx {
public:
    ~IGameFrameView() override = default;
};
