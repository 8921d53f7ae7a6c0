#pragma once

// Shared pieces of the uikit tests: a resource folder with generated images, a started headless
// Host, a main window that records its messages, a view that draws buttons inside the frame,
// and a drawing surface that records the image regions drawn.

#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/rectangle.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/CWnd.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/CommandLine.h"
#include "platform/HGEImage.h"
#include "platform/Host.h"

namespace uikit_test {

// Writes a 24-bit BMP of width x height whose columns are split into colours.size() equal bands,
// band i filled with colours[i] (0xRRGGBB); the last band takes the remainder. With vertical set
// the bands are rows instead.
inline bool WriteStrip(const std::string& path, int width, int height,
                       const std::vector<uint32_t>& colours, bool vertical = false)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowSize * height);
    std::vector<uint8_t> bytes;
    auto put16 = [&](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    bytes.push_back('B');
    bytes.push_back('M');
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    const int bands = static_cast<int>(colours.size());
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const int along = vertical ? row : x;
            const int extent = vertical ? height : width;
            const int band = std::min(along / std::max(1, extent / bands), bands - 1);
            const uint32_t c = colours[static_cast<std::size_t>(band)];
            bytes.push_back(static_cast<uint8_t>(c));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
            bytes.push_back(static_cast<uint8_t>(c >> 16));
        }
        for (int pad = width * 3; pad < rowSize; ++pad)
            bytes.push_back(0);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// A main window that records every message it receives; onMessage runs inside the send.
class RecordingWindow : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    std::vector<Message> messages;
    std::function<void(UINT)> onMessage;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
        if (onMessage)
            onMessage(message);
        return 0;
    }
};

// A view that draws the elements under test from inside the frame's drawing, as the main view
// does: onDraw runs in every frame's draw with the platform's surface.
class ElementView : public CZRKGameFrameView {
public:
    std::function<void(gcn::Graphics*)> onDraw;

    void draw(gcn::Graphics* graphics) override
    {
        CZRKGameFrameView::draw(graphics);
        if (onDraw)
            onDraw(graphics);
    }
};

// One image region drawn, with every argument.
struct DrawCall {
    float x, y;
    int width, height, srcX, srcY;
    float rotation, scaleX, scaleY;
    bool rotated;  // the rotated-and-scaled overload
    float hotX = 0.0f, hotY = 0.0f;  // the image's hot spot at the time of the draw
    uint32_t colour = 0xFFFFFFFF;    // the image's sprite colour (corner 0) at the time
};

// One rectangle outline drawn, with the colour set at the time.
struct RectangleCall {
    gcn::Rectangle rectangle;
    gcn::Color colour;
};

// A surface that draws nothing and records the region draws of the client's elements.
class RecordingGraphics : public gcn::Graphics {
public:
    using gcn::Graphics::drawImage;

    std::vector<DrawCall> calls;
    std::vector<const gcn::Image*> images;
    std::vector<RectangleCall> rectangles;

    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                   int srcY, float scaleX, float scaleY) override
    {
        Record(image, {x, y, width, height, srcX, srcY, 0.0f, scaleX, scaleY, false});
    }
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                   int srcY, float rotation, float scaleX, float scaleY) override
    {
        Record(image, {x, y, width, height, srcX, srcY, rotation, scaleX, scaleY, true});
    }
    void drawImage(const gcn::Image*, int, int, int, int, int, int) override {}
    void drawPoint(int, int) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const gcn::Rectangle& rectangle) override { rectangles.push_back({rectangle, mColor}); }
    void fillRectangle(const gcn::Rectangle&) override {}
    void setColor(const gcn::Color& color) override { mColor = color; }
    const gcn::Color& getColor() const override { return mColor; }

private:
    void Record(const gcn::Image* image, DrawCall call)
    {
        if (const auto* hge = dynamic_cast<const gcn::HGEImage*>(image)) {
            hge->getSprite()->GetHotSpot(&call.hotX, &call.hotY);
            call.colour = hge->getSprite()->GetColor(0);
        }
        calls.push_back(call);
        images.push_back(image);
    }

    gcn::Color mColor;
};

// A started headless Host over a fresh resource folder, with a recording main window.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        mResources = ::testing::TempDir() + "uikit_" + std::to_string(getpid()) + "_" +
                     info->test_suite_name() + "_" + info->name();
        std::filesystem::remove_all(mResources);
        std::filesystem::create_directories(mResources);
        platform::HostOptions options = platform::TestOptions(mResources);
        options.scale = Scale();
        mHost = std::make_unique<platform::Host>(options);
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mHost->SetMainWindow(&mWindow);
        mView = std::make_unique<ElementView>();
        mHost->SetView(mView.get());
    }

    void TearDown() override
    {
        if (mHost != nullptr)
            mHost->SetView(nullptr);
        mView.reset();
        mHost.reset();
        std::filesystem::remove_all(mResources);
    }

    // The window scale of the Host.
    virtual float Scale() const { return 1.0f; }

    // The full file name of a resource path.
    std::string File(const std::string& path) const { return mResources + "/" + path; }

    // Writes a strip image into the resource folder.
    void Strip(const std::string& path, int width, int height, const std::vector<uint32_t>& colours,
               bool vertical = false)
    {
        ASSERT_TRUE(WriteStrip(File(path), width, height, colours, vertical)) << path;
    }

    std::string mResources;
    RecordingWindow mWindow;
    std::unique_ptr<platform::Host> mHost;
    std::unique_ptr<ElementView> mView;
};

}  // namespace uikit_test
