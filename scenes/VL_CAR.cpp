#include "scenes/VL_CAR.h"

#include <cstdlib>

#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeImage.h"

namespace {

constexpr const char* kCarImagePaths[VL_CAR::kCars] = {
    "Zelvaran/Image/car/zv_image_s_car1.png", "Zelvaran/Image/car/zv_image_s_car2.png",
    "Zelvaran/Image/car/zv_image_s_car3.png", "Zelvaran/Image/car/zv_image_s_car4.png",
    "Zelvaran/Image/car/zv_image_s_car5.png", "Zelvaran/Image/car/zv_image_s_car6.png",
    "Zelvaran/Image/car/zv_image_s_car7.png", "Zelvaran/Image/car/zv_image_s_car8.png",
    "Zelvaran/Image/car/zv_image_s_car9.png", "Zelvaran/Image/car/zv_image_s_car10.png",
};

// Start of the race: car i stands at x 700 + 6i in lane 220 + 33i.
constexpr float kStartX = 700.0f;
constexpr float kStartXStep = 6.0f;
constexpr float kLaneY = 220.0f;
constexpr float kLaneStep = 33.0f;
constexpr float kCarAccel = 8.0f;
constexpr float kCarMaxSpeed = 340.0f;
constexpr float kShufflePeriod = 1.3f;

}  // namespace

VL_CAR::VL_CAR()
{
    for (int i = 0; i < kCars; ++i)
        mOrder[i] = i + 1;
}

VL_CAR::~VL_CAR() = default;

void VL_CAR::LoadResources()
{
    mCarLeftAnimation = new ZRKHgeAnimation(this, "Zelvaran/Image/animation/car_left.png", 8, 2, 4, 0, 0,
                                            30.0f, true);
    mCarLeftAnimation->SetAniSink(this);
    mCarLeftAnimation->SetMode(kAnimationLoop);
    mCarLeftAnimation->Play();
    mTyreAnimation = new ZRKHgeAnimation(this, "Zelvaran/Image/animation/zv_eff_tyre.png", 3, 3, 1, 0, 0,
                                         50.0f, true);
    mTyreAnimation->SetAniSink(this);
    mTyreAnimation->SetMode(kAnimationLoop);
    mTyreAnimation->Play();
    for (int k = 0; k < kCars; ++k)
        mCarImages[k] = new ZRKHgeImage(kCarImagePaths[k], true);
}

void VL_CAR::ResetRace()
{
    mTyreRunning = false;
    mBounceEnabled = true;
    for (int i = 0; i < kCars; ++i) {
        RACE_CAR& car = mCars[i];
        car.accel = kCarAccel;
        car.speed = 0.0f;
        car.maxSpeed = kCarMaxSpeed;
        car.x = kStartX + kStartXStep * static_cast<float>(i);
        car.laneY = kLaneY + kLaneStep * static_cast<float>(i);
        car.imageY = car.laneY;
        car.bouncePhase = (std::rand() % 2) != 0;
        car.state = CAR_HOLD;
        car.finalPlace = 0;
        car.phase = CAR_PHASE_SHUFFLE;
    }
    mShuffleElapsed = 0.0f;
    mShufflePeriod = kShufflePeriod;
    for (int i = 0; i < kCars; ++i) {
        mResult[i] = 0;
        mFinalPlaces[i] = 0;
    }
}

void VL_CAR::SetOrder(const int32_t order[kCars])
{
    for (int i = 0; i < kCars; ++i)
        mOrder[i] = order[i];
}

void VL_CAR::draw(gcn::Graphics*) {}

void VL_CAR::logic()
{
    if (mTyreRunning && mTyreAnimation != nullptr)
        mTyreAnimation->logic();
    if (mCarLeftAnimation != nullptr)
        mCarLeftAnimation->logic();
}

void VL_CAR::OnCommand(int) {}
void VL_CAR::drawExLayer(gcn::Graphics*) {}
void VL_CAR::InitResource() {}
void VL_CAR::FrameViewHook1() {}
void VL_CAR::FrameViewHook2() {}
DWORD VL_CAR::FrameViewHook3() { return 0; }
void VL_CAR::mouseExited(gcn::MouseEvent&) {}
void VL_CAR::mousePressed(gcn::MouseEvent&) {}
void VL_CAR::mouseReleased(gcn::MouseEvent&) {}
void VL_CAR::mouseClicked(gcn::MouseEvent&) {}
void VL_CAR::mouseMoved(gcn::MouseEvent&) {}
void VL_CAR::mouseDragged(gcn::MouseEvent&) {}
bool VL_CAR::IsValid() { return true; }
void* VL_CAR::QueryInterface(const char*, DWORD) { return nullptr; }
void VL_CAR::OnAniSinkA(DWORD, DWORD) {}
void VL_CAR::OnAniSinkB(DWORD) {}
