#pragma once

#include "platform/CSkinButton.h"
#include "platform/CSkinDialogEx.h"
#include "platform/WinTypes.h"

// Dialog resource 175 and its controls.
constexpr UINT IDD_GAME_OPTION = 175;
constexpr int IDC_ENABLE_SOUND = 1002;
constexpr int IDC_ALLOW_LOOKON = 1003;
constexpr int IDC_CARD_SPACE = 1009;
constexpr UINT IDI_GAME_ICON = 128;

// The options dialog: sound, looking on and the card spacing (10..25 pixels). The caller sets the
// three values, shows the dialog and reads them back after OK. Nothing in the game opens it.
class CGameOption : public CSkinDialogEx {
public:
    CGameOption();
    ~CGameOption() override;

    bool mEnableSound;
    bool mAllowLookOn;
    int mCardSpacing;

protected:
    // Inherited from CSkinDialogEx
    void DoDataExchange(CDataExchange* pDX) override;
    // Title, check boxes and the spacing list from the three values (a spacing outside 10..25
    // becomes 16).
    BOOL OnInitDialog() override;
    // The three values from the controls, then closes as with OK.
    void OnOK() override;

    CSkinButton mBtOK;
    CSkinButton mBtCancel;

    DECLARE_MESSAGE_MAP()
};
