#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/Protocol.h"
#include "platform/link/LinkFactory.h"
#include "tests/shell/ShellFixture.h"

// A player at the table against the practice server running inside the client: every press and
// every typed character goes through the platform's input, and the bets are checked byte for byte
// as they are handed to the server, then by the server's answers (the popup and the gold).

namespace {

constexpr char kClickSound[] = "Zelvaran/Sounds/dianji.mp3";
constexpr int32_t kStartGold = 10000000;  // the practice server's scene record
constexpr int32_t kGoldPerUnit = 10000;

// Where the platform buttons of the table stand (top-left corners).
struct Point {
    int x;
    int y;
};
constexpr Point kTabSingle = {178, 10};
constexpr Point kTabCombo = {298, 10};
constexpr Point kTabDragonTiger = {418, 10};
constexpr Point kTabSum = {538, 10};
constexpr Point kConfirm = {785, 615};

class Betting : public shell_test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        platform::LinkOptions options;
        options.seed = 7;
        options.seedSet = true;
        std::string error;
        std::unique_ptr<platform::ServerLink> link = platform::CreateLink(options, error);
        ASSERT_NE(link, nullptr) << error;
        mHost.SetLink(std::move(link));
        // The scene record (betting open), the draws and the first pages.
        mHost.RunFrames(5);
        ASSERT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
        ASSERT_EQ(Peer().Gold(), kStartGold);
        mHost.ClearRecordings();
    }

    void TearDown() override
    {
        mHost.SetLink(nullptr);
        ShellFixture::TearDown();
    }

    void Press(Point point)
    {
        mHost.InjectClick(point.x + 10, point.y + 10);
        mHost.RunFrames(2);
    }
    void PressCell(const BET_CELL& cell) { Press({cell.x, cell.y}); }
    void Type(const std::string& text)
    {
        for (char c : text) {
            mHost.InjectChar(c);
            mHost.RunFrame();
        }
    }

    // Confirms, then lets the server answer.
    void Confirm()
    {
        Press(kConfirm);
        mHost.RunFrames(3);
    }

    // The bet records handed to the server, as bytes.
    std::vector<std::vector<uint8_t>> PlacedBets() const
    {
        std::vector<std::vector<uint8_t>> bets;
        for (const platform::SentMessage& sent : Sends()) {
            if (sent.mainCmd == GAME_MAIN_ID && sent.subCmd == SUB_GF_PLACE_BET)
                bets.push_back(sent.payload);
        }
        return bets;
    }

    int ClickSounds() const
    {
        int count = 0;
        for (const platform::PlayedSound& sound : mHost.Sounds())
            count += sound.path == kClickSound ? 1 : 0;
        return count;
    }

    // A fresh record of this period with every byte not named zero.
    BET_WRITE Bet(uint8_t kind, int32_t units, bool last)
    {
        BET_WRITE bet{};
        bet.kind = kind;
        bet.period = Peer().Period();
        bet.units = units;
        bet.tag = -1;
        bet.lastInBatch = last ? 1 : 0;
        return bet;
    }

    static std::vector<uint8_t> Bytes(const BET_WRITE& bet)
    {
        const auto* first = reinterpret_cast<const uint8_t*>(&bet);
        return std::vector<uint8_t>(first, first + sizeof bet);
    }

    void ExpectBets(const std::vector<BET_WRITE>& expected)
    {
        const std::vector<std::vector<uint8_t>> sent = PlacedBets();
        ASSERT_EQ(sent.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sent[i], Bytes(expected[i]));
        }
    }

    // What the server's answers show: the popup and the gold charged.
    void ExpectPlaced(int32_t charged)
    {
        EXPECT_TRUE(Peer().PopupBetPlaced());
        EXPECT_EQ(Peer().Gold(), kStartGold - charged);
    }
};

TEST_F(Betting, SingleBetsOnTwoCellsGoOutAsOneBatch)
{
    Press(kTabSingle);  // shown already: a disabled button takes no press
    const BET_CELL& first = Peer().SingleCell(1, 3);
    const BET_CELL& second = Peer().SingleCell(10, 7);
    PressCell(first);
    PressCell(second);
    EXPECT_EQ(ClickSounds(), 2);
    Type("25");
    ASSERT_EQ(Peer().Units(), 25);
    Confirm();

    BET_WRITE a = Bet(BET_KIND_SINGLE, 25, false);
    a.place = 1;
    a.car = 3;
    BET_WRITE b = Bet(BET_KIND_SINGLE, 25, true);
    b.place = 10;
    b.car = 7;
    ExpectBets({a, b});
    ExpectPlaced(2 * 25 * kGoldPerUnit);
    EXPECT_EQ(first.unitsPlaced, 25);
    EXPECT_EQ(second.unitsPlaced, 25);
    EXPECT_NE(first.state, CELL_SELECTED);
}

TEST_F(Betting, CombinationGoesOutWithItsCarsInPlaceOrder)
{
    Press(kTabCombo);
    ASSERT_EQ(Peer().Tab(), BET_KIND_COMBO);
    // The message the exact-top-three button sends.
    Send(WM_COMBO_TYPE + 10);
    PressCell(Peer().ComboCell(2, 9));
    PressCell(Peer().ComboCell(1, 4));
    PressCell(Peer().ComboCell(3, 10));
    Type("100");
    ASSERT_EQ(Peer().Units(), 100);
    Confirm();

    BET_WRITE bet = Bet(BET_KIND_COMBO, 100, true);
    bet.comboType = COMBO_EXACT_TOP3;
    bet.comboCars[0] = 4;
    bet.comboCars[1] = 9;
    bet.comboCars[2] = 10;
    ExpectBets({bet});
    ExpectPlaced(100 * kGoldPerUnit);
}

TEST_F(Betting, DragonTigerBatchOfTwoCarriesTheEarlierSubKindField)
{
    Press(kTabDragonTiger);
    ASSERT_EQ(Peer().Tab(), BET_KIND_DRAGON_TIGER);
    PressCell(Peer().DragonTigerCell(2, false));  // place 2, tiger
    PressCell(Peer().OddEvenCell(6, true));       // place 6, even
    Type("3");
    Confirm();

    // Odd/even cells go first; the record is cleared once, so the tiger record keeps even = 1.
    BET_WRITE even = Bet(BET_KIND_DRAGON_TIGER, 3, false);
    even.place = 6;
    even.dtKind = DT_ODD_EVEN;
    even.even = 1;
    BET_WRITE tiger = Bet(BET_KIND_DRAGON_TIGER, 3, true);
    tiger.place = 2;
    tiger.dtKind = DT_DRAGON_TIGER;
    tiger.dragon = 0;
    tiger.even = 1;
    ExpectBets({even, tiger});
    ExpectPlaced(2 * 3 * kGoldPerUnit);
}

TEST_F(Betting, SumBetsGoOutClassesFirst)
{
    Press(kTabSum);
    ASSERT_EQ(Peer().Tab(), BET_KIND_SUM);
    PressCell(Peer().ExactSumCell(27));
    PressCell(Peer().SumClassCell(3));  // 13 to 20
    Type("7");
    Confirm();

    BET_WRITE range = Bet(BET_KIND_SUM, 7, false);
    range.sumKind = SUM_RANGE;
    range.sumRange = SUM_RANGE_13_20;
    BET_WRITE exact = Bet(BET_KIND_SUM, 7, true);
    exact.sumKind = SUM_EXACT;
    exact.sumRange = SUM_RANGE_13_20;
    exact.sumValue = 27;
    ExpectBets({range, exact});
    ExpectPlaced(2 * 7 * kGoldPerUnit);
}

}  // namespace
