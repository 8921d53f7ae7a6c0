/*
 * Records frames of simple shapes with a platform::Surface, replays them through a software
 * renderer and reads the resulting pixels from memory. A frame passes through BeginRecording, the
 * drawing calls and EndRecording, whose result tells whether Replay is needed. The SurfaceTest
 * cases check that decision and drawing without a recording. The last test draws the same two
 * frames on two Canvas objects, one redrawing only changed areas and one redrawing everything, and
 * expects equal pixels.
 */
#include "platform/src/Surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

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
        // Taken down in the reverse order of SetUp: the surface was given the renderer, and the
        // renderer draws into mTarget.
        delete mSurface;
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mTarget);
    }

    // Leaves the replay to the caller, so that a test can record several frames against the same
    // replayed one. The rectangle covers (0, 0), the pixel that Pixel reads.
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
    // SDL creates the target zeroed, so 0 means that nothing has reached it yet.
    EXPECT_EQ(Pixel(), 0u) << "recording alone draws nothing";
    mSurface->Replay();
    EXPECT_EQ(Pixel(), 0xFF0000u);

    EXPECT_FALSE(Record(gcn::Color(255, 0, 0)));
    // Red is still the last frame replayed, so green differs from it both times; the second
    // recording does not count as unchanged just because it equals the first. Only after the
    // replay does green give false.
    EXPECT_TRUE(Record(gcn::Color(0, 255, 0))) << "compared with the last frame replayed";
    EXPECT_TRUE(Record(gcn::Color(0, 255, 0))) << "not replayed yet";
    mSurface->Replay();
    EXPECT_EQ(Pixel(), 0x00FF00u);
    EXPECT_FALSE(Record(gcn::Color(0, 255, 0)));

    // After this even a frame equal to the last one replayed has to be replayed.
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

// Frames of filled rectangles (some blended), outlines and lines, drawn with a surface onto its
// own target.
struct Canvas {
    explicit Canvas(bool exact)
    {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(target);
        surface = new platform::Surface(renderer, 64, 48);
        surface->SetPixelExact(exact);
    }
    ~Canvas()
    {
        delete surface;
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // For a line, w and h are not a size but its end point, as they go to drawLine unchanged:
    // {'l', 20, 30, 45, 15} runs from (20, 30) to (45, 15).
    struct Shape {
        char kind;  // f fill, r outline, l line
        int x, y, w, h;
        gcn::Color colour;
    };
    // Records and replays a frame; true when it was drawn only in part.
    bool Draw(const std::vector<Shape>& shapes)
    {
        surface->BeginRecording();
        surface->_beginDraw();
        for (const Shape& shape : shapes) {
            surface->setColor(shape.colour);
            if (shape.kind == 'f')
                surface->fillRectangle(gcn::Rectangle(shape.x, shape.y, shape.w, shape.h));
            else if (shape.kind == 'r')
                surface->drawRectangle(gcn::Rectangle(shape.x, shape.y, shape.w, shape.h));
            else
                surface->drawLine(shape.x, shape.y, shape.w, shape.h);
        }
        surface->_endDraw();
        if (surface->EndRecording())
            surface->Replay();
        SDL_RenderFlush(renderer);
        return surface->ReplayedAreas() != nullptr;
    }
    std::vector<Uint32> Pixels() const
    {
        std::vector<Uint32> pixels;
        for (int y = 0; y < target->h; ++y) {
            // The pitch counts bytes and may be larger than the width times 4, so each row is
            // found from it.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
            for (int x = 0; x < target->w; ++x)
                pixels.push_back(row[x] & 0xFFFFFF);
        }
        return pixels;
    }
    SDL_Surface* target;
    SDL_Renderer* renderer;
    platform::Surface* surface;
};

TEST(SurfaceDamage, AFrameDrawnAgainOnlyWhereItChangedHasThePixelsOfTheFrameDrawnWhole)
{
    const gcn::Color red(200, 30, 30), blue(20, 40, 220), glass(250, 250, 250, 120), green(10, 200, 60);
    // The red fill covers the whole 64 x 48 target, so a frame drawn whole leaves nothing of the
    // one before. The glass fills make a partial redraw delicate: with ordinary alpha blending one
    // over red raises green from 30 to about 134, and a second over that result to about 188, so
    // the area must be rebuilt from the red upwards.
    const std::vector<Canvas::Shape> first = {{'f', 0, 0, 64, 48, red},  {'f', 4, 4, 10, 8, blue},
                                              {'f', 30, 20, 12, 12, glass}, {'l', 20, 30, 45, 15, green},
                                              {'r', 40, 2, 20, 10, blue}, {'f', 50, 30, 6, 6, glass}};
    struct Case {
        const char* name;
        std::vector<Canvas::Shape> next;
    };
    // Each case changes the list in its own way. In the first, blue leaves (4, 4) for (24, 18), so
    // both places change, and it now reaches under the glass that starts at (30, 20). In the
    // second, the added fill moves every later drawing one place down the list although those
    // drawings stay the same.
    const Case cases[] = {
        {"a rectangle moved under a blended one", {{'f', 0, 0, 64, 48, red}, {'f', 24, 18, 10, 8, blue},
                                                   {'f', 30, 20, 12, 12, glass}, {'l', 20, 30, 45, 15, green},
                                                   {'r', 40, 2, 20, 10, blue}, {'f', 50, 30, 6, 6, glass}}},
        {"a drawing added in the middle", {{'f', 0, 0, 64, 48, red}, {'f', 4, 4, 10, 8, blue},
                                           {'f', 6, 30, 5, 5, green}, {'f', 30, 20, 12, 12, glass},
                                           {'l', 20, 30, 45, 15, green}, {'r', 40, 2, 20, 10, blue},
                                           {'f', 50, 30, 6, 6, glass}}},
        {"a drawing gone, one recoloured", {{'f', 0, 0, 64, 48, red}, {'f', 30, 20, 12, 12, glass},
                                            {'l', 20, 30, 45, 15, green}, {'r', 40, 2, 20, 10, green},
                                            {'f', 50, 30, 6, 6, glass}}},
        {"a change a line crosses", {{'f', 0, 0, 64, 48, red}, {'f', 4, 4, 10, 8, blue},
                                     {'f', 30, 20, 12, 12, glass}, {'f', 28, 22, 4, 4, blue},
                                     {'l', 20, 30, 45, 15, green}, {'r', 40, 2, 20, 10, blue},
                                       {'f', 50, 30, 6, 6, glass}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas partly(true);
        partly.Draw(first);
        // The call inside the check also draws the frame whose pixels are compared below.
        EXPECT_TRUE(partly.Draw(c.next)) << "drawn again in part";
        Canvas whole(false);
        whole.Draw(first);
        EXPECT_FALSE(whole.Draw(c.next));
        EXPECT_EQ(partly.Pixels(), whole.Pixels());
    }
}

}  // namespace
