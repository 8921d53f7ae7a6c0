/*
 * Drives a VLButton with injected mouse input and checks which frame of its strip is shown and
 * when its command reaches the main window. Input is queued on the Host, RunFrame passes it on and
 * calls the view's onDraw, and the button handles it inside Draw before choosing its frame. The
 * pixel read back gives the frame, and mWindow.messages gives the commands sent. The geometry
 * tests draw a second button into a RecordingGraphics after a frame has run, so exact source
 * rectangles can be compared.
 */
#include "uikit/VLButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ZRKHgeImage.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

// Frames of the test strip: normal, hover, pressed, disabled, one solid colour each.
const std::vector<uint32_t> kFrameColours = {0xC00000, 0x00C000, 0x0000C0, 0x808080};
constexpr const char* kStrip = "Zelvaran/Image/test_btn.bmp";
constexpr UINT kCommand = 0x46E;

// A button at (100, 50) with 40 by 20 frames, drawn inside the frames of a real Host and driven
// by injected mouse input through the platform's input path.
class VLButtonTest : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        Strip(kStrip, 160, 20, kFrameColours);
        mButton = std::make_unique<VLButton>(kStrip, kCommand, 100, 50);
        // mHandleInput is read on each frame, so a test can switch the input step off and on
        // between frames without setting the callback again.
        mView->onDraw = [this](gcn::Graphics* g) { mButton->Draw(g, mHandleInput); };
    }

    void TearDown() override
    {
        // From here the draw callback would go through an empty pointer, so no frame may be run
        // after this reset.
        mButton.reset();
        HostFixture::TearDown();
    }

    // Runs one frame; returns the frame of the strip drawn at the button (-1: none of them).
    int Frame()
    {
        mHost->RunFrame();
        // The point (120, 60) is the middle of the button, which covers x 100 to 139 and y 50 to
        // 69. The index of the matching colour is compared with the BUTTON_ constants, so the
        // colours must stay in the order of the strip's frames.
        const uint32_t pixel = mHost->ReadPixel(120, 60);
        for (std::size_t i = 0; i < kFrameColours.size(); ++i) {
            if (pixel == kFrameColours[i])
                return static_cast<int>(i);
        }
        return -1;
    }

    int Move(int x, int y)
    {
        mHost->InjectMouseMove(x, y);
        return Frame();
    }
    int Down(int x, int y)
    {
        mHost->InjectMouseDown(x, y);
        return Frame();
    }
    int Up(int x, int y)
    {
        mHost->InjectMouseUp(x, y);
        return Frame();
    }

    std::size_t Sent() const { return mWindow.messages.size(); }

    std::unique_ptr<VLButton> mButton;
    bool mHandleInput = true;
};

// Only the press has to be inside. The release sends the command wherever the pointer is by then,
// and it uses up the press.
TEST_F(VLButtonTest, PressInsideDragOutsideReleaseSendsCommandOnce)
{
    EXPECT_EQ(Move(110, 55), BUTTON_HOVER);
    EXPECT_EQ(Down(110, 55), BUTTON_PRESSED);
    EXPECT_EQ(Move(300, 300), BUTTON_PRESSED) << "held outside, the pressed frame stays";
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Up(300, 300), BUTTON_NORMAL);
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(mWindow.messages[0].message, kCommand);
    EXPECT_EQ(mWindow.messages[0].wParam, 0u);
    EXPECT_EQ(mWindow.messages[0].lParam, 0);
    Frame();
    Up(110, 55);
    EXPECT_EQ(Sent(), 1u) << "a release without a new press sends nothing";
}

