#pragma once

#include <cstdint>

#include <guichan/rectangle.hpp>

#include "platform/CZRKGameFrameView.h"
#include "platform/IAnimationSink.h"
#include "platform/IBtnDrawSink.h"

class ZRKHgeImage;

// Thumb states of the rules panel.
constexpr int32_t THUMB_NORMAL = 1;
constexpr int32_t THUMB_DRAGGING = 2;

// The rules panel: a window onto one tall image of the rules text with a scroll thumb. A plain
// member of the main view, never added to a widget container: the view shows it, draws it and
// hands it mouse events, wheel steps and roll-button steps. Its images are created once by
// LoadResources and kept for the scene's life (the platform frees them at shut-down).
class VL_HELP : public CZRKGameFrameView, public IAnimationSink, public IBtnDrawSink {
public:
    VL_HELP();
    ~VL_HELP() override;

    // Creates the backdrop, the rules text and the thumb images, in this order.
    void LoadResources();
    // Thumb and text back to the top; the thumb and track rectangles from the thumb image.
    void ResetScroll();
    void SetShow(bool show) { mShown = show; }
    bool IsShow() const { return mShown; }
    // The backdrop, the visible part of the rules text and the thumb.
    void DrawHelp(gcn::Graphics* graphics);
    // Mouse position in view coordinates; a press on the thumb starts a drag.
    void OnThumbPress(int32_t x, int32_t y);
    void OnThumbDrag(int32_t x, int32_t y);
    void OnThumbRelease(int32_t x, int32_t y);
    // Moves the thumb by step pixels, clamped to the track.
    void ScrollUp(int32_t step);
    void ScrollDown(int32_t step);
    // Takes one argument and does nothing; nothing calls it.
    void HelpHook(int32_t value);

    // Inherited from CZRKGameFrameView
    void draw(gcn::Graphics* graphics) override;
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
    // The framework's address check over the whole panel.
    bool IsValid() override;
    void* QueryInterface(const char* interfaceName, DWORD version) override;

    // Inherited from IAnimationSink and IBtnDrawSink: nothing.
    void OnAniSinkA(DWORD event, DWORD value) override;
    void OnAniSinkB(DWORD frame) override;
    void OnBtnDraw(DWORD button, DWORD state) override;

private:
    // The thumb at y, clamped to the track, and the text offset that follows it.
    void MoveThumbTo(int64_t y);

    int32_t mDragAnchorY = 0;
    bool mDragging = false;
    bool mShown = false;
    int32_t mTextOffset = 0;
    int32_t mThumbState = 0;
    int32_t mThumbY = 0;
    ZRKHgeImage* mBackdrop = nullptr;
    ZRKHgeImage* mTextImage = nullptr;
    ZRKHgeImage* mThumbImage = nullptr;
    gcn::Rectangle mThumbRect;
    gcn::Rectangle mTrackRect;
};
