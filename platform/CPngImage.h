// ZRK::CPngImage: the skin library's PNG image: the decoded pixels of one image file, drawn into
// a CImage with its transparency.
//
// LoadImage reads a file relative to the resource folder (as every image path of the platform)
// and needs a running Host for that folder; a file that cannot be read leaves the image empty.
// Draw blends the image over the target at (x, y), cut to the target. Owns its pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/WinTypes.h"

class CImage;

namespace ZRK {

class CPngImage {
public:
    CPngImage() = default;

    // FALSE (and empty) when the file cannot be read.
    BOOL LoadImage(LPCSTR path);
    bool IsNull() const { return mWidth == 0; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    // 0xAARRGGBB; 0 outside.
    DWORD GetPixel(int x, int y) const;

    void Draw(CImage& target, int x, int y) const;

private:
    std::vector<uint32_t> mPixels;
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace ZRK
