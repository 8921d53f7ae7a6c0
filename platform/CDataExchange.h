// CDataExchange: the dialog data exchange of the framework: the direction of one UpdateData pass
// and the dialog it runs for, handed to DoDataExchange and the DDX_ functions.
#pragma once

#include "platform/WinTypes.h"

class CSkinButton;
class CSkinDialogEx;

class CDataExchange {
public:
    CDataExchange(CSkinDialogEx* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CSkinDialogEx* m_pDlgWnd;
};

// Binds button to the dialog's template button id (see CSkinButton).
void DDX_Control(CDataExchange* pDX, int id, CSkinButton& button);
