#pragma once

// What each combination type pays: the multiple of a full hit (the odds the table shows for the
// type) and the lines of the gain table, top to bottom. Indexed like kComboTypes (common/Protocol.h):
// entry k belongs to the type bit 1 << k.

#include <cstdint>

#include "common/Protocol.h"

// One line of the gain table: its text (one %d, the gain in gold) and the multiple it pays.
struct ComboGainLine {
    const char* format;
    float multiple;
};

constexpr int kComboGainLinesMax = 8;

struct ComboPayout {
    uint16_t bit;               // COMBO_*
    float topMultiple;          // a full hit; the first line's multiple
    int lineCount;
    ComboGainLine lines[kComboGainLinesMax];
};

constexpr ComboPayout kComboPayouts[kComboTypeCount] = {
    {COMBO_TOP2, 55, 2, {{"选2中2  收益:%d", 55}, {"选2中1  收益:%d", 2}}},
    {COMBO_TOP3, 160, 3, {{"选3中3  收益:%d", 160}, {"选3中2  收益:%d", 10}, {"选3中1  收益:%d", 2}}},
    {COMBO_TOP4, 350, 4,
     {{"选4中4  收益:%d", 350}, {"选4中3  收益:%d", 20}, {"选4中2  收益:%d", 5}, {"选4中1  收益:%d", 2}}},
    {COMBO_TOP5, 500, 5,
     {{"选5中5  收益:%d", 500}, {"选5中4  收益:%d", 30}, {"选5中3  收益:%d", 8}, {"选5中2  收益:%d", 3},
      {"选5中1  收益:%d", 2}}},
    {COMBO_TOP6, 10000, 5,
     {{"选6中6  收益:%d", 10000}, {"选6中5  收益:%d", 2000}, {"选6中4  收益:%d", 100}, {"选6中3  收益:%d", 10},
      {"选6中2  收益:%d", 2}}},
    {COMBO_TOP7, 20000, 6,
     {{"选7中7  收益:%d", 20000}, {"选7中6  收益:%d", 4500}, {"选7中5  收益:%d", 400}, {"选7中4  收益:%d", 25},
      {"选7中3  收益:%d", 10}, {"选7中2  收益:%d", 2}}},
    {COMBO_TOP8, 40000, 7,
     {{"选8中8  收益:%d", 40000}, {"选8中7  收益:%d", 2000}, {"选8中6  收益:%d", 500}, {"选8中5  收益:%d", 100},
      {"选8中4  收益:%d", 20}, {"选8中3  收益:%d", 10}, {"选8中2  收益:%d", 2}}},
    {COMBO_TOP9, 80000, 8,
     {{"选9中9  收益:%d", 80000}, {"选9中8  收益:%d", 10000}, {"选9中7  收益:%d", 5000}, {"选9中6  收益:%d", 250},
      {"选9中5  收益:%d", 50}, {"选9中4  收益:%d", 10}, {"选9中3  收益:%d", 5}, {"选9中2  收益:%d", 2}}},
    {COMBO_TOP10, 888888, 2, {{"选10中10  收益:%d", 888888}, {"选10中0  收益:%d", 2}}},
    {COMBO_EXACT_TOP2, 90, 1, {{"选2中2  收益:%d", 90}}},
    {COMBO_EXACT_TOP3, 700, 1, {{"选3中3  收益:%d", 700}}},
    {COMBO_EXACT_TOP4, 5000, 1, {{"选4中4  收益:%d", 5000}}},
};

// The payout entry of a COMBO_* bit, or null for any other value.
constexpr const ComboPayout* FindComboPayout(int32_t bit)
{
    for (const ComboPayout& payout : kComboPayouts) {
        if (payout.bit == bit)
            return &payout;
    }
    return nullptr;
}

// Entry k of both tables is the type with the bit 1 << k.
constexpr bool ComboTablesAgree()
{
    for (int k = 0; k < kComboTypeCount; ++k) {
        if (kComboPayouts[k].bit != kComboTypes[k].bit || kComboTypes[k].bit != (1 << k) ||
            kComboPayouts[k].lines[0].multiple != kComboPayouts[k].topMultiple)
            return false;
    }
    return true;
}
static_assert(ComboTablesAgree(), "combination tables indexed by the type's bit position");
