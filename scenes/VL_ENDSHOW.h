#pragma once

#include <cstdint>

#include "platform/CZRKGameFrameView.h"
#include "platform/IAnimationSink.h"

class ZRKHgeAnimation;
class ZRKHgeImage;

// The podium: the first three cars of a draw with the winner's zoom and a ribbon animation. A
// plain member of the main view, never added to a widget container; the view advances it, tells it
// the three cars and draws it on the watch tab. Its images and the animation are created once by
// LoadResources and kept for the scene's life (the platform frees them at shut-down).
class VL_ENDSHOW : public CZRKGameFrameView, public IAnimationSink {
public:
    static constexpr int kCars = 10;

    VL_ENDSHOW();
    ~VL_ENDSHOW() override;

    // Creates the ribbon animation (playing), the ten car images (centred hot spots), the three
    // place labels and the backdrop.
    void LoadResources();
    // The car numbers (1..10) at places 1, 2 and 3; the winner's scale starts again at 0.7.
    void SetTopThree(int32_t first, int32_t second, int32_t third);
    // False starts the winner's zoom.
    void SetZoomDone(bool done) { mZoomDone = done; }
    void FinishZoom() { mZoomDone = true; }
    // Grows the winner's scale by dt / 7 while zooming; the zoom ends at 1.0 (dt in seconds).
    void UpdateZoom(float dt);
    // The backdrop, the place labels, the three cars and the ribbon. A car number outside 1..10
    // has no image and is left out.
    void DrawPodium(gcn::Graphics* graphics);

    // Inherited from CZRKGameFrameView
    void draw(gcn::Graphics* graphics) override;
    // Advances the ribbon animation.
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
    // The podium image of a car number, null outside 1..10.
    ZRKHgeImage* CarImage(int32_t car) const;

    bool mZoomDone = true;
    float mWinnerScale = 0.7f;
    int32_t mFirstCar = 5;
    int32_t mSecondCar = 10;
    int32_t mThirdCar = 7;
    ZRKHgeImage* mCarImages[kCars] = {};
    ZRKHgeImage* mFirstLabel = nullptr;
    ZRKHgeImage* mSecondLabel = nullptr;
    ZRKHgeImage* mThirdLabel = nullptr;
    ZRKHgeImage* mBackdrop = nullptr;
    ZRKHgeAnimation* mRibbonAnimation = nullptr;
};
