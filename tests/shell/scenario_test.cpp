// A player at the table against the practice server inside the client: the program's dialog and
// view on a headless Host with the generated pack, clicks injected where the player would click,
// and every request checked byte for byte as the server receives it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/link/InProcessLink.h"
#include "shell/CGameClientDlg.h"
#include "shell/PracticePeer.h"
#include "tests/shell/ShellFixture.h"

namespace shell_test {
namespace {

using shell_test::ChasePlacement;

struct Request {
    uint16_t mainCmd;
    uint16_t subCmd;
    std::vector<uint8_t> bytes;
};

// The practice server, with every request it receives kept.
class RecordingPeer final : public platform::InProcessPeer {
public:
    RecordingPeer(const server::PracticeServer::Options& rules, std::vector<Request>& requests)
        : mServer(rules), mRequests(requests)
    {
    }

    void Enter(Deliver deliver) override { mServer.Enter(std::move(deliver)); }

    void Receive(uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, std::size_t size) override
    {
        mRequests.push_back({mainCmd, subCmd, std::vector<uint8_t>(data, data + size)});
        mServer.Receive(mainCmd, subCmd, data, size);
    }

    void Advance(uint64_t nowMs) override { mServer.Advance(nowMs); }

private:
    PracticePeer mServer;
    std::vector<Request>& mRequests;
};

constexpr uint32_t kStepMs = 100;

platform::HostOptions Options()
{
    platform::HostOptions options = platform::TestOptions(ZELVARAN_TEST_PACK_DIR);
    options.stepMs = kStepMs;
    return options;
}

// Short periods, so that a draw comes soon; the draw 2 s after the close.
server::PracticeServer::Options Rules(uint32_t openSeconds, uint32_t closedSeconds, int32_t startGold = 10000000)
{
    server::PracticeServer::Options rules;
    rules.openSeconds = openSeconds;
    rules.closedSeconds = closedSeconds;
    rules.drawDelaySeconds = 2;
    rules.seed = 5;
    rules.seedSet = true;
    rules.startGold = startGold;
    return rules;
}

// The car that wins the first period under these rules: the same seed gives the same draws, so a
// server of its own tells it in advance.
int32_t FirstWinner(const server::PracticeServer::Options& rules)
{
    server::PracticeServer replica(rules);
    int32_t winner = 0;
    replica.AddPlayer([&winner](uint16_t, uint16_t subCmd, const void* data, uint16_t size) {
        if (subCmd == SUB_GF_DRAW_RESULT && size == sizeof(GAMENUM)) {
            GAMENUM draw;
            std::memcpy(&draw, data, sizeof draw);
            winner = draw.order[0];
        }
    });
    replica.Advance(0);
    replica.Advance((rules.openSeconds + rules.drawDelaySeconds + 1) * 1000ull);
    return winner;
}

class PracticeScenario : public ::testing::Test {
protected:
    void Start(const server::PracticeServer::Options& rules)
    {
        std::string error;
        ASSERT_TRUE(mHost.Start(error)) << error;
        mHost.SetLink(std::make_unique<platform::InProcessLink>(std::make_unique<RecordingPeer>(rules, mRequests)));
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
    }

    CZRKGameClientView& View() { return *static_cast<CZRKGameClientView*>(mDialog->GetZrkGameView()); }
    CZRKGameClientViewTestPeer Peer() { return CZRKGameClientViewTestPeer(View()); }

    // Runs frames until the condition holds, at most for the given virtual seconds.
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

    void Click(int x, int y)
    {
        mHost.InjectClick(x, y);
        mHost.RunFrames(3);
    }

    // Bets of the open period, handed to the dialog as the confirm button hands them.
    void PlaceBets(const std::vector<BET_WRITE>& bets)
    {
        View().GetBetList() = bets;
        mDialog->SendMessage(WM_PLACE_BETS, 0, 0);
    }

    BET_WRITE SingleBet(uint16_t place, uint16_t car, int32_t units)
    {
        BET_WRITE bet{};
        bet.kind = BET_KIND_SINGLE;
        bet.place = place;
        bet.car = car;
        bet.period = Peer().Period();
        bet.units = units;
        bet.tag = -1;
        return bet;
    }

    std::vector<Request> RequestsOf(uint16_t subCmd) const
    {
        std::vector<Request> found;
        for (const Request& r : mRequests) {
            if (r.mainCmd == platform::kMainGame && r.subCmd == subCmd)
                found.push_back(r);
        }
        return found;
    }

    platform::Host mHost{Options()};
    std::vector<Request> mRequests;
    std::unique_ptr<CGameClientDlg> mDialog;
};

TEST_F(PracticeScenario, WonPrizeIsClaimedWithItsButtonAndTheGoldRises)
{
    Start(Rules(5, 30));
    ASSERT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
    // One unit on every car for first place: exactly one of them wins 9.8 x 10,000.
    std::vector<BET_WRITE> bets;
    for (uint16_t car = 1; car <= 10; ++car)
        bets.push_back(SingleBet(1, car, 1));
    PlaceBets(bets);

    // After the draw the page of the ten bets arrives; the winning row is held back as not drawn
    // until the result has had its time on screen.
    auto wonRow = [this]() {
        const CMD_GF_ZLVR_BetRecordPage_C& page = Peer().BetRecordPage();
        for (int row = 0; row < ClampedRowCount(page); ++row) {
            if (page.result[row] > 0)
                return row + 1;
        }
        return 0;
    };
    ASSERT_TRUE(RunUntil([&] { return wonRow() != 0; }, 10));
    const int row = wonRow();
    EXPECT_EQ(Peer().BetRecordPage().result[row - 1], 98000);
    EXPECT_EQ(Peer().BetRecordPage().rowCount, 10);
    EXPECT_STREQ(Peer().ClaimText(row - 1), "未开奖");
    const int claimX = 1200 + 5;
    const int claimY = 114 + 40 * (row - 1) + 5;
    Click(claimX, claimY);
    EXPECT_TRUE(RequestsOf(SUB_GF_CLAIM_PRIZE).empty());

    ASSERT_TRUE(RunUntil([&] { return std::strcmp(Peer().ClaimText(row - 1), " 领奖") == 0; }, 25));
    const int32_t goldBefore = Peer().Gold();
    Click(claimX, claimY);
    const std::vector<Request> claims = RequestsOf(SUB_GF_CLAIM_PRIZE);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].bytes, (std::vector<uint8_t>{static_cast<uint8_t>(row), 0, 0, 0}));
    EXPECT_FALSE(Peer().PopupGoldLimit());

