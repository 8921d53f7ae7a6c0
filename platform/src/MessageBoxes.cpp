/*
 * Keeps a queue of message boxes whose front element is the one shown, and handles its layout,
 * input and drawing. Show measures and wraps the text once and stores the result in the box, so
 * Draw merely replays it. TakeInput reads the frame's input before withholding it from everybody
 * else, and pops the front box when it is dismissed. Layout and Draw rely on the fonts that Show
 * creates.
 */
#include "platform/src/MessageBoxes.h"

#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>

#include <algorithm>

#include "platform/ZRKHgeFont.h"
#include "platform/src/Input.h"
#include "platform/src/SkinColours.h"

namespace platform {

namespace {

using namespace skin;

// The platform's sources are not compiled to code page 936: its own texts are written in it.
constexpr char kFace[] = "\xCB\xCE\xCC\xE5";          // 宋体
constexpr char kButtonCaption[] = "\xC8\xB7\xB6\xA8";  // 确定
constexpr int kFontSize = 14;

constexpr int kPadding = 18;
constexpr int kMinWidth = 320;
constexpr int kMaxTextWidth = 620;
constexpr int kMaxLines = 16;
constexpr int kLineGap = 6;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kEnter = '\r';

// The right and bottom edges lie outside: with x 100 and width 88, columns 100 to 187 hit.
bool Inside(const ScreenRect& r, int x, int y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// Bytes of the character that starts at text[at]: two for a lead byte of code page 936 with its
// trail byte, else one.
std::size_t CharLength(std::string_view text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // A lead byte that ends the text counts as one byte, so substr and the scan never run past the
    // end.
    return lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

MessageBoxService::MessageBoxService() = default;

// Defined here, where ZRKHgeFont is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
MessageBoxService::~MessageBoxService() = default;

bool MessageBoxService::Show(const MessageBoxRecord& record)
{
    // The count includes the box on screen: 33 boxes are one shown and 32 waiting, and the next is
    // refused.
    if (mBoxes.size() > kMaxWaiting) {
        return false;
    }
    if (mFont == nullptr) {
        mFont = std::make_unique<ZRKHgeFont>(kFace, kFontSize, 0, 0, 0);
        mFont->SetColor(kTextColour);
        mTitleFont = std::make_unique<ZRKHgeFont>(kFace, kFontSize, 1, 0, 0);
        mTitleFont->SetColor(kTitleTextColour);
    }
    // Enter can dismiss the last box while the mouse button is still down; a press left over from
    // it must not count for the new box.
    if (mBoxes.empty()) {
        mPressedOnButton = false;
    }
    mBoxes.push_back(Box{record, {}, {}, {}, 0});
    Layout(mBoxes.back());
    return true;
}

void MessageBoxService::Layout(Box& box) const
{
    // Greedy wrapping by measured character widths; a '\n' ends a line.
    const std::string_view text = box.record.text;
    std::string line;
    int lineWidth = 0;
    int widest = 0;
    // Text beyond kMaxLines lines is dropped, which bounds the height of the box.
    for (std::size_t at = 0; at < text.size() && box.lines.size() < kMaxLines;) {
        const std::size_t length = CharLength(text, at);
        const std::string character(text.substr(at, length));
        at += length;
        if (character == "\n") {
            box.lines.push_back(line);
            line.clear();
            lineWidth = 0;
            continue;
        }
        const int width = mFont->getWidth(character);
        // At width 610, a character 14 wide would reach 624 and so starts a new line. The empty
        // test keeps a character wider than the limit from producing blank lines.
        if (lineWidth + width > kMaxTextWidth && !line.empty()) {
            box.lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        line += character;
        lineWidth += width;
        widest = std::max(widest, lineWidth);
    }
    // The last line has no '\n' to end it. Text that does end in '\n' gets no extra blank line.
    if (!line.empty() && box.lines.size() < kMaxLines) {
        box.lines.push_back(line);
    }
    const int lineHeight = mFont->getHeight() + kLineGap;
    const int lines = static_cast<int>(box.lines.size());
    // A widest line of 400 gives 400 + 36 = 436; one of 200 gives 236 and is raised to 320. Two
    // lines of height 20 make the box 24 + 18 + 40 + 18 + 28 + 18 = 146 high.
    box.area.width = std::max(kMinWidth, widest + 2 * kPadding);
    box.area.height = kTitleHeight + kPadding + lines * lineHeight + kPadding + kButtonHeight + kPadding;
    box.area.x = (kScreenWidth - box.area.width) / 2;
    box.area.y = (kScreenHeight - box.area.height) / 2;
    box.captionWidth = mFont->getWidth(kButtonCaption);
    box.button.width = kButtonWidth;
    box.button.height = kButtonHeight;
    box.button.x = box.area.x + (box.area.width - kButtonWidth) / 2;
    box.button.y = box.area.y + box.area.height - kPadding - kButtonHeight;
}

const MessageBoxRecord* MessageBoxService::Shown() const
{
    // The pointer stays valid while further boxes are queued, since a deque's push_back does not
    // move its elements; dismissal or Reset ends it.
    return mBoxes.empty() ? nullptr : &mBoxes.front().record;
}

ScreenRect MessageBoxService::Area() const { return mBoxes.empty() ? ScreenRect{} : mBoxes.front().area; }

ScreenRect MessageBoxService::ButtonArea() const { return mBoxes.empty() ? ScreenRect{} : mBoxes.front().button; }

void MessageBoxService::TakeInput(InputService& input, float scale)
{
    if (mBoxes.empty()) {
        return;
    }
    const ScreenRect& button = mBoxes.front().button;
    // Boxes are laid out in logical pixels: at scale 2, window position 900 tests as 450.
    const bool onButton = Inside(button, static_cast<int>(input.MouseX() / scale), static_cast<int>(input.MouseY() / scale));
    // The press is handled before the release, so a click that falls within one frame still
    // dismisses. A press elsewhere clears the flag, and dragging onto the button then does
    // nothing.
    if (input.WentDown(0)) {
        mPressedOnButton = onButton;
    }
    bool dismissed = input.Char() == kEnter;
    if (input.WentUp(0)) {
        dismissed = dismissed || (mPressedOnButton && onButton);
        mPressedOnButton = false;
    }
    // Withhold clears the presses and the character, so it has to follow the tests above.
    input.Withhold();
    if (dismissed) {
        mBoxes.pop_front();
    }
}

void MessageBoxService::Draw(gcn::Graphics& graphics) const
{
    if (mBoxes.empty()) {
        return;
    }
    const Box& box = mBoxes.front();
    const ScreenRect& a = box.area;
    // The clip area also moves the origin to the box's corner; the coordinates below are relative
    // to it until popClipArea.
    graphics.pushClipArea(gcn::Rectangle(a.x, a.y, a.width, a.height));
    graphics.setColor(kFaceColour);
    graphics.fillRectangle(gcn::Rectangle(0, 0, a.width, a.height));
    graphics.setColor(kTitleColour);
    graphics.fillRectangle(gcn::Rectangle(0, 0, a.width, kTitleHeight));
    graphics.setColor(kFrameColour);
    graphics.drawRectangle(gcn::Rectangle(0, 0, a.width, a.height));
    mTitleFont->drawString(&graphics, box.record.caption.c_str(), 8, (kTitleHeight - mTitleFont->getHeight()) / 2);
    const int lineHeight = mFont->getHeight() + kLineGap;
    int y = kTitleHeight + kPadding;
    for (const std::string& line : box.lines) {
        mFont->drawString(&graphics, line.c_str(), kPadding, y);
        y += lineHeight;
    }
    const ScreenRect& b = box.button;
    // The stored button is in screen coordinates. In a box 320 wide it lands at (320 - 88) / 2 =
    // 116 from the left edge.
    const gcn::Rectangle button(b.x - a.x, b.y - a.y, b.width, b.height);
    graphics.setColor(mPressedOnButton ? kSelectionColour : kButtonColour);
    graphics.fillRectangle(gcn::Rectangle(button.x + 1, button.y + 1, button.width - 2, button.height - 2));
    graphics.setColor(kButtonEdge);
    graphics.drawRectangle(button);
    mFont->drawString(&graphics, kButtonCaption, button.x + (button.width - box.captionWidth) / 2,
                      button.y + (button.height - mFont->getHeight()) / 2);
    graphics.popClipArea();
}

void MessageBoxService::Reset()
{
    mBoxes.clear();
    mFont.reset();
    mTitleFont.reset();
    mPressedOnButton = false;
}

}  // namespace platform
