#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/Framing.h"
#include "common/Protocol.h"
#include "tests/realwindow/ChildProcess.h"
#include "tests/realwindow/RecordingProxy.h"

// The game played for real: an X server of its own (Xvfb), the practice server over TCP on
// loopback, and the client in a real SDL window between them, driven by real X input (xdotool:
// pointer moves, clicks, typed digits). A recording proxy between client and server shows the
// bytes the server received; every step leaves a screenshot of the window in the output folder.
//
// The scenario is one session, so its tests run in order and share it: a single bet, a
// combination, a dragon-tiger batch of two (dragon and tiger of one place: one of them wins),
// then, once the draw's claim texts are shown, the claim of a winning row; in the next period
// the server goes away during betting.
//
// Skipped (exit code 77) only when no X server can be started here.

namespace {

using namespace std::chrono_literals;
using realwindow::ChildProcess;
using realwindow::ProxyLog;
using realwindow::SeenFrame;

constexpr int kSkipExitCode = 77;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int32_t kStartGold = 10000000;
constexpr int32_t kGoldPerUnit = 10000;

// Short periods, so that the claim comes within the minute: betting is open long enough for the
// three bets even on a slow machine, and the next period does not open before the claim.
constexpr int kOpenSeconds = 30;
constexpr int kClosedSeconds = 45;
constexpr int kDrawSeconds = 1;
// The client holds the claim texts of the period just drawn for 20 seconds after the draw.
constexpr auto kClaimTextsHold = 20s;

// Points on the table, in window pixels: the centres of what is pressed.
struct Point {
    int x;
    int y;
};
constexpr Point kTabCombo = {298 + 58, 10 + 24};
constexpr Point kTabDragonTiger = {418 + 58, 10 + 24};
constexpr Point kConfirm = {785 + 70, 615 + 30};
constexpr Point kPopupOk = {544 + 55, 338 + 20};
// Inside the message box centred on the window, left of its button, in the box's face colour;
// the table shows a cell there. And a point of the bet-placed popup that the box leaves clear.
constexpr Point kMessageBoxFace = {490, 415};
constexpr uint32_t kMessageBoxFaceColour = 0xECE9D8;
constexpr Point kPopupTitle = {420, 225};

// Cells: the boards' origins and steps, centred in the cell images' frames.
Point SingleCell(int place, int car) { return {62 + 84 * (car - 1) + 40, 100 + 48 * (place - 1) + 22}; }
Point ComboCell(int place, int car) { return SingleCell(place, car); }
Point DragonTigerCell(int place, bool dragon) { return {658 + (dragon ? 0 : 123) + 59, 103 + 48 * (place - 1) + 22}; }
// The combination-type buttons stand in one column, in the order of the COMBO_* bits.
Point ComboTypeButton(int bit) { return {910 + 38, 105 + 39 * bit + 17}; }
Point ClaimButton(int row) { return {1200 + 30, 114 + 40 * (row - 1) + 15}; }
constexpr int kExactTop3Bit = 10;

std::string gSkipped;  // why the scenario could not run here

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tail(const std::string& path)
{
    const std::string text = ReadFile(path);
    return text.size() > 1500 ? "..." + text.substr(text.size() - 1500) : text;
}

template <class Record>
bool ReadRecord(const SeenFrame& seen, Record& out)
{
    if (seen.frame.payload.size() < sizeof out)
        return false;
    std::memcpy(&out, seen.frame.payload.data(), sizeof out);
    return true;
}

bool IsGame(const SeenFrame& seen, uint16_t sub)
{
    return seen.frame.mainCmd == wire::kMainGame && seen.frame.subCmd == sub;
}

std::vector<uint8_t> Bytes(const void* record, std::size_t size)
{
    const auto* first = static_cast<const uint8_t*>(record);
    return std::vector<uint8_t>(first, first + size);
}

// A window can go away between listing it and asking about it (SDL may replace its first
// window): such a request fails and is answered as "no such window", never by exiting.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The client's window as the X server shows it, as PNG.
bool SaveWindow(Display* display, Window window, const std::string& path, std::string& error)
{
    XImage* image = XGetImage(display, window, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        error = "XGetImage failed";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        XDestroyImage(image);
        error = SDL_GetError();
        return false;
    }
    const auto shift = [](unsigned long mask) {
        int n = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++n;
        }
        return n;
    };
    const int red = shift(image->red_mask);
    const int green = shift(image->green_mask);
    const int blue = shift(image->blue_mask);
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < kScreenWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[3 * x] = static_cast<uint8_t>((pixel & image->red_mask) >> red);
            row[3 * x + 1] = static_cast<uint8_t>((pixel & image->green_mask) >> green);
            row[3 * x + 2] = static_cast<uint8_t>((pixel & image->blue_mask) >> blue);
        }
    }
    XDestroyImage(image);
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

