/*
 * Takes the program from command line to exit code and gives the frame classes their default
 * behaviour. InitInstance checks the options, starts the Host, attaches a server link where one is
 * wanted, then creates the dialog and calls its start-up hooks; Run turns frames until the Host
 * stops, and ExitInstance writes the screenshot and takes everything down. The dialog and the
 * sound calls reach the platform through Host::Get(), so a dialog can exist while no Host runs,
 * but then sends and plays nothing.
 */
#include <guichan/exception.hpp>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Afx.h"
#include "platform/CChatWiew.h"
#include "platform/CGameFrameApp.h"
#include "platform/CGameFrameDlg.h"
#include "platform/CGameFrameView.h"
#include "platform/CGlobalUnits.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"
#include "platform/ZRKHgeImage.h"
#include "platform/src/HostServices.h"

#if defined(ZELVARAN_HAVE_LINK)
#include "platform/link/LinkFactory.h"
#endif

namespace {

// Status 2 is for input the caller can correct: arguments, resource folder, script or server.
// Status 1 is for a platform, dialog or screenshot that fails although the input was accepted.
constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;
// Far beyond any use; keeps the drawn width inside an int.
constexpr float kMaxDigitScale = 1000.0f;

// Returns the channel the sound service gives, or 0 without a Host or path. The recording keeps
// the request with whatever channel came back, so it lists what was asked for, not what was heard.
DWORD PlaySound(const char* path, bool loop, int volume)
{
    platform::Host* host = platform::Host::Get();
    if (host == nullptr || path == nullptr) {
        return 0;
    }
    platform::HostServices& s = host->Services();
    const HCHANNEL channel = s.sound->Play(path, loop, volume);
    if (host->Options().recording) {
        s.sounds.push_back(platform::PlayedSound{path, channel, loop, volume, false});
    }
    return channel;
}

}  // namespace

// Registers at once, so code that runs while a derived dialog is still being built already finds
// it through the Host.
CGameFrameDlg::CGameFrameDlg(CGameFrameView* frameView) : mFrameView(frameView)
{
    if (platform::Host* host = platform::Host::Get()) {
        host->SetDialog(this);
    }
}

// Unregisters only if the Host still points at this dialog; a newer dialog that has taken its
// place stays registered. The view goes first, because the Host's gui holds it as its top widget.
CGameFrameDlg::~CGameFrameDlg()
{
    platform::Host* host = platform::Host::Get();
    if (host != nullptr && host->Dialog() == this) {
        if (host->View() == mZrkGameView) {
            host->SetView(nullptr);
        }
        host->SetDialog(nullptr);
    }
}

// A dialog that is not the registered one just remembers its view; InitInstance hands that view to
// the Host later through GetZrkGameView().
void CGameFrameDlg::SetZrkGameView(CZRKGameFrameView* view)
{
    mZrkGameView = view;
    platform::Host* host = platform::Host::Get();
    if (host != nullptr && host->Dialog() == this) {
        host->SetView(view);
    }
}

// Without a link the result is true, so a program that runs with no server carries on as if the
// message had gone out. Null data is accepted when size is 0, and an empty message reaches the
// link with a null pointer. Recording comes before sending, so a message the link refuses is still
// listed.
bool CGameFrameDlg::SendData(WORD subCommand, const void* data, WORD size, WORD mainId)
{
    platform::Host* host = platform::Host::Get();
    if (host == nullptr || (size > 0 && data == nullptr)) {
        return false;
    }
    platform::HostServices& s = host->Services();
    if (host->Options().recording) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        s.sends.push_back(platform::SentMessage{mainId, subCommand, std::vector<uint8_t>(bytes, bytes + size)});
    }
    return s.link == nullptr || s.link->Send(mainId, subCommand, size > 0 ? data : nullptr, size);
}

DWORD CGameFrameDlg::PlayHgeGameSound(const char* path, bool loop, int volume, bool)
{
    return PlaySound(path, loop, volume);
}

void CGameFrameDlg::FrameDlgHook1() {}
void CGameFrameDlg::OnInitTwoChairFinish(int) {}
// The caller owns the result: InitInstance keeps it in mChat and ExitInstance deletes it.
CChatWiew* CGameFrameDlg::CreateChatWiew() { return new CChatWiew(); }
void CGameFrameDlg::OnNetInitFinish() {}
void CGameFrameDlg::OnNetClose() {}
bool CGameFrameDlg::InitClientFrame() { return true; }
void CGameFrameDlg::FrameDlgHook2() {}
void CGameFrameDlg::FrameDlgHook3() {}
// Host::PollLink calls this handler and the two message handlers below and ignores what they
// return, so an override has to do its work inside the call.
bool CGameFrameDlg::OnEventTimer(DWORD, UINT, UINT) { return false; }
void CGameFrameDlg::FrameDlgHook4(DWORD, DWORD, DWORD) {}
bool CGameFrameDlg::OnGameMessage(WORD, const void*, WORD) { return false; }
bool CGameFrameDlg::OnGameSceneMessage(BYTE, DWORD, const void*, WORD) { return false; }
void CGameFrameDlg::OnEventUserEnter(tagUserData*, WORD, bool) {}
void CGameFrameDlg::OnEventUserLeave(tagUserData*, WORD, bool) {}
void CGameFrameDlg::OnEventUserStatus(tagUserData*, WORD, bool) {}
bool CGameFrameDlg::IsValid() { return AfxIsValidAddress(this, sizeof(CGameFrameDlg), TRUE) != FALSE; }

