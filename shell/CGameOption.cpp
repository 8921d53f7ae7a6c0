/*
 * Lays out the options dialog from a constant template and carries three values between the public
 * members and the controls. OnInitDialog fills the controls from the members, and OnOK reads them
 * back before the dialog closes. Closing without OK leaves the members as they were on opening,
 * except that a spacing out of range has by then been replaced.
 */
#include "shell/CGameOption.h"

#include <iterator>

#include "platform/CComboBox.h"
#include "platform/CString.h"
#include "platform/DialogTemplate.h"

namespace {

using platform::ControlKind;
using platform::DialogControl;

constexpr int kSpacingFirst = 10;
constexpr int kSpacingLast = 25;
constexpr int kSpacingDefault = 16;

// The code looks up only the controls with an id of their own; the frames and labels share -1.
constexpr DialogControl kGameOptionControls[] = {
    {ControlKind::kGroupBox, -1, "常规配置：", 8, 6, 284, 66},
    {ControlKind::kCheckBox, IDC_ENABLE_SOUND, "允许声音效果", 20, 26, 180, 16},
    {ControlKind::kCheckBox, IDC_ALLOW_LOOKON, "允许用户旁观", 20, 48, 180, 16},
    {ControlKind::kIcon, static_cast<int>(IDI_GAME_ICON), "128", 244, 26, 32, 32},
    {ControlKind::kGroupBox, -1, "扑克配置：", 8, 80, 284, 50},
    {ControlKind::kLabel, -1, "扑克间距为", 20, 102, 72, 16},
    {ControlKind::kDropDownList, IDC_CARD_SPACE, "", 96, 100, 56, 18},
    {ControlKind::kLabel, -1, "象素", 160, 102, 40, 16},
    {ControlKind::kPushButton, IDOK, "确定", 128, 140, 76, 24},
    {ControlKind::kPushButton, IDCANCEL, "取消", 214, 140, 76, 24},
};

// The control count comes from the table, so a new row needs no change here.
constexpr platform::DialogTemplate kGameOptionDialog = {
    IDD_GAME_OPTION, "宋体", 12, nullptr, 300, 172, kGameOptionControls, std::size(kGameOptionControls),
};

}  // namespace

BEGIN_MESSAGE_MAP(CGameOption, CSkinDialogEx)
END_MESSAGE_MAP()

// The look-on flag starts off: looking on is something a player allows, not a default.
CGameOption::CGameOption()
    : CSkinDialogEx(kGameOptionDialog, nullptr), mEnableSound(true), mAllowLookOn(false), mCardSpacing(kSpacingDefault)
{
}

CGameOption::~CGameOption() = default;

// Ties the two button members to their controls. The check boxes and the list are not exchanged
// here; OnInitDialog and OnOK carry them by hand.
void CGameOption::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, mBtOK);
    DDX_Control(pDX, IDCANCEL, mBtCancel);
}

BOOL CGameOption::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    SetWindowText("游戏配置");
    // The list holds just 10..25, so a spacing of 40 would match no entry and leave nothing
    // selected.
    if (mCardSpacing < kSpacingFirst || mCardSpacing > kSpacingLast)
        mCardSpacing = kSpacingDefault;
    CheckDlgButton(IDC_ENABLE_SOUND, mEnableSound ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ALLOW_LOOKON, mAllowLookOn ? BST_CHECKED : BST_UNCHECKED);
    CComboBox* list = GetComboBox(IDC_CARD_SPACE);
    if (list != nullptr) {
        list->ResetContent();
        for (long spacing = kSpacingFirst; spacing <= kSpacingLast; ++spacing) {
            CString text;
            text.Format("%2ld", spacing);
            // Item data and selection use the index AddString returns, not the loop's position, so
            // they stay right even if the list orders its entries itself.
            const int index = list->AddString(text);
            list->SetItemData(index, static_cast<DWORD_PTR>(spacing));
            if (spacing == mCardSpacing)
                list->SetCurSel(index);
        }
    }
    return TRUE;
}

void CGameOption::OnOK()
{
    mEnableSound = IsDlgButtonChecked(IDC_ENABLE_SOUND) == BST_CHECKED;
    mAllowLookOn = IsDlgButtonChecked(IDC_ALLOW_LOOKON) == BST_CHECKED;
    CComboBox* list = GetComboBox(IDC_CARD_SPACE);
    // Without a selection the spacing stays as it was.
    if (list != nullptr && list->GetCurSel() != CB_ERR)
        mCardSpacing = static_cast<int>(list->GetItemData(list->GetCurSel()));
    // The base closes the dialog, so the controls are read before this call.
    CSkinDialogEx::OnOK();
}
