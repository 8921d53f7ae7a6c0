#pragma once

// VLAnimation: a sprite-sheet animation drawn by its owner once per frame. The frames are equal
// cells of one image, numbered row by row from the top-left; the animation advances by the
// platform clock at a fixed rate, at most one frame per Draw, and loops or plays its range once.
// Only the creation interface makes one.
//
// The animation owns its image and never releases it (the platform frees images at shut-down).
// The shown cell always follows the frame index, also after the range or the start changes.

#include <guichan/rectangle.hpp>

class ZRKHgeImage;

namespace gcn {
class Graphics;
}

// Play mode that plays the range once; every other mode loops.
constexpr int VLANIM_PLAY_ONCE = 2;

class VLAnimation {
public:
    // Loads the sheet at imagePath (relative to the resource folder); (x, y) is where a cell is
    // drawn. A frame, column or row count of 0 is taken as 1. A rate of 0 holds the frame. Needs
    // a running platform Host.
    VLAnimation(const char* imagePath, int x, int y, unsigned frameCount, unsigned columns,
                unsigned rows, unsigned fps, int playMode, bool visibleAfterEnd);
    ~VLAnimation();
    VLAnimation(const VLAnimation&) = delete;
    VLAnimation& operator=(const VLAnimation&) = delete;

    // Reads the clock, the sheet's size and the cell size, and resets the defaults.
    void Init();
    // Advances at most one frame by the clock; Draw runs it.
    void Update();
    // When visible: Update (unless stopped), then the current cell, rotated and scaled.
    void Draw(gcn::Graphics* graphics);

    // The played range [start, end): -1 and no change when end is above the frame count or
    // start is not below end.
    int SetFrameRange(unsigned start, unsigned end);
    // -1 and no change when start is not below the end of the range.
    int SetStartFrame(unsigned start);
    // -1 and no change when end is above the frame count or not above the start.
    int SetEndFrame(unsigned end);

    // Each setter stores its value only when it differs.
    void SetScale(float sx, float sy);
    void SetScaleX(float sx);
    void SetScaleY(float sy);
    void SetRotation(float rotation);
    void SetFps(unsigned fps);
    void SetVisible(bool visible);
    // A stopped animation is drawn but does not advance.
    void SetStopped(bool stopped);
    void SetPosition(int x, int y);
    void SetX(int x);
    void SetY(int y);
    // The second argument is ignored.
    void SetPlayMode(int mode, int);
    // Opacity 0..1 of later drawing, passed on to the image.
    void SetAlpha(float alpha);
    // Hot spot at the cell centre, or back at the top-left corner.
    void SetCenterHotSpot(bool center);
    // Back to the start of the range, playing; a hidden animation stays hidden.
    void Restart();

    unsigned GetCurrentFrame() const { return mCurrentFrame; }
    bool IsVisible() const { return mVisible; }
    bool IsStopped() const { return mStopped; }
    // Seconds accumulated and not yet spent on frames.
    float GetElapsed() const { return mElapsed; }

private:
    // The top-left corner of frame index's cell.
    void PlaceCell(unsigned index, gcn::Rectangle& cell) const;

    ZRKHgeImage* mImage;
    gcn::Rectangle mSrcRect;
    gcn::Rectangle mDestRect;
    gcn::Rectangle mStartRect;
    int mImageWidth;
    int mImageHeight;
    unsigned mFrameCount;
    unsigned mColumns;
    unsigned mRows;
    unsigned mStartFrame;
    unsigned mEndFrame;
    unsigned mCurrentFrame;
    int mPlayMode;
    unsigned mFps;
    bool mVisible;
    bool mCenterHotSpot;
    bool mVisibleAfterEnd;
    bool mStopped;
    float mScaleX;
    float mScaleY;
    float mRotation;
    float mAlpha;
    float mLastTime;
    float mNow;
    float mDelta;
    float mElapsed;
};
