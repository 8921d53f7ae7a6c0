// Fonts found through the program's own fontconfig configuration, and texts laid on the grid of a
// half-width face, read back as pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDir.h"
#include "platform/Encoding.h"
#include "platform/Host.h"
#include "platform/src/HostServices.h"

namespace {

class Fonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        // Checked in the set-up so that a font library that did not start is reported here, not as
        // a missing face in each test.
        ASSERT_TRUE(mHost->Services().ttfStarted);
    }

    platform::FontFace* Open(const char* faceUtf8, int size, bool bold = false)
    {
        // The names are written in UTF-8 in this source, while the lookup takes them in GBK. The
        // tests use the returned face without freeing it.
        return mHost->Services().fonts->Open(platform::Utf8ToGbk(faceUtf8), size, bold);
    }

    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
};

TEST_F(Fonts, SongtiIsAHalfWidthCjkFaceAndYaheiAProportionalOne)
{
    for (const int size : {12, 14, 15, 18, 24}) {
        SCOPED_TRACE(size);
        platform::FontFace* songti = Open("宋体", size);
        ASSERT_NE(songti, nullptr);
        // A non-null narrow marks a face laid on the half-width grid; the proportional face below
        // must have none.
        EXPECT_NE(songti->narrow, nullptr) << "宋体 lays Latin letters on half a CJK width";
        // 0x671F is 期, the character that the next test draws.
        EXPECT_TRUE(TTF_GlyphIsProvided32(songti->font, 0x671F)) << "a CJK face";
        platform::FontFace* yahei = Open("微软雅黑", size);
        ASSERT_NE(yahei, nullptr);
        EXPECT_EQ(yahei->narrow, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(yahei->font, 0x671F));
        int narrowI = 0, wideW = 0;
        ASSERT_EQ(TTF_SizeUTF8(yahei->font, "iiii", &narrowI, nullptr), 0);
        ASSERT_EQ(TTF_SizeUTF8(yahei->font, "WWWW", &wideW, nullptr), 0);
        // In a face of fixed pitch both strings would be equally wide; four letters each make the
        // difference plain even at size 12.
        EXPECT_LT(narrowI, wideW) << "微软雅黑 is proportional";
    }
}

// Each character keeps to its cell: half the size for a Latin one, the size for a CJK one, so
// that the cells of the spaces stay clear. Bold too, where a letter grows a pixel to the right.
TEST_F(Fonts, HalfWidthTextIsDrawnCharacterByCellOfTheGrid)
{
    for (const bool bold : {false, true}) {
        for (const int size : {12, 15, 18}) {
            SCOPED_TRACE(testing::Message() << size << (bold ? " bold" : ""));
            platform::FontFace* face = Open("宋体", size, bold);
            ASSERT_NE(face, nullptr);
            // This cache only measures: Get with false gives the width needed to create the
            // surface that the second cache draws to.
            platform::TextCache cache(face, mHost->Services().renderer, mHost->Services().fonts->Converter(), true);
            const std::string text = platform::Utf8ToGbk("0 期 W");
            const platform::TextCache::Entry* measured = cache.Get(text, false);
            ASSERT_NE(measured, nullptr);
            // In half cells: 0, a space, 期 counting two, a space and W, 6 in all. Size 15 gives
            // (90 + 1) / 2 = 45 pixels and size 12 gives 36.
            const int cells = 1 + 1 + 2 + 1 + 1;
            EXPECT_EQ(measured->width, (cells * size + 1) / 2);
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, measured->width, face->height, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888);
            ASSERT_NE(pixels, nullptr);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels);
            ASSERT_NE(renderer, nullptr);
            // A texture can be drawn only by the renderer that created it, so the software
            // renderer needs a cache of its own.
            platform::TextCache drawn(face, renderer, mHost->Services().fonts->Converter(), true);
            const platform::TextCache::Entry* entry = drawn.Get(text, true);
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(entry->texture, nullptr);
            EXPECT_EQ(entry->width, measured->width);
            // On a black ground, whatever is bright enough afterwards was put there by the text.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_Rect place = {0, 0, entry->width, entry->height};
            SDL_RenderCopy(renderer, entry->texture, nullptr, &place);
            SDL_RenderPresent(renderer);
            // Ink per half cell: 0, space, 期 (two), space, W.
            auto ink = [&](int fromCell, int toCell, int skip = 0) {
                int count = 0;
                // Turns half cells into columns, the end excluded. At size 15, cell 1 to 2 covers
                // columns 7 to 14, since 15 / 2 rounds down to 7; a skip of 1 starts at 8.
                for (int x = fromCell * size / 2 + skip; x < toCell * size / 2; ++x)
                    for (int y = 0; y < pixels->h; ++y) {
                        // pitch is in bytes and a pixel of this format takes four, so a quarter of
                        // it is the step from one row to the next.
                        const uint32_t p = static_cast<const uint32_t*>(pixels->pixels)[y * pixels->pitch / 4 + x];
                        // The mask drops alpha. A grey pixel counts when its level is above 0x40,
                        // so faint smoothing at a glyph's edge is not taken for ink.
                        count += (p & 0xFFFFFF) > 0x404040 ? 1 : 0;
                    }
                return count;
            };
            EXPECT_GT(ink(0, 1), 0) << "0";
            // Bold may spill one column into the cell to the right, so the checks for empty spaces
            // leave out that first column and no more.
            const int grown = bold ? 1 : 0;
            EXPECT_EQ(ink(1, 2, grown), 0) << "the space after 0";
            EXPECT_GT(ink(2, 4), 0) << "期";
            EXPECT_EQ(ink(4, 5, grown), 0) << "the space after 期";
            EXPECT_GT(ink(5, 6), 0) << "W";
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(pixels);
        }
    }
}

}  // namespace
