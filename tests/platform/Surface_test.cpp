/*
 * Checks that a surface can record a frame's drawing, compare it with the last frame replayed and
 * say whether a replay is needed. Record draws one rectangle between BeginRecording and
 * EndRecording, Replay sends it to the renderer, and Pixel reads the result from the target.
 * Drawing done outside a recording reaches the renderer directly.
 */
#include "platform/src/Surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <guichan/rectangle.hpp>

namespace {

// One recorded frame: a filled rectangle of the colour; true when it must be replayed.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTarget = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
        ASSERT_NE(mRenderer, nullptr);
        mSurface = new platform::Surface(mRenderer, 8, 8);
    }
    void TearDown() override
    {
        // The surface uses the renderer and the renderer uses the target, so they are released in
        // that order.
        delete mSurface;
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mTarget);
    }

    bool Record(const gcn::Color& colour)
    {
        mSurface->BeginRecording();
        mSurface->_beginDraw();
        mSurface->setColor(colour);
        mSurface->fillRectangle(gcn::Rectangle(0, 0, 4, 4));
        mSurface->_endDraw();
        return mSurface->EndRecording();
    }

    Uint32 Pixel()
    {
        // Batched commands must be carried out before the target's memory is read.
        SDL_RenderFlush(mRenderer);
        return static_cast<const Uint32*>(mTarget->pixels)[0] & 0xFFFFFF;
    }

    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    platform::Surface* mSurface = nullptr;
};

TEST_F(SurfaceTest, AFrameIsReplayedOnlyWhenItsDrawingDiffersFromTheLastOneReplayed)
{
    EXPECT_TRUE(Record(gcn::Color(255, 0, 0)));
    EXPECT_EQ(Pixel(), 0u) << "recording alone draws nothing";
    mSurface->Replay();
    EXPECT_EQ(Pixel(), 0xFF0000u);

    EXPECT_FALSE(Record(gcn::Color(255, 0, 0)));
    // Green is new compared with the replayed red. Recording green again still returns true,
    // because the comparison is with the last replay and not with the last recording.
    EXPECT_TRUE(Record(gcn::Color(0, 255, 0))) << "compared with the last frame replayed";
    EXPECT_TRUE(Record(gcn::Color(0, 255, 0))) << "not replayed yet";
    mSurface->Replay();
    EXPECT_EQ(Pixel(), 0x00FF00u);
    EXPECT_FALSE(Record(gcn::Color(0, 255, 0)));

    // After Invalidate the same drawing counts as changed, which forces a replay.
    mSurface->Invalidate();
    EXPECT_TRUE(Record(gcn::Color(0, 255, 0)));
}

TEST_F(SurfaceTest, DrawingOutsideARecordingGoesStraightToTheRenderer)
{
    mSurface->_beginDraw();
    mSurface->setColor(gcn::Color(0, 0, 255));
    mSurface->fillRectangle(gcn::Rectangle(0, 0, 2, 2));
    mSurface->_endDraw();
    EXPECT_EQ(Pixel(), 0x0000FFu);
}

}  // namespace
