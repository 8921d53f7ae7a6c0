/*
 * Paints the client's still pictures and its animation sheets: table, track strips, headers,
 * panels, podium, icons and effect frames. A painting function makes its own Canvas, draws from
 * back to front so that later shapes cover earlier ones, and returns it by value; nothing is kept
 * between calls. Text and shared panel shapes go through the Art passed in. Some pictures build on
 * others: WatchFrame starts from TableBackground, and GameIcon scales FlagIcon and RaceCar.
 * Coordinates must agree with the places where the client later lays digits, buttons and cars, so
 * a moved box usually means a moved counterpart.
 */
#include "tools/Scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace pack {

namespace {

constexpr float kPi = 3.14159265f;

// The race window on screen: the frame is transparent there.
constexpr int kWindowX = 21, kWindowY = 78, kWindowW = 922, kWindowH = 512;

// Lanes on the track strip: car i (0..9) rides at strip y 142 + 33 i and is 30 high.
constexpr int kLaneTop = 142, kLanePitch = 33;
// The asphalt leaves a margin round the lanes: car 0 covers rows 142 to 171 and car 9 covers 439
// to 468, while the asphalt runs from 138 up to but not including 476.
constexpr int kAsphaltTop = 138, kAsphaltBottom = 476;

// Width of the period header and its overlay.
constexpr int kHeaderW = 196;
// The middle of the records panel's left rim, in the table background; the boards end left of it.
constexpr int kRecordsPanelX = 986;

// Noise without state: the same x, y and seed give the same value, so a picture comes out alike on
// each run. The unsigned arithmetic wraps by design. Keeping 24 bits and dividing by 2^24 gives a
// result from 0 up to but not including 1, which a float holds exactly. Different seeds give
// unrelated patterns for the same position.
float Hash(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0f;
}

// Position in a pattern of n repeats across the track, so that it closes at the 929-pixel wrap.
float Phase(int x, int n) { return static_cast<float>(x) * n / kTrackWidth; }

// Starts from a default TextStyle and sets five fields, so whatever else the struct holds keeps
// its default. The outline width is 0 unless the caller passes one.
TextStyle Style(int size, Rgba colour, bool bold = false, int outline = 0, Rgba outlineColour = colour::kBlack)
{
    TextStyle s;
    s.size = size;
    s.colour = colour;
    s.bold = bold;
    s.outline = outline;
    s.outlineColour = outlineColour;
    return s;
}

// Perceived brightness on the 0 to 255 scale, ignoring alpha. Against the limit of 150 in TextOn,
// pure yellow scores about 226 and gets dark ink, while pure blue scores about 29 and gets white.
float Luminance(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Text that reads on a fill of this colour.
Rgba TextOn(Rgba fill) { return Luminance(fill) > 150 ? colour::kInk : colour::kWhite; }

// The rim and inner ring are derived from the base colour, so one routine serves gold and silver
// alike. The inner ring sits at 62% of the radius: about 5 pixels for a coin of radius 8.
void Coin(Canvas& c, float cx, float cy, float r, Rgba base)
{
    c.FillEllipse(cx, cy, r, r, Paint(Lighter(base, 0.35f), Darker(base, 0.25f)));
    c.StrokeEllipse(cx, cy, r, r, 1.2f, Darker(base, 0.45f));
    c.StrokeEllipse(cx, cy, r * 0.62f, r * 0.62f, 1.0f, WithAlpha(Darker(base, 0.4f), 160));
}

// Fills rows top up to but not including bottom with slanted red and white blocks. There are 32
// colour pairs across the track width, so a block is about 14.5 pixels wide. The canvas is
// expected to be kTrackWidth wide; at another width the blocks would not meet at the edges.
void Kerb(Canvas& c, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < c.Width(); ++x) {
            // Going once round the track adds 32 to p, an even 64 half-steps, so the colour
            // matches at the wrap. The row term slides the pattern about 1.7 pixels left per row.
            // Since p is not negative here, the remainder below is 0 or 1.
            const float p = Phase(x, 32) + (y - top) * 0.06f;
            const bool red = static_cast<int>(std::floor(p * 2)) % 2 == 0;
            c.Set(x, y, red ? Rgba{196, 36, 32} : Rgba{236, 236, 232});
        }
}

}  // namespace

// The full 1280 x 720 table with its fixed captions; values such as balances, odds and records are
// left out. The felt goes down first and the bars and boxes are laid over it. WatchFrame reuses
// the result, so a change here shows up in the race view too.
Canvas TableBackground(Art& art)
{
    Canvas c(1280, 720);
    art.Felt(c, 0, 0, 1280, 720, colour::kFeltDark, 11);
    TextPainter& text = art.Text();

    // Top bar: logo and the game-time plate at the left; tabs and the period header sit on it.
    c.FillRect(0, 0, 1280, 62, Paint(Rgba{6, 28, 18}, Rgba{14, 58, 38}));
    c.FillRect(0, 60, 1280, 2, colour::kGold);
    TextStyle logo = Style(20, colour::kGoldLight, true, 1, Rgba{60, 30, 0});
    text.Draw(c, "Zelvaran", 12, 6, logo);
    text.Draw(c, "赛车", 12 + text.Width("Zelvaran", logo) + 6, 6, Style(20, colour::kWhite, true, 1, Rgba{60, 30, 0}));
    c.FillRoundRect(8, 40, 164, 21, 5, WithAlpha(colour::kBlack, 120));

    // Records panel on the right: header band, eleven rows 40 apart from y 112, page row. Its
    // texts start at x 990 (the period column): a single rim, left of that.
    const Paint recordsFill(Rgba{12, 44, 30}, Rgba{6, 26, 18});
    // The shadow is the panel's shape moved by (2, 3) and has to be painted before the panel,
    // which then hides all but its right and lower edge. The panel spans x 986 to 1277; moving
    // kRecordsPanelX changes the width and keeps the right edge in place.
    c.FillRoundRect(kRecordsPanelX + 2.0f, 69, 1277.0f - kRecordsPanelX, 524, 10, WithAlpha(colour::kBlack, 90));
    c.FillRoundRect(kRecordsPanelX, 66, 1277.0f - kRecordsPanelX, 524, 10, recordsFill);
    c.StrokeRoundRect(kRecordsPanelX, 66, 1277.0f - kRecordsPanelX, 524, 10, 2.0f, colour::kGold);
    // Band and rows start 2 pixels inside the rim and end at x 1272, so with the rim at 986 they
    // are 284 wide.
    constexpr int kBandX = kRecordsPanelX + 2;
    constexpr int kBandW = 1272 - kBandX;
    c.FillRoundRect(kBandX, 72, kBandW, 28, 6, Paint(Rgba{120, 88, 26}, Rgba{70, 48, 10}));
    // Alternating felt shades separate the rows. A stripe is 38 high on a pitch of 40, which
    // leaves a 2-pixel gap between neighbours.
    for (int i = 0; i < 11; ++i) {
        const int y = 112 + 40 * i;
        c.FillRoundRect(kBandX, y, kBandW, 38, 4, WithAlpha(i % 2 == 0 ? colour::kFeltLight : colour::kFelt, 110));
    }
    c.FillRoundRect(kBandX, 548, kBandW, 38, 6, WithAlpha(colour::kBlack, 90));

    // Bottom bar: rule line, player box, caption box, odds box, units entry.
    c.FillRect(0, 592, 1280, 128, Paint(Rgba{10, 40, 26}, Rgba{4, 18, 12}));
    c.FillRect(0, 592, 1280, 2, colour::kGold);
    c.FillRoundRect(190, 596, 760, 18, 5, WithAlpha(colour::kBlack, 110));
    art.Panel(c, 6, 618, 178, 98, 8, Paint(Rgba{16, 64, 42}, Rgba{8, 36, 24}));
    // Two coin marks inside the player box, gold above silver, 23 pixels apart so that each can
    // head a line of its own.
    Coin(c, 29, 657, 8, colour::kGold);
    Coin(c, 29, 680, 8, Rgba{196, 200, 206});
    art.Panel(c, 192, 620, 258, 92, 8, Paint(Rgba{16, 64, 42}, Rgba{8, 36, 24}));
    text.Draw(c, "当前投注", 200, 628, Style(12, colour::kGold));
    art.Panel(c, 456, 620, 206, 68, 8, Paint(Rgba{16, 64, 42}, Rgba{8, 36, 24}));
    text.DrawInBox(c, "当前赔率:", 470, 632, 94, 18, Style(14, colour::kGold), Align::kRight);
    text.DrawInBox(c, "下注", 638, 640, 40, 26, Style(16, colour::kGoldLight, true), Align::kLeft);
    c.FillRoundRect(682, 638, 62, 28, 4, Paint(Rgba{255, 255, 255}, Rgba{230, 230, 222}));
    c.StrokeRoundRect(682, 638, 62, 28, 4, 1.5f, colour::kGold);
    return c;
}

