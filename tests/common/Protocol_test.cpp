#include "common/Protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <typename Record>
Bytes BytesOf(const Record& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

// A record as the relay hands it over: the payload copied into an aligned record.
template <typename Record>
Record FromBytes(const Bytes& bytes)
{
    Record record;
    EXPECT_EQ(bytes.size(), sizeof record);
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

void PutI32(Bytes& bytes, size_t offset, int32_t value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}

std::string Hex(const std::string_view text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

TEST(Protocol, BetWriteBuiltOverDirtyMemoryHasZeroPadsAndReserved)
{
    struct Case {
        const char* name;
        uint8_t fill;
    };
    const Case cases[] = {{"0xFF", 0xFF}, {"0xA5", 0xA5}, {"0x01", 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alignas(BET_WRITE) uint8_t storage[sizeof(BET_WRITE)];
        std::memset(storage, c.fill, sizeof storage);

        BET_WRITE* bet = new (storage) BET_WRITE{};
        bet->kind = BET_KIND_SUM;
        bet->period = 777;
        bet->sumKind = SUM_EXACT;
        bet->sumValue = 27;
        bet->units = 100;
        bet->tag = -1;
        bet->lastInBatch = 1;

        const Bytes bytes = BytesOf(*bet);
        EXPECT_EQ(bytes[1], 0);
        for (size_t i = 38; i < 40; ++i)
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        for (size_t i = 49; i < 116; ++i)
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        EXPECT_EQ(bytes[48], 1);
    }
}

TEST(Protocol, SingleBetHasTheExactWireBytes)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_SINGLE;
    bet.place = 3;
    bet.period = 0x01020304;
    bet.car = 7;
    bet.units = 5;
    bet.tag = -1;
    bet.lastInBatch = 1;

    Bytes expected(116, 0);
    const uint8_t head[] = {
        0x01, 0x00, 0x03, 0x00, 0x04, 0x03, 0x02, 0x01,  // kind, pad, place, period
        0x07, 0x00, 0x00, 0x00,                          // car, comboType
    };
    std::memcpy(expected.data(), head, sizeof head);
    const uint8_t tail[] = {
        0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,  // units, tag, lastInBatch
    };
    std::memcpy(&expected[40], tail, sizeof tail);

    EXPECT_EQ(BytesOf(bet), expected);
}

TEST(Protocol, CombinationBetPutsCarsAtPlaceOffsets)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_COMBO;
    bet.comboType = COMBO_EXACT_TOP3;
    bet.comboCars[0] = 10;
    bet.comboCars[1] = 1;
    bet.comboCars[2] = 5;

    const Bytes bytes = BytesOf(bet);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[10], 0x00);  // 1024 little-endian
    EXPECT_EQ(bytes[11], 0x04);
    EXPECT_EQ(bytes[12], 10);
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ(bytes[14], 5);
    for (size_t i = 15; i < 22; ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(Protocol, ChaseRecordNoneIsReadFromItsTagBytesWhateverTheRest)
{
    struct Case {
        const char* name;
        uint8_t fill;
        uint8_t tag[4];
        bool none;
    };
    const Case cases[] = {
        {"none over zeros", 0x00, {0x12, 0x00, 0x11, 0xFF}, true},
        {"none over 0xFF", 0xFF, {0x12, 0x00, 0x11, 0xFF}, true},
        {"none over 0x5A", 0x5A, {0x12, 0x00, 0x11, 0xFF}, true},
        {"byte-swapped marker", 0x00, {0xFF, 0x11, 0x00, 0x12}, false},
        {"new-bet tag", 0x00, {0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"chase-bet tag", 0xFF, {0x00, 0x00, 0x00, 0x00}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes(116, c.fill);
        std::memcpy(&bytes[108], c.tag, 4);
        const auto record = FromBytes<CMD_GF_ZLVR_UserBetRecord_C>(bytes);
        EXPECT_EQ(record.tag == CHASE_RECORD_NONE, c.none);
    }
}

TEST(Protocol, ChaseRecordCarriesBetFieldsAfterItsHeader)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_DRAGON_TIGER;
    bet.place = 4;
    bet.period = 123456;
    bet.dtKind = DT_DRAGON_TIGER;
    bet.dragon = 1;
    bet.units = 42;
    bet.tag = 9;

    Bytes bytes(116, 0xEE);
    const Bytes betBytes = BytesOf(bet);
    std::memcpy(&bytes[64], betBytes.data(), 52);
    const auto record = FromBytes<CMD_GF_ZLVR_UserBetRecord_C>(bytes);

    EXPECT_EQ(record.kind, BET_KIND_DRAGON_TIGER);
    EXPECT_EQ(record.place, 4);
    EXPECT_EQ(record.period, 123456);
    EXPECT_EQ(record.dtKind, DT_DRAGON_TIGER);
    EXPECT_EQ(record.dragon, 1);
    EXPECT_EQ(record.units, 42);
    EXPECT_EQ(record.tag, 9);
}

TEST(Protocol, DrawResultReadsOrderPeriodAndShownFlag)
{
    Bytes bytes(48, 0);
    for (int place = 0; place < 10; ++place)
        PutI32(bytes, 4 * place, 10 - place);
    PutI32(bytes, 40, 20240517);
    bytes[44] = 1;
    bytes[45] = bytes[46] = bytes[47] = 0xCC;

    const auto draw = FromBytes<GAMENUM>(bytes);
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(draw.order[place], 10 - place) << "place " << place + 1;
    EXPECT_EQ(draw.period, 20240517);
    EXPECT_EQ(draw.shown, 1);
}

TEST(Protocol, SceneRecordNicknameIsGbkAndBoundedByItsArray)
{
    Bytes bytes(52, 0);
    const uint8_t gbkName[] = {0xCD, 0xE6, 0xBC, 0xD2};  // "玩家"
    std::memcpy(bytes.data(), gbkName, sizeof gbkName);
    PutI32(bytes, 32, 3000000);
    PutI32(bytes, 48, PERIOD_STATE_OPEN);
    auto scene = FromBytes<CMD_GF_ZLVR_GameScene_C>(bytes);
    EXPECT_EQ(ReadTextField(scene.nickname), "玩家");
    EXPECT_EQ(scene.gold, 3000000);
    EXPECT_EQ(scene.periodState, PERIOD_STATE_OPEN);

    // 32 bytes of text and no NUL: exactly the array, not the gold behind it.
    std::memset(bytes.data(), 'N', 32);
    PutI32(bytes, 32, 0x41414141);
    scene = FromBytes<CMD_GF_ZLVR_GameScene_C>(bytes);
    EXPECT_EQ(ReadTextField(scene.nickname), std::string(32, 'N'));
}

TEST(Protocol, BetRecordPageRowsOfEveryArrayBelongTogether)
{
    Bytes bytes(1124, 0);
    bytes[0] = 11;
    PutI32(bytes, 4, 3);
    for (int row = 0; row < kBetRecordPageRows; ++row) {
        PutI32(bytes, 8 + 4 * row, 1000 + row);
        const std::string tag = std::to_string(row);
        std::memcpy(&bytes[52 + 64 * row], ("bet" + tag).data(), 3 + tag.size());
        std::memcpy(&bytes[756 + 16 * row], ("amt" + tag).data(), 3 + tag.size());
        std::memcpy(&bytes[932 + 16 * row], ("per" + tag).data(), 3 + tag.size());
        bytes[1108 + row] = static_cast<uint8_t>(row % 2);
    }

    const auto page = FromBytes<CMD_GF_ZLVR_BetRecordPage_C>(bytes);
    EXPECT_EQ(page.page, 3);
    for (int row = 0; row < kBetRecordPageRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string tag = std::to_string(row);
        EXPECT_EQ(page.result[row], 1000 + row);
        EXPECT_EQ(ReadTextField(page.betText[row]), "bet" + tag);
        EXPECT_EQ(ReadTextField(page.amountText[row]), "amt" + tag);
        EXPECT_EQ(ReadTextField(page.periodText[row]), "per" + tag);
        EXPECT_EQ(page.rowFlag[row], row % 2);
    }
}

TEST(Protocol, WinningBetsRowsOfEveryArrayBelongTogether)
{
    Bytes bytes(1456, 0);
    PutI32(bytes, 0, 880000);
    for (int row = 0; row < kWinningBetsRows; ++row) {
        const std::string tag = std::to_string(row);
        std::memcpy(&bytes[4 + 64 * row], ("bet" + tag).data(), 3 + tag.size());
        std::memcpy(&bytes[644 + 16 * row], ("cnt" + tag).data(), 3 + tag.size());
        std::memcpy(&bytes[804 + 64 * row], ("won" + tag).data(), 3 + tag.size());
        bytes[1444 + row] = static_cast<uint8_t>(row == 9);
    }

    const auto bets = FromBytes<CMD_GF_ZLVR_WinningBets_C>(bytes);
    EXPECT_EQ(bets.totalWon, 880000);
    for (int row = 0; row < kWinningBetsRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const std::string tag = std::to_string(row);
        EXPECT_EQ(ReadTextField(bets.betText[row]), "bet" + tag);
        EXPECT_EQ(ReadTextField(bets.countText[row]), "cnt" + tag);
        EXPECT_EQ(ReadTextField(bets.amountText[row]), "won" + tag);
        EXPECT_EQ(bets.rowFlag[row], row == 9 ? 1 : 0);
    }
}

TEST(Protocol, PageCountsAreClampedToThePage)
{
    struct Case {
        uint16_t count;
        int expected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {11, 11}, {12, 11}, {255, 11}, {0xFFFF, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        Bytes history(536, 0);
        std::memcpy(&history[532], &c.count, 2);
        EXPECT_EQ(ClampedDrawCount(FromBytes<CMD_GF_ZLVR_HistoryPage_C>(history)), c.expected);

        if (c.count <= 0xFF) {
            Bytes records(1124, 0);
            records[0] = static_cast<uint8_t>(c.count);
            EXPECT_EQ(ClampedRowCount(FromBytes<CMD_GF_ZLVR_BetRecordPage_C>(records)), c.expected);
        }
    }
}

TEST(Protocol, FullHistoryPageFillsAllElevenDraws)
{
    Bytes bytes(536, 0);
    for (int i = 0; i < kHistoryPageDraws; ++i) {
        PutI32(bytes, 48 * i, i + 1);          // car at place 1
        PutI32(bytes, 48 * i + 40, 500 - i);   // period, newest first
        bytes[48 * i + 44] = 1;
    }
    PutI32(bytes, 528, 2);
    const uint16_t count = 11;
    std::memcpy(&bytes[532], &count, 2);

    const auto page = FromBytes<CMD_GF_ZLVR_HistoryPage_C>(bytes);
    ASSERT_EQ(ClampedDrawCount(page), 11);
    EXPECT_EQ(page.page, 2);
    for (int i = 0; i < kHistoryPageDraws; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(page.draws[i].order[0], i + 1);
        EXPECT_EQ(page.draws[i].period, 500 - i);
        EXPECT_EQ(page.draws[i].shown, 1);
    }
}

TEST(Protocol, ClaimRequestIsTheRowAsLittleEndian)
{
    CMD_GF_ZLVR_ClaimPrize_S claim{};
    claim.keyid = 11;
    EXPECT_EQ(BytesOf(claim), (Bytes{0x0B, 0x00, 0x00, 0x00}));
}

TEST(Protocol, ComboTableEntryIMatchesItsWindowMessageBit)
{
    for (int i = 0; i < kComboTypeCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(kComboTypes[i].bit, 1 << i);
        EXPECT_EQ(FindComboType(kComboTypes[i].bit), &kComboTypes[i]);
        const int expectedPlaces = i < 9 ? i + 2 : i - 7;
        EXPECT_EQ(kComboTypes[i].places, expectedPlaces);
    }
    EXPECT_EQ(FindComboType(0), nullptr);
    EXPECT_EQ(FindComboType(3), nullptr);
    EXPECT_EQ(FindComboType(4096), nullptr);
}

TEST(Protocol, ComboWordsAreGbk)
{
    struct Case {
        uint16_t bit;
        const char* gbkHex;
    };
    const Case cases[] = {
        {COMBO_TOP2, "b9dad1c7befc"},        // 冠亚军
        {COMBO_TOP10, "c7b0caae"},           // 前十
        {COMBO_EXACT_TOP4, "beabd7bcc7b0cbc4"},  // 精准前四
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gbkHex);
        const ComboTypeInfo* info = FindComboType(c.bit);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Hex(info->word), c.gbkHex);
    }
}

}  // namespace
