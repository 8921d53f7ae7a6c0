#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/Protocol.h"
#include "platform/link/TcpLink.h"
#include "server/PracticeServer.h"
#include "server/TcpServer.h"
#include "tests/shell/ShellFixture.h"

// The table after the server has gone, over a real TCP link to the practice server on loopback,
// which the test closes: the loss is told once, in the game's words, in a box inside the window;
// the period header says the game is offline; and every action that would send is answered with
// the same notice instead of being shown as done. Screenshots of the table after the loss, with
// the box and after it, are left in the build's shots folder.

namespace {

constexpr char kNotice[] = "与服务器的连接已断开";
constexpr char kOfflineHeader[] = "已离线：连接已断开";
constexpr char kPageSound[] = "Zelvaran/Sounds/fanye.wav";
constexpr int32_t kStartGold = 10000000;
constexpr int32_t kGoldPerUnit = 10000;
constexpr int kConfirmX = 785 + 10;
constexpr int kConfirmY = 615 + 10;

class Offline : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        server::PracticeServer::Options rules;
        rules.seed = 7;
        rules.seedSet = true;
        mGame = std::make_unique<server::PracticeServer>(rules);
        mServer = std::make_unique<server::TcpServer>(*mGame, [this] { return uint64_t{mHost.Now()}; });
        std::string error;
        ASSERT_TRUE(mServer->Listen("127.0.0.1:0", error)) << error;
        std::unique_ptr<platform::TcpLink> link =
            platform::TcpLink::Connect("127.0.0.1:" + std::to_string(mServer->Port()), 1000, error);
        ASSERT_NE(link, nullptr) << error;
        mHost.SetLink(std::move(link));
        ASSERT_TRUE(RunUntil([this] { return Peer().Gold() == kStartGold; })) << "no scene record";
        ASSERT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
        RunFrames(5);  // the pages that came with the scene
        mHost.ClearRecordings();
    }

    void TearDown() override
    {
        mHost.SetLink(nullptr);
        ShellFixture::TearDown();
    }

    // One frame, the server served before it while it runs.
    void Frame()
    {
        if (mServer != nullptr)
            mServer->Poll(0);
        mHost.RunFrame();
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until done holds; false when two seconds passed first.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The server ends, closing the player's connection; its close reaches the client's kernel.
    void CloseServer()
    {
        mServer.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    bool NoticeShown() const
    {
        const platform::MessageBoxRecord* box = mHost.ShownMessageBox();
        return box != nullptr && box->text == kNotice;
    }
    std::size_t Notices() const
    {
        std::size_t count = 0;
        for (const platform::MessageBoxRecord& box : mHost.MessageBoxes())
            count += box.text == kNotice ? 1 : 0;
        return count;
    }
    void DismissWithEnter()
    {
        mHost.InjectChar('\r');
        Frame();
    }

    void Press(int x, int y)
    {
        mHost.InjectClick(x, y);
        RunFrames(2);
    }
    // Three units on car 3 for first place, confirmed through the platform's input.
    void BetThreeOnCarThree()
    {
        const BET_CELL& cell = Peer().SingleCell(1, 3);
        Press(cell.x + 10, cell.y + 10);
        mHost.InjectChar('3');
        Frame();
        ASSERT_EQ(Peer().Units(), 3);
        Press(kConfirmX, kConfirmY);
    }

    bool Drawn(const std::string& text) const
    {
        for (const platform::DrawnText& drawn : mHost.Texts()) {
            if (drawn.text == text)
                return true;
        }
        return false;
    }

    void Shot(const std::string& name)
    {
        std::error_code ignored;
        std::filesystem::create_directories(ZELVARAN_TEST_SHOTS_DIR, ignored);
        std::string error;
        EXPECT_TRUE(mHost.SaveScreenshot(std::string(ZELVARAN_TEST_SHOTS_DIR) + "/" + name, error)) << error;
    }

    std::unique_ptr<server::PracticeServer> mGame;
    std::unique_ptr<server::TcpServer> mServer;
};

TEST_F(Offline, LiveBetIsShownPlacedThenTheLossIsToldOnceAndTheHeaderSaysOffline)
{
    BetThreeOnCarThree();
    ASSERT_TRUE(RunUntil([this] { return Peer().Gold() == kStartGold - 3 * kGoldPerUnit; })) << "not charged";
    EXPECT_TRUE(Peer().PopupBetPlaced());
    EXPECT_EQ(Peer().SingleCell(1, 3).unitsPlaced, 3);
    EXPECT_EQ(mHost.ShownMessageBox(), nullptr);
    Press(544 + 10, 338 + 10);  // the popup's OK
    EXPECT_FALSE(Peer().PopupBetPlaced());

    CloseServer();
    ASSERT_TRUE(RunUntil([this] { return mHost.ShownMessageBox() != nullptr; }));
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(mHost.ShownMessageBox()->caption, "提示");
    EXPECT_TRUE(View().IsOffline());
    // The game goes on under the box: frames are drawn, the loss is not told again.
    RunFrames(60);
    EXPECT_TRUE(Drawn(kOfflineHeader));
    EXPECT_EQ(mHost.MessageBoxes().size(), 1u);
    Shot("offline-box.png");

    DismissWithEnter();
    EXPECT_EQ(mHost.ShownMessageBox(), nullptr);
    RunFrames(60);
    EXPECT_EQ(mHost.MessageBoxes().size(), 1u);
    EXPECT_TRUE(Drawn(kOfflineHeader)) << "the header keeps saying so";
    Shot("offline-table.png");
}

TEST_F(Offline, EveryActionThatWouldSendIsAnsweredWithTheNoticeAndNotShownAsDone)
{
    CloseServer();
    ASSERT_TRUE(RunUntil([this] { return NoticeShown(); }));
    DismissWithEnter();

    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void()> notDone;  // checks that nothing shows it as done
    };
    const Case cases[] = {
        {"confirm",
         [this] { BetThreeOnCarThree(); },
         [this] {
             EXPECT_FALSE(Peer().PopupBetPlaced());
             EXPECT_EQ(Peer().SingleCell(1, 3).unitsPlaced, 0);
             EXPECT_TRUE(View().GetBetList().empty());
         }},
        {"page turn",
         [this] { View().OnCommand(ID_BTN_PAGE_NEXT); },
         [this] {
             for (const platform::PlayedSound& sound : mHost.Sounds())
                 EXPECT_NE(sound.path, kPageSound);
         }},
        {"claim", [this] { View().OnCommand(ID_BTN_CLAIM + 3); }, [] {}},
        {"chase list", [this] { View().OnCommand(ID_BTN_CHASE); }, [this] { EXPECT_FALSE(Peer().ChasePanelOpen()); }},
        {"chase list again", [this] { View().OnCommand(ID_BTN_CHASE); }, [] {}},
        {"chase re-bet", [this] { Send(WM_CHASE_ADD); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mHost.ClearRecordings();
        c.act();
        Frame();
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(Notices(), 1u) << "one notice an action";
        c.notDone();
        DismissWithEnter();
        ASSERT_EQ(mHost.ShownMessageBox(), nullptr);
    }
}

TEST_F(Offline, BatchRefusedBeforeTheLossIsPolledIsNotShownPlacedAndTheLossIsToldOnce)
{
    const BET_CELL& cell = Peer().SingleCell(2, 5);
    Press(cell.x + 10, cell.y + 10);
    mHost.InjectChar('4');
    Frame();
    ASSERT_EQ(Peer().Units(), 4);
    CloseServer();
    // Pressed before any frame has read the close.
    View().OnCommand(ID_BTN_CONFIRM);
    EXPECT_FALSE(Peer().PopupBetPlaced());
    EXPECT_EQ(Peer().SingleCell(2, 5).unitsPlaced, 0);
    EXPECT_TRUE(NoticeShown());
    RunFrames(30);
    EXPECT_EQ(mHost.MessageBoxes().size(), 1u) << "the loss found by the request is not told twice";
}

}  // namespace
