// Whole-process figures of the client: start-up, idle CPU in a real window and peak memory.
//
// Each case runs the built `zelvaran` as a player would and reads the process's own times and
// peak resident size from wait4. `--short` runs each once (the ctest run); the window cases
// need Xvfb and are skipped when no X server can start.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/VirtualDisplay.h"

namespace {

struct Run {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// Runs the program with the arguments and extra environment entries and waits for it.
Run RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<std::string> envStore = env;
    for (char** e = environ; *e != nullptr; ++e) {
        envStore.emplace_back(*e);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : envStore) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakMb = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median wall and CPU times of runs of a program to the end of its first frame.
void TimeStarts(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const Run run = RunProgram(args, env);
        if (!run.ok) {
            state.SkipWithError((args[0] + " did not run").c_str());
            return;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
    }
    state.counters["median_ms"] = Median(wall);
    state.counters["cpu_ms"] = Median(cpu);
}

// Exec to the end of the first frame, headless and muted: decodeThreads 0 decodes the pack on
// the main thread as each file is first asked for.
void StartUp(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    TimeStarts(state, {ZELVARAN_PROGRAM, "--headless", "--mute", "--frames", "1"},
               threads < 0 ? std::vector<std::string>{}
                           : std::vector<std::string>{"ZELVARAN_DECODE_THREADS=" + std::to_string(threads)});
}

// The same in a real window on an Xvfb of its own (window:1), or headless (window:0), for the
// client and for the floor program beside it: the same libraries, the CJK face at the table's six
// sizes, 22 texts, one frame.
void WindowedStart(benchmark::State& state, bool floor)
{
    const bool window = state.range(0) != 0;
    std::unique_ptr<VirtualDisplay> display;
    std::vector<std::string> env;
    if (window) {
        display = std::make_unique<VirtualDisplay>();
        if (display->Entry().empty()) {
            state.SkipWithError("no X server can be started (Xvfb)");
            for (auto _ : state) {
            }
            return;
        }
        env.push_back(display->Entry());
    }
    std::vector<std::string> args = floor ? std::vector<std::string>{ZELVARAN_FLOOR_PROGRAM}
                                          : std::vector<std::string>{ZELVARAN_PROGRAM, "--mute", "--frames", "1"};
    if (!window)
        args.insert(args.begin() + 1, "--headless");
    TimeStarts(state, args, env);
}

// A real window under Xvfb at the frame cap for a few seconds against the embedded server: the
// table idle, or (watch) the watch tab opened in the fifth frame, where the last draw's podium
// animates and so every frame is drawn.
void IdleWindow(benchmark::State& state, bool shortRun, bool watch)
{
    VirtualDisplay display;
    if (display.Entry().empty()) {
        state.SkipWithError("no X server can be started (Xvfb)");
        for (auto _ : state) {
        }
        return;
    }
    const int frames = shortRun ? 30 : 600;
    std::vector<std::string> args = {ZELVARAN_PROGRAM, "--mute", "--frames", std::to_string(frames)};
    // Start-up alone, to take it off the idle figure.
    std::vector<std::string> oneFrame = {ZELVARAN_PROGRAM, "--mute", "--frames", "1"};
    char script[] = "/tmp/client_bench_watch_XXXXXX";
    if (watch) {
        const int fd = mkstemp(script);
        // The watch tab's button, where the pack's layout puts it.
        const char line[] = "5 click 715 28\n";
        if (fd < 0 || write(fd, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1)) {
            state.SkipWithError("cannot write the input script");
            for (auto _ : state) {
            }
            return;
        }
        close(fd);
        for (std::vector<std::string>* run : {&args, &oneFrame}) {
            run->push_back("--script");
            run->push_back(script);
        }
    }
    for (auto _ : state) {
        const Run start = RunProgram(oneFrame, {display.Entry()});
        const Run run = RunProgram(args, {display.Entry()});
        if (!run.ok || !start.ok) {
            state.SkipWithError("zelvaran did not run in the window");
            return;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        const double idleWall = std::max(1.0, run.wallMs - start.wallMs);
        state.counters["idle_cores"] = std::max(0.0, run.cpuMs - start.cpuMs) / idleWall;
        state.counters["fps"] = (frames - 1) / (idleWall / 1e3);
        state.counters["peak_mb"] = run.peakMb;
    }
    if (watch)
        unlink(script);
}

// An hour of virtual play headless (a frame a second of virtual time), then the peak memory.
void HourOfPlay(benchmark::State& state, bool shortRun)
{
    const int frames = shortRun ? 60 : 3600;
    const std::vector<std::string> args = {ZELVARAN_PROGRAM, "--headless", "--mute", "--step-ms", "1000",
                                           "--frames", std::to_string(frames)};
    for (auto _ : state) {
        const Run run = RunProgram(args, {});
        if (!run.ok) {
            state.SkipWithError("zelvaran did not run");
            return;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        state.counters["peak_mb"] = run.peakMb;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    bool shortRun = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            shortRun = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    // decode_threads:0 is the start with the pack decoded on one thread; -1 the default pool.
    benchmark::RegisterBenchmark("StartUp", StartUp)
        ->ArgName("decode_threads")
        ->Arg(0)
        ->Arg(-1)
        ->Iterations(shortRun ? 1 : 15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClientStart", WindowedStart, false)
        ->ArgName("window")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(shortRun ? 1 : 15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloorStart", WindowedStart, true)
        ->ArgName("window")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(shortRun ? 1 : 15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IdleWindow", IdleWindow, shortRun, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WatchWindow", IdleWindow, shortRun, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("HourOfPlay", HourOfPlay, shortRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
