/*
 * Draws one frame of a strip image at a position, with rotation, scale and opacity. The frame size
 * is the image size divided by the frame count along the strip's direction and is kept in mDest;
 * mSource holds only the corner where the current frame starts. Whatever changes the frame count
 * or index must run PlaceSource afterwards, as Draw uses the stored corner without working it out
 * again.
 */
#include "uikit/VLImage.h"

#include <guichan/graphics.hpp>

#include <cstdint>

#include "platform/ZRKHgeImage.h"

VLImage::VLImage(const char* imagePath, int x, int y, unsigned short frameCount, bool vertical)
    : mImage(new ZRKHgeImage(imagePath, true)),
      mDest(x, y, 0, 0),
      mSource(0, 0, 0, 0),
      mImageWidth(0),
      mImageHeight(0),
      // A strip has at least one frame; 0 would leave nothing to divide by.
      mFrameCount(frameCount == 0 ? 1 : frameCount),
      mFrameIndex(0),
      mVertical(vertical),
      mVisible(true),
      mCenterHotSpot(false),
      mScaleX(1.0f),
      mScaleY(1.0f),
      mRotation(0.0f),
      mAlpha(1.0f)
{
    Init();
}

// The image stays with the platform, which frees it at shut-down.
VLImage::~VLImage() = default;

void VLImage::Init()
{
    mImageWidth = mImage->getWidth();
    mImageHeight = mImage->getHeight();
    // Only the side along the strip is divided; the other keeps the full image size. A horizontal
    // strip of 320 by 48 with 5 frames gives frames of 64 by 48.
    if (mVertical) {
        mDest.width = mImageWidth;
        mDest.height = mImageHeight / mFrameCount;
    } else {
        mDest.width = mImageWidth / mFrameCount;
        mDest.height = mImageHeight;
    }
    // Must follow the sizes above, since the corner is the frame index times the frame size.
    PlaceSource();
    mVisible = true;
    mScaleX = 1.0f;
    mScaleY = 1.0f;
    mRotation = 0.0f;
    mAlpha = 1.0f;
    mCenterHotSpot = false;
}

// With frames 64 wide in a horizontal strip, index 3 starts at x = 192, y = 0.
void VLImage::PlaceSource()
{
    // In 64 bits: a large index times a large frame must not overflow.
    if (mVertical) {
        mSource.x = 0;
        mSource.y = static_cast<int>(static_cast<int64_t>(mFrameIndex) * mDest.height);
    } else {
        mSource.x = static_cast<int>(static_cast<int64_t>(mFrameIndex) * mDest.width);
        mSource.y = 0;
    }
}

void VLImage::Draw(gcn::Graphics* graphics)
{
    if (!mVisible)
        return;
    graphics->drawImage(mImage, static_cast<float>(mDest.x), static_cast<float>(mDest.y), mDest.width,
                        mDest.height, mSource.x, mSource.y, mRotation, mScaleX, mScaleY);
}

void VLImage::SetPosition(int x, int y)
{
    SetX(x);
    SetY(y);
}

void VLImage::SetX(int x)
{
    if (mDest.x != x)
        mDest.x = x;
}

void VLImage::SetY(int y)
{
    if (mDest.y != y)
        mDest.y = y;
}

void VLImage::SetVisible(bool visible)
{
    if (mVisible != visible)
        mVisible = visible;
}

void VLImage::SetScale(float sx, float sy)
{
    SetScaleX(sx);
    SetScaleY(sy);
}

void VLImage::SetScaleX(float sx)
{
    if (mScaleX != sx)
        mScaleX = sx;
}

void VLImage::SetScaleY(float sy)
{
    if (mScaleY != sy)
        mScaleY = sy;
}

void VLImage::SetRotation(float rotation)
{
    if (mRotation != rotation)
        mRotation = rotation;
}

void VLImage::SetAlpha(float alpha)
{
    // The stored value starts at 1, so a first call with 1 returns here and the image is not told.
    if (mAlpha == alpha)
        return;
    mAlpha = alpha;
    mImage->SetAlpha(alpha);
}

void VLImage::SetCenterHotSpot(bool center)
{
    if (mCenterHotSpot == center)
        return;
    mCenterHotSpot = center;
    if (center)
        mImage->SetHotSpot(static_cast<float>(mDest.width / 2), static_cast<float>(mDest.height / 2));
    else
        mImage->SetHotSpot(0.0f, 0.0f);
}

void VLImage::SetFrames(unsigned short count, unsigned short index)
{
    // This return also ignores index, so moving to another frame under the same count is the job
    // of SetFrame.
    if (count == 0 || count == mFrameCount)
        return;
    mFrameCount = count;
    mFrameIndex = index;
    // Divides the whole image again rather than the old frame size, so rounding does not build up
    // over several changes.
    if (mVertical)
        mDest.height = mImageHeight / count;
    else
        mDest.width = mImageWidth / count;
    PlaceSource();
}

void VLImage::SetFrame(unsigned short index)
{
    if (index == mFrameIndex)
        return;
    mFrameIndex = index;
    PlaceSource();
}

int VLImage::GetWidth() const
{
    return mImageWidth;
}
