#pragma once

// A running headless Host on a resource folder whose scene images have sizes that tell them
// apart in a RecordingSurface.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "tests/support/RecordingSurface.h"
#include "tests/view/ViewTestSupport.h"

namespace scene_test {

// Sizes of the scene images (animations: one cell).
constexpr int kRaceCarWidth = 100;  // + car number
constexpr int kRaceCarHeight = 30;
constexpr int kCarLeftCellWidth = 20;
constexpr int kTyreCellWidth = 12;
constexpr int kPodiumCarWidth = 200;  // + car number
constexpr int kPodiumCarHeight = 50;
constexpr int kFirstLabelWidth = 31;
constexpr int kSecondLabelWidth = 32;
constexpr int kThirdLabelWidth = 33;
constexpr int kPodiumBackdropWidth = 600;
constexpr int kRibbonCellWidth = 10;
constexpr int kRulesBackdropWidth = 900;
constexpr int kRulesTextWidth = 800;
constexpr int kRulesTextHeight = 1475;
constexpr int kThumbWidth = 20;  // one of four frames
constexpr int kThumbHeight = 50;

// Writes the scene images at the sizes above; the text and thumb heights can be changed.
inline void WriteSceneImages(view_test::Resources& resources, int textHeight = kRulesTextHeight,
                             int thumbHeight = kThumbHeight)
{
    const std::string image = "Zelvaran/Image/";
    const uint32_t grey = view_test::kFillerColour;
    for (int car = 1; car <= 10; ++car) {
        resources.Image(image + "car/zv_image_s_car" + std::to_string(car) + ".png", kRaceCarWidth + car,
                        kRaceCarHeight, 0x100000u * static_cast<uint32_t>(car) + 0x40);
        resources.Image(image + "end/zv_image_car" + std::to_string(car) + ".png", kPodiumCarWidth + car,
                        kPodiumCarHeight, 0x001000u * static_cast<uint32_t>(car) + 0x40);
    }
    resources.Image(image + "animation/car_left.png", 2 * kCarLeftCellWidth, 4 * 10, 0x00FFFF);
    resources.Image(image + "animation/zv_eff_tyre.png", 3 * kTyreCellWidth, 6, 0xFF00FF);
    resources.Image(image + "animation/zv_eff_caidai.png", 6 * kRibbonCellWidth, 8 * 10, 0xFFFF00);
    resources.Image(image + "end/zv_image_fist.png", kFirstLabelWidth, 11, grey);
    resources.Image(image + "end/zv_image_second.png", kSecondLabelWidth, 11, grey);
    resources.Image(image + "end/zv_image_third.png", kThirdLabelWidth, 11, grey);
    resources.Image(image + "endshow.png", kPodiumBackdropWidth, 400, 0x305030);
    resources.Image(image + "help/zv_bg_rule.png", kRulesBackdropWidth, 600, 0x303050);
    resources.Image(image + "help/zv_tex_rule.png", kRulesTextWidth, textHeight, 0xE0E0E0);
    resources.Image(image + "help/btn_roll.png", 4 * kThumbWidth, thumbHeight, 0xA0A0FF);
}

// The drawings of a given width, in order.
inline std::vector<RecordingSurface::Drawn> OfWidth(const RecordingSurface& log, int width)
{
    std::vector<RecordingSurface::Drawn> found;
    for (const RecordingSurface::Drawn& d : log.drawn) {
        if (d.width == width)
            found.push_back(d);
    }
    return found;
}

class HostFixture : public ::testing::Test {
protected:
    void StartHost()
    {
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mResources.Dir()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
    }

    view_test::Resources mResources;
    std::unique_ptr<platform::Host> mHost;
};

}  // namespace scene_test
