// Frame cost of the loaded client: the view with the generated pack on a headless Host (SDL's
// software renderer into an RGB888 surface), one whole frame at a time.
//
// Each case times frames of one screen: the five tabs, the race, the podium and the table with
// a full bet-record page. The host renders only a frame whose drawing changed; every timed frame
// is made to render (the surface is invalidated first), so a figure is the frame's input, timers,
// logic, drawing recorded and replayed to the renderer. `blits` is the median frame over the
// median of one opaque full-screen copy of the table background through the same surface,
// measured in the same run. `allocs_per_frame` counts operator new during the timed frames, after
// warm-up. `--short` times a few frames of each (the ctest run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/VirtualDisplay.h"
#include "platform/HGEImage.h"
#include "platform/ZRKHgeImage.h"
#include "platform/src/Texture.h"
#include "platform/src/HostServices.h"
#include "tests/platform/CountingNew.h"
#include "tests/support/RecordingSurface.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using view_test::Peer;

constexpr uint32_t kSecondMs = 1000;

// The running table: host, main window and view, loaded once for every case.
struct Table {
    std::unique_ptr<platform::Host> host;
    view_test::RecordingWindow window;
    std::unique_ptr<CZRKGameClientView> view;
    int32_t period = 20240100;
    double blitMs = 0;

    CZRKGameClientView& View() { return *view; }
    platform::Surface& Graphics() { return *host->Services().graphics; }

    // Frames hidden (logic and timers only, as the sequence tests run them) for a while.
    void RunHidden(uint32_t ms)
    {
        view->setVisible(false);
        const uint32_t end = host->Now() + ms;
        while (host->Now() < end)
            host->RunFrame();
        view->setVisible(true);
    }

    void OpenPeriod()
    {
        ++period;
        const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, period, 50};
        View().OnPeriodState(&open);
    }

    // A draw for the current period, with the watch tab open; the race starts 11 s later.
    void GiveResult()
    {
        Peer::Tab(View()) = TAB_WATCH;
        // A race an earlier case left running ends first.
        for (int second = 0; second < 40 && Peer::RaceState(View()) != RACE_IDLE; ++second)
            RunHidden(kSecondMs);
        GAMENUM draw{};
        const int32_t order[10] = {7, 2, 9, 1, 10, 4, 3, 8, 5, 6};
        for (int place = 0; place < 10; ++place)
            draw.order[place] = order[place];
        draw.period = period;
        draw.shown = 1;
        View().OnDrawResult(&draw);
    }

    void RecordPage(int rows)
    {
        CMD_GF_ZLVR_BetRecordPage_C page{};
        page.rowCount = static_cast<uint8_t>(rows);
        page.page = 1;
        for (int row = 0; row < rows; ++row) {
            page.result[row] = row % 3 == 0 ? 19500 : (row % 3 == 1 ? 0 : RECORD_RESULT_NOT_DRAWN);
            std::snprintf(page.betText[row], sizeof page.betText[row], "冠军 %d号, 亚军 %d号", row % 10 + 1,
                          (row + 3) % 10 + 1);
            std::snprintf(page.amountText[row], sizeof page.amountText[row], "%d", 1000 * (row + 1));
            std::snprintf(page.periodText[row], sizeof page.periodText[row], "%d", period - row);
        }
        View().OnBetRecordPage(&page);
    }
};

Table* gTable = nullptr;

// The area of the images a frame draws, blended or copied, in screens, as the surface would draw
// them (texts and clipping left out).
struct FrameAreas {
    double blended = 0;
    double copied = 0;
};

