/*
 * Draws a podium of three cars on which the winner swells from 0.7 of its size to full size. The
 * caller names the cars with SetTopThree, clears the done flag with SetZoomDone(false) and then
 * calls UpdateZoom and logic as time passes, while DrawPodium paints the state they leave. Scale
 * and flag are separate: SetTopThree resets only the scale, so while the flag is set the winner
 * stays at 0.7. LoadResources has to run before anything can appear.
 */
#include "scenes/VL_ENDSHOW.h"

#include <guichan/graphics.hpp>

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
constexpr float kFullScale = 1.0f;
// The zoom grows by a seventh of the frame time: 2.1 s from 0.7 to 1.0.
constexpr float kZoomSeconds = 7.0f;

// Point form of the surface's image drawing.
constexpr int kDrawPoint = 1;

// Names an image by pointer to member, so that a constant table can list images that exist only
// once LoadResources has filled the object.
struct PlacedImage {
    ZRKHgeImage* VL_ENDSHOW::*member;
    int x, y;
};

// Where the cars stand (image centres): second, winner, third.
constexpr float kSecondCarX = 120.0f, kSecondCarY = 430.0f;
constexpr float kWinnerX = 360.0f, kWinnerY = 440.0f;
constexpr float kThirdCarX = 580.0f, kThirdCarY = 430.0f;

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
    // The scaled drawing places an image by its hot spot. With that at the centre, the winner
    // grows evenly to all sides instead of away from a corner.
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

// The scale is not cut back at the end: frames of 0.07 s add 0.01 each, so about 30 of them are
// needed, and the last can leave it slightly above 1.0. FinishZoom stops the growth and keeps the
// scale reached so far.
void VL_ENDSHOW::UpdateZoom(float dt)
{
    if (!mZoomDone)
        mWinnerScale += dt / kZoomSeconds;
    if (mWinnerScale >= kFullScale)
        mZoomDone = true;
}

ZRKHgeImage* VL_ENDSHOW::CarImage(int32_t car) const
{
    // Car numbers count from 1 and the array from 0, so car 10 is element 9. The range is tested
    // before the array is touched.
    return car >= 1 && car <= kCars ? mCarImages[car - 1] : nullptr;
}

void VL_ENDSHOW::DrawPodium(gcn::Graphics* graphics)
{
    static constexpr PlacedImage kBackdropAndLabels[] = {
        {&VL_ENDSHOW::mBackdrop, 20, 77},
        {&VL_ENDSHOW::mSecondLabel, 63, 290},
        {&VL_ENDSHOW::mFirstLabel, 290, 250},
        {&VL_ENDSHOW::mThirdLabel, 530, 300},
    };
    // Painted from back to front: the backdrop comes first or it would cover the rest, and the
    // ribbon comes last to lie over the cars.
    for (const PlacedImage& placed : kBackdropAndLabels) {
        if (ZRKHgeImage* image = this->*placed.member)
            graphics->drawImage(image, placed.x, placed.y, kDrawPoint);
    }
    // Second and third keep the fixed 0.7, the scale at which the winner's zoom also begins.
    if (ZRKHgeImage* second = CarImage(mSecondCar))
        graphics->drawImage(second, kSecondCarX, kSecondCarY, 0.0f, kStartScale, kStartScale);
    if (ZRKHgeImage* winner = CarImage(mFirstCar))
        graphics->drawImage(winner, kWinnerX, kWinnerY, 0.0f, mWinnerScale, mWinnerScale);
    if (ZRKHgeImage* third = CarImage(mThirdCar))
        graphics->drawImage(third, kThirdCarX, kThirdCarY, 0.0f, kStartScale, kStartScale);
    if (mRibbonAnimation != nullptr)
        mRibbonAnimation->draw(graphics);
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
