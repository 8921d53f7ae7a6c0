/*
 * Plays a sprite sheet by choosing which cell of one image is drawn. Draw is the driver: while the
 * animation is visible and not stopped it calls Update, which measures the time since the last
 * call, moves the frame index and sets the source corner that Draw then uses. The start frame's
 * corner is kept ready in mStartRect for wrapping and for Restart. Most setters only store a value
 * that the next Draw or Update picks up, while alpha and hot spot are passed on to the image
 * itself.
 */
#include "uikit/VLAnimation.h"

#include <guichan/graphics.hpp>

#include <cmath>
#include <cstdint>

#include "platform/Afx.h"
#include "platform/ZRKHgeImage.h"

namespace {

float Clock()
{
    return static_cast<float>(timeGetTime() / 1000.0);
}

unsigned AtLeastOne(unsigned n)
{
    return n == 0 ? 1 : n;
}

}  // namespace

// mEndFrame is initialised from mFrameCount, so the class must keep mFrameCount declared before
// it.
VLAnimation::VLAnimation(const char* imagePath, int x, int y, unsigned frameCount, unsigned columns,
                         unsigned rows, unsigned fps, int playMode, bool visibleAfterEnd)
    : mImage(new ZRKHgeImage(imagePath, true)),
      mSrcRect(0, 0, 0, 0),
      mDestRect(x, y, 0, 0),
      mStartRect(0, 0, 0, 0),
      mImageWidth(0),
      mImageHeight(0),
      // A sheet without cells cannot be laid out.
      mFrameCount(AtLeastOne(frameCount)),
      mColumns(AtLeastOne(columns)),
      mRows(AtLeastOne(rows)),
      mStartFrame(0),
      mEndFrame(mFrameCount),
      mCurrentFrame(0),
      mPlayMode(playMode),
      mFps(fps),
      mVisible(true),
      mCenterHotSpot(false),
      mVisibleAfterEnd(visibleAfterEnd),
      mStopped(false),
      mScaleX(1.0f),
      mScaleY(1.0f),
      mRotation(0.0f),
      mAlpha(1.0f),
      mLastTime(0.0f),
      mNow(0.0f),
      mDelta(0.0f),
      mElapsed(0.0f)
{
    Init();
}

// The image stays with the platform, which frees it at shut-down.
VLAnimation::~VLAnimation() = default;

void VLAnimation::Init()
{
    mLastTime = Clock();
    mImageWidth = mImage->getWidth();
    mImageHeight = mImage->getHeight();
    // The cell size must be known before PlaceCell is called, as it multiplies by it. A sheet 258
    // wide with 4 columns gives cells of 64, and the 2 pixels left over are not used.
    mDestRect.width = static_cast<int>(static_cast<unsigned>(mImageWidth) / mColumns);
    mDestRect.height = static_cast<int>(static_cast<unsigned>(mImageHeight) / mRows);
    mSrcRect.x = 0;
    mSrcRect.y = 0;
    PlaceCell(mStartFrame, mStartRect);
    mElapsed = 0.0f;
    mVisible = true;
    mCenterHotSpot = false;
    mStopped = false;
    mScaleX = 1.0f;
    mScaleY = 1.0f;
    mRotation = 0.0f;
    mAlpha = 1.0f;
}

// Cells are numbered row by row from the top left. With 4 columns and cells of 32 by 48, index 5
// is column 1, row 1, so its corner is (32, 48).
void VLAnimation::PlaceCell(unsigned index, gcn::Rectangle& cell) const
{
    // In 64 bits: a large index times a large cell must not overflow.
    cell.x = static_cast<int>(static_cast<int64_t>(index % mColumns) * mDestRect.width);
    cell.y = static_cast<int>(static_cast<int64_t>(index / mColumns) * mDestRect.height);
}

void VLAnimation::Update()
{
    mNow = Clock();
    mDelta = mNow - mLastTime;
    mLastTime = mNow;
    mElapsed += mDelta;
    // A rate of 0 has an endless period: the frame holds.
    if (mFps == 0)
        return;
    const float period = static_cast<float>(1.0 / mFps);
    if (mElapsed < period)
        return;
    // One call moves at most one frame, however much time has passed, so an animation shown again
    // after a long pause does not skip ahead.
    ++mCurrentFrame;
    // The end is exclusive: with a range of 0 to 4, the frames shown are 0 to 3. Using >= also
    // catches an end that was lowered below the current frame.
    if (mCurrentFrame >= mEndFrame) {
        mCurrentFrame = mStartFrame;
        mSrcRect.x = mStartRect.x;
        mSrcRect.y = mStartRect.y;
        // The source is already back at the start cell here, so an animation that stays visible
        // after its end rests on its start frame, not its last.
        if (mPlayMode == VLANIM_PLAY_ONCE) {
            mVisible = mVisibleAfterEnd;
            mStopped = true;
        }
    } else {
        PlaceCell(mCurrentFrame, mSrcRect);
    }
    // Whole periods beyond the first are dropped; the remainder is taken at once, since a long
    // pause at a high rate would take a loop of subtractions very long (or forever, once the
    // period falls below the float's precision).
    mElapsed -= period;
    // At 10 frames a second, 0.35 s elapsed leaves 0.25 after the subtraction and about 0.05 after
    // fmod, which counts towards the next frame.
    if (mElapsed >= period)
        mElapsed = std::fmod(mElapsed, period);
}

