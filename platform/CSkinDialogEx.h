// CSkinDialogEx: the skin library's dialog: a dialog built from its template (DialogTemplate),
// drawn with the skin's frame and title bar over the running view, with real guichan widgets as
// its controls (check boxes, drop-down lists, buttons, texts, group boxes).
//
// Create shows it centred on the running Host's view and calls OnInitDialog; from then on it
// takes all mouse input (modal focus) until EndDialog. DoModal does the same and runs frames
// until the dialog ends. The template's OK button (IDOK) calls OnOK and its Cancel button
// (IDCANCEL) OnCancel; their bases end the dialog with IDOK / IDCANCEL. Unlike the game dialog,
// ending this dialog never ends the program.
//
// The dialog owns its widgets and font, except the buttons bound with DDX_Control, which their
// owner keeps. It must be destroyed before the Host; an open dialog closes when destroyed. UI
// thread only.
#pragma once

#include <memory>

#include "platform/CDataExchange.h"
#include "platform/CDialog.h"
#include "platform/CSkinWndObject.h"
#include "platform/CString.h"
#include "platform/DialogTemplate.h"
#include "platform/WinTypes.h"

class CComboBox;
class CSkinButton;

namespace gcn {
class Widget;
}

class CSkinDialogEx : public CDialog, public CSkinWndObject {
public:
    // The template is kept by reference and must outlive the dialog.
    CSkinDialogEx(const platform::DialogTemplate& resource, CWnd* parent);
    ~CSkinDialogEx() override;

    // Shows the dialog and runs OnInitDialog; FALSE when it is open already, no view runs, or
    // OnInitDialog gives FALSE (the dialog is closed again).
    BOOL Create();
    // Create, then frames until the dialog ends: IDOK or IDCANCEL; IDCANCEL too when the program
    // ends first; -1 when it cannot be shown.
    INT_PTR DoModal();
    // Closes the dialog with result.
    void EndDialog(int result);
    bool IsOpen() const;
    // The result of the last EndDialog (0 before any).
    int GetResult() const;

    // Inherited from CDialog: the skin's own initialisation: UpdateData(FALSE); TRUE.
    BOOL OnInitDialog() override;
    // UpdateData(TRUE), then EndDialog(IDOK).
    void OnOK() override;
    // EndDialog(IDCANCEL).
    void OnCancel() override;

    // Binds controls and moves data; the base binds nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The title drawn in the skin's title bar.
    void SetWindowText(LPCSTR text);
    CString GetWindowText() const;

    // The check box with id: BST_CHECKED or BST_UNCHECKED; nothing for another id.
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // The drop-down list with id, or null.
    CComboBox* GetComboBox(int id);
    // Puts button in the place of the template's button id (DDX_Control); FALSE when the template
    // has no such button.
    BOOL BindButton(int id, CSkinButton& button);

    // The dialog's widget (null until Create), and where a control lies on the screen.
    gcn::Widget* GetWidget();
    bool GetControlScreenRect(int id, int& x, int& y, int& width, int& height) const;

    // Inherited from CSkinWndObject
    void DrawSkin(gcn::Graphics* graphics) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Impl;
    friend struct Impl;
    std::unique_ptr<Impl> mImpl;
};
