/*
 * Turns typed characters into a bet amount in units and turns that amount plus the board selection
 * into bet records. HandleUnitsKeyInput takes at most one character per call, clamps mUnits
 * against the player's gold and the selection, then refreshes the confirm button, the text
 * position and the potential win. CountUnitsPlaced, BuildBetRecords and MakeCurrentBetRecord read
 * mUnits as it stands and do not limit it again, so they depend on the clamp having run for the
 * current gold and selection.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;
using view_detail::SetVisible;

namespace {

constexpr int32_t kGoldPerUnit = 10000;
constexpr int kMaxUnits = 100;
// Enough for 100. Typing 999 fills all three digits and is then clamped to 100.
constexpr int kMaxDigits = 3;
// Below this no units can be typed.
constexpr int32_t kGoldToType = 30000;
// A confirm leaves the player at least this many units of gold.
constexpr int32_t kUnitsKept = 2;
// Gold plus a win stays within this.
constexpr double kGoldCap = 2000000000.0;
constexpr float kCaretBlinkSeconds = 0.4f;
constexpr int kBackspace = 8;

// Zero has no digits here, so an empty entry adds no width to the text position; 100 gives 3.
int DecimalDigits(int value)
{
    int digits = 0;
    for (; value != 0; value /= 10)
        ++digits;
    return digits;
}

}  // namespace

void CZRKGameClientView::HandleUnitsKeyInput()
{
    if (!mUnitsEntryActive)
        return;
    // Without an engine, or with no key, c is 0 and the rest still runs, so the limits follow a
    // change of gold or selection between key presses.
    const int c = mHge != nullptr ? mHge->Input_GetChar() : 0;
    bool digitTaken = false;
    if (c >= '0' && c <= '9') {
        if (c == '0' && mUnits == 0)
            return;  // no leading zero
        // At exactly 30,000 gold, 3 - 2 leaves one unit to bet. With less, the clamp would turn
        // any digit into 0.
        if (mGold < kGoldToType) {
            ShowNotEnoughGoldPopup();
            return;
        }
        if (mDigitCount >= kMaxDigits)
            return;
        // Typing 2 then 5 gives 2 * 10 + 5 = 25. mDigitCount counts accepted keys and is not
        // adjusted by the clamp, so it can differ from the digits of mUnits.
        if (mDigitCount != 0)
            mUnits *= 10;
        mUnits += c - '0';
        ++mDigitCount;
        digitTaken = true;
    } else if (c == kBackspace) {
        if (mDigitCount < 1)
            return;
        mUnits /= 10;
        --mDigitCount;
    }

    mCaretBlinkTime += mDeltaTime;
    if (mCaretBlinkTime >= kCaretBlinkSeconds) {
        mCaretVisible = !mCaretVisible;
        mCaretBlinkTime = 0.0f;
    }

    if (mTab == BET_KIND_COMBO) {
        if (mComboCounterPtr == nullptr)
            return;
        const int counter = *mComboCounterPtr;
        mUnits = std::min(mUnits, counter == 0 ? kMaxUnits : kMaxUnits - counter);
        // SelectedCellCount is 0 on this tab, so LimitUnits does not look at gold and the reserve
        // must be applied here: 50,000 gold allows 5 - 2 = 3 units. A negative result is raised to
        // 0 by LimitUnits.
        mUnits = std::min(mUnits, mGold / kGoldPerUnit - kUnitsKept);
        mUnits = LimitUnits(mUnits);
    } else {
        if (mCurrentCell == nullptr)
            return;
        mUnits = LimitUnitsCapped(mUnits);
    }

    SetEnabled(mConfirmButton, mUnits > 0);
    static const std::string kOne = "1";
    const int digitWidth = mFonts[0] != nullptr ? mFonts[0]->getWidth(kOne) : 0;
    // One width of "1" is added per digit, so the position is exact only for a font with equally
    // wide digits.
    mUnitsTextX = kUnitsTextX + DecimalDigits(mUnits) * digitWidth;
    mPotentialWin = CalcPotentialWin(mOdds);
    // An accepted digit can still be clamped away: 30,000 gold with two selected cells leaves 1 /
    // 2 = 0 units each.
    if (digitTaken && mUnits <= 0)
        ShowNotEnoughGoldPopup();
}

namespace {

// The most units each of n selected cells may take so that the player keeps 20,000 gold.
int UnitsPerCell(int32_t gold, int n)
{
    if (n == 0)
        return kMaxUnits;
    // With 125,000 gold and three cells, 12 - 2 = 10 spare units give 3 per cell; 90,000 is staked
    // and 35,000 stays.
    const int32_t spare = gold / kGoldPerUnit - kUnitsKept;
    return spare > 0 ? spare / n : 0;
}

}  // namespace

int CZRKGameClientView::LimitUnitsCapped(int units)
{
    const int limit = std::min(UnitsPerCell(mGold, SelectedCellCount()), kMaxUnits);
    return std::min(units, limit);
}

// Raises negative input to 0 but, once cells are selected, does not stop at kMaxUnits: 2,000,000
// gold and one cell allow 198, where LimitUnitsCapped gives 100.
int CZRKGameClientView::LimitUnits(int units)
{
    return std::min(std::max(units, 0), UnitsPerCell(mGold, SelectedCellCount()));
}

// Callers read 0 differently: UnitsPerCell takes it as no split and returns kMaxUnits, while
// MaxUnitsPerCell returns 0.
int CZRKGameClientView::SelectedCellCount()
{
    // The combination board holds one combination, not cells that each take the units.
    if (mTab == BET_KIND_COMBO)
        return 0;
    BET_CELL* cells[kTabCellsMax];
    const int count = TabCells(mTab, cells);
    return static_cast<int>(
        std::count_if(cells, cells + count, [](const BET_CELL* c) { return c->state == CELL_SELECTED; }));
}

// Three units at odds 1.95 win 58,500. With 1,999,990,000 gold, the result is cut to the 10,000
// left below the cap.
int CZRKGameClientView::CalcPotentialWin(float odds)
{
    const double win = static_cast<double>(mUnits) * odds * kGoldPerUnit;
    if (win > kGoldCap || mGold + win > kGoldCap) {
        // A gold far below zero would push the difference past the integer range.
        const int64_t room = static_cast<int64_t>(kGoldCap) - mGold;
        return static_cast<int>(std::min<int64_t>(room, INT32_MAX));
    }
    // The negated test also catches a NaN, which fails every comparison and so passes the cap
    // check above.
    if (!(win >= INT32_MIN))
        return win < 0 ? INT32_MIN : 0;  // negative beyond range, or not a number
    return static_cast<int>(win);
}

// Odds 1.95 become 195 and need 2 decimals, 9.5 becomes 950 and needs 1, 2.0 becomes 200 and needs
// 0. Infinite, NaN or huge odds return 0 before the integer cast.
int CZRKGameClientView::GetOddsDecimals(float odds)
{
    const float hundredths = odds * 100.0f;
    if (!(std::fabs(hundredths) < 2147483648.0f))
        return 0;
    const int n = static_cast<int>(hundredths);
    if (n % 10 != 0)
        return 2;
    return n % 100 != 0 ? 1 : 0;
}

void CZRKGameClientView::CountUnitsPlaced()
{
    // The combination board holds one combination, not cells that each take the units.
    if (mUnits <= 0 || mTab == BET_KIND_COMBO)
        return;
    BET_CELL* cells[kTabCellsMax];
    const int count = TabCells(mTab, cells);
    for (int i = 0; i < count; ++i) {
        // Held at the top of their range rather than wrapping.
        if (cells[i]->state == CELL_SELECTED)
            cells[i]->unitsPlaced = static_cast<uint16_t>(std::min<int>(cells[i]->unitsPlaced + mUnits, UINT16_MAX));
    }
}

namespace {

// The car chosen for each place of the combination board, 0 where none is.
void FillComboCars(const BET_CELL (&cells)[10][10], uint8_t (&cars)[10])
{
    // Places without a selection are not written, so the caller must pass a zeroed array. If a
    // place has several selected cells, the highest car wins.
    for (int place = 0; place < 10; ++place) {
        for (int car = 0; car < 10; ++car) {
            if (cells[place][car].state == CELL_SELECTED)
                cars[place] = static_cast<uint8_t>(car + 1);
        }
    }
}

}  // namespace

// Appends to mBetList without clearing it, so a second call adds the same bets again. Each
// selected cell gets the full mUnits, not a share.
void CZRKGameClientView::BuildBetRecords()
{
    if (mUnits <= 0)
        return;
    // Cleared once for the whole call: a sub-kind field written for one cell stays in the later
    // records of this call unless a later cell writes it again. The server sees it so.
    BET_WRITE temp{};
    temp.kind = static_cast<uint8_t>(mTab);
    temp.tag = -1;
    auto append = [this, &temp]() {
        temp.units = mUnits;
        temp.period = mPeriod;
        mBetList.push_back(temp);
    };
    switch (mTab) {
    case BET_KIND_SINGLE:
        for (auto& row : mSingleCells) {
            for (BET_CELL& cell : row) {
                if (cell.state != CELL_SELECTED)
                    continue;
                temp.place = cell.place;
                temp.car = cell.car;
                append();
            }
        }
        break;
    case BET_KIND_COMBO:
        temp.comboType = static_cast<uint16_t>(mComboType);
        FillComboCars(mComboCells, temp.comboCars);
        // One record carries the whole combination, and it is added even when no car is chosen.
        append();
        break;
    case BET_KIND_DRAGON_TIGER: {
        auto board = [&temp, &append](BET_CELL(*rows)[2], int rowCount) {
            for (int i = 0; i < rowCount; ++i) {
                for (int j = 0; j < 2; ++j) {
                    BET_CELL& cell = rows[i][j];
                    if (cell.state != CELL_SELECTED)
                        continue;
                    temp.place = cell.place;
                    temp.dtKind = cell.dtKind;
                    if (cell.dtKind == DT_BIG_SMALL)
                        temp.big = cell.big;
                    else if (cell.dtKind == DT_ODD_EVEN)
                        temp.even = cell.even;
                    else if (cell.dtKind == DT_DRAGON_TIGER)
                        temp.dragon = cell.dragon;
                    append();
                }
            }
        };
        // The board order decides which earlier sub-kind values later records still carry, so
        // reordering these calls changes the records.
        board(mBigSmallCells, 10);
        board(mOddEvenCells, 10);
        board(mDragonTigerCells, 5);
        break;
    }
    case BET_KIND_SUM: {
        auto sumCell = [&temp, &append](BET_CELL& cell) {
            if (cell.state != CELL_SELECTED)
                return;
            temp.sumKind = cell.sumKind;
            if (cell.sumKind == SUM_ODD_EVEN)
                temp.odd = cell.odd;
            else if (cell.sumKind == SUM_RANGE)
                temp.sumRange = cell.sumRange;
            else if (cell.sumKind == SUM_EXACT)
                temp.sumValue = cell.sumValue;
            append();
        };
        for (BET_CELL& cell : mSumClassCells)
            sumCell(cell);
        for (BET_CELL& cell : mExactSumCells)
            sumCell(cell);
        break;
    }
    default:
        break;
    }
}

// Unlike BuildBetRecords, this starts from a fresh record, copies the sub-kind fields whatever the
// sub-kind, and also produces a record when mUnits is 0.
void CZRKGameClientView::MakeCurrentBetRecord(BET_WRITE* out)
{
    BET_WRITE record{};
    record.kind = static_cast<uint8_t>(mTab);
    if (mCurrentCell != nullptr || mTab == BET_KIND_COMBO) {
        // Stands in on the combination tab, where mCurrentCell may be null, so that the reference
        // always has an object to bind to.
        static const BET_CELL kNoCell;
        const BET_CELL& cell = mCurrentCell != nullptr ? *mCurrentCell : kNoCell;
        switch (mTab) {
        case BET_KIND_SINGLE:
            record.place = cell.place;
            record.car = cell.car;
            break;
        case BET_KIND_COMBO:
            record.comboType = static_cast<uint16_t>(mComboType);
            FillComboCars(mComboCells, record.comboCars);
            break;
        case BET_KIND_DRAGON_TIGER:
            record.place = cell.place;
            record.dtKind = cell.dtKind;
            record.big = cell.big;
            record.even = cell.even;
            record.dragon = cell.dragon;
            break;
        case BET_KIND_SUM:
            record.sumKind = cell.sumKind;
            record.odd = cell.odd;
            record.sumRange = cell.sumRange;
            record.sumValue = cell.sumValue;
            break;
        default:
            break;
        }
    }
    record.units = mUnits;
    record.period = mPeriod;
    *out = record;
}

// The result is gold, not units: 125,000 gold and three cells give 105,000 / 3 = 35,000. It goes
// negative when gold is below the 20,000 reserve.
int CZRKGameClientView::MaxUnitsPerCell()
{
    const int selected = SelectedCellCount();
    return selected > 0 ? (mGold - kUnitsKept * kGoldPerUnit) / selected : 0;
}
