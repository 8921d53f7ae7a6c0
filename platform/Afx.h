// Afx: the framework's free functions and the umbrella of the window-message layer.
//
// Every function here works on the running platform Host (platform/Host.h); without one they are
// harmless: AfxGetMainWnd gives null, timeGetTime 0, MessageBox prints on stderr.
#pragma once

#include "platform/CDialog.h"
#include "platform/CString.h"
#include "platform/CWinApp.h"
#include "platform/CWnd.h"
#include "platform/WinTypes.h"

// Runs the one CWinApp with the command line; returns the program's exit status.
int AfxWinMain(int argc, char** argv);

// The live application object, or null.
CWinApp* AfxGetApp();

// The application's main window (the game dialog), or null.
CWnd* AfxGetMainWnd();

// The module's resources, for LoadIcon.
HINSTANCE AfxGetResourceHandle();

// The icon resource named by MAKEINTRESOURCE(id) of the module: the image "Zelvaran/Icons/<id>.png"
// of the resource folder, decoded once per id. Null without a running Host, for a named (not
// numbered) resource, or when the image cannot be loaded (reported once on stderr).
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// True when p is a usable address for size bytes: not null and not wrapping the address space.
BOOL AfxIsValidAddress(const void* p, UINT size, BOOL readWrite = TRUE);

// A modal message box with an OK button, drawn inside the game window and centred on it; returns
// IDOK at once. The game goes on underneath (frames, timers, drawing, server messages) while the
// view's input is held until the box is dismissed with its button or Enter; boxes shown while one
// is up wait their turn. Every box is recorded by the Host; headless it is drawn on the off-screen
// surface and also printed on stderr, and without a running Host it is only printed. Texts are
// code page 936; the type is recorded and otherwise unused.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Creates the folder path (relative to the current directory unless absolute; '\' and '/' both
// separate); only its last level is created, so its parent must exist. TRUE when it was created,
// FALSE when it could not be or already exists. The second argument is accepted and unused.
BOOL CreateDirectory(LPCSTR path, LPVOID securityAttributes);

// The platform clock in milliseconds (virtual in headless runs and with --step-ms).
DWORD timeGetTime();

// The message calls of a window given by pointer; a null window does nothing and returns 0.
LRESULT SendMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam);
