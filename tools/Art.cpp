/*
 * Paints buttons, table cells, digits, badges, icons, panels and cars from shapes, gradients and
 * text. Some methods paint onto a canvas they are given, while those that return a Canvas create
 * one of the requested size and fill it. Strips lay their frames side by side at a fixed pitch, so
 * a user can pick one by offset; button and cell strips have four, chosen by a state index into
 * the look tables. Text is first sized with FitSize and then placed with DrawInBox, both through
 * mText.
 */
#include "tools/Art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pack {

namespace {

constexpr std::array<Rgba, 10> kCarColours = {{
    {250, 204, 20},   // 1 yellow
    {30, 100, 235},   // 2 blue
    {70, 70, 76},     // 3 graphite
    {245, 128, 20},   // 4 orange
    {20, 200, 210},   // 5 cyan
    {120, 60, 220},   // 6 violet
    {200, 200, 205},  // 7 silver
    {225, 30, 36},    // 8 red
    {240, 100, 170},  // 9 pink
    {30, 170, 70},    // 10 green
}};

// One frame of a button or cell: a fill shading from top to bottom, a rim, and the label's colour
// and offset. In the action and prize tables, frame 1 is brighter, frame 2 shades from dark to
// light so that it looks pushed in, and frame 3 is grey.
struct FrameLook {
    Rgba top, bottom, rim, text;
    float rimWidth;
    // Pixels by which the label or arrow moves down; 1 in the pushed-in frames, so the text
    // follows the button.
    int textDy;
};

// Frames 0..3 of the action and toggle buttons; the toggle's last frame is the chosen one.
constexpr FrameLook kActionLooks[4] = {
    {{46, 130, 84}, {16, 72, 46}, colour::kGold, colour::kGoldLight, 1.5f, 0},
    {{72, 172, 112}, {26, 104, 66}, colour::kGoldPale, colour::kWhite, 2.0f, 0},
    {{10, 48, 30}, {32, 100, 64}, colour::kGold, colour::kGoldLight, 1.5f, 1},
    {{96, 100, 98}, {62, 66, 64}, {124, 128, 126}, {178, 180, 178}, 1.0f, 0},
};
constexpr FrameLook kPrizeLooks[4] = {
    {{236, 150, 40}, {176, 86, 12}, colour::kGoldPale, colour::kWhite, 1.5f, 0},
    {{255, 186, 70}, {210, 112, 20}, colour::kWhite, colour::kWhite, 2.0f, 0},
    {{150, 70, 8}, {210, 120, 30}, colour::kGoldPale, colour::kWhite, 1.5f, 1},
    {{96, 100, 98}, {62, 66, 64}, {124, 128, 126}, {178, 180, 178}, 1.0f, 0},
};
// Stands in for the grey frame 3 on toggles, so a toggle has no disabled look.
constexpr FrameLook kChosenLook = {{206, 48, 38}, {122, 16, 14}, colour::kGoldPale, colour::kGoldPale,
                                   2.0f, 0};

constexpr FrameLook kCellLooks[4] = {
    {{24, 88, 60}, {14, 62, 40}, {70, 136, 96}, colour::kWhite, 1.0f, 0},
    {{44, 132, 88}, {24, 98, 64}, colour::kGoldLight, colour::kWhite, 1.5f, 0},
    {{200, 46, 36}, {126, 18, 16}, colour::kGoldPale, colour::kWhite, 2.0f, 0},
    {{54, 60, 57}, {40, 44, 42}, {78, 84, 81}, colour::kWhite, 1.0f, 0},
};

}  // namespace

// Clamped so that any number gives a colour: 0 and below get car 1's yellow, 11 and above car 10's
// green.
Rgba CarColour(int car) { return kCarColours[static_cast<size_t>(std::clamp(car, 1, 10) - 1)]; }

// A xorshift generator: the same seed gives the same sequence, so generated textures are
// repeatable. A state of 1 yields 270369 next. A state of 0 would stay 0 for good, so it must not
// be used as a start.
uint32_t Random::Next()
{
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
}

// Keeps the upper 24 bits, as many as a float holds exactly, and divides by 2^24, so the result is
// at least 0 and stays below 1. Converting all 32 bits could round up to exactly 1.
float Random::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

