/*
 * Drives a practice server inside the test process, with a clock that moves just when a test calls
 * Advance, and checks the messages it sends back. The fixture builds a server with fixed rules,
 * enters one player whose sink is an inbox, and empties that inbox, so a test sees what its own
 * steps cause. Requests go in through Receive as the raw bytes of a record, and answers are read
 * from the inbox by sub command. A bet's life runs across these calls: it is placed while the
 * period is open, settled at the draw, and claimed from a row of the page last sent.
 */
#include "server/PracticeServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "server/Settlement.h"
#include "tests/server/BetBuilders.h"
#include "tests/server/Inbox.h"

namespace server {
namespace {

using namespace server::testing;

// Periods of the tests: open 0..10 s, closed 10..16 s with the draw at 12 s, and so on.
PracticeServer::Options Rules(int32_t startGold = 10000000)
{
    PracticeServer::Options options;
    options.openSeconds = 10;
    options.closedSeconds = 6;
    options.drawDelaySeconds = 2;
    // With a fixed seed the draws are the same in every run. ClaimKeepsGoldWithinTheLimit depends
    // on this to learn the winning car from a second server.
    options.seed = 7;
    options.seedSet = true;
    options.startGold = startGold;
    return options;
}

// These follow from Rules() and must change with it: the close comes after 10 s open, the draw 2 s
// later, the next opening after 6 s closed. The first period starts at 0, so kPeriodMs equals
// kNextOpenMs, and kPeriodMs + kDrawMs = 28000 is the draw of period 12.
constexpr uint64_t kCloseMs = 10000;
constexpr uint64_t kDrawMs = 12000;
constexpr uint64_t kNextOpenMs = 16000;
constexpr uint64_t kPeriodMs = 16000;

// Sorts a copy of the ten places and wants car i + 1 at index i, so a repeated, absent or out of
// range car fails. An order with car 1 twice and no car 2 fails at index 1.
bool IsPermutation(const GAMENUM& draw)
{
    std::vector<int> cars(draw.order, draw.order + 10);
    std::sort(cars.begin(), cars.end());
    for (int i = 0; i < 10; ++i)
        if (cars[i] != i + 1)
            return false;
    return true;
}

// strnlen stops at the end of the field, so a text that fills it without a terminating zero is
// still read within bounds.
std::string Text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

class PracticeServerTest : public ::testing::Test {
protected:
    // Entry messages are cleared, so tests that check them build their own server. mNow is not set
    // back here, so a test that wants other rules calls this before it moves the clock.
    void Start(const PracticeServer::Options& options)
    {
        mServer = std::make_unique<PracticeServer>(options);
        mServer->Advance(0);
        mPlayer = mServer->AddPlayer(mInbox.Sink());
        mInbox.Clear();
    }

    void SetUp() override { Start(Rules()); }

    // Sends exactly sizeof record bytes under main command 100. Record has to be a plain struct
    // laid out as on the wire, since its memory goes out as it is.
    template <typename Record>
    void Send(uint16_t subCmd, const Record& record)
    {
        mServer->Receive(mPlayer, 100, subCmd, reinterpret_cast<const uint8_t*>(&record), sizeof record);
    }

    void Request(uint16_t subCmd) { mServer->Receive(mPlayer, 100, subCmd, nullptr, 0); }

    // keyid counts rows from 1 on the record page last sent, so callers holding an index into
    // page.result pass index + 1.
    void Claim(int32_t keyid)
    {
        CMD_GF_ZLVR_ClaimPrize_S claim{};
        claim.keyid = keyid;
        Send(SUB_GF_CLAIM_PRIZE, claim);
    }

    // Sends the bets as one place-bets batch for the current period.
    void PlaceBatch(std::vector<BET_WRITE> bets)
    {
        for (std::size_t i = 0; i < bets.size(); ++i) {
            // Period 0 stands for a bet built without a period, and it gets the current one. A
            // test that wants a wrong or fixed period sets it beforehand and it is kept.
            if (bets[i].period == 0)
                bets[i].period = mServer->Period();
            // The server answers a batch once the record marked 1 arrives, so just the final
            // record may carry the mark.
            bets[i].lastInBatch = i + 1 == bets.size() ? 1 : 0;
            Send(SUB_GF_PLACE_BET, bets[i]);
        }
    }

    // Moves the clock in steps of 100 ms, as frames would.
    void RunTo(uint64_t ms)
    {
        // The min makes the last step land exactly on ms, and a time at or before mNow does
        // nothing. RunTo(kDrawMs) after RunTo(kDrawMs - 100) is therefore a single step, from
        // 11900 to 12000.
        while (mNow < ms) {
            mNow = std::min(ms, mNow + 100);
            mServer->Advance(mNow);
        }
    }

    // Whatever the draw, exactly two of these twelve bets win: one of the ten singles on place 1,
    // and one of odd or even. The winnings are then fixed although the winner is not. At one unit
    // each the batch costs 12 * 10000 = 120000.
    std::vector<BET_WRITE> CoverFirstPlaceAndParity()
    {
        std::vector<BET_WRITE> bets;
        for (int car = 1; car <= 10; ++car)
            bets.push_back(SingleBet(1, car));
        bets.push_back(SumBet(SUM_ODD_EVEN, 1));
        bets.push_back(SumBet(SUM_ODD_EVEN, 0));
        return bets;
    }

