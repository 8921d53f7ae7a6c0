// IUnknownEx: the base interface of the platform's component objects.
#pragma once

#include "platform/WinTypes.h"

class IUnknownEx {
public:
    virtual ~IUnknownEx() = default;

    // True when the object is usable (its address checks out).
    virtual bool IsValid() = 0;
    // Gives the object up; what that means is the implementer's (the views keep living).
    virtual void Release() = 0;
    // The object seen as the named interface ("IUnknownEx", "IGameFrameView", ...) of at least
    // the given version, or null.
    virtual void* QueryInterface(const char* interfaceName, DWORD version) = 0;
};
