/*
 * Checks the shared protocol records and tables at byte level: a bet record carries no leftover
 * memory, the counts in page records are clamped, and the combo table agrees with its bits and its
 * GBK words. BytesOf and FromBytes turn records into raw bytes and back.
 */
#include "common/Protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the object's whole memory, padding included, so a test can look at bytes that no field
// names.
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

std::string Hex(const std::string_view text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps the shift within 0..15: 0xB9 gives 11 and 9, so "b9". A signed char
    // could be negative and index before the digits.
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
    // No fill value is 0, so a byte that stays unwritten shows up.
    const Case cases[] = {{"0xFF", 0xFF}, {"0xA5", 0xA5}, {"0x01", 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alignas(BET_WRITE) uint8_t storage[sizeof(BET_WRITE)];
        std::memset(storage, c.fill, sizeof storage);

        // The record is built in place over the filled storage; a byte its initialization misses
        // would keep the fill value.
        BET_WRITE* bet = new (storage) BET_WRITE{};
        bet->kind = BET_KIND_SUM;
        bet->period = 777;
        bet->sumKind = SUM_EXACT;
        bet->sumValue = 27;
        bet->units = 100;
        bet->tag = -1;
        bet->lastInBatch = 1;

        const Bytes bytes = BytesOf(*bet);
        // Bytes 1, 38..39 and 49..115 have to be 0 under each fill, while byte 48 holds
        // lastInBatch.
        EXPECT_EQ(bytes[1], 0);
        for (size_t i = 38; i < 40; ++i)
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        for (size_t i = 49; i < 116; ++i)
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        EXPECT_EQ(bytes[48], 1);
    }
}

TEST(Protocol, PageCountsAreClampedToThePage)
{
    struct Case {
        uint16_t count;
        int expected;
    };
    // A page has 11 rows, so 11 passes unchanged and 12 is the first count to be cut.
    const Case cases[] = {{0, 0}, {1, 1}, {11, 11}, {12, 11}, {255, 11}, {0xFFFF, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        Bytes history(536, 0);
        // The history page keeps a 16-bit count at offset 532.
        std::memcpy(&history[532], &c.count, 2);
        EXPECT_EQ(ClampedDrawCount(FromBytes<CMD_GF_ZLVR_HistoryPage_C>(history)), c.expected);

        // The bet-record page has its count in the single byte 0, so 0xFFFF cannot be tried there.
        if (c.count <= 0xFF) {
            Bytes records(1124, 0);
            records[0] = static_cast<uint8_t>(c.count);
            EXPECT_EQ(ClampedRowCount(FromBytes<CMD_GF_ZLVR_BetRecordPage_C>(records)), c.expected);
        }
    }
}

TEST(Protocol, ComboTableEntryIMatchesItsWindowMessageBit)
{
    for (int i = 0; i < kComboTypeCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(kComboTypes[i].bit, 1 << i);
        // Comparing addresses shows that the lookup returns the table's own entry.
        EXPECT_EQ(FindComboType(kComboTypes[i].bit), &kComboTypes[i]);
        // Entries 0..8 stand for 2..10 places; from entry 9 on the places start again at 2, so
        // entry 11 has 4.
        const int expectedPlaces = i < 9 ? i + 2 : i - 7;
        EXPECT_EQ(kComboTypes[i].places, expectedPlaces);
    }
    // 0 has no bit set, 3 has two at once, and 4096 is 1 << 12, a bit without an entry.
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
    // GBK takes two bytes for each of these characters, so three characters make 12 hex digits;
    // UTF-8 would take three bytes each and fail here.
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
