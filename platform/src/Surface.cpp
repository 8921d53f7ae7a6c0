/*
 * Turns drawing calls into Command records and sends them to an SDL renderer, at once or a frame
 * at a time. While recording, Emit stores the commands in mFrame; EndRecording tells whether they
 * differ from mShown, the frame replayed last, and Replay draws them and swaps the two lists.
 * Replay redraws just the changed areas when FindDamage reckons that cheaper, and the whole frame
 * otherwise. A recorded frame runs through BeginRecording, the drawings between _beginDraw and
 * _endDraw, EndRecording and Replay. The shortcuts rest on the bounds and the exact flag that
 * SetBounds gives a command before it is stored or run.
 */
#include "platform/src/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/HGEImage.h"
#include "platform/src/ImageCache.h"
#include "platform/src/Texture.h"

namespace platform {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Side of the squares in which the screen's cover by opaque drawings is tracked.
constexpr int kCoverCell = 16;

}  // namespace

// The cover grid is rounded up, so a partly used cell at the right or bottom edge still has an
// entry: a height of 600 gives (600 + 15) / 16 = 38 rows, the last one 8 pixels high.
Surface::Surface(SDL_Renderer* renderer, int width, int height)
    : mRenderer(renderer),
      mWidth(width),
      mHeight(height),
      mColor(0, 0, 0, 255),
      mCoverColumns((width + kCoverCell - 1) / kCoverCell),
      mCovered(static_cast<size_t>(mCoverColumns) * static_cast<size_t>((height + kCoverCell - 1) / kCoverCell))
{
    // One more than the limit, because AddDamage appends an area before it checks the count.
    mDamage.reserve(kMaxDamage + 1);
}

// Tells Replay whether the clear before a whole frame can be left out. A cell counts as covered
// when a single opaque drawing holds it entirely; two drawings that meet inside a cell leave it
// unmarked, which costs an unneeded clear but no wrong pixel.
bool Surface::FrameCoversScreen()
{
    if (!mPixelExact || mCovered.empty()) {
        return false;
    }
    std::fill(mCovered.begin(), mCovered.end(), uint8_t{0});
    const int rows = static_cast<int>(mCovered.size()) / mCoverColumns;
    for (const Command& c : mFrame) {
        // Bounds of an exact copy or fill are what it draws.
        if (c.blend != SDL_BLENDMODE_NONE || !c.exact || (c.op != Command::kCopy && c.op != Command::kFill)) {
            continue;
        }
        const SDL_Rect& cut = c.bounds;
        if (SDL_RectEmpty(&cut)) {
            continue;
        }
        // The cells wholly inside; a cell cut by the screen's edge counts to that edge.
        const int x0 = (cut.x + kCoverCell - 1) / kCoverCell;
        // Starts round up and ends round down, so partly covered cells stay out. Across, a fill at
        // x = 10 with width 100 gives x0 = 25 / 16 = 1 and x1 = 110 / 16 = 6: cells 1 to 5, which
        // are pixels 16 to 95.
        const int y0 = (cut.y + kCoverCell - 1) / kCoverCell;
        const int right = cut.x + cut.w;
        const int bottom = cut.y + cut.h;
        const int x1 = right >= mWidth ? mCoverColumns : right / kCoverCell;
        const int y1 = bottom >= mHeight ? rows : bottom / kCoverCell;
        for (int y = std::max(y0, 0); y < y1; ++y) {
            for (int x = std::max(x0, 0); x < x1; ++x) {
                mCovered[static_cast<size_t>(y) * mCoverColumns + x] = 1;
            }
        }
    }
    return std::find(mCovered.begin(), mCovered.end(), uint8_t{0}) == mCovered.end();
}

void Surface::_beginDraw()
{
    // A drawing that left areas pushed must not shift the next frame.
    while (!mClipStack.empty()) {
        mClipStack.pop();
    }
    // The base area for the frame's drawings. ApplyClip refuses to draw on an empty stack, so
    // without this push nothing would appear.
    pushClipArea(gcn::Rectangle(0, 0, mWidth, mHeight));
}

