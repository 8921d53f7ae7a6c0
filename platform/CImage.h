// CImage: the framework's in-memory bitmap, used as a back buffer: 32-bit pixels, 0xAARRGGBB,
// rows top to bottom.
//
// Empty (IsNull) until Create; Create refuses other depths than 32 bits and sizes outside
// 1..16384 on either side. Reads and writes outside the bitmap give 0 and do nothing. Owns its
// pixels; needs no platform Host.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

class CImage {
public:
    CImage() = default;

    BOOL Create(int width, int height, int bitsPerPixel);
    void Destroy();
    bool IsNull() const { return mWidth == 0; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetBPP() const { return IsNull() ? 0 : 32; }

    DWORD GetPixel(int x, int y) const;
    void SetPixel(int x, int y, DWORD colour);

private:
    std::vector<uint32_t> mPixels;
    int mWidth = 0;
    int mHeight = 0;
};
