// In-memory bitmaps: the back-buffer image, the skin library's PNG image and the paint device
// context that copies them onto a window.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/CImage.h"
#include "platform/CPaintDC.h"
#include "platform/CPngImage.h"
#include "platform/CWnd.h"
#include "platform/Host.h"
#include "platform/src/PackFiles.h"

namespace {

// Larger sides are refused rather than allocated.
constexpr int kMaxSide = 16384;

}  // namespace

// Accepts only 32 bits per pixel and sides from 1 to 16384. A refused call leaves the previous
// picture and size untouched; a successful one sets all pixels to 0, even when the size stays the
// same.
BOOL CImage::Create(int width, int height, int bitsPerPixel)
{
    if (bitsPerPixel != 32 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return FALSE;
    mPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    mWidth = width;
    mHeight = height;
    return TRUE;
}

// With both sides at 0, GetPixel answers 0 for every position and SetPixel ignores every write, so
// the emptied image can still be called.
void CImage::Destroy()
{
    mPixels.clear();
    mWidth = 0;
    mHeight = 0;
}

DWORD CImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    // Pixels are stored row by row without padding: in an image 10 wide, (3, 2) is element 2 * 10
    // + 3 = 23. The bounds check above is needed because x = 10 would otherwise land in the next
    // row.
    return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
}

void CImage::SetPixel(int x, int y, DWORD colour)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)] = colour;
}

namespace ZRK {

BOOL CPngImage::LoadImage(LPCSTR path)
{
    // Emptied before anything can fail, so a failed load leaves no picture rather than the earlier
    // one.
    mPixels.clear();
    mWidth = 0;
    mHeight = 0;
    const platform::Host* host = platform::Host::Get();
    if (path == nullptr || host == nullptr)
        return FALSE;
    std::string error;
    SDL_Surface* loaded = platform::LoadImageFile(host->ResourcePath(path), error);
    if (loaded == nullptr)
        return FALSE;
    // Fixes the pixel layout at 0xAARRGGBB, whatever the file held; the shifts in Draw depend on
    // it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr)
        return FALSE;
    if (argb->w > 0 && argb->h > 0 && argb->w <= kMaxSide && argb->h <= kMaxSide && SDL_LockSurface(argb) == 0) {
        mPixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
        // Copied by rows because pitch is the surface's row length in bytes and may exceed four
        // times the width.
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                 static_cast<std::size_t>(y) * argb->pitch);
            std::copy(row, row + argb->w, mPixels.begin() + static_cast<long>(y) * argb->w);
        }
        mWidth = argb->w;
        mHeight = argb->h;
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return IsNull() ? FALSE : TRUE;
}

DWORD CPngImage::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
}

// Blends the whole image onto target with its top-left at (x, y). Positions may be negative or
// reach past the edges; pixels falling outside are skipped.
void CPngImage::Draw(CImage& target, int x, int y) const
{
    for (int sy = 0; sy < mHeight; ++sy) {
        for (int sx = 0; sx < mWidth; ++sx) {
            // Summed in 64 bits, since x + sx could overflow an int for a position near its limit.
            // The casts back to int come after the bounds test.
            const int64_t tx = static_cast<int64_t>(x) + sx;
            const int64_t ty = static_cast<int64_t>(y) + sy;
            if (tx < 0 || ty < 0 || tx >= target.GetWidth() || ty >= target.GetHeight())
                continue;
            const uint32_t src = GetPixel(sx, sy);
            const uint32_t dst = target.GetPixel(static_cast<int>(tx), static_cast<int>(ty));
            const uint32_t a = src >> 24;
            // Source over destination, per channel.
            uint32_t out = 0;
            // Shifts 0, 8 and 16 pick blue, green and red. Adding 127 rounds to nearest: source
            // 200 with alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150. The result
            // cannot exceed 255, so no channel spills into its neighbour.
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (src >> shift) & 0xFF;
                const uint32_t d = (dst >> shift) & 0xFF;
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            // Alpha accumulates: 128 over an opaque 255 gives 128 + 127 = 255, and over 0 it stays
            // 128. A source alpha of 0 leaves the target pixel unchanged.
            const uint32_t da = dst >> 24;
            out |= (a + (da * (255 - a) + 127) / 255) << 24;
            target.SetPixel(static_cast<int>(tx), static_cast<int>(ty), out);
        }
    }
}

}  // namespace ZRK

// The update rectangle is taken once, here, and limits every BitBlt of this object.
CPaintDC::CPaintDC(CWnd* window) : mWindow(window), mClip(window != nullptr ? window->TakeUpdateRect() : CRect()) {}

int CPaintDC::GetClipBox(CRect* rect) const
{
    if (rect != nullptr)
        *rect = mClip;
    return mClip.IsRectEmpty() ? 1 /* NULLREGION */ : 2 /* SIMPLEREGION */;
}

// Copies pixels as they are, alpha included, without blending. FALSE means there is no window or
// surface; a copy that is cut away entirely still returns TRUE.
BOOL CPaintDC::BitBlt(int x, int y, int width, int height, const CImage& source, int srcX, int srcY)
{
    CImage* surface = mWindow != nullptr ? mWindow->GetWindowSurface() : nullptr;
    if (surface == nullptr)
        return FALSE;
    // Cut to the clip box, the surface and the source, in 64 bits so that no sum overflows.
    const int64_t left = std::max<int64_t>({x, mClip.left, 0, static_cast<int64_t>(x) - srcX});
    const int64_t top = std::max<int64_t>({y, mClip.top, 0, static_cast<int64_t>(y) - srcY});
    // x - srcX is where source column 0 would land. For x = -10, width 100, srcX 0, a clip of 0 to
    // 50, a surface 80 wide and a source 60 wide, left is 0 and right is min(90, 50, 80, 50) = 50;
    // target column 0 then reads source column 10.
    const int64_t right = std::min<int64_t>({static_cast<int64_t>(x) + width, mClip.right, surface->GetWidth(),
                                             static_cast<int64_t>(x) - srcX + source.GetWidth()});
    const int64_t bottom = std::min<int64_t>({static_cast<int64_t>(y) + height, mClip.bottom, surface->GetHeight(),
                                              static_cast<int64_t>(y) - srcY + source.GetHeight()});
    // Without any overlap, bottom or right does not exceed its counterpart and the loops copy
    // nothing.
    for (int64_t ty = top; ty < bottom; ++ty)
        for (int64_t tx = left; tx < right; ++tx)
            surface->SetPixel(static_cast<int>(tx), static_cast<int>(ty),
                              source.GetPixel(static_cast<int>(tx - x + srcX), static_cast<int>(ty - y + srcY)));
    return TRUE;
}