void Surface::_endDraw()
{
    while (!mClipStack.empty()) {
        mClipStack.pop();
    }
    // During recording the renderer's clip has not been touched; Replay resets it after its own
    // drawing.
    if (!mRecording) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

void Surface::BeginRecording()
{
    mFrame.clear();
    mRecording = true;
}

// Returns true when the frame has to be replayed. On false mFrame is not swapped, and mShown still
// describes the screen.
bool Surface::EndRecording()
{
    mRecording = false;
    // The byte comparison works because Blank zeroes a command before its fields are set, padding
    // included. The test for an empty frame keeps memcmp away from the data pointer of an empty
    // vector.
    const bool same = mShownValid && mFrame.size() == mShown.size() &&
                      (mFrame.empty() || std::memcmp(mFrame.data(), mShown.data(), mFrame.size() * sizeof(Command)) == 0);
    return !same;
}

void Surface::Replay()
{
    // FindDamage compares with mShown, so it is asked only while mShown matches the target. If it
    // finds no difference, mDamage stays empty and the partial path draws nothing.
    mPartial = mPixelExact && mShownValid && FindDamage();
    if (mPartial) {
        for (const SDL_Rect& area : mDamage) {
            // The area anew from the clear up, every drawing cut to it: the same pixels there as
            // drawing the whole frame, and the rest of the screen already shows them. What the
            // last few opaque drawings in the area hide together is not drawn.
            const size_t first = FirstSeen(area);
            SDL_RenderSetClipRect(mRenderer, &area);
            // FirstSeen returns 0 when nothing hides the area, and also when the very first
            // command completes the cover; in the second case the clear is merely superfluous.
            if (first == 0) {
                Clear(area);
            }
            for (size_t k = first; k < mFrame.size(); ++k) {
                const Command& command = mFrame[k];
                SDL_Rect cut;
                if (SDL_HasIntersection(&command.bounds, &area) && SDL_IntersectRect(&command.clip, &area, &cut)) {
                    Execute(command, cut);
                }
            }
        }
    } else {
        if (!FrameCoversScreen()) {
            SDL_RenderSetClipRect(mRenderer, nullptr);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
            SDL_RenderClear(mRenderer);
        }
        for (const Command& command : mFrame) {
            Execute(command, command.clip);
        }
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // mShown now holds what the target shows. The older list lands in mFrame, where BeginRecording
    // empties it and its storage is used again.
    mFrame.swap(mShown);
    mShownValid = true;
}

namespace {

// True when the rectangles together hold every pixel of target.
bool CoveredBy(const SDL_Rect& target, const SDL_Rect* rects, size_t count)
{
    // Ends the recursion for the empty strips made below, which need no cover.
    if (SDL_RectEmpty(&target)) {
        return true;
    }
    if (count == 0) {
        return false;
    }
    SDL_Rect cut;
    if (!SDL_IntersectRect(&target, &rects[0], &cut)) {
        return CoveredBy(target, rects + 1, count - 1);
    }
    // What the first leaves of target, in up to four strips, for the others to hold.
    const int right = target.x + target.w;
    const int bottom = target.y + target.h;
    // For a target of 100 x 100 at the origin and a first rectangle holding its left 60 columns,
    // the top, bottom and left strips are empty. Only {60, 0, 40, 100} is left for the other
    // rectangles to cover.
    const SDL_Rect strips[4] = {
        {target.x, target.y, target.w, cut.y - target.y},
        {target.x, cut.y + cut.h, target.w, bottom - (cut.y + cut.h)},
        {target.x, cut.y, cut.x - target.x, cut.h},
        {cut.x + cut.w, cut.y, right - (cut.x + cut.w), cut.h},
    };
    for (const SDL_Rect& strip : strips) {
        if (!CoveredBy(strip, rects + 1, count - 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Finds the command from which Replay may start drawing an area. It walks from the newest command
// back and collects opaque pieces until they cover the area together. If command 12 fills the left
// half and command 9 the right half, it returns 9: commands 0 to 8 cannot be seen there, while
// those from 9 on, see-through ones included, are still drawn in order.
size_t Surface::FirstSeen(const SDL_Rect& area) const
{
    // An exact copy or fill without blending sets every pixel of its bounds, whatever lies beneath.
    constexpr size_t kOpaqueLooked = 4;
    SDL_Rect opaque[kOpaqueLooked];
    size_t seen = 0;
    for (size_t k = mFrame.size(); k-- > 0 && seen < kOpaqueLooked;) {
        const Command& c = mFrame[k];
        SDL_Rect cut;
        // The op has to be tested besides the blend mode: a kText command keeps the zero from
        // Blank, which equals SDL_BLENDMODE_NONE, though its texture may well be blended.
        if (!c.exact || c.blend != SDL_BLENDMODE_NONE || (c.op != Command::kCopy && c.op != Command::kFill) ||
            !SDL_IntersectRect(&c.bounds, &area, &cut)) {
            continue;
        }
        opaque[seen++] = cut;
        if (CoveredBy(area, opaque, seen)) {
            return k;
        }
    }
    return 0;
}

// Fills a rectangle instead of calling SDL_RenderClear, which ignores the clip and would wipe the
// whole target, including the parts a partial replay leaves standing.
void Surface::Clear(const SDL_Rect& area)
{
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderFillRect(mRenderer, &area);
}

namespace {

// The smallest rectangle holding both (either may be empty).
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Adds an area to mDamage and keeps two rules: no two areas there overlap, and there are at most
// kMaxDamage of them once it returns. Without the first, pixels would be drawn and counted twice.
void Surface::AddDamage(const SDL_Rect& bounds)
{
    if (SDL_RectEmpty(&bounds)) {
        return;
    }
    SDL_Rect area = bounds;
    // Overlapping areas become one.
    for (size_t i = 0; i < mDamage.size();) {
        if (SDL_HasIntersection(&mDamage[i], &area)) {
            area = Union(area, mDamage[i]);
            // The last entry fills the gap, as the order of areas does not matter. The search
            // starts again from 0 because the grown area may now reach one it had already passed.
            mDamage[i] = mDamage.back();
            mDamage.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    mDamage.push_back(area);
    if (mDamage.size() <= kMaxDamage) {
        return;
    }
    // Past the limit, the two areas whose union adds the least join.
    auto size = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    size_t best = 0;
    size_t other = 1;
    // The areas do not overlap here, so a union is at least as large as its two parts and added
    // cannot be negative; -1 therefore marks that no pair has been chosen. Two 10 x 10 areas with
    // a gap of 10 between them have a union of 30 x 10 and add 300 - 200 = 100.
    long least = -1;
    for (size_t a = 0; a < mDamage.size(); ++a) {
        for (size_t b = a + 1; b < mDamage.size(); ++b) {
            const long added = size(Union(mDamage[a], mDamage[b])) - size(mDamage[a]) - size(mDamage[b]);
            if (least < 0 || added < least) {
                least = added;
                best = a;
                other = b;
            }
        }
    }
    const SDL_Rect joined = Union(mDamage[best], mDamage[other]);
    // The higher index goes first: best is smaller than other, so it still names the same area
    // after the first removal.
    mDamage[other] = mDamage.back();
    mDamage.pop_back();
    mDamage[best] = mDamage.back();
    mDamage.pop_back();
    // The joined area may overlap others, so it takes the full path again. Two areas were removed
    // for the one added, so the recursion comes to an end.
    AddDamage(joined);
}

// Fills mDamage with the areas where mFrame and mShown may differ, and returns whether redrawing
// just those is cheaper than drawing the whole frame. It has three steps: compare the command
// lists, widen the areas for drawings that must not be cut, and estimate the cost.
bool Surface::FindDamage()
{
    mDamage.clear();
    // The two frames walked side by side; where they part, the nearest drawing each way that the
    // other frame also has within a few steps joins them again. Drawings in both, in the same
    // order, give a pixel outside every other drawing's bounds the same value as before.
    const size_t now = mFrame.size();
    const size_t last = mShown.size();
    auto same = [this](size_t i, size_t j) { return std::memcmp(&mFrame[i], &mShown[j], sizeof(Command)) == 0; };
    constexpr size_t kLookAhead = 32;
    size_t i = 0;
    size_t j = 0;
    while (i < now && j < last) {
        if (same(i, j)) {
            ++i;
            ++j;
            continue;
        }
        size_t added = 0;    // drawings only the new frame has before they join again
        size_t removed = 0;  // drawings only the last frame had
        bool joined = false;
        // Last frame A B C and new frame A X B C part at X against B. At step 1 the new frame's B
        // matches, so added = 1, X's bounds are damaged and the walk goes on with B in both.
        for (size_t step = 1; step <= kLookAhead && !joined; ++step) {
            if (i + step < now && same(i + step, j)) {
                added = step;
                joined = true;
            } else if (j + step < last && same(i, j + step)) {
                removed = step;
                joined = true;
            }
        }
        if (!joined) {
            // One drawing took another's place, as when A B C becomes A Y C. Both move on by one,
            // damaging the old bounds, where B must vanish, and the new ones, where Y must appear.
            added = 1;
            removed = 1;
        }
        for (; added > 0; --added, ++i) {
            AddDamage(mFrame[i].bounds);
        }
        for (; removed > 0; --removed, ++j) {
            AddDamage(mShown[j].bounds);
        }
    }
    // Whatever is left in either list has no partner in the other, so its bounds are damaged as
    // well.
    for (; i < now; ++i) {
        AddDamage(mFrame[i].bounds);
    }
    for (; j < last; ++j) {
        AddDamage(mShown[j].bounds);
    }
    // A drawing that a cut would change (scaled, rotated, a line) is drawn whole or not at all:
    // an area it reaches into grows to hold it.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < mDamage.size() && !grown; ++i) {
            for (const Command& command : mFrame) {
                if (!command.exact && SDL_HasIntersection(&command.bounds, &mDamage[i]) &&
                    !Contains(mDamage[i], command.bounds)) {
                    const SDL_Rect area = Union(mDamage[i], command.bounds);
                    // The area is taken out and added again in its larger form, so that AddDamage
                    // can merge it with areas it now overlaps. That reorders mDamage, and the
                    // larger area may reach further drawings, so the scan starts over.
                    mDamage[i] = mDamage.back();
                    mDamage.pop_back();
                    AddDamage(area);
                    grown = true;
                    break;
                }
            }
        }
    }
    // Drawn in part only when that is cheaper: each area costs its pixels and a renderer call
    // for every drawing that reaches into it, the whole frame the screen's pixels and a call for
    // every drawing.
    constexpr long kCallPixels = 600;
    long partly = 0;
    for (const SDL_Rect& damage : mDamage) {
        partly += static_cast<long>(damage.w) * damage.h;
        for (const Command& command : mFrame) {
            if (SDL_HasIntersection(&command.bounds, &damage)) {
                partly += kCallPixels;
            }
        }
    }
    // On a screen of 800 x 600 with 100 commands the whole frame counts 480000 + 60000 = 540000.
    // One damaged area of 100 x 100 reached by 5 commands counts 10000 + 3000 = 13000, so the
    // frame is drawn in part.
    const long whole = static_cast<long>(mWidth) * mHeight + static_cast<long>(now) * kCallPixels;
    return partly < whole;
}

// Every command starts here. Fields an op does not use, and any padding, must be zero, or equal
// drawings would differ in the byte comparisons of EndRecording and FindDamage.
Surface::Command Surface::Blank(Command::Op op)
{
    Command command;
    std::memset(&command, 0, sizeof command);
    command.op = op;
    return command;
}

void Surface::Emit(Command& command)
{
    // Has to come before the command is stored, since Replay and FindDamage read the bounds and
    // the exact flag without working them out again.
    SetBounds(command);
    if (mRecording) {
        mFrame.push_back(command);
    } else {
        // The target no longer shows the last frame replayed alone.
        mShownValid = false;
        Execute(command, command.clip);
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

// Works out which pixels a command can touch, cut to its clip, and whether it may be drawn through
// a smaller clip without changing its pixels (exact). Bounds may be too large but must not be too
// small, or a partial replay would leave stale pixels behind.
void Surface::SetBounds(Command& c)
{
    SDL_Rect drawn{0, 0, 0, 0};
    c.exact = true;
    switch (c.op) {
    case Command::kCopy:
        // Written as a negated "all below" because comparisons with NaN are false, so NaN ends up
        // in this branch too, ahead of the casts to int.
        if (!(std::fabs(c.dst.x) < 1.0e6f && std::fabs(c.dst.y) < 1.0e6f && std::fabs(c.dst.w) < 1.0e6f &&
              std::fabs(c.dst.h) < 1.0e6f)) {
            // Too far or too large for whole pixels (or not a number): anywhere within its clip.
            drawn = c.clip;
            c.exact = false;
            break;
        }
        // Where the software renderer puts it: the destination truncated to whole pixels.
        drawn = SDL_Rect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                         static_cast<int>(c.dst.h)};
        if (drawn.w != c.src.w || drawn.h != c.src.h) {
            c.exact = false;
            // A scaled copy gets a margin of one pixel on each side: {10, 10, 20, 20} becomes {9,
            // 9, 22, 22}.
            drawn = SDL_Rect{drawn.x - 1, drawn.y - 1, drawn.w + 2, drawn.h + 2};
        }
        break;
    case Command::kCopyEx: {
        // Any turn about the centre stays within the circle through the farthest corner.
        const float cx = c.dst.x + c.center.x;
        const float cy = c.dst.y + c.center.y;
        const float dx = std::max(std::fabs(c.center.x), std::fabs(c.dst.w - c.center.x));
        const float dy = std::max(std::fabs(c.center.y), std::fabs(c.dst.h - c.center.y));
        // For a 100 x 100 picture turned about its middle, dx = dy = 50 and reach = 70.7 + 2 =
        // 72.7. The square's side is then ceil(145.4) + 1 = 147, where the extra pixel makes up
        // for rounding the corner down.
        const float reach = std::sqrt(dx * dx + dy * dy) + 2.0f;
        if (std::isfinite(reach) && reach < 1.0e6f && std::fabs(cx) < 1.0e6f && std::fabs(cy) < 1.0e6f) {
            drawn = SDL_Rect{static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
                             static_cast<int>(std::ceil(2.0f * reach)) + 1, static_cast<int>(std::ceil(2.0f * reach)) + 1};
        } else {
            drawn = c.clip;
        }
        c.exact = false;
        break;
    }
    case Command::kText:
    case Command::kRect:
    case Command::kFill:
        // For these ops src holds the place on the target, not a part of a texture.
        drawn = c.src;
        break;
    case Command::kPoint:
        drawn = SDL_Rect{c.src.x, c.src.y, 1, 1};
        break;
    case Command::kLine:
        // Here src.w and src.h are the second end point. From (10, 5) to (4, 5) this gives x = 3
        // and a width of 9: the seven pixels 4 to 10 and one more at either end.
        drawn = SDL_Rect{std::min(c.src.x, c.src.w) - 1, std::min(c.src.y, c.src.h) - 1,
                         std::abs(c.src.w - c.src.x) + 3, std::abs(c.src.h - c.src.y) + 3};
        c.exact = false;
        break;
    }
    if (!SDL_IntersectRect(&drawn, &c.clip, &c.bounds)) {
        // A command that falls outside its clip gets empty bounds; AddDamage ignores them and a
        // partial replay skips the command.
        c.bounds = SDL_Rect{0, 0, 0, 0};
    }
}

// Runs one command through the clip given, which in a partial replay is smaller than or equal to
// the command's own. Colour and blend state is set anew for each command, as it stays on the
// texture or renderer after the previous one.
void Surface::Execute(const Command& c, const SDL_Rect& clip)
{
    SDL_RenderSetClipRect(mRenderer, &clip);
    switch (c.op) {
    case Command::kCopy:
    case Command::kCopyEx:
    case Command::kText:
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        if (c.op == Command::kText) {
            // Text is stretched over src, and the texture's blend mode is left as it was set
            // elsewhere.
            SDL_RenderCopy(mRenderer, c.texture, nullptr, &c.src);
            return;
        }
        SDL_SetTextureBlendMode(c.texture, c.blend);
        if (c.op == Command::kCopy) {
            SDL_RenderCopyF(mRenderer, c.texture, &c.src, &c.dst);
        } else {
            SDL_RenderCopyExF(mRenderer, c.texture, &c.src, &c.dst, c.angle, &c.center,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
        return;
    default:
        break;
    }
    SDL_SetRenderDrawBlendMode(mRenderer, c.blend);
    SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
    switch (c.op) {
    case Command::kPoint:
        SDL_RenderDrawPoint(mRenderer, c.src.x, c.src.y);
        break;
    case Command::kLine:
        SDL_RenderDrawLine(mRenderer, c.src.x, c.src.y, c.src.w, c.src.h);
        break;
    case Command::kRect:
        SDL_RenderDrawRect(mRenderer, &c.src);
        break;
    case Command::kFill:
        SDL_RenderFillRect(mRenderer, &c.src);
        break;
    default:
        break;
    }
}

// Gives the command the current clip area and returns the offsets that turn the caller's
// coordinates into those of the target. False means nothing could be seen, and the callers then
// drop the command.
bool Surface::ApplyClip(int& offsetX, int& offsetY, Command& command)
{
    if (mClipStack.empty()) {
        return false;
    }
    const gcn::ClipRectangle& top = mClipStack.top();
    if (top.width <= 0 || top.height <= 0) {
        return false;
    }
    command.clip = SDL_Rect{top.x, top.y, top.width, top.height};
    offsetX = top.xOffset;
    offsetY = top.yOffset;
    return true;
}

void Surface::ApplyColor(Command& command)
{
    // Full alpha turns blending off, which lets an opaque fill count as hiding what lies beneath
    // it.
    command.blend = mColor.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    command.r = static_cast<Uint8>(mColor.r);
    command.g = static_cast<Uint8>(mColor.g);
    command.b = static_cast<Uint8>(mColor.b);
    command.a = static_cast<Uint8>(mColor.a);
}

// Common path of the drawImage overloads. It cuts the region to the texture, places it by its hot
// spot, picks a plain or a turned copy, and emits one command or, for a split texture, one for
// each part touched.
void Surface::DrawRegion(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                         int srcY, float rotation, float scaleX, float scaleY, bool useHotSpot)
{
    const gcn::HGEImage* hgeImage = dynamic_cast<const gcn::HGEImage*>(image);
    if (hgeImage == nullptr || hgeImage->getTexture() == nullptr) {
        return;
    }
    const Texture& texture = *hgeImage->getTexture();
    if (ImageCache::Realise(texture, mRenderer) == nullptr) {
        return;
    }
    // Only the part of the region inside the image is drawn.
    const int left = std::max(srcX, 0);
    const int top = std::max(srcY, 0);
    // In 64 bits: a region near INT_MAX must not wrap round.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{srcX} + width, texture.width));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{srcY} + height, texture.height));
    if (right <= left || bottom <= top || scaleX == 0.0f || scaleY == 0.0f || !std::isfinite(scaleX) ||
        !std::isfinite(scaleY) || !std::isfinite(rotation) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    int offsetX = 0;
    int offsetY = 0;
    const int flip = (scaleX < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0.0f ? SDL_FLIP_VERTICAL : 0);
    Command command = Blank(rotation == 0.0f && flip == 0 ? Command::kCopy : Command::kCopyEx);
    if (!ApplyClip(offsetX, offsetY, command)) {
        return;
    }
    float hotX = 0.0f;
    float hotY = 0.0f;
    if (useHotSpot) {
        hgeImage->getSprite()->GetHotSpot(&hotX, &hotY);
    }
    // The hot spot in the coordinates of the part drawn.
    const float partHotX = hotX - static_cast<float>(left - srcX);
    const float partHotY = hotY - static_cast<float>(top - srcY);
    const float partWidth = static_cast<float>(right - left);
    const float partHeight = static_cast<float>(bottom - top);
    const float absX = std::fabs(scaleX);
    const float absY = std::fabs(scaleY);
    // A negative scale mirrors the image about its hot spot.
    const float centerX = (scaleX < 0.0f ? partWidth - partHotX : partHotX) * absX;
    const float centerY = (scaleY < 0.0f ? partHeight - partHotY : partHotY) * absY;
    command.dst = SDL_FRect{x + static_cast<float>(offsetX) - centerX, y + static_cast<float>(offsetY) - centerY,
                            partWidth * absX, partHeight * absY};
    command.src = SDL_Rect{left, top, right - left, bottom - top};
    command.texture = texture.texture;

    const DWORD color = hgeImage->getSprite()->GetColor(0);
    // The colour has alpha in its top byte, then red, green and blue: 0x80FF0000 is red with alpha
    // 128.
    command.r = static_cast<Uint8>(color >> 16);
    command.g = static_cast<Uint8>(color >> 8);
    command.b = static_cast<Uint8>(color);
    command.a = static_cast<Uint8>(color >> 24);
    // Blending an opaque picture gives the same pixels through a much slower path.
    const bool faded = (color >> 24) < 0xFF;
    const bool blend = !texture.opaque || faded || command.op == Command::kCopyEx;
    command.blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (command.op == Command::kCopyEx) {
        // SDL takes the angle in degrees, the callers pass radians; the centre is relative to dst.
        command.angle = rotation * kDegreesPerRadian;
        command.center = SDL_FPoint{centerX, centerY};
        command.flip = flip;
    }
    // Parts are used for unscaled plain copies, where a texture pixel is one target pixel and the
    // pieces join without gaps. The size limit keeps the casts to int below in range.
    if (!texture.split || !mPixelExact || command.op != Command::kCopy || scaleX != 1.0f || scaleY != 1.0f ||
        !(std::fabs(command.dst.x) < 1.0e6f && std::fabs(command.dst.y) < 1.0e6f)) {
        Emit(command);
        return;
    }
    // Part by part: each where its pixels land in the whole drawing (whose destination the
    // renderer truncates to whole pixels), the transparent areas not at all.
    const SDL_Rect region = command.src;
    // Truncated once for the whole region. With dst.x = -0.5 the base is 0 and a part 30 pixels in
    // lands at 30; truncating -0.5 + 30 by itself would give 29 and shift that part.
    const float baseX = static_cast<float>(static_cast<int>(command.dst.x));
    const float baseY = static_cast<float>(static_cast<int>(command.dst.y));
    for (const TexturePart& part : texture.parts) {
        SDL_Rect cut;
        if (!SDL_IntersectRect(&part.rect, &region, &cut)) {
            continue;
        }
        command.src = cut;
        command.dst = SDL_FRect{baseX + static_cast<float>(cut.x - region.x), baseY + static_cast<float>(cut.y - region.y),
                                static_cast<float>(cut.w), static_cast<float>(cut.h)};
        // Opaque parts go without blending even if the texture as a whole has transparent pixels,
        // so they can also hide earlier drawings in FirstSeen.
        command.blend = part.opaque && !faded ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Emit(command);
    }
}

void Surface::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height)
{
    // This overload takes dstX and dstY as the top left corner; the others place the image by its
    // hot spot.
    DrawRegion(image, static_cast<float>(dstX), static_cast<float>(dstY), width, height, srcX, srcY, 0.0f, 1.0f,
               1.0f, false);
}

void Surface::drawImage(const gcn::Image* image, int x, int y, int)
{
    // Tested here because the size is read from the image; DrawRegion itself returns on null.
    if (image != nullptr) {
        DrawRegion(image, static_cast<float>(x), static_cast<float>(y), image->getWidth(), image->getHeight(), 0, 0,
                   0.0f, 1.0f, 1.0f, true);
    }
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY, int)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, 0.0f, 1.0f, 1.0f, true);
}

void Surface::drawImage(const gcn::Image* image, float x, float y, float rotation, float scaleX, float scaleY)
{
    if (image != nullptr) {
        DrawRegion(image, x, y, image->getWidth(), image->getHeight(), 0, 0, rotation, scaleX, scaleY, true);
    }
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                        float scaleX, float scaleY)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, 0.0f, scaleX, scaleY, true);
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                        float rotation, float scaleX, float scaleY)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, rotation, scaleX, scaleY, true);
}

void Surface::DrawTexture(SDL_Texture* texture, int width, int height, int x, int y, const gcn::Color& color)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kText);
    if (texture == nullptr || !ApplyClip(offsetX, offsetY, command)) {
        return;
    }
    command.texture = texture;
    command.r = static_cast<Uint8>(color.r);
    command.g = static_cast<Uint8>(color.g);
    command.b = static_cast<Uint8>(color.b);
    command.a = static_cast<Uint8>(color.a);
    // The target rectangle, stored in src; Execute draws the entire texture into it.
    command.src = SDL_Rect{x + offsetX, y + offsetY, width, height};
    Emit(command);
}

void Surface::drawPoint(int x, int y)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kPoint);
    if (ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{x + offsetX, y + offsetY, 0, 0};
        Emit(command);
    }
}

void Surface::drawLine(int x1, int y1, int x2, int y2)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kLine);
    if (ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        // Both end points are moved by the offset; the last two values are a point, not a size.
        command.src = SDL_Rect{x1 + offsetX, y1 + offsetY, x2 + offsetX, y2 + offsetY};
        Emit(command);
    }
}

void Surface::drawRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kRect);
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        Emit(command);
    }
}

void Surface::fillRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kFill);
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        Emit(command);
    }
}

// Applies to points, lines and rectangles drawn from now on: ApplyColor copies the colour into the
// command, so recorded ones keep theirs. Images take theirs from the sprite.
void Surface::setColor(const gcn::Color& color) { mColor = color; }

const gcn::Color& Surface::getColor() const { return mColor; }

}  // namespace platform
