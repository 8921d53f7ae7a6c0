// HostServices: the state of the running Host, one object per service (private to the platform).
#pragma once

#include <SDL.h>

#include <guichan/gui.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/hge.h"
#include "platform/src/Fonts.h"
#include "platform/src/GbkConverter.h"
#include "platform/src/Icons.h"
#include "platform/src/ImageCache.h"
#include "platform/src/Input.h"
#include "platform/src/MessageBoxes.h"
#include "platform/src/Registry.h"
#include "platform/src/Script.h"
#include "platform/src/Sound.h"
#include "platform/src/Surface.h"
#include "platform/src/Timers.h"

namespace platform {

// guichan's Gui with its input step apart from the top widget's logic, so that timers and server
// messages come between them.
class FrameGui : public gcn::Gui {
public:
    void DispatchInput()
    {
        handleModalFocus();
        handleModalMouseInputFocus();
        if (mInput != nullptr) {
            mInput->_pollInput();
            handleKeyInput();
            handleMouseInput();
        }
    }
};

struct PostedMessage {
    CWnd* window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct HostServices {
    explicit HostServices(const std::string& resourceDir) : resources(resourceDir), textToUtf8("GBK", "UTF-8", "?") {}

    std::string resources;

    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;  // headless target
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;     // window target, kept for read-back
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool sdlStarted = false;
    bool imageStarted = false;
    bool ttfStarted = false;
    bool plainDrawing = false;  // the reference drawing (HostOptions::plainDrawing)

    std::unique_ptr<Surface> graphics;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<FontService> fonts;
    std::unique_ptr<SoundService> sound;
    TimerService timers;
    InputService input;
    std::unique_ptr<FrameGui> gui;
    ObjectRegistry registry;
    std::unique_ptr<HGE> engine;
    GbkConverter textToUtf8;

    CWnd* mainWindow = nullptr;
    CGameFrameDlg* dialog = nullptr;
    CZRKGameFrameView* view = nullptr;
    bool viewInitialised = false;

    std::unique_ptr<ServerLink> link;
    bool linkClosedReported = false;
    std::vector<LinkMessage> linkMessages;

    std::vector<PostedMessage> posted;
    std::vector<PostedMessage> delivering;

    bool virtualClock = true;
    uint32_t virtualNow = 0;
    uint64_t realStart = 0;
    uint64_t lastPresent = 0;
    uint64_t frameCount = 0;
    bool quit = false;
    bool drawn = false;
    bool changed = false;  // the last frame drew something else than the one before

    std::vector<ScriptEvent> script;
    size_t scriptNext = 0;
    std::vector<std::string> shots;

    std::vector<SentMessage> sends;
    std::vector<PlayedSound> sounds;
    std::vector<MessageBoxRecord> boxes;  // every box, also those dismissed
    MessageBoxService messageBoxes;       // the boxes on screen and waiting
    std::vector<DrawnText> texts;

    std::map<UINT, std::unique_ptr<HICON__>> icons;  // by resource id; null: cannot be loaded
    HICON windowIcon = nullptr;                     // shown by the main window
};

// The running Host; prints what needs it and aborts when none runs (a programming error).
Host& RequireHost(const char* what);

}  // namespace platform
