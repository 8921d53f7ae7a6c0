/*
 * Reads actions, chains of frames built from parts of one image, out of binary files and plays
 * them around an anchor point. LoadAction builds a whole chain aside and adds it to the action
 * table only when every frame has been read soundly. PlayAction then points the current frame into
 * that chain. Draw calls Update to move along it by the clock, then draws the parts of the frame
 * reached. The bounds checked while reading are what drawing relies on, as it checks neither part
 * counts nor sizes again.
 */
#include "uikit/VLPartAnimation.h"

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/RegularFile.h"
#include "platform/Afx.h"
#include "platform/CommandLine.h"
#include "platform/Host.h"
#include "platform/ZRKHgeImage.h"

namespace {

float Clock()
{
    // Dividing by a double keeps the milliseconds: 1500 gives 1.5, where an integer division would
    // give 1.
    return static_cast<float>(timeGetTime() / 1000.0);
}

// Side of the anchor marker, pixels.
constexpr int kAnchorSize = 3;

// The mirror signs of the flip values 0..3.
struct FlipSigns {
    float x;
    float y;
};
// Indexed directly by the flip value, so the order of the entries must follow the file's
// numbering.
constexpr FlipSigns kFlipSigns[] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};

// An action file is relative to the resource folder, as image paths are.
std::string ResourceFile(const char* path)
{
    const platform::Host* host = platform::Host::Get();
    return host != nullptr ? host->ResourcePath(path)
                           : std::string(platform::DefaultResourceDir()) + "/" + path;
}

// Little-endian reads from an open action file; the first short read fails every later one.
class ActionReader {
public:
    explicit ActionReader(std::FILE* file) : mFile(file) {}

    bool Ok() const { return mOk; }

    int32_t Int()
    {
        // Zeroed first, so that once a read has failed every later Int returns 0. The value of the
        // failing read itself means nothing; callers check Ok before relying on it.
        uint8_t b[4] = {};
        Bytes(b, sizeof b);
        // Each byte is widened to unsigned before its shift, since shifting a set top bit into a
        // signed int is not portable. Bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
        return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    }

    float Float()
    {
        const uint32_t bits = static_cast<uint32_t>(Int());
        float value = 0.0f;
        // Copies the bit pattern rather than converting the number: bytes 00 00 80 3F become 1.0.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A count of 0 to limit; anything else fails the file.
    int32_t Count(int32_t limit)
    {
        const int32_t count = Int();
        if (count < 0 || count > limit)
            mOk = false;
        // A refused count comes back as 0, so a loop bounded by it does not run at all.
        return mOk ? count : 0;
    }

private:
    void Bytes(uint8_t* out, std::size_t size)
    {
        if (mOk && std::fread(out, 1, size, mFile) != size)
            mOk = false;
    }

    std::FILE* mFile;
    bool mOk = true;
};

// Reads one frame into frame; false when the file does not hold a sound one.
bool ReadFrame(ActionReader& in, PartFrame& frame)
{
    // The limit is the size of the parts array; it keeps the loop below, and the one in Draw,
    // inside it.
    frame.partCount = in.Count(kMaxFrameParts);
    for (int32_t i = 0; i < frame.partCount && in.Ok(); ++i) {
        FramePart& part = frame.parts[i];
        part.left = in.Int();
        part.top = in.Int();
        part.right = in.Int();
        part.bottom = in.Int();
        part.flip = in.Int();
        part.offsetX = in.Int();
        part.offsetY = in.Int();
        // Width and height are taken as right - left and bottom - top: they must be ints of 0 or more.
        if (static_cast<int64_t>(part.right) < part.left || static_cast<int64_t>(part.bottom) < part.top ||
            static_cast<int64_t>(part.right) - part.left > INT32_MAX ||
            static_cast<int64_t>(part.bottom) - part.top > INT32_MAX)
            return false;
    }
    for (int list = 0; list < kFrameRectLists && in.Ok(); ++list) {
        // No upper limit is needed for the loop to end: it stops at the first rectangle the file
        // is too short for.
        const int32_t count = in.Count(INT32_MAX);
        for (int32_t i = 0; i < count && in.Ok(); ++i) {
            Rct rect{};
            rect.left = in.Int();
            rect.top = in.Int();
            rect.right = in.Int();
            rect.bottom = in.Int();
            if (in.Ok())
                frame.AppendRect(list, rect);
        }
    }
    frame.duration = in.Float();
    frame.unused = in.Int();
    // An infinite duration would hold its frame for good, as no elapsed time reaches it.
    return in.Ok() && std::isfinite(frame.duration);
}

}  // namespace

PartFrame::PartFrame()
    : partCount(0), parts{}, rectCounts{}, rectLists{}, duration(0.0f), unused(0), prev(nullptr), next(nullptr)
{
}

