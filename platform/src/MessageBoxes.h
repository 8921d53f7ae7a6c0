// MessageBoxService: the framework's message boxes, drawn inside the game window.
//
// Show queues a box and returns at once; the Host shows the boxes one at a time, oldest first,
// centred on the logical screen over everything the view draws, while frames, timers and server
// messages go on underneath. While a box is up, TakeInput gives it the frame's input and keeps
// that input from the view and the engine: a press and release on its button, or Enter, dismisses
// it. Texts are code page 936; a line too wide for the box is wrapped, never inside a double-byte
// character. Fonts are made at the first Show (the Host must run) and freed by Reset, which must
// come before the Host frees its objects. Drawing allocates nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Host.h"

class ZRKHgeFont;

namespace gcn {
class Graphics;
}

namespace platform {

class InputService;

class MessageBoxService {
public:
    // Boxes waiting behind the one shown; further ones are only printed on stderr.
    static constexpr std::size_t kMaxWaiting = 32;

    MessageBoxService();
    ~MessageBoxService();
    MessageBoxService(const MessageBoxService&) = delete;
    MessageBoxService& operator=(const MessageBoxService&) = delete;

    // Queues a box; false when too many wait already (the box is then dropped).
    bool Show(const MessageBoxRecord& box);
    // The box on screen, or null.
    const MessageBoxRecord* Shown() const;
    // Where the shown box and its button stand, in logical pixels (empty without a box).
    ScreenRect Area() const;
    ScreenRect ButtonArea() const;

    // With a box up: this frame's input (window pixels, scale window pixels per logical pixel)
    // goes to the box and is taken from the view; without one it is left alone.
    void TakeInput(InputService& input, float scale);
    // The shown box, on top of the frame.
    void Draw(gcn::Graphics& graphics) const;
    // Drops every box and the fonts.
    void Reset();

private:
    struct Box {
        MessageBoxRecord record;
        std::vector<std::string> lines;
        ScreenRect area;
        ScreenRect button;
        int captionWidth = 0;  // of the button's caption
    };

    void Layout(Box& box) const;

    std::deque<Box> mBoxes;
    std::unique_ptr<ZRKHgeFont> mFont;
    std::unique_ptr<ZRKHgeFont> mTitleFont;
    bool mPressedOnButton = false;
};

}  // namespace platform
