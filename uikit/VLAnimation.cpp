#include "uikit/VLAnimation.h"

VLAnimation::VLAnimation(const char*, int, int, unsigned, unsigned, unsigned, unsigned, int, bool) {}
