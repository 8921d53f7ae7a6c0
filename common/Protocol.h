#pragma once

// The game's server protocol: records, sub-commands, window messages and value tables.
//
// Wire rules, for every record below:
// - Little-endian, natural alignment, no packing directive. Every pad byte is a named member,
//   so a record has no hidden padding and its size is the sum of its members (checked below).
// - Sizes and offsets are exact and pinned by static_assert. The platform carries one record per
//   game message together with its sub-command and size; records carry no length of their own.
// - Text fields are NUL-terminated code page 936 strings in fixed arrays, rest zero. Read them
//   only through ReadTextField, which never reads past the array even without a NUL.
// - Counts from the wire are clamped before any loop (ClampedRowCount, ClampedDrawCount).
// - A record the client sends is built value-initialised (`BET_WRITE bet{};`), which zeroes every
//   pad and reserved byte whatever the memory held before.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/TextField.h"

// One bet, client to server (SUB_GF_PLACE_BET, SUB_GF_CHASE_BET).
struct BET_WRITE {
    uint8_t kind;            // BET_KIND_*
    uint8_t pad1;
    uint16_t place;          // 1..10 for a single or dragon-tiger bet, else 0
    int32_t period;          // 0 in a chase bet
    uint16_t car;            // 1..10 for a single bet, else 0
    uint16_t comboType;      // COMBO_* bit of a combination bet, else 0
    uint8_t comboCars[10];   // element p-1: car chosen for place p, 0 = none
    uint16_t dtKind;         // DT_*
    uint16_t big;            // DT_BIG_SMALL: 1 big, 0 small
    uint16_t even;           // DT_ODD_EVEN: 1 even, 0 odd
    uint16_t dragon;         // DT_DRAGON_TIGER: 1 dragon, 0 tiger
    uint16_t sumKind;        // SUM_*
    uint16_t odd;            // SUM_ODD_EVEN: 1 odd, 0 even (opposite sense to `even`)
    uint16_t sumRange;       // SUM_RANGE: SUM_RANGE_*
    uint16_t sumValue;       // SUM_EXACT: 6..27
    uint8_t pad38[2];
    int32_t units;           // one unit is 10,000 gold
    int32_t tag;             // -1 in a new bet, 0 in a chase bet
    uint8_t lastInBatch;     // 1 on the last record of a place-bets batch
    char reserved[64];
    uint8_t pad113[3];
};

// One of the player's earlier bets, server to client (SUB_GF_CHASE_RECORD): a header the client
// does not read, then the leading fields of BET_WRITE at the same relative offsets.
struct CMD_GF_ZLVR_UserBetRecord_C {
    char header[64];
    uint8_t kind;
    uint8_t pad65;
    uint16_t place;
    int32_t period;          // the period the earlier bet was placed in
    uint16_t car;
    uint16_t comboType;
    uint8_t comboCars[10];
    uint16_t dtKind;
    uint16_t big;
    uint16_t even;
    uint16_t dragon;
    uint16_t sumKind;
    uint16_t odd;
    uint16_t sumRange;
    uint16_t sumValue;
    uint8_t pad102[2];
    int32_t units;
    int32_t tag;             // CHASE_RECORD_NONE: the player has no records
    uint8_t lastInBatch;     // not read
    uint8_t pad113[3];
};

// One draw result (SUB_GF_DRAW_RESULT, SUB_GF_HISTORY_RESULT, and the entries of a history page).
struct GAMENUM {
    int32_t order[10];       // element p-1: number 1..10 of the car that finished at place p
    int32_t period;
    uint8_t shown;           // 1: the finishing order may be shown; 0: only the period
    uint8_t pad45[3];
};

// The scene record received on entering a game.
struct CMD_GF_ZLVR_GameScene_C {
    char nickname[32];
    int32_t gold;
    int32_t secondAmount;    // only drawn under the gold
    int32_t period;
    int32_t countdown;       // whole seconds left in the period
    int32_t periodState;     // PERIOD_STATE_*
};

// Gold after an event and the gold just won (SUB_GF_GOLD_UPDATE_A and _B).
struct CMD_GF_ZLVR_UserGold_C {
    int32_t gold;
    int32_t won;             // above 0 raises the won popup
};