// Starting from the finished table keeps everything outside the bezel identical to the betting
// view, so switching between the two pictures does not shift the surroundings. The inner gold line
// runs 3 pixels outside the window on all four sides: 18 against 21 at the left, 946 against 943
// at the right.
Canvas WatchFrame(Art& art)
{
    Canvas c = TableBackground(art);
    // A bezel round the race window, then the window itself cut clear.
    c.FillRoundRect(10, 68, 944, 530, 10, Paint(Rgba{60, 44, 12}, Rgba{30, 20, 4}));
    c.StrokeRoundRect(10, 68, 944, 530, 10, 2.5f, colour::kGoldLight);
    c.StrokeRoundRect(18, 75, 928, 518, 4, 1.5f, colour::kGold);
    // The cut has to come last: the bezel is a filled shape covering the window area, and anything
    // painted after this would show up on top of the race.
    c.ClearRect(kWindowX, kWindowY, kWindowW, kWindowH);
    return c;
}

// Paints a strip that can be laid end to end with itself. From the top: stand to row 95, wall to
// 125, kerb to 137, asphalt to 475, kerb to 485, then grass to the bottom. Patterns running along
// x use Phase with a whole repeat count, which is what hides the seam; a pattern with a fixed
// pixel pitch would break there. With start set, the same strip gains the starting-line furniture.
Canvas Track(Art& art, bool start)
{
    Canvas c(kTrackWidth, kTrackHeight);
    constexpr std::array<Rgba, 7> kCrowd = {{{220, 60, 50}, {240, 200, 60}, {60, 120, 220}, {240, 240, 240},
                                             {60, 180, 90}, {230, 130, 40}, {160, 80, 200}}};
    // Grandstand: a dark stand with rows of spectators, every seat placed on a 929-periodic grid.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < kTrackWidth; ++x) {
            // Grain of at most 10/255, about 4% lighter. Neighbouring pixels are unrelated, so it
            // shows no seam at the wrap.
            const float n = Hash(x % kTrackWidth, y, 3) * 10.0f;
            const bool rowEdge = (y % 8) == 7;
            // The top six rows form a dark roof edge; below it, the last row of each group of
            // eight is darkened to suggest a step between the tiers.
            const Rgba base = y < 6 ? Rgba{26, 28, 34} : (rowEdge ? Rgba{30, 32, 38} : Rgba{46, 50, 60});
            c.Set(x, y, Lighter(base, n / 255.0f));
        }
    // 116 seats over 929 pixels give a pitch of about 8.01, so the last seat and the first seat of
    // the next strip are as far apart as any two neighbours.
    constexpr int kSeats = 116;
    for (int row = 0; row < 11; ++row)
        for (int k = 0; k < kSeats; ++k) {
            // Leaves roughly 18% of the seats empty. This draw uses another seed than the shirt
            // colour: with a shared seed the skipped low values would be the very ones that select
            // the first colour, and it would not appear at all.
            if (Hash(k, row, 5) < 0.18f)
                continue;
            // Odd rows shift by 1.5 pixels so that the heads do not line up in straight columns.
            const float cx = (k + 0.5f) * kTrackWidth / kSeats + (row % 2) * 1.5f;
            const float cy = 9.0f + row * 8;
            // Scales the noise to an index from 0 to 6; the remainder keeps it in range even if
            // the float product were to round up to 7.
            const Rgba shirt = kCrowd[static_cast<size_t>(Hash(k, row, 7) * kCrowd.size()) % kCrowd.size()];
            c.FillEllipse(cx, cy + 1.5f, 2.6f, 2.2f, shirt);
            c.FillEllipse(cx, cy - 2.0f, 1.5f, 1.5f, Rgba{236, 196, 160});
        }
    // Advertising boards on the wall, clear of the wrap.
    c.FillRect(0, 96, kTrackWidth, 30, Paint(Rgba{20, 60, 40}, Rgba{10, 36, 24}));
    static constexpr const char* kBoards[] = {"Zelvaran 赛车", "十车竞速", "每期开奖", "好运连连"};
    // The start strip keeps the right half of the wall for the start banner and the light post.
    for (int b = 0; b < (start ? 2 : 4); ++b) {
        // Boards start at x 16, 248, 480 and 712. The last one ends at 912, before the strip's
        // edge, so no lettering is split. On the start strip the loop stops after 248, which frees
        // the slot at 480.
        const int x = 16 + 232 * b;
        const Rgba fill = b % 2 == 0 ? Rgba{150, 24, 20} : Rgba{20, 90, 160};
        c.FillRoundRect(x, 99, 200, 24, 3, Paint(Lighter(fill, 0.2f), Darker(fill, 0.2f)));
        c.StrokeRoundRect(x, 99, 200, 24, 3, 1.0f, colour::kGoldLight);
        art.Text().DrawInBox(c, kBoards[b], x, 99, 200, 24, Style(15, colour::kGoldPale, true));
    }
    Kerb(c, 126, kAsphaltTop);
    // Asphalt with periodic grain, lane lines whose dashes close at the wrap.
    for (int y = kAsphaltTop; y < kAsphaltBottom; ++y)
        for (int x = 0; x < kTrackWidth; ++x) {
            // Two layers: speckle of up to 7 levels either way, and a soft wave of 3 levels with
            // three whole periods along the strip, slanted by the row term. Together they keep v
            // between about 52 and 72, so the casts to 8 bits below cannot overflow.
            const float n = (Hash(x, y, 9) - 0.5f) * 14.0f + 3.0f * std::sin(2 * kPi * Phase(x, 3) + y * 0.05f);
            const int v = 62 + static_cast<int>(n);
            c.Set(x, y, Rgba{static_cast<uint8_t>(v), static_cast<uint8_t>(v + 2), static_cast<uint8_t>(v + 6), 255});
        }
    for (int k = 0; k <= 10; ++k) {
        const int y = kLaneTop - 2 + kLanePitch * k - (k == 10 ? 1 : 0);
        const bool edge = k == 0 || k == 10;
        for (int x = 0; x < kTrackWidth; ++x) {
            // The fractional part tells how far x is into its dash. With 31 repeats a dash cycle
            // is about 30 pixels, of which 55% is painted; the two outer lines ignore this and run
            // solid.
            const float f = Phase(x, 31) - std::floor(Phase(x, 31));
            if (edge || f < 0.55f) {
                c.Blend(x, y, Rgba{240, 240, 230, static_cast<uint8_t>(edge ? 230 : 150)});
                c.Blend(x, y + 1, Rgba{240, 240, 230, static_cast<uint8_t>(edge ? 230 : 110)});
            }
        }
    }
    // Faint lane numbers, nearly transparent so that cars stay readable over them. The second
    // column ends at x 654, short of the chequered line at 664 on the start strip.
    for (int lane = 0; lane < 10; ++lane)
        for (int x : {150, 614})
            art.Text().DrawInBox(c, std::to_string(lane + 1), x, kLaneTop + kLanePitch * lane, 40, 30,
                                 Style(22, Rgba{255, 255, 255, 46}, true));
    Kerb(c, kAsphaltBottom, kAsphaltBottom + 10);
    for (int y = kAsphaltBottom + 10; y < kTrackHeight; ++y)
        for (int x = 0; x < kTrackWidth; ++x) {
            // Twelve light and dark pairs give mown stripes of about 39 pixels that close at the
            // wrap, as 24 is an even number of stripes.
            const bool stripe = static_cast<int>(std::floor(Phase(x, 12) * 2)) % 2 == 0;
            // The grain lies between -6% and +6%. Its sign selects Lighter or Darker below, so
            // both receive an amount that is not negative.
            const float n = (Hash(x, y, 13) - 0.5f) * 0.12f;
            const Rgba g = stripe ? Rgba{46, 128, 54} : Rgba{38, 112, 46};
            c.Set(x, y, n >= 0 ? Lighter(g, n) : Darker(g, -n));
        }

    // The plain strip is complete here; what follows would reappear on each repeat if it were part
    // of the looping picture.
    if (!start)
        return c;
    // Start area: chequered line ahead of the grid, a box round each car's start spot, the post
    // the start light hangs on and a banner.
    constexpr int kLineX = 664;
    // Covers rows 140 to 470, from the top lane line to the last row of the bottom one. Integer
    // division rounds -2 / 6 to 0, so the two rows above kLaneTop join the first square instead of
    // starting an odd one.
    for (int y = kLaneTop - 2; y < kLaneTop - 2 + 10 * kLanePitch + 1; ++y)
        for (int x = kLineX; x < kLineX + 12; ++x)
            c.Set(x, y, ((x - kLineX) / 6 + (y - kLaneTop) / 6) % 2 == 0 ? Rgba{245, 245, 245} : Rgba{20, 20, 20});
    // Each box sits 6 pixels further right than the one above it, giving a staggered grid; the
    // first begins at 676, flush with the end of the chequered line. At 98 x 32 a box leaves room
    // round a 92 x 30 race car.
    for (int i = 0; i < 10; ++i)
        c.StrokeRoundRect(676.0f + 6 * i, kLaneTop - 1.0f + kLanePitch * i, 98, 32, 2, 1.5f,
                          Rgba{250, 250, 240, 190});
    c.FillRect(811, 56, 8, 84, Paint(Rgba{150, 150, 156}, Rgba{80, 80, 86}));
    // This is the slot of the third advertising board, which the board loop leaves free when start
    // is set.
    c.FillRoundRect(480, 99, 200, 24, 3, Paint(Rgba{250, 250, 250}, Rgba{210, 210, 210}));
    c.StrokeRoundRect(480, 99, 200, 24, 3, 1.5f, colour::kRed);
    art.Text().DrawInBox(c, "起点 START", 480, 99, 200, 24, Style(16, colour::kRed, true));
    return c;
}

