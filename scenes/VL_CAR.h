#pragma once

#include <cstdint>

#include "platform/CZRKGameFrameView.h"
#include "platform/IAnimationSink.h"
#include "scenes/RACE_CAR.h"

class ZRKHgeAnimation;
class ZRKHgeImage;

// The race scene: the ten cars of the watch tab. A plain member of the main view, never added to
// a widget container: the view calls its operations and decides all timing; the scene only moves
// and draws the cars. Its images and animations are created once by LoadResources and kept for the
// scene's life (the platform frees them at shut-down).
class VL_CAR : public CZRKGameFrameView, public IAnimationSink {
public:
    static constexpr int kCars = 10;

    VL_CAR();
    ~VL_CAR() override;

    // Creates the car-left and tyre animations and the ten car images.
    void LoadResources();
    // Every car back at the start, in the shuffle phase; the result and final places cleared.
    // The order and the frame time keep their values.
    void ResetRace();

    // One reshuffle of the order, then every car is retargeted without moving.
    void StartRace();
    // One frame of the race; dt is the frame time in seconds.
    void Tick(float dt);
    // One bounce step of every car: each alternates between its lane and one pixel off it.
    void Bounce();
    // The finishing place of every car from the result (a car number missing from the result
    // keeps its place); every car's speed back to 0.
    int32_t* ComputeFinalPlaces();
    // The ten cars with their tyre and speed effects.
    void DrawCars(gcn::Graphics* graphics);
    // Play and Stop of the tyre animation.
    void PlayTyre();
    void StopTyre();

    bool IsBounceEnabled() const { return mBounceEnabled; }
    void SetTyreRunning(bool running) { mTyreRunning = running; }
    // The ten cars, element i is car number i + 1; the view writes state, finalPlace and phase.
    RACE_CAR* GetCars() { return mCars; }
    // Finishing place (1..10) of car i + 1.
    int32_t* GetFinalPlaces() { return mFinalPlaces; }
    // Car number at place j + 1 of the draw; written by the view.
    int32_t* GetResult() { return mResult; }
    // The order the watch tab shows as digits.
    int32_t* GetOrder() { return mOrder; }
    // Copies ten values into the order.
    void SetOrder(const int32_t order[kCars]);

    // Inherited from CZRKGameFrameView
    void draw(gcn::Graphics* graphics) override;
    // Advances the tyre animation while the tyres run, and always the car-left animation.
    void logic() override;
    void OnCommand(int id) override;
    void drawExLayer(gcn::Graphics* graphics) override;
    void InitResource() override;
    void FrameViewHook1() override;
    void FrameViewHook2() override;
    DWORD FrameViewHook3() override;
    void mouseExited(gcn::MouseEvent& mouseEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void mouseClicked(gcn::MouseEvent& mouseEvent) override;
    void mouseMoved(gcn::MouseEvent& mouseEvent) override;
    void mouseDragged(gcn::MouseEvent& mouseEvent) override;
    bool IsValid() override;
    void* QueryInterface(const char* interfaceName, DWORD version) override;

    // Inherited from IAnimationSink: nothing.
    void OnAniSinkA(DWORD event, DWORD value) override;
    void OnAniSinkB(DWORD frame) override;

private:
    // 256 exchanges of mirrored positions of the order; every car's speed back to 0.
    void ShuffleOrder();
    // The car's state from its band: by the order in the shuffle phase, by its final place after
    // it; a dashing car gains speed and moves left instead.
    void RetargetCar(RACE_CAR& car, int index);
    // Every car retargeted, sped up and moved towards its band.
    void MoveCars();

    bool mTyreRunning = false;
    bool mBounceEnabled = false;
    int32_t mOrder[kCars];
    RACE_CAR mCars[kCars];
    float mFrameTime = 0.0f;
    float mShuffleElapsed = 0.0f;
    float mShufflePeriod = 0.0f;
    int32_t mFinalPlaces[kCars] = {};
    int32_t mResult[kCars] = {};
    ZRKHgeImage* mCarImages[kCars] = {};
    ZRKHgeAnimation* mTyreAnimation = nullptr;
    ZRKHgeAnimation* mCarLeftAnimation = nullptr;
};
