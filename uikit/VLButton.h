#pragma once

// VLButton: the client's own four-state image button. Not a widget: its owner draws and polls it
// once per frame with Draw, and it reads the mouse straight from the engine. A click (press inside,
// release anywhere) sends the command id as a window message to the application's main window,
// synchronously, from inside Draw.
//
// The image is a horizontal strip of four equal frames: normal, hover, pressed, disabled. The
// button owns its image and engine interface and never releases them (the platform frees images
// at shut-down); the owner keeps the button for the life of the view.

#include <guichan/rectangle.hpp>

class HGE;
class ZRKHgeImage;

namespace gcn {
class Graphics;
}

// Button states, also the index of the frame drawn.
constexpr int BUTTON_NORMAL = 0;
constexpr int BUTTON_HOVER = 1;
constexpr int BUTTON_PRESSED = 2;
constexpr int BUTTON_DISABLED = 3;

class VLButton {
public:
    // Loads the strip at imagePath (relative to the resource folder); (x, y) is the top-left
    // corner. Needs a running platform Host.
    VLButton(const char* imagePath, int commandId, int x, int y);
    ~VLButton();
    VLButton(const VLButton&) = delete;
    VLButton& operator=(const VLButton&) = delete;

    // The per-frame call: when visible, runs the input step if handleInput, then draws the frame
    // of the current state. A covered button is drawn with handleInput false.
    void Draw(gcn::Graphics* graphics, bool handleInput);
    // The input step; Draw runs it.
    void UpdateInput();

    // Each setter stores its value only when it differs.
    void SetVisible(bool visible);
    // Also resets the state to normal (enabled) or disabled; a press in progress is kept.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void SetPosition(int x, int y);
    void SetX(int x);
    void SetY(int y);
    // Opacity 0..1 of later drawing, passed on to the image.
    void SetAlpha(float alpha);
    // Hot spot at the frame centre (integer halves) or back at the top-left corner.
    void SetCenterHotSpot(bool center);

private:
    void Init();

    ZRKHgeImage* mImage;
    int mImageWidth;
    int mImageHeight;
    gcn::Rectangle mRect;
    int mState;
    HGE* mHge;
    bool mCenterHotSpot;
    bool mPressed;
    int mCommandId;
    bool mVisible;
    bool mEnabled;
    float mScaleX;
    float mScaleY;
    float mAlpha;
};