// The drawing of one frame onto a recording surface, as the host draws the view (its layer
// children left out), added up.
FrameAreas FrameArea(CZRKGameClientView& view)
{
    RecordingSurface g;
    g._beginDraw();
    g.pushClipArea(view.getDimension());
    view.draw(&g);
    view.drawExLayer(&g);
    g.popClipArea();
    g._endDraw();
    FrameAreas areas;
    for (const RecordingSurface::Drawn& d : g.drawn) {
        const auto* hge = dynamic_cast<const gcn::HGEImage*>(d.image);
        if (hge == nullptr || hge->getTexture() == nullptr)
            continue;
        const platform::Texture& texture = *hge->getTexture();
        const double area = std::fabs(static_cast<double>(d.width) * d.height * d.scaleX * d.scaleY) /
                            (static_cast<double>(platform::kScreenWidth) * platform::kScreenHeight);
        const bool faded = (hge->getSprite()->GetColor(0) >> 24) < 0xFF;
        if (texture.split && d.scaleX == 1.0f && d.scaleY == 1.0f) {
            // Drawn part by part: the share of each kind of part in the image.
            double opaque = 0;
            double mixed = 0;
            for (const platform::TexturePart& part : texture.parts)
                (part.opaque && !faded ? opaque : mixed) += static_cast<double>(part.rect.w) * part.rect.h;
            const double whole = static_cast<double>(texture.width) * texture.height;
            areas.copied += area * opaque / whole;
            areas.blended += area * mixed / whole;
            continue;
        }
        const bool blend = !texture.opaque || faded;
        (blend ? areas.blended : areas.copied) += area;
    }
    return areas;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One opaque full-screen copy of the background, recorded and replayed as a frame's drawing is.
double BlitMs(Table& table)
{
    platform::Surface& g = table.Graphics();
    SDL_Renderer* renderer = table.host->Services().renderer;
    const ZRKHgeImage* background = Peer::BackgroundImage(table.View());
    const auto start = std::chrono::steady_clock::now();
    g.BeginRecording();
    g._beginDraw();
    g.pushClipArea(gcn::Rectangle(0, 0, platform::kScreenWidth, platform::kScreenHeight));
    g.drawImage(background, 0, 0, 0, 0, platform::kScreenWidth, platform::kScreenHeight);
    g.popClipArea();
    g._endDraw();
    g.Invalidate();
    if (g.EndRecording())
        g.Replay();
    SDL_RenderFlush(renderer);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void Blit(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        const double ms = BlitMs(*gTable);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["median_ms"] = Median(times);
    state.counters["unit_ms"] = gTable->blitMs;
    // The next frame must not be taken for the one shown.
    gTable->Graphics().Invalidate();
}

// Two points the pointer moves between, one a frame, so that a hover changes every frame; none
// for a screen that animates by itself.
struct Pointer {
    bool moves = false;
    int x[2] = {0, 0};
    int y[2] = {0, 0};
};

Pointer Between(const BET_CELL& a, const BET_CELL& b)
{
    Pointer p;
    p.moves = true;
    p.x[0] = a.hitRect.x + a.hitRect.width / 2;
    p.y[0] = a.hitRect.y + a.hitRect.height / 2;
    p.x[1] = b.hitRect.x + b.hitRect.width / 2;
    p.y[1] = b.hitRect.y + b.hitRect.height / 2;
    return p;
}

// Runs frames of the screen, each drawn: timed as drawn (only what changed since the last frame
// shown drawn again), or whole (the surface invalidated first).
std::vector<double> TimeFrames(Table& table, const Pointer& pointer, int count, bool whole, size_t& allocations,
                               int& drawn)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (pointer.moves) {
            const int at = static_cast<int>(table.host->FrameCount() % 2);
            table.host->InjectMouseMove(pointer.x[at], pointer.y[at]);
        }
        if (whole)
            table.Graphics().Invalidate();
        const size_t before = Allocations();
        const auto start = std::chrono::steady_clock::now();
        table.host->RunFrame();
        const auto end = std::chrono::steady_clock::now();
        allocations += Allocations() - before;
        if (!table.host->Services().changed)
            continue;
        ++drawn;
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return times;
}

// Times frames of the screen that prepare leaves.
template <typename Prepare>
void Frames(benchmark::State& state, Prepare prepare)
{
    Table& table = *gTable;
    const Pointer pointer = prepare(table);
    // Warm-up: texts rendered and cached, images drawn once, the pointer over both cells.
    std::vector<double> times;
    size_t allocations = 0;
    int drawn = 0;
    TimeFrames(table, pointer, 10, true, allocations, drawn);
    allocations = 0;
    drawn = 0;
    for (auto _ : state) {
        // One iteration: one frame drawn as the screen changes.
        int drawnNow = 0;
        std::vector<double> one = TimeFrames(table, pointer, 1, false, allocations, drawnNow);
        drawn += drawnNow;
        const double ms = one.empty() ? 0.0 : one[0];
        if (!one.empty())
            times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The same screen drawn whole, for a few frames: the race must not end within them.
    const int frames = std::clamp(static_cast<int>(times.size()) / 5, 1, 60);
    int wholeDrawn = 0;
    size_t wholeAllocations = 0;
    const std::vector<double> whole = TimeFrames(table, pointer, frames, true, wholeAllocations, wholeDrawn);
    allocations += wholeAllocations;
    // The same screen's frames where nothing changed (no pointer move), which are only recorded:
    // logic and recording.
    std::vector<double> unrendered;
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        table.host->RunFrame();
        const auto end = std::chrono::steady_clock::now();
        if (!table.host->Services().changed)
            unrendered.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const FrameAreas area = FrameArea(table.View());
    state.counters["blended_screens"] = area.blended;
    state.counters["copied_screens"] = area.copied;
    const double median = Median(times);
    state.counters["median_ms"] = median;
    state.counters["unrendered_ms"] = Median(unrendered);
    state.counters["blits"] = table.blitMs > 0 ? median / table.blitMs : 0;
    state.counters["whole_blits"] = table.blitMs > 0 ? Median(whole) / table.blitMs : 0;
    state.counters["drawn_share"] = static_cast<double>(drawn) / std::max<double>(1.0, static_cast<double>(state.iterations()));
    const double timed = static_cast<double>(state.iterations()) + frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / timed;
}

void Tab(benchmark::State& state)
{
    Frames(state, [&state](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        const int32_t tab = static_cast<int32_t>(state.range(0));
        CZRKGameClientView& view = table.View();
        switch (tab) {
        case BET_KIND_SINGLE:
            Peer::Tab(view) = tab;
            return Between(Peer::SingleCells(view)[2][3], Peer::SingleCells(view)[5][6]);
        case BET_KIND_COMBO:
            Peer::Tab(view) = tab;
            return Between(Peer::ComboCells(view)[0][3], Peer::ComboCells(view)[1][6]);
        case BET_KIND_DRAGON_TIGER:
            Peer::Tab(view) = tab;
            return Between(Peer::DragonTigerCells(view)[1][0], Peer::DragonTigerCells(view)[3][1]);
        case BET_KIND_SUM:
            Peer::Tab(view) = tab;
            return Between(Peer::SumClassCells(view)[0], Peer::ExactSumCells(view)[10]);
        default:
            // The watch tab between draws shows the last draw's podium, which animates.
            table.GiveResult();
            table.RunHidden(30 * kSecondMs);
            Peer::Tab(view) = tab;
            return Pointer{};
        }
    });
}

void Race(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        table.GiveResult();
        table.RunHidden(11 * kSecondMs + kSecondMs / 2);
        return Pointer{};
    });
}