    std::unique_ptr<PracticeServer> mServer;
    PracticeServer::PlayerId mPlayer = 0;
    Inbox mInbox;
    // The time RunTo has reached. Tests that call Advance on the server directly do not update it,
    // so the two ways should not be mixed within a test.
    uint64_t mNow = 0;
};

TEST_F(PracticeServerTest, EnteringSendsSceneHistoryAndFirstPagesByteForByte)
{
    // A server of its own is needed, because the fixture has already cleared what its player got
    // on entering.
    PracticeServer server(Rules());
    server.Advance(0);
    Inbox inbox;
    server.AddPlayer(inbox.Sink());

    // The scene is listed here as 0, although the message itself carries main command 101 and sub
    // command 100, as checked below. Then come ten past draws one by one, the page of draws, and
    // the page of bets.
    std::vector<uint16_t> expected = {0};
    expected.insert(expected.end(), 10, SUB_GF_HISTORY_RESULT);
    expected.push_back(SUB_GF_HISTORY_PAGE);
    expected.push_back(SUB_GF_BET_RECORD_PAGE);
    ASSERT_EQ(inbox.Subs(), expected);

    const Message& scene = inbox.messages[0];
    EXPECT_EQ(scene.mainCmd, 101);
    EXPECT_EQ(scene.subCmd, 100);
    // Numbers are little-endian: 80 96 98 00 is 0x00989680, or 10,000,000. The name takes the
    // first 32 bytes, padded with zeros. The period is 11 because the server starts with ten draws
    // already made, those of periods 1 to 10.
    const std::vector<uint8_t> sceneBytes = {
        0xcd, 0xe6, 0xbc, 0xd2, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // "玩家1" in code page 936
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x80, 0x96, 0x98, 0x00,   // gold 10,000,000
        0, 0, 0, 0,               // second amount
        11, 0, 0, 0,              // period
        10, 0, 0, 0,              // countdown
        1, 0, 0, 0,               // open
    };
    EXPECT_EQ(scene.payload, sceneBytes);

    const auto history = inbox.All<GAMENUM>(SUB_GF_HISTORY_RESULT);
    const auto page = inbox.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.count, 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].period, i + 1) << "oldest first";
        EXPECT_EQ(history[i].shown, 1);
        EXPECT_TRUE(IsPermutation(history[i]));
        EXPECT_EQ(std::memcmp(&page.draws[i], &history[9 - i], sizeof(GAMENUM)), 0) << "the page is newest first";
    }
    // The page has room for more than the ten draws made so far, and the slot after the last must
    // be all zero.
    const GAMENUM none{};
    EXPECT_EQ(std::memcmp(&page.draws[10], &none, sizeof none), 0);

    std::vector<uint8_t> emptyPage(sizeof(CMD_GF_ZLVR_BetRecordPage_C), 0);
    emptyPage[4] = 1;  // page 1, no rows
    EXPECT_EQ(inbox.messages.back().payload, emptyPage);
}

TEST_F(PracticeServerTest, SceneCountdownIsTheWholeSecondsLeft)
{
    struct Case {
        uint64_t enterMs;
        int32_t state;
        int32_t period;
        int32_t countdown;
    };
    // The time left is rounded up to whole seconds. At 3500 ms, 6500 ms remain and 7 is sent; at
    // 9999 ms a single millisecond still counts as 1. At 10000 ms the count is already that of the
    // closed time, 6, so 0 is not seen at a change.
    const Case cases[] = {
        {0, PERIOD_STATE_OPEN, 11, 10},   {3500, PERIOD_STATE_OPEN, 11, 7},    {9999, PERIOD_STATE_OPEN, 11, 1},
        {10000, PERIOD_STATE_CLOSED, 11, 6}, {12500, PERIOD_STATE_CLOSED, 11, 4}, {16000, PERIOD_STATE_OPEN, 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enterMs);
        PracticeServer server(Rules());
        server.Advance(0);
        server.Advance(c.enterMs);
        Inbox inbox;
        server.AddPlayer(inbox.Sink());
        const auto scene = As<CMD_GF_ZLVR_GameScene_C>(inbox.messages.at(0));
        EXPECT_EQ(scene.periodState, c.state);
        EXPECT_EQ(scene.period, c.period);
        EXPECT_EQ(scene.countdown, c.countdown);
    }
}

TEST_F(PracticeServerTest, PeriodStateGoesOutOnceASecondAndOnEveryChange)
{
    struct Event {
        uint64_t ms;
        uint16_t subCmd;
        int32_t state;
        int32_t period;
        int32_t countdown;
    };
    std::vector<Event> seen;
    // Steps the server directly instead of through RunTo, so that each message can be noted with
    // the time of the step that caused it. Messages of other kinds, such as the winning table, are
    // passed over.
    for (uint64_t ms = 100; ms <= kNextOpenMs; ms += 100) {
        mServer->Advance(ms);
        for (const Message& m : mInbox.messages) {
            if (m.subCmd == SUB_GF_PERIOD_STATE) {
                const auto state = As<CMD_GF_ZLVR_PeriodState_C>(m);
                seen.push_back({ms, m.subCmd, state.periodState, state.period, state.countdown});
            } else if (m.subCmd == SUB_GF_DRAW_RESULT) {
                seen.push_back({ms, m.subCmd, 0, As<GAMENUM>(m).period, 0});
            }
        }
        mInbox.Clear();
    }
    // At 10 s and 16 s the change of state takes the place of that second's tick, so one message
    // goes out and not two. At 12 s the draw comes before the tick, whose countdown is 16 - 12 =
    // 4.
    std::vector<Event> expected;
    for (int s = 1; s <= 9; ++s)
        expected.push_back({1000u * s, SUB_GF_PERIOD_STATE, PERIOD_STATE_OPEN, 11, 10 - s});
    expected.push_back({10000, SUB_GF_PERIOD_STATE, PERIOD_STATE_CLOSED, 11, 6});
    expected.push_back({11000, SUB_GF_PERIOD_STATE, PERIOD_STATE_CLOSED, 11, 5});
    expected.push_back({12000, SUB_GF_DRAW_RESULT, 0, 11, 0});
    for (int s = 12; s <= 15; ++s)
        expected.push_back({1000u * s, SUB_GF_PERIOD_STATE, PERIOD_STATE_CLOSED, 11, 16 - s});
    expected.push_back({16000, SUB_GF_PERIOD_STATE, PERIOD_STATE_OPEN, 12, 10});
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].ms, expected[i].ms);
        EXPECT_EQ(seen[i].subCmd, expected[i].subCmd);
        EXPECT_EQ(seen[i].state, expected[i].state);
        EXPECT_EQ(seen[i].period, expected[i].period);
        EXPECT_EQ(seen[i].countdown, expected[i].countdown);
    }
}

