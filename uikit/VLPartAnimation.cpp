#include "uikit/VLPartAnimation.h"

VLPartAnimation::VLPartAnimation(const char*, const char*, int, int, int, int, bool) {}