BEGIN_MESSAGE_MAP(CGameFrameDlg, CDialog)
END_MESSAGE_MAP()

CGameFrameView::CGameFrameView(bool flag, unsigned viewId) : mFlag(flag), mViewId(viewId) {}

CGameFrameView::~CGameFrameView() = default;

unsigned CGameFrameView::GetMeViewID() const { return mViewId; }
void CGameFrameView::GameViewHook1() {}
void CGameFrameView::GameViewHook2(DWORD, DWORD) {}
void CGameFrameView::GameViewHook3(DWORD, DWORD, DWORD) {}
bool CGameFrameView::IsValid() { return AfxIsValidAddress(this, sizeof(CGameFrameView), TRUE) != FALSE; }
// Does not destroy the view; its lifetime is up to its owner, not to a reference count.
void CGameFrameView::Release() {}

// Each cast to the named interface comes before the conversion to void*, since base subobjects may
// lie at different addresses. The caller must cast the result back to exactly the type it asked
// for. Names are compared with case; an unknown one gives null.
void* IGameFrameView::QueryFrameViewInterface(const char* interfaceName)
{
    if (interfaceName == nullptr) {
        return nullptr;
    }
    if (std::strcmp(interfaceName, "IUnknownEx") == 0) {
        return static_cast<IUnknownEx*>(this);
    }
    if (std::strcmp(interfaceName, "IGameFrameView") == 0) {
        return static_cast<IGameFrameView*>(this);
    }
    return nullptr;
}

void* CGameFrameView::QueryInterface(const char* interfaceName, DWORD)
{
    return QueryFrameViewInterface(interfaceName);
}

DWORD CGlobalUnits::PlayHgeSound(const char* path, bool loop, int volume, bool) { return PlaySound(path, loop, volume); }

// Draws value with digits cut from a strip of equally wide cells, digit d starting at d *
// cellWidth, and returns the width drawn. For 305 in radix 10, with a 200 pixel strip of 10 cells
// and scale 0.5, cells are 20 wide and the step is 10: source offsets 60, 0 and 100 land at x, x +
// 10 and x + 20, and the result is 30. No sign is drawn for negative values.
int CGlobalUnits::DrawNumImg(gcn::Graphics* graphics, int x, int y, long long value, ZRKHgeImage* image, int cells,
                             bool, bool, int, bool, float scale, bool, int radix)
{
    // radix may not exceed cells, or a digit would have no cell to be cut from.
    if (graphics == nullptr || image == nullptr || cells < 1 || radix < 2 || radix > cells ||
        !std::isfinite(scale) || std::fabs(scale) > kMaxDigitScale) {
        return 0;
    }
    // Whole pixels only: a 205 pixel strip of 10 cells gives 20, and the last 5 pixels go unused.
    // A strip with fewer pixels than cells gives 0 and is refused below.
    const int cellWidth = image->getWidth() / cells;
    const int height = image->getHeight();
    if (cellWidth <= 0 || height <= 0) {
        return 0;
    }
    // At most 64 digits (radix 2); the magnitude is taken unsigned so that the lowest value works.
    int digits[64];
    int count = 0;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // Digits come out lowest first, 305 as 5, 0, 3, so the drawing loop reads them backwards.
    // Testing at the end makes 0 yield one digit.
    do {
        digits[count++] = static_cast<int>(magnitude % static_cast<unsigned>(radix));
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude > 0 && count < 64);
    const float step = static_cast<float>(cellWidth) * scale;
    for (int i = 0; i < count; ++i) {
        const int digit = digits[count - 1 - i];
        graphics->drawImage(image, static_cast<float>(x) + step * static_cast<float>(i), static_cast<float>(y),
                            cellWidth, height, digit * cellWidth, 0, scale, scale);
    }
    return static_cast<int>(step * static_cast<float>(count));
}

CGameFrameApp::CGameFrameApp() = default;

CGameFrameApp::~CGameFrameApp() = default;

