/*
 * Checks how a bet is validated, priced against a draw, stripped to its own fields and put into
 * words. Most tests feed tables of named bets through ExpectPrizes, which checks a bet with
 * IsSoundBet before pricing it with BetPrize. Three fixed draws serve the tables, while
 * DrawWithSum builds a draw for whichever exact sum is wanted. Prizes are whole gold amounts on a
 * stake of 10000 a unit, so odds of 9.8 appear as 98000. The tests share nothing but the constant
 * draws and can run in any order.
 */
#include "server/Settlement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/server/BetBuilders.h"

namespace server {
namespace {

using namespace server::testing;

// One row of a prize table: the bet, the gold it must return, and a name that goes into the
// failure trace.
struct PrizeCase {
    const char* name;
    // Holds its own copy of the bet, so rows can be written inline from the temporaries the
    // builders return.
    BET_WRITE bet;
    int64_t prize;
};

// Prices each row against the same draw. The trace carries the row's name, because a failure is
// otherwise reported at the same line for the whole table.
void ExpectPrizes(const GAMENUM& draw, const std::vector<PrizeCase>& cases)
{
    for (const PrizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An unsound bet ends the helper here: its prize would say nothing about the odds, and the
        // rows after it are not run. A wrong prize below is non-fatal, so one run lists them all.
        ASSERT_TRUE(IsSoundBet(c.bet));
        EXPECT_EQ(BetPrize(c.bet, draw), c.prize);
    }
}

// Sum of places 1..3 is 12: even, 6-12.
const GAMENUM kDrawA = DrawOf({3, 8, 1, 10, 6, 2, 9, 4, 7, 5});
// Sum 27: odd, 21-27.
const GAMENUM kDrawB = DrawOf({10, 9, 8, 1, 2, 3, 4, 5, 6, 7});
// Sum 14: even, 13-20.
const GAMENUM kDrawC = DrawOf({7, 5, 2, 1, 3, 4, 6, 8, 9, 10});

// SingleBet takes the place first and the car second. In draw A place 4 holds car 10, so 3 units
// there return 3 * 98000 = 294000. The bet on car 8 loses although that car is in place 2: the
// exact place counts.
TEST(Settlement, SingleBetPaysNinePointEightForTheCarAtItsPlace)
{
    ExpectPrizes(kDrawA, {
        {"car 3 first", SingleBet(1, 3), 98000},
        {"car 8 not first", SingleBet(1, 8), 0},
        {"place 10, 100 units", SingleBet(10, 5, 100), 9800000},
        {"place 4, 3 units", SingleBet(4, 10, 3), 294000},
        {"car 10 not fifth", SingleBet(5, 10), 0},
    });
}

// The flag 1 stands for big, even or dragon, and 0 for small, odd or tiger. Cars 6 and up are big,
// and cars 5 and 10 mark the edges here. Dragon against tiger compares place p with place 11 - p:
// place 1 holds car 3 and place 10 car 5, so the tiger wins; place 5 holds 6 and place 6 holds 2,
// so the dragon does.
TEST(Settlement, DragonTigerBetsPayOnePointNineFive)
{
    ExpectPrizes(kDrawA, {
        {"place 2 car 8 big", DragonTigerBet(DT_BIG_SMALL, 2, 1), 19500},
        {"place 2 car 8 small", DragonTigerBet(DT_BIG_SMALL, 2, 0), 0},
        {"place 3 car 1 small", DragonTigerBet(DT_BIG_SMALL, 3, 0), 19500},
        {"place 5 car 6 is big", DragonTigerBet(DT_BIG_SMALL, 5, 1), 19500},
        {"place 10 car 5 is small", DragonTigerBet(DT_BIG_SMALL, 10, 1), 0},
        {"place 4 car 10 even", DragonTigerBet(DT_ODD_EVEN, 4, 1), 19500},
        {"place 1 car 3 odd", DragonTigerBet(DT_ODD_EVEN, 1, 0), 19500},
        {"place 1 car 3 not even", DragonTigerBet(DT_ODD_EVEN, 1, 1), 0},
        {"3 against 5: tiger", DragonTigerBet(DT_DRAGON_TIGER, 1, 0), 19500},
        {"3 against 5: no dragon", DragonTigerBet(DT_DRAGON_TIGER, 1, 1), 0},
        {"8 against 7: dragon", DragonTigerBet(DT_DRAGON_TIGER, 2, 1), 19500},
        {"6 against 2: dragon", DragonTigerBet(DT_DRAGON_TIGER, 5, 1), 19500},
        {"7 units", DragonTigerBet(DT_DRAGON_TIGER, 5, 1, 7), 136500},
    });
}

// Here the flag 1 means odd, the reverse of the dragon-tiger parity flag, where 1 means even. The
// outer ranges 6-12 and 21-27 pay 5 times the stake and the middle range 13-20 pays 1.5 times.
TEST(Settlement, SumClassBetsPayByParityAndRange)
{
    ExpectPrizes(kDrawA, {
        {"12 is not odd", SumBet(SUM_ODD_EVEN, 1), 0},
        {"12 is even", SumBet(SUM_ODD_EVEN, 0), 19500},
        {"12 in 6-12", SumBet(SUM_RANGE, SUM_RANGE_6_12), 50000},
        {"12 not in 13-20", SumBet(SUM_RANGE, SUM_RANGE_13_20), 0},
        {"12 not in 21-27", SumBet(SUM_RANGE, SUM_RANGE_21_27), 0},
    });
    // Draw B covers the odd side and the top range at its upper edge, 27. Two units return 2 *
    // 50000 = 100000.
    ExpectPrizes(kDrawB, {
        {"27 is odd", SumBet(SUM_ODD_EVEN, 1), 19500},
        {"27 in 21-27", SumBet(SUM_RANGE, SUM_RANGE_21_27, 2), 100000},
    });
    // 1.5 times the stake stays a whole number of gold: 15000 for one unit, 45000 for three.
    ExpectPrizes(kDrawC, {
        {"14 in 13-20", SumBet(SUM_RANGE, SUM_RANGE_13_20), 15000},
        {"14 in 13-20, 3 units", SumBet(SUM_RANGE, SUM_RANGE_13_20, 3), 45000},
    });
}

// A draw whose first three cars add up to sum.
GAMENUM DrawWithSum(int sum)
{
    // Looks for the first a < b < c with the wanted sum. For 12 that is 1, 2, 9, giving the order
    // 1 2 9 3 4 5 6 7 8 10.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) {
            const int c = sum - a - b;
            // Keeping c above b rules out a repeated car as well as a second ordering of the same
            // three. For 27 the pair 1, 2 would need car 24 and is passed over until 8, 9, 10 is
            // reached.
            if (c <= b || c > 10)
                continue;
            // Starts zeroed, so the fields not set here, such as the period, stay 0.
            GAMENUM draw{};
            draw.order[0] = a;
            draw.order[1] = b;
            draw.order[2] = c;
            // Index 3 is place 4. The seven cars left over fill the remaining places in ascending
            // order, so each car occurs once.
            int p = 3;
            for (int car = 1; car <= 10; ++car)
                if (car != a && car != b && car != c)
                    draw.order[p++] = car;
            return draw;
        }
    // Reached for sums outside 6 to 27, which three different cars cannot make. The failure is
    // non-fatal because a fatal assertion cannot be used in a function that returns a value; the
    // caller goes on with an empty draw.
    ADD_FAILURE() << "no draw with sum " << sum;
    return {};
}

// Each sum is tried twice: once with the draw that makes it, once with a bet on a neighbouring sum
// that must return nothing.
TEST(Settlement, ExactSumPaysByTheOddsTable)
{
    // Pairs of sum and odds, one for every sum from 6 to 27. The table is symmetric, since sums s
    // and 33 - s pay alike: 8 and 25 both pay 59.
    const int kOdds[][2] = {
        {6, 118}, {7, 118}, {8, 59}, {9, 39}, {10, 29}, {11, 23}, {12, 17}, {13, 15}, {14, 13}, {15, 11}, {16, 11},
        {17, 11}, {18, 11}, {19, 13}, {20, 15}, {21, 17}, {22, 23}, {23, 29}, {24, 39}, {25, 59}, {26, 118}, {27, 118},
    };
    for (const auto& row : kOdds) {
        SCOPED_TRACE(row[0]);
        const GAMENUM draw = DrawWithSum(row[0]);
        // Two units at 10000 each: a bet on 8 returns 2 * 10000 * 59 = 1180000.
        EXPECT_EQ(BetPrize(SumBet(SUM_EXACT, row[0], 2), draw), 2 * 10000 * row[1]);
        // The losing bet is one sum higher, except at 27, where 28 would not be a sound bet and 26
        // is taken instead.
        const int other = row[0] == 27 ? 26 : row[0] + 1;
        EXPECT_EQ(BetPrize(SumBet(SUM_EXACT, other, 2), draw), 0);
    }
}

// The cars are listed in place order, and hits need not be adjacent or start at place 1: top4 with
// 10 9 1 8 hits places 1 and 2 and pays the two-hit line. More hits do not always pay more: top10
// pays for none at all but nothing for one or eight. The exact types pay for a full match alone.
TEST(Settlement, CombinationPaysTheGainLineOfItsHits)
{
    // Draw B: 10 9 8 1 2 3 4 5 6 7. A hit is a chosen car in the place it was chosen for; every
    // line of each type's gain table, and hit counts that have no line. Prizes are for one unit.
    ExpectPrizes(kDrawB, {
        {"top2 two", ComboBet(COMBO_TOP2, {10, 9}), 550000},
        {"top2 one", ComboBet(COMBO_TOP2, {8, 9}), 20000},
        {"top2 both in the first two, swapped: none", ComboBet(COMBO_TOP2, {9, 10}), 0},
        {"top3 three", ComboBet(COMBO_TOP3, {10, 9, 8}), 1600000},
        {"top3 two", ComboBet(COMBO_TOP3, {10, 9, 1}), 100000},
        {"top3 one", ComboBet(COMBO_TOP3, {9, 10, 8}), 20000},
        {"top4 four", ComboBet(COMBO_TOP4, {10, 9, 8, 1}), 3500000},
        {"top4 three", ComboBet(COMBO_TOP4, {2, 9, 8, 1}), 200000},
        {"top4 two", ComboBet(COMBO_TOP4, {10, 9, 1, 8}), 50000},
        {"top4 one", ComboBet(COMBO_TOP4, {9, 8, 10, 1}), 20000},
        {"top5 five", ComboBet(COMBO_TOP5, {10, 9, 8, 1, 2}), 5000000},
        {"top5 four", ComboBet(COMBO_TOP5, {10, 9, 8, 1, 3}), 300000},
        {"top5 three", ComboBet(COMBO_TOP5, {9, 10, 8, 1, 2}), 80000},
        {"top5 two", ComboBet(COMBO_TOP5, {10, 9, 1, 2, 8}), 30000},
        {"top5 one", ComboBet(COMBO_TOP5, {9, 8, 1, 10, 2}), 20000},
        {"top6 six", ComboBet(COMBO_TOP6, {10, 9, 8, 1, 2, 3}), 100000000},
        {"top6 five", ComboBet(COMBO_TOP6, {4, 9, 8, 1, 2, 3}), 20000000},
        {"top6 four", ComboBet(COMBO_TOP6, {10, 9, 8, 1, 3, 2}), 1000000},
        {"top6 three", ComboBet(COMBO_TOP6, {9, 8, 10, 1, 2, 3}), 100000},
        {"top6 two", ComboBet(COMBO_TOP6, {10, 9, 1, 2, 3, 8}), 20000},
        {"top6 one: no line", ComboBet(COMBO_TOP6, {9, 8, 1, 2, 10, 3}), 0},
        {"top7 seven", ComboBet(COMBO_TOP7, {10, 9, 8, 1, 2, 3, 4}), 200000000},
        {"top7 six", ComboBet(COMBO_TOP7, {10, 9, 8, 1, 2, 3, 5}), 45000000},
        {"top7 five", ComboBet(COMBO_TOP7, {9, 10, 8, 1, 2, 3, 4}), 4000000},
        {"top7 four", ComboBet(COMBO_TOP7, {10, 9, 8, 1, 3, 4, 2}), 250000},
        {"top7 three", ComboBet(COMBO_TOP7, {9, 8, 1, 10, 2, 3, 4}), 100000},
        {"top7 two", ComboBet(COMBO_TOP7, {10, 9, 1, 2, 3, 4, 8}), 20000},
        {"top7 all in the first seven, none in its place", ComboBet(COMBO_TOP7, {9, 8, 1, 2, 3, 4, 10}), 0},
        {"top8 eight", ComboBet(COMBO_TOP8, {10, 9, 8, 1, 2, 3, 4, 5}), 400000000},
        {"top8 seven", ComboBet(COMBO_TOP8, {6, 9, 8, 1, 2, 3, 4, 5}), 20000000},
        {"top8 six", ComboBet(COMBO_TOP8, {10, 9, 8, 1, 2, 3, 5, 4}), 5000000},
        {"top8 five", ComboBet(COMBO_TOP8, {9, 8, 10, 1, 2, 3, 4, 5}), 1000000},
        {"top8 four", ComboBet(COMBO_TOP8, {10, 9, 8, 1, 3, 4, 5, 2}), 200000},
        {"top8 three", ComboBet(COMBO_TOP8, {9, 8, 1, 2, 10, 3, 4, 5}), 100000},
        {"top8 two", ComboBet(COMBO_TOP8, {10, 9, 1, 2, 3, 4, 5, 8}), 20000},
        {"top9 nine", ComboBet(COMBO_TOP9, {10, 9, 8, 1, 2, 3, 4, 5, 6}), 800000000},
        {"top9 eight", ComboBet(COMBO_TOP9, {10, 9, 8, 1, 2, 3, 4, 5, 7}), 100000000},
        {"top9 seven", ComboBet(COMBO_TOP9, {9, 10, 8, 1, 2, 3, 4, 5, 6}), 50000000},
        {"top9 six", ComboBet(COMBO_TOP9, {10, 9, 8, 1, 2, 3, 5, 6, 4}), 2500000},
        {"top9 five", ComboBet(COMBO_TOP9, {9, 8, 1, 10, 2, 3, 4, 5, 6}), 500000},
        {"top9 four", ComboBet(COMBO_TOP9, {10, 9, 8, 1, 3, 4, 5, 6, 2}), 100000},
        {"top9 three", ComboBet(COMBO_TOP9, {9, 8, 1, 2, 3, 10, 4, 5, 6}), 50000},
        {"top9 two", ComboBet(COMBO_TOP9, {10, 9, 1, 2, 3, 4, 5, 6, 8}), 20000},
        {"top9 one: no line", ComboBet(COMBO_TOP9, {9, 8, 1, 2, 3, 4, 5, 10, 6}), 0},
        {"top9 all in the first nine, none in its place", ComboBet(COMBO_TOP9, {9, 8, 1, 2, 3, 4, 5, 6, 10}), 0},
        {"top10 ten, capped", ComboBet(COMBO_TOP10, {10, 9, 8, 1, 2, 3, 4, 5, 6, 7}), 2000000000},
        {"top10 none", ComboBet(COMBO_TOP10, {9, 8, 1, 2, 3, 4, 5, 6, 7, 10}), 20000},
        {"top10 eight: no line", ComboBet(COMBO_TOP10, {10, 9, 8, 1, 2, 3, 4, 5, 7, 6}), 0},
        {"top10 one: no line", ComboBet(COMBO_TOP10, {9, 8, 1, 2, 3, 4, 5, 6, 10, 7}), 0},
        {"exact top2 two", ComboBet(COMBO_EXACT_TOP2, {10, 9}), 900000},
        {"exact top2 swapped: none", ComboBet(COMBO_EXACT_TOP2, {9, 10}), 0},
        {"exact top3 three", ComboBet(COMBO_EXACT_TOP3, {10, 9, 8}), 7000000},
        {"exact top3 two: no line", ComboBet(COMBO_EXACT_TOP3, {10, 9, 1}), 0},
        {"exact top4 four", ComboBet(COMBO_EXACT_TOP4, {10, 9, 8, 1}), 50000000},
        {"exact top4 three: no line", ComboBet(COMBO_EXACT_TOP4, {2, 9, 8, 1}), 0},
    });
}

// Nine hits in top9 at 100 units come to 800000000 * 100, far beyond 32 bits, so the product has
// to be formed in 64 bits before it is cut to 2000000000. Ten units of top7 land exactly on the
// limit, and nine stay below it at 1800000000 and must come through uncut.
TEST(Settlement, PrizeNeverExceedsTheGoldLimit)
{
    ExpectPrizes(kDrawB, {
        {"top9 nine, 100 units", ComboBet(COMBO_TOP9, {10, 9, 8, 1, 2, 3, 4, 5, 6}, 100), 2000000000},
        {"top7 seven, 10 units", ComboBet(COMBO_TOP7, {10, 9, 8, 1, 2, 3, 4}, 10), 2000000000},
        {"top7 seven, 9 units", ComboBet(COMBO_TOP7, {10, 9, 8, 1, 2, 3, 4}, 9), 1800000000},
    });
}

// Each case departs from a sound bet, mostly by a value just outside its range. The checks after
// the loop hold the accepting side of the same edges.
TEST(Settlement, UnsoundBetsAreRecognised)
{
    struct Case {
        const char* name;
        BET_WRITE bet;
    };
    // The bets up to the table are built sound and then spoiled in one field by assignment.
    BET_WRITE noKind = SingleBet(1, 1);
    noKind.kind = 0;
    BET_WRITE watchTab = SingleBet(1, 1);
    watchTab.kind = TAB_WATCH;
    // Kinds are bits, so two can be set at once; a sound bet has exactly one.
    BET_WRITE twoKinds = SingleBet(1, 1);
    twoKinds.kind = BET_KIND_SINGLE | BET_KIND_SUM;
    BET_WRITE carBeyondPlaces = ComboBet(COMBO_TOP2, {1, 2});
    // The index counts from 0, so this is the third place, one past the two that COMBO_TOP2 names.
    // A leftover car there makes the bet unsound.
    carBeyondPlaces.comboCars[2] = 3;
    BET_WRITE dtKind3 = DragonTigerBet(DT_BIG_SMALL, 1, 1);
    dtKind3.dtKind = 3;
    BET_WRITE sumKind3 = SumBet(SUM_ODD_EVEN, 1);
    sumKind3.sumKind = 3;
    const Case cases[] = {
        {"kind 0", noKind},
        {"watch tab", watchTab},
        {"two kind bits", twoKinds},
        {"units 0", SingleBet(1, 1, 0)},
        {"units 101", SingleBet(1, 1, 101)},
        {"units -1", SingleBet(1, 1, -1)},
        {"single place 0", SingleBet(0, 1)},
        {"single place 11", SingleBet(11, 1)},
        {"single car 0", SingleBet(1, 0)},
        {"single car 11", SingleBet(1, 11)},
        {"combo type 0", ComboBet(0, {1, 2})},
        {"combo two type bits", ComboBet(COMBO_TOP2 | COMBO_TOP3, {1, 2, 3})},
        {"combo cars repeat", ComboBet(COMBO_TOP3, {1, 2, 1})},
        {"combo place without car", ComboBet(COMBO_TOP3, {1, 2})},
        {"combo car 11", ComboBet(COMBO_TOP2, {1, 11})},
        {"combo car beyond its places", carBeyondPlaces},
        {"dragon-tiger sub-kind 3", dtKind3},
        {"big 2", DragonTigerBet(DT_BIG_SMALL, 1, 2)},
        {"even 2", DragonTigerBet(DT_ODD_EVEN, 1, 2)},
        {"dragon at place 6", DragonTigerBet(DT_DRAGON_TIGER, 6, 1)},
        {"big/small at place 0", DragonTigerBet(DT_BIG_SMALL, 0, 1)},
        {"odd/even at place 11", DragonTigerBet(DT_ODD_EVEN, 11, 1)},
        {"sum sub-kind 3", sumKind3},
        {"sum odd 2", SumBet(SUM_ODD_EVEN, 2)},
        {"sum range 3", SumBet(SUM_RANGE, 3)},
        {"exact sum 5", SumBet(SUM_EXACT, 5)},
        {"exact sum 28", SumBet(SUM_EXACT, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsSoundBet(c.bet));
    }
    // The largest place, the smallest exact sum, the largest number of units and the longest
    // combination are all accepted.
    EXPECT_TRUE(IsSoundBet(DragonTigerBet(DT_DRAGON_TIGER, 5, 0)));
    EXPECT_TRUE(IsSoundBet(SumBet(SUM_EXACT, 6, 100)));
    EXPECT_TRUE(IsSoundBet(ComboBet(COMBO_TOP10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
}

// CanonicalBet must keep the fields that the bet's kind and sub-kind give meaning to, and clear
// the rest.
TEST(Settlement, CanonicalBetKeepsOnlyWhatItsKindNames)
{
    // A later record of a batch may carry values an earlier one wrote.
    BET_WRITE bet = DragonTigerBet(DT_BIG_SMALL, 4, 1, 5, 77);
    // Fields of other sub-kinds and kinds: a big/small bet has no use for parity, dragon, sum or
    // car values.
    bet.even = 1;
    bet.dragon = 1;
    bet.sumKind = SUM_EXACT;
    bet.sumValue = 9;
    bet.car = 3;
    // The batch mark and the reserved bytes belong to no kind and have to go as well.
    bet.lastInBatch = 1;
    bet.reserved[0] = 'x';
    const BET_WRITE canonical = CanonicalBet(bet);
    // Starts from all zeros, so the byte comparison below fails on a stray value in any field, not
    // just in those listed here.
    BET_WRITE expected{};
    expected.kind = BET_KIND_DRAGON_TIGER;
    expected.place = 4;
    expected.dtKind = DT_BIG_SMALL;
    expected.big = 1;
    expected.units = 5;
    expected.period = 77;
    EXPECT_EQ(std::memcmp(&canonical, &expected, sizeof expected), 0);

    // The same within one kind: a range bet keeps its range and loses the values of the parity and
    // exact-sum sub-kinds.
    BET_WRITE sum = SumBet(SUM_RANGE, SUM_RANGE_13_20);
    sum.odd = 1;
    sum.sumValue = 20;
    const BET_WRITE canonicalSum = CanonicalBet(sum);
    EXPECT_EQ(canonicalSum.sumRange, SUM_RANGE_13_20);
    EXPECT_EQ(canonicalSum.odd, 0);
    EXPECT_EQ(canonicalSum.sumValue, 0);
}

// The wording is compared with string literals and, for one bet, with fixed bytes. Both checks can
// hold only if the compiler stores this file's narrow literals in code page 936, so the build has
// to keep that execution character set.
TEST(Settlement, BetTextIsTheClientsWording)
{
    struct Case {
        BET_WRITE bet;
        const char* text;
    };
    const Case cases[] = {
        {SingleBet(3, 7), "单注 第3名7号车"},
        {ComboBet(COMBO_TOP2, {5, 9}), "组合 冠亚军 5 9"},
        {ComboBet(COMBO_TOP3, {4, 7, 1}), "组合 前三 4 7 1"},
        {ComboBet(COMBO_TOP10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "组合 前十 1 2 3 4 5 6 7 8 9 10"},
        {ComboBet(COMBO_EXACT_TOP4, {4, 3, 2, 1}), "组合 精准前四 4 3 2 1"},
        {DragonTigerBet(DT_BIG_SMALL, 2, 1), "龙虎 第2名 大"},
        {DragonTigerBet(DT_BIG_SMALL, 10, 0), "龙虎 第10名 小"},
        {DragonTigerBet(DT_ODD_EVEN, 3, 1), "龙虎 第3名 双"},
        {DragonTigerBet(DT_ODD_EVEN, 3, 0), "龙虎 第3名 单"},
        {DragonTigerBet(DT_DRAGON_TIGER, 5, 1), "龙虎 第5名 龙"},
        {DragonTigerBet(DT_DRAGON_TIGER, 1, 0), "龙虎 第1名 虎"},
        {SumBet(SUM_ODD_EVEN, 1), "和值 单"},
        {SumBet(SUM_ODD_EVEN, 0), "和值 双"},
        {SumBet(SUM_RANGE, SUM_RANGE_21_27), "和值 21-27"},
        {SumBet(SUM_RANGE, SUM_RANGE_13_20), "和值 13-20"},
        {SumBet(SUM_RANGE, SUM_RANGE_6_12), "和值 6-12"},
        {SumBet(SUM_EXACT, 27), "精准和值27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[64];
        // Filled with a non-zero character, so that bytes FormatBetText leaves untouched show up
        // in the loop below.
        std::memset(text, 'x', sizeof text);
        FormatBetText(c.bet, text);
        EXPECT_EQ(std::string(text), c.text);
        // Runs from the terminator to the end of the buffer: all 64 bytes must be defined, with
        // zeros after the text.
        for (std::size_t i = std::strlen(text); i < sizeof text; ++i)
            EXPECT_EQ(text[i], '\0');
    }
    // Code page 936 on the wire.
    char text[64];
    FormatBetText(SingleBet(3, 7), text);
    // The same bet as the first case, spelled out as bytes so that the result does not depend on
    // how the literals were compiled. The closing 0 makes the comparison include the terminator.
    const unsigned char gbk[] = {0xb5, 0xa5, 0xd7, 0xa2, 0x20, 0xb5, 0xda, 0x33, 0xc3, 0xfb, 0x37, 0xba, 0xc5, 0xb3, 0xb5, 0};
    EXPECT_EQ(std::memcmp(text, gbk, sizeof gbk), 0);
}

}  // namespace
}  // namespace server