// The canvas is 990 wide but the board covers 984, so the last six columns stay transparent and
// the table's rim shows through there.
Canvas BoardPanel(Art& art)
{
    // The board ends left of the records panel's rim; the rest of its width stays clear.
    constexpr int kBoardW = kRecordsPanelX - 2;
    Canvas c(990, 530);
    art.Felt(c, 0, 0, kBoardW, 530, colour::kFelt, 21);
    c.StrokeRoundRect(2, 2, kBoardW - 4, 526, 10, 3.0f, colour::kGold);
    c.StrokeRoundRect(7, 7, kBoardW - 14, 516, 6, 1.0f, WithAlpha(colour::kGoldLight, 110));
    // A small diamond at each corner, 14 pixels in from the board's edges and 5 pixels from centre
    // to tip. The right-hand pair follows kBoardW, so it moves with the board.
    for (Point p : {Point{14, 14}, Point{kBoardW - 14, 14}, Point{14, 516}, Point{kBoardW - 14, 516}})
        c.FillPolygon({{p.x, p.y - 5}, {p.x + 5, p.y}, {p.x, p.y + 5}, {p.x - 5, p.y}}, colour::kGoldLight);
    return c;
}

Canvas CarNumberHeader(Art& art)
{
    // One pill per board column (cells 84 apart, 80 wide), each in its car's colour.
    Canvas c(830, 24);
    for (int j = 0; j < 10; ++j) {
        const Rgba fill = CarColour(j + 1);
        // The two 30s cancel, so the pills start at 84 j: 0, 84 and so on to 756. The last ends at
        // 816, inside the 830-pixel canvas.
        const float x = 30.0f + 84 * j - 30;
        c.FillRoundRect(x, 1, 60, 22, 11, Paint(Lighter(fill, 0.25f), Darker(fill, 0.2f)));
        c.StrokeRoundRect(x, 1, 60, 22, 11, 1.2f, colour::kGoldLight);
        // TextOn picks ink or white from the pill's own colour, so a changed car colour keeps a
        // readable label.
        art.Text().DrawInBox(c, std::to_string(j + 1) + "号车", static_cast<int>(x), 1, 60, 22,
                             Style(14, TextOn(fill), true));
    }
    return c;
}

// As wide as the race window. The fill's alpha is below 255, so the race shows faintly through
// when the header lies over it.
Canvas WatchHeader(Art& art)
{
    Canvas c(922, 64);
    c.FillRect(0, 0, 922, 64, Paint(Rgba{0, 0, 0, 225}, Rgba{8, 20, 14, 215}));
    c.FillRect(0, 62, 922, 2, colour::kGold);
    art.Text().DrawInBox(c, "期号", 6, 8, 50, 24, Style(14, colour::kGoldLight, true), Align::kLeft);
    art.Text().DrawInBox(c, "状态", 6, 42, 46, 20, Style(14, colour::kGoldLight, true), Align::kLeft);
    c.FillRect(182, 6, 1, 52, WithAlpha(colour::kGold, 120));
    // Ten result boxes; the order digits land at x 199 + 70 i, 40 wide.
    for (int i = 0; i < 10; ++i) {
        // Boxes are 60 wide, so the 40-pixel digits that start 10 further right sit centred in
        // them. The small place number goes to the lower left corner.
        const float x = 189.0f + 70 * i;
        c.FillRoundRect(x, 3, 60, 58, 6, Paint(Rgba{36, 40, 48}, Rgba{12, 14, 18}));
        c.StrokeRoundRect(x, 3, 60, 58, 6, 1.2f, WithAlpha(colour::kGold, 200));
        art.Text().Draw(c, std::to_string(i + 1), static_cast<int>(x) + 2, 46, Style(9, colour::kGold));
    }
    return c;
}

// The open and closed versions share size and panel shape and differ in colour and captions, so
// one can replace the other in place. The captions are aligned towards the gaps where the client's
// digits go.
Canvas PeriodHeader(Art& art, bool open)
{
    // Open: period digits at (75, 0), countdown at (115, 25). Closed: (11, 0) and (140, 25), at
    // most three countdown digits. 196 wide keeps it clear of the records button at x 1000.
    Canvas c(kHeaderW, 60);
    const Paint fill = open ? Paint(Rgba{24, 92, 58}, Rgba{8, 40, 26}) : Paint(Rgba{104, 26, 22}, Rgba{50, 8, 8});
    art.Panel(c, 0, 0, kHeaderW, 60, 8, fill);
    TextPainter& text = art.Text();
    const TextStyle label = Style(14, colour::kGoldLight, true);
    if (open) {
        text.DrawInBox(c, "本期", 6, 0, 64, 24, label, Align::kRight);
        text.DrawInBox(c, "投注剩余", 6, 25, 104, 24, label, Align::kRight);
        // The countdown starts at x 115, so the digits have 53 pixels before this unit sign.
        text.DrawInBox(c, "秒", 168, 25, 18, 24, label, Align::kLeft);
    } else {
        c.FillRoundRect(142, 5, 44, 18, 9, Paint(Rgba{230, 60, 50}, Rgba{160, 20, 16}));
        text.DrawInBox(c, "封盘", 142, 5, 44, 18, Style(12, colour::kWhite, true));
        text.DrawInBox(c, "距开奖", 6, 27, 128, 22, label, Align::kRight);
        // Counting from x 140, three digits have 35 pixels before the sign; a fourth would run
        // into it.
        text.DrawInBox(c, "秒", 175, 27, 16, 22, label, Align::kLeft);
    }
    return c;
}

