// CWnd: a window of the window-message layer, with its message map.
//
// A window receives numbered messages with two parameters. SendMessage handles the message before
// it returns: the window's own map is searched first, then each base map in turn, and a message no
// map holds goes to DefWindowProc. PostMessage queues the message on the running platform Host,
// which delivers it after the message being handled has returned (between the frame's steps).
// Destroying a window drops the messages still queued for it.
//
// A class declares its map with DECLARE_MESSAGE_MAP() in its body and defines it in one source:
//     BEGIN_MESSAGE_MAP(CMyDlg, CGameFrameDlg)
//         ON_MESSAGE(WM_MY_COMMAND, OnMyCommand)    // LRESULT CMyDlg::OnMyCommand(WPARAM, LPARAM)
//     END_MESSAGE_MAP()
// DECLARE_MESSAGE_MAP leaves the class body in protected access. A handler may belong to a base
// class of the one whose map lists it.
#pragma once

#include <type_traits>

#include "platform/CRect.h"
#include "platform/WinTypes.h"

class CImage;
class CWnd;

// One entry of a message map: the message number and the handler, called through a thunk that
// restores the class of the window.
typedef LRESULT (*AFX_PMSG)(CWnd* window, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    AFX_PMSG pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root map
    const AFX_MSGMAP_ENTRY* lpEntries;
};

namespace platform {

// Calls Handler, a member of T or of one of its bases taking (WPARAM, LPARAM), on window.
template <class T, auto Handler>
LRESULT MessageThunk(CWnd* window, WPARAM wParam, LPARAM lParam)
{
    static_assert(std::is_same_v<decltype((static_cast<T*>(window)->*Handler)(wParam, lParam)), LRESULT>,
                  "a message handler takes (WPARAM, LPARAM) and returns LRESULT");
    return (static_cast<T*>(window)->*Handler)(wParam, lParam);
}

}  // namespace platform

#define DECLARE_MESSAGE_MAP()                                 \
public:                                                       \
    const AFX_MSGMAP* GetMessageMap() const override;         \
                                                              \
protected:                                                    \
    static const AFX_MSGMAP* GetThisMessageMap();

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        typedef theClass ThisClass;                                                 \
        typedef baseClass TheBaseClass;                                             \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>,                   \
                      "a message map's base map belongs to a base class");          \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), &::platform::MessageThunk<ThisClass, &ThisClass::memberFxn>},

#define END_MESSAGE_MAP()                                                                    \
    {0, nullptr}};                                                                           \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
    return &messageMap;                                                                      \
    }

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Handles the message now, through the map chain; returns the handler's result (0 when no
    // handler and DefWindowProc has nothing to say).
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Queues the message for delivery after the current one; FALSE when no platform runs.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A message box owned by this window (see MessageBox in Afx.h).
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

    // The window's message map; DECLARE_MESSAGE_MAP overrides it.
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Sets the large or the small icon of the window and returns the one it replaces. On the
    // application's main window the icon (the large one when both are set) is also shown by the
    // real window, if there is one.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    // Adds rect (null: the whole window) to the area to paint, which CPaintDC takes and clears.
    void InvalidateRect(const CRect* rect);
    // The area to paint (empty: none), clearing it.
    CRect TakeUpdateRect();
    // The pixels the window shows, for CPaintDC; null here (a window with no surface of its own).
    virtual CImage* GetWindowSurface();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();

    // Messages that no map holds. WM_CLOSE calls OnClose; everything else returns 0.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // WM_CLOSE: on the application's main window it ends the program after the current frame.
    virtual void OnClose();

private:
    HICON mBigIcon = nullptr;
    HICON mSmallIcon = nullptr;
    CRect mUpdateRect;
    bool mUpdateAll = false;
};