void Art::Felt(Canvas& c, int x, int y, int w, int h, Rgba base, uint32_t seed)
{
    // One random value is drawn per pixel, row by row, so the texture depends on the seed and on
    // the size; changing the loop order changes the picture.
    Random rng(seed);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Fine noise plus a diagonal weave, with a soft vignette towards the edges.
            const float n = rng.Range(-0.035f, 0.035f) + 0.025f * std::sin((i + j) * 0.9f);
            // Distance to the nearer side, as a share of 15% of the width. The lower bound of 1
            // keeps the divisor from vanishing on very small areas.
            const float ex = std::min(i, w - 1 - i) / std::max(1.0f, w * 0.15f);
            const float ey = std::min(j, h - 1 - j) / std::max(1.0f, h * 0.15f);
            // Strongest at the border, 0.22, and gone 15% of the way in. With w = 200 that zone is
            // 30 px wide, so a pixel 15 px from the left and far from top and bottom is darkened
            // by 0.11.
            const float vignette = 0.22f * (1.0f - std::min(1.0f, std::min(ex, ey)));
            // The noise lies between -0.06 and 0.06; its sign picks the function so that the
            // amount passed is never negative.
            Rgba p = n >= 0 ? Lighter(base, n) : Darker(base, -n);
            p = Darker(p, vignette);
            c.Blend(x + i, y + j, p);
        }
}

// The panel itself is 2 px narrower and lower than w and h, which leaves room for the shadow moved
// right and down. The shadow has to be painted first so that the fill covers most of it.
void Art::Panel(Canvas& c, int x, int y, int w, int h, float radius, Paint fill, Rgba rim)
{
    c.FillRoundRect(x + 2.0f, y + 3.0f, w - 2.0f, h - 2.0f, radius, WithAlpha(colour::kBlack, 90));
    c.FillRoundRect(static_cast<float>(x), static_cast<float>(y), w - 2.0f, h - 2.0f, radius, fill);
    c.StrokeRoundRect(static_cast<float>(x), static_cast<float>(y), w - 2.0f, h - 2.0f, radius, 2.0f, rim);
    c.StrokeRoundRect(x + 3.0f, y + 3.0f, w - 8.0f, h - 8.0f, std::max(0.0f, radius - 3), 1.0f,
                      WithAlpha(rim, 90));
}

void Art::PopupPanel(Canvas& c, int x, int y, int w, int h, const std::string& title)
{
    Panel(c, x, y, w, h, 12, Paint(colour::kCream, Rgba{236, 222, 186}), colour::kGold);
    // Without a title there is no green bar either, just the plain panel.
    if (title.empty())
        return;
    c.FillRoundRect(x + 4.0f, y + 4.0f, w - 10.0f, 28, 9, Paint(Rgba{34, 112, 72}, Rgba{14, 66, 42}));
    TextStyle style;
    style.size = 16;
    style.bold = true;
    style.colour = colour::kGoldLight;
    style.shadow = true;
    mText.DrawInBox(c, title, x + 4, y + 4, w - 10, 28, style);
}

