// InputService: one path for window events, script lines and injected input.
//
// Events are queued for the next frame (some for the frame after). BeginFrame turns the queued
// events into this frame's engine state (mouse position, buttons gone down / up, one typed
// character, wheel steps) and into guichan mouse input, which the gcn::Gui reads through the
// gcn::Input interface. Positions are window pixels. Nothing allocates once the queues have grown
// to their working size.
#pragma once

#include <guichan/input.hpp>
#include <guichan/keyinput.hpp>
#include <guichan/mouseinput.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct InputEvent {
    enum Type { kMove, kDown, kUp, kChar, kWheel };
    Type type = kMove;
    int x = 0;
    int y = 0;
    int value = 0;  // button (0 left, 1 right, 2 middle), character or wheel steps
};

class InputService : public gcn::Input {
public:
    InputService();

    // For the next frame / for the frame after it.
    void Queue(const InputEvent& event) { mPending.push_back(event); }
    void QueueLater(const InputEvent& event) { mLater.push_back(event); }

    void BeginFrame(uint32_t now);
    // Takes this frame's presses, releases, typed character, wheel steps and guichan mouse input
    // away (a message box had them); the position and the buttons held stay.
    void Withhold();

    // Engine state of this frame.
    float MouseX() const { return mMouseX; }
    float MouseY() const { return mMouseY; }
    bool WentDown(int button) const { return button >= 0 && button < 3 && mDown[button]; }
    bool WentUp(int button) const { return button >= 0 && button < 3 && mUp[button]; }
    bool Held(int button) const { return button >= 0 && button < 3 && mHeld[button]; }
    int Char() const { return mChar; }
    int Wheel() const { return mWheel; }

    // Inherited from gcn::Input
    bool isKeyQueueEmpty() override { return true; }
    gcn::KeyInput dequeueKeyInput() override { return gcn::KeyInput(); }
    bool isMouseQueueEmpty() override { return mMouseRead >= mMouse.size(); }
    gcn::MouseInput dequeueMouseInput() override;
    void _pollInput() override {}

private:
    static constexpr int kCharQueue = 64;

    std::vector<InputEvent> mPending;
    std::vector<InputEvent> mLater;
    std::vector<gcn::MouseInput> mMouse;
    size_t mMouseRead = 0;
    int mChars[kCharQueue];
    int mCharHead = 0;
    int mCharCount = 0;
    float mMouseX = 0.0f;
    float mMouseY = 0.0f;
    int mLastX = -1;
    int mLastY = -1;
    bool mDown[3] = {false, false, false};
    bool mUp[3] = {false, false, false};
    bool mHeld[3] = {false, false, false};
    int mChar = 0;
    int mWheel = 0;
};

}  // namespace platform