// Frees the rectangle lists but not the following frames; FreeChain walks those.
PartFrame::~PartFrame()
{
    for (RectNode* node : rectLists) {
        while (node != nullptr) {
            RectNode* next = node->next;
            delete node;
            node = next;
        }
    }
}

// The index of the list is not checked: it must be 0 to kFrameRectLists - 1.
void PartFrame::AppendRect(int list, const Rct& rect)
{
    RectNode* node = new RectNode{rect, nullptr, nullptr};
    // Following the address of the link, not the node, lets an empty list and a filled one end in
    // the same assignment. Each node passed becomes prev, so the last one stays there.
    RectNode** link = &rectLists[list];
    while (*link != nullptr) {
        node->prev = *link;
        link = &(*link)->next;
    }
    *link = node;
    ++rectCounts[list];
}

VLPartAnimation::VLPartAnimation(const char* imagePath, const char* actionPath, int actionKey, int x,
                                 int y, int, bool flag)
    : mImage(new ZRKHgeImage(imagePath, true)),
      mSrcRect{0, 0, 0, 0},
      mIdleRect{0, 0, 0, 0},
      mImageWidth(0),
      mImageHeight(0),
      mPartWidth(0),
      mPartHeight(0),
      mAnchorX(x),
      mAnchorY(y),
      mFlag(flag),
      mVisible(true),
      mShowAnchor(true),
      mPaused(false),
      mScaleX(1.0f),
      mScaleY(1.0f),
      mPlayMode(VLPART_LOOP),
      mPlaying(false),
      mActionKey(actionKey),
      mActionIndex(0),
      mActionCount(0),
      mActions(nullptr),
      mLoadingChain(nullptr),
      mCurrentFrame(nullptr),
      mLastTime(0.0f),
      mNow(0.0f),
      mDelta(0.0f),
      mElapsed(0.0f)
{
    mImageWidth = mImage->getWidth();
    mImageHeight = mImage->getHeight();
    // Without this the first Update would take the clock's whole reading as elapsed time.
    ResetClock();
    // The result is not kept: after a refused file the object exists with no actions, and
    // PlayAction returns false until one is loaded.
    LoadAction(actionPath, actionKey);
}

// The image stays with the platform, which frees it at shut-down.
VLPartAnimation::~VLPartAnimation()
{
    FreeActions();
}

void VLPartAnimation::FreeChain(PartFrame* first)
{
    while (first != nullptr) {
        // Read before the delete, which takes the link with it.
        PartFrame* next = first->next;
        delete first;
        first = next;
    }
}

void VLPartAnimation::FreeActions()
{
    for (int i = 0; i < mActionCount; ++i)
        FreeChain(mActions[i].first);
    delete[] mActions;
    mActions = nullptr;
    mActionCount = 0;
}

void VLPartAnimation::ResetClock()
{
    mLastTime = Clock();
}

bool VLPartAnimation::LoadAction(const char* path, int key)
{
    if (path == nullptr)
        return false;
    std::FILE* file = OpenRegularFile(ResourceFile(path).c_str());
    if (file == nullptr)
        return false;
    ActionReader in(file);
    const int32_t tempNum = in.Count(INT32_MAX);
    // A file of no frames is refused, so the first frame of a table entry is never null. Update
    // relies on this when a loop wraps round.
    bool sound = in.Ok() && tempNum > 0;
    PartFrame* last = nullptr;
    for (int32_t i = 0; i < tempNum && sound; ++i) {
        PartFrame* frame = new PartFrame();
        sound = ReadFrame(in, *frame);
        // Linked even when ReadFrame failed, so that the clean-up below frees the unfinished frame
        // with the rest of the chain.
        frame->prev = last;
        if (last != nullptr)
            last->next = frame;
        else
            mLoadingChain = frame;
        last = frame;
    }
    std::fclose(file);
    if (!sound) {
        FreeChain(mLoadingChain);
        mLoadingChain = nullptr;
        return false;
    }
    // The table grows by one entry per file. Only keys and chain pointers are copied; the frames
    // stay where they are, so mCurrentFrame remains valid when an action is added during play.
    PartAction* actions = new PartAction[mActionCount + 1];
    for (int i = 0; i < mActionCount; ++i)
        actions[i] = mActions[i];
    actions[mActionCount] = PartAction{key, mLoadingChain};
    delete[] mActions;
    mActions = actions;
    // The table owns the chain from here on.
    mLoadingChain = nullptr;
    ++mActionCount;
    return true;
}

