#pragma once

// VLPartAnimation: a figure put together from rectangular parts of one image, played from an
// action file. Each frame lists up to 64 parts (a source rectangle, a mirror setting and an
// offset from the anchor point) and its own duration; an action is a chain of frames played in a
// loop or once. Draw advances at most one frame by the platform clock, draws the parts around the
// anchor point and marks the anchor with a small yellow square. Only the creation interface
// makes one.
//
// Action file, little-endian, no header or padding:
//     int32 frame count, then per frame: int32 part count (0..64), that many FramePart records
//     (28 bytes), four rectangle lists (int32 count, then that many Rct records of 16 bytes),
//     float32 duration in seconds, int32 value kept and never read.
// A file that cannot be read, ends early, holds no frames, a negative count, more than 64 parts
// in a frame, a part of negative width or height, or a duration that is not a finite number is
// refused whole: no action is added for it. A frame of 0 seconds or less passes at the next update.
//
// The animation owns its frames, their rectangle lists and the action table; it owns its image
// and never releases it (the platform frees images at shut-down).

#include <cstdint>

class ZRKHgeImage;

namespace gcn {
class Graphics;
}

// One part of a frame: a source rectangle of the image, its mirror setting and the offset of its
// top-left corner from the anchor point. As stored in the action file.
struct FramePart {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t flip;  // 0 none, 1 mirrored horizontally, 2 vertically, 3 both
    int32_t offsetX;
    int32_t offsetY;
};
static_assert(sizeof(FramePart) == 28, "a part is 28 bytes in the action file");

// A rectangle of a frame's lists; nothing interprets them.
struct Rct {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(Rct) == 16, "a rectangle is 16 bytes in the action file");

struct RectNode {
    Rct rect;
    RectNode* prev;
    RectNode* next;
};

// Parts a frame has room for.
constexpr int kMaxFrameParts = 64;
// Rectangle lists of a frame.
constexpr int kFrameRectLists = 4;

// One frame of an action's chain; it owns its rectangle lists.
struct PartFrame {
    PartFrame();
    ~PartFrame();
    PartFrame(const PartFrame&) = delete;
    PartFrame& operator=(const PartFrame&) = delete;

    // Appends rect to the end of list.
    void AppendRect(int list, const Rct& rect);

    int32_t partCount;
    FramePart parts[kMaxFrameParts];
    int32_t rectCounts[kFrameRectLists];
    RectNode* rectLists[kFrameRectLists];
    float duration;  // seconds
    int32_t unused;  // stored with the frame, never read
    PartFrame* prev;
    PartFrame* next;
};

struct PartAction {
    int key;
    PartFrame* first;
};

// Play modes.
constexpr int VLPART_FINISHED = 0;
constexpr int VLPART_LOOP = 1;
constexpr int VLPART_ONCE = 2;

class VLPartAnimation {
public:
    // Loads the image at imagePath (relative to the resource folder) and the action file at
    // actionPath under actionKey; (x, y) is the anchor point. The int is ignored and the flag is
    // stored and never read. Does not start playing; the play mode is VLPART_LOOP. Needs a
    // running platform Host.
    VLPartAnimation(const char* imagePath, const char* actionPath, int actionKey, int x, int y, int,
                    bool flag);
    ~VLPartAnimation();
    VLPartAnimation(const VLPartAnimation&) = delete;
    VLPartAnimation& operator=(const VLPartAnimation&) = delete;

    // The clock from now on.
    void ResetClock();
    // Reads the action file at path (relative to the resource folder) and adds it under key;
    // false when the file is refused (see above), leaving the table as it was.
    bool LoadAction(const char* path, int key);
    // Plays the first action with key from its first frame, setting the mode when setMode;
    // false (and not playing) when no action has the key.
    bool PlayAction(int key, bool setMode, int mode);
    // Advances at most one frame by the clock; Draw runs it unless paused.
    void Update();
    // Update unless paused, then, when visible, the current frame's parts and the anchor marker.
    void Draw(gcn::Graphics* graphics);
    // The mirror signs of flip 0..3; other values change nothing.
    void SetFlip(int flip);
    void SetPaused(bool paused);
    void SetVisible(bool visible);

    int GetActionCount() const { return mActionCount; }
    int GetPlayMode() const { return mPlayMode; }
    bool IsPlaying() const { return mPlaying; }
    // The frame shown, null when none.
    const PartFrame* GetCurrentFrame() const { return mCurrentFrame; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }

private:
    struct Bounds {
        int left;
        int top;
        int right;
        int bottom;
    };

    // Frees the chain starting at first.
    static void FreeChain(PartFrame* first);
    void FreeActions();
    // Takes elapsed whole multiples of the new frame's duration off mElapsed.
    void SpendOn(const PartFrame& frame);

    ZRKHgeImage* mImage;
    Bounds mSrcRect;
    Bounds mIdleRect;
    int mImageWidth;
    int mImageHeight;
    int mPartWidth;
    int mPartHeight;
    int mAnchorX;
    int mAnchorY;
    bool mFlag;
    bool mVisible;
    bool mShowAnchor;
    bool mPaused;
    float mScaleX;
    float mScaleY;
    int mPlayMode;
    bool mPlaying;
    int mActionKey;
    int mActionIndex;
    int mActionCount;
    PartAction* mActions;
    PartFrame* mLoadingChain;
    PartFrame* mCurrentFrame;
    float mLastTime;
    float mNow;
    float mDelta;
    float mElapsed;
};
