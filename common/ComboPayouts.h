#pragma once

// What each combination type pays: the multiple of a full hit (the odds the table shows for the
// type) and the lines of the gain table, top to bottom. The client shows the lines and the practice
// server pays by them: a hit is a chosen car that finishes in the place it was chosen for, and a
// bet pays the line of its hit count, nothing when its type has no such line. Indexed like
// kComboTypes (common/Protocol.h): entry k belongs to the type bit 1 << k.

#include <cstdint>

#include "common/Protocol.h"

// One line of the gain table: the hits it pays for, its text (one %d, the gain in gold) and the
// multiple it pays.
struct ComboGainLine {
    int hits;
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
    {COMBO_TOP2, 55, 2,
     {{2, "选2中2  收益:%d", 55}, {1, "选2中1  收益:%d", 2}}},
    {COMBO_TOP3, 160, 3,
     {{3, "选3中3  收益:%d", 160}, {2, "选3中2  收益:%d", 10}, {1, "选3中1  收益:%d", 2}}},
    {COMBO_TOP4, 350, 4,
     {{4, "选4中4  收益:%d", 350}, {3, "选4中3  收益:%d", 20}, {2, "选4中2  收益:%d", 5},
      {1, "选4中1  收益:%d", 2}}},
    {COMBO_TOP5, 500, 5,
     {{5, "选5中5  收益:%d", 500}, {4, "选5中4  收益:%d", 30}, {3, "选5中3  收益:%d", 8},
      {2, "选5中2  收益:%d", 3}, {1, "选5中1  收益:%d", 2}}},
    {COMBO_TOP6, 10000, 5,
     {{6, "选6中6  收益:%d", 10000}, {5, "选6中5  收益:%d", 2000}, {4, "选6中4  收益:%d", 100},
      {3, "选6中3  收益:%d", 10}, {2, "选6中2  收益:%d", 2}}},
    {COMBO_TOP7, 20000, 6,
     {{7, "选7中7  收益:%d", 20000}, {6, "选7中6  收益:%d", 4500}, {5, "选7中5  收益:%d", 400},
      {4, "选7中4  收益:%d", 25}, {3, "选7中3  收益:%d", 10}, {2, "选7中2  收益:%d", 2}}},
    {COMBO_TOP8, 40000, 7,
     {{8, "选8中8  收益:%d", 40000}, {7, "选8中7  收益:%d", 2000}, {6, "选8中6  收益:%d", 500},
      {5, "选8中5  收益:%d", 100}, {4, "选8中4  收益:%d", 20}, {3, "选8中3  收益:%d", 10},
      {2, "选8中2  收益:%d", 2}}},
    {COMBO_TOP9, 80000, 8,
     {{9, "选9中9  收益:%d", 80000}, {8, "选9中8  收益:%d", 10000}, {7, "选9中7  收益:%d", 5000},
      {6, "选9中6  收益:%d", 250}, {5, "选9中5  收益:%d", 50}, {4, "选9中4  收益:%d", 10},
      {3, "选9中3  收益:%d", 5}, {2, "选9中2  收益:%d", 2}}},
    {COMBO_TOP10, 888888, 2, {{10, "选10中10  收益:%d", 888888}, {0, "选10中0  收益:%d", 2}}},
    {COMBO_EXACT_TOP2, 90, 1, {{2, "选2中2  收益:%d", 90}}},
    {COMBO_EXACT_TOP3, 700, 1, {{3, "选3中3  收益:%d", 700}}},
    {COMBO_EXACT_TOP4, 5000, 1, {{4, "选4中4  收益:%d", 5000}}},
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
