/*
 * Checks how VLImage cuts a strip into frames, side by side or stacked, and how its setters show
 * in the drawing. Most tests write a strip of a chosen size, draw the image into a
 * RecordingGraphics and compare the recorded source rectangle, position, scale and rotation. Hot
 * spots are read from the sprite behind the recorded image, and the last test reads real pixels
 * from the Host's surface.
 */
#include "uikit/VLImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ZRKHgeImage.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

class VLImageTest : public uikit_test::HostFixture {
protected:
    // A strip image of the size, written once per test.
    std::string Image(int width, int height, bool vertical = false)
    {
        // The name holds only the size, so a second call with the same size writes the same file
        // again, whatever its direction.
        const std::string path =
            "Zelvaran/Image/strip_" + std::to_string(width) + "x" + std::to_string(height) + ".bmp";
        Strip(path, width, height, {0xC00000, 0x00C000, 0x0000C0}, vertical);
        return path;
    }

    // The one region drawn by image.Draw.
    static DrawCall Drawn(VLImage& image)
    {
        RecordingGraphics g;
        image.Draw(&g);
        // The check reports a wrong number of calls but can't leave the function, so an empty
        // DrawCall is returned when nothing was drawn.
        EXPECT_EQ(g.calls.size(), 1u);
        return g.calls.empty() ? DrawCall{} : g.calls[0];
    }
};