TEST_F(PracticeServerTest, ClockJumpSendsOnlyTheNewestSecondButEveryChange)
{
    // Seconds 1 to 4 are skipped. With 4500 ms left the one message says 5.
    mServer->Advance(5500);
    auto states = mInbox.All<CMD_GF_ZLVR_PeriodState_C>(SUB_GF_PERIOD_STATE);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].countdown, 5);
    mInbox.Clear();

    // This jump passes the close, the draw and several seconds. The close is still reported with
    // its full 6 s, then the draw and its winnings, and last the newest second: 16000 - 13500 =
    // 2500 ms, sent as 3.
    mServer->Advance(13500);
    EXPECT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_PERIOD_STATE, SUB_GF_DRAW_RESULT, SUB_GF_WINNING_BETS,
                                                    SUB_GF_PERIOD_STATE}));
    states = mInbox.All<CMD_GF_ZLVR_PeriodState_C>(SUB_GF_PERIOD_STATE);
    EXPECT_EQ(states[0].periodState, PERIOD_STATE_CLOSED);
    EXPECT_EQ(states[0].countdown, 6);
    EXPECT_EQ(states[1].countdown, 3);

    mInbox.Clear();
    mServer->Advance(13000);  // backwards: ignored
    EXPECT_TRUE(mInbox.messages.empty());
}

TEST_F(PracticeServerTest, AcceptedBatchIsChargedAndRecordedNewestFirst)
{
    // Six units at 10000 each cost 60000, which leaves 9,940,000, or 0x0097ac20, in the gold
    // message below.
    PlaceBatch({SingleBet(3, 7, 2), DragonTigerBet(DT_BIG_SMALL, 2, 1), SumBet(SUM_EXACT, 9, 3)});
    ASSERT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_BET_PLACED, SUB_GF_GOLD_UPDATE_A, SUB_GF_BET_RECORD_PAGE}));
    EXPECT_TRUE(mInbox.messages[0].payload.empty());
    EXPECT_EQ(mInbox.messages[1].payload, (std::vector<uint8_t>{0x20, 0xac, 0x97, 0x00, 0, 0, 0, 0}))
        << "gold 9,940,000, won 0";
    EXPECT_EQ(mServer->Gold(mPlayer), 9940000);

    const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    EXPECT_EQ(page.rowCount, 3);
    EXPECT_EQ(page.page, 1);
    const char* texts[] = {"精准和值9", "龙虎 第2名 大", "单注 第3名7号车"};
    const char* amounts[] = {"3注", "1注", "2注"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.result[i], RECORD_RESULT_NOT_DRAWN);
        EXPECT_EQ(Text(page.betText[i]), texts[i]);
        EXPECT_EQ(Text(page.amountText[i]), amounts[i]);
        EXPECT_EQ(Text(page.periodText[i]), "11");
        EXPECT_EQ(page.rowFlag[i], 0);
    }
    // Blanks the cells checked above in a copy and compares what is left with a zeroed page, byte
    // for byte. This catches stray bytes in unused rows and padding. Text is compared only up to
    // its terminator, so bytes behind it are not covered.
    CMD_GF_ZLVR_BetRecordPage_C rest = page;
    for (int i = 0; i < 3; ++i) {
        rest.result[i] = 0;
        std::memset(rest.betText[i], 0, 64);
        std::memset(rest.amountText[i], 0, 16);
        std::memset(rest.periodText[i], 0, 16);
    }
    CMD_GF_ZLVR_BetRecordPage_C zero{};
    zero.rowCount = 3;
    zero.page = 1;
    EXPECT_EQ(std::memcmp(&rest, &zero, sizeof zero), 0) << "rows past rowCount and every pad stay zero";
}

TEST_F(PracticeServerTest, BatchTheGoldCannotCoverIsRefusedWhole)
{
    Start(Rules(50000));
    // Six units cost 60000 and the player has 50000. The first two bets alone would fit, at 40000,
    // yet none may be taken.
    PlaceBatch({SingleBet(1, 1, 2), SingleBet(1, 2, 2), SingleBet(1, 3, 2)});
    EXPECT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_GOLD_NOT_ENOUGH}));
    EXPECT_TRUE(mInbox.messages[0].payload.empty());
    EXPECT_EQ(mServer->Gold(mPlayer), 50000);
    mInbox.Clear();

    // Five units cost exactly the 50000 left, so a batch may bring the gold down to 0.
    PlaceBatch({SingleBet(1, 1, 2), SingleBet(1, 2, 3)});
    EXPECT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_BET_PLACED, SUB_GF_GOLD_UPDATE_A, SUB_GF_BET_RECORD_PAGE}));
    EXPECT_EQ(mServer->Gold(mPlayer), 0);
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).rowCount, 2);
}

