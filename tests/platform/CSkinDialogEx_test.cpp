// The skin dialog from a template: its controls, button binding and life on a headless Host.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <guichan/widgets/dropdown.hpp>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "TestDir.h"
#include "platform/CComboBox.h"
#include "platform/CSkinButton.h"
#include "platform/CSkinDialogEx.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"

namespace {

using platform::ControlKind;

// Ids of the check box and the list, the two controls that the tests read and set by number; the
// buttons use the standard IDOK and IDCANCEL, and the label carries -1 because no test looks it
// up.
constexpr int kCheck = 10;
constexpr int kList = 11;
constexpr platform::DialogControl kControls[] = {
    {ControlKind::kCheckBox, kCheck, "check", 10, 10, 100, 16},
    {ControlKind::kDropDownList, kList, "", 10, 40, 60, 18},
    {ControlKind::kLabel, -1, "label", 80, 40, 60, 16},
    {ControlKind::kPushButton, IDOK, "OK", 10, 80, 60, 22},
    {ControlKind::kPushButton, IDCANCEL, "Cancel", 80, 80, 60, 22},
};
constexpr platform::DialogTemplate kTemplate = {
    500, "sans", 12, "Test", 200, 120, kControls, std::size(kControls),
};

// A dialog binding its OK button, counting its OK presses.
class BoundDialog : public CSkinDialogEx {
public:
    BoundDialog() : CSkinDialogEx(kTemplate, nullptr) {}
    CSkinButton mOk;
    int mOkCount = 0;

protected:
    // Only IDOK is tied to a member. Cancel stays unbound, so the first test can compare a bound
    // button with one that the dialog handles alone.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDOK, mOk); }
    void OnOK() override
    {
        // The count comes first and the base call then ends the dialog with IDOK. Without that
        // call a click would be counted but the dialog would stay open.
        ++mOkCount;
        CSkinDialogEx::OnOK();
    }
};

class CSkinDialogExTest : public ::testing::Test {
protected:
    // A dialog can only be shown while the host has a view, so the view is set here and one frame
    // is run before a test creates its dialog.
    void SetUp() override
    {
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mHost->SetView(&mView);
        mHost->RunFrame();
    }
    void TearDown() override
    {
        // The view is taken off the host before the host is destroyed, so the host holds no
        // pointer to it while shutting down.
        mHost->SetView(nullptr);
        mHost.reset();
    }
    // Clicks the middle of a control, found from its screen rectangle: a 60 x 22 button is hit 30
    // right of and 11 below its corner. The frames afterwards let the injected click be handled
    // before the caller checks the outcome. A failed ASSERT here leaves only this helper, and the
    // test goes on.
    void ClickCentre(CSkinDialogEx& dialog, int id)
    {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(dialog.GetControlScreenRect(id, x, y, w, h));
        mHost->InjectClick(x + w / 2, y + h / 2);
        mHost->RunFrames(3);
    }

