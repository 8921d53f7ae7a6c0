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
        const double area = std::fabs(static_cast<double>(d.width) * d.height * d.scaleX * d.scaleY) /
                            (static_cast<double>(platform::kScreenWidth) * platform::kScreenHeight);
        const bool blend = !hge->getTexture()->opaque || (hge->getSprite()->GetColor(0) >> 24) < 0xFF;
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

// Times frames of the screen that prepare leaves; each frame rendered in full.
template <typename Prepare>
void Frames(benchmark::State& state, Prepare prepare)
{
    Table& table = *gTable;
    prepare(table);
    // Warm-up: texts rendered and cached, images drawn once.
    for (int i = 0; i < 10; ++i) {
        table.Graphics().Invalidate();
        table.host->RunFrame();
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    size_t allocations = 0;
    for (auto _ : state) {
        table.Graphics().Invalidate();
        const size_t before = Allocations();
        const auto start = std::chrono::steady_clock::now();
        table.host->RunFrame();
        const auto end = std::chrono::steady_clock::now();
        allocations += Allocations() - before;
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    // The same screen's frames without the forced render, where the drawing stayed the same:
    // logic and recording only.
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
    state.counters["allocs_per_frame"] =
        times.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(times.size());
}

void Tab(benchmark::State& state)
{
    Frames(state, [&state](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        Peer::Tab(table.View()) = static_cast<int32_t>(state.range(0));
    });
}

void Race(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        table.GiveResult();
        table.RunHidden(11 * kSecondMs + kSecondMs / 2);
    });
}

void Podium(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.RecordPage(0);
        table.OpenPeriod();
        table.GiveResult();
        table.RunHidden(22 * kSecondMs);
    });
}

void FullRecords(benchmark::State& state)
{
    Frames(state, [](Table& table) {
        table.OpenPeriod();
        Peer::Tab(table.View()) = BET_KIND_SINGLE;
        table.RecordPage(kBetRecordPageRows);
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
