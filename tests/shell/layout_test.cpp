#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// Runs the program headless against its embedded practice server and checks the betting table's
// buttons in the screenshots it writes: each visible button shows the frame of its state (normal
// while enabled, disabled otherwise) at its place, and the hidden ones are nowhere to be seen.
// The period opens at once, closes after 60 s and opens again after 95 s.

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadRgba(const std::string& path)
{
    SurfacePtr loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded)
        return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba PixelAt(const SDL_Surface& surface, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
    const uint8_t* p = row + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

// The share of the opaque pixels of frame `frame` (of a strip of four) that the screen shows
// unchanged with the frame's top-left corner at (x, y).
double FrameMatch(const SDL_Surface& screen, const SDL_Surface& strip, int frame, int x, int y)
{
    constexpr int kTolerance = 8;
    const int frameWidth = strip.w / 4;
    int opaque = 0;
    int matching = 0;
    for (int j = 0; j < strip.h; ++j) {
        for (int i = 0; i < frameWidth; ++i) {
            const Rgba want = PixelAt(strip, frame * frameWidth + i, j);
            if (want.a != 255 || x + i >= screen.w || y + j >= screen.h)
                continue;
            ++opaque;
            const Rgba got = PixelAt(screen, x + i, y + j);
            if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
                std::abs(got.b - want.b) <= kTolerance)
                ++matching;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
}

enum class Shown { kEnabled, kDisabled, kHidden };

constexpr int kNormalFrame = 0;
constexpr int kDisabledFrame = 3;

struct Button {
    const char* name;
    const char* image;  // under Zelvaran/Image/
    int x;
    int y;
};

// The platform buttons of the table and the popups' own OK button, where loading puts them.
constexpr Button kTabSingle = {"single tab", "bt/bt_danzhu.png", 178, 10};
constexpr Button kTabCombo = {"combination tab", "bt/bt_zuhe.png", 298, 10};
constexpr Button kTabDragonTiger = {"dragon-tiger tab", "bt/bt_longhu.png", 418, 10};
constexpr Button kTabSum = {"sum tab", "bt/bt_gyj.png", 538, 10};
constexpr Button kTabWatch = {"watch tab", "bt/bt_guankan.png", 658, 10};
constexpr Button kBetRecords = {"bet records", "bt/bt_xiazhujilu.png", 1000, 13};
constexpr Button kHistory = {"past draws", "bt/bt_wangqikaijiang.png", 1132, 13};
constexpr Button kConfirm = {"confirm", "bt/bt_queren.png", 785, 615};
constexpr Button kChase = {"chase", "bt/bt_zhuihao.png", 944, 615};
constexpr Button kRules = {"rules", "bt/bt_bangzhu.png", 1122, 615};
constexpr Button kPagePrev = {"previous page", "bt/bt_front.png", 1010, 554};
constexpr Button kPageNext = {"next page", "bt/bt_front.png", 1156, 554};
constexpr Button kRulesUp = {"rules up", "help/btn_roll_up.png", 922, 110};
constexpr Button kRulesDown = {"rules down", "help/btn_roll_down.png", 922, 587};
constexpr Button kRulesClose = {"rules close", "help/zv_btn_close.png", 879, 65};
constexpr Button kChaseTotalOk = {"chase-total OK", "bt/zv_btn_enter.png", 457, 338};
constexpr Button kChaseTotalCancel = {"chase-total cancel", "bt/zv_btn_enter.png", 619, 338};
constexpr Button kPopupOk = {"popup OK", "bt/zv_btn_enter.png", 544, 338};

struct Expectation {
    Button button;
    Shown shown;
};

// Checks every button of the table in one screenshot.
void CheckButtons(const std::string& shotPath, const std::vector<Expectation>& expectations)
{
    SurfacePtr screen = LoadRgba(shotPath);
    ASSERT_TRUE(screen) << shotPath << ": " << IMG_GetError();
    ASSERT_EQ(screen->w, 1280);
    ASSERT_EQ(screen->h, 720);
    for (const Expectation& e : expectations) {
        SCOPED_TRACE(testing::Message() << e.button.name << " at " << e.button.x << ", " << e.button.y);
        const std::string path = std::string(ZELVARAN_TEST_PACK_DIR) + "/Zelvaran/Image/" + e.button.image;
        SurfacePtr strip = LoadRgba(path);
        ASSERT_TRUE(strip) << path << ": " << IMG_GetError();
        const double normal = FrameMatch(*screen, *strip, kNormalFrame, e.button.x, e.button.y);
        const double disabled = FrameMatch(*screen, *strip, kDisabledFrame, e.button.x, e.button.y);
        // Texts and badges are drawn over some buttons, so a clear majority is enough.
        switch (e.shown) {
        case Shown::kEnabled:
            EXPECT_GT(normal, 0.6);
            EXPECT_GT(normal, disabled);
            break;
        case Shown::kDisabled:
            EXPECT_GT(disabled, 0.6);
            EXPECT_GT(disabled, normal);
            break;
        case Shown::kHidden:
            // Dark frames resemble the panels behind some hidden buttons a little.
            for (int frame = 0; frame < 4; ++frame)
                EXPECT_LT(FrameMatch(*screen, *strip, frame, e.button.x, e.button.y), 0.5) << "frame " << frame;
            break;
        }
    }
}

// What the table shows in every state: the single tab and the bet records are the current
// choices, the rules panel, the claims and the popups are closed.
std::vector<Expectation> Table(Shown confirm, Shown chase)
{
    std::vector<Expectation> table = {
        {kTabSingle, Shown::kDisabled},  {kTabCombo, Shown::kEnabled},          {kTabDragonTiger, Shown::kEnabled},
        {kTabSum, Shown::kEnabled},      {kTabWatch, Shown::kEnabled},          {kBetRecords, Shown::kDisabled},
        {kHistory, Shown::kEnabled},     {kConfirm, confirm},                   {kChase, chase},
        {kRules, Shown::kEnabled},       {kPagePrev, Shown::kEnabled},          {kPageNext, Shown::kEnabled},
        {kRulesUp, Shown::kHidden},      {kRulesDown, Shown::kHidden},          {kRulesClose, Shown::kHidden},
        {kChaseTotalOk, Shown::kHidden}, {kChaseTotalCancel, Shown::kHidden},   {kPopupOk, Shown::kHidden},
    };
    for (int row = 0; row < 11; ++row)
        table.push_back({{"claim", "bt/zv_btn_public.png", 1200, 114 + 40 * row}, Shown::kHidden});
    return table;
}

TEST(Layout, ButtonsFollowThePeriodStateOfThePracticeServer)
{
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("zelvaran_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string dir = folder.string() + "/";

    // A frame every 250 virtual ms: frame 20 is at 4.75 s (open), frame 262 at 65.25 s (closed)
    // and frame 400, the last, at 99.75 s (open again).
    std::ofstream script(dir + "layout.script");
    script << "20 shot " << dir << "open.png\n"
           << "262 shot " << dir << "closed.png\n";
    script.close();
    const std::string command = std::string("'") + ZELVARAN_PROGRAM + "' --headless --mute --seed 7 --step-ms 250" +
                                " --frames 400 --script '" + dir + "layout.script' --screenshot '" + dir +
                                "reopened.png' --resources '" + ZELVARAN_TEST_PACK_DIR + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    {
        SCOPED_TRACE("open");
        // Confirm waits for a selection while betting is open.
        CheckButtons(dir + "open.png", Table(Shown::kDisabled, Shown::kEnabled));
    }
    {
        SCOPED_TRACE("closed");
        CheckButtons(dir + "closed.png", Table(Shown::kDisabled, Shown::kDisabled));
    }
    {
        SCOPED_TRACE("open again");
        CheckButtons(dir + "reopened.png", Table(Shown::kDisabled, Shown::kEnabled));
    }
    IMG_Quit();
    std::filesystem::remove_all(folder);
}

}  // namespace
