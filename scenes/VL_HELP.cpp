#include "scenes/VL_HELP.h"

#include "platform/Afx.h"
#include "platform/ZRKHgeImage.h"

namespace {

// The thumb's track: x 922, from y 123 to 587.
constexpr int kTrackX = 922;
constexpr int kTrackTop = 123;
constexpr int kTrackHeight = 464;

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

void VL_HELP::DrawHelp(gcn::Graphics*) {}
void VL_HELP::OnThumbPress(int32_t, int32_t) {}
void VL_HELP::OnThumbDrag(int32_t, int32_t) {}
void VL_HELP::OnThumbRelease(int32_t, int32_t) {}
void VL_HELP::ScrollUp(int32_t) {}
void VL_HELP::ScrollDown(int32_t) {}
