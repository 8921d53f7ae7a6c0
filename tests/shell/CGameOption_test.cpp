/*
 * Drives the options dialog on a started platform host, with clicks injected as input and checks
 * on the controls, the result code and the dialog's fields. The fixture gives each test a fresh
 * host with a StageView attached, and holds the dialog so the click helpers can find its controls.
 * Non-modal tests call Create and run frames themselves. Modal tests hand control to DoModal, so
 * they act from the view's onLogic hook, which runs inside the frames. Settings go into the
 * dialog's fields before Create or DoModal, and are read back from them after it closes.
 */
#include "shell/CGameOption.h"

#include <guichan/widgets/dropdown.hpp>
#include <guichan/widgets/listbox.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/CComboBox.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"

namespace {

// A view whose logic can act at a given frame, as a player would between frames.
class StageView : public CZRKGameFrameView {
public:
    std::function<void(uint64_t)> onLogic;

    void logic() override
    {
        // The base logic runs first, so the hook acts after the view's own work for the frame.
        CZRKGameFrameView::logic();
        if (onLogic)
            onLogic(platform::Host::Get()->FrameCount());
    }
};

class CGameOptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests running in parallel out of each other's
        // directory, which TearDown deletes.
        mDir = ::testing::TempDir() + "game_option_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(mDir);
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mHost->SetView(&mView);
        mHost->RunFrame();
    }
    void TearDown() override
    {
        // The dialog goes first, while the host still exists. The view is then detached before the
        // host is destroyed, and the directory is removed last.
        mDialog.reset();
        // gtest runs TearDown even when SetUp fails, and create_directories can throw before there
        // is a host.
        if (mHost != nullptr)
            mHost->SetView(nullptr);
        mHost.reset();
        std::filesystem::remove_all(mDir);
    }

    // Clicks the centre of a control of the open dialog, through the platform's input.
    void ClickControl(int id, int dy = 0)
    {
        int x = 0, y = 0, w = 0, h = 0;
        // A failed ASSERT leaves only this helper; the calling test carries on without the click.
        ASSERT_TRUE(mDialog->GetControlScreenRect(id, x, y, w, h)) << id;
        Click(x + w / 2, y + h / 2 + dy);
    }
    void Click(int x, int y)
    {
        mHost->InjectClick(x, y);
        // Frames run after the injection so that callers can check the outcome as soon as this
        // returns.
        mHost->RunFrames(3);
    }
    void Shot(const std::string& name)
    {
        // Written beside mDir, not in it, so the picture survives the clean-up in TearDown.
        const std::string path = ::testing::TempDir() + name;
        std::string error;
        ASSERT_TRUE(mHost->SaveScreenshot(path, error)) << error;
    }

    std::string mDir;
    StageView mView;
    std::unique_ptr<platform::Host> mHost;
    std::unique_ptr<CGameOption> mDialog;
};

TEST_F(CGameOptionTest, StartsWithSoundOnAndSpacingSixteen)
{
    CGameOption dialog;
    EXPECT_TRUE(dialog.mEnableSound);
    EXPECT_FALSE(dialog.mAllowLookOn);
    EXPECT_EQ(dialog.mCardSpacing, 16);
}

