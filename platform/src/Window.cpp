/*
 * Implements the window, dialog and application classes and the free message functions on top of
 * platform::Host. A sent message runs at once: SendMessage searches the message maps from the
 * window's own class down to CWnd, then falls back to DefWindowProc; a posted one is handed to the
 * host. AfxWinMain drives the application object that registered itself in sTheApp when it was
 * constructed. The host is looked up on each call, and each function has a result for when there
 * is none. Invalidated areas gather in the window until TakeUpdateRect collects and resets them.
 */
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Afx.h"
#include "platform/CImage.h"
#include "platform/Encoding.h"
#include "platform/Host.h"
#include "platform/src/HostServices.h"

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (platform::Host* host = platform::Host::Get()) {
        host->ForgetWindow(this);
    }
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The null handler ends the entry loop in SendMessage, and the null base function below ends
    // its walk over the maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first match wins, so a derived class's entry hides a base entry for the same message.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry != nullptr && entry->pfn != nullptr; ++entry) {
            if (entry->nMessage == message) {
                return entry->pfn(this, wParam, lParam);
            }
        }
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    platform::Host* host = platform::Host::Get();
    return host != nullptr && host->Post(this, message, wParam, lParam) ? TRUE : FALSE;
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) { return ::MessageBox(nullptr, text, caption, type); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) {
        OnClose();
    }
    return 0;
}

void CWnd::OnClose()
{
    platform::Host* host = platform::Host::Get();
    // Only closing the main window ends the program; for any other window this does nothing.
    if (host != nullptr && host->MainWindow() == this) {
        host->RequestQuit();
    }
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

BOOL CDialog::OnInitDialog() { return TRUE; }

// The result of the post is dropped, so without a host the dialog stays as it is.
void CDialog::OnOK() { PostMessage(WM_CLOSE, 0, 0); }

void CDialog::OnCancel() { PostMessage(WM_CLOSE, 0, 0); }

CWinApp* CWinApp::sTheApp = nullptr;

CWinApp::CWinApp()
{
    assert(sTheApp == nullptr && "only one CWinApp may live at a time");
    sTheApp = this;
}

CWinApp::~CWinApp()
{
    // With asserts compiled out a later object may have taken the pointer, which must then stay.
    if (sTheApp == this) {
        sTheApp = nullptr;
    }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() { return 0; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetCommandLine(int argc, char** argv)
{
    mArgc = argc;
    mArgv = argv;
}

CWinApp* CWinApp::GetApp() { return sTheApp; }

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = CWinApp::GetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "zelvaran: no application object\n");
        return 1;
    }
    app->SetCommandLine(argc, argv);
    // A failed InitInstance skips Run, but ExitInstance is still called, and its result, not
    // Run's, becomes the exit code.
    if (app->InitInstance()) {
        app->Run();
    }
    return app->ExitInstance();
}

CWinApp* AfxGetApp() { return CWinApp::GetApp(); }

CWnd* AfxGetMainWnd()
{
    platform::Host* host = platform::Host::Get();
    return host != nullptr ? host->MainWindow() : nullptr;
}

BOOL AfxIsValidAddress(const void* p, UINT size, BOOL)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    // Only the address arithmetic is tested: the sum falls below start when the range wraps past
    // the top of the address space.
    return p != nullptr && start + size >= start ? TRUE : FALSE;
}

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    const std::string textGbk = text != nullptr ? text : "";
    const std::string captionGbk = caption != nullptr ? caption : "";
    platform::Host* host = platform::Host::Get();
    std::string textUtf8;
    std::string captionUtf8;
    if (host != nullptr) {
        platform::HostServices& s = host->Services();
        const platform::MessageBoxRecord box{textGbk, captionGbk, type};
        s.boxes.push_back(box);
        const bool shown = s.graphics != nullptr && s.messageBoxes.Show(box);
        // A box that could not be shown in a window goes to stderr instead; the caller gets IDOK
        // either way, whatever type asks for.
        if (shown && s.window != nullptr) {
            return IDOK;
        }
        s.textToUtf8.Convert(textGbk.c_str(), textGbk.size(), textUtf8);
        s.textToUtf8.Convert(captionGbk.c_str(), captionGbk.size(), captionUtf8);
    } else {
        textUtf8 = platform::GbkToUtf8(textGbk);
        captionUtf8 = platform::GbkToUtf8(captionGbk);
    }
    std::fprintf(stderr, "message box [%s]: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    return IDOK;
}

DWORD timeGetTime()
{
    platform::Host* host = platform::Host::Get();
    return host != nullptr ? host->Now() : 0;
}

LRESULT SendMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window != nullptr ? window->SendMessage(message, wParam, lParam) : 0;
}

BOOL PostMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window != nullptr ? window->PostMessage(message, wParam, lParam) : FALSE;
}

void CWnd::InvalidateRect(const CRect* rect)
{
    if (rect == nullptr) {
        mUpdateAll = true;
        return;
    }
    if (rect->IsRectEmpty())
        return;
    // The first area is copied, not merged: joining (50, 60, 70, 80) to an empty rectangle at the
    // origin would give (0, 0, 70, 80).
    if (mUpdateRect.IsRectEmpty()) {
        mUpdateRect = *rect;
        return;
    }
    // Grows to the bounding box: (10, 10, 20, 20) and (50, 40, 60, 50) become (10, 10, 60, 50),
    // including the pixels between them.
    mUpdateRect.left = std::min(mUpdateRect.left, rect->left);
    mUpdateRect.top = std::min(mUpdateRect.top, rect->top);
    mUpdateRect.right = std::max(mUpdateRect.right, rect->right);
    mUpdateRect.bottom = std::max(mUpdateRect.bottom, rect->bottom);
}

CRect CWnd::TakeUpdateRect()
{
    CRect area = mUpdateRect;
    // A whole-window request overrides the gathered rectangle; its size is settled only here, from
    // the surface or else the screen.
    if (mUpdateAll) {
        const CImage* surface = GetWindowSurface();
        area = surface != nullptr ? CRect(0, 0, surface->GetWidth(), surface->GetHeight())
                                  : CRect(0, 0, platform::kScreenWidth, platform::kScreenHeight);
    }
    mUpdateRect = CRect();
    mUpdateAll = false;
    return area;
}

CImage* CWnd::GetWindowSurface()
{
    return nullptr;
}
