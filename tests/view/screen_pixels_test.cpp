// Every screen of the table with the generated pack, drawn the fast way (opaque images copied,
// transparent parts left out, texts rendered in their colour, only the changed areas of a frame
// drawn again) and the plain way, in the same build: the pixels must be the same.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/view/SequenceFixture.h"
#include "tests/view/ViewTestSupport.h"

#ifdef ZELVARAN_TEST_PACK_DIR

namespace view_test {
namespace {

constexpr uint32_t kSecondMs = 1000;
constexpr int32_t kOrder[10] = {7, 2, 9, 1, 10, 4, 3, 8, 5, 6};

struct Shot {
    std::string name;
    std::vector<uint32_t> pixels;  // RGB888, kScreenWidth x kScreenHeight
};

// The table walked through its screens, each reached by frames the way a player reaches it
// (the pointer moving over cells, the race and the podium running), one shot of each.
std::vector<Shot> WalkScreens(bool plain)
{
    std::vector<Shot> shots;
    platform::HostOptions options = platform::TestOptions(ZELVARAN_TEST_PACK_DIR);
    options.recording = false;
    options.plainDrawing = plain;
    platform::Host host(options);
    std::string error;
    if (!host.Start(error)) {
        ADD_FAILURE() << error;
        return shots;
    }
    RecordingWindow window;
    host.SetMainWindow(&window);
    auto view = std::make_unique<CZRKGameClientView>();
    host.SetView(view.get());
    host.RunFrames(2);
    // The race draws lots: the same ones in both walks.
    std::srand(1);
    CZRKGameClientView& v = *view;
    int32_t period = 20240100;

    auto shoot = [&](const std::string& name) {
        const std::string file = ::testing::TempDir() + "/screen_" + (plain ? "plain_" : "fast_") + name + ".png";
        std::string why;
        if (!host.SaveScreenshot(file, why)) {
            ADD_FAILURE() << why;
            return;
        }
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* rgb = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
        std::remove(file.c_str());
        if (rgb == nullptr) {
            ADD_FAILURE() << "cannot read " << file;
            SDL_FreeSurface(loaded);
            return;
        }
        Shot shot{name, std::vector<uint32_t>(static_cast<size_t>(rgb->w) * rgb->h)};
        for (int y = 0; y < rgb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
            for (int x = 0; x < rgb->w; ++x)
                shot.pixels[static_cast<size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFF;
        }
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
        shots.push_back(std::move(shot));
    };
    // Frames with the pointer going from cell to cell: the hover moves every frame.
    auto hover = [&](std::initializer_list<const BET_CELL*> cells) {
        for (int round = 0; round < 2; ++round) {
            for (const BET_CELL* cell : cells) {
                host.InjectMouseMove(cell->hitRect.x + cell->hitRect.width / 2, cell->hitRect.y + cell->hitRect.height / 2);
                host.RunFrame();
            }
        }
    };
    auto openPeriod = [&] {
        ++period;
        const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, period, 50};
        v.OnPeriodState(&open);
    };
    openPeriod();
    host.RunFrames(3);
    shoot("single");
    hover({&Peer::SingleCells(v)[2][3], &Peer::SingleCells(v)[5][6], &Peer::SingleCells(v)[0][0]});
    shoot("single_hover");

    Peer::Tab(v) = BET_KIND_COMBO;
    hover({&Peer::ComboCells(v)[0][3], &Peer::ComboCells(v)[1][6]});
    shoot("combo");
    Peer::Tab(v) = BET_KIND_DRAGON_TIGER;
    hover({&Peer::DragonTigerCells(v)[1][0], &Peer::DragonTigerCells(v)[3][1]});
    shoot("dragon_tiger");
    Peer::Tab(v) = BET_KIND_SUM;
    hover({&Peer::SumClassCells(v)[0], &Peer::ExactSumCells(v)[10]});
    shoot("sum");

    Peer::Tab(v) = BET_KIND_SINGLE;
    CMD_GF_ZLVR_BetRecordPage_C page{};
    page.rowCount = kBetRecordPageRows;
    page.page = 1;
    for (int row = 0; row < kBetRecordPageRows; ++row) {
        page.result[row] = row % 3 == 0 ? 19500 : (row % 3 == 1 ? 0 : RECORD_RESULT_NOT_DRAWN);
        std::snprintf(page.betText[row], sizeof page.betText[row], "冠军 %d号", row % 10 + 1);
        std::snprintf(page.amountText[row], sizeof page.amountText[row], "%d", 1000 * (row + 1));
        std::snprintf(page.periodText[row], sizeof page.periodText[row], "%d", period - row);
    }
    v.OnBetRecordPage(&page);
    hover({&Peer::SingleCells(v)[2][3], &Peer::SingleCells(v)[5][6]});
    shoot("records");

    Peer::Tab(v) = TAB_WATCH;
    host.RunFrames(3);
    shoot("watch");
    GAMENUM draw = MakeDraw(period, kOrder);
    v.OnDrawResult(&draw);
    // The race and the podium, every frame drawn as they run.
    for (uint32_t at : {12 * kSecondMs, 15 * kSecondMs, 19 * kSecondMs, 23 * kSecondMs, 40 * kSecondMs}) {
        while (host.Now() < at)
            host.RunFrame();
        shoot("watch_at_" + std::to_string(at / kSecondMs) + "s");
    }
    host.SetView(nullptr);
    host.SetMainWindow(nullptr);
    view.reset();
    return shots;
}

TEST(ScreenPixels, EveryScreenDrawnTheFastWayHasThePixelsOfThePlainWay)
{
    const std::vector<Shot> fast = WalkScreens(false);
    const std::vector<Shot> plain = WalkScreens(true);
    ASSERT_EQ(fast.size(), plain.size());
    ASSERT_FALSE(fast.empty());
    for (size_t i = 0; i < fast.size(); ++i) {
        SCOPED_TRACE(fast[i].name);
        ASSERT_EQ(fast[i].pixels.size(), plain[i].pixels.size());
        // A text rendered in its colour goes through the renderer's plain blend instead of its
        // tinted one, whose rounding differs by up to three steps at the glyphs' edges; every
        // other pixel is the same.
        int worst = 0;
        size_t off = 0;
        for (size_t p = 0; p < fast[i].pixels.size(); ++p) {
            const uint32_t a = fast[i].pixels[p];
            const uint32_t b = plain[i].pixels[p];
            int diff = 0;
            for (int shift = 0; shift < 24; shift += 8)
                diff = std::max(diff, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            if (diff > worst)
                worst = diff;
            if (diff > 0)
                ++off;
        }
        EXPECT_LE(worst, 3) << off << " pixels differ";
    }
    // The walk shows different screens, not one picture again and again.
    EXPECT_NE(fast.front().pixels, fast.back().pixels);
    EXPECT_NE(fast[fast.size() - 2].pixels, fast.back().pixels);
}

}  // namespace
}  // namespace view_test

#endif  // ZELVARAN_TEST_PACK_DIR