TEST_F(CGameOptionTest, InitialisationShowsTheValuesAndTheSpacingList)
{
    struct Case {
        bool sound, lookOn;
        int spacing, shown;
    };
    // The accepted spacings are 10 to 25, both ends included. 9, 26 and -5 lie outside and come
    // back as 16, and Create writes that into mCardSpacing itself, not just into the list.
    for (const Case& c : {Case{true, false, 16, 16}, Case{false, true, 10, 10}, Case{true, true, 25, 25},
                          Case{false, false, 9, 16}, Case{false, false, 26, 16}, Case{false, false, -5, 16}}) {
        SCOPED_TRACE("spacing " + std::to_string(c.spacing));
        mDialog = std::make_unique<CGameOption>();
        mDialog->mEnableSound = c.sound;
        mDialog->mAllowLookOn = c.lookOn;
        mDialog->mCardSpacing = c.spacing;
        ASSERT_TRUE(mDialog->Create());
        EXPECT_EQ(std::string(mDialog->GetWindowText().GetString()), "游戏配置");
        EXPECT_EQ(mDialog->IsDlgButtonChecked(IDC_ENABLE_SOUND), c.sound ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(mDialog->IsDlgButtonChecked(IDC_ALLOW_LOOKON), c.lookOn ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(mDialog->mCardSpacing, c.shown);
        CComboBox* list = mDialog->GetComboBox(IDC_CARD_SPACE);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 16);
        for (int i = 0; i < 16; ++i) {
            char text[4];
            // Two digits and the terminator take three of the four bytes.
            std::snprintf(text, sizeof text, "%2d", 10 + i);
            EXPECT_EQ(list->GetItemText(i), text);
            EXPECT_EQ(list->GetItemData(i), static_cast<DWORD_PTR>(10 + i));
        }
        // Row i carries the value 10 + i, so spacing 25 selects row 15, and a rejected 9 selects
        // row 6, which holds 16.
        EXPECT_EQ(list->GetItemData(list->GetCurSel()), static_cast<DWORD_PTR>(c.shown));
        mDialog->EndDialog(IDCANCEL);
    }
}

TEST_F(CGameOptionTest, PlayerTicksPicksAndConfirmsThroughTheMouse)
{
    mDialog = std::make_unique<CGameOption>();
    // 10 tops the list, so that the rows open in their own order.
    mDialog->mCardSpacing = 10;
    ASSERT_TRUE(mDialog->Create());
    mHost->RunFrame();
    Shot("game_option_open.png");

    ClickControl(IDC_ALLOW_LOOKON);
    EXPECT_EQ(mDialog->IsDlgButtonChecked(IDC_ALLOW_LOOKON), BST_CHECKED);
    ClickControl(IDC_ENABLE_SOUND);
    EXPECT_EQ(mDialog->IsDlgButtonChecked(IDC_ENABLE_SOUND), BST_UNCHECKED);

    // Open the list, then pick its third row, 12.
    gcn::DropDown* dropDown = mDialog->GetComboBox(IDC_CARD_SPACE)->GetWidget();
    // The closed height is the reference for telling below whether the list is open or folded.
    const int folded = dropDown->getHeight();
    ClickControl(IDC_CARD_SPACE);
    ASSERT_GT(dropDown->getHeight(), folded) << "the list is open";
    Shot("game_option_list.png");
    // The row of 12 where the open list shows it (the list may have scrolled).
    gcn::ListBox* rows = mDialog->GetComboBox(IDC_CARD_SPACE)->GetListWidget();
    int x = 0, y = 0;
    rows->getAbsolutePosition(x, y);
    // Two full rows down plus half a row hits the middle of row index 2: with rows 14 high, that
    // is y + 28 + 7.
    Click(x + rows->getWidth() / 2, y + 2 * rows->getRowHeight() + rows->getRowHeight() / 2);
    EXPECT_EQ(dropDown->getHeight(), folded) << "folded up after the pick";
    EXPECT_EQ(mDialog->GetComboBox(IDC_CARD_SPACE)->GetCurSel(), 2);
    Shot("game_option_picked.png");

    // Nothing changes until OK.
    EXPECT_TRUE(mDialog->mEnableSound);
    EXPECT_FALSE(mDialog->mAllowLookOn);
    EXPECT_EQ(mDialog->mCardSpacing, 10);
    ClickControl(IDOK);
    EXPECT_FALSE(mDialog->IsOpen());
    EXPECT_EQ(mDialog->GetResult(), IDOK);
    // All three settings were changed from their starting values, so each check proves that OK
    // copied its control back.
    EXPECT_FALSE(mDialog->mEnableSound);
    EXPECT_TRUE(mDialog->mAllowLookOn);
    EXPECT_EQ(mDialog->mCardSpacing, 12);
    EXPECT_FALSE(mHost->QuitRequested()) << "the options dialog does not end the program";
    EXPECT_EQ(mDialog->GetWidget()->getParent(), nullptr) << "the dialog left the view";
}

TEST_F(CGameOptionTest, ModalRunEndsWithCancelAndKeepsTheValues)
{
    mDialog = std::make_unique<CGameOption>();
    mDialog->mCardSpacing = 20;
    const uint64_t start = mHost->FrameCount();
    // DoModal does not return until the dialog ends, so the clicks must come from the frames it
    // runs. Frames are counted from start, and each equality holds for one frame only.
    mView.onLogic = [&](uint64_t frame) {
        int x = 0, y = 0, w = 0, h = 0;
        if (frame == start + 2 && mDialog->GetControlScreenRect(IDC_ALLOW_LOOKON, x, y, w, h))
            mHost->InjectClick(x + w / 2, y + h / 2);
        if (frame == start + 5 && mDialog->GetControlScreenRect(IDCANCEL, x, y, w, h))
            mHost->InjectClick(x + w / 2, y + h / 2);
        // A click outside the dialog reaches nothing behind it.
        if (frame == start + 8)
            mHost->InjectClick(5, 5);
    };
    EXPECT_EQ(mDialog->DoModal(), IDCANCEL);
    // The tick remains readable in the control after closing, while the field keeps its old value.
    EXPECT_EQ(mDialog->IsDlgButtonChecked(IDC_ALLOW_LOOKON), BST_CHECKED) << "ticked before the cancel";
    EXPECT_FALSE(mDialog->mAllowLookOn);
    EXPECT_EQ(mDialog->mCardSpacing, 20);
    // The lambda refers to the local start, and mView outlives this test body.
    mView.onLogic = nullptr;
}

TEST_F(CGameOptionTest, ModalRunEndsWhenTheProgramDoes)
{
    mDialog = std::make_unique<CGameOption>();
    // No button is clicked here, so the quit request alone has to end the modal run, with the same
    // result as Cancel.
    mView.onLogic = [&](uint64_t) { mHost->RequestQuit(); };
    EXPECT_EQ(mDialog->DoModal(), IDCANCEL);
    EXPECT_FALSE(mDialog->IsOpen());
    mView.onLogic = nullptr;
}

// The dialog with its two skinned buttons in reach.
class OptionWithButtons : public CGameOption {
public:
    using CGameOption::mBtCancel;
    using CGameOption::mBtOK;
};

TEST_F(CGameOptionTest, OkAndCancelAreTheDialogsOwnSkinnedButtonsEachEndingItsWay)
{
    struct Case {
        const char* name;
        CSkinButton OptionWithButtons::*button;
        int id;
        const char* caption;
        // Sound starts on and the test unticks it: OK stores false, Cancel leaves true.
        bool soundAfter;
    };
    const Case cases[] = {
        {"OK", &OptionWithButtons::mBtOK, IDOK, "确定", false},
        {"Cancel", &OptionWithButtons::mBtCancel, IDCANCEL, "取消", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The typed pointer gives access to the exposed buttons. mDialog takes ownership on the
        // next line, and ClickControl needs it there.
        auto* dialog = new OptionWithButtons();
        mDialog.reset(dialog);
        ASSERT_TRUE(dialog->Create());
        mHost->RunFrame();
        CSkinButton& button = (*dialog).*c.button;
        EXPECT_EQ(button.GetDlgCtrlID(), c.id);
        EXPECT_EQ(button.getCaption(), c.caption);
        // It stands where the template puts the control and is the one a click there reaches.
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(dialog->GetControlScreenRect(c.id, x, y, w, h));
        int bx = 0, by = 0;
        button.getAbsolutePosition(bx, by);
        EXPECT_EQ(bx, x);
        EXPECT_EQ(by, y);
        EXPECT_EQ(button.getWidth(), w);
        ClickControl(IDC_ENABLE_SOUND);
        ClickControl(c.id);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(dialog->GetResult(), c.id);
        EXPECT_EQ(dialog->mEnableSound, c.soundAfter);
    }
}

}  // namespace