TEST_F(PracticeServerTest, UnsoundRecordsAreDroppedWithoutAnAnswer)
{
    struct Case {
        const char* name;
        BET_WRITE bet;
    };
    // Each case spoils one thing in a bet that is otherwise sound, so that nothing else can
    // explain why it is dropped.
    BET_WRITE noKind = SingleBet(1, 1);
    noKind.kind = 0;
    // Kept out of the table, because the loop sets lastInBatch to 1 and would wipe out the very
    // value under test. It is sent on its own further down.
    BET_WRITE lastTwo = SingleBet(1, 1);
    lastTwo.lastInBatch = 2;
    const Case cases[] = {
        {"kind 0", noKind},
        {"car 11", SingleBet(1, 11)},
        {"combo cars repeat", ComboBet(COMBO_TOP2, {4, 4})},
        {"dragon at place 6", DragonTigerBet(DT_DRAGON_TIGER, 6, 1)},
        {"exact sum 28", SumBet(SUM_EXACT, 28)},
        {"units 101", SingleBet(1, 1, 101)},
        {"next period", SingleBet(1, 1, 1, 12)},
        {"earlier period", SingleBet(1, 1, 1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BET_WRITE bet = c.bet;
        // Without the right period the bet would be dropped for that reason and hide the one
        // named. The two period cases bring their own value, 12 or 10, and keep it.
        if (bet.period == 0)
            bet.period = 11;
        bet.lastInBatch = 1;
        Send(SUB_GF_PLACE_BET, bet);
        EXPECT_TRUE(mInbox.messages.empty());
    }
    // Records of the wrong size are not even looked at.
    BET_WRITE sound = SingleBet(1, 1, 1, 11);
    sound.lastInBatch = 1;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&sound);
    for (const std::size_t size : {std::size_t{0}, std::size_t{115}}) {
        mServer->Receive(mPlayer, 100, SUB_GF_PLACE_BET, bytes, size);
        mServer->Receive(mPlayer, 100, SUB_GF_CHASE_BET, bytes, size);
    }
    // The copy gives the record a real extra byte, so the size passed matches memory that exists.
    // The send after it has the right size but a wrong main command, 7.
    std::vector<uint8_t> longer(bytes, bytes + sizeof sound);
    longer.push_back(0);
    mServer->Receive(mPlayer, 100, SUB_GF_PLACE_BET, longer.data(), longer.size());
    mServer->Receive(mPlayer, 7, SUB_GF_PLACE_BET, bytes, sizeof sound);
    lastTwo.period = 11;
    Send(SUB_GF_PLACE_BET, lastTwo);
    EXPECT_TRUE(mInbox.messages.empty());
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000);

    // Silence alone does not prove that nothing was stored, so the test also asks for the player's
    // records and expects the tag that says there are none.
    Request(SUB_GF_QUERY_CHASE);
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_UserBetRecord_C>(SUB_GF_CHASE_RECORD).tag, CHASE_RECORD_NONE);
}

TEST_F(PracticeServerTest, UnsoundLastRecordStillEndsItsBatch)
{
    BET_WRITE first = SingleBet(2, 2, 1, 11);
    // Car 0 makes the record unsound, but its end mark still counts: the sound bet before it is
    // placed and the page shows one row. The next batch then starts fresh and adds just its own
    // row, for 20000 in all.
    BET_WRITE broken = SingleBet(2, 0, 1, 11);
    broken.lastInBatch = 1;
    Send(SUB_GF_PLACE_BET, first);
    Send(SUB_GF_PLACE_BET, broken);
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).rowCount, 1);
    mInbox.Clear();
    PlaceBatch({SingleBet(3, 3)});
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).rowCount, 2);
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000 - 20000);
}

TEST_F(PracticeServerTest, BatchOverTheLimitIsDroppedWhole)
{
    PlaceBatch(std::vector<BET_WRITE>(PracticeServer::kBatchLimit + 1, SingleBet(1, 1)));
    EXPECT_TRUE(mInbox.messages.empty());
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000);
    // A full batch of 100 right after the refused one shows that nothing was left over from it:
    // the gold falls by 100 * 10000 and no more.
    PlaceBatch(std::vector<BET_WRITE>(PracticeServer::kBatchLimit, SingleBet(1, 1)));
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A).gold, 10000000 - 100 * 10000);
}

TEST_F(PracticeServerTest, BatchStillOpenAtTheCloseIsDiscarded)
{
    // Sent without an end mark, so the batch is still waiting when the period closes.
    Send(SUB_GF_PLACE_BET, SingleBet(1, 1, 1, 11));
    RunTo(kCloseMs);
    mInbox.Clear();
    BET_WRITE late = SingleBet(1, 2, 1, 11);
    late.lastInBatch = 1;
    Send(SUB_GF_PLACE_BET, late);
    EXPECT_TRUE(mInbox.messages.empty());

    RunTo(kNextOpenMs);
    mInbox.Clear();
    // A single row for period 12 and a charge of 10000 show that the bet from before the close was
    // neither placed late nor carried over into the new period.
    PlaceBatch({SingleBet(1, 3)});
    const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    EXPECT_EQ(page.rowCount, 1);
    EXPECT_EQ(Text(page.periodText[0]), "12");
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000 - 10000);
}

