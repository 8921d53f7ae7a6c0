#pragma once

// A drawing surface that draws nothing and logs, in one ordered list, every image and every text
// drawn on it: an image with the drawImage form used, its position, region, rotation and scale; a
// text (through ZRKHgeFont) with its font, colour, position and size. Each entry keeps the clip
// area it was drawn in, so that a test can tell where it lands on screen and what covers what.
// Shared by the tests and the benchmarks.

#include <string>
#include <string_view>
#include <vector>

#include <guichan/cliprectangle.hpp>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/image.hpp>

#include "platform/ZRKHgeFont.h"

class RecordingSurface : public gcn::Graphics, public ZRKHgeTextSink {
public:
    // The drawImage form an image was drawn with (guichan's own region form, or one of the
    // platform's), or kText.
    enum Form { kGuichan, kPoint, kRegion, kRotated, kRegionScaled, kRegionRotated, kText };

    struct Drawn {
        Form form = kGuichan;
        const gcn::Image* image = nullptr;  // null for a text
        const ZRKHgeFont* font = nullptr;   // null for an image
        std::string text;                   // code page 936
        gcn::Color color;                   // the font's colour
        float x = 0, y = 0;                 // as given: relative to the clip area's origin
        int srcX = 0, srcY = 0;
        int width = 0, height = 0;          // the region drawn: the whole image, a text's size
        float rotation = 0, scaleX = 1, scaleY = 1;
        gcn::ClipRectangle clip;            // the top clip area; all zero when none was pushed

        bool IsText() const { return form == kText; }
        float ScreenX() const { return static_cast<float>(clip.xOffset) + x; }
        float ScreenY() const { return static_cast<float>(clip.yOffset) + y; }
    };

    std::vector<Drawn> drawn;

    // The drawings of one image, in order.
    std::vector<Drawn> Of(const gcn::Image* image) const;
    // The position in drawn of the first drawing of image at or after from, or -1.
    int IndexOf(const gcn::Image* image, int from = 0) const;
    // The texts drawn, in order.
    std::vector<Drawn> Texts() const;
    // The position in drawn of the first text reading text at or after from, or -1.
    int IndexOfText(std::string_view text, int from = 0) const;
    // The first text reading text, or null.
    const Drawn* Text(std::string_view text) const;

    // Inherited from ZRKHgeTextSink
    void DrawFontText(const ZRKHgeFont& font, std::string_view text, int x, int y) override;

    // Inherited from gcn::Graphics
    using gcn::Graphics::drawImage;
    void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                   int height) override;
    void drawImage(const gcn::Image* image, int x, int y, int mode) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   int mode) override;
    void drawImage(const gcn::Image* image, float x, float y, float rotation, float scaleX,
                   float scaleY) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float scaleX, float scaleY) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float rotation, float scaleX, float scaleY) override;
    void drawPoint(int, int) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const gcn::Rectangle&) override {}
    void fillRectangle(const gcn::Rectangle&) override {}
    void setColor(const gcn::Color& color) override { mColor = color; }
    const gcn::Color& getColor() const override { return mColor; }

private:
    void Image(Form form, const gcn::Image* image, float x, float y, int srcX, int srcY, int width,
               int height, float rotation, float scaleX, float scaleY);

    gcn::Color mColor;
};