// Period state (SUB_GF_PERIOD_STATE).
struct CMD_GF_ZLVR_PeriodState_C {
    int32_t periodState;     // PERIOD_STATE_*
    int32_t period;
    int32_t countdown;       // whole seconds left
};

constexpr int kBetRecordPageRows = 11;
constexpr int kWinningBetsRows = 10;
constexpr int kHistoryPageDraws = 11;

// One page of the player's bet records (SUB_GF_BET_RECORD_PAGE). Row i of every array belongs
// together; rows at and above rowCount carry no bet.
struct CMD_GF_ZLVR_BetRecordPage_C {
    uint8_t rowCount;        // 0..11 from a sound server; read through ClampedRowCount
    uint8_t pad1[3];
    int32_t page;
    int32_t result[kBetRecordPageRows];           // RECORD_RESULT_*, 0 lost, above 0 a prize
    char betText[kBetRecordPageRows][64];
    char amountText[kBetRecordPageRows][16];
    char periodText[kBetRecordPageRows][16];      // decimal period number
    uint8_t rowFlag[kBetRecordPageRows];          // 1: bet text drawn 7 px higher
    uint8_t pad1119[5];
};

// The player's winning bets of the last draw (SUB_GF_WINNING_BETS). No row count: a row whose
// texts are empty draws nothing.
struct CMD_GF_ZLVR_WinningBets_C {
    int32_t totalWon;
    char betText[kWinningBetsRows][64];
    char countText[kWinningBetsRows][16];
    char amountText[kWinningBetsRows][64];
    uint8_t rowFlag[kWinningBetsRows];            // 1: bet text drawn 5 px higher
    uint8_t pad1454[2];
};

// One page of past draws, newest first (SUB_GF_HISTORY_PAGE).
struct CMD_GF_ZLVR_HistoryPage_C {
    GAMENUM draws[kHistoryPageDraws];
    int32_t page;
    uint16_t count;          // 0..11 from a sound server; read through ClampedDrawCount
    uint8_t pad534[2];
};

// The claim request (SUB_GF_CLAIM_PRIZE).
struct CMD_GF_ZLVR_ClaimPrize_S {
    int32_t keyid;           // 1-based row 1..11 of the bet-record page on screen
};

// Rows of a bet-record page in use; a count above the page's rows is taken as a full page.
inline int ClampedRowCount(const CMD_GF_ZLVR_BetRecordPage_C& page)
{
    return page.rowCount < kBetRecordPageRows ? page.rowCount : kBetRecordPageRows;
}

// Draws of a history page in use; a count above the page's entries is taken as a full page.
inline int ClampedDrawCount(const CMD_GF_ZLVR_HistoryPage_C& page)
{
    return page.count < kHistoryPageDraws ? page.count : kHistoryPageDraws;
}

// Sub-commands: 23..30 client to server, 51..61 server to client.
constexpr uint16_t SUB_GF_PLACE_BET = 23;
constexpr uint16_t SUB_GF_BET_RECORD_PREV = 24;
constexpr uint16_t SUB_GF_BET_RECORD_NEXT = 25;
constexpr uint16_t SUB_GF_CLAIM_PRIZE = 26;
constexpr uint16_t SUB_GF_QUERY_CHASE = 27;
constexpr uint16_t SUB_GF_CHASE_BET = 28;
constexpr uint16_t SUB_GF_HISTORY_PREV = 29;
constexpr uint16_t SUB_GF_HISTORY_NEXT = 30;
constexpr uint16_t SUB_GF_GOLD_UPDATE_A = 51;
constexpr uint16_t SUB_GF_GOLD_UPDATE_B = 52;
constexpr uint16_t SUB_GF_PERIOD_STATE = 53;
constexpr uint16_t SUB_GF_DRAW_RESULT = 54;
constexpr uint16_t SUB_GF_BET_RECORD_PAGE = 55;
constexpr uint16_t SUB_GF_HISTORY_RESULT = 56;
constexpr uint16_t SUB_GF_WINNING_BETS = 57;
constexpr uint16_t SUB_GF_CHASE_RECORD = 58;
constexpr uint16_t SUB_GF_GOLD_NOT_ENOUGH = 59;
constexpr uint16_t SUB_GF_BET_PLACED = 60;
constexpr uint16_t SUB_GF_HISTORY_PAGE = 61;

