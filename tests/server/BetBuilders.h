/*
 * Fills bet and draw records in one call each, starting from a zeroed record and setting just the
 * fields that the bet kind uses. Values are narrowed without a range check, so a test can build an
 * unsound bet, such as car 11, as easily as a sound one. A period of 0 is left for the sender to
 * fill in, and lastInBatch stays 0 until the sender marks the end of a batch.
 */
#pragma once

// Bets as the client builds them, for the server tests.

#include <cstdint>
#include <initializer_list>

#include "common/Protocol.h"

namespace server::testing {

inline BET_WRITE SingleBet(int place, int car, int units = 1, int32_t period = 0)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_SINGLE;
    bet.place = static_cast<uint16_t>(place);
    bet.car = static_cast<uint16_t>(car);
    bet.units = units;
    bet.period = period;
    bet.tag = -1;
    return bet;
}

inline BET_WRITE ComboBet(uint16_t type, std::initializer_list<int> cars, int units = 1, int32_t period = 0)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_COMBO;
    bet.comboType = type;
    int p = 0;
    // Cars keep the order given and unused slots stay 0. The list must not be longer than
    // comboCars.
    for (const int car : cars)
        bet.comboCars[p++] = static_cast<uint8_t>(car);
    bet.units = units;
    bet.period = period;
    bet.tag = -1;
    return bet;
}

// value: big, even or dragon, as dtKind names.
inline BET_WRITE DragonTigerBet(uint16_t dtKind, int place, int value, int units = 1, int32_t period = 0)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_DRAGON_TIGER;
    bet.place = static_cast<uint16_t>(place);
    bet.dtKind = dtKind;
    const auto v = static_cast<uint16_t>(value);
    // One of the three value fields is filled; the other two stay 0.
    if (dtKind == DT_BIG_SMALL)
        bet.big = v;
    else if (dtKind == DT_ODD_EVEN)
        bet.even = v;
    else
        bet.dragon = v;
    bet.units = units;
    bet.period = period;
    bet.tag = -1;
    return bet;
}

// value: odd, sumRange or sumValue, as sumKind names.
inline BET_WRITE SumBet(uint16_t sumKind, int value, int units = 1, int32_t period = 0)
{
    BET_WRITE bet{};
    bet.kind = BET_KIND_SUM;
    bet.sumKind = sumKind;
    const auto v = static_cast<uint16_t>(value);
    if (sumKind == SUM_ODD_EVEN)
        bet.odd = v;
    else if (sumKind == SUM_RANGE)
        bet.sumRange = v;
    else
        bet.sumValue = v;
    bet.units = units;
    bet.period = period;
    bet.tag = -1;
    return bet;
}

// order[0] is the car in first place.
inline GAMENUM DrawOf(std::initializer_list<int> order, int32_t period = 1)
{
    GAMENUM draw{};
    int p = 0;
    for (const int car : order)
        draw.order[p++] = car;
    draw.period = period;
    draw.shown = 1;
    return draw;
}

}  // namespace server::testing