void VLAnimation::Draw(gcn::Graphics* graphics)
{
    if (!mVisible)
        return;
    if (!mStopped)
        Update();
    graphics->drawImage(mImage, static_cast<float>(mDestRect.x), static_cast<float>(mDestRect.y),
                        mDestRect.width, mDestRect.height, mSrcRect.x, mSrcRect.y, mRotation, mScaleX,
                        mScaleY);
}

int VLAnimation::SetFrameRange(unsigned start, unsigned end)
{
    if (end > mFrameCount || start >= end)
        return -1;
    // The end goes first because SetStartFrame checks against it: moving from 0..4 to 6..8 the
    // other way round would refuse 6.
    mEndFrame = end;
    return SetStartFrame(start);
}

// The current frame is not moved; the new start shows after the next wrap or Restart.
int VLAnimation::SetStartFrame(unsigned start)
{
    if (start >= mEndFrame)
        return -1;
    if (mStartFrame != start) {
        mStartFrame = start;
        PlaceCell(mStartFrame, mStartRect);
    }
    return 0;
}

int VLAnimation::SetEndFrame(unsigned end)
{
    if (end > mFrameCount || end <= mStartFrame)
        return -1;
    if (mEndFrame != end)
        mEndFrame = end;
    return 0;
}

void VLAnimation::SetScale(float sx, float sy)
{
    SetScaleX(sx);
    SetScaleY(sy);
}

void VLAnimation::SetScaleX(float sx)
{
    if (mScaleX != sx)
        mScaleX = sx;
}

void VLAnimation::SetScaleY(float sy)
{
    if (mScaleY != sy)
        mScaleY = sy;
}

void VLAnimation::SetRotation(float rotation)
{
    if (mRotation != rotation)
        mRotation = rotation;
}

void VLAnimation::SetFps(unsigned fps)
{
    if (mFps != fps)
        mFps = fps;
}

void VLAnimation::SetVisible(bool visible)
{
    if (mVisible != visible)
        mVisible = visible;
}

// While stopped, Draw skips Update and the current cell stays on screen. Releasing it resumes from
// that frame.
void VLAnimation::SetStopped(bool stopped)
{
    if (mStopped != stopped)
        mStopped = stopped;
}

void VLAnimation::SetPosition(int x, int y)
{
    SetX(x);
    SetY(y);
}

void VLAnimation::SetX(int x)
{
    if (mDestRect.x != x)
        mDestRect.x = x;
}

void VLAnimation::SetY(int y)
{
    if (mDestRect.y != y)
        mDestRect.y = y;
}

// The mode is looked at only when the range wraps, so a change does not wake an animation that has
// already stopped. The second argument is ignored.
void VLAnimation::SetPlayMode(int mode, int)
{
    if (mPlayMode != mode)
        mPlayMode = mode;
}

void VLAnimation::SetAlpha(float alpha)
{
    if (mAlpha == alpha)
        return;
    mAlpha = alpha;
    // Draw passes no alpha, so the image has to hold it.
    mImage->SetAlpha(alpha);
}

void VLAnimation::SetCenterHotSpot(bool center)
{
    if (mCenterHotSpot == center)
        return;
    mCenterHotSpot = center;
    // The centre is that of one cell, not of the sheet, and dividing by 2.0 keeps halves: a width
    // of 33 gives 16.5.
    if (center)
        mImage->SetHotSpot(static_cast<float>(mDestRect.width / 2.0), static_cast<float>(mDestRect.height / 2.0));
    else
        mImage->SetHotSpot(0.0f, 0.0f);
}

// Visibility is left as it is, so an animation hidden at its end also needs SetVisible(true) to be
// seen again.
void VLAnimation::Restart()
{
    mCurrentFrame = mStartFrame;
    // The cell follows the index, so that a restart shows the start frame at once.
    mSrcRect.x = mStartRect.x;
    mSrcRect.y = mStartRect.y;
    mStopped = false;
}