BOOL CGameFrameApp::InitInstance()
{
    platform::HostOptions options;
    std::string error;
    // Used for each failure below. The dialog is deleted before the Host, because its destructor
    // unregisters itself there.
    auto fail = [&](int status, const std::string& message) {
        std::fprintf(stderr, "zelvaran: %s\n", message.c_str());
        mExitCode = status;
        delete mDialog;
        mDialog = nullptr;
        mHost.reset();
        return FALSE;
    };
    if (!platform::ParseCommandLine(mArgc, mArgv, options, error)) {
        return fail(kExitBadInput, error);
    }
    // FALSE keeps the frame loop from starting, while status 0 marks the request as served.
    if (options.help) {
        std::fputs(platform::Usage(), stdout);
        mExitCode = 0;
        return FALSE;
    }
    if (options.resources.empty()) {
        options.resources = platform::DefaultResourceDir();
    }
    struct stat info;
    if (stat(options.resources.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return fail(kExitBadInput, "resource folder '" + options.resources + "' not found");
    }
    // Parsed here just for the check and thrown away: a bad script ends with status 2. Host::Start
    // loads the script again for use, and an error there would count as status 1.
    if (!options.script.empty()) {
        std::vector<platform::ScriptEvent> events;
        if (!platform::LoadScript(options.script, events, error)) {
            return fail(kExitBadInput, error);
        }
    }
    mHost = std::make_unique<platform::Host>(options);
    if (!mHost->Start(error)) {
        return fail(kExitFailure, error);
    }
#if defined(ZELVARAN_HAVE_LINK)
    // A program without an in-process server has a link only when --server names one.
    if (!options.server.empty() || mInProcessPeer) {
        platform::LinkOptions linkOptions;
        linkOptions.server = options.server;
        linkOptions.seed = options.seed;
        linkOptions.seedSet = options.seedSet;
        linkOptions.inProcessPeer = mInProcessPeer;
        std::unique_ptr<platform::ServerLink> link = platform::CreateLink(linkOptions, error);
        if (link == nullptr) {
            return fail(kExitBadInput, error);
        }
        // Attached before the dialog exists, so whatever the start-up hooks send already goes over
        // the link.
        mHost->SetLink(std::move(link));
    }
#else
    if (!options.server.empty()) {
        return fail(kExitBadInput, "this build has no server link for --server " + options.server);
    }
#endif
    mDialog = CreateGameFrameDlg();
    if (mDialog == nullptr) {
        return fail(kExitFailure, "the game dialog could not be created");
    }
    // Repeating what the dialog's constructor or SetZrkGameView may have done is harmless: SetView
    // returns early for the view it already has.
    mHost->SetDialog(mDialog);
    mHost->SetView(mDialog->GetZrkGameView());
    try {
        mDialog->OnInitDialog();
        mDialog->InitClientFrame();
        mChat = mDialog->CreateChatWiew();
        mDialog->OnInitTwoChairFinish(1);
        mDialog->OnNetInitFinish();
    } catch (const gcn::Exception& exception) {
        return fail(kExitFailure, exception.getMessage() + " (" + exception.getFunction() + ")");
    }
    return TRUE;
}

// Needs a Host, so it may run only after InitInstance returned TRUE. An exception from guichan
// ends the loop and sets the status; cleaning up is left to ExitInstance.
int CGameFrameApp::Run()
{
    try {
        while (mHost->RunFrame()) {
        }
    } catch (const gcn::Exception& exception) {
        std::fprintf(stderr, "zelvaran: %s (%s, %s:%d)\n", exception.getMessage().c_str(),
                     exception.getFunction().c_str(), exception.getFilename().c_str(), exception.getLine());
        mExitCode = kExitFailure;
    }
    return mExitCode;
}

// The screenshot comes first, while the Host still holds the last frame; if it cannot be written,
// a run that went well still ends with status 1. The dialog goes before the Host it unregisters
// from.
int CGameFrameApp::ExitInstance()
{
    if (mHost != nullptr) {
        const std::string& shot = mHost->Options().screenshot;
        std::string error;
        if (!shot.empty() && !mHost->SaveScreenshot(shot, error)) {
            std::fprintf(stderr, "zelvaran: %s\n", error.c_str());
            mExitCode = kExitFailure;
        }
    }
    delete mDialog;
    mDialog = nullptr;
    delete mChat;
    mChat = nullptr;
    mHost.reset();
    return mExitCode;
}

// Created on first use at the unscaled screen size, then reused. The dialog owns it, so the
// pointer is good only as long as the dialog lives.
CImage* CGameFrameDlg::GetWindowSurface()
{
    if (mWindowSurface.IsNull())
        mWindowSurface.Create(platform::kScreenWidth, platform::kScreenHeight, 32);
    return &mWindowSurface;
}
