// Host: the running host platform: window or off-screen surface, clock, timers, input, sound,
// images, fonts, posted messages, the server link and the frame loop, in one object.
//
// CGameFrameApp creates it from the command line; a test creates one itself:
//     platform::Host host(platform::TestOptions(dir));
//     std::string error;
//     ASSERT_TRUE(host.Start(error)) << error;
// From a successful Start until its destruction the Host is the running Host (Get); at most one
// runs at a time. Every platform object (images, buttons, fonts, windows with timers) must be
// created while it runs and destroyed before it, except those created with new and never deleted,
// which the Host frees at its destruction. All calls on the UI thread.
//
// One frame (RunFrame): the clock moves to this frame's time (the virtual clock advances by the
// step after each frame; frame 1 runs at time 0); window events, script lines of this frame and
// injected input become this frame's engine input and guichan mouse input, unless a message box
// is up, which takes them; the view's InitResource on the first frame; guichan dispatches the
// mouse input to the view and its widgets; due timers fire; server messages go to the dialog; the
// view's logic; drawing (the view's draw, drawLayerChildren, drawExLayer, then the message box);
// script shots; presentation (capped at 60 Hz in a window). Posted messages are delivered after
// each of these steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/WinTypes.h"
#include "platform/link/ServerLink.h"

class CWnd;
class CGameFrameDlg;
class CZRKGameFrameView;
class HGE;

namespace platform {

// The logical screen, in pixels.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The window scale to use on a display whose usable area is width x height pixels: scale when the
// window fits, else the largest that fits (not below 0.25); scale when the area is unknown (0).
float FitScale(float scale, int width, int height);

// One message handed to the link, recorded when recording is on.
struct SentMessage {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    std::vector<uint8_t> payload;
};

// One sound play, recorded when recording is on; stopped once HGE::Channel_Stop named its channel.
struct PlayedSound {
    std::string path;
    HCHANNEL channel = 0;
    bool loop = false;
    int volume = 0;
    bool stopped = false;
};

// One message box, always recorded; texts as given (code page 936).
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
};

// A rectangle of the logical screen, in pixels.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One text drawn by a font, recorded when recording is on; text as given (code page 936).
struct DrawnText {
    const void* font = nullptr;  // the ZRKHgeFont that drew it
    std::string text;
    int x = 0;
    int y = 0;
};

struct HostServices;

class Host {
public:
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Opens the window or off-screen surface, the renderer and fonts (fontconfig loads on a
    // worker), readies audio (unless muted: the device opens at the first sound played; a missing
    // device is reported once then and the Host goes on) and reads the script. False with one line in
    // error when it cannot (a second running Host, no renderer, a bad script, a missing resource
    // folder).
    bool Start(std::string& error);

    // The running Host, or null.
    static Host* Get();

    const HostOptions& Options() const { return mOptions; }
    // The file a relative resource path names: backslashes become slashes, an absolute path stays
    // as it is, anything else is taken below the resource folder.
    std::string ResourcePath(const std::string& path) const;
    HGE& Engine();

    // The game dialog: the main window and the receiver of server messages (null: none).
    void SetDialog(CGameFrameDlg* dialog);
    CGameFrameDlg* Dialog() const;
    // The main window without a dialog, for tests of windows (SetDialog also sets it).
    void SetMainWindow(CWnd* window);
    CWnd* MainWindow() const;
    // The view driven each frame (null: none); placed at (0, 0), 1280 x 720, top widget of the gui.
    void SetView(CZRKGameFrameView* view);
    CZRKGameFrameView* View() const;
    // The server link (null: messages are recorded only and SendData succeeds).
    void SetLink(std::unique_ptr<ServerLink> link);

    // Runs one frame; false once the program should end (quit requested, --frames reached).
    bool RunFrame();
    // Runs frames until count have run or RunFrame gives false; returns how many ran.
    int RunFrames(int count);
    // Ends the program after the current frame.
    void RequestQuit();
    bool QuitRequested() const;
    // Frames run so far.
    uint64_t FrameCount() const;

    // The platform clock in milliseconds (timeGetTime).
    uint32_t Now() const;
    bool IsVirtualClock() const;
    // Moves the virtual clock on (no effect on the real clock); timers now due fire in the next
    // frame or at FireDueTimers.
    void AdvanceClock(uint32_t ms);
    // Fires every timer due now, in due order (ties in arming order), then the posted messages.
    void FireDueTimers();

    // Queues a message for window (see CWnd::PostMessage); delivery by DeliverPosted.
    bool Post(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam);
    // Delivers the messages queued so far, in order (those they post wait for the next call).
    void DeliverPosted();
    // Drops what is queued for a window that goes away.
    void ForgetWindow(CWnd* window);

    // Input for the next frame, in logical pixels, through the same path as window events.
    void InjectMouseMove(int x, int y);
    void InjectMouseDown(int x, int y);
    void InjectMouseUp(int x, int y);
    // Down in the next frame, up in the frame after it.
    void InjectClick(int x, int y);
    // A typed character (a byte; 8 for backspace, '\r' for Enter).
    void InjectChar(int ch);
    // Wheel steps, positive away from the user.
    void InjectWheel(int steps);

    // The message box on screen (the oldest not yet dismissed; see MessageBox in Afx.h), or null.
    // While one is up the view gets no input; a click on its button or Enter (InjectChar('\r'))
    // dismisses it.
    const MessageBoxRecord* ShownMessageBox() const;
    // Where the shown box and its button stand (empty without a box).
    ScreenRect MessageBoxArea() const;
    ScreenRect MessageBoxButtonArea() const;

    // Recordings (sends, sounds and texts only with recording on). Texts are those drawn since
    // the last frame's drawing began (or since ClearRecordings), on any surface.
    const std::vector<SentMessage>& Sends() const;
    const std::vector<PlayedSound>& Sounds() const;
    const std::vector<MessageBoxRecord>& MessageBoxes() const;
    const std::vector<DrawnText>& Texts() const;
    // The icon that the main window shows (also without a real window), or null.
    HICON WindowIcon() const;
    void ClearRecordings();

    // Distinct image files decoded so far: each file counts once however many image objects share
    // it, under any spelling of its path; a file that could not be loaded does not count.
    size_t DecodedImageFiles() const;

    // The pixel at logical (x, y) of the last frame drawn, 0xRRGGBB; 0 outside the screen.
    uint32_t ReadPixel(int x, int y) const;
    // Writes the last frame drawn as PNG.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    // The services, for the platform's own sources.
    HostServices& Services() { return *mServices; }

private:
    void Shutdown();
    void PumpWindowEvents();
    void ApplyScript();
    void PollLink();
    void DrawFrame();
    void Present();

    static Host* sRunning;

    HostOptions mOptions;
    std::unique_ptr<HostServices> mServices;
    bool mStarted = false;
};

}  // namespace platform
