// hgeSprite: the drawing state of one image object: hot spot and colour.
//
// The colour is 0xAARRGGBB and multiplies the image's pixels when drawn (alpha included); opaque
// white (0xFFFFFFFF) draws the image unchanged. The four corners keep separate colours as the
// engine's sprites do; the surface draws with the colour of corner 0 (the client always sets all
// four at once).
#pragma once

#include "platform/WinTypes.h"

class hgeSprite {
public:
    hgeSprite();

    // corner -1 sets all four corners; 0..3 one of them; any other value nothing.
    void SetColor(DWORD color, int corner = -1);
    // Colour of corner 0..3 (corner 0 for any other value).
    DWORD GetColor(int corner = 0) const;

    // Pixels from the top-left of the image; the point drawn at the given position and the centre
    // of rotation and scaling.
    void SetHotSpot(float x, float y);
    void GetHotSpot(float* x, float* y) const;

private:
    DWORD mColors[4];
    float mHotX = 0.0f;
    float mHotY = 0.0f;
};