// Paints one frame whose left edge is x and whose top is the canvas top. state must be 0 to 3, as
// it indexes the tables unchecked. Close, thumb and arrow buttons return before the label is
// reached, so a label passed for them is ignored.
void Art::ButtonFrame(Canvas& c, int x, int fw, int h, ButtonKind kind, int state,
                      const std::string& label, int labelHeight)
{
    const float fx = x + 1.0f, fy = 1.0f, w = fw - 2.0f, hh = h - 2.0f;
    if (kind == ButtonKind::kClose) {
        constexpr Rgba kClose[4] = {{196, 48, 38}, {236, 84, 62}, {140, 26, 22}, {110, 112, 110}};
        // Taken from the shorter side, so the button stays a circle in a frame that isn't square.
        // A 24 px frame gives r = 11 and a cross reaching 4.62 px from the centre each way.
        const float r = std::min(fw, h) / 2.0f - 1.0f;
        const float cx = x + fw / 2.0f, cy = h / 2.0f;
        c.FillEllipse(cx, cy, r, r, Paint(Lighter(kClose[state], 0.2f), Darker(kClose[state], 0.25f)));
        c.StrokeEllipse(cx, cy, r, r, 1.5f, state == 3 ? Rgba{150, 150, 150} : colour::kGoldLight);
        const float a = r * 0.42f, lw = std::max(2.0f, r * 0.26f);
        const float dy = state == 2 ? 1.0f : 0.0f;
        c.Line({cx - a, cy - a + dy}, {cx + a, cy + a + dy}, lw, colour::kWhite);
        c.Line({cx - a, cy + a + dy}, {cx + a, cy - a + dy}, lw, colour::kWhite);
        return;
    }
    if (kind == ButtonKind::kThumb) {
        constexpr Rgba kThumb[4] = {colour::kGold, colour::kGoldLight, colour::kGoldPale, {120, 120, 120}};
        // A corner radius of half the width turns the ends into half circles, giving a pill shape.
        c.FillRoundRect(fx, fy, w, hh, w / 2, Paint(Lighter(kThumb[state], 0.25f), Darker(kThumb[state], 0.3f)));
        c.StrokeRoundRect(fx, fy, w, hh, w / 2, 1.0f, colour::kGoldDark);
        for (int k = -1; k <= 1; ++k) {
            const float ly = h / 2.0f + k * 4.0f;
            c.Line({fx + 4, ly}, {fx + w - 4, ly}, 1.2f, colour::kGoldDark);
        }
        return;
    }
    // Prize buttons have their own table, a toggle's frame 3 is the red chosen look, and
    // everything else, including arrows and the other toggle frames, uses the action table.
    const FrameLook& look = kind == ButtonKind::kPrize                     ? kPrizeLooks[state]
                            : (kind == ButtonKind::kToggle && state == 3) ? kChosenLook
                                                                          : kActionLooks[state];
    // At most 8 px, less on low buttons so that the corners don't meet: h = 20 gives 18 / 3 = 6.
    const float radius = std::min(8.0f, hh / 3.0f);
    c.FillRoundRect(fx, fy, w, hh, radius, Paint(look.top, look.bottom));
    // The gloss on the upper part is left out for the pushed-in frame and for frame 3, which makes
    // both look flat.
    if (state != 2 && state != 3)
        c.FillRoundRect(fx + 2, fy + 1.5f, w - 4, hh * 0.45f, radius, WithAlpha(colour::kWhite, 34));
    c.StrokeRoundRect(fx, fy, w, hh, radius, look.rimWidth, look.rim);
    if (kind == ButtonKind::kArrowUp || kind == ButtonKind::kArrowDown) {
        const float cx = x + fw / 2.0f, cy = h / 2.0f + look.textDy;
        const float aw = std::min(w * 0.32f, hh * 0.45f), ah = aw * 0.8f;
        // Flips the triangle: y grows downwards, so with s = -1 the base lies below the centre and
        // the tip above it.
        const float s = kind == ButtonKind::kArrowUp ? -1.0f : 1.0f;
        c.FillPolygon({{cx - aw, cy - s * ah / 2}, {cx + aw, cy - s * ah / 2}, {cx, cy + s * ah / 2}}, look.text);
        return;
    }
    if (label.empty())
        return;
    // A positive labelHeight keeps the label in the upper part of a taller button; 0 or less
    // centres it over the full height.
    const int lh = labelHeight > 0 ? labelHeight : h;
    TextStyle style;
    style.bold = true;
    style.colour = look.text;
    style.shadow = state != 3 || kind == ButtonKind::kToggle;
    // The starting size is 55% of the label height, capped at 26: 30 gives 16, 60 gives 33 and so
    // 26. It has to be set before FitSize, which receives it as part of style.
    style.size = std::min(26, lh * 11 / 20);
    style.size = mText.FitSize(label, fw - 12, lh - 2, style);
    mText.DrawInBox(c, label, x, look.textDy, fw, lh, style);
}

// Frames start every fw pixels but are painted only fw - clearRight wide, which leaves an
// untouched column at the right of each. With fw = 60 and clearRight = 4, frame 1 covers 60 to
// 115.
Canvas Art::ButtonStrip(int fw, int h, ButtonKind kind, const std::string& label, int labelHeight, int clearRight)
{
    Canvas strip(4 * fw, h);
    for (int state = 0; state < 4; ++state)
        ButtonFrame(strip, state * fw, fw - clearRight, h, kind, state, label, labelHeight);
    return strip;
}

Canvas Art::CellStrip(int fw, int h)
{
    Canvas strip(4 * fw, h);
    for (int state = 0; state < 4; ++state) {
        const FrameLook& look = kCellLooks[state];
        const float x = state * fw + 1.0f;
        strip.FillRoundRect(x, 1, fw - 2.0f, h - 2.0f, 5, Paint(look.top, look.bottom));
        // The hatching starts 3 px inside the frame to stay clear of the rim; every seventh
        // diagonal is darkened.
        if (state == 3) {
            // Hatching tells a disabled row apart even in grey.
            for (int j = 3; j < h - 3; ++j)
                for (int i = 3; i < fw - 3; ++i)
                    if ((i + j) % 7 == 0)
                        strip.Blend(state * fw + i, j, WithAlpha(colour::kBlack, 70));
        } else {
            strip.FillRoundRect(x + 2, 2.5f, fw - 6.0f, h * 0.4f, 4, WithAlpha(colour::kWhite, state == 2 ? 30 : 18));
        }
        // Drawn last so that the rim lies over the edges of the fill and the gloss.
        strip.StrokeRoundRect(x, 1, fw - 2.0f, h - 2.0f, 5, look.rimWidth, look.rim);
    }
    return strip;
}

