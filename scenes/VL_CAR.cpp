/*
 * Moves and draws ten race cars that keep trading places. An order gives each car a rank, a rank
 * stands for an interval of x, and each Tick turns the gap between a car and its interval into a
 * state, a gain of speed and a step left or right. In the shuffle phase the order is reshuffled on
 * a timer; once the first car has left that phase, the order copies the result and the cars head
 * for their final places. ResetRace puts the cars on the start line, so it comes before the first
 * Tick or DrawCars.
 */
#include "scenes/VL_CAR.h"

#include <cstdlib>
#include <utility>

#include <guichan/graphics.hpp>

#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeImage.h"
#include "scenes/PixelCoord.h"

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
// The last car (i = 9) starts at x 754 in lane 517. The band of rank 10 begins at x 720, so car 0
// at 700 first has to move right if it draws that rank.
constexpr float kStartXStep = 6.0f;
constexpr float kLaneY = 220.0f;
constexpr float kLaneStep = 33.0f;
constexpr float kCarAccel = 8.0f;
constexpr float kCarMaxSpeed = 340.0f;
constexpr float kShufflePeriod = 1.3f;
constexpr int kShuffleExchanges = 256;

// The band of rank r is the x interval from 72 r to 85 r.
constexpr float kBandStart = 72.0f;
constexpr float kBandEnd = 85.0f;

// Effects around a car: the speed effect above it, the tyre effect under both axles.
constexpr int kCarLeftDy = -15;
constexpr int kTyreDy = 14;
constexpr int kTyreDx[] = {10, 80};

// Point form of the surface's image drawing.
constexpr int kDrawPoint = 1;

// The state that takes a car at x towards the band of rank r.
int32_t StateTowardsBand(float x, int32_t rank)
{
    // For rank 3 the band is 216 to 255: x 700 gives CAR_FORWARD, x 200 gives CAR_BACK, and both
    // edges count as inside.
    const float r = static_cast<float>(rank);
    if (x > kBandEnd * r)
        return CAR_FORWARD;
    if (x < kBandStart * r)
        return CAR_BACK;
    return CAR_HOLD;
}

// The limit is tested before the gain, so from rest a car has 336 after 42 gains, 344 after the
// 43rd, and stays there, slightly above kCarMaxSpeed.
void SpeedUp(RACE_CAR& car)
{
    if (car.speed < car.maxSpeed)
        car.speed += car.accel;
}

}  // namespace

// The order has no initializer and ResetRace leaves it alone, so the ten numbers that ShuffleOrder
// permutes have to be set here.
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
        // The result is zeroed below, and Tick copies it into the order in any phase but this one.
        car.phase = CAR_PHASE_SHUFFLE;
    }
    mShuffleElapsed = 0.0f;
    mShufflePeriod = kShufflePeriod;
    for (int i = 0; i < kCars; ++i) {
        mResult[i] = 0;
        mFinalPlaces[i] = 0;
    }
}

// Only position k and its mirror 9 - k are exchanged, so the order keeps the same ten numbers and
// mirrored partners stay partners: starting from 1..10, the numbers 1 and 10 remain at the two
// ends.
void VL_CAR::ShuffleOrder()
{
    for (int n = 0; n < kShuffleExchanges; ++n) {
        const int k = std::rand() % kCars;
        std::swap(mOrder[k], mOrder[kCars - 1 - k]);
    }
    for (RACE_CAR& car : mCars)
        car.speed = 0.0f;
}

void VL_CAR::RetargetCar(RACE_CAR& car, int index)
{
    if (car.phase == CAR_PHASE_SHUFFLE) {
        car.state = StateTowardsBand(car.x, mOrder[index]);
    } else if (car.phase == CAR_PHASE_FINAL) {
        // A dash looks up no band, so the car runs on to the left, past x 0 as well, until its
        // state or phase is changed from outside.
        if (car.state == CAR_DASH) {
            SpeedUp(car);
            car.x -= car.speed * mFrameTime;
        } else {
            car.state = StateTowardsBand(car.x, car.finalPlace);
        }
    }
}