// Size and fill colours repeat those of the closed PeriodHeader, so that the lower half joins the
// upper one without a visible edge. Change the two together.
Canvas LongWaitHint(Art& art)
{
    // Lies over the closed header when only its upper half is drawn: the upper half stays clear
    // and the lower half completes the panel with the notice.
    Canvas c(kHeaderW, 60);
    art.Panel(c, 0, 0, kHeaderW, 60, 8, Paint(Rgba{104, 26, 22}, Rgba{50, 8, 8}));
    // Clearing comes after the panel, because the panel must be drawn at full height for its
    // shading to match at row 30. The notice starts at that row and is not touched.
    c.ClearRect(0, 0, kHeaderW, 30);
    art.Text().DrawInBox(c, "请等待下期开盘", 4, 30, kHeaderW - 8, 26, Style(14, colour::kGoldPale, true));
    return c;
}

// Three lamps at heights 12, 30 and 48. Red lights the top one and green the bottom one; the
// middle lamp stays dark in both pictures.
Canvas StartLight(bool green)
{
    Canvas c(40, 60);
    c.FillRoundRect(5, 1, 30, 58, 8, Paint(Rgba{50, 52, 58}, Rgba{16, 16, 20}));
    c.StrokeRoundRect(5, 1, 30, 58, 8, 1.5f, Rgba{140, 140, 146});
    const Rgba lit = green ? Rgba{60, 240, 90} : Rgba{255, 50, 40};
    for (int k = 0; k < 3; ++k) {
        const float cy = 12.0f + 18 * k;
        const bool on = green ? k == 2 : k == 0;
        if (on) {
            // A translucent halo goes under the lit lamp. Its radius of 12 just fits: the top halo
            // begins at row 0 and the bottom one ends at row 60.
            c.FillEllipse(20, cy, 12, 12, WithAlpha(lit, 70));
            c.FillEllipse(20, cy, 7.5f, 7.5f, Paint(Lighter(lit, 0.5f), lit));
        } else {
            c.FillEllipse(20, cy, 7, 7, Rgba{40, 40, 44});
            c.StrokeEllipse(20, cy, 7, 7, 1.0f, Rgba{70, 70, 76});
        }
    }
    return c;
}

// Squares of 8 pixels, five across and forty down; the gold borders then cover the outer two
// columns on either side.
Canvas FinishLine()
{
    Canvas c(40, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 40; ++x)
            c.Set(x, y, (x / 8 + y / 8) % 2 == 0 ? Rgba{245, 245, 245} : Rgba{18, 18, 18});
    c.FillRect(0, 0, 2, 320, colour::kGold);
    c.FillRect(38, 0, 2, 320, colour::kGold);
    return c;
}

// The captions end at x 112 and the divider at 116, which keeps them clear of the digits. Two
// digit cells end at 232, inside the 260 width.
Canvas CountdownBackdrop(Art& art)
{
    // Digits land at (120, 15), up to two 56-pixel cells.
    Canvas c(260, 110);
    art.Panel(c, 0, 0, 260, 110, 14, Paint(Rgba{16, 24, 20, 235}, Rgba{4, 8, 6, 235}));
    art.Text().DrawInBox(c, "开赛", 8, 18, 104, 36, Style(26, colour::kGoldLight, true, 1, Rgba{80, 40, 0}));
    art.Text().DrawInBox(c, "倒计时", 8, 56, 104, 36, Style(26, colour::kGoldLight, true, 1, Rgba{80, 40, 0}));
    c.FillRect(114, 14, 2, 82, WithAlpha(colour::kGold, 160));
    return c;
}

Canvas GoSign(Art& art)
{
    Canvas c(120, 80);
    c.FillRoundRect(2, 2, 116, 76, 16, Paint(Rgba{70, 220, 100}, Rgba{14, 130, 44}));
    c.StrokeRoundRect(2, 2, 116, 76, 16, 3.0f, colour::kWhite);
    art.Text().DrawInBox(c, "出发!", 2, 2, 116, 76, Style(36, colour::kWhite, true, 2, Rgba{8, 70, 20}));
    return c;
}

Canvas GainPanel()
{
    Canvas c(200, 160);
    c.FillRoundRect(0, 0, 200, 160, 6, Paint(Rgba{6, 30, 20}, Rgba{2, 14, 10}));
    c.StrokeRoundRect(0, 0, 200, 160, 6, 1.0f, colour::kGold);
    return c;
}

// The range in the caption follows from three different cars out of ten: 1 + 2 + 3 = 6 at the
// lowest and 10 + 9 + 8 = 27 at the highest.
Canvas SumInfoPanel(Art& art)
{
    Canvas c(260, 60);
    art.Panel(c, 0, 0, 260, 60, 8, Paint(Rgba{14, 56, 38}, Rgba{6, 30, 20}));
    art.Text().DrawInBox(c, "冠亚季和值", 0, 4, 258, 26, Style(17, colour::kGoldLight, true));
    art.Text().DrawInBox(c, "前三名车号之和 6～27", 0, 30, 258, 22, Style(13, colour::kWhite));
    return c;
}

Canvas DragonTigerPlaque()
{
    Canvas c(210, 34);
    c.FillRoundRect(1, 1, 208, 32, 8, Paint(Rgba{140, 28, 20}, Rgba{70, 10, 8}));
    c.StrokeRoundRect(1, 1, 208, 32, 8, 1.5f, colour::kGoldLight);
    // The two diamonds mirror each other about the middle, as 14 + 196 is the full width of 210.
    // The space between is left for text.
    for (float x : {14.0f, 196.0f})
        c.FillPolygon({{x, 11}, {x + 6, 17}, {x, 23}, {x - 6, 17}}, colour::kGoldLight);
    return c;
}

Canvas PopupBackdrop(Art& art)
{
    Canvas c(400, 200);
    art.PopupPanel(c, 0, 0, 400, 200, "提 示");
    return c;
}

// The gold body is 496 x 86 on a 500 x 90 canvas; the spare 4 pixels hold the shadow, which is
// drawn first and peeks out at the right and bottom.
Canvas WonBackdrop(Art& art)
{
    // The text image lands at (122, 27) and the amount's digits at (272, 31).
    Canvas c(500, 90);
    c.FillRoundRect(2, 4, 498, 86, 18, WithAlpha(colour::kBlack, 110));
    c.FillRoundRect(0, 0, 496, 86, 18, Paint(Rgba{255, 232, 140}, Rgba{212, 156, 40}));
    c.StrokeRoundRect(0, 0, 496, 86, 18, 3.0f, Rgba{150, 30, 20});
    c.StrokeRoundRect(6, 6, 484, 74, 13, 1.0f, WithAlpha(Rgba{150, 30, 20}, 150));
    // The coins climb from (48, 58) to (80, 34), each covering part of the one before. The
    // character drawn next is centred on the last coin, and that coin ends at x 100, before the
    // text image.
    for (int k = 0; k < 3; ++k)
        Coin(c, 48.0f + 16 * k, 58.0f - 12 * k, 20, colour::kGold);
    art.Text().DrawInBox(c, "金", 60, 14, 40, 40, Style(22, Rgba{150, 30, 20}, true));
    return c;
}

// Only the frame and the empty rows are painted. The title bar stops at x 356 to leave the corner
// free for the close button.
Canvas ChasePanel(Art& art)
{
    // On screen at (400, 170): header line at (40, 30), rows at y 53 + 26 k, row buttons at
    // (295, 50 + 26 k), close button at (364, 6), page controls at y 338.
    Canvas c(400, 380);
    art.Panel(c, 0, 0, 400, 380, 10, Paint(Rgba{16, 62, 42}, Rgba{8, 34, 22}));
    c.FillRoundRect(4, 4, 352, 22, 6, Paint(Rgba{120, 88, 26}, Rgba{70, 48, 10}));
    art.Text().DrawInBox(c, "追号记录", 12, 4, 200, 22, Style(15, colour::kGoldPale, true), Align::kLeft);
    c.FillRect(14, 48, 370, 1, WithAlpha(colour::kGold, 160));
    // Stripes begin 3 pixels above their row's text, 24 high on a pitch of 26. The tenth ends at y
    // 308, leaving a gap before the plate behind the page controls.
    for (int k = 0; k < 10; ++k)
        c.FillRoundRect(14, 50.0f + 26 * k, 370, 24, 3, WithAlpha(k % 2 == 0 ? colour::kFeltLight : colour::kFelt, 120));
    c.FillRoundRect(100, 334, 200, 32, 8, WithAlpha(colour::kBlack, 90));
    return c;
}

