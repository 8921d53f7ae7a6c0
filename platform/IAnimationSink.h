// IAnimationSink: callbacks of a ZRKHgeAnimation.
//
// OnAniSinkA(kAniEventLooped, frame count) when a looping animation starts over; OnAniSinkB(last
// frame) when an animation that does not loop reaches its end and stops. Both on the UI thread,
// from the animation's logic.
#pragma once

#include "platform/WinTypes.h"

constexpr DWORD kAniEventLooped = 1;

class IAnimationSink {
public:
    virtual ~IAnimationSink() = default;
    virtual void OnAniSinkA(DWORD event, DWORD value) = 0;
    virtual void OnAniSinkB(DWORD frame) = 0;
};