void VL_CAR::MoveCars()
{
    for (int i = 0; i < kCars; ++i) {
        RACE_CAR& car = mCars[i];
        RetargetCar(car, i);
        // A gain per frame, whatever the frame time; a dashing car has had one gain already.
        SpeedUp(car);
        const float place = static_cast<float>(car.finalPlace);
        if (car.state == CAR_FORWARD) {
            car.x -= car.speed * mFrameTime;
            // The band of rank 1 is only 13 pixels wide (72 to 85). At speed 344 a frame longer
            // than about 0.038 s can carry a car right through it; the next RetargetCar then turns
            // it round.
            if (car.x <= kBandEnd * place)
                car.state = CAR_HOLD;
        } else if (car.state == CAR_BACK) {
            car.x += car.speed * mFrameTime;
            if (car.x >= kBandStart * place)
                car.state = CAR_HOLD;
        }
    }
}

void VL_CAR::StartRace()
{
    ShuffleOrder();
    for (int i = 0; i < kCars; ++i)
        RetargetCar(mCars[i], i);
}

void VL_CAR::Tick(float dt)
{
    // Stored first, because MoveCars and RetargetCar read the frame time from the member.
    mFrameTime = dt;
    // Only the first car says which phase the race is in.
    if (mCars[0].phase == CAR_PHASE_SHUFFLE) {
        mShuffleElapsed += dt;
        if (mShuffleElapsed >= mShufflePeriod) {
            mShufflePeriod = kShufflePeriod;
            ShuffleOrder();
            // Time beyond the period is dropped, so one long frame causes a single reshuffle, not
            // several.
            mShuffleElapsed = 0.0f;
        }
    } else {
        // Copied on every frame, so after ResetRace the result must be filled in before the first
        // car leaves the shuffle phase, or the order becomes zeros.
        for (int i = 0; i < kCars; ++i)
            mOrder[i] = mResult[i];
    }
    MoveCars();
}

void VL_CAR::Bounce()
{
    if (!mBounceEnabled)
        return;
    // The flag flips at each step: a car that goes down first moves between its lane and lane + 1,
    // the others between lane - 1 and their lane.
    for (RACE_CAR& car : mCars) {
        car.imageY += car.bouncePhase ? 1.0f : -1.0f;
        car.bouncePhase = !car.bouncePhase;
    }
}

// Turns car numbers listed by place into places listed by car: a result that begins 3, 1, 2 gives
// car 3 place 1 and car 1 place 2. For a repeated number the first place counts. Only mFinalPlaces
// is written, not RACE_CAR::finalPlace.
int32_t* VL_CAR::ComputeFinalPlaces()
{
    for (int car = 1; car <= kCars; ++car) {
        for (int place = 1; place <= kCars; ++place) {
            if (mResult[place - 1] == car) {
                mFinalPlaces[car - 1] = place;
                break;
            }
        }
    }
    for (RACE_CAR& car : mCars)
        car.speed = 0.0f;
    return mFinalPlaces;
}

void VL_CAR::DrawCars(gcn::Graphics* graphics)
{
    for (int i = 0; i < kCars; ++i) {
        const RACE_CAR& car = mCars[i];
        const int x = PixelCoord(car.x);
        // The effects follow the lane and not imageY, so they stay level while the car image
        // bounces.
        const int laneY = PixelCoord(car.laneY);
        if (mCarImages[i] != nullptr)
            graphics->drawImage(mCarImages[i], x, PixelCoord(car.imageY), kDrawPoint);
        if (car.state == CAR_FORWARD && mCarLeftAnimation != nullptr) {
            // One animation object serves all the cars, so its position is set again right before
            // each draw.
            mCarLeftAnimation->setX(x);
            mCarLeftAnimation->setY(laneY + kCarLeftDy);
            mCarLeftAnimation->draw(graphics);
        }
        if (mTyreAnimation != nullptr) {
            for (int dx : kTyreDx) {
                mTyreAnimation->setX(x + dx);
                mTyreAnimation->setY(laneY + kTyreDy);
                mTyreAnimation->draw(graphics);
            }
        }
    }
}

void VL_CAR::PlayTyre()
{
    if (mTyreAnimation != nullptr)
        mTyreAnimation->Play();
}

void VL_CAR::StopTyre()
{
    if (mTyreAnimation != nullptr)
        mTyreAnimation->Stop();
}

void VL_CAR::SetOrder(const int32_t order[kCars])
{
    for (int i = 0; i < kCars; ++i)
        mOrder[i] = order[i];
}

void VL_CAR::draw(gcn::Graphics*) {}

void VL_CAR::logic()
{
    // The flag only holds back the advance; DrawCars draws the tyres whether it is set or not.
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