// Same build as ChasePanel with a single row: the title bar ends at x 388, short of the close
// button, and the space under the stripe is left for the button that adds a bet.
Canvas ChaseDetailPanel(Art& art)
{
    // On screen at (390, 290): header at (30, 30), texts at y 53, close at (396, 6), add at (175, 95).
    Canvas c(430, 140);
    art.Panel(c, 0, 0, 430, 140, 10, Paint(Rgba{20, 74, 50}, Rgba{10, 40, 26}));
    c.FillRoundRect(4, 4, 384, 22, 6, Paint(Rgba{120, 88, 26}, Rgba{70, 48, 10}));
    art.Text().DrawInBox(c, "追号详情", 12, 4, 200, 22, Style(15, colour::kGoldPale, true), Align::kLeft);
    c.FillRect(12, 48, 404, 1, WithAlpha(colour::kGold, 160));
    c.FillRoundRect(12, 50, 404, 24, 3, WithAlpha(colour::kFeltLight, 120));
    return c;
}

// The dark text frame is the text window grown by 4 pixels on each side: 820 + 8 = 828 and 475 + 8
// = 483. Resizing the window means resizing this frame and the width and minimum height used in
// RulesText.
Canvas RulesBackdrop(Art& art)
{
    // On screen at (58, 60): text window (20, 60) 820 x 475, scroll track (864, 63) 16 x 464,
    // roll buttons at (864, 50) and (864, 527), close button at (821, 5).
    Canvas c(900, 560);
    art.Panel(c, 0, 0, 900, 560, 14, Paint(Rgba{20, 76, 50}, Rgba{8, 36, 24}));
    c.FillRoundRect(6, 6, 886, 44, 10, Paint(Rgba{130, 96, 30}, Rgba{76, 52, 12}));
    art.Text().DrawInBox(c, "游戏规则", 6, 6, 886, 44, Style(24, colour::kGoldPale, true, 1, Rgba{60, 30, 0}));
    c.FillRoundRect(16, 56, 828, 483, 6, Rgba{4, 20, 12});
    c.StrokeRoundRect(16, 56, 828, 483, 6, 1.5f, colour::kGold);
    c.FillRoundRect(864, 63, 16, 464, 8, Rgba{4, 20, 12});
    c.StrokeRoundRect(864, 63, 16, 464, 8, 1.0f, WithAlpha(colour::kGold, 160));
    return c;
}

namespace {

// Lays out the rules text top to bottom on a tall canvas.
class RulesWriter {
public:
    // Keeps references to both arguments, so they must outlive the writer. Blocks appear in the
    // order of the calls, since each one draws at the shared cursor mY and then moves it down.
    RulesWriter(Art& art, Canvas& canvas) : mArt(art), mCanvas(canvas) {}

    // The cursor after the last block, which includes that block's trailing gap. RulesText uses it
    // to decide where to cut the canvas.
    int Y() const { return mY; }

    void Title(const std::string& text)
    {
        mArt.Text().DrawInBox(mCanvas, text, 0, mY, mCanvas.Width(), 40,
                              Style(26, colour::kGoldPale, true, 1, Rgba{70, 40, 0}));
        mY += 50;
    }
    // Adds 10 pixels before the bar, then advances by 40 for a bar 30 high, so there are 10 pixels
    // of air on either side of it.
    void Heading(const std::string& text)
    {
        mY += 10;
        mCanvas.FillRoundRect(kMargin - 8.0f, mY, mCanvas.Width() - 2.0f * kMargin + 16, 30, 6,
                              Paint(Rgba{120, 88, 26}, Rgba{70, 48, 10}));
        mArt.Text().DrawInBox(mCanvas, text, kMargin, mY, 600, 30, Style(19, colour::kGoldPale, true), Align::kLeft);
        mY += 40;
    }
    // Wraps to the canvas width less both margins and the indent, 764 pixels on an 820 canvas with
    // no indent. An empty text still moves the cursor by at least 4 pixels, which is how RulesText
    // makes a gap after a table.
    void Para(const std::string& text, int indent = 0)
    {
        const TextStyle style = Style(16, colour::kCream);
        for (const std::string& line : mArt.Text().Wrap(text, mCanvas.Width() - 2 * kMargin - indent, style)) {
            mArt.Text().Draw(mCanvas, line, kMargin + indent, mY, style);
            mY += kLine;
        }
        mY += 4;
    }
    // A row of a two-column table: a gold label and wrapped white text.
    void Row(const std::string& label, const std::string& text, bool shaded)
    {
        const TextStyle style = Style(16, colour::kWhite);
        // Wrapping comes first because the row's height depends on the number of lines: two lines
        // give 2 x 25 + 6 = 56. The text column is 654 pixels wide on an 820 canvas. The label is
        // not wrapped and has to fit in kLabelWidth.
        const std::vector<std::string> lines = mArt.Text().Wrap(text, mCanvas.Width() - 2 * kMargin - kLabelWidth, style);
        const int h = static_cast<int>(lines.size()) * kLine + 6;
        // The shade starts 3 pixels above the text and is as high as the advance, so it meets the
        // next row's shade exactly. It is painted before the text, which it would otherwise tint.
        if (shaded)
            mCanvas.FillRect(kMargin - 6, mY - 3, mCanvas.Width() - 2 * kMargin + 12, h, WithAlpha(colour::kFeltLight, 90));
        mArt.Text().Draw(mCanvas, label, kMargin, mY, Style(16, colour::kGoldLight, true));
        for (size_t i = 0; i < lines.size(); ++i)
            mArt.Text().Draw(mCanvas, lines[i], kMargin + kLabelWidth, mY + static_cast<int>(i) * kLine, style);
        mY += h;
    }
    // Cells of equal width, several to a row.
    void Grid(const std::vector<std::string>& cells, int columns)
    {
        // Divides by columns, which must therefore be above zero. Four columns on an 820 canvas
        // give 764 / 4 = 191 pixels per cell. Cells fill row by row from the left.
        const int w = (mCanvas.Width() - 2 * kMargin) / columns;
        for (size_t i = 0; i < cells.size(); ++i) {
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            const int x = kMargin + col * w, y = mY + row * (kLine + 6);
            mCanvas.FillRoundRect(x + 2.0f, y - 2.0f, w - 4.0f, kLine + 4.0f, 4, WithAlpha(colour::kFeltLight, (row + col) % 2 ? 70 : 120));
            mArt.Text().DrawInBox(mCanvas, cells[i], x, y - 2, w, kLine + 4, Style(16, colour::kWhite));
        }
        // Rounds the row count up so that a partly filled last row still takes its height: 22
        // cells in 4 columns make 6 rows, and the cursor moves 6 x 31 + 6 = 192.
        mY += static_cast<int>((cells.size() + columns - 1) / columns) * (kLine + 6) + 6;
    }

private:
    static constexpr int kMargin = 28;
    // Line pitch for the 16-size text of paragraphs, rows and grid cells; a larger font there
    // needs a larger pitch.
    static constexpr int kLine = 25;
    static constexpr int kLabelWidth = 110;
    Art& mArt;
    Canvas& mCanvas;
    // Top of the next block. It begins at 18 as the upper margin and grows with each block.
    int mY = 18;
};

// One line of the combination table, as finished display text: the bet's name goes in the label
// column and its payouts in the wrapped column.
struct ComboRule {
    const char* name;
    const char* gains;
};

// RulesText prints these in array order, shading every other row. They are words for the player
// and nothing here calculates with them, so a changed payout has to be typed in by hand.
constexpr ComboRule kComboRules[] = {
    {"冠亚军", "选2中2：55倍；选2中1：2倍"},
    {"前三", "选3中3：160倍；选3中2：10倍；选3中1：2倍"},
    {"前四", "选4中4：350倍；选4中3：20倍；选4中2：5倍；选4中1：2倍"},
    {"前五", "选5中5：500倍；选5中4：30倍；选5中3：8倍；选5中2：3倍；选5中1：2倍"},
    {"前六", "选6中6：10000倍；选6中5：2000倍；选6中4：100倍；选6中3：10倍；选6中2：2倍"},
    {"前七", "选7中7：20000倍；选7中6：4500倍；选7中5：400倍；选7中4：25倍；选7中3：10倍；选7中2：2倍"},
    {"前八", "选8中8：40000倍；选8中7：2000倍；选8中6：500倍；选8中5：100倍；选8中4：20倍；选8中3：10倍；选8中2：2倍"},
    {"前九", "选9中9：80000倍；选9中8：10000倍；选9中7：5000倍；选9中6：250倍；选9中5：50倍；选9中4：10倍；选9中3：5倍；选9中2：2倍"},
    {"前十", "十个名次全部猜中：888888倍；一个都没猜中：2倍"},
    {"精准前二", "冠军、亚军车号与名次完全对应：90倍"},
    {"精准前三", "前三名车号与名次完全对应：700倍"},
    {"精准前四", "前四名车号与名次完全对应：5000倍"},
};

// Indexed by sum minus 6, so the 22 entries cover sums 6 to 27. The table is symmetric: replacing
// each car number n by 11 - n turns a sum s into 33 - s, so 8 and 25 are equally likely and both
// stand at 59.
constexpr int kExactSumOdds[22] = {118, 118, 59, 39, 29, 23, 17, 15, 13, 11, 11,
                                   11, 11, 13, 15, 17, 23, 29, 39, 59, 118, 118};

}  // namespace