TEST_F(PracticeServerTest, DrawSettlesEveryBetAndReportsTheWinnings)
{
    PlaceBatch(CoverFirstPlaceAndParity());
    // Stops one step short of the draw and clears the inbox, so that the messages left are those
    // of the draw step alone and their order can be checked.
    RunTo(kDrawMs - 100);
    mInbox.Clear();
    RunTo(kDrawMs);
    ASSERT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_DRAW_RESULT, SUB_GF_WINNING_BETS, SUB_GF_BET_RECORD_PAGE,
                                                    SUB_GF_PERIOD_STATE}));
    const GAMENUM draw = mInbox.Only<GAMENUM>(SUB_GF_DRAW_RESULT);
    EXPECT_EQ(draw.period, 11);
    EXPECT_EQ(draw.shown, 0);
    ASSERT_TRUE(IsPermutation(draw));
    const int winner = draw.order[0];
    const bool odd = (draw.order[0] + draw.order[1] + draw.order[2]) % 2 == 1;

    const auto winnings = mInbox.Only<CMD_GF_ZLVR_WinningBets_C>(SUB_GF_WINNING_BETS);
    // One unit on a place pays 98000 and one on odd or even pays 19500. Both always hit once here,
    // so the total is 117500 for any draw.
    EXPECT_EQ(winnings.totalWon, 98000 + 19500);
    // The winning table lists bets in the order they were placed, the single before the sum, while
    // the record page below runs newest first.
    EXPECT_EQ(Text(winnings.betText[0]), "单注 第1名" + std::to_string(winner) + "号车");
    EXPECT_EQ(Text(winnings.countText[0]), "1注");
    EXPECT_EQ(Text(winnings.amountText[0]), "98000");
    EXPECT_EQ(Text(winnings.betText[1]), odd ? "和值 单" : "和值 双");
    EXPECT_EQ(Text(winnings.amountText[1]), "19500");
    for (int row = 2; row < 10; ++row) {
        EXPECT_EQ(winnings.betText[row][0], 0);
        EXPECT_EQ(winnings.countText[row][0], 0);
        EXPECT_EQ(winnings.amountText[row][0], 0);
    }

    // Page 1 holds the eleven newest: even, odd, then the singles on cars 10 down to 2.
    const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    ASSERT_EQ(page.rowCount, 11);
    EXPECT_EQ(page.result[0], odd ? 0 : 19500);
    EXPECT_EQ(page.result[1], odd ? 19500 : 0);
    for (int row = 2; row < 11; ++row) {
        // Row 2 is car 10 and row 10 is car 2. Car 1, the first bet placed, falls to page 2, so
        // when it wins no single on this page shows a prize.
        const int car = 12 - row;
        SCOPED_TRACE(car);
        EXPECT_EQ(page.result[row], car == winner ? 98000 : 0);
    }
}

TEST_F(PracticeServerTest, PlayerWithoutBetsGetsAnEmptyWinningTable)
{
    Inbox other;
    mServer->AddPlayer(other.Sink());
    PlaceBatch(CoverFirstPlaceAndParity());
    other.Clear();
    RunTo(kDrawMs);
    auto subs = other.Subs();
    // RunTo also brings a period state for each second passed, which would drown the messages of
    // the draw. What is left shows that a player without bets gets no record page, but does get a
    // winning table, all zero.
    subs.erase(std::remove(subs.begin(), subs.end(), SUB_GF_PERIOD_STATE), subs.end());
    EXPECT_EQ(subs, (std::vector<uint16_t>{SUB_GF_DRAW_RESULT, SUB_GF_WINNING_BETS}));
    const auto winnings = other.Only<CMD_GF_ZLVR_WinningBets_C>(SUB_GF_WINNING_BETS);
    const CMD_GF_ZLVR_WinningBets_C zero{};
    EXPECT_EQ(std::memcmp(&winnings, &zero, sizeof zero), 0);
    EXPECT_EQ(other.Only<GAMENUM>(SUB_GF_DRAW_RESULT).period, 11);
}

