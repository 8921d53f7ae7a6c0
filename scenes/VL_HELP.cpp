/*
 * Shows a window 475 pixels high onto a taller text image and scrolls it with a thumb. Drags and
 * scroll steps both end in MoveThumbTo, which clamps the thumb and derives the text offset from
 * its position, and DrawHelp paints from that stored state. ResetScroll must run after
 * LoadResources, because it takes the thumb's size from the loaded image, and before the first
 * drawing, because the initial thumb state is neither of the two for which DrawHelp paints a
 * thumb.
 */
#include "scenes/VL_HELP.h"

#include <guichan/graphics.hpp>

#include "platform/Afx.h"
#include "platform/ZRKHgeImage.h"

namespace {

// The thumb's track: x 922, from y 123 to 587.
constexpr int kTrackX = 922;
constexpr int kTrackTop = 123;
constexpr int kTrackHeight = 464;
constexpr int kTrackBottom = kTrackTop + kTrackHeight;
// Frames side by side in the thumb image; frame 2 shows the thumb being dragged.
constexpr int kThumbFrames = 4;
constexpr int kThumbDraggingFrame = 2;

// The backdrop and the window onto the rules text.
constexpr int kBackdropX = 58;
constexpr int kBackdropY = 60;
constexpr float kTextX = 78.0f;
constexpr float kTextY = 120.0f;
constexpr int kTextWindowHeight = 475;

// Point form of the surface's image drawing.
constexpr int kDrawPoint = 1;

}  // namespace

VL_HELP::VL_HELP() = default;

VL_HELP::~VL_HELP() = default;

void VL_HELP::LoadResources()
{
    mBackdrop = new ZRKHgeImage("Zelvaran/Image/help/zv_bg_rule.png", true);
    mTextImage = new ZRKHgeImage("Zelvaran/Image/help/zv_tex_rule.png", true);
    mThumbImage = new ZRKHgeImage("Zelvaran/Image/help/btn_roll.png", true);
}

void VL_HELP::ResetScroll()
{
    mThumbState = THUMB_NORMAL;
    mTextOffset = 0;
    mThumbY = kTrackTop;
    // Without the image the thumb rectangle is empty and no press can hit it.
    const int thumbWidth = mThumbImage != nullptr ? mThumbImage->getWidth() / 4 : 0;
    const int thumbHeight = mThumbImage != nullptr ? mThumbImage->getHeight() : 0;
    mThumbRect = gcn::Rectangle(kTrackX, kTrackTop, thumbWidth, thumbHeight);
    mTrackRect = gcn::Rectangle(kTrackX, kTrackTop, thumbWidth, kTrackHeight);
    mDragging = false;
}

void VL_HELP::draw(gcn::Graphics*) {}
void VL_HELP::logic() {}
void VL_HELP::OnCommand(int) {}
void VL_HELP::drawExLayer(gcn::Graphics*) {}
void VL_HELP::InitResource() {}
void VL_HELP::FrameViewHook1() {}
void VL_HELP::FrameViewHook2() {}
DWORD VL_HELP::FrameViewHook3() { return 0; }
void VL_HELP::mouseExited(gcn::MouseEvent&) {}
void VL_HELP::mousePressed(gcn::MouseEvent&) {}
void VL_HELP::mouseReleased(gcn::MouseEvent&) {}
void VL_HELP::mouseClicked(gcn::MouseEvent&) {}
void VL_HELP::mouseMoved(gcn::MouseEvent&) {}
void VL_HELP::mouseDragged(gcn::MouseEvent&) {}

bool VL_HELP::IsValid()
{
    return AfxIsValidAddress(this, sizeof(*this), TRUE) != FALSE;
}

void* VL_HELP::QueryInterface(const char*, DWORD) { return nullptr; }
void VL_HELP::OnAniSinkA(DWORD, DWORD) {}
void VL_HELP::OnAniSinkB(DWORD) {}
void VL_HELP::OnBtnDraw(DWORD, DWORD) {}

void VL_HELP::HelpHook(int32_t) {}

