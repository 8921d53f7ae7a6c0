// Per-frame work allocates nothing: the demo view's frames (every drawImage overload, clipping,
// text, digits, buttons) and its input path, counted through a replaced operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "DemoView.h"
#include "TestDir.h"
#include "platform/Afx.h"
#include "platform/CGlobalUnits.h"
#include "platform/Host.h"
#include "tests/platform/CountingNew.h"

namespace {

class FrameAllocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo::WritePack(mDir.path()));
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mDialog = std::make_unique<demo::DemoDialog>();
        // Warm up: resources loaded, texts rendered, the timers fired, queues at working size.
        mHost->RunFrames(30);
    }

    void TearDown() override
    {
        mDialog.reset();
        mHost.reset();
    }

    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
    std::unique_ptr<demo::DemoDialog> mDialog;
};

TEST_F(FrameAllocation, IdleFramesAllocateNothing)
{
    const size_t before = Allocations();
    mHost->RunFrames(20);
    EXPECT_EQ(Allocations() - before, 0u);
}

TEST_F(FrameAllocation, MouseMovesOverTheViewAndItsButtonAllocateNothing)
{
    // Warm the input path through the same moves once, then count a second round.
    const int xs[] = {100, 605, 607, 300, 705, 605};
    for (int round = 0; round < 2; ++round) {
        const size_t before = Allocations();
        for (int x : xs) {
            mHost->InjectMouseMove(x, 405);
            mHost->InjectWheel(1);
            mHost->RunFrame();
        }
        if (round == 1) {
            EXPECT_EQ(Allocations() - before, 0u);
        }
    }
}

TEST_F(FrameAllocation, FramesUnderAMessageBoxAllocateNothing)
{
    // Short texts: the recording of drawn texts keeps them without allocating.
    MessageBox(nullptr, "a box", "caption", MB_OK);
    const platform::ScreenRect button = mHost->MessageBoxButtonArea();
    const int xs[] = {100, button.x + 2, 705, button.x + 4};
    for (int round = 0; round < 2; ++round) {
        const size_t before = Allocations();
        for (int x : xs) {
            mHost->InjectMouseMove(x, button.y + 2);
            mHost->InjectChar('7');
            mHost->RunFrame();
        }
        mHost->RunFrames(10);
        if (round == 1) {
            EXPECT_EQ(Allocations() - before, 0u);
        }
    }
    ASSERT_NE(mHost->ShownMessageBox(), nullptr);
}

}  // namespace

// A sound starts in the middle of a frame (a click, a countdown tick): once its file is loaded,
// starting it again allocates nothing.
TEST(SoundAllocation, PlayingALoadedSoundAllocatesNothing)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestDir dir;
    ASSERT_TRUE(demo::WritePack(dir.path()));
    // A path longer than a short string's inline buffer, as the game's sound paths are.
    const char* sound = "demo/a-click-with-a-long-name.wav";
    std::filesystem::copy_file(dir.path() + "/" + demo::kSoundPath, dir.path() + "/" + sound);
    platform::HostOptions options = platform::TestOptions(dir.path());
    options.mute = false;
    options.recording = false;
    platform::Host host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ASSERT_NE(CGlobalUnits::PlayHgeSound(sound, false, 100, false), 0u);
    const size_t before = Allocations();
    CGlobalUnits::PlayHgeSound(sound, false, 100, false);
    EXPECT_EQ(Allocations() - before, 0u);
}