// The length of the text is known only after wrapping, so it is laid out on a canvas 3200 high and
// cut afterwards. Text that brings the cursor past 3176 needs a taller canvas, because the cut
// adds 24 pixels below it. The background matches the fill of the text frame in RulesBackdrop.
Canvas RulesText(Art& art)
{
    Canvas tall(820, 3200, Rgba{4, 20, 12});
    RulesWriter w(art, tall);
    w.Title("Zelvaran 赛车 · 游戏规则");
    w.Heading("一、游戏简介");
    w.Para("每期十辆赛车（1号至10号）同场竞速，按冲过终点的先后排出第一名（冠军）至第十名，这个顺序就是本期的开奖结果。"
           "开奖后点击“观看”即可观看本期比赛。");
    w.Para("每注为10000金币；下注后所持金币不得低于20000；领奖后金币若超过20亿，超过的部分将不能到账。");
    w.Heading("二、单注　赔率 9.8倍");
    w.Para("在某一名次上选择一个车号，该名次的车号与所选相同即中奖，收益 = 注数 × 10000 × 9.8 金币。"
           "可在多个名次、多个车号上同时下注。");
    w.Heading("三、组合");
    w.Para("先用右侧的类型按钮选择组合类型，再为前N名各选一辆车（每个名次一辆，车号不能重复），输入注数后确认。"
           "前二至前九：所选车辆中有几辆进入前N名即命中几个，不计顺序；前十：按名次逐一比对；"
           "精准类型：车号与名次全部对应才中奖。收益 = 注数 × 10000 × 倍数。");
    for (size_t i = 0; i < std::size(kComboRules); ++i)
        w.Row(kComboRules[i].name, kComboRules[i].gains, i % 2 == 0);
    w.Para("");
    w.Heading("四、龙虎　赔率均为 1.95倍");
    w.Row("大小", "所选名次的车号6～10为大，1～5为小。", true);
    w.Row("单双", "所选名次的车号为奇数是单，偶数是双。", false);
    w.Row("龙虎", "仅限第一至第五名：第N名的车号大于第(11-N)名的车号为龙，小于为虎（冠军对第十名，亚军对第九名，依此类推）。", true);
    w.Para("");
    w.Heading("五、冠亚季和值");
    w.Para("以前三名（冠军、亚军、季军）的车号之和为准，和值在6～27之间。");
    w.Row("单双", "和值为奇数是单，偶数是双：1.95倍。", true);
    w.Row("区间", "21-27：5倍；13-20：1.5倍；6-12：5倍。", false);
    w.Row("和数", "猜中确切的和值，赔率如下：", true);
    std::vector<std::string> sums;
    // Builds 22 labels in rising order, taking the odds from the table at s - 6; the loop's limits
    // must match the table's size.
    for (int s = 6; s <= 27; ++s)
        sums.push_back("和数" + std::to_string(s) + "　" + std::to_string(kExactSumOdds[s - 6]) + "倍");
    w.Grid(sums, 4);
    w.Heading("六、操作说明");
    w.Para("1. 点击投注格选中，输入注数，再点击“确认”下注；开奖前可继续在其他格上下注。");
    w.Para("2. “追号”列出本期之前的投注，点击“查看”后可用“再次投注”按原样再下一次。");
    w.Para("3. 右侧“下注记录”显示自己的投注与领奖，“往期开奖”显示历史开奖号码。");
    w.Para("4. 组合玩法中，鼠标停在赔率区可查看该类型各命中数的收益。");
    w.Para("5. 本页可拖动右侧滑块、滚动鼠标滚轮或点击上下箭头翻阅。");
    // Keeps the text plus a 24-pixel margin, but at least 475 rows, so that even a short text
    // fills the client's text window.
    return tall.Crop(0, 0, 820, std::max(475, w.Y() + 24));
}

Canvas PodiumBackdrop(Art& art)
{
    // On screen at (20, 77). Cars stand at (100, 353), (340, 363) and (560, 353); the winning-bets
    // table fills x 675..918 from y 63.
    Canvas c(923, 513);
    c.FillRect(0, 0, 923, 513, Paint(Rgba{14, 36, 30}, Rgba{4, 12, 10}));
    // Every second row gets a whitish haze with alpha 4 to 9, which reads as fine scan lines. It
    // goes on before the beams and the floor, so it affects the backdrop alone.
    for (int y = 0; y < 513; y += 2)
        for (int x = 0; x < 923; ++x)
            c.Blend(x, y, Rgba{255, 255, 255, static_cast<uint8_t>(4 + 6 * Hash(x, y, 31))});
    // A place on the podium: the beam's centre line, the height at which it meets its disc, and
    // the disc's half width.
    struct Spot {
        float x, floorY, r;
    };
    // Left to right these are second, first and third place. The middle spot is wider and lower,
    // which brings the winner forward.
    constexpr Spot kSpots[3] = {{100, 418, 92}, {340, 448, 118}, {560, 418, 92}};
    for (const Spot& s : kSpots) {
        // A beam 48 pixels wide at row 60 that opens to the disc's full width at the floor, 236
        // for the middle one. Its alpha goes from 10 to 60.
        c.FillPolygon({{s.x - 24, 60}, {s.x + 24, 60}, {s.x + s.r, s.floorY}, {s.x - s.r, s.floorY}},
                      Paint(Rgba{255, 244, 200, 10}, Rgba{255, 236, 170, 60}));
    }
    // Painted after the beams, so the floor hides the part of the middle beam below row 430. The
    // discs come later still and lie over both. Its width of 660 stops short of the table at 675.
    c.FillRect(0, 430, 660, 83, Paint(Rgba{40, 30, 14}, Rgba{14, 10, 4}));
    c.FillRect(0, 430, 660, 2, colour::kGold);
    static constexpr const char* kPlaces[3] = {"2", "1", "3"};
    for (int k = 0; k < 3; ++k) {
        const Spot& s = kSpots[k];
        c.FillEllipse(s.x, s.floorY, s.r, 16, Paint(Rgba{120, 96, 40}, Rgba{60, 44, 14}));
        c.StrokeEllipse(s.x, s.floorY, s.r, 16, 2.0f, colour::kGoldLight);
        art.Text().DrawInBox(c, kPlaces[k], static_cast<int>(s.x) - 40, static_cast<int>(s.floorY) + 18, 80, 40,
                             Style(30, colour::kGoldLight, true, 1, Rgba{60, 30, 0}));
    }
    // Winning-bets table: total won, title and header (drawn by the client), ten rows 35 apart.
    art.Panel(c, 675, 63, 245, 446, 10, Paint(Rgba{6, 24, 18, 235}, Rgba{2, 10, 8, 235}));
    art.Text().DrawInBox(c, "本期赢得", 684, 72, 110, 24, Style(15, colour::kGoldLight, true), Align::kLeft);
    c.FillRect(684, 124, 228, 1, WithAlpha(colour::kGold, 150));
    // The tenth stripe ends at y 502, inside the panel's lower edge at 509.
    for (int i = 0; i < 10; ++i)
        c.FillRoundRect(680, 157.0f + 35 * i, 234, 30, 4, WithAlpha(i % 2 == 0 ? colour::kFeltLight : colour::kFelt, 110));
    return c;
}