void Podium(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        table.GiveResult();
        table.RunHidden(22 * kSecondMs);
        return Pointer{};
    });
}

void FullRecords(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.OpenPeriod();
        Peer::Tab(table.View()) = BET_KIND_SINGLE;
        table.RecordPage(kBetRecordPageRows);
        return Between(Peer::SingleCells(table.View())[2][3], Peer::SingleCells(table.View())[5][6]);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    bool shortRun = false;
    bool window = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            shortRun = true;
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }

    // --window: the same frames in a real window on an Xvfb of our own, at the frame cap; its
    // figures are the allocations of a windowed frame (the times include the wait for the cap).
    std::unique_ptr<VirtualDisplay> display;
    if (window) {
        display = std::make_unique<VirtualDisplay>();
        if (display->Entry().empty()) {
            std::fprintf(stderr, "frame_bench: no X server can be started (Xvfb): window figures skipped\n");
            return 0;
        }
        setenv("DISPLAY", display->Entry().substr(sizeof "DISPLAY=" - 1).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    Table table;
    platform::HostOptions options = platform::TestOptions(ZELVARAN_PACK_DIR);
    options.recording = false;  // the recordings keep a copy of each text
    options.headless = !window;
    table.host = std::make_unique<platform::Host>(options);
    std::string error;
    if (!table.host->Start(error)) {
        std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
        return 1;
    }
    table.host->SetMainWindow(&table.window);
    table.view = std::make_unique<CZRKGameClientView>();
    table.host->SetView(table.view.get());
    table.host->RunFrames(2);
    gTable = &table;

    // The unit of every frame figure, taken before the cases.
    std::vector<double> blits;
    for (int i = 0; i < (shortRun ? 5 : 500); ++i)
        blits.push_back(BlitMs(table));
    table.blitMs = Median(blits);
    table.Graphics().Invalidate();

    // The race runs about eight seconds of 16 ms frames: at most 400 frames stay within it.
    const int frames = shortRun ? 3 : 300;
    benchmark::RegisterBenchmark("Blit", Blit)->Iterations(shortRun ? 3 : 300)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Tab", Tab)
        ->ArgName("tab")
        ->Arg(BET_KIND_SINGLE)
        ->Arg(BET_KIND_COMBO)
        ->Arg(BET_KIND_DRAGON_TIGER)
        ->Arg(BET_KIND_SUM)
        ->Arg(TAB_WATCH)
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Race", Race)->Iterations(frames)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Podium", Podium)->Iterations(frames)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FullRecords", FullRecords)
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    table.host->SetView(nullptr);
    table.host->SetMainWindow(nullptr);
    table.view.reset();
    gTable = nullptr;
    return 0;
}
