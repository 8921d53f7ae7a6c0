/*
 * Judges a bet record, reduces it to the fields its kind uses, words it and works out what it pays
 * against a draw. IsSoundBet is the gate: BetPrize and FormatBetText look up combination types
 * without a null check and BetPrize uses places as array indexes, so a record must pass it first.
 * A new kind needs a case in IsSoundBet, CanonicalBet, BetPrize and FormatBetText alike.
 */
#include "server/Settlement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ComboPayouts.h"

namespace server {
namespace {

// Multiples in hundredths of the two-way and single bets.
constexpr int64_t kSingleOdds100 = 980;
constexpr int64_t kTwoWayOdds100 = 195;
constexpr int64_t kRangeOdds100[3] = {500, 150, 500};  // by SUM_RANGE_*
// Three different cars from 1..10 add up to at least 1+2+3 = 6 and at most 8+9+10 = 27.
constexpr int kMinSum = 6;
constexpr int kMaxSum = 27;
// Entry 0 belongs to sum 6, so sum 8 is at index 2 and pays 59. These are whole multiples, unlike
// the hundredths above; BetPrize scales them.
constexpr int64_t kExactSumOdds[kMaxSum - kMinSum + 1] = {
    118, 118, 59, 39, 29, 23, 17, 15, 13, 11, 11, 11, 11, 13, 15, 17, 23, 29, 39, 59, 118, 118,
};

bool IsCar(int value) { return value >= 1 && value <= kCars; }
bool IsFlag(uint16_t value) { return value <= 1; }

bool IsSoundCombo(const BET_WRITE& bet)
{
    const ComboTypeInfo* type = FindComboType(bet.comboType);
    if (type == nullptr)
        return false;
    bool used[kCars + 1] = {};
    for (int p = 0; p < kCars; ++p) {
        const int car = bet.comboCars[p];
        // Places past the type's length must hold zero. With three places, 4 7 1 followed by zeros
        // passes, while 4 7 4 fails on the repeated car.
        if (p >= type->places) {
            if (car != 0)
                return false;
            continue;
        }
        // The range test comes first because it keeps the index into used within bounds.
        if (!IsCar(car) || used[car])
            return false;
        used[car] = true;
    }
    return true;
}

bool IsSoundDragonTiger(const BET_WRITE& bet)
{
    switch (bet.dtKind) {
    case DT_BIG_SMALL:
        return bet.place >= 1 && bet.place <= kCars && IsFlag(bet.big);
    case DT_ODD_EVEN:
        return bet.place >= 1 && bet.place <= kCars && IsFlag(bet.even);
    // The place names one car of a pair and its rival stands at 11 - place, so 1..5 cover the five
    // pairs, from 1 against 10 to 5 against 6.
    case DT_DRAGON_TIGER:
        return bet.place >= 1 && bet.place <= kCars / 2 && IsFlag(bet.dragon);
    default:
        return false;
    }
}

bool IsSoundSum(const BET_WRITE& bet)
{
    switch (bet.sumKind) {
    case SUM_ODD_EVEN:
        return IsFlag(bet.odd);
    case SUM_RANGE:
        return bet.sumRange <= SUM_RANGE_6_12;
    case SUM_EXACT:
        return bet.sumValue >= kMinSum && bet.sumValue <= kMaxSum;
    default:
        return false;
    }
}

int CarAt(const GAMENUM& draw, int place) { return draw.order[place - 1]; }

// The multiple of the gain line of the bet's hits, 0 when its type has no line for them.
int64_t ComboMultiple(const BET_WRITE& bet, const GAMENUM& draw)
{
    // Neither lookup is tested for null. IsSoundBet vouches for the type table only, so a type
    // added there needs a payout entry as well.
    const ComboPayout* payout = FindComboPayout(bet.comboType);
    const int places = FindComboType(bet.comboType)->places;
    // A hit needs the right car in the right place: a bet of 4 7 1 against a draw starting 4 1 7
    // has one hit, not three.
    int hits = 0;
    for (int p = 1; p <= places; ++p)
        hits += CarAt(draw, p) == bet.comboCars[p - 1] ? 1 : 0;
    // Lines match the exact number of hits; a higher count does not fall back to a lower line.
    for (int n = 0; n < payout->lineCount; ++n) {
        if (payout->lines[n].hits == hits)
            return static_cast<int64_t>(payout->lines[n].multiple);
    }
    return 0;
}

}  // namespace

bool IsSoundBet(const BET_WRITE& bet)
{
    if (bet.units < kMinUnits || bet.units > kMaxUnits)
        return false;
    switch (bet.kind) {
    case BET_KIND_SINGLE:
        return bet.place >= 1 && bet.place <= kCars && IsCar(bet.car);
    case BET_KIND_COMBO:
        return IsSoundCombo(bet);
    case BET_KIND_DRAGON_TIGER:
        return IsSoundDragonTiger(bet);
    case BET_KIND_SUM:
        return IsSoundSum(bet);
    default:
        return false;
    }
}

BET_WRITE CanonicalBet(const BET_WRITE& bet)
{
    // Starting from zeros is what drops stale fields. The period is copied as it came, since
    // IsSoundBet does not check it.
    BET_WRITE out{};
    out.kind = bet.kind;
    out.period = bet.period;
    out.units = bet.units;
    switch (bet.kind) {
    case BET_KIND_SINGLE:
        out.place = bet.place;
        out.car = bet.car;
        break;
    case BET_KIND_COMBO:
        out.comboType = bet.comboType;
        std::memcpy(out.comboCars, bet.comboCars, sizeof out.comboCars);
        break;
    case BET_KIND_DRAGON_TIGER:
        out.place = bet.place;
        out.dtKind = bet.dtKind;
        if (bet.dtKind == DT_BIG_SMALL)
            out.big = bet.big;
        else if (bet.dtKind == DT_ODD_EVEN)
            out.even = bet.even;
        else
            out.dragon = bet.dragon;
        break;
    case BET_KIND_SUM:
        out.sumKind = bet.sumKind;
        if (bet.sumKind == SUM_ODD_EVEN)
            out.odd = bet.odd;
        else if (bet.sumKind == SUM_RANGE)
            out.sumRange = bet.sumRange;
        else
            out.sumValue = bet.sumValue;
        break;
    default:
        break;
    }
    return out;
}

int64_t BetStake(const BET_WRITE& bet)
{
    return static_cast<int64_t>(bet.units) * kUnitGold;
}

int64_t BetPrize(const BET_WRITE& bet, const GAMENUM& draw)
{
    // The payout in hundredths of a unit's gold, so 9.8 and 1.95 stay exact.
    int64_t multiple100 = 0;
    switch (bet.kind) {
    case BET_KIND_SINGLE:
        multiple100 = CarAt(draw, bet.place) == bet.car ? kSingleOdds100 : 0;
        break;
    case BET_KIND_COMBO:
        multiple100 = ComboMultiple(bet, draw) * 100;
        break;
    case BET_KIND_DRAGON_TIGER: {
        // Each test compares the outcome with the flag, so a flag of 0 bets on the opposite side:
        // car 3 with big = 0 gives false == false and wins. Dragon-tiger at place 2 compares
        // places 2 and 9, which cannot tie because a draw holds each car once.
        const int car = CarAt(draw, bet.place);
        bool won = false;
        if (bet.dtKind == DT_BIG_SMALL)
            won = (car > kCars / 2) == (bet.big == 1);
        else if (bet.dtKind == DT_ODD_EVEN)
            won = (car % 2 == 0) == (bet.even == 1);
        else
            won = (car > CarAt(draw, kCars + 1 - bet.place)) == (bet.dragon == 1);
        multiple100 = won ? kTwoWayOdds100 : 0;
        break;
    }
    case BET_KIND_SUM: {
        const int sum = CarAt(draw, 1) + CarAt(draw, 2) + CarAt(draw, 3);
        if (bet.sumKind == SUM_ODD_EVEN) {
            multiple100 = (sum % 2 == 1) == (bet.odd == 1) ? kTwoWayOdds100 : 0;
        } else if (bet.sumKind == SUM_RANGE) {
            const uint16_t range = sum >= 21 ? SUM_RANGE_21_27 : sum >= 13 ? SUM_RANGE_13_20 : SUM_RANGE_6_12;
            multiple100 = range == bet.sumRange ? kRangeOdds100[range] : 0;
        } else {
            // The table is read only when the sum equals the bet's value, which lies in 6..27, so
            // the index stays in 0..21.
            multiple100 = sum == bet.sumValue ? kExactSumOdds[sum - kMinSum] * 100 : 0;
        }
        break;
    }
    default:
        break;
    }
    // Dividing the unit's gold by 100 cancels the hundredths, exactly because 10,000 is a multiple
    // of 100. Two units on a winning single give 2 * 100 * 980 = 196,000.
    const int64_t prize = static_cast<int64_t>(bet.units) * (kUnitGold / 100) * multiple100;
    return std::min(prize, kGoldLimit);
}

void FormatBetText(const BET_WRITE& bet, char (&text)[64])
{
    std::memset(text, 0, sizeof text);
    switch (bet.kind) {
    case BET_KIND_SINGLE:
        std::snprintf(text, sizeof text, "单注 第%d名%d号车", bet.place, bet.car);
        break;
    case BET_KIND_COMBO: {
        const ComboTypeInfo* type = FindComboType(bet.comboType);
        int length = std::snprintf(text, sizeof text, "组合 %s", type->word);
        // snprintf returns the length it wanted, which can exceed the buffer. Stopping at 64 keeps
        // the unsigned remaining size from wrapping round to a huge value.
        for (int p = 0; p < type->places && length > 0 && length < static_cast<int>(sizeof text); ++p)
            length += std::snprintf(text + length, sizeof text - length, " %d",
                                    static_cast<int8_t>(bet.comboCars[p]));
        break;
    }
    case BET_KIND_DRAGON_TIGER:
        if (bet.dtKind == DT_BIG_SMALL)
            std::snprintf(text, sizeof text, bet.big == 1 ? "龙虎 第%d名 大" : "龙虎 第%d名 小", bet.place);
        else if (bet.dtKind == DT_ODD_EVEN)
            std::snprintf(text, sizeof text, bet.even == 1 ? "龙虎 第%d名 双" : "龙虎 第%d名 单", bet.place);
        else
            std::snprintf(text, sizeof text, bet.dragon == 1 ? "龙虎 第%d名 龙" : "龙虎 第%d名 虎", bet.place);
        break;
    case BET_KIND_SUM:
        if (bet.sumKind == SUM_ODD_EVEN)
            std::snprintf(text, sizeof text, "%s", bet.odd == 1 ? "和值 单" : "和值 双");
        else if (bet.sumKind == SUM_RANGE)
            std::snprintf(text, sizeof text, "%s",
                          bet.sumRange == SUM_RANGE_21_27   ? "和值 21-27"
                          : bet.sumRange == SUM_RANGE_13_20 ? "和值 13-20"
                                                            : "和值 6-12");
        else
            std::snprintf(text, sizeof text, "精准和值%d", bet.sumValue);
        break;
    default:
        break;
    }
}

}  // namespace server