// Scales with the requested size. For 120 x 100 the medal has radius 24 and its centre at y 38,
// and the banner starts at y 64 and is 22 high. The place is meant to be 1 to 3: the clamp covers
// the choice of colour and title, while the digit shows the number as passed.
Canvas PlaceLabel(Art& art, int place, int w, int h)
{
    struct Look {
        Rgba medal;
        const char* title;
    };
    constexpr Look kLooks[3] = {{{240, 196, 40}, "冠军"}, {{200, 204, 212}, "亚军"}, {{200, 120, 60}, "季军"}};
    const Look& look = kLooks[std::clamp(place, 1, 3) - 1];
    Canvas c(w, h);
    // Medal hanging from two ribbons, the title on a banner under it; the car covers the bottom.
    const float cx = w / 2.0f;
    // Based on the smaller side, so the medal stays round and fits in both wide and tall labels.
    const float r = std::min(w, h) * 0.24f;
    const float cy = r + h * 0.14f;
    // The ribbons go first, so that the medal covers the point where their lower ends cross.
    c.FillPolygon({{cx - r * 1.1f, 0}, {cx - r * 0.3f, 0}, {cx + r * 0.2f, cy}, {cx - r * 0.4f, cy}}, Rgba{180, 30, 30});
    c.FillPolygon({{cx + r * 1.1f, 0}, {cx + r * 0.3f, 0}, {cx - r * 0.2f, cy}, {cx + r * 0.4f, cy}}, Rgba{30, 70, 170});
    c.FillEllipse(cx, cy, r, r, Paint(Lighter(look.medal, 0.4f), Darker(look.medal, 0.3f)));
    c.StrokeEllipse(cx, cy, r, r, 2.0f, Darker(look.medal, 0.5f));
    c.StrokeEllipse(cx, cy, r * 0.78f, r * 0.78f, 1.0f, WithAlpha(Darker(look.medal, 0.5f), 160));
    art.Text().DrawInBox(c, std::to_string(place), static_cast<int>(cx - r), static_cast<int>(cy - r),
                         static_cast<int>(2 * r), static_cast<int>(2 * r),
                         Style(static_cast<int>(r * 1.3f), colour::kWhite, true, 1, Darker(look.medal, 0.6f)));
    // The banner takes 22% of the height but not less than 20 pixels, a limit that applies to
    // labels under about 91 high and keeps the title legible.
    const float by = cy + r + 2, bh = std::max(20.0f, h * 0.22f);
    // Six points make a ribbon with notched ends: the middle of each short side is drawn in by 10
    // pixels.
    c.FillPolygon({{4, by}, {w - 4.0f, by}, {w - 14.0f, by + bh / 2}, {w - 4.0f, by + bh}, {4, by + bh}, {14, by + bh / 2}},
                  Paint(Rgba{200, 40, 34}, Rgba{120, 16, 14}));
    art.Text().DrawInBox(c, look.title, 0, static_cast<int>(by), w, static_cast<int>(bh),
                         Style(static_cast<int>(bh * 0.75f), colour::kGoldPale, true, 1, Rgba{80, 10, 0}));
    return c;
}

// The height of 30 is that of a lane's car space, so the picture can be placed at y 142 + 33 i
// without touching the lane lines.
Canvas RaceCar(Art& art, int car)
{
    Canvas c(92, 30);
    art.Car(c, 0, 0, 92, 30, car, false);
    return c;
}

// The number ball ends at row 52 and the car starts at 56, so the two do not overlap. The ball
// uses the car's colour, with the digit's colour chosen by TextOn.
Canvas PodiumCar(Art& art, int car)
{
    Canvas c(240, 140);
    const Rgba fill = CarColour(car);
    c.FillEllipse(120, 27, 25, 25, Paint(Lighter(fill, 0.3f), Darker(fill, 0.25f)));
    c.StrokeEllipse(120, 27, 25, 25, 2.0f, colour::kGoldLight);
    art.Text().DrawInBox(c, std::to_string(car), 95, 2, 50, 50, Style(30, TextOn(fill), true));
    art.Car(c, 4, 56, 232, 80, car, true);
    return c;
}

Canvas FlagIcon()
{
    // Narrow: the "已选" text beside it starts after five spaces, about 20 pixels on.
    Canvas c(18, 22);
    c.Line({2.5f, 1}, {2.5f, 21}, 2.0f, Rgba{230, 230, 230});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) {
            // The shift depends on x alone, so a column moves as a whole and the cloth has no
            // holes. With at most 1.2 pixels either way the cloth stays within rows 0 to 14.
            const float wave = 1.2f * std::sin(x * 0.5f);
            const int yy = static_cast<int>(y + 2 + wave);
            c.Blend(4 + x, yy, (x / 3 + y / 3) % 2 == 0 ? colour::kWhite : colour::kInk);
        }
    return c;
}

Canvas GameIcon(Art& art)
{
    // The window's icon: a chequered flag over a race car on the table's felt.
    Canvas c(64, 64);
    c.FillRoundRect(1, 1, 62, 62, 12, Paint(colour::kFeltLight, colour::kFeltDark));
    c.StrokeRoundRect(1, 1, 62, 62, 12, 3.0f, colour::kGold);
    // 27 x 33 is the 18 x 22 flag enlarged by exactly 1.5, and 52 x 17 is the 92 x 30 car at about
    // 0.57, so neither is visibly distorted.
    c.DrawScaled(FlagIcon(), 20, 6, 27, 33);
    c.DrawScaled(RaceCar(art, 1), 6, 40, 52, 17);
    return c;
}

Canvas OkIcon()
{
    Canvas c(48, 48);
    c.FillEllipse(24, 24, 22, 22, Paint(Rgba{90, 220, 110}, Rgba{20, 140, 50}));
    c.StrokeEllipse(24, 24, 22, 22, 2.0f, colour::kWhite);
    // The two strokes of the tick share the point (21, 33), so their thick ends merge into one
    // corner.
    c.Line({13, 25}, {21, 33}, 5.0f, colour::kWhite);
    c.Line({21, 33}, {36, 16}, 5.0f, colour::kWhite);
    return c;
}

Canvas FrameDecoration()
{
    Canvas c(200, 120);
    c.StrokeRoundRect(2, 2, 196, 116, 10, 3.0f, colour::kGold);
    c.StrokeRoundRect(8, 8, 184, 104, 6, 1.0f, colour::kGoldLight);
    return c;
}

// The marks' heights follow h while the dot size and line width are fixed, so the sign is suited
// to small digit heights. With colon false it paints a dash.
Canvas TimeSign(bool colon, int w, int h)
{
    Canvas c(w, h);
    const float cx = w / 2.0f;
    if (colon) {
        c.FillEllipse(cx, h * 0.33f, 1.7f, 1.7f, colour::kGoldLight);
        c.FillEllipse(cx, h * 0.72f, 1.7f, 1.7f, colour::kGoldLight);
    } else {
        c.Line({1.5f, h * 0.55f}, {w - 1.5f, h * 0.55f}, 2.0f, colour::kGoldLight);
    }
    return c;
}