// Window messages the dialog handles; also the command ids of the view's image buttons.
// 0x465..0x47D are WM_USER (0x400) + 101..125. 0x100..0x10B coincide with the keyboard messages.
constexpr uint32_t WM_COMBO_TYPE = 0x100;        // + i (0..11): combination type bit 1 << i
constexpr uint32_t WM_POPUP_OK = 0x11E;
constexpr uint32_t WM_PLACE_BETS = 0x465;
constexpr uint32_t WM_BET_RECORD_PREV = 0x466;
constexpr uint32_t WM_BET_RECORD_NEXT = 0x467;
constexpr uint32_t WM_CLAIM_PRIZE = 0x468;       // lParam: row 1..11
constexpr uint32_t WM_HISTORY_PREV = 0x469;
constexpr uint32_t WM_HISTORY_NEXT = 0x46A;
constexpr uint32_t WM_QUERY_CHASE = 0x46B;
constexpr uint32_t WM_PLAY_CAR_SOUND = 0x46C;    // lParam 1
constexpr uint32_t WM_GOLD_POPUP_CLOSE = 0x46D;
constexpr uint32_t WM_CHASE_PAGE_PREV = 0x46E;
constexpr uint32_t WM_CHASE_PAGE_NEXT = 0x46F;
constexpr uint32_t WM_CHASE_CANCEL = 0x470;
constexpr uint32_t WM_CHASE_CLOSE = 0x471;
constexpr uint32_t WM_CHASE_LOOK = 0x472;        // + r - 1 for chase row r (1..10)
constexpr uint32_t WM_CHASE_DETAIL_CLOSE = 0x47C;
constexpr uint32_t WM_CHASE_ADD = 0x47D;

constexpr int kChaseLookRows = 10;

// Bet kinds (single bits), which are also the view's tab codes.
constexpr uint8_t BET_KIND_SINGLE = 1;
constexpr uint8_t BET_KIND_COMBO = 2;
constexpr uint8_t BET_KIND_DRAGON_TIGER = 4;
constexpr uint8_t BET_KIND_SUM = 8;
constexpr uint8_t TAB_WATCH = 16;                 // the race-watching tab; never a bet kind

// Dragon-tiger sub-kinds.
constexpr uint16_t DT_BIG_SMALL = 0;
constexpr uint16_t DT_ODD_EVEN = 1;
constexpr uint16_t DT_DRAGON_TIGER = 2;

// Sum sub-kinds and ranges.
constexpr uint16_t SUM_ODD_EVEN = 0;
constexpr uint16_t SUM_RANGE = 1;
constexpr uint16_t SUM_EXACT = 2;
constexpr uint16_t SUM_RANGE_21_27 = 0;
constexpr uint16_t SUM_RANGE_13_20 = 1;
constexpr uint16_t SUM_RANGE_6_12 = 2;

// Period states; CLOSED is also the view's state before the first record arrives.
constexpr int32_t PERIOD_STATE_OPEN = 1;
constexpr int32_t PERIOD_STATE_CLOSED = 2;

// Results of a bet-record row besides 0 (lost) and above 0 (a prize to claim).
constexpr int32_t RECORD_RESULT_NOT_DRAWN = -1;
constexpr int32_t RECORD_RESULT_CLAIMED = -2;

// `tag` of a chase record that says the player has no records (bytes 12 00 11 FF).
constexpr int32_t CHASE_RECORD_NONE = -15663086;
static_assert(static_cast<uint32_t>(CHASE_RECORD_NONE) == 0xFF110012u);

// Last argument of every CGameFrameDlg::SendData call.
constexpr int GAME_MAIN_ID = 100;

// The only platform timer id the dialog acts on.
constexpr uint32_t IDT_START_WARN = 200;

