/*
 * Writes small PNGs into a temporary folder, loads them through a platform::ImageCache on that
 * folder and checks the textures by drawing them into a 16 x 16 surface in memory. WritePng makes
 * most of the inputs, and Drawn realises a texture with the renderer and reads back one pixel. The
 * fields opaque and split are checked only after Drawn has run on that texture, an order new
 * checks should keep.
 */
#include "platform/src/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDir.h"

namespace {

// Writes a w x h PNG filled with one colour; alpha: with an alpha channel.
void WritePng(const std::string& file, int w, int h, bool alpha, Uint32 colour)
{
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(pixels, nullptr);
    // The fill stores the raw pixel value without blending, so its meaning follows the surface's
    // format: RGB888 holds red 33, green 66, blue 99 as 0x00336699, while RGBA32 on a
    // little-endian machine holds the same colour as 0xFF996633.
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
        // The renderer draws into mTarget, so it goes first. The caches are locals of the test
        // bodies and are already gone by now.
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mTarget);
    }

    // The pixel at (0, 0) after drawing the texture over the whole target.
    Uint32 Drawn(const platform::Texture& texture)
    {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        SDL_RenderCopy(mRenderer, platform::ImageCache::Realise(texture, mRenderer), nullptr, nullptr);
        // SDL may hold drawing commands back in a batch; the flush brings them into mTarget before
        // its memory is read. The mask below drops the unused top byte.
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
    WritePng(mDir.path() + "/faint.png", 2, 5, true, 0x80996633);
    // The files exist before each cache is built, so its threads can decode them ahead. A new
    // cache per round also starts a new DecodedFiles count.
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE("decode threads " + std::to_string(threads));
        platform::ImageCache cache(mDir.path(), threads);
        const platform::Texture* opaque = cache.Load("opaque.png");
        const platform::Texture* alpha = cache.Load("alpha.png");
        const platform::Texture* faint = cache.Load("faint.png");
        ASSERT_NE(opaque, nullptr);
        ASSERT_NE(alpha, nullptr);
        ASSERT_NE(faint, nullptr);
        EXPECT_EQ(opaque->width, 3);
        EXPECT_EQ(opaque->height, 2);
        EXPECT_EQ(Drawn(*opaque), 0x336699u);
        EXPECT_EQ(Drawn(*alpha), 0x336699u);
        Drawn(*faint);
        EXPECT_TRUE(opaque->opaque);
        EXPECT_EQ(alpha->width, 2);
        EXPECT_EQ(alpha->height, 5);
        EXPECT_TRUE(alpha->opaque) << "alpha 255 everywhere: copied";
        EXPECT_FALSE(faint->opaque);
        EXPECT_EQ(cache.Load("missing.png"), nullptr);
        EXPECT_EQ(cache.DecodedFiles(), 3u);
    }
}

TEST_F(ImageCacheTest, AFileRewrittenAfterTheCacheStartedIsDecodedAnew)
{
    const std::string file = mDir.path() + "/picture.png";
    WritePng(file, 2, 2, false, 0x00112233);
    platform::ImageCache cache(mDir.path(), 2);
    // The second picture differs in size and colour, so a stale decode would show as 2 x 2 or as
    // 0x112233. Whether a thread reads the file before or after this write must make no
    // difference.
    WritePng(file, 4, 3, false, 0x00445566);
    const platform::Texture* texture = cache.Load("picture.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 3);
    EXPECT_EQ(Drawn(*texture), 0x445566u);
}

// A picture of a transparent left half, an opaque right half and one half-transparent pixel:
// its parts hold every pixel that is not transparent, none that is, and the opaque parts only
// opaque pixels. Without analysis (the reference drawing) it stays one blended picture.
TEST_F(ImageCacheTest, APictureIsSplitIntoItsOpaqueAndMixedPartsLeavingOutItsTransparentAreas)
{
    constexpr int kW = 96, kH = 40;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    const SDL_Rect right{40, 0, kW - 40, kH};
    SDL_FillRect(pixels, nullptr, 0x00000000);
    SDL_FillRect(pixels, &right, 0xFF224466);
    // Returns the whole ARGB pixel by reference, so readers shift it right by 24 to get the alpha.
    // The pitch counts bytes, hence the row is found before the cast to Uint32.
    auto alphaAt = [&](int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch)[x];
    };
    alphaAt(70, 30) = 0x80224466;
    ASSERT_EQ(IMG_SavePNG(pixels, (mDir.path() + "/parts.png").c_str()), 0) << IMG_GetError();

    platform::ImageCache cache(mDir.path(), 0);
    const platform::Texture* texture = cache.Load("parts.png");
    ASSERT_NE(texture, nullptr);
    Drawn(*texture);
    EXPECT_FALSE(texture->opaque);
    ASSERT_TRUE(texture->split);
    std::vector<int> cover(kW * kH, 0);
    for (const platform::TexturePart& part : texture->parts) {
        for (int y = part.rect.y; y < part.rect.y + part.rect.h; ++y)
            for (int x = part.rect.x; x < part.rect.x + part.rect.w; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < kW && y < kH);
                ++cover[y * kW + x];
                if (part.opaque) {
                    EXPECT_EQ(alphaAt(x, y) >> 24, 0xFFu) << x << "," << y;
                }
            }
    }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Uint32 alpha = alphaAt(x, y) >> 24;
            if (alpha != 0) {
                ASSERT_EQ(cover[y * kW + x], 1) << "once in one part: " << x << "," << y;
            }
            // The transparent area reaches column 39, but only columns 0 to 31 must stay
            // uncovered: columns 32 to 39 may lie in a part that also holds visible pixels from
            // column 40 on.
            if (x < 32) {
                ASSERT_EQ(cover[y * kW + x], 0) << "transparent squares are left out: " << x << "," << y;
            }
        }
    SDL_FreeSurface(pixels);

    WritePng(mDir.path() + "/solid.png", 4, 4, true, 0xFF996633);
    // With false as the third argument even solid.png, whose alpha is 255 everywhere, is not
    // marked opaque, unlike alpha.png in the first test.
    platform::ImageCache plain(mDir.path(), 0, false);
    const platform::Texture* plainParts = plain.Load("parts.png");
    const platform::Texture* plainSolid = plain.Load("solid.png");
    Drawn(*plainParts);
    Drawn(*plainSolid);
    EXPECT_FALSE(plainParts->split);
    EXPECT_FALSE(plainSolid->opaque);
}

}  // namespace