    // The server credits the prize and sends the page again with the row claimed.
    ASSERT_TRUE(RunUntil([&] { return Peer().BetRecordPage().result[row - 1] == RECORD_RESULT_CLAIMED; }, 2));
    EXPECT_EQ(Peer().Gold(), goldBefore + 98000);
    EXPECT_STREQ(Peer().ClaimText(row - 1), "已领奖");
    // A claimed row takes no second claim.
    Click(claimX, claimY);
    EXPECT_EQ(RequestsOf(SUB_GF_CLAIM_PRIZE).size(), 1u);
}

TEST_F(PracticeScenario, ClaimAtTheGoldCapIsWarnedOfAndSentAnyway)
{
    // Two winning bets of 100 units, 9,800,000 each, from 2,000,000,000 less their stake: the
    // first claim fills the gold up to the cap, the second finds it there.
    const server::PracticeServer::Options rules = Rules(5, 30, 2000000000);
    const int32_t winner = FirstWinner(rules);
    ASSERT_GE(winner, 1);
    Start(rules);
    PlaceBets({SingleBet(1, static_cast<uint16_t>(winner), 100), SingleBet(1, static_cast<uint16_t>(winner), 100)});
    ASSERT_TRUE(RunUntil([&] { return Peer().Gold() == 2000000000 - 2000000; }, 2));
    ASSERT_TRUE(RunUntil([&] { return std::strcmp(Peer().ClaimText(1), " 领奖") == 0; }, 30));
    EXPECT_STREQ(Peer().ClaimText(0), " 领奖");

    Click(1200 + 5, 114 + 5);
    ASSERT_TRUE(RunUntil([&] { return Peer().Gold() == 2000000000; }, 2));
    EXPECT_FALSE(Peer().PopupGoldLimit());
    EXPECT_STREQ(Peer().ClaimText(0), "已领奖");

    Click(1200 + 5, 154 + 5);
    EXPECT_TRUE(Peer().PopupGoldLimit());
    const std::vector<Request> claims = RequestsOf(SUB_GF_CLAIM_PRIZE);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].bytes, (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(claims[1].bytes, (std::vector<uint8_t>{2, 0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return std::strcmp(Peer().ClaimText(1), "已领奖") == 0; }, 2));
    EXPECT_EQ(Peer().Gold(), 2000000000);
}

TEST_F(PracticeScenario, EarlierBetIsPlacedAgainFromTheChaseList)
{
    Start(Rules(5, 8));
    PlaceBets({SingleBet(3, 5, 2)});
    const int32_t firstPeriod = Peer().Period();
    // The next period opens.
    ASSERT_TRUE(RunUntil([&] { return Peer().Period() != firstPeriod && Peer().PeriodState() == PERIOD_STATE_OPEN; },
                         20));

    // The chase button asks once; the one earlier bet opens the list.
    Click(944 + 5, 615 + 5);
    ASSERT_EQ(RequestsOf(SUB_GF_QUERY_CHASE).size(), 1u);
    EXPECT_TRUE(RequestsOf(SUB_GF_QUERY_CHASE)[0].bytes.empty());
    ASSERT_TRUE(RunUntil([&] { return Peer().ChasePanelOpen(); }, 2));
    EXPECT_EQ(Peer().ChaseRecordCount(), 1u);

    // Its row button opens the detail, whose add button places the bet again.
    Click(695 + 5, 220 + 5);
    ASSERT_TRUE(Peer().ChaseDetailOpen());
    const int32_t goldBefore = Peer().Gold();
    const gcn::Rectangle add = ChasePlacement("zv_add_btn_add", 7);
    Click(add.x + 5, add.y + 5);
    EXPECT_FALSE(Peer().ChaseDetailOpen());
    EXPECT_TRUE(Peer().ChasePanelOpen());

    const std::vector<Request> chases = RequestsOf(SUB_GF_CHASE_BET);
    ASSERT_EQ(chases.size(), 1u);
    BET_WRITE expected{};
    expected.kind = BET_KIND_SINGLE;
    expected.place = 3;
    expected.car = 5;
    expected.units = 2;
    ASSERT_EQ(chases[0].bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(chases[0].bytes.data(), &expected, sizeof expected), 0);

    // The server takes it for the open period and charges it.
    ASSERT_TRUE(RunUntil([&] { return Peer().Gold() == goldBefore - 20000; }, 2));
    EXPECT_TRUE(Peer().PopupBetPlaced());

    // The close button closes the list.
    const gcn::Rectangle close = ChasePlacement("zv_zh_btn_close", 4);
    Click(close.x + 5, close.y + 5);
    EXPECT_FALSE(Peer().ChasePanelOpen());
}

}  // namespace
}  // namespace shell_test