    TestDir mDir;
    CZRKGameFrameView mView;
    std::unique_ptr<platform::Host> mHost;
};

TEST_F(CSkinDialogExTest, BoundButtonIsTheOneClicked)
{
    BoundDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // A second Create on an open dialog is refused and must leave the first one working, which the
    // click below confirms.
    EXPECT_FALSE(dialog.Create()) << "already open";
    EXPECT_EQ(dialog.mOk.GetDlgCtrlID(), IDOK);
    EXPECT_EQ(dialog.mOk.getCaption(), "OK");
    EXPECT_EQ(dialog.mOk.getParent(), dialog.GetWidget());
    ClickCentre(dialog, IDOK);
    EXPECT_EQ(dialog.mOkCount, 1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetResult(), IDOK);
    // Ending a dialog must not be taken as a request to end the program.
    EXPECT_FALSE(mHost->QuitRequested());

    // Shown again, the unbound Cancel button ends it with IDCANCEL.
    ASSERT_TRUE(dialog.Create());
    ClickCentre(dialog, IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    // Still 1: Cancel does not pass through OnOK.
    EXPECT_EQ(dialog.mOkCount, 1);
}

TEST_F(CSkinDialogExTest, ControlsAnswerForTheirOwnIdsOnly)
{
    BoundDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.CheckDlgButton(kCheck, BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
    // The list's id exists but is no check box, so the call has no effect and the state reads as
    // unchecked. GetComboBox answers the opposite mix-up with null.
    dialog.CheckDlgButton(kList, BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kList), BST_UNCHECKED);
    EXPECT_EQ(dialog.GetComboBox(kCheck), nullptr);
    CComboBox* list = dialog.GetComboBox(kList);
    ASSERT_NE(list, nullptr);
    // A new list has no selection; adding items returns their index, counted from 0.
    EXPECT_EQ(list->GetCurSel(), CB_ERR);
    EXPECT_EQ(list->AddString("a"), 0);
    EXPECT_EQ(list->AddString("b"), 1);
    EXPECT_EQ(list->SetItemData(1, 42), 0);
    // With two items the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(list->SetItemData(2, 1), CB_ERR);
    EXPECT_EQ(list->GetItemData(1), 42u);
    // GetItemData returns an unsigned value, so CB_ERR (-1) has to be cast to the same type before
    // the two can be equal.
    EXPECT_EQ(list->GetItemData(-1), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(list->SetCurSel(5), CB_ERR);
    EXPECT_EQ(list->SetCurSel(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemText(1), "b");
    EXPECT_EQ(list->GetItemText(7), "");
    // Emptying the list drops the selection too; index 1 must not survive from the items that are
    // gone.
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), CB_ERR);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_FALSE(dialog.GetControlScreenRect(99, x, y, w, h));
}

TEST_F(CSkinDialogExTest, TakesTheMouseFromTheViewUntilItEnds)
{
    CSkinDialogEx dialog(kTemplate, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.GetWidget()->isModalFocused());
    // No frame runs between ending the dialog and the next check: the widget has to leave its
    // parent at once.
    dialog.EndDialog(IDCANCEL);
    EXPECT_EQ(dialog.GetWidget()->getParent(), nullptr);
    // Destroyed while open, it leaves the view.
    {
        CSkinDialogEx open(kTemplate, nullptr);
        ASSERT_TRUE(open.Create());
    }
    // These frames would reach a destroyed widget if the destructor had left it in the view.
    mHost->RunFrames(2);
}

// The icon control draws the icon resource it names, scaled to the control; one that cannot be
// loaded leaves the skin's framed square.
TEST_F(CSkinDialogExTest, IconControlDrawsItsIconResource)
{
    constexpr int kIcon = 12;
    constexpr int kMissingIcon = 13;
    // Static, because the constexpr template below takes this array's address, and the address of
    // an automatic array is no constant expression.
    static constexpr platform::DialogControl kIconControls[] = {
        {ControlKind::kIcon, kIcon, "128", 20, 20, 32, 32},
        {ControlKind::kIcon, kMissingIcon, "129", 80, 20, 32, 32},
    };
    static constexpr platform::DialogTemplate kIconTemplate = {
        501, "sans", 12, "Icons", 200, 120, kIconControls, std::size(kIconControls),
    };
    // 8x8: the left half red, the right half green.
    std::filesystem::create_directories(mDir.path() + "/Zelvaran/Icons");
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    // Columns 4 to 7, painted over the red that filled the whole surface.
    SDL_Rect right = {4, 0, 4, 8};
    SDL_FillRect(pixels, &right, SDL_MapRGBA(pixels->format, 0, 255, 0, 255));
    // Saved under the number that the first control names. No 129.png is written, which makes the
    // second control the one that cannot load.
    ASSERT_EQ(IMG_SavePNG(pixels, (mDir.path() + "/Zelvaran/Icons/128.png").c_str()), 0);
    SDL_FreeSurface(pixels);

    CSkinDialogEx dialog(kIconTemplate, nullptr);
    ASSERT_TRUE(dialog.Create());
    mHost->RunFrames(2);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(dialog.GetControlScreenRect(kIcon, x, y, w, h));
    // The 8 pixel icon fills 32 pixels, a factor of 4, so the colours meet at x + 16. The four
    // samples lie at x + 2, 14, 18 and 30, two pixels clear of the edges and of that seam.
    EXPECT_EQ(mHost->ReadPixel(x + 2, y + 2), 0xFF0000u);
    EXPECT_EQ(mHost->ReadPixel(x + w / 2 - 2, y + h - 2), 0xFF0000u);
    EXPECT_EQ(mHost->ReadPixel(x + w / 2 + 2, y + 2), 0x00FF00u);
    EXPECT_EQ(mHost->ReadPixel(x + w - 2, y + h - 2), 0x00FF00u);
    ASSERT_TRUE(dialog.GetControlScreenRect(kMissingIcon, x, y, w, h));
    EXPECT_EQ(mHost->ReadPixel(x + w / 2, y + h / 2), 0x4A7EC8u) << "the framed square";
    dialog.EndDialog(IDCANCEL);
}

TEST_F(CSkinDialogExTest, CannotShowWithoutAView)
{
    mHost->SetView(nullptr);
    CSkinDialogEx dialog(kTemplate, nullptr);
    EXPECT_FALSE(dialog.Create());
    // DoModal reports the failure with -1 instead of waiting for a dialog that was not shown.
    EXPECT_EQ(dialog.DoModal(), -1);
}

}  // namespace