bool VLPartAnimation::PlayAction(int key, bool setMode, int mode)
{
    // The search stops at the first match, so an action loaded later under a key already in use is
    // not reached.
    for (int i = 0; i < mActionCount; ++i) {
        if (mActions[i].key != key)
            continue;
        mActionKey = key;
        mActionIndex = i;
        mCurrentFrame = mActions[i].first;
        mPlaying = true;
        // Without setMode the old mode stays. After a run that ended in VLPART_FINISHED, replaying
        // needs setMode with VLPART_LOOP or VLPART_ONCE, or Update will not advance and Draw shows
        // no parts.
        if (setMode)
            mPlayMode = mode;
        return true;
    }
    // The current frame is left in place; Draw and Update both test mPlaying before using it.
    mPlaying = false;
    return false;
}

void VLPartAnimation::SpendOn(const PartFrame& frame)
{
    // A frame of no time passes at the next update; a long pause is taken off at once rather
    // than by a loop of subtractions.
    if (frame.duration > 0.0f && frame.duration <= mElapsed)
        mElapsed = std::fmod(mElapsed, frame.duration);
}

void VLPartAnimation::Update()
{
    mNow = Clock();
    mDelta = mNow - mLastTime;
    // Draw does not call Update while paused, so the first call after a pause measures the whole
    // pause, unless ResetClock came first.
    mLastTime = mNow;
    mElapsed += mDelta;
    if (!mPlaying || mCurrentFrame == nullptr)
        return;
    if (mPlayMode != VLPART_LOOP && mPlayMode != VLPART_ONCE)
        return;
    if (mCurrentFrame->duration > mElapsed)
        return;
    // One step at most, however much time has passed: with frames of 0.1 s and 0.35 s elapsed, the
    // next frame is shown and none is skipped.
    mCurrentFrame = mCurrentFrame->next;
    if (mCurrentFrame == nullptr) {
        if (mPlayMode == VLPART_ONCE) {
            // The current frame is null from here, and the mode sends Draw to its idle branch in
            // this same call.
            mPlayMode = VLPART_FINISHED;
            return;
        }
        mCurrentFrame = mActions[mActionIndex].first;
    }
    SpendOn(*mCurrentFrame);
}

void VLPartAnimation::Draw(gcn::Graphics* graphics)
{
    if (!mPaused)
        Update();
    if (!mVisible)
        return;
    if (mPlayMode == VLPART_FINISHED) {
        // Nothing sets the idle region: a finished action draws only its anchor marker.
        const int width = mIdleRect.right - mIdleRect.left;
        const int height = mIdleRect.bottom - mIdleRect.top;
        if (width > 0 && height > 0)
            graphics->drawImage(mImage, static_cast<float>(mIdleRect.left), static_cast<float>(mIdleRect.top),
                                width, height, mSrcRect.left, mSrcRect.top, 1.0f, 1.0f);
    } else if (mPlaying && mCurrentFrame != nullptr) {
        for (int32_t i = 0; i < mCurrentFrame->partCount; ++i) {
            const FramePart& part = mCurrentFrame->parts[i];
            mSrcRect = Bounds{part.left, part.top, part.right, part.bottom};
            mPartWidth = part.right - part.left;
            mPartHeight = part.bottom - part.top;
            const int halfWidth = mPartWidth / 2;
            const int halfHeight = mPartHeight / 2;
            // The hot spot is the middle of the part, so negative scales mirror it in place. The
            // same halves are added to the position below: anchor 100, offset -20 and width 32
            // give x = 96, which puts the left edge at 80.
            mImage->SetHotSpot(static_cast<float>(halfWidth), static_cast<float>(halfHeight));
            SetFlip(part.flip);
            // In 64 bits: offsets from the file may lie anywhere in the int range.
            const int64_t x = static_cast<int64_t>(mAnchorX) + part.offsetX + halfWidth;
            const int64_t y = static_cast<int64_t>(mAnchorY) + part.offsetY + halfHeight;
            graphics->drawImage(mImage, static_cast<float>(x), static_cast<float>(y), mPartWidth, mPartHeight,
                                part.left, part.top, mScaleX, mScaleY);
        }
    }
    if (mShowAnchor) {
        graphics->setColor(gcn::Color(255, 255, 0, 255));
        const gcn::Rectangle anchorPoint(mAnchorX, mAnchorY, kAnchorSize, kAnchorSize);
        graphics->drawRectangle(anchorPoint);
    }
}

void VLPartAnimation::SetFlip(int flip)
{
    // Keeps a flip value from the file from indexing outside the sign table.
    if (flip < 0 || flip > 3)
        return;
    mScaleX = kFlipSigns[flip].x;
    mScaleY = kFlipSigns[flip].y;
}

void VLPartAnimation::SetPaused(bool paused)
{
    if (mPaused != paused)
        mPaused = paused;
}

void VLPartAnimation::SetVisible(bool visible)
{
    if (mVisible != visible)
        mVisible = visible;
}
