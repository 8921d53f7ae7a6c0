/*
 * Sends the dialog the window messages of the game one at a time and checks what leaves for the
 * server, byte for byte, and what changes in the view. Send delivers a message, Sends and Sounds
 * hold what the host recorded because of it, and Peer reads or sets the view's state; Message
 * plays the server's side where a test needs gold, records or a popup first. Recordings pile up
 * within a test, so cases that index the first send must start from an empty recording. The
 * expected records are built by hand from offsets and not from BET_WRITE, so a shifted field shows
 * up as a difference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "common/Protocol.h"
#include "platform/WinTypes.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shell_test::MakePayload;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ClientRequests : public shell_test::ShellFixture {};

// Expected wire bytes, written field by field at their offsets (little-endian).
class Bytes {
public:
    // Starts all zero, so every byte a case does not write is expected to be zero on the wire,
    // pads and reserved bytes included.
    explicit Bytes(std::size_t size) : mBytes(size, 0) {}
    Bytes& U8(std::size_t offset, uint8_t value)
    {
        // at() throws when the offset lies past the end, so a mistyped offset fails the test
        // instead of writing outside the buffer.
        mBytes.at(offset) = value;
        return *this;
    }
    Bytes& U16(std::size_t offset, uint16_t value)
    {
        // Low byte first: 1024 (0x0400) becomes 00 04.
        U8(offset, value & 0xFF);
        return U8(offset + 1, value >> 8);
    }
    Bytes& I32(std::size_t offset, int32_t value)
    {
        // Shifting the unsigned copy keeps negative values well defined: -1 turns into FF FF FF
        // FF, and 0x01020304 into 04 03 02 01.
        const uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            U8(offset + i, (bits >> (8 * i)) & 0xFF);
        return *this;
    }
    // The reference lives only as long as the object; a chain on a temporary must be compared or
    // copied within the same expression.
    const std::vector<uint8_t>& Get() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

// A waiting bet as the view could hold it: pads, reserved bytes and the batch flag full of
// leftovers from the memory it was built in.
BET_WRITE DirtyBet()
{
    BET_WRITE bet;
    // Must come before the assignments below: whatever they do not name keeps 0xA5, so a record
    // sent as a raw copy differs from the zeros expected on the wire.
    std::memset(&bet, 0xA5, sizeof bet);
    bet.kind = 0;
    bet.place = 0;
    bet.period = 0;
    bet.car = 0;
    bet.comboType = 0;
    std::memset(bet.comboCars, 0, sizeof bet.comboCars);
    bet.dtKind = bet.big = bet.even = bet.dragon = 0;
    bet.sumKind = bet.odd = bet.sumRange = bet.sumValue = 0;
    bet.units = 0;
    // Goes out as four FF bytes at offset 44, which is why the batch cases all end in I32(44, -1).
    bet.tag = -1;
    return bet;
}

// Pairs a bet as it waits in the view with the bytes it must become; the name only labels
// failures.
struct BetCase {
    const char* name;
    BET_WRITE bet;
    Bytes wire;  // without the batch flag at 48
};

// Callers pick cases by index, so the order here is part of the contract: 0 to 3 are one bet of
// each kind, 4 to 7 further sub-kinds. Add new cases at the end.
std::vector<BetCase> BetCases()
{
    std::vector<BetCase> cases;

    BET_WRITE single = DirtyBet();
    single.kind = BET_KIND_SINGLE;
    single.place = 3;
    // Four different bytes, so a swapped byte order cannot pass unnoticed.
    single.period = 0x01020304;
    single.car = 7;
    single.units = 5;
    cases.push_back({"single", single,
                     Bytes(116).U8(0, 1).U16(2, 3).I32(4, 0x01020304).U16(8, 7).I32(40, 5).I32(44, -1)});

    BET_WRITE combo = DirtyBet();
    combo.kind = BET_KIND_COMBO;
    combo.period = 1001;
    // A bit value, not a running number: 1 << 10 = 1024 at offset 10, with the cars one byte each
    // from offset 12 in place order.
    combo.comboType = COMBO_EXACT_TOP3;
    combo.comboCars[0] = 4;
    combo.comboCars[1] = 9;
    combo.comboCars[2] = 10;
    combo.units = 100;
    cases.push_back({"combination", combo,
                     Bytes(116).U8(0, 2).I32(4, 1001).U16(10, 1024).U8(12, 4).U8(13, 9).U8(14, 10)
                         .I32(40, 100).I32(44, -1)});

    BET_WRITE dragon = DirtyBet();
    dragon.kind = BET_KIND_DRAGON_TIGER;
    dragon.place = 5;
    dragon.period = 1001;
    dragon.dtKind = DT_DRAGON_TIGER;
    dragon.dragon = 1;
    dragon.units = 1;
    cases.push_back({"dragon-tiger", dragon,
                     Bytes(116).U8(0, 4).U16(2, 5).I32(4, 1001).U16(22, 2).U16(28, 1).I32(40, 1).I32(44, -1)});

    BET_WRITE sum = DirtyBet();
    sum.kind = BET_KIND_SUM;
    sum.period = 1001;
    sum.sumKind = SUM_EXACT;
    sum.sumValue = 27;
    sum.units = 12;
    cases.push_back({"sum", sum,
                     Bytes(116).U8(0, 8).I32(4, 1001).U16(30, 2).U16(36, 27).I32(40, 12).I32(44, -1)});

    BET_WRITE big = DirtyBet();
    big.kind = BET_KIND_DRAGON_TIGER;
    big.place = 10;
    big.period = 1001;
    // This sub-kind is zero on the wire, so the expected bytes set nothing at offset 22; only the
    // flag at 24 tells the bet apart.
    big.dtKind = DT_BIG_SMALL;
    big.big = 1;
    big.units = 2;
    cases.push_back({"big", big, Bytes(116).U8(0, 4).U16(2, 10).I32(4, 1001).U16(24, 1).I32(40, 2).I32(44, -1)});

    BET_WRITE even = DirtyBet();
    even.kind = BET_KIND_DRAGON_TIGER;
    even.place = 1;
    even.period = 1001;
    even.dtKind = DT_ODD_EVEN;
    even.even = 1;
    even.units = 3;
    cases.push_back({"even", even,
                     Bytes(116).U8(0, 4).U16(2, 1).I32(4, 1001).U16(22, 1).U16(26, 1).I32(40, 3).I32(44, -1)});

    BET_WRITE odd = DirtyBet();
    odd.kind = BET_KIND_SUM;
    odd.period = 1001;
    // Zero on the wire as well: offset 30 stays empty and the odd flag stands at 32.
    odd.sumKind = SUM_ODD_EVEN;
    odd.odd = 1;
    odd.units = 4;
    cases.push_back({"sum odd", odd, Bytes(116).U8(0, 8).I32(4, 1001).U16(32, 1).I32(40, 4).I32(44, -1)});

    BET_WRITE range = DirtyBet();
    range.kind = BET_KIND_SUM;
    range.period = 1001;
    range.sumKind = SUM_RANGE;
    range.sumRange = SUM_RANGE_6_12;
    range.units = 5;
    cases.push_back({"sum 6-12", range,
                     Bytes(116).U8(0, 8).I32(4, 1001).U16(30, 1).U16(34, 2).I32(40, 5).I32(44, -1)});
    return cases;
}

TEST_F(ClientRequests, PlaceBetsSendsOneCleanRecordPerBetAndMarksTheLast)
{
    const std::vector<BetCase> all = BetCases();
    // Case 0 is sent alone, first of three and last of four, so the same bet must carry the flag
    // 1, then 0, then 1. The third batch runs backwards to show that records leave in list order.
    const std::vector<std::vector<int>> batches = {{0}, {0, 1, 2}, {3, 2, 1, 0}, {4, 5, 6, 7}};
    for (const std::vector<int>& batch : batches) {
        SCOPED_TRACE(testing::Message() << "batch of " << batch.size());
        mHost.ClearRecordings();
        for (int index : batch)
            View().GetBetList().push_back(all[index].bet);

        EXPECT_EQ(Send(WM_PLACE_BETS), 0);

        // One dialog serves all the batches; a bet left waiting here would go out again with the
        // next batch and upset its count.
        EXPECT_TRUE(View().GetBetList().empty());
        ASSERT_EQ(Sends().size(), batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            SCOPED_TRACE(all[batch[i]].name);
            // A copy, because the flag at 48 depends on the place in the batch and the case is
            // used again by later batches.
            Bytes wire = all[batch[i]].wire;
            wire.U8(48, i + 1 == batch.size() ? 1 : 0);
            EXPECT_EQ(Sends()[i].mainCmd, GAME_MAIN_ID);
            EXPECT_EQ(Sends()[i].subCmd, SUB_GF_PLACE_BET);
            EXPECT_EQ(Sends()[i].payload, wire.Get());
        }
    }
}

TEST_F(ClientRequests, PlaceBetsWithNoWaitingBetSendsNothing)
{
    EXPECT_EQ(Send(WM_PLACE_BETS), 0);
    EXPECT_TRUE(Sends().empty());
    EXPECT_TRUE(View().GetBetList().empty());
}

TEST_F(ClientRequests, PageAndChaseQueriesCarryNoPayload)
{
    struct Case {
        UINT message;
        WORD subCommand;
    };
    const Case cases[] = {
        {WM_BET_RECORD_PREV, SUB_GF_BET_RECORD_PREV}, {WM_BET_RECORD_NEXT, SUB_GF_BET_RECORD_NEXT},
        {WM_HISTORY_PREV, SUB_GF_HISTORY_PREV},       {WM_HISTORY_NEXT, SUB_GF_HISTORY_NEXT},
        {WM_QUERY_CHASE, SUB_GF_QUERY_CHASE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        // Without this the first send would still be the one of the previous message.
        mHost.ClearRecordings();
        EXPECT_EQ(Send(c.message), 0);
        ASSERT_EQ(Sends().size(), 1u);
        EXPECT_EQ(Sends()[0].mainCmd, GAME_MAIN_ID);
        EXPECT_EQ(Sends()[0].subCmd, c.subCommand);
        EXPECT_TRUE(Sends()[0].payload.empty());
    }
}

TEST_F(ClientRequests, ClaimIsSentWithTheRowAndWarnsOnlyAtTheGoldLimit)
{
    struct Case {
        int32_t gold;
        LPARAM row;
        bool popup;
        std::vector<uint8_t> wire;
    };
    // The popup starts at exactly 2000000000 gold and one less stays quiet. It is only a warning:
    // the claim is sent in the first case too. The row travels unchanged as a 32-bit number, so 11
    // becomes 0B 00 00 00.
    const Case cases[] = {
        {2000000000, 4, true, {0x04, 0x00, 0x00, 0x00}},
        {1999999999, 4, false, {0x04, 0x00, 0x00, 0x00}},
        {80000, 11, false, {0x0B, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gold " << c.gold << ", row " << c.row);
        // A new dialog for each case, so that the popup raised by the first cannot be mistaken for
        // the second's. The count of one send below also relies on starting afresh.
        NewDialog();
        CMD_GF_ZLVR_UserGold_C gold{};
        gold.gold = c.gold;
        ASSERT_TRUE(Message(SUB_GF_GOLD_UPDATE_A, MakePayload(gold)));

        EXPECT_EQ(Send(WM_CLAIM_PRIZE, c.row), 0);

        EXPECT_EQ(Peer().PopupGoldLimit(), c.popup);
        ASSERT_EQ(Sends().size(), 1u);
        EXPECT_EQ(Sends()[0].mainCmd, GAME_MAIN_ID);
        EXPECT_EQ(Sends()[0].subCmd, SUB_GF_CLAIM_PRIZE);
        EXPECT_EQ(Sends()[0].payload, c.wire);
    }
}

TEST_F(ClientRequests, CarSoundChannelGoesToTheView)
{
    EXPECT_EQ(Send(WM_PLAY_CAR_SOUND, 1), 0);
    ASSERT_EQ(mHost.Sounds().size(), 1u);
    const platform::PlayedSound& sound = mHost.Sounds()[0];
    EXPECT_EQ(sound.path, "Zelvaran/Sounds/car.mp3");
    EXPECT_FALSE(sound.loop);
    EXPECT_EQ(sound.volume, 100);
    // Rules out zero first, so that the next check cannot pass by comparing two unset channels.
    EXPECT_NE(sound.channel, 0u);
    EXPECT_EQ(Peer().CarSoundChannel(), sound.channel);
    EXPECT_TRUE(Sends().empty());
}

TEST_F(ClientRequests, ChaseAddSendsTheChosenBetClean)
{
    // A reference into the view: the writes below change the very bet that the message then sends.
    BET_WRITE& chosen = Peer().ChaseBet();
    chosen = DirtyBet();
    chosen.kind = BET_KIND_SINGLE;
    chosen.place = 10;
    chosen.car = 1;
    chosen.units = 3;
    // Tag and batch flag are set to zero here, unlike in the waiting bets, so the expected bytes
    // name neither offset 44 nor 48. The other leftovers of DirtyBet must still arrive as zeros.
    chosen.tag = 0;
    chosen.lastInBatch = 0;

    EXPECT_EQ(Send(WM_CHASE_ADD), 0);

    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(Sends()[0].mainCmd, GAME_MAIN_ID);
    EXPECT_EQ(Sends()[0].subCmd, SUB_GF_CHASE_BET);
    EXPECT_EQ(Sends()[0].payload, Bytes(116).U8(0, 1).U16(2, 10).U16(8, 1).I32(40, 3).Get());
}

TEST_F(ClientRequests, ChaseCancelSendsAnEmptyChaseBet)
{
    EXPECT_EQ(Send(WM_CHASE_CANCEL), 0);
    ASSERT_EQ(Sends().size(), 1u);
    EXPECT_EQ(Sends()[0].subCmd, SUB_GF_CHASE_BET);
    // Cancel shares its sub-command with adding a chase bet; only the missing payload tells the
    // two apart.
    EXPECT_TRUE(Sends()[0].payload.empty());
}

TEST_F(ClientRequests, ViewOnlyMessagesSendNothing)
{
    std::vector<UINT> messages = {WM_GOLD_POPUP_CLOSE, WM_CHASE_PAGE_PREV, WM_CHASE_PAGE_NEXT, WM_CHASE_CLOSE,
                                  WM_CHASE_DETAIL_CLOSE, WM_POPUP_OK};
    for (int row = 0; row < kChaseLookRows; ++row)
        messages.push_back(WM_CHASE_LOOK + row);
    for (int type = 0; type < kComboTypeCount; ++type)
        messages.push_back(WM_COMBO_TYPE + type);
    for (UINT message : messages) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << message);
        EXPECT_EQ(Send(message), 0);
    }
    // Nothing is cleared inside the loop, so one look at the end covers every message sent.
    EXPECT_TRUE(Sends().empty());
    EXPECT_TRUE(mHost.Sounds().empty());
}

TEST_F(ClientRequests, ChaseMessagesReachTheirPanelMembers)
{
    struct Case {
        UINT message;
        bool panelAfter;
        bool detailAfter;
    };
    // Closing the panel takes the detail with it, while cancelling closes the panel and leaves the
    // detail flag set. The gold popup's message is the counter-check: it must touch neither.
    const Case cases[] = {
        {WM_CHASE_DETAIL_CLOSE, true, false},
        {WM_CHASE_ADD, true, false},
        {WM_CHASE_CLOSE, false, false},
        {WM_CHASE_CANCEL, false, true},
        {WM_GOLD_POPUP_CLOSE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        // Both are opened again for each case, since the one before may have closed them; every
        // false below is then the work of this message.
        Peer().OpenChase(true, true);
        EXPECT_EQ(Send(c.message), 0);
        EXPECT_EQ(Peer().ChasePanelOpen(), c.panelAfter);
        EXPECT_EQ(Peer().ChaseDetailOpen(), c.detailAfter);
    }
}

// Each row, page and combination-type message of the map reaches its own row, page and type.
TEST_F(ClientRequests, EveryChaseRowPageAndCombinationTypeMessageReachesItsOwn)
{
    // 25 records on three pages; record n stakes n units.
    for (int n = 1; n <= 25; ++n) {
        CMD_GF_ZLVR_UserBetRecord_C record{};
        record.kind = BET_KIND_SINGLE;
        record.place = 1;
        record.car = 1;
        record.units = n;
        ASSERT_TRUE(Message(SUB_GF_CHASE_RECORD, MakePayload(record)));
    }
    // The units of the bet the row message chose.
    auto chosen = [this](int row) {
        // Rows count from 1 here but the messages from 0, so row 1 is WM_CHASE_LOOK itself.
        Send(WM_CHASE_LOOK + row - 1);
        return Peer().ChaseBet().units;
    };
    for (int row = 1; row <= kChaseLookRows; ++row)
        EXPECT_EQ(chosen(row), row) << "row " << row;
    Send(WM_CHASE_PAGE_NEXT);
    // Ten records fill a page: row r of page p shows record (p - 1) * 10 + r, so page 2 begins
    // with 11, row 5 of page 3 is 25, and back on page 2 row 10 is 20.
    EXPECT_EQ(chosen(1), 11);
    Send(WM_CHASE_PAGE_NEXT);
    EXPECT_EQ(chosen(5), 25);
    Send(WM_CHASE_PAGE_PREV);
    EXPECT_EQ(chosen(10), 20);

    for (int type = 0; type < kComboTypeCount; ++type) {
        Send(WM_COMBO_TYPE + type);
        // Each type is one bit: message offset 10 gives 1024, the value the combination record
        // carries.
        EXPECT_EQ(Peer().ComboType(), 1 << type) << "type " << type;
    }
    EXPECT_TRUE(Sends().empty());
}

TEST_F(ClientRequests, PopupOkClosesTheBetPlacedPopup)
{
    ASSERT_TRUE(Message(SUB_GF_BET_PLACED, shell_test::Payload(nullptr, 0, 0)));
    // Makes sure the popup is open, or the check after the OK would prove nothing.
    ASSERT_TRUE(Peer().PopupBetPlaced());
    EXPECT_EQ(Send(WM_POPUP_OK), 0);
    EXPECT_FALSE(Peer().PopupBetPlaced());
}

// Records every keyboard message that reaches the dialog window.
class KeyboardSpyDlg : public CGameClientDlg {
public:
    int KeyboardMessages() const { return mKeyboardMessages; }

private:
    LRESULT OnKeyboard(WPARAM, LPARAM)
    {
        ++mKeyboardMessages;
        return 0;
    }

    int mKeyboardMessages = 0;

    DECLARE_MESSAGE_MAP()
};

// A derived map is searched before its base, so these entries catch the numbers that
// CGameClientDlg would take as combination types, and each one is counted.
BEGIN_MESSAGE_MAP(KeyboardSpyDlg, CGameClientDlg)
    ON_MESSAGE(WM_KEYFIRST + 0, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 1, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 2, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 3, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 4, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 5, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 6, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 7, OnKeyboard)
    ON_MESSAGE(WM_KEYFIRST + 8, OnKeyboard)
    ON_MESSAGE(WM_KEYLAST, OnKeyboard)
END_MESSAGE_MAP()

TEST_F(ClientRequests, TypedCharactersNeverReachTheDialogAsCombinationTypes)
{
    // The combination-type numbers are the keyboard message numbers; the platform hands typed
    // characters to the engine only, so typing can never pick a combination type.
    NewDialog<KeyboardSpyDlg>();
    // Two digits, a backspace (8) and a letter, each given a frame of its own.
    for (int ch : {int{'1'}, int{'0'}, 8, int{'a'}}) {
        mHost.InjectChar(ch);
        ASSERT_TRUE(mHost.RunFrame());
    }
    // One more frame, for anything that would arrive late.
    ASSERT_TRUE(mHost.RunFrame());
    EXPECT_EQ(static_cast<KeyboardSpyDlg&>(*mDialog).KeyboardMessages(), 0);
    EXPECT_TRUE(Sends().empty());
}

// Needs no dialog, so it is a plain TEST; GoogleTest does not allow TEST and TEST_F under one
// suite name, hence the separate one.
TEST(ClientRequestsMap, HoldsTheThirtyEightMessagesOfTheGame)
{
    // A multiset, so that a message entered twice in the map counts as a difference; a set would
    // hide it.
    std::multiset<UINT> expected = {WM_PLACE_BETS,    WM_BET_RECORD_PREV, WM_BET_RECORD_NEXT, WM_CLAIM_PRIZE,
                                    WM_HISTORY_PREV,  WM_HISTORY_NEXT,    WM_QUERY_CHASE,     WM_PLAY_CAR_SOUND,
                                    WM_GOLD_POPUP_CLOSE, WM_CHASE_PAGE_PREV, WM_CHASE_PAGE_NEXT, WM_CHASE_CANCEL,
                                    WM_CHASE_CLOSE,   WM_CHASE_DETAIL_CLOSE, WM_CHASE_ADD,    WM_POPUP_OK};
    for (int row = 0; row < kChaseLookRows; ++row)
        expected.insert(WM_CHASE_LOOK + row);
    for (int type = 0; type < kComboTypeCount; ++type)
        expected.insert(WM_COMBO_TYPE + type);
    // Checks the list itself: 16 messages named above, so rows and combination types must make up
    // the other 22.
    ASSERT_EQ(expected.size(), 38u);

    // The map is static data of the class; any instance's GetMessageMap returns it.
    struct MapReader : CGameClientDlg {
        // GetThisMessageMap is protected, so a derived type is needed to reach it; no MapReader is
        // ever created.
        static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
    };
    std::multiset<UINT> entries;
    // The map ends with an entry whose handler is null. Only this class's own entries are read,
    // not those of its base classes.
    for (const AFX_MSGMAP_ENTRY* entry = MapReader::Map()->lpEntries; entry->pfn != nullptr; ++entry)
        entries.insert(entry->nMessage);
    EXPECT_EQ(entries, expected);
}

}  // namespace