TEST_F(VLButtonTest, PressOutsideThenReleaseInsideSendsNothing)
{
    // x = 90 is left of the button's edge at 100, so no press is taken. Moving in with the mouse
    // button still down gives the hover frame, not the pressed one.
    EXPECT_EQ(Down(90, 55), BUTTON_NORMAL);
    EXPECT_EQ(Move(110, 55), BUTTON_HOVER);
    EXPECT_EQ(Up(110, 55), BUTTON_HOVER);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(VLButtonTest, PressAndReleaseInOneFrameFireInThatFrame)
{
    // Both events are queued before one frame is run, so the button sees press and release in the
    // same input step and must not lose the click.
    mHost->InjectMouseDown(110, 55);
    mHost->InjectMouseUp(110, 55);
    EXPECT_EQ(Frame(), BUTTON_NORMAL) << "the release leaves the normal frame for this frame";
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(Frame(), BUTTON_HOVER);
}

TEST_F(VLButtonTest, DisabledButtonDrawsFrameThreeAndIgnoresMouse)
{
    mButton->SetEnabled(false);
    EXPECT_FALSE(mButton->IsEnabled());
    EXPECT_EQ(Move(110, 55), BUTTON_DISABLED);
    EXPECT_EQ(Down(110, 55), BUTTON_DISABLED);
    EXPECT_EQ(Up(110, 55), BUTTON_DISABLED);
    EXPECT_EQ(Sent(), 0u);

    mButton->SetEnabled(true);
    // With the input step off, the draw shows the state that SetEnabled left. With it on, the
    // pointer still resting at (110, 55) would turn it into hover at once.
    mHandleInput = false;
    EXPECT_EQ(Frame(), BUTTON_NORMAL) << "enabling draws the normal frame until the next input step";
    mHandleInput = true;
    EXPECT_EQ(Frame(), BUTTON_HOVER);
}

TEST_F(VLButtonTest, HiddenOrCoveredButtonKeepsStateAndPress)
{
    struct Case {
        const char* name;
        bool hide;  // else covered: drawn with handleInput false
    };
    for (const Case& c : {Case{"hidden", true}, Case{"covered", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same window, so the command sent by the first must not count in the
        // second.
        mWindow.messages.clear();
        EXPECT_EQ(Down(110, 55), BUTTON_PRESSED);
        if (c.hide)
            mButton->SetVisible(false);
        else
            mHandleInput = false;
        // The release happens while the button takes no input, so it goes unnoticed. A hidden
        // button leaves none of the strip's colours at the sample point, hence -1.
        EXPECT_EQ(Up(300, 300), c.hide ? -1 : BUTTON_PRESSED);
        EXPECT_EQ(Sent(), 0u);
        mButton->SetVisible(true);
        mHandleInput = true;
        EXPECT_EQ(Move(110, 55), BUTTON_PRESSED) << "still pressed from before";
        Up(110, 55);
        EXPECT_EQ(Sent(), 1u) << "the next release sends the command";
    }
}

TEST_F(VLButtonTest, DisablingPressedButtonKeepsPressUntilNextRelease)
{
    Down(110, 55);
    mButton->SetEnabled(false);
    EXPECT_EQ(Up(110, 55), BUTTON_DISABLED);
    EXPECT_EQ(Sent(), 0u);
    mButton->SetEnabled(true);
    // This press is outside and starts nothing new. The press kept from before the disabling is
    // what the following release completes, even at (300, 300).
    Down(300, 300);
    EXPECT_EQ(Sent(), 0u);
    Up(300, 300);
    EXPECT_EQ(Sent(), 1u) << "the press from before the disabling fires now";
}

TEST_F(VLButtonTest, HandlerRunsInsideTheStepAndMayDisableTheButton)
{
    // The handler is called from within the button's own Draw. The frame is chosen after it
    // returns, so the change shows in the same draw.
    mWindow.onMessage = [&](UINT) { mButton->SetEnabled(false); };
    Down(110, 55);
    EXPECT_EQ(Up(110, 55), BUTTON_DISABLED) << "the frame drawn after the handler is the disabled one";
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(VLButtonTest, ClickWithoutMainWindowIsHarmless)
{
    mHost->SetMainWindow(nullptr);
    Down(110, 55);
    EXPECT_EQ(Up(110, 55), BUTTON_NORMAL);
    EXPECT_EQ(Sent(), 0u);
}

// Geometry: the drawing arguments as recorded by a surface of our own, with the engine input of
// the last frame run.
TEST_F(VLButtonTest, StripOf403PixelsGivesFramesOf100)
{
    // 403 / 4 is 100 with 3 pixels left over. The frames start at 0, 100, 200 and 300, and the hit
    // area covers x 100 to 199.
    Strip("Zelvaran/Image/wide.bmp", 403, 30, kFrameColours);
    VLButton button("Zelvaran/Image/wide.bmp", 7, 100, 50);
    RecordingGraphics g;
    struct Step {
        const char* name;
        void (platform::Host::*inject)(int, int);
        int x;
        int srcX;  // frame drawn after the step
    };
    const std::vector<Step> steps = {
        {"outside the hit area, right of it", &platform::Host::InjectMouseMove, 200, 0},
        {"last pixel inside", &platform::Host::InjectMouseMove, 199, 100},
        {"pressed", &platform::Host::InjectMouseDown, 150, 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (mHost.get()->*step.inject)(step.x, 60);
        // The frame has to run first: the button then reads the input state of that frame when it
        // is drawn on the recorder.
        mHost->RunFrame();
        button.Draw(&g, true);
        ASSERT_FALSE(g.calls.empty());
        const DrawCall& call = g.calls.back();
        EXPECT_EQ(call.srcX, step.srcX);
        EXPECT_EQ(call.srcY, 0);
        EXPECT_EQ(call.width, 100);
        EXPECT_EQ(call.height, 30);
        EXPECT_FLOAT_EQ(call.x, 100.0f);
        EXPECT_FLOAT_EQ(call.y, 50.0f);
        EXPECT_FLOAT_EQ(call.scaleX, 1.0f);
        EXPECT_FLOAT_EQ(call.scaleY, 1.0f);
        EXPECT_FALSE(call.rotated);
    }
    button.SetEnabled(false);
    button.Draw(&g, true);
    EXPECT_EQ(g.calls.back().srcX, 300);
}

TEST_F(VLButtonTest, StripNarrowerThanFourPixelsNeverHoversOrFires)
{
    // 3 / 4 rounds down to a frame width of 0, so the hit area is empty and even a press on the
    // button's own corner misses it.
    Strip("Zelvaran/Image/narrow.bmp", 3, 20, {0xFFFFFF});
    VLButton button("Zelvaran/Image/narrow.bmp", 9, 10, 10);
    RecordingGraphics g;
    mHost->InjectMouseDown(10, 10);
    mHost->RunFrame();
    button.Draw(&g, true);
    mHost->InjectMouseUp(10, 10);
    mHost->RunFrame();
    button.Draw(&g, true);
    EXPECT_EQ(g.calls.back().width, 0);
    EXPECT_EQ(g.calls.back().srcX, 0);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(VLButtonTest, SettersMoveTheButtonAndPassHotSpotAndAlphaToImage)
{
    Strip("Zelvaran/Image/odd.bmp", 404, 41, kFrameColours);
    VLButton button("Zelvaran/Image/odd.bmp", 7, 0, 0);
    RecordingGraphics g;
    button.SetPosition(30, 40);
    button.SetX(31);
    button.Draw(&g, false);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_FLOAT_EQ(g.calls[0].x, 31.0f);
    EXPECT_FLOAT_EQ(g.calls[0].y, 40.0f);

    auto* image = static_cast<const ZRKHgeImage*>(g.images[0]);
    float hotX = -1.0f;
    float hotY = -1.0f;
    button.SetCenterHotSpot(true);
    image->getSprite()->GetHotSpot(&hotX, &hotY);
    // The frame is 404 / 4 = 101 wide and 41 high. Halving in integers gives 50 and 20, not 50.5
    // and 20.5.
    EXPECT_FLOAT_EQ(hotX, 50.0f);
    EXPECT_FLOAT_EQ(hotY, 20.0f);
    button.SetCenterHotSpot(false);
    image->getSprite()->GetHotSpot(&hotX, &hotY);
    EXPECT_FLOAT_EQ(hotX, 0.0f);
    EXPECT_FLOAT_EQ(hotY, 0.0f);

    button.SetAlpha(0.5f);
    // The alpha is the top byte of the colour. 0.5 * 255 is 127.5, so the tolerance accepts either
    // 127 or 128.
    EXPECT_NEAR(static_cast<double>(image->getSprite()->GetColor() >> 24), 127.5, 1.0);
}

}  // namespace
