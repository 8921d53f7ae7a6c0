// ZRKHgeAnimation: a sprite-sheet animation widget.
//
// The sheet (a path relative to the resource folder) holds frames equal cells, columns by rows,
// read row by row; the widget takes the size of one cell. logic advances by the platform clock at
// fps frames per second while playing; draw draws the current cell at the widget's position
// (setX / setY) in the coordinates of the graphics it is given, scaled by SetRate. The animation is
// not a child in its parent's widget tree: its owner draws it. When the parent is a ZRKHgeWindow,
// that window's logic also advances it. Mode kAnimationLoop (4) loops; any other mode plays once
// and stops on the last frame. Created with new and never deleted by the client: the Host frees it
// at shut-down.
#pragma once

#include <string>

#include <guichan/widget.hpp>

#include "platform/HGEImage.h"

namespace gcn {
class Container;
}
class IAnimationSink;
class ZRKHgeWindow;

constexpr int kAnimationLoop = 4;

class ZRKHgeAnimation : public gcn::Widget {
public:
    // The flag is accepted and has no effect. Counts below 1 are taken as 1.
    ZRKHgeAnimation(gcn::Container* parent, const std::string& path, int frames, int columns, int rows,
                    int x, int y, float fps, bool flag);
    ~ZRKHgeAnimation() override;

    // Callbacks of loops and ends (IAnimationSink.h); not owned, null for none.
    void SetAniSink(IAnimationSink* sink) { mSink = sink; }
    void SetMode(int mode) { mMode = mode; }
    // Starts from the first frame.
    void Play();
    // Stops on the current frame.
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    int GetFrame() const { return mFrame; }
    // Drawing scale.
    void SetRate(float scaleX, float scaleY);

    // Inherited from gcn::Widget
    void logic() override;
    void draw(gcn::Graphics* graphics) override;

private:
    friend class ZRKHgeWindow;

    gcn::HGEImage mImage;
    ZRKHgeWindow* mOwnerWindow = nullptr;
    IAnimationSink* mSink = nullptr;
    int mFrames;
    int mColumns;
    int mRows;
    int mCellWidth;
    int mCellHeight;
    float mFps;
    int mMode = 0;
    bool mPlaying = false;
    int mFrame = 0;
    DWORD mLastTime = 0;
    float mElapsed = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
};
