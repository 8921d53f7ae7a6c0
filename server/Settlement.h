#pragma once

// The practice server's rules for one bet: whether a record is a sound bet, the canonical copy it
// keeps of it, its text, and what it pays against a draw. Pure functions over the protocol
// records; payouts are exact integers (the odds are held in hundredths).

#include <cstdint>

#include "common/Protocol.h"

namespace server {

constexpr int64_t kUnitGold = 10000;
constexpr int64_t kGoldLimit = 2000000000;   // gold never exceeds this, and no prize is larger
constexpr int32_t kMinUnits = 1;
constexpr int32_t kMaxUnits = 100;
constexpr int kCars = 10;

// True when every field that the bet's kind names is in range: kind, place, car, combination
// type and cars (distinct, within the type's places, zero beyond), sub-kinds and their values,
// sum 6..27, units 1..100. The period is the caller's to check.
bool IsSoundBet(const BET_WRITE& bet);

// The bet as the server keeps it: the fields its kind names, everything else zero (values that
// an earlier record of the same batch left behind are dropped). Precondition: IsSoundBet.
BET_WRITE CanonicalBet(const BET_WRITE& bet);

// Gold the bet stakes.
int64_t BetStake(const BET_WRITE& bet);

// Gold the bet wins against the draw: units x 10,000 x the multiple of its outcome, 0 when it
// loses, at most kGoldLimit. Precondition: IsSoundBet, and draw.order a permutation of 1..10.
int64_t BetPrize(const BET_WRITE& bet, const GAMENUM& draw);

// The bet as the client words it ("单注 第3名7号车", "组合 前三 4 7 1", ...), NUL-terminated in
// code page 936. Precondition: IsSoundBet.
void FormatBetText(const BET_WRITE& bet, char (&text)[64]);

}  // namespace server
