/*
 * Checks that images loaded through the cache have the right size, opacity and colour, whether
 * worker threads decoded them ahead or Load did so on demand. The tests write small PNG files
 * first, then construct a cache on that folder, load by relative name and draw each texture onto a
 * 16 x 16 surface to read one pixel back. The fixture's renderer has to outlive the caches,
 * because their textures belong to it.
 */
#include "platform/src/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "TestDir.h"

namespace {

// Writes a w x h PNG filled with one colour; alpha: with an alpha channel.
void WritePng(const std::string& file, int w, int h, bool alpha, Uint32 colour)
{
    // SDL_FillRect takes the colour in the surface's own layout. RGB888 reads 0x00RRGGBB, while
    // RGBA32 is defined by byte order in memory, so on a little-endian machine its value is
    // written 0xAABBGGRR.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, colour);
    ASSERT_EQ(IMG_SavePNG(pixels, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(pixels);
}

// A software renderer on an off-screen surface, as the headless host has.
class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTarget = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
        mRenderer = SDL_CreateSoftwareRenderer(mTarget);
        ASSERT_NE(mRenderer, nullptr);
    }
    void TearDown() override
    {
        // The renderer draws into the surface, so it must be destroyed before the surface is
        // freed.
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mTarget);
    }

    // The pixel at (0, 0) after drawing the texture over the whole target.
    Uint32 Drawn(const platform::Texture& texture)
    {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        SDL_RenderCopy(mRenderer, texture.texture, nullptr, nullptr);
        // SDL may batch render commands; without the flush the surface could still hold the old
        // pixels.
        SDL_RenderFlush(mRenderer);
        return static_cast<const Uint32*>(mTarget->pixels)[0] & 0xFFFFFF;
    }

    TestDir mDir;
    SDL_Surface* mTarget = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

TEST_F(ImageCacheTest, FilesDecodedAheadGiveTheSameTexturesAsFilesDecodedOnDemand)
{
    WritePng(mDir.path() + "/opaque.png", 3, 2, false, 0x00336699);
    WritePng(mDir.path() + "/alpha.png", 2, 5, true, 0xFF996633);  // RGBA32 bytes: 33 66 99 FF
    // Zero threads leaves the decoding to Load; one and three allow it to happen ahead. Results
    // must not differ.
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE("decode threads " + std::to_string(threads));
        platform::ImageCache cache(mRenderer, mDir.path(), threads);
        const platform::Texture* opaque = cache.Load("opaque.png");
        const platform::Texture* alpha = cache.Load("alpha.png");
        ASSERT_NE(opaque, nullptr);
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(opaque->width, 3);
        EXPECT_EQ(opaque->height, 2);
        EXPECT_TRUE(opaque->opaque);
        EXPECT_EQ(alpha->width, 2);
        EXPECT_EQ(alpha->height, 5);
        EXPECT_FALSE(alpha->opaque);
        EXPECT_EQ(Drawn(*opaque), 0x336699u);
        EXPECT_EQ(Drawn(*alpha), 0x336699u);
        EXPECT_EQ(cache.Load("missing.png"), nullptr);
        EXPECT_EQ(cache.DecodedFiles(), 2u);
    }
}

TEST_F(ImageCacheTest, AFileRewrittenAfterTheCacheStartedIsDecodedAnew)
{
    const std::string file = mDir.path() + "/picture.png";
    WritePng(file, 2, 2, false, 0x00112233);
    platform::ImageCache cache(mRenderer, mDir.path(), 2);
    // By now a worker may have decoded the first version. Size and colour both change, so a stale
    // result cannot pass.
    WritePng(file, 4, 3, false, 0x00445566);
    const platform::Texture* texture = cache.Load("picture.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 3);
    EXPECT_EQ(Drawn(*texture), 0x445566u);
}

}  // namespace
