// hge: the 2D engine interface as the client uses it: per-frame input and sound channels.
//
// hgeCreate(HGE_VERSION) returns the engine object of the running platform Host (the same object
// every time); Release is accepted and does nothing, the Host owns the engine. Input is a snapshot
// per frame: the mouse position in window pixels (logical pixels times --scale), whether the left
// button went down or up during this frame, one typed character per frame and the wheel steps of
// this frame. Without a running Host, hgeCreate returns null.
#pragma once

#include "platform/WinTypes.h"
#include "platform/hgeSprite.h"

constexpr int HGE_VERSION = 0x180;

// Mouse buttons as key codes.
constexpr int HGEK_LBUTTON = 0x01;
constexpr int HGEK_RBUTTON = 0x02;
constexpr int HGEK_MBUTTON = 0x04;

namespace platform {
class Host;
}

class HGE {
public:
    // The mouse position of this frame, in window pixels.
    void Input_GetMousePos(float* x, float* y);
    // True when the key (a mouse button code) went down / up during this frame.
    bool Input_KeyDown(int key);
    bool Input_KeyUp(int key);
    // True while the key is held.
    bool Input_GetKeyState(int key);
    // The character typed for this frame (a byte; 8 is backspace), 0 when none.
    int Input_GetChar();
    // Wheel steps of this frame, positive away from the user.
    int Input_GetMouseWheel();

    // Stops the sound on the channel; a channel that has ended or was reused is left alone.
    void Channel_Stop(HCHANNEL channel);

    void Release();

private:
    friend class platform::Host;
    explicit HGE(platform::Host& host) : mHost(host) {}
    HGE(const HGE&) = delete;
    HGE& operator=(const HGE&) = delete;

    platform::Host& mHost;
};

// The engine of the running Host when version is HGE_VERSION; null otherwise or without a Host.
HGE* hgeCreate(int version);