TEST_F(VLImageTest, FrameGeometryOfStrips)
{
    struct Case {
        const char* name;
        int width, height;
        unsigned short frames;
        bool vertical;
        unsigned short frame;  // selected with SetFrame
        int drawnWidth, drawnHeight, srcX, srcY;
    };
    // The frame size is the strip's length divided by the frame count, and the source offset is
    // the index times that size. For 301 pixels in 2 frames this gives 150, so frame 1 starts at
    // 150 and the last pixel is never used. Index 5 of 3 frames gives 5 * 100 = 500, beyond the
    // 300 pixels of the image.
    const std::vector<Case> cases = {
        {"side by side, frame 0", 300, 40, 3, false, 0, 100, 40, 0, 0},
        {"side by side, frame 2", 300, 40, 3, false, 2, 100, 40, 200, 0},
        {"stacked, frame 1", 60, 90, 3, true, 1, 60, 30, 0, 30},
        {"one frame is the whole image", 300, 40, 1, false, 0, 300, 40, 0, 0},
        {"frame count 0 taken as one frame", 300, 40, 0, false, 0, 300, 40, 0, 0},
        {"uneven division rounds down", 301, 41, 2, false, 1, 150, 41, 150, 0},
        {"index past the end is not checked", 300, 40, 3, false, 5, 100, 40, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLImage image(Image(c.width, c.height, c.vertical).c_str(), 12, 34, c.frames, c.vertical);
        image.SetFrame(c.frame);
        const DrawCall call = Drawn(image);
        EXPECT_EQ(call.width, c.drawnWidth);
        EXPECT_EQ(call.height, c.drawnHeight);
        EXPECT_EQ(call.srcX, c.srcX);
        EXPECT_EQ(call.srcY, c.srcY);
        EXPECT_FLOAT_EQ(call.x, 12.0f);
        EXPECT_FLOAT_EQ(call.y, 34.0f);
        EXPECT_TRUE(call.rotated);
        EXPECT_FLOAT_EQ(call.rotation, 0.0f);
        EXPECT_FLOAT_EQ(call.scaleX, 1.0f);
        EXPECT_FLOAT_EQ(call.scaleY, 1.0f);
        // The width reported is that of the whole strip, not of one frame.
        EXPECT_EQ(image.GetWidth(), c.width);
    }
}

TEST_F(VLImageTest, SetFramesChangesCountAndIndexUnlessZeroOrUnchanged)
{
    VLImage image(Image(300, 40).c_str(), 0, 0, 3, false);
    // 300 / 4 is 75, so frame 1 starts at 75.
    image.SetFrames(4, 1);
    DrawCall call = Drawn(image);
    EXPECT_EQ(call.width, 75);
    EXPECT_EQ(call.height, 40);
    EXPECT_EQ(call.srcX, 75);

    image.SetFrames(4, 3);
    EXPECT_EQ(Drawn(image).srcX, 75) << "the current count with another index changes nothing";
    image.SetFrames(0, 2);
    EXPECT_EQ(Drawn(image).srcX, 75) << "a count of 0 is refused";
    // SetFrame changes the index where SetFrames with the same count did not. The offset 3 * 75 =
    // 225 also shows that the count is still 4.
    image.SetFrame(3);
    EXPECT_EQ(Drawn(image).srcX, 225);
    EXPECT_EQ(image.GetWidth(), 300);

    VLImage stacked(Image(60, 90, true).c_str(), 0, 0, 3, true);
    // In a stacked strip the height is divided: 90 / 2 is 45, and the width stays at 60.
    stacked.SetFrames(2, 1);
    call = Drawn(stacked);
    EXPECT_EQ(call.width, 60);
    EXPECT_EQ(call.height, 45);
    EXPECT_EQ(call.srcX, 0);
    EXPECT_EQ(call.srcY, 45);
}

TEST_F(VLImageTest, CentreHotSpotUsesIntegerHalvesOfFrame)
{
    VLImage image(Image(303, 41).c_str(), 0, 0, 3, false);
    RecordingGraphics g;
    image.Draw(&g);
    const auto* zrk = static_cast<const ZRKHgeImage*>(g.images.at(0));
    float x = -1.0f;
    float y = -1.0f;
    image.SetCenterHotSpot(true);
    zrk->getSprite()->GetHotSpot(&x, &y);
    // The frame is 303 / 3 = 101 wide and 41 high, and the halves are cut to 50 and 20.
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 20.0f);
    image.SetCenterHotSpot(false);
    zrk->getSprite()->GetHotSpot(&x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(VLImageTest, SettersReachTheDrawing)
{
    VLImage image(Image(300, 40).c_str(), 5, 6, 3, false);
    image.SetPosition(7, 8);
    // A setter for one axis must leave the other as it was: x stays 7 here, and the vertical scale
    // stays 3 after SetScaleX.
    image.SetY(9);
    image.SetScale(2.0f, 3.0f);
    image.SetScaleX(1.5f);
    image.SetRotation(0.25f);
    DrawCall call = Drawn(image);
    EXPECT_FLOAT_EQ(call.x, 7.0f);
    EXPECT_FLOAT_EQ(call.y, 9.0f);
    EXPECT_FLOAT_EQ(call.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(call.scaleY, 3.0f);
    EXPECT_FLOAT_EQ(call.rotation, 0.25f);

    image.SetVisible(false);
    RecordingGraphics g;
    image.Draw(&g);
    EXPECT_TRUE(g.calls.empty());
    image.SetVisible(true);
    image.Draw(&g);
    EXPECT_EQ(g.calls.size(), 1u);
}

TEST_F(VLImageTest, DrawsChosenFrameOnThePlatformSurface)
{
    VLImage image(Image(300, 40).c_str(), 200, 100, 3, false);
    // The callback holds the local image by reference, so no frame may be run after this test's
    // body has ended.
    mView->onDraw = [&](gcn::Graphics* g) { image.Draw(g); };
    struct Case {
        unsigned short frame;
        uint32_t colour;
    };
    // The order 0, 2, 1 also goes backwards, so the colour must follow the chosen index and not a
    // count of draws.
    for (const Case& c : {Case{0, 0xC00000}, Case{2, 0x0000C0}, Case{1, 0x00C000}}) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        image.SetFrame(c.frame);
        mHost->RunFrame();
        // The image covers x 200 to 299 and y 100 to 139. The first point is its middle, the
        // second lies just beyond its right edge.
        EXPECT_EQ(mHost->ReadPixel(250, 120), c.colour);
        EXPECT_NE(mHost->ReadPixel(301, 120), c.colour) << "one frame wide";
    }
}

}  // namespace
