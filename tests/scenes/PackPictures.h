#pragma once

// Screenshots checked against the generated pack: a pack image is looked for at the place where
// the drawing should have put it. Needs ZELVARAN_TEST_PACK_DIR (and ZELVARAN_PROGRAM to run the
// program).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace pack_pictures {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A PNG or JPEG file as 32-bit RGBA, or null.
inline SurfacePtr LoadRgba(const std::string& path)
{
    SurfacePtr loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!loaded)
        return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
}

#ifdef ZELVARAN_TEST_PACK_DIR
// An image of the pack, by its path under Zelvaran/Image/.
inline SurfacePtr LoadPackImage(const std::string& relative)
{
    return LoadRgba(std::string(ZELVARAN_TEST_PACK_DIR) + "/Zelvaran/Image/" + relative);
}
#endif

// The share of the opaque pixels of the w by h region at (srcX, srcY) of image (all of it by
// default) that the screen shows unchanged with the region's top-left corner at (x, y). Pixels
// off the screen are not counted.
inline double MatchIn(const SDL_Surface& screen, const SDL_Surface& image, int x, int y, int srcX = 0, int srcY = 0,
                      int w = -1, int h = -1)
{
    if (w < 0)
        w = image.w - srcX;
    if (h < 0)
        h = image.h - srcY;
    int opaque = 0;
    int matching = 0;
    for (int j = 0; j < h && srcY + j < image.h; ++j) {
        for (int i = 0; i < w && srcX + i < image.w; ++i) {
            if (x + i < 0 || y + j < 0 || x + i >= screen.w || y + j >= screen.h)
                continue;
            const auto* want = static_cast<const uint8_t*>(image.pixels) + (srcY + j) * image.pitch + 4 * (srcX + i);
            if (want[3] != 255)
                continue;
            ++opaque;
            const auto* got = static_cast<const uint8_t*>(screen.pixels) + (y + j) * screen.pitch + 4 * (x + i);
            const bool same = std::abs(got[0] - want[0]) <= 8 && std::abs(got[1] - want[1]) <= 8 &&
                              std::abs(got[2] - want[2]) <= 8;
            matching += same ? 1 : 0;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(matching) / opaque;
}

// A folder for one test's pictures, removed afterwards unless ZELVARAN_KEEP_SHOTS is set.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder = std::filesystem::path(::testing::TempDir()) /
                  ("zelvaran_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mFolder);
    }

    void TearDown() override
    {
        if (std::getenv("ZELVARAN_KEEP_SHOTS") == nullptr)
            std::filesystem::remove_all(mFolder);
        IMG_Quit();
    }

    std::string Shot(const std::string& name) const { return (mFolder / (name + ".png")).string(); }

#ifdef ZELVARAN_PROGRAM
    // Runs the program headless against its embedded practice server (seed 7) with the script
    // lines, for `frames` frames of stepMs each.
    void RunProgram(const std::string& script, int frames, int stepMs)
    {
        const std::string scriptPath = (mFolder / "run.script").string();
        std::ofstream(scriptPath) << script;
        const std::string command = std::string("'") + ZELVARAN_PROGRAM + "' --headless --mute --seed 7 --step-ms " +
                                    std::to_string(stepMs) + " --frames " + std::to_string(frames) + " --script '" +
                                    scriptPath + "' --resources '" + ZELVARAN_TEST_PACK_DIR + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
#endif

    std::filesystem::path mFolder;
};

}  // namespace pack_pictures
