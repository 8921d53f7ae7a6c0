/*
 * Runs the game dialog on the platform host and checks what it leaves there: registration, window
 * icon, sounds, a posted close and painted pixels. ShellFixture has a live dialog ready before
 * each test body, so tests that build their own drop it first, because only one may exist. The
 * timer tests call the dialog directly, then let the host deliver posted messages before asking
 * whether the program quits. The paint test loads a generated two-colour picture, invalidates an
 * area and compares back buffer and window surface.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/Protocol.h"
#include "platform/Afx.h"
#include "platform/CChatWiew.h"
#include "platform/CImage.h"
#include "platform/CPngImage.h"
#include "platform/CRect.h"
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

// Never instantiated: deriving from the view is only a way to reach its inherited static pointer.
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
    // The fixture's dialog still holds both registrations; building another beside it would fail
    // the !msSingleton assertion.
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

        // InitClientFrame brings the icon and moves the second parameter from 0 to 100; before it
        // the icon is null.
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
    // The threadsafe style starts the test program anew for the child, which repeats SetUp, so the
    // fixture's dialog is alive there when the second one is built.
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
    // Other timer ids give false even at 0. For IDT_START_WARN, 5 is the highest value that sounds
    // and 6 stays silent; 0 closes the window and has its own test.
    const TimerCase cases[] = {
        {199, 3, false, false}, {201, 3, false, false}, {199, 0, false, false}, {201, 0, false, false},
        {IDT_START_WARN, 1, true, true},   {IDT_START_WARN, 3, true, true}, {IDT_START_WARN, 5, true, true},
        {IDT_START_WARN, 6, true, false},  {IDT_START_WARN, 60, true, false},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timerId << ", " << c.elapse << " s left");
        mHost.ClearRecordings();
        EXPECT_EQ(mDialog->OnEventTimer(0, c.elapse, c.timerId), c.result);
        // A close is posted, so the queue is emptied before asking about quitting; otherwise a
        // wrong close would go unseen.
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

namespace {

// Writes a 24-bit BMP, left half red and right half blue (the platform reads images by content).
void WriteHalves(const std::string& path, int width, int height)
{
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 and takes 16, width 40
    // takes 120 without padding.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bytes;
    // Appends the low size bytes of v, lowest first: put(54, 4) gives 54, 0, 0, 0.
    auto put = [&](uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    bytes.push_back('B');
    bytes.push_back('M');
    // For 40 by 30 the file has 54 + 120 * 30 = 3654 bytes; pixels start at 54, after the 14-byte
    // file header and the 40-byte info header.
    put(54 + rowSize * height, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    // Pixels are stored blue, green, red, so 0xFF0000 written lowest byte first comes out red. The
    // bottom-up row order does not show, because the rows are alike.
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            put(x < width / 2 ? 0xFF0000 : 0x0000FF, 3);
        for (int pad = width * 3; pad < rowSize; ++pad)
            bytes.push_back(0);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

}  // namespace

TEST_F(CGameClientDlgTest, PaintCopiesTheSkinPictureWithinTheAreaToPaint)
{
    NewDialog();
    const std::string path = ::testing::TempDir() + "dlg_skin_" + std::to_string(getpid()) + ".png";
    WriteHalves(path, 40, 30);
    ASSERT_TRUE(mDialog->GetPngImage().LoadImage(path.c_str()));
    std::remove(path.c_str());
    EXPECT_TRUE(mDialog->GetBackBuffer().IsNull());

    // Right and bottom are exclusive: columns 10 to 29 and rows 5 to 24 are to be painted.
    const CRect area(10, 5, 30, 25);
    mDialog->InvalidateRect(&area);
    mDialog->OnPaint();
    const CImage& back = mDialog->GetBackBuffer();
    ASSERT_EQ(back.GetWidth(), 40);
    ASSERT_EQ(back.GetHeight(), 30);
    EXPECT_EQ(back.GetBPP(), 32);
    // Both points lie outside the area: the back buffer gets the whole picture, and only the copy
    // to the window is limited.
    EXPECT_EQ(back.GetPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(back.GetPixel(38, 28), 0xFF0000FFu);

    const CImage* window = mDialog->GetWindowSurface();
    ASSERT_NE(window, nullptr);
    struct Point {
        int x, y;
        DWORD colour;
    };
    // The picture changes colour at x = 20. The first four points touch the area's edges from
    // inside; the next four lie one pixel beyond each edge and stay 0.
    for (const Point& p : {Point{10, 5, 0xFFFF0000u}, Point{19, 24, 0xFFFF0000u}, Point{20, 5, 0xFF0000FFu},
                           Point{29, 24, 0xFF0000FFu}, Point{9, 10, 0u}, Point{30, 10, 0u}, Point{15, 4, 0u},
                           Point{15, 25, 0u}, Point{2, 2, 0u}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(window->GetPixel(p.x, p.y), p.colour);
    }

    // The area was painted: a second paint copies nothing, and the buffer keeps its size.
    mDialog->GetBackBuffer().SetPixel(12, 6, 0xFF00FF00u);
    // Point 12, 6 is inside the area painted before, so another copy would turn the window green
    // there. The picture is emptied too, yet the buffer must stay 40 wide.
    mDialog->GetPngImage() = ZRK::CPngImage();
    mDialog->OnPaint();
    EXPECT_EQ(window->GetPixel(12, 6), 0xFFFF0000u);
    EXPECT_EQ(mDialog->GetBackBuffer().GetWidth(), 40);
}

TEST_F(CGameClientDlgTest, PaintWithoutPictureDrawsNothing)
{
    NewDialog();
    // A null rectangle marks the whole window, so it is the missing picture and not an empty area
    // that stops the drawing.
    mDialog->InvalidateRect(nullptr);
    mDialog->OnPaint();
    EXPECT_TRUE(mDialog->GetBackBuffer().IsNull());
    EXPECT_EQ(mDialog->GetWindowSurface()->GetPixel(0, 0), 0u);
    EXPECT_EQ(mDialog->OnSpareMessage(1, 2), 0);
}
