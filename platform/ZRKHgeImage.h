// ZRKHgeImage: the framework's image: a gcn::HGEImage with hot-spot and opacity setters.
//
// Loaded from a path relative to the resource folder (see gcn::HGEImage for sharing, missing files
// and lifetime). The hot spot starts at the top-left corner.
#pragma once

#include <string>

#include "platform/HGEImage.h"

class ZRKHgeImage : public gcn::HGEImage {
public:
    // The flag is accepted and has no effect.
    ZRKHgeImage(const char* path, bool flag);
    ZRKHgeImage(const std::string& path, bool flag);

    // Pixels from the top-left corner.
    void SetHotSpot(float x, float y);
    // (width / 2, height / 2).
    void SetCenterHotSpot();
    // Opacity 0..1 (clamped) of later drawing; the colour channels stay.
    void SetAlpha(float alpha);
};
