/*
 * Runs the platform under the game: it opens SDL, holds the services that game objects share, and
 * carries each frame from input to picture. RunFrame is the centre: window events and script lines
 * queue input, message boxes and the gui take it, timers and the server link call into windows and
 * dialog, and DrawFrame records a picture that Present shows if it changed. Messages posted on the
 * way wait in a queue that DeliverPosted empties between these steps. One Host can run at a time:
 * Start publishes it for Host::Get() and Shutdown withdraws it. Positions in the interface are in
 * unscaled screen units, while queued input and the drawing surfaces are in scaled pixels.
 */
#include "platform/Host.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstdlib>
#include <cstring>

#include "platform/Afx.h"
#include "platform/CGameFrameDlg.h"
#include "platform/CWnd.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/src/HostServices.h"

namespace platform {

// Set by Start once SDL is up and cleared at the end of Shutdown; a Host that is merely
// constructed is not found through Get().
Host* Host::sRunning = nullptr;

namespace {

constexpr uint64_t kFrameCapHz = 60;

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads four little-endian bytes whatever the machine's byte order or the pointer's alignment: 10
// 27 00 00 in hex gives 0x2710, or 10000. The caller checks that four bytes are there.
uint32_t ReadU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

// For code that cannot work without a Host: it ends the process with a message naming the caller,
// so the returned reference needs no check.
Host& RequireHost(const char* what)
{
    Host* host = Host::Get();
    if (host == nullptr) {
        std::fprintf(stderr, "platform: %s needs a running platform Host (start one before creating it)\n", what);
        std::abort();
    }
    return *host;
}

// The kind of clock is settled here: headless runs and runs with an explicit step use virtual
// time, which moves by fixed amounts instead of following the real clock.
Host::Host(const HostOptions& options)
    : mOptions(options),
      mServices(std::make_unique<HostServices>(options.resources.empty() ? DefaultResourceDir() : options.resources))
{
    mServices->virtualClock = options.headless || options.stepSet;
}

// Keeps a scale whose window fits the given area, else returns the largest that fits both ways,
// but at least 0.25. If the area is half as wide and 0.8 times as high as the unscaled screen,
// scale 1 becomes 0.5. An area with no size leaves the scale alone.
float FitScale(float scale, int width, int height)
{
    constexpr float kSmallestScale = 0.25f;
    if (width <= 0 || height <= 0) {
        return scale;
    }
    const float fits = std::min(static_cast<float>(width) / kScreenWidth, static_cast<float>(height) / kScreenHeight);
    // Compares the rounded sizes that Start will really use, so an excess under half a pixel does
    // not shrink the window.
    if (std::lround(kScreenWidth * scale) <= width && std::lround(kScreenHeight * scale) <= height) {
        return scale;
    }
    return std::max(fits, kSmallestScale);
}

Host::~Host() { Shutdown(); }

std::string Host::ResourcePath(const std::string& path) const
{
    return ImageCache::Resolve(mServices->resources, path);
}

Host* Host::Get() { return sRunning; }

// The checks before SDL_Init leave the Host unstarted, with nothing to undo. From mStarted on, a
// failure has to go through Shutdown, which relies on the flags and pointers set so far.
bool Host::Start(std::string& error)
{
    HostServices& s = *mServices;
    if (mStarted) {
        error = "the platform is already started";
        return false;
    }
    if (sRunning != nullptr) {
        error = "another platform Host is running";
        return false;
    }
    if (!IsDirectory(s.resources)) {
        error = "resource folder '" + s.resources + "' not found";
        return false;
    }
    if (!mOptions.script.empty() && !LoadScript(mOptions.script, s.script, error)) {
        return false;
    }
    // Must come before SDL_Init, since SDL looks the drivers up when a subsystem starts. The last
    // argument replaces values the environment already has.
    if (mOptions.headless) {
        // No display and no sound device needed: the program picks the dummy drivers itself.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set before anything else is opened: Shutdown returns at once while mStarted is false and
    // would leave SDL running.
    s.sdlStarted = true;
    mStarted = true;
    sRunning = this;

    // A window larger than the display would open partly off it, out of reach.
    SDL_Rect usable = {0, 0, 0, 0};
    if (!mOptions.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const float fitted = FitScale(mOptions.scale, usable.w, usable.h);
        if (fitted != mOptions.scale) {
            std::fprintf(stderr, "platform: the window at scale %g does not fit the screen's usable %dx%d; "
                         "scale %.3g instead\n", mOptions.scale, usable.w, usable.h, fitted);
            // Written back to the options because input, view and drawing all take their scale
            // from there.
            mOptions.scale = fitted;
        }
    } else {
        usable = SDL_Rect{0, 0, 0, 0};
    }
    s.pixelWidth = static_cast<int>(std::lround(kScreenWidth * mOptions.scale));
    s.pixelHeight = static_cast<int>(std::lround(kScreenHeight * mOptions.scale));
    // Headless drawing goes straight into a memory surface and has no target texture. That is why
    // later code tests s.target before switching render targets.
    if (mOptions.headless) {
        s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, s.pixelWidth, s.pixelHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (s.offscreen != nullptr) {
            s.renderer = SDL_CreateSoftwareRenderer(s.offscreen);
        }
    } else {
        // Without a GPU the OpenGL renderer runs on a software rasteriser, which costs more time
        // and memory than SDL's own software renderer drawing straight to the window;
        // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION set by the user still choose.
        std::error_code noDevice;
        if (!std::filesystem::exists("/dev/dri", noDevice)) {
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
            // Else SDL shows the software frame through an OpenGL texture all the same.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        }
        // Centred on the usable area, which a fitted window fills in one direction.
        const int x = usable.w > 0 ? usable.x + (usable.w - s.pixelWidth) / 2 : SDL_WINDOWPOS_CENTERED;
        const int y = usable.h > 0 ? usable.y + (usable.h - s.pixelHeight) / 2 : SDL_WINDOWPOS_CENTERED;
        s.window = SDL_CreateWindow("Zelvaran", x, y, s.pixelWidth, s.pixelHeight, SDL_WINDOW_SHOWN);
        if (s.window != nullptr) {
            // The first choice waits for vsync and can draw into textures; where no such renderer
            // can be had, SDL's software one is tried.
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
            if (s.renderer == nullptr) {
                s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (s.renderer != nullptr) {
            // The picture is kept in a texture because DrawFrame may redraw just parts of it, and
            // a window's back buffer need not keep its content after being presented.
            s.target = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, s.pixelWidth,
                                         s.pixelHeight);
        }
    }
    // The message is put together before Shutdown, whose own SDL calls could change what
    // SDL_GetError returns.
    if (s.renderer == nullptr || (!mOptions.headless && s.target == nullptr)) {
        error = std::string("cannot open the ") + (mOptions.headless ? "off-screen surface" : "window") + ": " +
                SDL_GetError();
        Shutdown();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    s.imageStarted = true;
    // Not fatal: the program runs on without text.
    if (TTF_Init() == 0) {
        s.ttfStarted = true;
    } else {
        std::fprintf(stderr, "platform: cannot start SDL_ttf: %s; texts are not drawn\n", TTF_GetError());
    }

    const char* plainSet = std::getenv("ZELVARAN_PLAIN_DRAWING");
    s.plainDrawing = mOptions.plainDrawing || (plainSet != nullptr && std::strcmp(plainSet, "1") == 0);
    s.graphics = std::make_unique<Surface>(s.renderer, kScreenWidth, kScreenHeight);
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(s.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Pixel-exact drawing needs both the software renderer and a scale of exactly 1, so a window
    // that was shrunk to fit the display does not get it.
    s.graphics->SetPixelExact(!s.plainDrawing && software && mOptions.scale == 1.0f);
    s.images = std::make_unique<ImageCache>(s.resources, ImageCache::DefaultDecodeThreads(), !s.plainDrawing);
    s.fonts = std::make_unique<FontService>();
    s.sound = std::make_unique<SoundService>(s.resources);
    if (!mOptions.mute) {
        s.sound->OpenWhenFirstPlayed();
    }
    s.engine.reset(new HGE(*this));
    s.gui = std::make_unique<FrameGui>();
    // The gui merely borrows the graphics and the input, so Shutdown must drop it before the
    // graphics.
    s.gui->setGraphics(s.graphics.get());
    s.gui->setInput(&s.input);
    // Taken last, so that real time counts from the end of start-up and not from the loading
    // before it.
    s.realStart = SDL_GetTicks64();
    s.lastPresent = SDL_GetPerformanceCounter();
    return true;
}

// Safe to repeat: a second call finds mStarted false. It runs from the destructor and from a
// failed Start, so each part is checked before it is released. Users go before what they use: gui
// before graphics, fonts before TTF_Quit, textures before the renderer, the renderer before its
// window or surface.
void Host::Shutdown()
{
    if (!mStarted) {
        return;
    }
    HostServices& s = *mServices;
    // The view belongs to the game and may already be deleted, so guichan is asked whether the
    // widget still exists before the gui is told to let go of it.
    if (s.gui != nullptr && s.view != nullptr && gcn::Widget::widgetExists(s.view)) {
        s.gui->setTop(nullptr);
    }
    s.view = nullptr;
    s.dialog = nullptr;
    s.mainWindow = nullptr;
    s.messageBoxes.Reset();
    s.registry.DestroyAll();
    s.gui.reset();
    s.link.reset();
    s.posted.clear();
    s.sound.reset();
    s.fonts.reset();
    s.images.reset();
    s.windowIcon = nullptr;
    s.icons.clear();
    s.graphics.reset();
    s.engine.reset();
    if (s.ttfStarted) {
        TTF_Quit();
        s.ttfStarted = false;
    }
    if (s.imageStarted) {
        IMG_Quit();
        s.imageStarted = false;
    }
    if (s.target != nullptr) {
        SDL_DestroyTexture(s.target);
        s.target = nullptr;
    }
    if (s.renderer != nullptr) {
        SDL_DestroyRenderer(s.renderer);
        s.renderer = nullptr;
    }
    if (s.window != nullptr) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (s.offscreen != nullptr) {
        SDL_FreeSurface(s.offscreen);
        s.offscreen = nullptr;
    }
    if (s.sdlStarted) {
        SDL_Quit();
        s.sdlStarted = false;
    }
    mStarted = false;
    // Withdrawn last, so windows destroyed above can still reach the Host through Get().
    if (sRunning == this) {
        sRunning = nullptr;
    }
}

HGE& Host::Engine() { return *mServices->engine; }

// The dialog also becomes the main window, the one asked to close when the user closes the
// program. To use another, call SetMainWindow afterwards.
void Host::SetDialog(CGameFrameDlg* dialog)
{
    mServices->dialog = dialog;
    mServices->mainWindow = dialog;
}

CGameFrameDlg* Host::Dialog() const { return mServices->dialog; }

void Host::SetMainWindow(CWnd* window) { mServices->mainWindow = window; }

CWnd* Host::MainWindow() const { return mServices->mainWindow; }

// Setting the same view again changes nothing, so its resources are not loaded twice. A new view
// takes the gui's top place and gets its InitResource call in the next RunFrame. The Host does not
// own the view.
void Host::SetView(CZRKGameFrameView* view)
{
    HostServices& s = *mServices;
    if (s.view == view) {
        return;
    }
    if (s.gui != nullptr && s.view != nullptr) {
        s.gui->setTop(nullptr);
    }
    s.view = view;
    s.viewInitialised = false;
    if (view != nullptr) {
        view->setPosition(0, 0);
        view->setSize(kScreenWidth, kScreenHeight);
        view->setGlobalScale(mOptions.scale, mOptions.scale);
        if (s.gui != nullptr) {
            s.gui->setTop(view);
        }
    }
}

CZRKGameFrameView* Host::View() const { return mServices->view; }

// Replaces and destroys an earlier link. Clearing the flag lets the closing of the new one be
// reported as well.
void Host::SetLink(std::unique_ptr<ServerLink> link)
{
    mServices->link = std::move(link);
    mServices->linkClosedReported = false;
}

// Milliseconds, virtual or since Start. The 32-bit result wraps after 2^32 ms, about 49.7 days of
// real time.
uint32_t Host::Now() const
{
    const HostServices& s = *mServices;
    if (s.virtualClock || !mStarted) {
        return s.virtualNow;
    }
    return static_cast<uint32_t>(SDL_GetTicks64() - s.realStart);
}

bool Host::IsVirtualClock() const { return mServices->virtualClock; }

// Has no effect on a Host that follows the real clock.
void Host::AdvanceClock(uint32_t ms)
{
    if (mServices->virtualClock) {
        mServices->virtualNow += ms;
    }
}

// The timer is copied out before its window is called, so OnTimer may change the timers freely.
// Now() is read again for each one, and messages a timer posts are handled before the next timer
// fires.
void Host::FireDueTimers()
{
    HostServices& s = *mServices;
    const uint64_t round = s.timers.BeginRound();
    TimerService::Timer timer;
    while (s.timers.TakeDue(Now(), round, timer)) {
        timer.window->OnTimer(timer.id);
        DeliverPosted();
    }
}

// Only queues: the window sees the message at a later DeliverPosted, never inside this call.
bool Host::Post(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr) {
        return false;
    }
    mServices->posted.push_back(PostedMessage{window, message, wParam, lParam});
    return true;
}

// A filled delivering list marks a delivery in progress, so a call from inside a handler returns
// at once. Messages that handlers post land in the other list and wait for the next call: if A's
// handler posts A2 while A and B are being delivered, B is handled now and A2 next time. A window
// that keeps posting to itself thus cannot hold up the frame.
void Host::DeliverPosted()
{
    HostServices& s = *mServices;
    if (s.posted.empty() || !s.delivering.empty()) {
        return;
    }
    s.delivering.swap(s.posted);
    // A window may go away (and drop its messages) while an earlier one is handled.
    for (size_t i = 0; i < s.delivering.size(); ++i) {
        // A copy, because ForgetWindow may blank the entry while its handler runs.
        const PostedMessage message = s.delivering[i];
        if (message.window != nullptr) {
            message.window->SendMessage(message.message, message.wParam, message.lParam);
        }
    }
    s.delivering.clear();
}

// Entries are blanked, not erased, since DeliverPosted may be walking the list by index at this
// moment. Once the main window is forgotten, closing the program window sets the quit flag
// directly.
void Host::ForgetWindow(CWnd* window)
{
    HostServices& s = *mServices;
    for (PostedMessage& message : s.posted) {
        if (message.window == window) {
            message.window = nullptr;
        }
    }
    for (PostedMessage& message : s.delivering) {
        if (message.window == window) {
            message.window = nullptr;
        }
    }
    if (s.mainWindow == window) {
        s.mainWindow = nullptr;
    }
}

// Takes unscaled screen positions and queues window pixels, as SDL's own events carry them.
// Fractions are cut: at scale 1.5, x = 101 becomes 151.
void Host::InjectMouseMove(int x, int y)
{
    mServices->input.Queue(InputEvent{InputEvent::kMove, static_cast<int>(x * mOptions.scale),
                                      static_cast<int>(y * mOptions.scale), 0});
}

void Host::InjectMouseDown(int x, int y)
{
    mServices->input.Queue(InputEvent{InputEvent::kDown, static_cast<int>(x * mOptions.scale),
                                      static_cast<int>(y * mOptions.scale), 0});
}

void Host::InjectMouseUp(int x, int y)
{
    mServices->input.Queue(InputEvent{InputEvent::kUp, static_cast<int>(x * mOptions.scale),
                                      static_cast<int>(y * mOptions.scale), 0});
}

// The release goes in through QueueLater instead of Queue, as for a click in a script.
void Host::InjectClick(int x, int y)
{
    InjectMouseDown(x, y);
    mServices->input.QueueLater(InputEvent{InputEvent::kUp, static_cast<int>(x * mOptions.scale),
                                           static_cast<int>(y * mOptions.scale), 0});
}

// Queues the value as it is, without the printable ASCII filter that typed text passes in
// PumpWindowEvents.
void Host::InjectChar(int ch) { mServices->input.Queue(InputEvent{InputEvent::kChar, 0, 0, ch}); }

void Host::InjectWheel(int steps) { mServices->input.Queue(InputEvent{InputEvent::kWheel, 0, 0, steps}); }

const MessageBoxRecord* Host::ShownMessageBox() const { return mServices->messageBoxes.Shown(); }

ScreenRect Host::MessageBoxArea() const { return mServices->messageBoxes.Area(); }

ScreenRect Host::MessageBoxButtonArea() const { return mServices->messageBoxes.ButtonArea(); }

const std::vector<SentMessage>& Host::Sends() const { return mServices->sends; }

const std::vector<PlayedSound>& Host::Sounds() const { return mServices->sounds; }

const std::vector<MessageBoxRecord>& Host::MessageBoxes() const { return mServices->boxes; }

// Holds the texts of one frame, because DrawFrame clears the list before drawing. The other
// recordings grow until ClearRecordings.
const std::vector<DrawnText>& Host::Texts() const { return mServices->texts; }

HICON Host::WindowIcon() const { return mServices->windowIcon; }

void Host::ClearRecordings()
{
    mServices->sends.clear();
    mServices->sounds.clear();
    mServices->boxes.clear();
    mServices->texts.clear();
}

void Host::RequestQuit() { mServices->quit = true; }

bool Host::QuitRequested() const { return mServices->quit; }

uint64_t Host::FrameCount() const { return mServices->frameCount; }

// The frame that ends the run is counted too: if the third of 10 asks to quit, the result is 3.
int Host::RunFrames(int count)
{
    int ran = 0;
    while (ran < count) {
        ++ran;
        if (!RunFrame()) {
            break;
        }
    }
    return ran;
}

void Host::PumpWindowEvents()
{
    HostServices& s = *mServices;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            // The main window gets WM_CLOSE as a posted message, so the game decides how to close;
            // with no main window the quit flag is set directly.
            if (s.mainWindow != nullptr) {
                s.mainWindow->PostMessage(WM_CLOSE, 0, 0);
            } else {
                s.quit = true;
            }
            break;
        case SDL_WINDOWEVENT:
            // The window's pixels may be gone: show the next frame even when unchanged.
            s.graphics->Invalidate();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            s.graphics->Invalidate();
            break;
        case SDL_MOUSEMOTION:
            s.input.Queue(InputEvent{InputEvent::kMove, event.motion.x, event.motion.y, 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = event.button.button == SDL_BUTTON_RIGHT    ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                         : 0;
            s.input.Queue(InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::kDown : InputEvent::kUp,
                                     event.button.x, event.button.y, button});
            break;
        }
        case SDL_MOUSEWHEEL:
            s.input.Queue(InputEvent{InputEvent::kWheel, 0, 0, event.wheel.y});
            break;
        case SDL_TEXTINPUT:
            // The text is UTF-8, whose bytes beyond ASCII are all 0x80 or above, so from "aé" just
            // the "a" is queued.
            for (const char* c = event.text.text; *c != '\0'; ++c) {
                // The engine types single-byte characters only.
                if (static_cast<unsigned char>(*c) >= ' ' && static_cast<unsigned char>(*c) < 0x7F) {
                    s.input.Queue(InputEvent{InputEvent::kChar, 0, 0, static_cast<unsigned char>(*c)});
                }
            }
            break;
        case SDL_KEYDOWN:
            // SDL sends no text event for these keys, so their character codes, 8 and 13, are made
            // from the key press.
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                s.input.Queue(InputEvent{InputEvent::kChar, 0, 0, 8});
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                s.input.Queue(InputEvent{InputEvent::kChar, 0, 0, '\r'});
            }
            break;
        default:
            break;
        }
    }
}

// Takes the lines due in this frame and stops at the first one for a later frame, so it relies on
// ascending frame numbers: with lines for frames 5 and then 3, the 5 holds up the 3 until frame 5,
// where the 3 is dropped as past. Positions are scaled to window pixels like real mouse input.
void Host::ApplyScript()
{
    HostServices& s = *mServices;
    const float scale = mOptions.scale;
    while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= s.frameCount) {
        const ScriptEvent& line = s.script[s.scriptNext++];
        if (line.frame < s.frameCount) {
            continue;
        }
        const int x = static_cast<int>(line.x * scale);
        const int y = static_cast<int>(line.y * scale);
        switch (line.verb) {
        case ScriptEvent::kMove:
            s.input.Queue(InputEvent{InputEvent::kMove, x, y, 0});
            break;
        case ScriptEvent::kDown:
            s.input.Queue(InputEvent{InputEvent::kDown, x, y, 0});
            break;
        case ScriptEvent::kUp:
            s.input.Queue(InputEvent{InputEvent::kUp, x, y, 0});
            break;
        case ScriptEvent::kClick:
            s.input.Queue(InputEvent{InputEvent::kDown, x, y, 0});
            s.input.QueueLater(InputEvent{InputEvent::kUp, x, y, 0});
            break;
        case ScriptEvent::kChar:
            s.input.Queue(InputEvent{InputEvent::kChar, 0, 0, line.value});
            break;
        case ScriptEvent::kWheel:
            s.input.Queue(InputEvent{InputEvent::kWheel, 0, 0, line.value});
            break;
        case ScriptEvent::kShot:
            // Saved by RunFrame after drawing, so the picture shows the effect of input given in
            // this same frame.
            s.shots.push_back(line.file);
            break;
        case ScriptEvent::kQuit:
            // The current frame still runs to its end; RunFrame returns false afterwards.
            s.quit = true;
            break;
        }
    }
}

// Passes what the link received to the dialog, one message at a time, with posted messages handled
// in between. Messages are passed on before a closed link is reported, so those that came with the
// closing are not lost.
void Host::PollLink()
{
    HostServices& s = *mServices;
    if (s.link == nullptr) {
        return;
    }
    s.linkMessages.clear();
    s.link->Poll(Now(), s.linkMessages);
    for (const LinkMessage& message : s.linkMessages) {
        // The dialog is looked up for each message because a handler may have removed it. A
        // payload above 0xFFFF is skipped, since its size would be cut to a WORD: 65536 would
        // arrive as 0.
        if (s.dialog == nullptr || message.payload.size() > 0xFFFF) {
            continue;
        }
        const WORD size = static_cast<WORD>(message.payload.size());
        const void* data = size > 0 ? message.payload.data() : nullptr;
        switch (message.mainCmd) {
        case kMainGame:
            s.dialog->OnGameMessage(message.subCmd, data, size);
            break;
        case kMainScene:
            // The scene handler takes its command as a BYTE, so larger numbers are dropped instead
            // of being cut to another command.
            if (message.subCmd <= 0xFF) {
                s.dialog->OnGameSceneMessage(static_cast<BYTE>(message.subCmd), 0, data, size);
            }
            break;
        case kMainClock:
            // The timer value is in the first four bytes; a shorter payload is ignored, as ReadU32
            // would read past its end.
            if (size >= 4) {
                s.dialog->OnEventTimer(0, ReadU32(message.payload.data()), message.subCmd);
            }
            break;
        default:
            break;
        }
        DeliverPosted();
    }
    if (!s.link->IsOpen() && !s.linkClosedReported) {
        // Set before the dialog is told, so OnNetClose is called once for each link.
        s.linkClosedReported = true;
        // The reason is for the log; the dialog tells the player in the game's own words.
        const std::string why = s.link->LastError();
        std::fprintf(stderr, "platform: the connection to the server closed: %s\n", why.c_str());
        if (s.dialog != nullptr) {
            s.dialog->OnNetClose();
            DeliverPosted();
        }
    }
}

// Records the whole frame, compares it with the last one and replays it only if something differs.
// The order sets what covers what: the view, its layer children, its extra layer, and message
// boxes on top. Each of the view's passes gets its own clip to the view's area.
void Host::DrawFrame()
{
    HostServices& s = *mServices;
    s.texts.clear();
    Surface& g = *s.graphics;
    // Recorded first: a frame with the same drawing as the last one shown is not drawn again.
    g.BeginRecording();
    CZRKGameFrameView* view = s.view;
    g._beginDraw();
    if (view != nullptr && view->isVisible()) {
        g.pushClipArea(view->getDimension());
        view->draw(&g);
        g.popClipArea();
        g.pushClipArea(view->getDimension());
        static_cast<ZRKHgeWindow*>(view)->drawLayerChildren(&g);
        g.popClipArea();
        g.pushClipArea(view->getDimension());
        view->drawExLayer(&g);
        g.popClipArea();
    }
    s.messageBoxes.Draw(g);
    g._endDraw();
    s.changed = g.EndRecording();
    if (s.changed) {
        if (s.target != nullptr) {
            // Without a target texture, as in headless runs, the replay goes straight to the
            // off-screen surface.
            SDL_SetRenderTarget(s.renderer, s.target);
        }
        SDL_RenderSetScale(s.renderer, mOptions.scale, mOptions.scale);
        g.Replay();
        // SDL may batch drawing commands; this makes it carry them out now.
        SDL_RenderFlush(s.renderer);
    }
    s.drawn = true;
}

// An unchanged frame is not sent to the window again, but the wait below still applies. Headless
// runs have no window and go as fast as they can.
void Host::Present()
{
    HostServices& s = *mServices;
    if (s.changed) {
        if (s.target != nullptr) {
            // The areas to copy are in pixels, so the scale and any clip left over from the replay
            // must be reset first.
            SDL_SetRenderTarget(s.renderer, nullptr);
            SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
            SDL_RenderSetClipRect(s.renderer, nullptr);
            // The window still shows the last frame (else an event invalidated it and the whole
            // frame was drawn): only what was drawn again goes over.
            if (const std::vector<SDL_Rect>* areas = s.graphics->ReplayedAreas()) {
                for (const SDL_Rect& area : *areas) {
                    SDL_RenderCopy(s.renderer, s.target, &area, &area);
                }
            } else {
                SDL_RenderCopy(s.renderer, s.target, nullptr, nullptr);
            }
        }
        SDL_RenderPresent(s.renderer);
    }
    if (s.window != nullptr) {
        // Vsync may be off (a virtual display), and an unchanged frame is not presented: never
        // spin faster than the cap.
        const uint64_t frequency = SDL_GetPerformanceFrequency();
        const uint64_t frameTicks = frequency / kFrameCapHz;
        const uint64_t now = SDL_GetPerformanceCounter();
        // At 1,000,000 ticks a second a frame lasts 16666 ticks; if 10000 have passed, the
        // remaining 6666 make a delay of 6 ms. When vsync has already used up the time, nothing is
        // added.
        if (now - s.lastPresent < frameTicks) {
            SDL_Delay(static_cast<Uint32>((frameTicks - (now - s.lastPresent)) * 1000 / frequency));
        }
        s.lastPresent = SDL_GetPerformanceCounter();
    }
}

// Runs one frame and returns false once the program should stop. Input is queued first, then
// handled, then timers, link and logic run, and drawing comes last, so a frame shows the results
// of its own input. Posted messages are delivered between the steps, so each step sees what the
// one before it caused.
bool Host::RunFrame()
{
    HostServices& s = *mServices;
    if (!mStarted) {
        return false;
    }
    ++s.frameCount;
    PumpWindowEvents();
    ApplyScript();
    s.input.BeginFrame(Now());
    // Message boxes get the input before the gui does.
    s.messageBoxes.TakeInput(s.input, mOptions.scale);

    CZRKGameFrameView* view = s.view;
    if (view != nullptr && !s.viewInitialised) {
        // Set before the call: if InitResource switches to another view, SetView clears the flag
        // again and the new view gets its own turn in the next frame.
        s.viewInitialised = true;
        view->InitResource();
        DeliverPosted();
    }
    // Read afresh from the services, because InitResource or a delivered message may have replaced
    // or removed the view.
    if (s.view != nullptr) {
        s.gui->DispatchInput();
    }
    DeliverPosted();
    FireDueTimers();
    PollLink();
    if (s.view != nullptr) {
        s.view->logic();
    }
    DeliverPosted();
    DrawFrame();
    DeliverPosted();
    // After drawing and before presenting. A shot that cannot be written is reported and the run
    // goes on.
    for (const std::string& shot : s.shots) {
        std::string error;
        if (!SaveScreenshot(shot, error)) {
            std::fprintf(stderr, "platform: %s\n", error.c_str());
        }
    }
    s.shots.clear();
    Present();
    // Virtual time moves at the end of the frame, so the steps above share one time unless
    // something calls AdvanceClock. With stepMs 20, the next frame runs 20 ms later however long
    // this one took.
    if (s.virtualClock) {
        s.virtualNow += mOptions.stepMs;
    }
    // A value of 0 sets no limit. With 3, the third frame is still drawn and presented, and its
    // call returns false.
    if (mOptions.frames > 0 && s.frameCount >= static_cast<uint64_t>(mOptions.frames)) {
        s.quit = true;
    }
    return !s.quit;
}

size_t Host::DecodedImageFiles() const
{
    return mServices->images != nullptr ? mServices->images->DecodedFiles() : 0;
}

// Returns 0xRRGGBB for an unscaled screen position: at scale 2, (10, 20) reads pixel (20, 40).
// Outside the screen, before Start or when reading fails the result is 0, which also stands for
// black.
uint32_t Host::ReadPixel(int x, int y) const
{
    const HostServices& s = *mServices;
    if (!mStarted || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
        return 0;
    }
    const SDL_Rect rect = {static_cast<int>(x * mOptions.scale), static_cast<int>(y * mOptions.scale), 1, 1};
    Uint32 pixel = 0;
    if (s.target != nullptr) {
        SDL_SetRenderTarget(s.renderer, s.target);
    }
    SDL_RenderReadPixels(s.renderer, &rect, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    if (s.target != nullptr) {
        SDL_SetRenderTarget(s.renderer, nullptr);
    }
    // The format has an unused top byte whose content does not matter, so it is masked off.
    return pixel & 0xFFFFFF;
}

// Writes the last drawn frame as a PNG in scaled pixels. It reads the picture back from the target
// texture or the off-screen surface, not from the window, so it works before Present as well.
bool Host::SaveScreenshot(const std::string& path, std::string& error) const
{
    const HostServices& s = *mServices;
    if (!mStarted || !s.drawn) {
        error = "no frame to write to " + path;
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.pixelWidth, s.pixelHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (shot == nullptr) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    if (s.target != nullptr) {
        SDL_SetRenderTarget(s.renderer, s.target);
    }
    const int read = SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch);
    if (s.target != nullptr) {
        SDL_SetRenderTarget(s.renderer, nullptr);
    }
    const bool ok = read == 0 && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) {
        // Reading back is SDL's work and writing the PNG is SDL_image's, so the message comes from
        // whichever step failed.
        error = std::string("cannot write ") + path + ": " + (read == 0 ? IMG_GetError() : SDL_GetError());
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace platform
