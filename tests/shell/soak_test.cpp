// Hundreds of short periods against the practice server inside the client, in virtual time: every
// period the player bets, looks up the chase list and chases a bet, turns the record pages and
// claims. Memory stays flat, and every bet the client sends is one the server charged.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "platform/Host.h"
#include "platform/link/InProcessLink.h"
#include "server/PracticeServer.h"
#include "shell/CGameClientDlg.h"
#include "shell/PracticePeer.h"
#include "tests/shell/ShellFixture.h"

namespace shell_test {
namespace {

using shell_test::ChasePlacement;

constexpr uint32_t kStepMs = 500;
constexpr int kPeriods = 300;
// Growth allowed between the warm-up and the end: the server keeps a few hundred bet records.
constexpr std::size_t kMemorySlack = 2 * 1024 * 1024;

std::size_t AllocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

platform::HostOptions Options()
{
    platform::HostOptions options = platform::TestOptions(ZELVARAN_TEST_PACK_DIR);
    options.stepMs = kStepMs;
    return options;
}

class PracticeSoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        server::PracticeServer::Options rules;
        rules.openSeconds = 9;
        rules.closedSeconds = 2;
        rules.drawDelaySeconds = 1;
        rules.seed = 11;
        rules.seedSet = true;
        std::string error;
        ASSERT_TRUE(mHost.Start(error)) << error;
        auto peer = std::make_unique<PracticePeer>(rules);
        mPeer = peer.get();
        mHost.SetLink(std::make_unique<platform::InProcessLink>(std::move(peer)));
        mDialog = std::make_unique<CGameClientDlg>();
        mHost.SetDialog(mDialog.get());
        mHost.SetView(mDialog->GetZrkGameView());
        ASSERT_TRUE(mDialog->InitClientFrame());
        mHost.RunFrames(2);
    }

    void TearDown() override
    {
        mHost.SetView(nullptr);
        mHost.SetDialog(nullptr);
        mDialog.reset();
        mHost.SetLink(nullptr);
    }

    CZRKGameClientView& View() { return *static_cast<CZRKGameClientView*>(mDialog->GetZrkGameView()); }
    CZRKGameClientViewTestPeer Peer() { return CZRKGameClientViewTestPeer(View()); }

    template <class Condition>
    bool RunUntil(Condition condition, int seconds)
    {
        for (int frame = 0; frame < seconds * 1000 / static_cast<int>(kStepMs); ++frame) {
            if (condition())
                return true;
            mHost.RunFrame();
        }
        return condition();
    }

    // A press and release in one frame; frames more for the server's answer.
    void Click(int x, int y, int answerFrames = 0)
    {
        mHost.InjectClick(x, y);
        mHost.RunFrames(1 + answerFrames);
    }

    void ClosePopups() { mDialog->SendMessage(WM_POPUP_OK, 0, 0); }

    // One period's play, from the moment betting opens.
    void PlayPeriod(int period)
    {
        // A unit on a car for a place, through the board, the keyboard and the confirm button.
        const int place = period % 10 + 1;
        const int car = (period * 7) % 10 + 1;
        const BET_CELL& cell = Peer().SingleCell(place, car);
        Click(cell.x + 10, cell.y + 10);
        mHost.InjectChar('1');
        mHost.RunFrame();
        Click(785 + 10, 615 + 10, 1);
        ClosePopups();

        // The chase list of the earlier bets; its first row is staked again.
        Click(944 + 5, 615 + 5);
        if (RunUntil([&] { return Peer().ChasePanelOpen() || Peer().PopupNoChaseRecords(); }, 1) &&
            Peer().ChasePanelOpen()) {
            Click(695 + 5, 220 + 5);
            Click(mAdd.x + 5, mAdd.y + 5, 1);
            ClosePopups();
            Click(mClose.x + 5, mClose.y + 5);
        }
        ClosePopups();

        // Record pages forth and back, then a claim of the first row, whatever it holds.
        Click(1156 + 5, 554 + 5);
        Click(1010 + 5, 554 + 5);
        Click(1200 + 5, 114 + 5, 1);
        ClosePopups();
    }

    // BET_WRITE records among the sends since the last count, placed or chased.
    uint64_t TakeSentBets()
    {
        uint64_t bets = 0;
        for (const platform::SentMessage& sent : mHost.Sends()) {
            if (sent.mainCmd != platform::kMainGame)
                continue;
            if (sent.subCmd == SUB_GF_PLACE_BET || sent.subCmd == SUB_GF_CHASE_BET)
                bets += sent.payload.size() / sizeof(BET_WRITE);
        }
        // Also keeps the recordings from growing over the run.
        mHost.ClearRecordings();
        return bets;
    }

    platform::Host mHost{Options()};
    PracticePeer* mPeer = nullptr;
    std::unique_ptr<CGameClientDlg> mDialog;
    gcn::Rectangle mAdd = ChasePlacement("zv_add_btn_add", 7);
    gcn::Rectangle mClose = ChasePlacement("zv_zh_btn_close", 4);
};

TEST_F(PracticeSoak, HundredsOfPeriodsKeepMemoryFlatAndEveryBetAccountedFor)
{
    uint64_t sentBets = 0;
    std::size_t warmMemory = 0;
    int32_t lastPeriod = 0;
    for (int period = 0; period < kPeriods; ++period) {
        SCOPED_TRACE(period);
        ASSERT_TRUE(RunUntil(
            [&] { return Peer().PeriodState() == PERIOD_STATE_OPEN && Peer().Period() != lastPeriod; }, 20));
        lastPeriod = Peer().Period();
        const uint64_t before = sentBets;
        PlayPeriod(period);
        sentBets += TakeSentBets();
        // The board's bet and the chased one (the list holds this period's bets too).
        EXPECT_EQ(sentBets - before, 2u);
        ASSERT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN) << "the play outlasted the open period";
        if (period == kPeriods / 4)
            warmMemory = AllocatedBytes();
    }
    RunUntil([] { return false; }, 2);
    sentBets += TakeSentBets();

    EXPECT_EQ(mPeer->Server().BetsAccepted(mPeer->Player()), sentBets);
    EXPECT_EQ(sentBets, 2u * kPeriods);
    const std::size_t endMemory = AllocatedBytes();
    EXPECT_LT(endMemory, warmMemory + kMemorySlack) << "from " << warmMemory << " to " << endMemory << " bytes";
}

}  // namespace
}  // namespace shell_test
