/*
 * Turns queued input events into one frame's state, in the order they were queued. BeginFrame
 * starts from an empty frame, replays the pending events into button flags, wheel total and
 * guichan mouse records, then promotes the later events and takes one character from a ring.
 * Withhold can afterwards hide that result until the next BeginFrame. guichan drains the mouse
 * records through a read index, so it must poll after BeginFrame has run.
 */
#include "platform/src/Input.h"

namespace platform {

namespace {

unsigned GuiButton(int button)
{
    switch (button) {
    case 1:
        return gcn::MouseInput::RIGHT;
    case 2:
        return gcn::MouseInput::MIDDLE;
    default:
        return gcn::MouseInput::LEFT;
    }
}

}  // namespace

InputService::InputService()
{
    mPending.reserve(64);
    mLater.reserve(16);
    mMouse.reserve(64);
}

void InputService::BeginFrame(uint32_t now)
{
    mMouse.clear();
    mMouseRead = 0;
    for (int b = 0; b < 3; ++b) {
        mDown[b] = false;
        mUp[b] = false;
    }
    mWheel = 0;
    for (const InputEvent& event : mPending) {
        const bool positioned = event.type == InputEvent::kMove || event.type == InputEvent::kDown ||
                                event.type == InputEvent::kUp;
        // guichan learns which widget has the mouse from moves: a press elsewhere moves there first.
        if (positioned && (event.x != mLastX || event.y != mLastY)) {
            // The last position starts at -1, -1, so a first event at 0, 0 still produces a move
            // record.
            mLastX = event.x;
            mLastY = event.y;
            mMouseX = static_cast<float>(event.x);
            mMouseY = static_cast<float>(event.y);
            mMouse.push_back(gcn::MouseInput(gcn::MouseInput::EMPTY, gcn::MouseInput::MOVED, event.x, event.y,
                                             static_cast<int>(now)));
        }
        // A button number outside 0 to 2 counts as the left button, which keeps the array indexes
        // below in range.
        const int button = event.value >= 0 && event.value < 3 ? event.value : 0;
        switch (event.type) {
        case InputEvent::kMove:
            break;
        case InputEvent::kDown:
            // Down and up are separate flags: a press and release within one frame leaves both set
            // and mHeld false.
            mDown[button] = true;
            mHeld[button] = true;
            mMouse.push_back(gcn::MouseInput(GuiButton(button), gcn::MouseInput::PRESSED, event.x, event.y,
                                             static_cast<int>(now)));
            break;
        case InputEvent::kUp:
            mUp[button] = true;
            mHeld[button] = false;
            mMouse.push_back(gcn::MouseInput(GuiButton(button), gcn::MouseInput::RELEASED, event.x, event.y,
                                             static_cast<int>(now)));
            break;
        case InputEvent::kChar:
            // A full ring drops the new character. With head 62 and three waiting, the next one
            // goes to index 65 % 64 = 1.
            if (event.value > 0 && event.value < 256 && mCharCount < kCharQueue) {
                mChars[(mCharHead + mCharCount) % kCharQueue] = event.value;
                ++mCharCount;
            }
            break;
        case InputEvent::kWheel:
            mWheel += event.value;
            // Guichan gets one record a step, at most 16 an event: a value of 20 adds 20 to mWheel
            // but 16 records.
            for (int step = 0; step < (event.value < 0 ? -event.value : event.value) && step < 16; ++step) {
                mMouse.push_back(gcn::MouseInput(gcn::MouseInput::EMPTY,
                                                 event.value > 0 ? gcn::MouseInput::WHEEL_MOVED_UP
                                                                 : gcn::MouseInput::WHEEL_MOVED_DOWN,
                                                 mLastX, mLastY, static_cast<int>(now)));
            }
            break;
        }
    }
    mPending.clear();
    // mPending is empty here, so the swap makes the later events the next frame's input and keeps
    // both buffers' capacity.
    mPending.swap(mLater);
    // One typed character per frame; the rest wait for the following frames.
    mChar = 0;
    if (mCharCount > 0) {
        mChar = mChars[mCharHead];
        mCharHead = (mCharHead + 1) % kCharQueue;
        --mCharCount;
    }
}

void InputService::Withhold()
{
    for (int b = 0; b < 3; ++b) {
        mDown[b] = false;
        mUp[b] = false;
    }
    mChar = 0;
    mWheel = 0;
    // Skipping to the end makes the queue read as empty; the next BeginFrame clears it.
    mMouseRead = mMouse.size();
    // guichan has not seen the pointer move meanwhile: the next event tells it where it is.
    mLastX = -1;
    mLastY = -1;
}

gcn::MouseInput InputService::dequeueMouseInput()
{
    if (mMouseRead >= mMouse.size()) {
        return gcn::MouseInput();
    }
    return mMouse[mMouseRead++];
}

}  // namespace platform