// Combination types: the value is the bit 1 << i of WM_COMBO_TYPE + i.
constexpr uint16_t COMBO_TOP2 = 1;
constexpr uint16_t COMBO_TOP3 = 2;
constexpr uint16_t COMBO_TOP4 = 4;
constexpr uint16_t COMBO_TOP5 = 8;
constexpr uint16_t COMBO_TOP6 = 16;
constexpr uint16_t COMBO_TOP7 = 32;
constexpr uint16_t COMBO_TOP8 = 64;
constexpr uint16_t COMBO_TOP9 = 128;
constexpr uint16_t COMBO_TOP10 = 256;            // the default type
constexpr uint16_t COMBO_EXACT_TOP2 = 512;
constexpr uint16_t COMBO_EXACT_TOP3 = 1024;
constexpr uint16_t COMBO_EXACT_TOP4 = 2048;

struct ComboTypeInfo {
    uint16_t bit;            // COMBO_*
    int places;              // cars a bet names, in the first that many elements of comboCars
    const char* word;        // shown after "组合投注 "
};

constexpr int kComboTypeCount = 12;

// Indexed by i of WM_COMBO_TYPE + i; entry i has the bit 1 << i.
constexpr ComboTypeInfo kComboTypes[kComboTypeCount] = {
    {COMBO_TOP2, 2, "冠亚军"},
    {COMBO_TOP3, 3, "前三"},
    {COMBO_TOP4, 4, "前四"},
    {COMBO_TOP5, 5, "前五"},
    {COMBO_TOP6, 6, "前六"},
    {COMBO_TOP7, 7, "前七"},
    {COMBO_TOP8, 8, "前八"},
    {COMBO_TOP9, 9, "前九"},
    {COMBO_TOP10, 10, "前十"},
    {COMBO_EXACT_TOP2, 2, "精准前二"},
    {COMBO_EXACT_TOP3, 3, "精准前三"},
    {COMBO_EXACT_TOP4, 4, "精准前四"},
};

// The table's entry for a COMBO_* bit, or null for any other value.
constexpr const ComboTypeInfo* FindComboType(uint16_t bit)
{
    for (const ComboTypeInfo& info : kComboTypes) {
        if (info.bit == bit)
            return &info;
    }
    return nullptr;
}

// Records are copied to and from the wire as they lie in memory, so the host must be
// little-endian like the wire.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the wire is little-endian and records are copied as they are");

// Wire layout. has_unique_object_representations proves that no hidden padding is left.
#define ZELVARAN_RECORD(type, size)                                   \
    static_assert(sizeof(type) == (size), #type " size");              \
    static_assert(std::is_trivially_copyable_v<type>, #type " copy");  \
    static_assert(std::has_unique_object_representations_v<type>, #type " has hidden padding")
#define ZELVARAN_OFFSET(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "::" #field " offset")

ZELVARAN_RECORD(BET_WRITE, 116);
ZELVARAN_OFFSET(BET_WRITE, kind, 0);
ZELVARAN_OFFSET(BET_WRITE, pad1, 1);
ZELVARAN_OFFSET(BET_WRITE, place, 2);
ZELVARAN_OFFSET(BET_WRITE, period, 4);
ZELVARAN_OFFSET(BET_WRITE, car, 8);
ZELVARAN_OFFSET(BET_WRITE, comboType, 10);
ZELVARAN_OFFSET(BET_WRITE, comboCars, 12);
ZELVARAN_OFFSET(BET_WRITE, dtKind, 22);
ZELVARAN_OFFSET(BET_WRITE, big, 24);
ZELVARAN_OFFSET(BET_WRITE, even, 26);
ZELVARAN_OFFSET(BET_WRITE, dragon, 28);
ZELVARAN_OFFSET(BET_WRITE, sumKind, 30);
ZELVARAN_OFFSET(BET_WRITE, odd, 32);
ZELVARAN_OFFSET(BET_WRITE, sumRange, 34);
ZELVARAN_OFFSET(BET_WRITE, sumValue, 36);
ZELVARAN_OFFSET(BET_WRITE, pad38, 38);
ZELVARAN_OFFSET(BET_WRITE, units, 40);
ZELVARAN_OFFSET(BET_WRITE, tag, 44);
ZELVARAN_OFFSET(BET_WRITE, lastInBatch, 48);
ZELVARAN_OFFSET(BET_WRITE, reserved, 49);
ZELVARAN_OFFSET(BET_WRITE, pad113, 113);

ZELVARAN_RECORD(CMD_GF_ZLVR_UserBetRecord_C, 116);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, header, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, kind, 64);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, pad65, 65);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, place, 66);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, period, 68);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, car, 72);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, comboType, 74);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, comboCars, 76);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, dtKind, 86);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, big, 88);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, even, 90);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, dragon, 92);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, sumKind, 94);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, odd, 96);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, sumRange, 98);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, sumValue, 100);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, pad102, 102);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, units, 104);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, tag, 108);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, lastInBatch, 112);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserBetRecord_C, pad113, 113);

