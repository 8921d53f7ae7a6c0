#include "uikit/VLButton.h"

#include <guichan/rectangle.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/uikit/UikitTestSupport.h"

// Its own executable: the Host's window scale switches on the process-wide UI scale, which stays
// on for the rest of the process. The globals are put back after each test all the same.

namespace {

constexpr const char* kStrip = "Zelvaran/Image/test_btn.bmp";
constexpr UINT kCommand = 0x100;

// A host at window scale 2.0 (the platform sets the UI scale to 2.0 on both axes) with a button
// at (100, 50) whose frames are 40 by 20. Mouse points are window pixels: logical times 2.
class VLButtonScale : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        mSaved = {gScaleX, gScaleY, gScaleEnabled};
        HostFixture::SetUp();
        Strip(kStrip, 160, 20, {0xC00000, 0x00C000, 0x0000C0, 0x808080});
        mButton = std::make_unique<VLButton>(kStrip, kCommand, 100, 50);
        mView->onDraw = [this](gcn::Graphics* g) { mButton->Draw(g, true); };
    }

    void TearDown() override
    {
        mButton.reset();
        HostFixture::TearDown();
        gScaleX = mSaved.x;
        gScaleY = mSaved.y;
        gScaleEnabled = mSaved.enabled;
    }

    float Scale() const override { return 2.0f; }

    // Clicks at the logical point; true when the command was sent.
    bool ClickSends(int x, int y)
    {
        const std::size_t before = mWindow.messages.size();
        mHost->InjectMouseDown(x, y);
        mHost->RunFrame();
        mHost->InjectMouseUp(x, y);
        mHost->RunFrame();
        return mWindow.messages.size() == before + 1;
    }

    struct {
        float x;
        float y;
        bool enabled;
    } mSaved{};
    std::unique_ptr<VLButton> mButton;
};

TEST_F(VLButtonScale, HitAreaIsScaledFromTwoHundredByHundredToTwoEightyByHundredForty)
{
    ASSERT_TRUE(gScaleEnabled);
    ASSERT_FLOAT_EQ(gScaleX, 2.0f);
    struct Case {
        int x, y;  // logical; the engine reports twice these
        bool hit;
    };
    const std::vector<Case> cases = {
        {100, 50, true},  {139, 69, true},  {120, 60, true},  {99, 60, false},
        {120, 49, false}, {140, 60, false}, {120, 70, false}, {60, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("window point (" + std::to_string(c.x * 2) + ", " + std::to_string(c.y * 2) + ")");
        EXPECT_EQ(ClickSends(c.x, c.y), c.hit);
    }
}

TEST_F(VLButtonScale, PressInsideDragOutsideReleaseSendsOnceUnderScale)
{
    mHost->InjectMouseDown(130, 65);
    mHost->RunFrame();
    mHost->InjectMouseMove(150, 65);
    mHost->RunFrame();
    EXPECT_TRUE(mWindow.messages.empty());
    mHost->InjectMouseUp(150, 65);
    mHost->RunFrame();
    mHost->RunFrame();
    ASSERT_EQ(mWindow.messages.size(), 1u);
    EXPECT_EQ(mWindow.messages[0].message, kCommand);
}

TEST_F(VLButtonScale, PressOutsideOnlyTheUnscaledAreaNeverFires)
{
    // The window point (110, 54) lies inside the unscaled area but left of the scaled one.
    mHost->InjectMouseDown(55, 27);
    mHost->RunFrame();
    mHost->InjectMouseMove(120, 60);
    mHost->RunFrame();
    mHost->InjectMouseUp(120, 60);
    mHost->RunFrame();
    EXPECT_TRUE(mWindow.messages.empty());
}

}  // namespace