void VL_HELP::DrawHelp(gcn::Graphics* graphics)
{
    if (mBackdrop != nullptr)
        graphics->drawImage(mBackdrop, kBackdropX, kBackdropY, kDrawPoint);
    // The window is filled from row mTextOffset of the text image downwards, at the image's full
    // width.
    if (mTextImage != nullptr)
        graphics->drawImage(mTextImage, kTextX, kTextY, mTextImage->getWidth(), kTextWindowHeight, 0, mTextOffset,
                            kDrawPoint);
    if (mThumbImage == nullptr)
        return;
    const int frameWidth = mThumbImage->getWidth() / kThumbFrames;
    int sourceX = 0;
    // With a thumb image 80 pixels wide a frame is 20 wide, and the dragging frame starts at
    // column 40.
    if (mThumbState == THUMB_DRAGGING)
        sourceX = kThumbDraggingFrame * frameWidth;
    else if (mThumbState != THUMB_NORMAL)
        return;
    graphics->drawImage(mThumbImage, static_cast<float>(kTrackX), static_cast<float>(mThumbY), frameWidth,
                        mThumbImage->getHeight(), sourceX, 0, kDrawPoint);
}

void VL_HELP::OnThumbPress(int32_t x, int32_t y)
{
    if (!mThumbRect.isPointInRect(x, y))
        return;
    mDragging = true;
    mDragAnchorY = y;
    mThumbState = THUMB_DRAGGING;
}

void VL_HELP::OnThumbDrag(int32_t, int32_t y)
{
    // A thumb taller than the track fails this test and cannot be dragged.
    const bool inTrack = mThumbRect.y >= kTrackTop && mThumbRect.y + mThumbRect.height <= kTrackBottom;
    if (!mDragging || !inTrack)
        return;
    // The thumb moves by the mouse's distance from its last position: thumb at 123, anchor 130 and
    // mouse at 150 give 143. The anchor follows even when the thumb is clamped, so after a pull
    // beyond the end the thumb reacts as soon as the mouse turns back.
    MoveThumbTo(static_cast<int64_t>(mThumbRect.y) + y - mDragAnchorY);
    mDragAnchorY = y;
}

void VL_HELP::OnThumbRelease(int32_t, int32_t)
{
    mDragging = false;
    mThumbState = THUMB_NORMAL;
}

void VL_HELP::ScrollUp(int32_t step)
{
    // The sum is made in 64 bits, so a huge step is clamped by MoveThumbTo instead of overflowing.
    if (mThumbRect.y > kTrackTop)
        MoveThumbTo(static_cast<int64_t>(mThumbRect.y) - step);
}

void VL_HELP::ScrollDown(int32_t step)
{
    if (mThumbRect.y + mThumbRect.height < kTrackBottom)
        MoveThumbTo(static_cast<int64_t>(mThumbRect.y) + step);
}

void VL_HELP::MoveThumbTo(int64_t y)
{
    // A thumb 64 pixels high can go down to y 523, where its lower edge meets the track's end at
    // 587.
    const int64_t lowest = kTrackBottom - mThumbRect.height;
    if (y > lowest)
        y = lowest;
    // A thumb taller than the track stays at the top.
    if (y < kTrackTop)
        y = kTrackTop;
    mThumbRect.y = static_cast<int>(y);
    mThumbY = mThumbRect.y;

    // The text follows the thumb: top of the track shows the first rows, bottom the last ones.
    const int textHeight = mTextImage != nullptr ? mTextImage->getHeight() : 0;
    const int thumbTravel = kTrackHeight - mThumbRect.height;
    const int textTravel = textHeight - kTextWindowHeight;
    // Covers a text that fits the window and a thumb that fills the track; it also keeps the
    // division below from dividing by zero.
    if (thumbTravel <= 0 || textTravel <= 0) {
        mTextOffset = 0;
        return;
    }
    // With a text 1425 high and a thumb 64 high, the travels are 950 and 400: a thumb at 223 gives
    // 100 * 950 / 400 = 237.5, cut to 237, and one at 523 gives 950, the last 475 rows. Working in
    // double keeps the product from overflowing an int.
    mTextOffset = static_cast<int32_t>(static_cast<double>(mThumbY - kTrackTop) * textTravel / thumbTravel);
}
