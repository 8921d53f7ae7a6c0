/*
 * Rasterises shapes into an in-memory RGBA picture and writes that picture out as a PNG or a JPEG.
 * The round, line and polygon methods each describe their shape as a signed distance function plus
 * a bounding box and pass both to FillShape, which samples the distance at pixel centres, turns it
 * into coverage and hands each touched pixel to Blend. FillRect and DrawScaled skip the distance
 * step and call Blend directly. Blend clips to the canvas itself, while Get and Set index the
 * pixel array unchecked, so code that uses those must stay in range.
 */
#include "tools/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pack {

namespace {

// Clamps before the cast because a larger number would wrap in a byte: 300 becomes 255 here, not
// 44. Halves round up, so 127.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// An edge is a ramp one pixel wide, centred on distance 0: a pixel centre 0.25 outside gets 0.25,
// one on the edge 0.5, and one 0.5 or more inside gets 1.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Callers pass the centre of a row as y, so a gradient over 20 rows runs from 0.025 to 0.975 of
// the way. A height of 1 or less takes the top colour, which also avoids dividing by zero. The
// clamp serves the extra rows FillShape visits just outside its box.
Rgba PaintAt(const Paint& paint, float y, float top, float height)
{
    if (height <= 1.0f)
        return paint.top;
    return Mix(paint.top, paint.bottom, std::clamp((y - top) / height, 0.0f, 1.0f));
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Alpha is mixed like the other channels. A t outside 0..1 extrapolates, and ToByte then limits
// the result to 0..255.
Rgba Mix(Rgba a, Rgba b, float t)
{
    auto lerp = [t](uint8_t x, uint8_t y) { return ToByte(x + (y - x) * t); };
    return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// The white target carries c's own alpha, so only the colour moves and the opacity stays; Darker
// does the same with black.
Rgba Lighter(Rgba c, float t) { return Mix(c, Rgba{255, 255, 255, c.a}, t); }

Rgba Darker(Rgba c, float t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }

float RoundRectDistance(float x, float y, float rx, float ry, float rw, float rh, float radius)
{
    // A radius beyond half the shorter side would make hx or hy negative; limiting it turns such a
    // rectangle into a pill instead.
    radius = std::min({radius, rw / 2, rh / 2});
    const float hx = rw / 2 - radius;
    const float hy = rh / 2 - radius;
    const float qx = std::fabs(x - (rx + rw / 2)) - hx;
    const float qy = std::fabs(y - (ry + rh / 2)) - hy;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The square root measures outside the inner box of half-size hx by hy, the min term measures
    // inside it, and subtracting the radius rounds the corners. For a 100 x 40 box with radius 10,
    // hx is 40 and hy is 10, so the centre gives 0 - 10 - 10 = -20, half the height.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry)
{
    // Distance in the unit circle, scaled back by the smaller radius: exact for circles and close
    // enough at the edge of an ellipse for a one-pixel antialias.
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float len = std::sqrt(nx * nx + ny * ny);
    const float gx = nx / rx;
    const float gy = ny / ry;
    const float grad = std::sqrt(gx * gx + gy * gy);
    // At the centre the gradient vanishes and the quotient below would be 0 / 0, so the depth
    // there is given directly.
    if (grad < 1e-6f)
        return -std::min(rx, ry);
    // First-order estimate: the error in the unit circle divided by the slope of len, which is
    // grad / len. For a circle of radius 10 and a point 12 from its centre, len is 1.2 and grad
    // 0.12, giving 0.2 * 1.2 / 0.12 = 2.
    return (len - 1.0f) * len / grad;
}

float SegmentDistance(float x, float y, Point a, Point b, float halfWidth)
{
    const float px = x - a.x, py = y - a.y;
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // h is the nearest place on the segment, 0 at a and 1 at b. Clamping it gives the line round
    // ends, and a segment of zero length becomes a disc around a.
    const float h = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = px - bx * h, dy = py - by * h;
    return std::sqrt(dx * dx + dy * dy) - halfWidth;
}

float PolygonDistance(float x, float y, const std::vector<Point>& v)
{
    const size_t n = v.size();
    // Fewer than three points enclose no area; the huge distance yields zero coverage, so nothing
    // is drawn.
    if (n < 3)
        return 1e9f;
    float d2 = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included without
    // repeating the first point in the list.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = x - v[i].x, wy = y - v[i].y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        d2 = std::min(d2, bx * bx + by * by);
        // Even-odd test: each edge crossed by a ray to the right flips inside. Comparing with > on
        // both ends counts a shared vertex once, and it skips horizontal edges before the division
        // by their zero height.
        if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    const float d = std::sqrt(d2);
    return inside ? -d : d;
}

Canvas::Canvas(int width, int height, Rgba fill)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height, fill)
{
}

void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    // Colour alpha and edge coverage multiply into one opacity. Returning at zero also guarantees
    // that oa, the divisor below, is positive.
    const float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0.0f)
        return;
    Rgba& d = mPixels[static_cast<size_t>(y) * mWidth + x];
    const float da = d.a / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto channel = [&](uint8_t s, uint8_t dst) {
        // Dividing by oa keeps the stored colour straight. White at coverage 0.5 over opaque black
        // gives 128 in each channel at alpha 255; over a transparent pixel it stays 255 at alpha
        // 128.
        return ToByte((s * sa + dst * da * (1.0f - sa)) / oa);
    };
    d = Rgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), ToByte(oa * 255.0f)};
}