TEST_F(PracticeServerTest, PrizeIsCreditedOnceAndThenShownClaimed)
{
    PlaceBatch(CoverFirstPlaceAndParity());
    mInbox.Clear();
    RunTo(kDrawMs);
    const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    const int64_t goldAfterBets = 10000000 - 12 * 10000;
    int won = -1;
    int lost = -1;
    // Takes the first winning and the first losing row. Both exist for any draw, since rows 0 and
    // 1 are even and odd and one of them wins, so the prize found is 19500.
    for (int row = 0; row < page.rowCount; ++row) {
        if (page.result[row] > 0 && won < 0)
            won = row;
        if (page.result[row] == 0 && lost < 0)
            lost = row;
    }
    ASSERT_GE(won, 0);
    ASSERT_GE(lost, 0);
    const int32_t prize = page.result[won];

    mInbox.Clear();
    Claim(won + 1);
    ASSERT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_GOLD_UPDATE_A, SUB_GF_BET_RECORD_PAGE}));
    // gold.won is the sum this claim credited, not a running total. With a prize of 19500 the gold
    // goes from 9,880,000 to 9,899,500.
    auto gold = mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A);
    EXPECT_EQ(gold.gold, goldAfterBets + prize);
    EXPECT_EQ(gold.won, prize);
    auto after = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    EXPECT_EQ(after.result[won], RECORD_RESULT_CLAIMED);

    struct Case {
        const char* name;
        int32_t keyid;
        bool answered;
        int32_t resultAfter;  // of the row claimed, on the page that answers
    };
    // Rows 1 to 11 are answered even when there is nothing to pay, with won at 0 and the page
    // again. Numbers outside that range get no answer at all.
    const Case cases[] = {
        {"the same row again", won + 1, true, RECORD_RESULT_CLAIMED},
        {"a lost row", lost + 1, true, 0},
        {"row 0", 0, false, 0},
        {"row 12", 12, false, 0},
        {"row -1", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mInbox.Clear();
        Claim(c.keyid);
        if (!c.answered) {
            EXPECT_TRUE(mInbox.messages.empty());
            continue;
        }
        gold = mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A);
        EXPECT_EQ(gold.gold, goldAfterBets + prize);
        EXPECT_EQ(gold.won, 0);
        EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).result[c.keyid - 1], c.resultAfter);
    }
    EXPECT_EQ(mServer->Gold(mPlayer), goldAfterBets + prize);

    // A bet not drawn yet has nothing to claim and stays to be drawn.
    RunTo(kNextOpenMs);
    // The new bet is row 1 of the page, ahead of the twelve older ones. Claiming it must not mark
    // it as claimed, or its later prize would be lost.
    PlaceBatch({SingleBet(1, 1)});
    mInbox.Clear();
    Claim(1);
    gold = mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A);
    EXPECT_EQ(gold.won, 0);
    EXPECT_EQ(gold.gold, goldAfterBets + prize - 10000);
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).result[0], RECORD_RESULT_NOT_DRAWN);
    mInbox.Clear();
    mServer->Receive(mPlayer, 100, SUB_GF_CLAIM_PRIZE, nullptr, 0);
    EXPECT_TRUE(mInbox.messages.empty());
}

TEST_F(PracticeServerTest, ClaimNamesARowOfThePageLastSent)
{
    PlaceBatch(CoverFirstPlaceAndParity());
    RunTo(kDrawMs);
    const GAMENUM draw = mInbox.Only<GAMENUM>(SUB_GF_DRAW_RESULT);
    mInbox.Clear();
    // Twelve bets fill page 1 with eleven rows and leave one, the first placed, for page 2.
    // Claim(1) now has to mean this bet on car 1, not row 1 of page 1.
    Request(SUB_GF_BET_RECORD_NEXT);
    const auto second = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    ASSERT_EQ(second.page, 2);
    ASSERT_EQ(second.rowCount, 1);
    EXPECT_EQ(Text(second.betText[0]), "单注 第1名1号车");
    mInbox.Clear();
    Claim(1);
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A).won, draw.order[0] == 1 ? 98000 : 0);
    mInbox.Clear();
    // Row 2 is a valid row number but lies past rowCount, so it is answered with nothing won,
    // unlike row 12, which is met with silence.
    Claim(2);  // no such row on this page
    EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A).won, 0);
}

TEST_F(PracticeServerTest, ClaimKeepsGoldWithinTheLimit)
{
    // The same seed gives the same draws: a twin server tells which car will win.
    PracticeServer twin(Rules());
    twin.Advance(0);
    Inbox twinInbox;
    twin.AddPlayer(twinInbox.Sink());
    // The twin jumps to the draw in one call while the fixture's server goes there in steps of 100
    // ms. The draw must not depend on how the clock is moved.
    twin.Advance(kDrawMs);
    const int winner = twinInbox.Only<GAMENUM>(SUB_GF_DRAW_RESULT).order[0];

    Start(Rules(1995000000));
    // The two bets cost 2,000,000 and leave 1,993,000,000. Each wins 100 * 98000 = 9,800,000, more
    // than the 7,000,000 still free below the limit of 2,000,000,000.
    PlaceBatch({SingleBet(1, winner, 100), SingleBet(1, winner, 100)});
    mInbox.Clear();
    RunTo(kDrawMs);
    const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    ASSERT_EQ(page.result[0], 9800000);
    ASSERT_EQ(page.result[1], 9800000);

    struct Case {
        int32_t keyid;
        int32_t gold;
        int32_t won;
    };
    // The part of a prize above the limit is not kept for later: the first claim credits 7,000,000
    // of 9,800,000 and the bet counts as claimed, as does the second, which credits nothing.
    const Case cases[] = {
        {1, 2000000000, 7000000},   // 1,993,000,000 + 9,800,000 passes the limit
        {2, 2000000000, 0},         // at the limit nothing more is credited
        {2, 2000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyid);
        mInbox.Clear();
        Claim(c.keyid);
        const auto gold = mInbox.Only<CMD_GF_ZLVR_UserGold_C>(SUB_GF_GOLD_UPDATE_A);
        EXPECT_EQ(gold.gold, c.gold);
        EXPECT_EQ(gold.won, c.won);
        EXPECT_EQ(mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE).result[c.keyid - 1],
                  RECORD_RESULT_CLAIMED);
    }
}