ZELVARAN_RECORD(GAMENUM, 48);
ZELVARAN_OFFSET(GAMENUM, order, 0);
ZELVARAN_OFFSET(GAMENUM, period, 40);
ZELVARAN_OFFSET(GAMENUM, shown, 44);
ZELVARAN_OFFSET(GAMENUM, pad45, 45);

ZELVARAN_RECORD(CMD_GF_ZLVR_GameScene_C, 52);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, nickname, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, gold, 32);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, secondAmount, 36);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, period, 40);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, countdown, 44);
ZELVARAN_OFFSET(CMD_GF_ZLVR_GameScene_C, periodState, 48);

ZELVARAN_RECORD(CMD_GF_ZLVR_UserGold_C, 8);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserGold_C, gold, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_UserGold_C, won, 4);

ZELVARAN_RECORD(CMD_GF_ZLVR_PeriodState_C, 12);
ZELVARAN_OFFSET(CMD_GF_ZLVR_PeriodState_C, periodState, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_PeriodState_C, period, 4);
ZELVARAN_OFFSET(CMD_GF_ZLVR_PeriodState_C, countdown, 8);

ZELVARAN_RECORD(CMD_GF_ZLVR_BetRecordPage_C, 1124);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, rowCount, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, pad1, 1);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, page, 4);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, result, 8);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, betText, 52);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, amountText, 756);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, periodText, 932);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, rowFlag, 1108);
ZELVARAN_OFFSET(CMD_GF_ZLVR_BetRecordPage_C, pad1119, 1119);

ZELVARAN_RECORD(CMD_GF_ZLVR_WinningBets_C, 1456);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, totalWon, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, betText, 4);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, countText, 644);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, amountText, 804);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, rowFlag, 1444);
ZELVARAN_OFFSET(CMD_GF_ZLVR_WinningBets_C, pad1454, 1454);

ZELVARAN_RECORD(CMD_GF_ZLVR_HistoryPage_C, 536);
ZELVARAN_OFFSET(CMD_GF_ZLVR_HistoryPage_C, draws, 0);
ZELVARAN_OFFSET(CMD_GF_ZLVR_HistoryPage_C, page, 528);
ZELVARAN_OFFSET(CMD_GF_ZLVR_HistoryPage_C, count, 532);
ZELVARAN_OFFSET(CMD_GF_ZLVR_HistoryPage_C, pad534, 534);

ZELVARAN_RECORD(CMD_GF_ZLVR_ClaimPrize_S, 4);
ZELVARAN_OFFSET(CMD_GF_ZLVR_ClaimPrize_S, keyid, 0);

#undef ZELVARAN_OFFSET
#undef ZELVARAN_RECORD

// The relative layout of a chase record's bet fields is BET_WRITE's, shifted by the header.
static_assert(offsetof(CMD_GF_ZLVR_UserBetRecord_C, tag) - offsetof(CMD_GF_ZLVR_UserBetRecord_C, kind)
              == offsetof(BET_WRITE, tag));
static_assert(offsetof(CMD_GF_ZLVR_UserBetRecord_C, lastInBatch) - 64 == offsetof(BET_WRITE, lastInBatch));

static_assert(WM_COMBO_TYPE + kComboTypeCount - 1 == 0x10B);
static_assert(WM_CHASE_LOOK + kChaseLookRows - 1 == 0x47B);
static_assert(WM_PLACE_BETS == 0x400 + 101 && WM_CHASE_ADD == 0x400 + 125);
