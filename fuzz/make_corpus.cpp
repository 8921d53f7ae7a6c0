// Writes the seed corpus of every fuzz target: make_corpus DIR writes DIR/<target>/<seed>. The
// seeds in fuzz/corpus/ are its output; run it again after changing a record or an input format.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Framing.h"
#include "common/Protocol.h"
#include "fuzz/ClientTargets.h"

namespace {

// Builds fuzzer inputs byte by byte and writes each one to its own file, in a folder named after
// its target. A small byte buffer does the encoding, and two operation builders wrap it to spell
// client and server scenarios as chained calls, where the call order is the order in which the
// operations stand in the seed. The seed functions fill protocol records, pass them through these
// builders and hand the finished bytes to one writer. That writer depends on the output folder in
// a global, which main sets before it calls any seed function.
class Bytes {
public:
    // Keeps only the low eight bits of v. U16 relies on this: it passes the whole value first and
    // the shifted value second, without masking either.
    Bytes& U8(uint32_t v)
    {
        mBytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // Low byte first, whatever the host's byte order: 600 (0x0258) becomes 58 02. I32 and F32 are
    // built on this, so they are little-endian too.
    Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Bytes& I32(int32_t v)
    {
        // The unsigned copy makes the shift and mask well defined for negative values: -4 is
        // written as FC FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        return U16(u & 0xFFFF).U16(u >> 16);
    }
    Bytes& F32(float v)
    {
        uint32_t u;
        // Copies the bit pattern of the float instead of converting its value, so 0.05f keeps its
        // exact encoding.
        std::memcpy(&u, &v, sizeof u);
        return I32(static_cast<int32_t>(u));
    }
    // Copies the bytes as they lie in memory, so a record passed here carries the host's layout
    // and byte order, padding included.
    Bytes& Raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        mBytes.insert(mBytes.end(), p, p + size);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

// Root folder of the corpus. It must be set before the first Write, which would otherwise build
// its paths from an empty one.
std::filesystem::path gOut;

// Creates the target's folder when needed and replaces a seed of the same name. Seeds under other
// names stay, so renaming one here leaves its old file in place. A failed open or a short write
// ends the program with status 1.
void Write(const char* target, const char* seed, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path dir = gOut / target;
    std::filesystem::create_directories(dir);
    std::FILE* file = std::fopen((dir / seed).c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::perror(seed);
        std::exit(1);
    }
    std::fclose(file);
}

// frame_decoder: piece length byte, then the stream.
void FrameDecoderSeeds()
{
    std::vector<uint8_t> stream;
    CMD_GF_ZLVR_PeriodState_C state{PERIOD_STATE_OPEN, 11, 60};
    wire::AppendFrame(stream, wire::kMainGame, SUB_GF_PERIOD_STATE, &state, sizeof state);
    const uint8_t odd[3] = {1, 2, 3};
    wire::AppendFrame(stream, 7, 1, odd, sizeof odd);
    const uint32_t clock = 123456;
    wire::AppendFrame(stream, wire::kMainClock, 0, &clock, sizeof clock);
    // A message without a payload: the target accepts a null pointer only together with length 0.
    wire::AppendFrame(stream, wire::kMainGame, SUB_GF_BET_PLACED, nullptr, 0);
    // The target adds one to the first byte, so 255 gives pieces of up to 256 bytes and the 0
    // below feeds the same stream one byte at a time.
    Write("frame_decoder", "whole", Bytes().U8(255).Raw(stream.data(), stream.size()).Get());
    Write("frame_decoder", "bytewise", Bytes().U8(0).Raw(stream.data(), stream.size()).Get());
    // A header that declares more than any message may hold, after one sound message.
    Bytes garbage;
    // The first 18 bytes of the stream are the period-state message. The next header declares 600
    // bytes, above the target's limit of 512. A first byte of 4 makes pieces of 5 bytes, so that
    // header, starting at byte 18, is split between two pieces.
    garbage.U8(4).Raw(stream.data(), 18).U16(600).U16(wire::kMainGame).U16(SUB_GF_HISTORY_PAGE).U8(9);
    Write("frame_decoder", "oversized", garbage.Get());
}

// layout_file: the tag to look up, then the file.
void LayoutSeeds()
{
    Bytes file;
    // The record count, followed by records of tag, two coordinates and a kind. The kind decides
    // how many numbers follow: none for 0, one for 2, three for 8. The records thus take 16, 20
    // and 28 bytes, 68 with the count.
    file.I32(3);
    file.I32(1).I32(10).I32(20).I32(0);
    file.I32(5).I32(30).I32(40).I32(2).I32(4);
    file.I32(9).I32(50).I32(60).I32(8).I32(6).I32(3).I32(2);
    Bytes found;
    // Tag 5 is the second record, so the lookup has to step over the first one by its right size.
    found.I32(5).Raw(file.Get().data(), file.Get().size());
    Write("layout_file", "three-kinds", found.Get());
    Bytes truncated;
    // Replaces the count of 3 by 4 and drops the last 6 bytes, which cuts the third record inside
    // its second extra number. No record has tag 77, so the lookup cannot stop early and must
    // reach the cut, as the whole read does.
    truncated.I32(77).I32(4).Raw(file.Get().data() + 4, file.Get().size() - 4 - 6);
    Write("layout_file", "truncated", truncated.Get());
    Bytes trailing;
    // Looks up tag 1 in a file of one record that has this tag. The byte 0xAA after it belongs to
    // no record.
    trailing.I32(1).I32(1).I32(1).I32(2).I32(3).I32(0).U8(0xAA);
    Write("layout_file", "trailing", trailing.Get());
}

// action_file: the clock step, then the file.
void ActionSeeds()
{
    Bytes file;
    // The number of frames. Each frame is a part count, seven numbers per part, four rectangle
    // lists that each start with their own count, a time in seconds and a closing number.
    file.I32(2);
    // Two parts, rectangle lists of 1, 0, 0 and 2, 50 ms.
    file.I32(2);
    file.I32(0).I32(0).I32(8).I32(8).I32(0).I32(-4).I32(-4);
    file.I32(8).I32(0).I32(16).I32(12).I32(1).I32(4).I32(0);
    file.I32(1).I32(0).I32(0).I32(4).I32(4);
    file.I32(0).I32(0);
    file.I32(2).I32(1).I32(1).I32(2).I32(2).I32(3).I32(3).I32(5).I32(5);
    file.F32(0.05f).I32(0);
    // One mirrored part, no rectangles, no time.
    file.I32(1);
    file.I32(2).I32(2).I32(30).I32(20).I32(3).I32(0).I32(0);
    file.I32(0).I32(0).I32(0).I32(0);
    file.F32(0.0f).I32(7);
    // Steps of 40 ms do not divide the first frame's 50 ms, so its end falls between two clock
    // steps.
    Write("action_file", "two-frames", Bytes().U8(40).Raw(file.Get().data(), file.Get().size()).Get());
    Bytes refused;
    // One frame that declares 65 parts, and then the file ends: the reader has only the counts to
    // go by.
    refused.U8(16).I32(1).I32(65);
    Write("action_file", "too-many-parts", refused.Get());
}

// server_messages: operations on a loaded client.
class ClientOps {
public:
    // A payload of size bytes: fill, with the first bytes of record written from offset.
    template <class Record>
    ClientOps& Game(uint16_t subCommand, const Record& record, std::size_t given = sizeof(Record), uint8_t fill = 0,
                    uint16_t offset = 0)
    {
        // Operation 0. The subcommand gets a single byte, so a value above 255 would lose its high
        // part.
        mBytes.U8(0).U8(subCommand);
        return Payload(&record, sizeof record, given, fill, offset);
    }
    ClientOps& Notice(uint16_t subCommand)
    {
        // The same fields as Game writes, with size, fill, offset and given all 0. Both share
        // operation 0, so a change to Payload's header must be made here too.
        mBytes.U8(0).U8(subCommand).U16(0).U8(0).U16(0).U8(0);
        return *this;
    }
    ClientOps& Scene(uint8_t status, const CMD_GF_ZLVR_GameScene_C& scene)
    {
        mBytes.U8(1).U8(status);
        return Payload(&scene, sizeof scene, sizeof scene, 0, 0);
    }
    ClientOps& Time(uint8_t tenths)
    {
        // One byte of tenths reaches 25.5 seconds at most; longer waits are chained, as 255, 255
        // and 60 for 57 seconds.
        mBytes.U8(2).U8(tenths);
        return *this;
    }
    ClientOps& Click(uint16_t x, uint16_t y)
    {
        mBytes.U8(3).U16(x).U16(y);
        return *this;
    }
    ClientOps& Char(uint8_t c)
    {
        mBytes.U8(4).U8(c);
        return *this;
    }
    // A click inside a button or cell of client_targets.
    ClientOps& Press(int target)
    {
        // The index has to fit one byte; the largest target, kCount - 1, is 232.
        mBytes.U8(5).U8(static_cast<uint32_t>(target));
        return *this;
    }
    // A cell, a unit typed, the confirm button and the OK of the popup that follows.
    ClientOps& Bet(int cell)
    {
        return Press(cell).Char('1').Press(client_targets::kConfirm).Press(client_targets::kPopupOk);
    }
    const std::vector<uint8_t>& Get() const { return mBytes.Get(); }

private:
    ClientOps& Payload(const void* record, std::size_t size, std::size_t given, uint8_t fill, uint16_t offset)
    {
        // The length of the given bytes is stored in one byte, so longer records are cut to their
        // first 255 bytes from offset. The rest of the payload is fill.
        if (given > 255)
            given = 255;
        mBytes.U16(static_cast<uint32_t>(size)).U8(fill).U16(offset).U8(static_cast<uint32_t>(given));
        // Offset applies to the source record as well as to the payload, so offset + given must
        // stay within the record.
        mBytes.Raw(static_cast<const uint8_t*>(record) + offset, given);
        return *this;
    }

    Bytes mBytes;
};

CMD_GF_ZLVR_GameScene_C Scene()
{
    CMD_GF_ZLVR_GameScene_C scene{};
    std::strcpy(scene.nickname, "player1");
    scene.gold = 10000000;
    scene.secondAmount = 5;
    scene.period = 11;
    scene.countdown = 60;
    scene.periodState = PERIOD_STATE_OPEN;
    return scene;
}

GAMENUM Draw(int32_t period, int32_t first)
{
    GAMENUM draw{};
    // Ten different cars counting up from first and wrapping after 10: first = 3 gives 3, 4, ...
    // 10, 1, 2. First must lie in 1 to 10.
    for (int p = 0; p < 10; ++p)
        draw.order[p] = (first - 1 + p) % 10 + 1;
    draw.period = period;
    draw.shown = 1;
    return draw;
}

void ServerMessageSeeds()
{
    CMD_GF_ZLVR_HistoryPage_C history{};
    history.draws[0] = Draw(10, 3);
    history.draws[1] = Draw(9, 7);
    history.page = 1;
    history.count = 2;
    CMD_GF_ZLVR_BetRecordPage_C records{};
    records.rowCount = 3;
    records.page = 1;
    records.result[0] = RECORD_RESULT_NOT_DRAWN;
    records.result[1] = 98000;
    records.result[2] = RECORD_RESULT_CLAIMED;
    std::strcpy(records.betText[0], "single 1 car 3");
    std::strcpy(records.amountText[0], "10000");
    std::strcpy(records.periodText[0], "11");
    // Each Game call describes a payload of its own. The history page is therefore sent once with
    // draws but zero page and count, and once with those two set but no draws; the bet records are
    // split the same way into numbers and texts.
    ClientOps entering;
    entering.Scene(100, Scene())
        .Game(SUB_GF_HISTORY_RESULT, Draw(10, 3))
        .Game(SUB_GF_HISTORY_RESULT, Draw(9, 7))
        .Game(SUB_GF_HISTORY_PAGE, history, 2 * sizeof(GAMENUM))
        .Game(SUB_GF_HISTORY_PAGE, history, 8, 0, offsetof(CMD_GF_ZLVR_HistoryPage_C, page))
        .Game(SUB_GF_BET_RECORD_PAGE, records, offsetof(CMD_GF_ZLVR_BetRecordPage_C, betText))
        .Game(SUB_GF_BET_RECORD_PAGE, records, 64, 0, offsetof(CMD_GF_ZLVR_BetRecordPage_C, betText))
        .Time(10)
        .Click(640, 360)
        .Char('5')
        .Time(3);
    Write("server_messages", "entering", entering.Get());

    CMD_GF_ZLVR_WinningBets_C won{};
    won.totalWon = 98000;
    std::strcpy(won.betText[0], "single 1 car 3");
    // The scene's 10000000 gold plus the 98000 won, so the update agrees with the winning-bets
    // message.
    CMD_GF_ZLVR_UserGold_C gold{10098000, 98000};
    ClientOps draw;
    draw.Scene(100, Scene())
        .Game(SUB_GF_PERIOD_STATE, CMD_GF_ZLVR_PeriodState_C{PERIOD_STATE_CLOSED, 11, 35})
        .Time(20)
        .Game(SUB_GF_DRAW_RESULT, Draw(11, 4))
        .Game(SUB_GF_WINNING_BETS, won, 4 + 15)
        .Game(SUB_GF_GOLD_UPDATE_A, gold)
        .Time(255)
        .Time(255)
        .Time(60)
        .Game(SUB_GF_PERIOD_STATE, CMD_GF_ZLVR_PeriodState_C{PERIOD_STATE_OPEN, 12, 60})
        .Time(10);
    Write("server_messages", "draw", draw.Get());

    CMD_GF_ZLVR_UserBetRecord_C chase{};
    chase.kind = BET_KIND_SINGLE;
    chase.place = 1;
    chase.period = 11;
    chase.car = 3;
    chase.units = 1;
    CMD_GF_ZLVR_UserBetRecord_C none{};
    none.tag = CHASE_RECORD_NONE;
    ClientOps chaseOps;
    chaseOps.Scene(0, Scene())
        .Game(SUB_GF_CHASE_RECORD, chase, 52, 0, 64)
        .Game(SUB_GF_CHASE_RECORD, chase, 52, 0, 64)
        .Game(SUB_GF_CHASE_RECORD, none, 4, 0, offsetof(CMD_GF_ZLVR_UserBetRecord_C, tag))
        .Notice(SUB_GF_GOLD_NOT_ENOUGH)
        .Notice(SUB_GF_BET_PLACED)
        .Game(SUB_GF_GOLD_UPDATE_B, CMD_GF_ZLVR_UserGold_C{9990000, 0});
    // A grid of 9 rows by 8 columns, 72 clicks from (60, 40) to (1180, 680), made without regard
    // to where buttons lie.
    for (uint16_t y = 40; y < 720; y += 80)
        for (uint16_t x = 60; x < 1280; x += 160)
            chaseOps.Click(x, y);
    Write("server_messages", "chase-and-clicks", chaseOps.Get());

    // Records whose every byte is not zero: texts without a NUL, counts out of range.
    ClientOps full;
    // With given = 0 nothing of the record is copied; it only supplies the payload size. A fill of
    // 0xFF makes each 32-bit integer -1, while 0x7F makes it a large positive number.
    full.Scene(100, Scene())
        .Game(SUB_GF_BET_RECORD_PAGE, records, 0, 0x41)
        .Game(SUB_GF_WINNING_BETS, won, 0, 0x7F)
        .Game(SUB_GF_HISTORY_PAGE, history, 0, 0xFF)
        .Game(SUB_GF_CHASE_RECORD, chase, 0, 0xFF)
        .Game(SUB_GF_DRAW_RESULT, history.draws[0], 0, 0xFF)
        .Time(30);
    Write("server_messages", "filled", full.Get());

    // A bet confirmed on every tab: a single, a top-two combination, a dragon-tiger bet (tiger at
    // place 2), an exact sum and a sum class.
    using namespace client_targets;
    // Cells are computed from the bases in client_targets. 10 * 2 + 6 is place 3, car 7. In the
    // dragon-tiger block the first 40 cells are the two ten-row boards, so 40 + 2 * 1 + 1 is tiger
    // in the row of place 2. Exact sums start at 6, so + 9 is sum 15.
    ClientOps bets;
    bets.Scene(100, Scene())
        .Bet(kCarCells + 10 * 2 + 6)
        .Press(kTabs + 1)
        .Press(kComboTypeButtons + 0)
        .Press(kCarCells + 10 * 0 + 3)
        .Bet(kCarCells + 10 * 1 + 8)
        .Press(kTabs + 2)
        .Bet(kDragonTigerCells + 40 + 2 * 1 + 1)
        .Press(kTabs + 3)
        .Bet(kExactSumCells + 9)
        .Press(kTabs + 3)
        .Bet(kSumClassCells + 2)
        .Time(5);
    Write("server_messages", "bets-on-every-tab", bets.Get());

    // Claims of prize rows, page turns of both lists, the chase panel and the rules panel.
    CMD_GF_ZLVR_BetRecordPage_C prizes = records;
    prizes.rowCount = 4;
    prizes.result[0] = 19500;
    prizes.result[3] = 118000;
    ClientOps claims;
    claims.Scene(100, Scene())
        .Game(SUB_GF_BET_RECORD_PAGE, prizes, offsetof(CMD_GF_ZLVR_BetRecordPage_C, betText))
        .Press(kClaimRows + 0)
        .Press(kClaimRows + 3)
        .Press(kPageOn)
        .Press(kPageBack)
        .Press(kPastDraws)
        .Game(SUB_GF_HISTORY_PAGE, history, 2 * sizeof(GAMENUM))
        .Press(kPageOn)
        .Press(kPageBack)
        .Press(kBetRecords)
        .Press(kChase)
        .Game(SUB_GF_CHASE_RECORD, chase, 52, 0, 64)
        .Game(SUB_GF_CHASE_RECORD, chase, 52, 0, 64)
        .Press(kChaseRows + 1)
        .Press(kChasePanel + 4)
        .Press(kPopupOk)
        .Press(kChasePanel + 3)
        .Press(kChasePanel + 1)
        .Press(kChasePanel + 0)
        .Press(kChasePanel + 2)
        .Press(kRules)
        .Press(kRulesDown)
        .Press(kRulesUp)
        .Press(kRulesClose)
        .Press(kTabs + 4)
        .Time(5);
    Write("server_messages", "claims-pages-and-panels", claims.Get());
}

// practice_server: requests of three players.
class ServerOps {
public:
    template <class Record>
    ServerOps& Request(uint8_t player, uint16_t subCommand, const Record& record)
    {
        // Unlike the client's operations, this stores the whole record behind a 16-bit size, with
        // no fill, offset or 255-byte cut.
        mBytes.U8(0).U8(player).U8(0).U8(subCommand).U16(sizeof record).Raw(&record, sizeof record);
        return *this;
    }
    ServerOps& Notice(uint8_t player, uint16_t subCommand)
    {
        mBytes.U8(0).U8(player).U8(0).U8(subCommand).U16(0);
        return *this;
    }
    ServerOps& Time(uint16_t hundredths)
    {
        // Hundredths in 16 bits, not the client's tenths in 8: 9000 is 90 seconds.
        mBytes.U8(1).U16(hundredths);
        return *this;
    }
    ServerOps& Reenter(uint8_t player)
    {
        mBytes.U8(2).U8(player);
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return mBytes.Get(); }

private:
    Bytes mBytes;
};

void PracticeServerSeeds()
{
    BET_WRITE single{};
    single.kind = BET_KIND_SINGLE;
    single.place = 1;
    single.period = 11;
    single.car = 3;
    single.units = 2;
    single.tag = -1;
    single.lastInBatch = 1;
    BET_WRITE sum{};
    sum.kind = BET_KIND_SUM;
    sum.period = 11;
    sum.sumKind = SUM_EXACT;
    sum.sumValue = 15;
    sum.units = 1;
    sum.tag = -1;
    // Takes over the place, car, units and the end-of-batch mark of the single bet. Only the
    // period and the tag differ.
    BET_WRITE chase = single;
    chase.period = 0;
    chase.tag = 0;
    ServerOps ops;
    // The sum bet goes first because only the single bet carries lastInBatch, which must be on the
    // final request of the batch.
    ops.Time(100)
        .Request(0, SUB_GF_PLACE_BET, sum)
        .Request(0, SUB_GF_PLACE_BET, single)
        .Request(1, SUB_GF_CHASE_BET, chase)
        .Time(9000)
        .Notice(0, SUB_GF_BET_RECORD_NEXT)
        .Notice(0, SUB_GF_BET_RECORD_PREV)
        .Request(0, SUB_GF_CLAIM_PRIZE, CMD_GF_ZLVR_ClaimPrize_S{1})
        .Notice(1, SUB_GF_QUERY_CHASE)
        .Notice(2, SUB_GF_HISTORY_NEXT)
        .Notice(2, SUB_GF_HISTORY_PREV)
        .Reenter(1)
        .Time(9500);
    Write("practice_server", "bets-and-pages", ops.Get());

    // Sound combinations of several types and dragon-tiger bets in one batch, then the draw that
    // settles them and the page and claim after it.
    ServerOps combos;
    combos.Time(100);
    const uint16_t types[] = {COMBO_TOP2, COMBO_TOP5, COMBO_TOP10, COMBO_EXACT_TOP3};
    // Number of cars for the type at the same index above; both arrays and the loop bound of 4
    // have to change together.
    const int places[] = {2, 5, 10, 3};
    for (int t = 0; t < 4; ++t) {
        BET_WRITE combo{};
        combo.kind = BET_KIND_COMBO;
        combo.period = 11;
        combo.comboType = types[t];
        for (int p = 0; p < places[t]; ++p)
            combo.comboCars[p] = static_cast<uint8_t>((p * 3 + t) % 10 + 1);
        combo.units = 1 + t;
        combo.tag = -1;
        combos.Request(0, SUB_GF_PLACE_BET, combo);
    }
    BET_WRITE dragon{};
    dragon.kind = BET_KIND_DRAGON_TIGER;
    dragon.place = 2;
    dragon.period = 11;
    dragon.dtKind = DT_DRAGON_TIGER;
    dragon.dragon = 1;
    dragon.units = 3;
    dragon.tag = -1;
    // The four combinations leave this at 0, so the dragon-tiger bet closes the batch of five.
    dragon.lastInBatch = 1;
    combos.Request(0, SUB_GF_PLACE_BET, dragon)
        .Time(6500)
        .Request(0, SUB_GF_CLAIM_PRIZE, CMD_GF_ZLVR_ClaimPrize_S{1})
        .Request(0, SUB_GF_CLAIM_PRIZE, CMD_GF_ZLVR_ClaimPrize_S{2})
        .Notice(0, SUB_GF_BET_RECORD_NEXT);
    Write("practice_server", "combinations-settled", combos.Get());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus DIR\n");
        return 2;
    }
    // Must come before the seed functions, whose order among themselves does not matter: they
    // share no other state.
    gOut = argv[1];
    FrameDecoderSeeds();
    LayoutSeeds();
    ActionSeeds();
    ServerMessageSeeds();
    PracticeServerSeeds();
    return 0;
}
