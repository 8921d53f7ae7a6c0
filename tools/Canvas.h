#pragma once

// Canvas: an RGBA picture in memory with the few primitives the resource pack is drawn with.
//
// Shapes are given by a signed distance (negative inside) and antialiased from it, so that one
// code path serves rounded rectangles, ellipses, thick lines and polygons. Colours are
// straight (not premultiplied) RGBA; every primitive composites "source over" what is there.
// Saving goes through SDL_image; PNGs carry no time stamp, so the same pixels give the same bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pack {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba WithAlpha(Rgba c, uint8_t a) { return Rgba{c.r, c.g, c.b, a}; }
// Linear mix of two colours, t in 0..1 (0 gives a).
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Lighter(Rgba c, float t);
Rgba Darker(Rgba c, float t);

// A fill: a solid colour or a vertical gradient over the shape's box (top to bottom).
struct Paint {
    Rgba top;
    Rgba bottom;
    Paint(Rgba solid) : top(solid), bottom(solid) {}  // NOLINT: a colour is a paint
    Paint(Rgba t, Rgba b) : top(t), bottom(b) {}
};

struct Point {
    float x, y;
};

// Signed distance of a point to a shape, negative inside.
using Distance = std::function<float(float x, float y)>;

float RoundRectDistance(float x, float y, float rx, float ry, float rw, float rh, float radius);
float EllipseDistance(float x, float y, float cx, float cy, float rx, float ry);
float SegmentDistance(float x, float y, Point a, Point b, float halfWidth);
float PolygonDistance(float x, float y, const std::vector<Point>& polygon);

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = Rgba{0, 0, 0, 0});

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Rgba Get(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    void Set(int x, int y, Rgba c) { mPixels[static_cast<size_t>(y) * mWidth + x] = c; }
    // Source-over of c at (x, y) with the given coverage (0..1); outside the canvas: nothing.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);

    void FillRect(int x, int y, int w, int h, Paint paint);
    // Makes the rectangle fully transparent (cuts a window).
    void ClearRect(int x, int y, int w, int h);
    // Fills the shape inside the box (x, y, w, h); the paint's gradient spans that box.
    void FillShape(float x, float y, float w, float h, const Distance& shape, Paint paint);
    // A band of the given width just inside the shape's edge.
    void StrokeShape(float x, float y, float w, float h, const Distance& shape, float width,
                     Rgba colour);

    void FillRoundRect(float x, float y, float w, float h, float radius, Paint paint);
    void StrokeRoundRect(float x, float y, float w, float h, float radius, float width, Rgba colour);
    void FillEllipse(float cx, float cy, float rx, float ry, Paint paint);
    void StrokeEllipse(float cx, float cy, float rx, float ry, float width, Rgba colour);
    void Line(Point a, Point b, float width, Rgba colour);
    void FillPolygon(const std::vector<Point>& polygon, Paint paint);

    // Composites src scaled to w x h (box-filtered when shrinking, bilinear when growing).
    void DrawScaled(const Canvas& src, int x, int y, int w, int h);
    Canvas Crop(int x, int y, int w, int h) const;

    // Writes a PNG (with alpha) or a JPEG (opaque, quality 92) by the file's extension.
    bool Save(const std::string& path, std::string& error) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Rgba> mPixels;
};

}  // namespace pack