void Canvas::FillRect(int x, int y, int w, int h, Paint paint)
{
    for (int j = std::max(0, y); j < std::min(mHeight, y + h); ++j) {
        // The shade is taken from the unclipped y and h, so a rectangle hanging over the canvas
        // edge keeps its gradient instead of squeezing it into the visible part.
        const Rgba c = PaintAt(paint, j + 0.5f, static_cast<float>(y), static_cast<float>(h));
        for (int i = std::max(0, x); i < std::min(mWidth, x + w); ++i)
            Blend(i, j, c);
    }
}

void Canvas::ClearRect(int x, int y, int w, int h)
{
    // Uses Set because blending a transparent colour changes nothing. The loop limits keep Set
    // within the pixel array.
    for (int j = std::max(0, y); j < std::min(mHeight, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(mWidth, x + w); ++i)
            Set(i, j, Rgba{0, 0, 0, 0});
}

void Canvas::FillShape(float x, float y, float w, float h, const Distance& shape, Paint paint)
{
    // The box is widened by a pixel on each side, since the antialiased edge reaches half a pixel
    // beyond the shape. A shape larger than its box is cut off here.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
    const int x1 = std::min(mWidth, static_cast<int>(std::ceil(x + w)) + 1);
    const int y1 = std::min(mHeight, static_cast<int>(std::ceil(y + h)) + 1);
    for (int j = y0; j < y1; ++j) {
        const Rgba c = PaintAt(paint, j + 0.5f, y, h);
        for (int i = x0; i < x1; ++i) {
            const float cov = Coverage(shape(i + 0.5f, j + 0.5f));
            if (cov > 0.0f)
                Blend(i, j, c, cov);
        }
    }
}

void Canvas::StrokeShape(float x, float y, float w, float h, const Distance& shape, float width,
                         Rgba colour)
{
    const float half = width / 2;
    // Shifting the distance by half and folding it with fabs leaves a band from -width to 0. With
    // width 2, a point 1 inside gives -1, the middle of the band, while points on the edge and 2
    // inside both give 0.
    FillShape(x, y, w, h, [&](float px, float py) { return std::fabs(shape(px, py) + half) - half; },
              colour);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, Paint paint)
{
    FillShape(x, y, w, h, [=](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); },
              paint);
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float radius, float width, Rgba colour)
{
    StrokeShape(x, y, w, h,
                [=](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); }, width,
                colour);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Paint paint)
{
    FillShape(cx - rx, cy - ry, 2 * rx, 2 * ry,
              [=](float px, float py) { return EllipseDistance(px, py, cx, cy, rx, ry); }, paint);
}

void Canvas::StrokeEllipse(float cx, float cy, float rx, float ry, float width, Rgba colour)
{
    StrokeShape(cx - rx, cy - ry, 2 * rx, 2 * ry,
                [=](float px, float py) { return EllipseDistance(px, py, cx, cy, rx, ry); }, width,
                colour);
}

void Canvas::Line(Point a, Point b, float width, Rgba colour)
{
    const float half = width / 2;
    // The box is grown by half the width on every side to hold the thickness and the round ends.
    const float x = std::min(a.x, b.x) - half, y = std::min(a.y, b.y) - half;
    const float w = std::fabs(a.x - b.x) + width, h = std::fabs(a.y - b.y) + width;
    FillShape(x, y, w, h, [=](float px, float py) { return SegmentDistance(px, py, a, b, half); }, colour);
}

void Canvas::FillPolygon(const std::vector<Point>& polygon, Paint paint)
{
    if (polygon.empty())
        return;
    float x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
    for (const Point& p : polygon) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    FillShape(x0, y0, x1 - x0, y1 - y0, [&](float px, float py) { return PolygonDistance(px, py, polygon); },
              paint);
}

