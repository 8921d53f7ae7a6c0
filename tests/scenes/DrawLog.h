#pragma once

// A drawing surface that draws nothing and logs every image drawn: which image, where, which
// region of it and at what scale. Every drawImage overload of the surface ends up here.

#include <vector>

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/image.hpp>

struct DrawnImage {
    const gcn::Image* image;
    int x, y;
    int width, height;
    int srcX, srcY;
    float scaleX, scaleY;
};

class DrawLog : public gcn::Graphics {
public:
    using gcn::Graphics::drawImage;

    std::vector<DrawnImage> drawn;

    void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                   int height) override
    {
        drawn.push_back({image, dstX, dstY, width, height, srcX, srcY, 1.0f, 1.0f});
    }
    void drawImage(const gcn::Image* image, float x, float y, float, float scaleX, float scaleY) override
    {
        drawn.push_back({image, static_cast<int>(x), static_cast<int>(y), image->getWidth(), image->getHeight(), 0, 0,
                         scaleX, scaleY});
    }
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float scaleX, float scaleY) override
    {
        drawn.push_back({image, static_cast<int>(x), static_cast<int>(y), width, height, srcX, srcY, scaleX, scaleY});
    }

    // The drawings of one image, in order.
    std::vector<DrawnImage> Of(const gcn::Image* image) const
    {
        std::vector<DrawnImage> found;
        for (const DrawnImage& d : drawn) {
            if (d.image == image)
                found.push_back(d);
        }
        return found;
    }

    void drawPoint(int, int) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const gcn::Rectangle&) override {}
    void fillRectangle(const gcn::Rectangle&) override {}
    void setColor(const gcn::Color& color) override { mColor = color; }
    const gcn::Color& getColor() const override { return mColor; }

private:
    gcn::Color mColor;
};