// Digit d fills the cell starting at d * cellW, so a number can be drawn by picking cells by
// offset.
Canvas Art::DigitStrip(int cellW, int cellH, const TextStyle& style)
{
    Canvas strip(10 * cellW, cellH);
    TextStyle fitted = style;
    // Only a starting value for the minimum below. Each digit is measured with the unchanged
    // style, so no result depends on the order in which they are tried.
    fitted.size = mText.FitSize("0", cellW + 2, cellH + 2, style);
    // All ten digits at one size: the widest one decides.
    for (int d = 0; d < 10; ++d)
        fitted.size = std::min(fitted.size, mText.FitSize(std::string(1, static_cast<char>('0' + d)), cellW + 2,
                                                          cellH + 2, style));
    for (int d = 0; d < 10; ++d)
        mText.DrawInBox(strip, std::string(1, static_cast<char>('0' + d)), d * cellW, 0, cellW, cellH, fitted);
    return strip;
}

// The text is confined to tw pixels from tx instead of the whole badge, so a caller can keep part
// of it free. The size is fitted starting from 13.
Canvas Art::Badge(int w, int h, Rgba base, const std::string& text, int tx, int tw, Rgba textColour)
{
    Canvas badge(w, h);
    const float r = h / 2.0f - 1;
    badge.FillRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, Paint(Lighter(base, 0.3f), Darker(base, 0.25f)));
    badge.FillRoundRect(3, 2, w - 6.0f, h * 0.4f, r, WithAlpha(colour::kWhite, 50));
    badge.StrokeRoundRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, r, 1.2f, WithAlpha(colour::kWhite, 200));
    TextStyle style;
    style.bold = true;
    style.colour = textColour;
    style.size = mText.FitSize(text, tw, h - 4, TextStyle{13, textColour, true});
    mText.DrawInBox(badge, text, tx, 0, tw, h, style);
    return badge;
}

Canvas Art::RoundIcon(int w, int h, Rgba base, const std::string& glyph, Rgba glyphColour)
{
    Canvas icon(w, h);
    const float r = std::min(w, h) / 2.0f - 1;
    icon.FillEllipse(w / 2.0f, h / 2.0f, r, r, Paint(Lighter(base, 0.35f), Darker(base, 0.3f)));
    icon.StrokeEllipse(w / 2.0f, h / 2.0f, r, r, 1.5f, colour::kGoldLight);
    TextStyle style;
    style.bold = true;
    style.colour = glyphColour;
    style.shadow = true;
    // Keeps the glyph inside the circle rather than the whole image. A 32 px icon has r = 15, so
    // the glyph starts at size 19 and has to fit 22 by 25 px.
    style.size = mText.FitSize(glyph, static_cast<int>(r * 1.5f), static_cast<int>(r * 1.7f),
                               TextStyle{std::max(8, static_cast<int>(r * 1.3f)), glyphColour, true});
    mText.DrawInBox(icon, glyph, 0, 0, w, h, style);
    return icon;
}

// Splits the height evenly and fits each line by itself, so a long line may come out smaller than
// its neighbours. With no lines the loop never runs, so nothing is divided by zero and the image
// stays empty.
Canvas Art::TextImage(int w, int h, const std::vector<std::string>& lines, const TextStyle& style, Align align)
{
    Canvas image(w, h);
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        TextStyle fitted = style;
        fitted.size = mText.FitSize(lines[static_cast<size_t>(i)], w - 2, h / n, style);
        // Multiplying before dividing spreads the rounding remainder: for h = 50 and three lines
        // the tops are 0, 16 and 33.
        mText.DrawInBox(image, lines[static_cast<size_t>(i)], 1, i * h / n, w - 2, h / n, fitted, align);
    }
    return image;
}

