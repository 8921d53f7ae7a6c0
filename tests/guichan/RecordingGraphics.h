#pragma once

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/rectangle.hpp>

#include <cstdio>
#include <string>
#include <vector>

// A drawing surface that draws nothing and logs, in order, every clip push (the rectangle as
// given and its clip flag), every pop and every colour set. Widgets under test may append their
// own entries to the same log.
class RecordingGraphics : public gcn::Graphics {
public:
    using gcn::Graphics::drawImage;

    explicit RecordingGraphics(std::vector<std::string>& log) : mLog(log) {}

    bool pushClipArea(gcn::Rectangle area, bool clip = true) override
    {
        char entry[96];
        std::snprintf(entry, sizeof entry, "push %d,%d,%d,%d %s", area.x, area.y, area.width,
                      area.height, clip ? "clip" : "noclip");
        mLog.push_back(entry);
        return gcn::Graphics::pushClipArea(area, clip);
    }

    void popClipArea() override
    {
        mLog.push_back("pop");
        gcn::Graphics::popClipArea();
    }

    void setColor(const gcn::Color& color) override
    {
        mColor = color;
        mLog.push_back(ColorEntry(color));
    }

    const gcn::Color& getColor() const override { return mColor; }

    void drawImage(const gcn::Image*, int, int, int, int, int, int) override {}
    void drawPoint(int, int) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const gcn::Rectangle&) override {}
    void fillRectangle(const gcn::Rectangle&) override {}

    // The log entry of a colour: "color RRGGBB/alpha" in hex.
    static std::string ColorEntry(const gcn::Color& color)
    {
        char entry[32];
        std::snprintf(entry, sizeof entry, "color %02X%02X%02X/%02X", color.r, color.g, color.b,
                      color.a);
        return entry;
    }

private:
    std::vector<std::string>& mLog;
    gcn::Color mColor;
};