// Lays the frames side by side in one row. The cloth takes what the pole leaves of the cell's
// width, so fw has to be more than 9, and its last column ends 2 pixels before the next cell.
Canvas FlagSheet(int fw, int fh, int frames)
{
    Canvas c(fw * frames, fh);
    const int clothX = 7, clothW = fw - clothX - 2, clothH = fh / 2 - 2;
    for (int k = 0; k < frames; ++k) {
        const int x0 = k * fw;
        c.Line({x0 + 5.0f, 2}, {x0 + 5.0f, fh - 2.0f}, 3.0f, Rgba{200, 200, 206});
        c.FillEllipse(x0 + 5.0f, 3, 2.5f, 2.5f, colour::kGold);
        for (int u = 0; u < clothW; ++u) {
            // A wave that runs away from the pole, one period over the loop of frames.
            const float amp = 3.0f * u / clothW;
            // A fold is 18 pixels long. Over the whole sheet the frame term adds up to one full
            // turn, so the frame after the last would equal frame 0. With 8 frames each step is 45
            // degrees.
            const float theta = 2 * kPi * (u / 18.0f - static_cast<float>(k) / frames);
            const float off = amp * std::sin(theta);
            // The cosine of the same angle follows the slope of the wave, so light and dark travel
            // with the folds. Lightening is halved below, since the cloth darkens by up to 25% but
            // lightens by 12.5% at most.
            const float shade = 0.25f * std::cos(theta);
            for (int v = 0; v < clothH; ++v) {
                const bool white = (u / 5 + v / 5) % 2 == 0;
                Rgba p = white ? Rgba{245, 245, 245} : Rgba{20, 20, 20};
                p = shade >= 0 ? Lighter(p, shade * 0.5f) : Darker(p, -shade);
                c.Blend(x0 + clothX + u, static_cast<int>(std::lround(4 + v + off)), p);
            }
        }
    }
    return c;
}

// Cells are filled row by row, k % columns across and k / columns down. The cell width must exceed
// 40, because the streaks' starting range is fw - 40.
Canvas SpeedTrailSheet(int fw, int fh, int columns, int rows)
{
    Canvas c(fw * columns, fh * rows);
    for (int k = 0; k < columns * rows; ++k) {
        const int x0 = (k % columns) * fw, y0 = (k / columns) * fh;
        // Seeding by cell number means a cell's streaks do not depend on the ones drawn before it,
        // and adding cells leaves the existing ones as they are.
        Random rng(101 + k);
        for (int s = 0; s < 7; ++s) {
            const float y = y0 + 3 + rng.Range(0, fh - 6.0f);
            const float len = rng.Range(18, 46);
            // The remainder folds the start back into the cell, between 30 pixels from its left
            // edge and 10 from its right. The k term moves the streaks along from frame to frame.
            const float start = x0 + 30 + std::fmod(rng.Range(0, 40) + k * 9.0f, fw - 30 - 10.0f);
            // Stops the streak at the cell's edge, so that it does not appear in the neighbouring
            // frame.
            const float end = std::min(x0 + fw - 1.0f, start + len);
            // The alpha falls from 190 towards 0 over the full length: a streak 40 long has 95 at
            // pixel 20. One stopped by the cell's edge is cut off mid-fade, not squeezed.
            for (float x = start; x < end; x += 1.0f)
                c.Blend(static_cast<int>(x), static_cast<int>(y),
                        Rgba{255, 255, 255, static_cast<uint8_t>(190 * (1.0f - (x - start) / len))});
        }
    }
    return c;
}

Canvas TyreSheet(int fw, int fh, int frames)
{
    Canvas c(fw * frames, fh);
    const float r = std::min(fw, fh) / 2.0f - 0.5f;
    for (int k = 0; k < frames; ++k) {
        const float cx = k * fw + fw / 2.0f, cy = fh / 2.0f;
        c.FillEllipse(cx, cy, r, r, Rgba{22, 22, 24});
        c.FillEllipse(cx, cy, r * 0.62f, r * 0.62f, Paint(Rgba{220, 220, 226}, Rgba{130, 130, 136}));
        // Three spokes, turned a third of their spacing per frame.
        for (int s = 0; s < 3; ++s) {
            // Over the whole sheet the spokes turn by 120 degrees, where three equal spokes look
            // the same as at the start, so the loop closes. With 4 frames a step is 30 degrees.
            const float a = 2 * kPi * (s / 3.0f + static_cast<float>(k) / (3.0f * frames));
            c.Line({cx, cy}, {cx + r * 0.6f * std::cos(a), cy + r * 0.6f * std::sin(a)}, 1.4f, Rgba{40, 40, 44});
        }
        // The hub covers the point where the spokes meet, so it is drawn after them.
        c.FillEllipse(cx, cy, 1.2f, 1.2f, Rgba{40, 40, 44});
    }
    return c;
}

Canvas RibbonSheet(int fw, int fh, int columns, int rows, int frames)
{
    // Confetti and ribbons falling across the cell; each piece falls a whole number of cell
    // heights over the loop so the animation repeats without a jump.
    Canvas c(fw * columns, fh * rows);
    constexpr std::array<Rgba, 6> kColours = {{{240, 60, 50}, {250, 210, 50}, {60, 150, 240},
                                               {80, 210, 110}, {240, 120, 200}, {255, 255, 255}}};
    // The starting state of one falling piece; its position in any frame is calculated from this
    // and the time, so nothing is updated between frames. x and y are relative to the cell, spin
    // is the angle at time 0, and laps must stay whole for the loop to close.
    struct Piece {
        float x, y, sway, spin, w, h;
        int laps;
        Rgba colour;
        bool ribbon;
    };
    std::vector<Piece> pieces;
    // One generator, used once before the frames, so all frames show the same 64 pieces. The order
    // of the draws matters: an extra draw in the loop changes the pieces that come after it.
    Random rng(4242);
    for (int i = 0; i < 64; ++i) {
        Piece p;
        p.x = rng.Range(0, static_cast<float>(fw));
        p.y = rng.Range(0, static_cast<float>(fh));
        p.sway = rng.Range(2, 9);
        p.spin = rng.Range(0, 2 * kPi);
        // Pieces 0, 6, 12 and on to 60 are ribbons, 11 of the 64; they are narrow and long, the
        // rest small confetti.
        p.ribbon = i % 6 == 0;
        p.w = p.ribbon ? 4 : rng.Range(5, 9);
        p.h = p.ribbon ? rng.Range(22, 34) : rng.Range(4, 7);
        p.laps = 1 + static_cast<int>(rng.Unit() * 2);
        p.colour = kColours[static_cast<size_t>(rng.Unit() * kColours.size()) % kColours.size()];
        pieces.push_back(p);
    }
    for (int k = 0; k < frames; ++k) {
        const int x0 = (k % columns) * fw, y0 = (k / columns) * fh;
        const float t = static_cast<float>(k) / frames;
        for (const Piece& p : pieces) {
            const float span = fh + 30.0f;
            // The path is 30 pixels longer than the cell, 15 above and 15 below, so a piece jumps
            // back to the top while its centre is out of view. At t = 1 it would have moved by
            // laps whole spans and be back at its start.
            const float y = std::fmod(p.y + t * p.laps * span, span) - 15;
            // Two turns per lap, again a whole number over the loop. The sideways sway uses the
            // same angle and therefore closes as well.
            const float a = p.spin + 2 * kPi * t * p.laps * 2;
            const float x = p.x + p.sway * std::sin(a);
            const float ca = std::cos(a), sa = std::sin(a);
            // Confetti changes width between 0.2 and 1.2 of its size as it turns, which looks like
            // tumbling; ribbons keep theirs.
            const float hw = p.w / 2 * (p.ribbon ? 1.0f : std::fabs(ca) + 0.2f), hh = p.h / 2;
            std::vector<Point> quad;
            for (Point q : {Point{-hw, -hh}, Point{hw, -hh}, Point{hw, hh}, Point{-hw, hh}}) {
                // A mix of rotation and the unturned shape, so pieces tilt and shrink rather than
                // spin flat. At angle 0 a corner keeps its place; at half a turn both coordinates
                // shrink to 0.4.
                const float rx = q.x * ca * 0.3f - q.y * sa * 0.3f + q.x * 0.7f;
                const float ry = q.x * sa * 0.3f + q.y * (0.7f + 0.3f * ca);
                quad.push_back({x0 + x + rx, y0 + y + ry});
            }
            // Keep each piece inside its own cell.
            bool inside = true;
            // A piece with a corner outside is left out whole, not clipped, since it would
            // otherwise be painted into the neighbouring frame. This also hides the jump from
            // bottom to top.
            for (Point q : quad)
                inside = inside && q.x >= x0 && q.x < x0 + fw && q.y >= y0 && q.y < y0 + fh;
            if (inside)
                c.FillPolygon(quad, p.colour);
        }
    }
    return c;
}

}  // namespace pack