// Parts are placed as fractions of the w by h box through at, so one drawing serves large and
// small cars. Later parts cover earlier ones, so the order of the calls matters.
void Art::Car(Canvas& c, float x, float y, float w, float h, int car, bool wheels)
{
    const Rgba body = CarColour(car);
    auto at = [&](float u, float v) { return Point{x + u * w, y + v * h}; };
    // Shadow on the ground, body, cockpit, rear wing: nose to the left, since the race runs left.
    c.FillEllipse(x + w * 0.5f, y + h * 0.9f, w * 0.5f, h * 0.08f, WithAlpha(colour::kBlack, 70));
    // The outline runs from the nose over the cockpit to the rear wing and back along the
    // underside. The fill and the edge line both use it, so they stay in step when a point is
    // moved.
    const std::vector<Point> hull = {at(0.0f, 0.74f), at(0.05f, 0.56f), at(0.30f, 0.48f), at(0.37f, 0.30f),
                                     at(0.52f, 0.20f), at(0.64f, 0.22f), at(0.72f, 0.42f), at(0.86f, 0.44f),
                                     at(0.88f, 0.08f), at(1.0f, 0.08f), at(1.0f, 0.50f), at(0.97f, 0.84f),
                                     at(0.03f, 0.86f)};
    c.FillPolygon(hull, Paint(Lighter(body, 0.35f), Darker(body, 0.22f)));
    c.StrokeShape(x, y, w, h, [&](float px, float py) { return PolygonDistance(px, py, hull); },
                  std::max(1.0f, h / 30.0f), WithAlpha(Darker(body, 0.6f), 220));
    // Side stripe and the rear wing's end plate.
    c.FillPolygon({at(0.08f, 0.62f), at(0.86f, 0.58f), at(0.86f, 0.66f), at(0.08f, 0.70f)},
                  WithAlpha(colour::kWhite, 90));
    // Whole pixels with a minimum of 1 each way, so the end plate doesn't disappear on a small
    // car.
    c.FillRect(static_cast<int>(x + w * 0.88f), static_cast<int>(y + h * 0.08f),
               std::max(1, static_cast<int>(w * 0.12f)), std::max(1, static_cast<int>(h * 0.08f)),
               Darker(body, 0.5f));
    // Driver's helmet with a visor.
    const Point helmet = at(0.50f, 0.27f);
    c.FillEllipse(helmet.x, helmet.y, h * 0.13f, h * 0.13f, Paint(colour::kWhite, Rgba{190, 190, 196}));
    c.FillEllipse(helmet.x - h * 0.05f, helmet.y, h * 0.07f, h * 0.05f, Rgba{30, 40, 60});
    if (wheels) {
        // Tyre, rim and hub are nested circles around one point, painted from the largest to the
        // smallest.
        for (float u : {0.174f, 0.935f}) {
            const Point hub = at(u, 0.72f);
            const float r = h * 0.22f;
            c.FillEllipse(hub.x, hub.y, r, r, Rgba{24, 24, 26});
            c.FillEllipse(hub.x, hub.y, r * 0.55f, r * 0.55f, Paint(Rgba{210, 210, 214}, Rgba{120, 120, 126}));
            c.FillEllipse(hub.x, hub.y, r * 0.18f, r * 0.18f, Rgba{40, 40, 44});
        }
    } else {
        // Without wheels only dark, slightly transparent discs remain at the same two places along
        // the car, a little higher than the wheels would be.
        for (float u : {0.174f, 0.935f}) {
            const Point hub = at(u, 0.67f);
            c.FillEllipse(hub.x, hub.y, h * 0.2f, h * 0.2f, WithAlpha(Rgba{20, 20, 20}, 200));
        }
    }
    // Number plate on the side pod.
    const float pw = std::max(15.0f, w * 0.2f), ph = std::max(13.0f, h * 0.42f);
    // The plate takes a fifth of the width and 42% of the height but is at least 15 by 13 px, so
    // the number has room on small cars: at w = 60 the fifth would be only 12.
    const Point plate = at(0.62f, 0.62f);
    c.FillRoundRect(plate.x - pw / 2, plate.y - ph / 2, pw, ph, ph / 3, colour::kWhite);
    c.StrokeRoundRect(plate.x - pw / 2, plate.y - ph / 2, pw, ph, ph / 3, std::max(1.0f, h / 40.0f),
                      Darker(body, 0.4f));
    TextStyle style;
    style.bold = true;
    style.colour = colour::kInk;
    // Uses the number as given, while the body colour clamps it: car 11 would show 11 on car 10's
    // green.
    const std::string number = std::to_string(car);
    style.size = mText.FitSize(number, static_cast<int>(pw) - 1, static_cast<int>(ph) + 3,
                               TextStyle{static_cast<int>(ph * 1.1f), colour::kInk, true});
    mText.DrawInBox(c, number, static_cast<int>(plate.x - pw / 2), static_cast<int>(plate.y - ph / 2),
                    static_cast<int>(pw), static_cast<int>(ph), style);
}

}  // namespace pack
