#include "scenes/VL_ENDSHOW.h"

#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeImage.h"

namespace {

constexpr const char* kCarImagePaths[VL_ENDSHOW::kCars] = {
    "Zelvaran/Image/end/zv_image_car1.png", "Zelvaran/Image/end/zv_image_car2.png",
    "Zelvaran/Image/end/zv_image_car3.png", "Zelvaran/Image/end/zv_image_car4.png",
    "Zelvaran/Image/end/zv_image_car5.png", "Zelvaran/Image/end/zv_image_car6.png",
    "Zelvaran/Image/end/zv_image_car7.png", "Zelvaran/Image/end/zv_image_car8.png",
    "Zelvaran/Image/end/zv_image_car9.png", "Zelvaran/Image/end/zv_image_car10.png",
};

constexpr float kStartScale = 0.7f;

}  // namespace

VL_ENDSHOW::VL_ENDSHOW() = default;

VL_ENDSHOW::~VL_ENDSHOW() = default;

void VL_ENDSHOW::LoadResources()
{
    mRibbonAnimation = new ZRKHgeAnimation(this, "Zelvaran/Image/animation/zv_eff_caidai.png", 44, 6, 8, 0, 0,
                                           30.0f, true);
    mRibbonAnimation->SetAniSink(this);
    mRibbonAnimation->SetMode(kAnimationLoop);
    mRibbonAnimation->setX(21);
    mRibbonAnimation->setY(143);
    mRibbonAnimation->Play();
    for (int k = 0; k < kCars; ++k)
        mCarImages[k] = new ZRKHgeImage(kCarImagePaths[k], true);
    mFirstLabel = new ZRKHgeImage("Zelvaran/Image/end/zv_image_fist.png", true);
    mSecondLabel = new ZRKHgeImage("Zelvaran/Image/end/zv_image_second.png", true);
    mThirdLabel = new ZRKHgeImage("Zelvaran/Image/end/zv_image_third.png", true);
    mBackdrop = new ZRKHgeImage("Zelvaran/Image/endshow.png", true);
    for (ZRKHgeImage* image : mCarImages)
        image->SetCenterHotSpot();
}

void VL_ENDSHOW::SetTopThree(int32_t first, int32_t second, int32_t third)
{
    mFirstCar = first;
    mSecondCar = second;
    mThirdCar = third;
    mWinnerScale = kStartScale;
}

void VL_ENDSHOW::draw(gcn::Graphics*) {}

void VL_ENDSHOW::logic()
{
    if (mRibbonAnimation != nullptr)
        mRibbonAnimation->logic();
}

void VL_ENDSHOW::OnCommand(int) {}
void VL_ENDSHOW::drawExLayer(gcn::Graphics*) {}
void VL_ENDSHOW::InitResource() {}
void VL_ENDSHOW::FrameViewHook1() {}
void VL_ENDSHOW::FrameViewHook2() {}
DWORD VL_ENDSHOW::FrameViewHook3() { return 0; }
void VL_ENDSHOW::mouseExited(gcn::MouseEvent&) {}
void VL_ENDSHOW::mousePressed(gcn::MouseEvent&) {}
void VL_ENDSHOW::mouseReleased(gcn::MouseEvent&) {}
void VL_ENDSHOW::mouseClicked(gcn::MouseEvent&) {}
void VL_ENDSHOW::mouseMoved(gcn::MouseEvent&) {}
void VL_ENDSHOW::mouseDragged(gcn::MouseEvent&) {}
bool VL_ENDSHOW::IsValid() { return true; }
void* VL_ENDSHOW::QueryInterface(const char*, DWORD) { return nullptr; }
void VL_ENDSHOW::OnAniSinkA(DWORD, DWORD) {}
void VL_ENDSHOW::OnAniSinkB(DWORD) {}
