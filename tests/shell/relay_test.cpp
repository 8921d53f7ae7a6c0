/*
 * Feeds server messages to the game dialog and checks through a test peer what the client view
 * holds afterwards. Most go through the fixture's Message helper, while some call the dialog's
 * OnGameMessage or OnGameSceneMessage directly to control the buffer or the status. The two
 * entries judge size differently: a game record is accepted from its own size upwards, the scene
 * record at one exact size. Checks against starting values, such as 80000 gold, need a dialog that
 * no earlier message has changed, so the route and scene tables build a new one for each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "common/Protocol.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shell_test::MakePayload;
using shell_test::Payload;

class ServerRelay : public shell_test::ShellFixture {};

// The record is value-initialised first, so whatever the two assignments leave out goes over the
// wire as zero.
CMD_GF_ZLVR_UserGold_C Gold(int32_t gold, int32_t won)
{
    CMD_GF_ZLVR_UserGold_C record{};
    record.gold = gold;
    record.won = won;
    return record;
}

// Builds a scene whose second amount (777) and countdown (42) are fixed, while the caller picks
// the fields that vary.
CMD_GF_ZLVR_GameScene_C Scene(const char* nickname, int32_t gold, int32_t period, int32_t state)
{
    CMD_GF_ZLVR_GameScene_C record{};
    // Copying at most one byte less than the array leaves its last byte at the zero from the
    // initialisation, so even an overlong nickname stays terminated.
    std::strncpy(record.nickname, nickname, sizeof record.nickname - 1);
    record.gold = gold;
    record.secondAmount = 777;
    record.period = period;
    record.countdown = 42;
    record.periodState = state;
    return record;
}

// Pairs a sub-command with the smallest payload it must accept. A size of 0 switches off the
// too-short checks, as nothing can be shorter than an empty payload.
struct SizeCase {
    WORD subCommand;
    std::size_t recordSize;  // 0: a notice without a record
};

// Every sub-command of the game with the size of its record.
constexpr SizeCase kGameMessages[] = {
    {SUB_GF_GOLD_UPDATE_A, sizeof(CMD_GF_ZLVR_UserGold_C)},
    {SUB_GF_GOLD_UPDATE_B, sizeof(CMD_GF_ZLVR_UserGold_C)},
    {SUB_GF_PERIOD_STATE, sizeof(CMD_GF_ZLVR_PeriodState_C)},
    {SUB_GF_DRAW_RESULT, sizeof(GAMENUM)},
    {SUB_GF_BET_RECORD_PAGE, sizeof(CMD_GF_ZLVR_BetRecordPage_C)},
    {SUB_GF_HISTORY_RESULT, sizeof(GAMENUM)},
    {SUB_GF_WINNING_BETS, sizeof(CMD_GF_ZLVR_WinningBets_C)},
    {SUB_GF_CHASE_RECORD, sizeof(CMD_GF_ZLVR_UserBetRecord_C)},
    {SUB_GF_GOLD_NOT_ENOUGH, 0},
    {SUB_GF_BET_PLACED, 0},
    {SUB_GF_HISTORY_PAGE, sizeof(CMD_GF_ZLVR_HistoryPage_C)},
};

// A zeroed buffer of the given size, as a record of that sub-command could arrive. Zero is a
// sound value of every field the view reads.
Payload Zeros(std::size_t size)
{
    const std::vector<uint8_t> zeros(size, 0);
    return Payload(zeros.data(), size, size);
}

// Probes both sides of the size limit. For a record of n bytes, 0 and n - 1 are refused, n and n +
// 3 are accepted, so the size is a minimum and trailing bytes do no harm. Just the return value
// counts here, so the messages can share one dialog.
TEST_F(ServerRelay, AcceptsEachSubCommandFromItsRecordSizeOn)
{
    for (const SizeCase& c : kGameMessages) {
        SCOPED_TRACE(testing::Message() << "sub-command " << c.subCommand);
        // The guard also protects the subtraction below: recordSize is unsigned, so 0 - 1 would
        // wrap round to the largest size_t.
        if (c.recordSize > 0) {
            EXPECT_FALSE(Message(c.subCommand, Zeros(0)));
            EXPECT_FALSE(Message(c.subCommand, Zeros(c.recordSize - 1)));
        }
        EXPECT_TRUE(Message(c.subCommand, Zeros(c.recordSize)));
        EXPECT_TRUE(Message(c.subCommand, Zeros(c.recordSize + 3)));
    }
}

TEST_F(ServerRelay, RefusesSubCommandsOutsideTheGame)
{
    // 23 and 30 are requests of the client; 50 and 62 border the game's range.
    for (WORD subCommand : {WORD{0}, WORD{23}, WORD{30}, WORD{50}, WORD{62}, WORD{0xFFFF}}) {
        SCOPED_TRACE(testing::Message() << "sub-command " << subCommand);
        // A well-formed gold record with values unlike the starting ones: if one of these numbers
        // were taken for a gold update, the gold would turn from 80000 into 5 and the won amount
        // from 0 into 5.
        EXPECT_FALSE(Message(subCommand, MakePayload(Gold(5, 5))));
    }
    EXPECT_EQ(Peer().Gold(), 80000);
    EXPECT_EQ(Peer().WonAmount(), 0);
    EXPECT_TRUE(Sends().empty());
}

// A refused record must not be applied in part. The values sent differ from those of a fresh view,
// so even one copied field would show in the checks at the end.
TEST_F(ServerRelay, ShortPayloadLeavesTheViewAsItWas)
{
    CMD_GF_ZLVR_PeriodState_C state{};
    state.periodState = PERIOD_STATE_OPEN;
    state.period = 31;
    state.countdown = 20;
    // The second argument of MakePayload cuts the record, here by a single byte.
    EXPECT_FALSE(Message(SUB_GF_PERIOD_STATE, MakePayload(state, sizeof state - 1)));
    EXPECT_FALSE(Message(SUB_GF_GOLD_UPDATE_A, MakePayload(Gold(123, 0), 4)));
    GAMENUM draw{};
    draw.period = 31;
    EXPECT_FALSE(Message(SUB_GF_HISTORY_RESULT, MakePayload(draw, 40)));

    EXPECT_EQ(Peer().PeriodState(), PERIOD_STATE_CLOSED);
    EXPECT_EQ(Peer().Gold(), 80000);
    EXPECT_TRUE(Peer().DrawHistory().empty());
}

// The first 48 bytes do not make a page, even though the same page is accepted when it arrives
// whole. The text in row 1 shows that the rows came across as well as the page number.
TEST_F(ServerRelay, BetRecordPageNeedsTheWholePage)
{
    CMD_GF_ZLVR_BetRecordPage_C page{};
    page.rowCount = 2;
    page.page = 7;
    std::strcpy(page.betText[1], "x");
    EXPECT_FALSE(Message(SUB_GF_BET_RECORD_PAGE, MakePayload(page, 48)));
    EXPECT_EQ(Peer().BetRecordPage().page, 0);
    EXPECT_TRUE(Message(SUB_GF_BET_RECORD_PAGE, MakePayload(page)));
    EXPECT_EQ(Peer().BetRecordPage().page, 7);
    EXPECT_STREQ(Peer().BetRecordPage().betText[1], "x");
}

// One row of the routing table. The payload is a function so that it is built when its case runs,
// and arrived is a question that can be put to the view both before and after the message.
struct RouteCase {
    const char* name;
    WORD subCommand;
    std::function<Payload()> payload;
    std::function<bool(CZRKGameClientViewTestPeer&)> arrived;
};

// Each route gets a value that a fresh view does not hold, such as period 5150 or page 3. Two rows
// share SUB_GF_CHASE_RECORD: an ordinary record raises the count to 1, while one tagged
// CHASE_RECORD_NONE opens a popup and leaves the count at 0.
TEST_F(ServerRelay, EachSubCommandReachesItsOwnViewMember)
{
    const RouteCase cases[] = {
        {"draw result", SUB_GF_DRAW_RESULT,
         [] {
             GAMENUM draw{};
             draw.period = 5150;
             return MakePayload(draw);
         },
         [](CZRKGameClientViewTestPeer& peer) {
             return peer.DrawHistory().size() == 1 && peer.DrawHistory().front().period == 5150;
         }},
        {"bet-record page", SUB_GF_BET_RECORD_PAGE,
         [] {
             CMD_GF_ZLVR_BetRecordPage_C page{};
             page.page = 3;
             return MakePayload(page);
         },
         [](CZRKGameClientViewTestPeer& peer) { return peer.RecordPage() == 3; }},
        {"winning bets", SUB_GF_WINNING_BETS,
         [] {
             CMD_GF_ZLVR_WinningBets_C winning{};
             winning.totalWon = 195000;
             return MakePayload(winning);
         },
         [](CZRKGameClientViewTestPeer& peer) { return peer.WinningTotal() == 195000; }},
        {"chase record", SUB_GF_CHASE_RECORD,
         [] {
             CMD_GF_ZLVR_UserBetRecord_C record{};
             record.kind = BET_KIND_SINGLE;
             record.units = 2;
             return MakePayload(record);
         },
         [](CZRKGameClientViewTestPeer& peer) { return peer.ChaseRecordCount() == 1; }},
        {"no chase records", SUB_GF_CHASE_RECORD,
         [] {
             CMD_GF_ZLVR_UserBetRecord_C record{};
             record.tag = CHASE_RECORD_NONE;
             return MakePayload(record);
         },
         [](CZRKGameClientViewTestPeer& peer) { return peer.PopupNoChaseRecords() && peer.ChaseRecordCount() == 0; }},
        {"history page", SUB_GF_HISTORY_PAGE,
         [] {
             CMD_GF_ZLVR_HistoryPage_C page{};
             page.page = 4;
             return MakePayload(page);
         },
         [](CZRKGameClientViewTestPeer& peer) { return peer.HistoryPage() == 4; }},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        // Taken after NewDialog, so that it looks at the view of the new dialog and not at the one
        // of the previous case.
        CZRKGameClientViewTestPeer peer = Peer();
        // Without this check a condition that already holds in a fresh view would pass even if the
        // message went nowhere.
        ASSERT_FALSE(c.arrived(peer));
        EXPECT_TRUE(Message(c.subCommand, c.payload()));
        EXPECT_TRUE(c.arrived(peer));
    }
}

TEST_F(ServerRelay, BothGoldUpdatesHaveTheSameEffect)
{
    for (WORD subCommand : {SUB_GF_GOLD_UPDATE_A, SUB_GF_GOLD_UPDATE_B}) {
        SCOPED_TRACE(testing::Message() << "sub-command " << subCommand);
        ASSERT_TRUE(Message(subCommand, MakePayload(Gold(1234567, 0))));
        EXPECT_EQ(Peer().Gold(), 1234567);
        EXPECT_EQ(Peer().WonAmount(), 0);
        // Puts the gold back to 80000. Otherwise the second sub-command would find 1234567 already
        // in place and its check would pass without any effect.
        ASSERT_TRUE(Message(subCommand, MakePayload(Gold(80000, 0))));
    }
}

TEST_F(ServerRelay, ReadsOnlyTheRecordOfALongerPayload)
{
    // The filler is non-zero so that bytes read from beyond the record would change the result,
    // whereas zeros could pass unnoticed as a won amount of 0.
    std::vector<uint8_t> bytes(12, 0xEE);
    const CMD_GF_ZLVR_UserGold_C gold = Gold(500000, 0);
    std::memcpy(bytes.data(), &gold, sizeof gold);
    ASSERT_TRUE(mDialog->OnGameMessage(SUB_GF_GOLD_UPDATE_B, bytes.data(), static_cast<WORD>(bytes.size())));
    EXPECT_EQ(Peer().Gold(), 500000);
    EXPECT_EQ(Peer().WonAmount(), 0);
}

TEST_F(ServerRelay, RelaysAPayloadAtAnOddAddress)
{
    // The platform's buffer need not be aligned for the record; the view still gets an aligned
    // one (the sanitizer build checks every read of the view).
    std::vector<uint8_t> bytes(1 + sizeof(CMD_GF_ZLVR_PeriodState_C));
    CMD_GF_ZLVR_PeriodState_C state{};
    state.periodState = PERIOD_STATE_OPEN;
    state.period = 2024;
    state.countdown = 59;
    // The record goes in by memcpy because writing through a typed pointer at this address would
    // itself be a misaligned access.
    std::memcpy(bytes.data() + 1, &state, sizeof state);
    ASSERT_TRUE(mDialog->OnGameMessage(SUB_GF_PERIOD_STATE, bytes.data() + 1, sizeof state));
    EXPECT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
    EXPECT_EQ(Peer().Period(), 2024);
    EXPECT_FLOAT_EQ(Peer().PeriodCountdown(), 59.0f);
}

TEST_F(ServerRelay, HistoryResultReachesTheFrontOfTheHistory)
{
    GAMENUM draw{};
    // Fills the order with 10, 9, ... 1, so the first place holds 10 and a reversed or shifted
    // copy would be noticed.
    for (int place = 0; place < 10; ++place)
        draw.order[place] = 10 - place;
    draw.period = 99;
    draw.shown = 0;
    ASSERT_TRUE(Message(SUB_GF_HISTORY_RESULT, MakePayload(draw)));
    ASSERT_EQ(Peer().DrawHistory().size(), 1u);
    EXPECT_EQ(Peer().DrawHistory().front().period, 99);
    EXPECT_EQ(Peer().DrawHistory().front().order[0], 10);
    // The record was sent with shown at 0, so the 1 is set on the client's side and not copied
    // from the server.
    EXPECT_EQ(Peer().DrawHistory().front().shown, 1);
}

// A notice carries its meaning in the sub-command alone: an empty payload and seven stray bytes
// both open the matching popup.
TEST_F(ServerRelay, NoticesActWhateverTheirSize)
{
    ASSERT_TRUE(Message(SUB_GF_BET_PLACED, Zeros(0)));
    EXPECT_TRUE(Peer().PopupBetPlaced());

    ASSERT_TRUE(Message(SUB_GF_GOLD_NOT_ENOUGH, Zeros(7)));
    EXPECT_TRUE(Peer().PopupNotEnoughGold());
}

// Keeps the returned result apart from whether the view took the record, since status 1 gives
// false for the one and true for the other.
struct SceneCase {
    const char* name;
    WORD size;
    BYTE status;
    bool result;
    bool applied;
};

// The refused sizes 51 and 53 use status 100, which succeeds at 52 bytes, so the size alone
// explains their refusal. At the right size the status decides the return value but not whether
// the scene is applied.
TEST_F(ServerRelay, SceneRecordIsTakenOnlyAtItsExactSize)
{
    const SceneCase cases[] = {
        {"one byte short", 51, 100, false, false},
        {"one byte long", 53, 100, false, false},
        {"empty", 0, 0, false, false},
        {"status 0", 52, 0, true, true},
        {"status 100", 52, 100, true, true},
        {"status 1 is applied but refused", 52, 1, false, true},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDialog();
        const Payload payload = MakePayload(Scene("player", 3000000, 88, PERIOD_STATE_OPEN), c.size);
        EXPECT_EQ(mDialog->OnGameSceneMessage(c.status, 0, payload.Data(), payload.Size()), c.result);
        if (c.applied) {
            EXPECT_EQ(Peer().PlayerName(), "player");
            EXPECT_EQ(Peer().Gold(), 3000000);
            EXPECT_EQ(Peer().SecondAmount(), 777);
            EXPECT_EQ(Peer().Period(), 88);
            EXPECT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
        } else {
            // These are the values of a fresh view, which a refused scene has to leave in place.
            EXPECT_EQ(Peer().PlayerName(), "最标准的七个字");
            EXPECT_EQ(Peer().Gold(), 80000);
            EXPECT_EQ(Peer().PeriodState(), PERIOD_STATE_CLOSED);
        }
    }
}

}  // namespace