TEST_F(PracticeServerTest, BetRecordPagingStopsAtBothEnds)
{
    struct Step {
        uint16_t request;
        int page;
        int rows;
    };
    const Step empty[] = {{SUB_GF_BET_RECORD_PREV, 1, 0}, {SUB_GF_BET_RECORD_NEXT, 1, 0}};
    for (const Step& step : empty) {
        mInbox.Clear();
        Request(step.request);
        const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
        EXPECT_EQ(page.page, step.page);
        EXPECT_EQ(page.rowCount, step.rows);
    }

    std::vector<BET_WRITE> bets;
    // Bet i has i units, so the amount text alone tells which bet a row holds. The place, 1 + i %
    // 10, stays within 1 to 10: i = 9 gives 10 and i = 10 gives 1. The 23 bets make pages of 11,
    // 11 and 1 rows.
    for (int i = 1; i <= 23; ++i)
        bets.push_back(SingleBet(1 + i % 10, 1, i));
    PlaceBatch(bets);
    const Step steps[] = {
        {SUB_GF_BET_RECORD_NEXT, 2, 11}, {SUB_GF_BET_RECORD_NEXT, 3, 1}, {SUB_GF_BET_RECORD_NEXT, 3, 1},
        {SUB_GF_BET_RECORD_PREV, 2, 11}, {SUB_GF_BET_RECORD_PREV, 1, 11}, {SUB_GF_BET_RECORD_PREV, 1, 11},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        mInbox.Clear();
        Request(step.request);
        const auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
        EXPECT_EQ(page.page, step.page);
        ASSERT_EQ(page.rowCount, step.rows);
        // Newest first: the first row of page p is bet 23 - 11 (p - 1).
        EXPECT_EQ(Text(page.amountText[0]), std::to_string(23 - 11 * (step.page - 1)) + "注");
    }
    mInbox.Clear();
    mServer->Receive(mPlayer, 100, SUB_GF_BET_RECORD_NEXT, reinterpret_cast<const uint8_t*>("x"), 1);
    EXPECT_TRUE(mInbox.messages.empty()) << "these requests carry no payload";
}

