#pragma once

// Art: the shared look of the pack (a dark-green felt table trimmed in gold) and the drawing
// helpers every image is made from: panels, four-frame button and cell strips, digit strips,
// badges, round icons, text images and the ten cars.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Canvas.h"
#include "tools/TextPainter.h"

namespace pack {

namespace colour {
constexpr Rgba kFeltDark{12, 52, 36};
constexpr Rgba kFelt{20, 78, 52};
constexpr Rgba kFeltLight{36, 110, 74};
constexpr Rgba kGold{212, 172, 60};
constexpr Rgba kGoldLight{243, 216, 124};
constexpr Rgba kGoldPale{255, 238, 178};
constexpr Rgba kGoldDark{128, 92, 28};
constexpr Rgba kCream{250, 244, 226};
constexpr Rgba kInk{24, 22, 20};
constexpr Rgba kRed{176, 30, 30};
constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kBlack{0, 0, 0};
constexpr Rgba kBadgeBlue{30, 110, 200};
constexpr Rgba kBadgeYellow{240, 190, 40};
}  // namespace colour

// Colour of car 1..10 (index car - 1), ten hues far enough apart to tell at a glance.
Rgba CarColour(int car);

// A small deterministic generator (xorshift32): the same seed gives the same pack.
class Random {
public:
    explicit Random(uint32_t seed) : mState(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    // Uniform in [0, 1).
    float Unit();
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint32_t mState;
};

// How a strip's four frames look.
enum class ButtonKind {
    kAction,  // a command: frame 3 is a greyed, disabled button
    kToggle,  // a tab or mode: frame 3 is the chosen one (the client disables the current choice)
    kPrize,   // a claim: amber, so that it stands out of the records it lies on
    kClose,   // a round red button with a cross
    kThumb,   // the rules scroll thumb
    kArrowUp,
    kArrowDown,
};

class Art {
public:
    explicit Art(TextPainter& text) : mText(text) {}

    TextPainter& Text() { return mText; }

    // Felt with a faint weave, seeded so each surface differs but never changes.
    void Felt(Canvas& c, int x, int y, int w, int h, Rgba base, uint32_t seed);
    // A rounded panel with a drop shadow, a gold rim and a fainter inner rim.
    void Panel(Canvas& c, int x, int y, int w, int h, float radius, Paint fill, Rgba rim = colour::kGold);
    // A light parchment panel (popups), with an optional title bar.
    void PopupPanel(Canvas& c, int x, int y, int w, int h, const std::string& title);

    // Four frames of fw x h side by side: normal, hover, pressed, and disabled or chosen.
    Canvas ButtonStrip(int fw, int h, ButtonKind kind, const std::string& label, int labelHeight = 0,
                       int clearRight = 0);
    // Four frames of a betting cell: normal, hover, selected, disabled.
    Canvas CellStrip(int fw, int h);
    // Ten equal cells with the digits 0..9, left to right.
    Canvas DigitStrip(int cellW, int cellH, const TextStyle& style);
    // A pill badge with text; text is drawn in the box (tx, 0, tw, h) of the badge.
    Canvas Badge(int w, int h, Rgba base, const std::string& text, int tx, int tw, Rgba textColour);
    // A round icon with one character.
    Canvas RoundIcon(int w, int h, Rgba base, const std::string& glyph, Rgba glyphColour);
    // Lines of text, one per entry, centred or left-aligned in a transparent image.
    Canvas TextImage(int w, int h, const std::vector<std::string>& lines, const TextStyle& style,
                     Align align = Align::kCentre);

    // A racing car seen from its side, nose to the left, in the box (x, y, w, h), with its number
    // on the body. Wheels are drawn when wheels is set (the race draws spinning tyres itself).
    void Car(Canvas& c, float x, float y, float w, float h, int car, bool wheels);

private:
    void ButtonFrame(Canvas& c, int x, int fw, int h, ButtonKind kind, int state,
                     const std::string& label, int labelHeight);

    TextPainter& mText;
};

}  // namespace pack
