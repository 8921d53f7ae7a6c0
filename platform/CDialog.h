// CDialog: a dialog window of the window-message layer.
//
// The game dialog is the program's main window: closing it (WM_CLOSE, OnOK, OnCancel) ends the
// program after the current frame. There is no dialog template; the game draws everything itself.
#pragma once

#include "platform/CWnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    ~CDialog() override = default;

    // Called once by the platform when the dialog starts; TRUE to go on.
    virtual BOOL OnInitDialog();
    // Both close the dialog as WM_CLOSE does.
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()
};
