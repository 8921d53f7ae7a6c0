#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/Protocol.h"
#include "platform/Afx.h"
#include "platform/CChatWiew.h"
#include "platform/WinTypes.h"
#include "shell/CGameClientApp.h"
#include "shell/COldGameFrameView.h"
#include "tests/shell/ShellFixture.h"

namespace {

class CGameClientDlgTest : public shell_test::ShellFixture {};

// Sees what the dialog leaves in its platform base and in its registration.
class ProbedDlg : public CGameClientDlg {
public:
    int Param1() const { return mFrameDlgParam1; }
    int Param2() const { return mFrameDlgParam2; }
    static CGameClientDlg* Registered() { return msSingleton; }
};

struct ViewProbe : CZRKGameClientView {
    static CZRKGameClientView* Registered() { return msSingleton; }
};

bool Inside(const void* member, const void* object, std::size_t size)
{
    const auto* p = static_cast<const uint8_t*>(member);
    const auto* start = static_cast<const uint8_t*>(object);
    return p >= start && p < start + size;
}

TEST_F(CGameClientDlgTest, ConstructionRegistersAndHandsTheViewToThePlatform)
{
    DropDialog();
    ASSERT_EQ(ProbedDlg::Registered(), nullptr);
    ASSERT_EQ(ViewProbe::Registered(), nullptr);
    {
        ProbedDlg dialog;
        EXPECT_EQ(ProbedDlg::Registered(), &dialog);
        EXPECT_NE(ViewProbe::Registered(), nullptr);
        EXPECT_EQ(dialog.Param1(), 30);
        EXPECT_EQ(dialog.Param2(), 0);

        // Both views are members of the dialog; the legacy one carries the values it was given.
        CZRKGameFrameView* view = dialog.GetZrkGameView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(static_cast<CZRKGameClientView*>(view), ViewProbe::Registered());
        EXPECT_TRUE(Inside(ViewProbe::Registered(), &dialog, sizeof(CGameClientDlg)));
        CGameFrameView* legacy = dialog.GetGameFrameView();
        ASSERT_NE(legacy, nullptr);
        EXPECT_TRUE(Inside(legacy, &dialog, sizeof(CGameClientDlg)));
        EXPECT_EQ(legacy->GetMeViewID(), 24u);

        EXPECT_TRUE(dialog.IsValid());
        EXPECT_TRUE(legacy->IsValid());
        EXPECT_TRUE(view->IsValid());

        EXPECT_EQ(dialog.GetIcon(TRUE), nullptr);
        EXPECT_TRUE(dialog.InitClientFrame());
        EXPECT_EQ(dialog.Param2(), 100);
        // Icon resource 128 is the dialog's large icon.
        EXPECT_NE(dialog.GetIcon(TRUE), nullptr);
        EXPECT_EQ(dialog.GetIcon(TRUE), LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)));
    }
    EXPECT_EQ(ProbedDlg::Registered(), nullptr);
    EXPECT_EQ(ViewProbe::Registered(), nullptr);

    // With the first one gone, a new dialog can be made; as the main window it shows its icon.
    NewDialog();
    EXPECT_EQ(ProbedDlg::Registered(), mDialog.get());
    EXPECT_NE(mHost.WindowIcon(), nullptr);
    EXPECT_EQ(mHost.WindowIcon(), mDialog->GetIcon(TRUE));
}

TEST_F(CGameClientDlgTest, SecondLiveDialogIsAProgrammingError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ CGameClientDlg second; }, "!msSingleton");
}

TEST_F(CGameClientDlgTest, ChatViewIsANewObjectForThePlatform)
{
    std::unique_ptr<CChatWiew> chat(mDialog->CreateChatWiew());
    EXPECT_NE(chat, nullptr);
}

TEST_F(CGameClientDlgTest, ApplicationMakesTheGameDialog)
{
    DropDialog();
    CGameClientApp app;
    std::unique_ptr<CGameFrameDlg> dialog(app.CreateGameFrameDlg());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<CGameClientDlg*>(dialog.get()), nullptr);
    EXPECT_EQ(ProbedDlg::Registered(), dialog.get());
}

struct TimerCase {
    UINT timerId;
    UINT elapse;
    bool result;
    bool warns;
};

TEST_F(CGameClientDlgTest, StartWarningSoundsInTheLastFiveSeconds)
{
    const TimerCase cases[] = {
        {199, 3, false, false}, {201, 3, false, false}, {199, 0, false, false}, {201, 0, false, false},
        {IDT_START_WARN, 1, true, true},   {IDT_START_WARN, 3, true, true}, {IDT_START_WARN, 5, true, true},
        {IDT_START_WARN, 6, true, false},  {IDT_START_WARN, 60, true, false},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timerId << ", " << c.elapse << " s left");
        mHost.ClearRecordings();
        EXPECT_EQ(mDialog->OnEventTimer(0, c.elapse, c.timerId), c.result);
        mHost.DeliverPosted();
        EXPECT_FALSE(mHost.QuitRequested());
        EXPECT_TRUE(Sends().empty());
        if (c.warns) {
            ASSERT_EQ(mHost.Sounds().size(), 1u);
            EXPECT_EQ(mHost.Sounds()[0].path, "Pelmorant/Sounds/START_WARN.mp3");
            EXPECT_FALSE(mHost.Sounds()[0].loop);
            EXPECT_EQ(mHost.Sounds()[0].volume, 100);
        } else {
            EXPECT_TRUE(mHost.Sounds().empty());
        }
    }
}

TEST_F(CGameClientDlgTest, StartWarningAtZeroClosesTheWindowAfterTheCall)
{
    EXPECT_FALSE(mDialog->OnEventTimer(0, 0, IDT_START_WARN));
    EXPECT_TRUE(mHost.Sounds().empty());
    // Posted, not handled inside the call.
    EXPECT_FALSE(mHost.QuitRequested());
    mHost.DeliverPosted();
    EXPECT_TRUE(mHost.QuitRequested());
}

}  // namespace