void Canvas::DrawScaled(const Canvas& src, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0 || src.mWidth == 0 || src.mHeight == 0)
        return;
    // Source pixels per target pixel. Shrinking 280 columns to 224 gives 1.25, so target column 0
    // reads source column 0, while column 3 reads columns 3 and 4.
    const float sx = static_cast<float>(src.mWidth) / w;
    const float sy = static_cast<float>(src.mHeight) / h;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Average the source pixels under this target pixel (at least one), weighting colour by
            // alpha so transparent pixels do not darken the edges.
            const int ax = static_cast<int>(i * sx), bx = std::max(ax + 1, static_cast<int>((i + 1) * sx));
            const int ay = static_cast<int>(j * sy), by = std::max(ay + 1, static_cast<int>((j + 1) * sy));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int v = ay; v < std::min(by, src.mHeight); ++v)
                for (int u = ax; u < std::min(bx, src.mWidth); ++u) {
                    const Rgba p = src.Get(u, v);
                    // An opaque red pixel averaged with a transparent black one keeps red at 255,
                    // and dividing the alpha sum by n gives alpha 128.
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                    ++n;
                }
            if (n == 0 || a <= 0)
                continue;
            Blend(x + i, y + j, Rgba{ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / n)});
        }
    }
}

Canvas Canvas::Crop(int x, int y, int w, int h) const
{
    // The new canvas starts transparent, so parts of the rectangle that lie outside this canvas
    // stay transparent in the result.
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < mWidth && y + j < mHeight)
                out.Set(i, j, Get(x + i, y + j));
    return out;
}

namespace {

void PutBigEndian32(std::vector<unsigned char>& out, uint32_t value)
{
    // PNG stores its integers with the highest byte first, whatever the machine's order: 800
    // becomes 00 00 03 20.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t size)
{
    PutBigEndian32(out, static_cast<uint32_t>(size));
    // The length field counts the data alone, but the checksum covers type and data, so start is
    // taken after the length is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

constexpr int kPngLevel = 1;

// WritePng copies the pixels as raw bytes in the order r, g, b, a; padding in Rgba would shift
// every later byte.
static_assert(sizeof(Rgba) == 4, "pixels are written as they lie");

// An 8-bit RGBA PNG with no row filters and the fastest deflate: the client inflates the pack's
// images at start-up, where a smaller file costs more time than it saves.
bool WritePng(const std::string& path, const Rgba* pixels, int width, int height, std::string& error)
{
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
    for (int y = 0; y < height; ++y) {
        // PNG wants a filter type byte before each row, and 0 means unfiltered. A 2 x 20 picture
        // thus becomes 20 rows of 1 + 8 bytes, 180 in all.
        raw.push_back(0);
        raw.insert(raw.end(), bytes + y * row, bytes + (y + 1) * row);
    }
    // Passed in as the buffer's capacity; compress2 replaces it with the real length, which is why
    // the IDAT chunk uses packedSize and not packed.size().
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), kPngLevel) != Z_OK) {
        error = "cannot compress " + path;
        return false;
    }
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian32(header, static_cast<uint32_t>(width));
    PutBigEndian32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const bool written = out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. A file that could not
    // be opened skips this and is reported below.
    if (out != nullptr && std::fclose(out) != 0) {
        error = "cannot write " + path;
        return false;
    }
    if (!written) {
        error = "cannot write " + path;
    }
    return written;
}

}  // namespace

bool Canvas::Save(const std::string& path, std::string& error) const
{
    // The match is exact and case-sensitive: names that do not end in .jpg, including .JPG and
    // .jpeg, are written as PNG.
    if (!EndsWith(path, ".jpg"))
        return WritePng(path, mPixels.data(), mWidth, mHeight, error);
    // The surface borrows mPixels without owning them, so freeing it leaves the canvas intact. The
    // const_cast is needed by the SDL signature; the conversion below only reads.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(mPixels.data()), mWidth, mHeight, 32, mWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (rgba == nullptr) {
        error = std::string("cannot wrap pixels: ") + SDL_GetError();
        return false;
    }
    // JPEG has no alpha channel, so the picture is converted to three bytes per pixel first. If
    // that fails, rc becomes -1, and SDL_FreeSurface accepts the null pointer.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    const int rc = rgb != nullptr ? IMG_SaveJPG(rgb, path.c_str(), 92) : -1;
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(rgba);
    if (rc != 0) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace pack
