// WinTypes: the Windows integer types, window-message numbers and message-box constants that the
// client is written against.
//
// Plain typedefs and constants only; nothing here allocates or calls into the platform. Widths
// follow the Windows data model where the client depends on them (DWORD and LONG are 32-bit).
#pragma once

#include <cstdint>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef int BOOL;
typedef char CHAR;
typedef char TCHAR;
typedef float FLOAT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef const char* LPCSTR;
typedef const char* LPCTSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef uintptr_t WPARAM;
typedef uintptr_t DWORD_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

// A window handle. The platform has no native windows; the only handle the client passes is null
// (a message box without an owner).
struct HWND__;
typedef HWND__* HWND;

// The module whose resources LoadIcon reads (there is one), and an icon loaded from it. An icon
// lives until the platform Host shuts down.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HICON__;
typedef HICON__* HICON;

// A resource named by its number.
#define MAKEINTRESOURCE(id) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(id))))

// A sound channel of the engine, as returned by the sound calls; 0 is never a live channel.
typedef DWORD HCHANNEL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_USER = 0x0400;

// Message boxes: the button set, and the result of a closed box.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// States of a check box.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// A combo box's answer for no item.
constexpr int CB_ERR = -1;