// The pixel at (x, y) of the window as the X server shows it, 0xRRGGBB.
uint32_t PixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const auto channel = [pixel](unsigned long mask) {
        unsigned long value = pixel & mask;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            value >>= 1;
        }
        return static_cast<uint32_t>(value & 0xFF);
    };
    const uint32_t rgb = channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
    XDestroyImage(image);
    return rgb;
}

// True once the window shows more than a blank screen: its first frame has been drawn.
bool WindowDrawn(Display* display, Window window)
{
    XImage* image = XGetImage(display, window, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < kScreenHeight && !varied; y += 37) {
        for (int x = 0; x < kScreenWidth && !varied; x += 41)
            varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

// Everything the scenario starts, ended in reverse order whatever happened.
struct Session {
    std::string out;  // the output folder
    std::string display;
    std::string xdotool;
    ChildProcess xvfb;
    ChildProcess server;
    realwindow::RecordingProxy proxy;
    ChildProcess client;
    Display* x = nullptr;
    Window window = 0;
    int32_t period = 0;
    int32_t gold = kStartGold;

    ~Session()
    {
        client.Stop();
        proxy.Stop();
        server.Stop();
        if (x != nullptr)
            XCloseDisplay(x);
        xvfb.Stop();
    }

    // Starts Xvfb on a display number it picks itself, with a screen of that size. Empty on
    // success; sets gSkipped when no X server can be started.
    std::string StartX(const std::string& screen = "1280x720x24")
    {
        const std::string program = realwindow::FindOnPath("Xvfb");
        if (program.empty()) {
            gSkipped = "no X server can be started: Xvfb is not installed (Debian package xvfb)";
            return gSkipped;
        }
        int pipe[2];
        if (pipe2(pipe, O_CLOEXEC) != 0)
            return "pipe failed";
        ChildProcess::Options options;
        options.argv = {program, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        options.output = out + "/xvfb.log";
        options.passFd = pipe[1];
        std::string error;
        const bool started = xvfb.Start(options, error);
        close(pipe[1]);
        std::string number;
        pollfd waiting = {pipe[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (started && std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
            if (poll(&waiting, 1, 100) > 0) {
                char buffer[16];
                const ssize_t got = read(pipe[0], buffer, sizeof buffer);
                if (got <= 0)
                    break;
                number.append(buffer, static_cast<std::size_t>(got));
            }
        }
        close(pipe[0]);
        if (!started || number.find('\n') == std::string::npos) {
            gSkipped = "no X server can be started: Xvfb " + (started ? "reported no display: " + Tail(options.output)
                                                                        : error);
            return gSkipped;
        }
        display = ":" + number.substr(0, number.find('\n'));
        x = XOpenDisplay(display.c_str());
        if (x == nullptr) {
            gSkipped = "no X server can be started: cannot open Xvfb's display " + display;
            return gSkipped;
        }
        XSetErrorHandler(IgnoreXError);
        return {};
    }

    std::string StartServer()
    {
        ChildProcess::Options options;
        options.argv = {ZELVARAN_SERVER_PROGRAM,
                        "--listen",
                        "127.0.0.1:0",
                        "--open-seconds",
                        std::to_string(kOpenSeconds),
                        "--closed-seconds",
                        std::to_string(kClosedSeconds),
                        "--draw-seconds",
                        std::to_string(kDrawSeconds),
                        "--seed",
                        "7"};
        options.output = out + "/server.log";
        std::string error;
        if (!server.Start(options, error))
            return error;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string log = ReadFile(options.output);
            const std::size_t at = log.find("(port ");
            if (at != std::string::npos && log.find(')', at) != std::string::npos) {
                const int port = std::atoi(log.c_str() + at + 6);
                if (!proxy.Start(static_cast<uint16_t>(port), error))
                    return error;
                return {};
            }
            if (!server.Running())
                return "the server ended: " + Tail(options.output);
            std::this_thread::sleep_for(20ms);
        }
        return "the server did not report its port: " + Tail(options.output);
    }

    std::string StartClient()
    {
        ChildProcess::Options options;
        options.argv = {ZELVARAN_PROGRAM, "--server", "127.0.0.1:" + std::to_string(proxy.Port()), "--mute"};
        options.env = {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                       {"WAYLAND_DISPLAY", ""}};
        // Under the sanitizers, the system's X and D-Bus libraries leave allocations behind at
        // exit that are not the client's; its own leaks are checked by the headless tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        options.env["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
        options.output = out + "/client.log";
        std::string error;
        if (!client.Start(options, error))
            return error;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (window == 0 && std::chrono::steady_clock::now() < deadline) {
            if (!client.Running())
                return "the client ended: " + Tail(options.output);
            window = FindWindow("Zelvaran");
            std::this_thread::sleep_for(50ms);
        }
        if (window == 0)
            return "the client's window did not appear: " + Tail(options.output);
        // The scene record: the period that the bets are for, betting open.
        CMD_GF_ZLVR_GameScene_C scene{};
        const bool entered = proxy.WaitUntil(20s, [&](const ProxyLog& log) {
            for (const SeenFrame& seen : log.toClient) {
                if (seen.frame.mainCmd == wire::kMainScene && ReadRecord(seen, scene))
                    return true;
            }
            return false;
        });
        if (!entered)
            return "the client got no scene record: " + proxy.Snapshot().error + " " + Tail(options.output);
        if (scene.periodState != PERIOD_STATE_OPEN || scene.gold != kStartGold)
            return "the server's first period is not open";
        period = scene.period;
        return {};
    }

    Window FindWindow(const char* title)
    {
        Window root = DefaultRootWindow(x);
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(x, root, &root, &parent, &children, &count) == 0)
            return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes{};
            if (XFetchName(x, children[i], &name) != 0 && name != nullptr) {
                if (std::strcmp(name, title) == 0 && XGetWindowAttributes(x, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable && attributes.width == kScreenWidth &&
                    attributes.height == kScreenHeight)
                    found = children[i];
                XFree(name);
            }
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }
};

class RealWindow : public ::testing::Test {
protected:
    static std::unique_ptr<Session> sSession;
    static std::string sProblem;  // why the session could not be set up

    static void SetUpTestSuite()
    {
        sSession = std::make_unique<Session>();
        Session& s = *sSession;
        s.out = ZELVARAN_REALWINDOW_OUT;
        std::error_code ignored;
        std::filesystem::remove_all(s.out, ignored);
        std::filesystem::create_directories(s.out, ignored);
        sProblem = s.StartX();
        if (!sProblem.empty())
            return;
        s.xdotool = realwindow::FindOnPath("xdotool");
        if (s.xdotool.empty()) {
            sProblem = "xdotool is not installed (Debian package xdotool; ./build.sh setup installs it)";
            return;
        }
        sProblem = s.StartServer();
        if (sProblem.empty())
            sProblem = s.StartClient();
        if (!sProblem.empty())
            return;
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (!WindowDrawn(s.x, s.window) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        std::this_thread::sleep_for(300ms);  // the pages that came with the scene drawn too
        Shot("1-table");
    }

    static void TearDownTestSuite() { sSession.reset(); }

    void SetUp() override
    {
        if (!gSkipped.empty())
            GTEST_SKIP() << "SKIPPED: " << gSkipped;
        ASSERT_TRUE(sProblem.empty()) << sProblem;
        ASSERT_TRUE(sSession->client.Running()) << "the client has ended: " << Tail(sSession->out + "/client.log");
    }

    static Session& S() { return *sSession; }

    static void Shot(const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(SaveWindow(S().x, S().window, S().out + "/" + name + ".png", error)) << name << ": " << error;
    }

    static void Xdotool(std::vector<std::string> args)
    {
        ChildProcess::Options options;
        options.argv = {S().xdotool};
        options.argv.insert(options.argv.end(), args.begin(), args.end());
        options.env = {{"DISPLAY", S().display}};
        options.output = S().out + "/xdotool.log";
        std::string error;
        ASSERT_EQ(realwindow::RunToEnd(options, 10s, error), 0) << "xdotool: " << error;
    }

    // The pointer moves onto the point, then the left button goes down and up there.
    static void Click(Point point)
    {
        Xdotool({"mousemove", "--window", std::to_string(S().window), std::to_string(point.x),
                 std::to_string(point.y), "sleep", "0.15", "mousedown", "1", "sleep", "0.08", "mouseup", "1",
                 "sleep", "0.15"});
    }

    static void Type(const std::string& digits) { Xdotool({"type", "--delay", "80", digits}); }

    // A fresh record of the current period with every byte not named zero.
    static BET_WRITE Bet(uint8_t kind, int32_t units, bool last)
    {
        BET_WRITE bet{};
        bet.kind = kind;
        bet.period = S().period;
        bet.units = units;
        bet.tag = -1;
        bet.lastInBatch = last ? 1 : 0;
        return bet;
    }

    static void PressEnter() { Xdotool({"key", "--window", std::to_string(S().window), "Return"}); }

    // Waits until the message box is up (or gone); whether it came to that in time.
    static bool WaitForMessageBox(bool up)
    {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            const bool shown =
                PixelAt(S().x, S().window, kMessageBoxFace.x, kMessageBoxFace.y) == kMessageBoxFaceColour;
            if (shown == up)
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(50ms);
        }
    }

    static std::size_t SentCount() { return S().proxy.Snapshot().toServer.size(); }
    static std::size_t ReceivedCount() { return S().proxy.Snapshot().toClient.size(); }

    static bool BettingOpen()
    {
        const ProxyLog log = S().proxy.Snapshot();
        int32_t state = PERIOD_STATE_OPEN;
        for (const SeenFrame& seen : log.toClient) {
            CMD_GF_ZLVR_PeriodState_C record{};
            if (IsGame(seen, SUB_GF_PERIOD_STATE) && ReadRecord(seen, record))
                state = record.periodState;
        }
        return state == PERIOD_STATE_OPEN;
    }

    // Confirms, then checks the batch the server received from sentFrom on and its answer: the
    // bet-placed notice and the gold charged.
    void ConfirmAndExpect(std::size_t sentFrom, const std::vector<BET_WRITE>& expected, const std::string& shot)
    {
        const std::size_t receivedFrom = ReceivedCount();
        Click(kConfirm);
        std::vector<std::vector<uint8_t>> bets;
        const bool sent = S().proxy.WaitUntil(5s, [&](const ProxyLog& log) {
            bets.clear();
            for (std::size_t i = sentFrom; i < log.toServer.size(); ++i) {
                if (IsGame(log.toServer[i], SUB_GF_PLACE_BET))
                    bets.push_back(log.toServer[i].frame.payload);
            }
            return bets.size() >= expected.size();
        });
        ASSERT_TRUE(sent) << "the server received " << bets.size() << " of " << expected.size() << " bets";
        ASSERT_EQ(bets.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(bets[i], Bytes(&expected[i], sizeof expected[i]));
        }
        int64_t stake = 0;
        for (const BET_WRITE& bet : expected)
            stake += int64_t{bet.units} * kGoldPerUnit;
        CMD_GF_ZLVR_UserGold_C gold{};
        const bool answered = S().proxy.WaitUntil(5s, [&](const ProxyLog& log) {
            bool placed = false;
            for (std::size_t i = receivedFrom; i < log.toClient.size(); ++i) {
                placed = placed || IsGame(log.toClient[i], SUB_GF_BET_PLACED);
                if (placed && IsGame(log.toClient[i], SUB_GF_GOLD_UPDATE_A) && ReadRecord(log.toClient[i], gold))
                    return true;
            }
            return false;
        });
        ASSERT_TRUE(answered) << "the server did not accept the bets";
        S().gold -= static_cast<int32_t>(stake);
        EXPECT_EQ(gold.gold, S().gold);
        std::this_thread::sleep_for(300ms);  // the popup drawn
        Shot(shot);
        Click(kPopupOk);
    }
};

std::unique_ptr<Session> RealWindow::sSession;
std::string RealWindow::sProblem;

TEST_F(RealWindow, SingleBetReachesTheServerAsTyped)
{
    ASSERT_TRUE(BettingOpen()) << "betting closed before the first bet";
    const std::size_t from = SentCount();
    Click(SingleCell(1, 3));
    Type("25");
    std::this_thread::sleep_for(200ms);
    Shot("2-single-selected");
    BET_WRITE bet = Bet(BET_KIND_SINGLE, 25, true);
    bet.place = 1;
    bet.car = 3;
    ConfirmAndExpect(from, {bet}, "3-single-placed");
}

TEST_F(RealWindow, CombinationReachesTheServerWithItsCarsInPlaceOrder)
{
    ASSERT_TRUE(BettingOpen()) << "betting closed before the combination";
    const std::size_t from = SentCount();
    Click(kTabCombo);
    Click(ComboTypeButton(kExactTop3Bit));
    Click(ComboCell(2, 9));
    Click(ComboCell(1, 4));
    Click(ComboCell(3, 10));
    Type("100");
    std::this_thread::sleep_for(200ms);
    Shot("4-combination-chosen");
    BET_WRITE bet = Bet(BET_KIND_COMBO, 100, true);
    bet.comboType = COMBO_EXACT_TOP3;
    bet.comboCars[0] = 4;
    bet.comboCars[1] = 9;
    bet.comboCars[2] = 10;
    ConfirmAndExpect(from, {bet}, "5-combination-placed");
}

TEST_F(RealWindow, DragonTigerBatchOfTwoReachesTheServerAsOneBatch)
{
    ASSERT_TRUE(BettingOpen()) << "betting closed before the dragon-tiger batch";
    const std::size_t from = SentCount();
    Click(kTabDragonTiger);
    Click(DragonTigerCell(1, true));
    Click(DragonTigerCell(1, false));
    Type("3");
    std::this_thread::sleep_for(200ms);
    Shot("6-dragon-tiger-selected");
    // Dragon and tiger of place 1: whatever the draw, one of the two wins.
    BET_WRITE dragon = Bet(BET_KIND_DRAGON_TIGER, 3, false);
    dragon.place = 1;
    dragon.dtKind = DT_DRAGON_TIGER;
    dragon.dragon = 1;
    BET_WRITE tiger = Bet(BET_KIND_DRAGON_TIGER, 3, true);
    tiger.place = 1;
    tiger.dtKind = DT_DRAGON_TIGER;
    tiger.dragon = 0;
    ConfirmAndExpect(from, {dragon, tiger}, "7-dragon-tiger-placed");
}

TEST_F(RealWindow, WinningRowIsClaimedOnceItsClaimTextIsShown)
{
    // The draw, then the bet-record page it brings with the prizes.
    std::chrono::steady_clock::time_point drawnAt;
    CMD_GF_ZLVR_BetRecordPage_C page{};
    const bool drawn = S().proxy.WaitUntil(std::chrono::seconds(kOpenSeconds + kDrawSeconds + 10), [&](const ProxyLog& log) {
        bool draw = false;
        for (const SeenFrame& seen : log.toClient) {
            GAMENUM result{};
            if (IsGame(seen, SUB_GF_DRAW_RESULT) && ReadRecord(seen, result) && result.period == S().period) {
                draw = true;
                drawnAt = seen.when;
            }
            if (draw && IsGame(seen, SUB_GF_BET_RECORD_PAGE) && ReadRecord(seen, page))
                return true;
        }
        return false;
    });
    ASSERT_TRUE(drawn) << "no draw of period " << S().period << " with a bet-record page";
    int row = 0;
    for (int i = 0; i < ClampedRowCount(page) && row == 0; ++i)
        row = page.result[i] > 0 ? i + 1 : 0;
    ASSERT_NE(row, 0) << "no winning row, although dragon or tiger of place 1 always wins";
    const int32_t prize = page.result[row - 1];

    std::this_thread::sleep_until(drawnAt + kClaimTextsHold + 1500ms);
    Shot("8-claimable");
    const std::size_t sentFrom = SentCount();
    const std::size_t receivedFrom = ReceivedCount();
    Click(ClaimButton(row));

    const bool sent = S().proxy.WaitUntil(5s, [&](const ProxyLog& log) {
        for (std::size_t i = sentFrom; i < log.toServer.size(); ++i) {
            if (IsGame(log.toServer[i], SUB_GF_CLAIM_PRIZE))
                return true;
        }
        return false;
    });
    ASSERT_TRUE(sent) << "the claim of row " << row << " did not reach the server";
    CMD_GF_ZLVR_ClaimPrize_S claim{};
    claim.keyid = row;
    const ProxyLog log = S().proxy.Snapshot();
    int claims = 0;
    for (std::size_t i = sentFrom; i < log.toServer.size(); ++i) {
        if (IsGame(log.toServer[i], SUB_GF_CLAIM_PRIZE)) {
            ++claims;
            EXPECT_EQ(log.toServer[i].frame.payload, Bytes(&claim, sizeof claim));
        }
    }
    EXPECT_EQ(claims, 1);

    // The prize credited, the row claimed.
    CMD_GF_ZLVR_UserGold_C gold{};
    CMD_GF_ZLVR_BetRecordPage_C after{};
    const bool answered = S().proxy.WaitUntil(5s, [&](const ProxyLog& seen) {
        bool credited = false;
        for (std::size_t i = receivedFrom; i < seen.toClient.size(); ++i) {
            credited = credited || (IsGame(seen.toClient[i], SUB_GF_GOLD_UPDATE_A) && ReadRecord(seen.toClient[i], gold));
            if (credited && IsGame(seen.toClient[i], SUB_GF_BET_RECORD_PAGE) && ReadRecord(seen.toClient[i], after))
                return true;
        }
        return false;
    });
    ASSERT_TRUE(answered) << "the server did not answer the claim";
    EXPECT_EQ(gold.won, prize);
    EXPECT_EQ(gold.gold, S().gold + prize);
    EXPECT_EQ(after.result[row - 1], RECORD_RESULT_CLAIMED);
    std::this_thread::sleep_for(300ms);
    Shot("9-claimed");
}

TEST_F(RealWindow, LostServerIsToldInTheWindowAndABetAfterwardsIsNotShownPlaced)
{
    // The next period's betting, a bet chosen, and then the server goes away.
    ASSERT_TRUE(S().proxy.WaitUntil(std::chrono::seconds(kClosedSeconds + 5), [](const ProxyLog& log) {
        int32_t state = PERIOD_STATE_CLOSED;
        for (const SeenFrame& seen : log.toClient) {
            CMD_GF_ZLVR_PeriodState_C record{};
            if (IsGame(seen, SUB_GF_PERIOD_STATE) && ReadRecord(seen, record))
                state = record.periodState;
        }
        return state == PERIOD_STATE_OPEN;
    })) << "the next period did not open";
    std::this_thread::sleep_for(300ms);
    Click(SingleCell(2, 6));
    Type("4");
    ASSERT_TRUE(WaitForMessageBox(false));
    const uint32_t tableUnderPopup = PixelAt(S().x, S().window, kPopupTitle.x, kPopupTitle.y);
    S().server.Stop(5s);
    ASSERT_TRUE(S().proxy.WaitUntil(5s, [](const ProxyLog& log) { return log.closed; }));

    // Told in a box inside the window; Enter dismisses it.
    ASSERT_TRUE(WaitForMessageBox(true)) << "no message box in the window: " << Tail(S().out + "/client.log");
    Shot("10-connection-lost");
    PressEnter();
    ASSERT_TRUE(WaitForMessageBox(false)) << "Enter did not dismiss the box";
    std::this_thread::sleep_for(200ms);
    Shot("11-offline");

    // The bet chosen before is confirmed: the notice again, and no bet-placed popup beside it.
    Click(kConfirm);
    ASSERT_TRUE(WaitForMessageBox(true)) << "the confirm was not answered with the notice";
    std::this_thread::sleep_for(300ms);
    Shot("12-bet-refused");
    EXPECT_EQ(PixelAt(S().x, S().window, kPopupTitle.x, kPopupTitle.y), tableUnderPopup)
        << "the bet-placed popup is shown";
    PressEnter();
    EXPECT_TRUE(WaitForMessageBox(false));
    EXPECT_TRUE(S().client.Running()) << Tail(S().out + "/client.log");
    const std::string log = ReadFile(S().out + "/client.log");
    EXPECT_NE(log.find("the connection to the server closed"), std::string::npos) << "the reason goes to stderr";
}

TEST_F(RealWindow, ClientClosesCleanlyWhenAskedTo)
{
    const int status = S().client.Stop(10s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << Tail(S().out + "/client.log");
    const ProxyLog log = S().proxy.Snapshot();
    EXPECT_FALSE(log.garbage) << "a direction of the connection did not decode";
}

// On a screen smaller than the window the scale asks for, the window takes the largest scale
// that fits and says so in one line.
TEST(SmallScreen, WindowIsFittedToTheScreen)
{
    Session s;
    s.out = std::string(ZELVARAN_REALWINDOW_OUT) + "/small-screen";
    std::error_code ignored;
    std::filesystem::remove_all(s.out, ignored);
    std::filesystem::create_directories(s.out, ignored);
    const std::string problem = s.StartX("800x600x24");
    if (!gSkipped.empty())
        GTEST_SKIP() << "SKIPPED: " << gSkipped;
    ASSERT_TRUE(problem.empty()) << problem;
    ChildProcess::Options options;
    const std::string shot = s.out + "/last.png";
    options.argv = {ZELVARAN_PROGRAM, "--scale", "2", "--mute", "--frames", "20", "--screenshot", shot};
    options.env = {{"DISPLAY", s.display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"},
                   {"WAYLAND_DISPLAY", ""}};
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.env["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    options.output = s.out + "/client.log";
    std::string error;
    ASSERT_EQ(realwindow::RunToEnd(options, 60s, error), 0) << error << Tail(options.output);
    const std::string log = ReadFile(options.output);
    const std::size_t said = log.find("does not fit the screen's usable 800x600; scale 0.625 instead\n");
    EXPECT_NE(said, std::string::npos) << log;
    EXPECT_EQ(log.find("does not fit", said + 1), std::string::npos) << "one line: " << log;
    SDL_Surface* frame = IMG_Load(shot.c_str());
    ASSERT_NE(frame, nullptr) << IMG_GetError();
    EXPECT_EQ(frame->w, 800);
    EXPECT_EQ(frame->h, 450);
    SDL_FreeSurface(frame);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!gSkipped.empty() && result == 0) {
        std::printf("SKIPPED: %s\n", gSkipped.c_str());
        return kSkipExitCode;
    }
    return result;
}
