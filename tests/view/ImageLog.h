#pragma once

#include <vector>

#include <guichan/graphics.hpp>
#include <guichan/image.hpp>

// A drawing surface that draws nothing and logs every image drawn, in order, with the form of
// drawImage used, its destination and its source region (the whole image for the whole-image
// forms).
class ImageLog : public gcn::Graphics {
public:
    enum Form { kGuichan, kPoint, kRegion, kRotated, kRegionScaled, kRegionRotated };

    struct Entry {
        const gcn::Image* image;
        Form form;
        float x, y;
        int srcX, srcY, width, height;
    };

    std::vector<Entry> entries;

    // The entries of one image, in order.
    std::vector<Entry> Of(const gcn::Image* image) const
    {
        std::vector<Entry> out;
        for (const Entry& e : entries) {
            if (e.image == image)
                out.push_back(e);
        }
        return out;
    }

    // The position of the first entry of image at or after from, or -1.
    int IndexOf(const gcn::Image* image, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(entries.size()); ++i) {
            if (entries[i].image == image)
                return i;
        }
        return -1;
    }

    void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                   int height) override
    {
        entries.push_back({image, kGuichan, float(dstX), float(dstY), srcX, srcY, width, height});
    }
    void drawImage(const gcn::Image* image, int x, int y, int) override
    {
        entries.push_back({image, kPoint, float(x), float(y), 0, 0, image->getWidth(), image->getHeight()});
    }
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   int) override
    {
        entries.push_back({image, kRegion, x, y, srcX, srcY, width, height});
    }
    void drawImage(const gcn::Image* image, float x, float y, float, float, float) override
    {
        entries.push_back({image, kRotated, x, y, 0, 0, image->getWidth(), image->getHeight()});
    }
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float, float) override
    {
        entries.push_back({image, kRegionScaled, x, y, srcX, srcY, width, height});
    }
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float, float, float) override
    {
        entries.push_back({image, kRegionRotated, x, y, srcX, srcY, width, height});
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