TEST_F(PracticeServerTest, PastDrawPagingStopsAtBothEnds)
{
    struct Step {
        uint16_t request;
        int page;
        int count;
        int32_t newest;
    };
    const Step start[] = {{SUB_GF_HISTORY_NEXT, 1, 10, 10}, {SUB_GF_HISTORY_PREV, 1, 10, 10}};
    for (const Step& step : start) {
        mInbox.Clear();
        Request(step.request);
        const auto page = mInbox.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
        EXPECT_EQ(page.page, step.page);
        EXPECT_EQ(page.count, step.count);
        EXPECT_EQ(page.draws[0].period, step.newest);
    }
    RunTo(kPeriodMs + kDrawMs);  // the draws of periods 11 and 12
    // Twelve draws now exist: page 1 holds periods 12 down to 2, and page 2 just period 1. A step
    // past either end sends the same page again.
    const Step steps[] = {
        {SUB_GF_HISTORY_NEXT, 2, 1, 1},
        {SUB_GF_HISTORY_NEXT, 2, 1, 1},
        {SUB_GF_HISTORY_PREV, 1, 11, 12},
        {SUB_GF_HISTORY_PREV, 1, 11, 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        mInbox.Clear();
        Request(step.request);
        const auto page = mInbox.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
        EXPECT_EQ(page.page, step.page);
        ASSERT_EQ(page.count, step.count);
        for (int i = 0; i < page.count; ++i)
            EXPECT_EQ(page.draws[i].period, step.newest - i);
    }
}

TEST_F(PracticeServerTest, PastDrawPageHidesTheNewDrawUntilTheNextPeriodOpens)
{
    RunTo(kDrawMs);
    mInbox.Clear();
    // Already on page 1, so this request is simply a way to have the page sent again.
    Request(SUB_GF_HISTORY_PREV);
    auto page = mInbox.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(page.draws[0].period, 11);
    EXPECT_EQ(page.draws[0].shown, 0);
    EXPECT_EQ(page.draws[1].shown, 1);
    // A player entering meanwhile races nothing: the page of its entry shows the order.
    Inbox entering;
    mServer->AddPlayer(entering.Sink());
    const auto entry = entering.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(entry.draws[0].period, 11);
    EXPECT_EQ(entry.draws[0].shown, 1);

    RunTo(kNextOpenMs);
    mInbox.Clear();
    Request(SUB_GF_HISTORY_PREV);
    page = mInbox.Only<CMD_GF_ZLVR_HistoryPage_C>(SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(page.draws[0].period, 11);
    EXPECT_EQ(page.draws[0].shown, 1);
}

TEST_F(PracticeServerTest, ChaseQueryWithoutRecordsSendsTheNoneTag)
{
    Request(SUB_GF_QUERY_CHASE);
    ASSERT_EQ(mInbox.messages.size(), 1u);
    // The tag sits at byte 108 of the 116, which is byte 44 of the bet that starts at byte 64. All
    // other bytes must be zero.
    std::vector<uint8_t> expected(116, 0);
    expected[108] = 0x12;
    expected[109] = 0x00;
    expected[110] = 0x11;
    expected[111] = 0xFF;
    EXPECT_EQ(mInbox.messages[0].subCmd, SUB_GF_CHASE_RECORD);
    EXPECT_EQ(mInbox.messages[0].payload, expected);
}

TEST_F(PracticeServerTest, ChaseQuerySendsEveryEarlierBetNewestFirst)
{
    BET_WRITE oddEven = DragonTigerBet(DT_ODD_EVEN, 3, 0, 4);
    oddEven.big = 1;  // left behind by an earlier record of the batch
    PlaceBatch({ComboBet(COMBO_TOP3, {4, 7, 1}, 2), oddEven});
    RunTo(kNextOpenMs);
    PlaceBatch({SumBet(SUM_RANGE, SUM_RANGE_6_12, 5)});
    mInbox.Clear();
    Request(SUB_GF_QUERY_CHASE);
    const auto records = mInbox.All<CMD_GF_ZLVR_UserBetRecord_C>(SUB_GF_CHASE_RECORD);
    ASSERT_EQ(records.size(), 3u);

    // The expected bets are built without the stray big flag, so the byte comparison below also
    // demands that the server clears fields the bet's kind does not use. Bets come back whether
    // drawn, as in period 11, or still open, as in period 12.
    BET_WRITE expected[3] = {SumBet(SUM_RANGE, SUM_RANGE_6_12, 5, 12), DragonTigerBet(DT_ODD_EVEN, 3, 0, 4, 11),
                             ComboBet(COMBO_TOP3, {4, 7, 1}, 2, 11)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expected[i].tag = 0;
        const auto& bytes = mInbox.messages[i].payload;
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.begin() + 64, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(std::memcmp(bytes.data() + 64, &expected[i], 52), 0);
        EXPECT_NE(records[i].tag, CHASE_RECORD_NONE);
    }
}

TEST_F(PracticeServerTest, ChaseBetIsPlacedForTheOpenPeriod)
{
    // No period is given, yet the bet lands in period 11 and is answered at once, without a batch.
    // Its 6 units cost 60000.
    BET_WRITE chase = ComboBet(COMBO_EXACT_TOP2, {3, 5}, 6);
    chase.tag = 0;
    Send(SUB_GF_CHASE_BET, chase);
    ASSERT_EQ(mInbox.Subs(), (std::vector<uint16_t>{SUB_GF_BET_PLACED, SUB_GF_GOLD_UPDATE_A, SUB_GF_BET_RECORD_PAGE}));
    auto page = mInbox.Only<CMD_GF_ZLVR_BetRecordPage_C>(SUB_GF_BET_RECORD_PAGE);
    EXPECT_EQ(Text(page.betText[0]), "组合 精准前二 3 5");
    EXPECT_EQ(Text(page.periodText[0]), "11");
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000 - 60000);

    mInbox.Clear();
    mServer->Receive(mPlayer, 100, SUB_GF_CHASE_BET, nullptr, 0);  // the empty chase send
    BET_WRITE unsound = chase;
    unsound.comboCars[1] = 3;
    Send(SUB_GF_CHASE_BET, unsound);
    RunTo(kCloseMs);
    mInbox.Clear();
    Send(SUB_GF_CHASE_BET, chase);
    EXPECT_TRUE(mInbox.messages.empty());
    // The unchanged gold covers all three sends since the first: the empty one, the one that
    // repeats car 3, and the one after the close.
    EXPECT_EQ(mServer->Gold(mPlayer), 10000000 - 60000);
}

TEST_F(PracticeServerTest, RecordsPastTheLimitDropTheOldestDrawnOnes)
{
    Start(Rules(2000000000));
    // The limit has to be a multiple of the batch limit, or these batches would leave room for one
    // more bet. Batch b has b + 1 units, so the oldest hundred bets are the ones with 1 unit.
    constexpr int kBatches = PracticeServer::kRecordLimit / PracticeServer::kBatchLimit;
    for (int b = 0; b < kBatches; ++b)
        PlaceBatch(std::vector<BET_WRITE>(PracticeServer::kBatchLimit, SingleBet(1, 1, b + 1)));
    mInbox.Clear();
    PlaceBatch({SingleBet(1, 1, 50)});
    EXPECT_TRUE(mInbox.messages.empty()) << "no room for another undrawn bet";

    RunTo(kNextOpenMs);
    // Period 11 is drawn by now, so its records may give way. Five new bets push out the five
    // oldest, which leaves 95 of those with 1 unit.
    PlaceBatch(std::vector<BET_WRITE>(5, SingleBet(2, 2, 99)));
    mInbox.Clear();
    Request(SUB_GF_QUERY_CHASE);
    const auto records = mInbox.All<CMD_GF_ZLVR_UserBetRecord_C>(SUB_GF_CHASE_RECORD);
    EXPECT_EQ(records.size(), PracticeServer::kRecordLimit);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const auto& r) { return r.units == 1; }),
              static_cast<long>(PracticeServer::kBatchLimit - 5));
    EXPECT_EQ(records.front().units, 99);
}

TEST(PracticeServerOptions, UnusableOptionsAreNamed)
{
    struct Case {
        const char* name;
        uint32_t open;
        uint32_t closed;
        uint32_t draw;
        int32_t gold;
        bool usable;
    };
    // The draw delay must be less than the closed time: 5 of 5 is refused, 0 of 1 is accepted.
    // Open time runs from 1 to 86400 seconds, and a start gold of 0 is allowed.
    const Case cases[] = {
        {"defaults", 60, 35, 2, 10000000, true},   {"shortest", 1, 1, 0, 0, true},
        {"no open time", 0, 35, 2, 100, false},    {"no closed time", 60, 0, 0, 100, false},
        {"draw at the end", 60, 5, 5, 100, false}, {"negative gold", 60, 35, 2, -1, false},
        {"a day", 86400, 86400, 2, 100, true},     {"over a day", 86401, 35, 2, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeServer::Options options;
        options.openSeconds = c.open;
        options.closedSeconds = c.closed;
        options.drawDelaySeconds = c.draw;
        options.startGold = c.gold;
        EXPECT_EQ(PracticeServer::CheckOptions(options).empty(), c.usable);
    }
    const PracticeServer::Options defaults;
    EXPECT_EQ(defaults.openSeconds, 60u);
    EXPECT_EQ(defaults.closedSeconds, 35u);
}

}  // namespace
}  // namespace server
