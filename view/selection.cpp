/*
 * Turns clicks on the betting boards into selected cells and keeps the odds, caption, potential
 * win and units entry in step with them. On the single, dragon-tiger and sum tabs a click toggles
 * one cell, several cells may be selected together, and mCurrentCell is the one the entry belongs
 * to. The combination board takes its own path: clicks keep one car per place, and the entry opens
 * once the places of the type are filled. Both paths meet in mUnitsEntryActive, which
 * HandleUnitsKeyInput tests before it takes a key. The remaining methods switch the tab and type
 * buttons and copy cell states.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/CGlobalUnits.h"
#include "platform/ZRKHgeButton.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;
using view_detail::SetVisible;

namespace {

constexpr char kClickSound[] = "Zelvaran/Sounds/dianji.mp3";

// Names of the first three places in captions; later places are "第N名".
constexpr const char* kPodiumNames[3] = {"冠军", "亚军", "季军"};

// Caption words of the dragon-tiger sub-kinds: for the field's value 1, then 0.
struct DragonTigerWords {
    uint16_t dtKind;
    // A pointer to member, so one loop in FormatBetCaption can read a different field of the cell
    // for each sub-kind.
    uint16_t BET_CELL::*field;
    const char* whenOne;
    const char* whenZero;
};

constexpr DragonTigerWords kDragonTigerWords[] = {
    {DT_BIG_SMALL, &BET_CELL::big, "大", "小"},
    {DT_ODD_EVEN, &BET_CELL::even, "双", "单"},
    {DT_DRAGON_TIGER, &BET_CELL::dragon, "龙", "虎"},
};

struct SumRangeCaption {
    uint16_t range;
    const char* caption;
};

constexpr SumRangeCaption kSumRangeCaptions[] = {
    {SUM_RANGE_21_27, "冠亚季和值 区间21-27"},
    {SUM_RANGE_13_20, "冠亚季和值 区间13-20"},
    {SUM_RANGE_6_12, "冠亚季和值 区间6-12"},
};

// The first hit wins, so where rectangles overlap the order of the array decides. A count of 0
// gives null.
BET_CELL* CellAt(BET_CELL* const* cells, int count, int x, int y)
{
    for (int i = 0; i < count; ++i) {
        if (cells[i]->hitRect.isPointInRect(x, y))
            return cells[i];
    }
    return nullptr;
}

// Selected cells in the first rows of the combination board.
int CountChosenCars(const BET_CELL (&cells)[10][10], int rows)
{
    int chosen = 0;
    // The clamp keeps a row count outside 0 to 10 from reading past the board.
    for (int place = 0; place < std::clamp(rows, 0, 10); ++place)
        chosen += static_cast<int>(std::count_if(std::begin(cells[place]), std::end(cells[place]),
                                                 [](const BET_CELL& c) { return c.state == CELL_SELECTED; }));
    return chosen;
}

}  // namespace

// Writes pointers to the tab's cells into the caller's array and returns how many; entries past
// that count are left unset. A tab without cells returns 0, so callers' loops do nothing. The
// array must hold at least 100 pointers, the size of the single and combination boards.
int CZRKGameClientView::TabCells(int32_t tab, BET_CELL* (&cells)[kTabCellsMax])
{
    int count = 0;
    auto board = [&cells, &count](BET_CELL(*rows)[10]) {
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j)
                cells[count++] = &rows[i][j];
        }
    };
    switch (tab) {
    case BET_KIND_SINGLE:
        board(mSingleCells);
        break;
    case BET_KIND_COMBO:
        board(mComboCells);
        break;
    case BET_KIND_DRAGON_TIGER:
        // Column by column: the first column of all three boards comes before the second column of
        // any. DeselectCell takes the first selected cell in this order, so a first-column
        // dragon-tiger cell is found before a second-column big-small one.
        for (int j = 0; j < 2; ++j) {
            for (BET_CELL(&row)[2] : mBigSmallCells)
                cells[count++] = &row[j];
            for (BET_CELL(&row)[2] : mOddEvenCells)
                cells[count++] = &row[j];
            for (BET_CELL(&row)[2] : mDragonTigerCells)
                cells[count++] = &row[j];
        }
        break;
    case BET_KIND_SUM:
        for (BET_CELL& cell : mSumClassCells)
            cells[count++] = &cell;
        for (BET_CELL& cell : mExactSumCells)
            cells[count++] = &cell;
        break;
    default:
        break;
    }
    return count;
}

// The three plain boards share one handler, because mTab decides which cells are tested.
void CZRKGameClientView::OnSingleClick(int x, int y, gcn::MouseEvent&)
{
    OnBoardClick(x, y);
}

void CZRKGameClientView::OnDragonTigerClick(int x, int y, gcn::MouseEvent&)
{
    OnBoardClick(x, y);
}

void CZRKGameClientView::OnSumClick(int x, int y, gcn::MouseEvent&)
{
    OnBoardClick(x, y);
}

void CZRKGameClientView::OnBoardClick(int x, int y)
{
    BET_CELL* cells[kTabCellsMax];
    // TabCells fills the array while the arguments are evaluated, so it is ready when CellAt reads
    // it.
    BET_CELL* cell = CellAt(cells, TabCells(mTab, cells), x, y);
    if (cell == nullptr)
        return;
    // SelectCell zeroes the units but not this count. Left at 3 from an earlier entry, it would
    // make HandleUnitsKeyInput refuse the next digit.
    mDigitCount = 0;
    CGlobalUnits::PlayHgeSound(kClickSound, false, 100, false);
    if (cell->state == CELL_SELECTED)
        DeselectCell(cell);
    else
        SelectCell(cell);
}

// Makes the cell current and opens a fresh units entry for it. Other selected cells stay selected,
// and the units typed next apply to each of them.
void CZRKGameClientView::SelectCell(BET_CELL* cell)
{
    mOdds = cell->odds;
    mPotentialWin = CalcPotentialWin(mOdds);
    FormatBetCaption(cell);
    cell->state = CELL_SELECTED;
    mCurrentCell = cell;
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mUnitsEntryActive = true;
}

// Clears the cell and the entry, then hands over to the first cell still selected, in the order of
// TabCells. With none left, the entry stays closed and the odds and win stay 0.
void CZRKGameClientView::DeselectCell(BET_CELL* cell)
{
    // Must come before the search below, which would otherwise find this same cell.
    cell->state = CELL_NORMAL;
    cell->placed = 0;
    ResetUnitsEntry();
    std::fill(std::begin(mBetCaption), std::end(mBetCaption), '\0');
    mOdds = 0.0f;
    mPotentialWin = 0;

    BET_CELL* cells[kTabCellsMax];
    const int count = TabCells(mTab, cells);
    BET_CELL* const* found =
        std::find_if(cells, cells + count, [](const BET_CELL* c) { return c->state == CELL_SELECTED; });
    if (found == cells + count)
        return;
    // The address tells whether the cell lies in the exact-sum array, so no field of it is needed.
    const bool exactSum = cell >= std::begin(mExactSumCells) && cell < std::end(mExactSumCells);
    if (exactSum) {
        // The remaining cell's odds and caption are shown, but it becomes current only when
        // clicked again.
        mOdds = (*found)->odds;
        mPotentialWin = CalcPotentialWin(mOdds);
        FormatBetCaption(*found);
        return;
    }
    // The cell is selected already; this makes it current and reopens the entry that
    // ResetUnitsEntry closed.
    SelectCell(*found);
}

void CZRKGameClientView::OnComboClick(int x, int y, gcn::MouseEvent&)
{
    BET_CELL* cell = nullptr;
    // Only the rows the combination type uses react to clicks.
    const int rows = std::clamp(mComboRows, 0, 10);
    for (int place = 0; place < rows && cell == nullptr; ++place) {
        for (BET_CELL& candidate : mComboCells[place]) {
            if (candidate.hitRect.isPointInRect(x, y)) {
                cell = &candidate;
                break;
            }
        }
    }
    if (cell == nullptr)
        return;
    mDigitCount = 0;
    CGlobalUnits::PlayHgeSound(kClickSound, false, 100, false);

    if (cell->state == CELL_SELECTED) {
        // A locked type (or a lock of a later type) keeps its combination.
        if (mComboLockPtr != nullptr) {
            // The scan runs from the pointer to the end of mComboTypeLock, so the pointer must lie
            // within that array. Locks before it do not count.
            const uint8_t* lock = mComboLockPtr;
            if (std::any_of(lock, std::cend(mComboTypeLock), [](uint8_t lock) { return lock != 0; }))
                return;
        }
        ResetUnitsEntry();
        cell->state = CELL_NORMAL;
        cell->placed = 0;
        cell->unitsPlaced = 0;
        UpdateComboReady();
        return;
    }
    if (cell->state == CELL_DISABLED)
        return;
    // One car per place and one place per car.
    const std::ptrdiff_t index = cell - &mComboCells[0][0];
    // The rows lie one after another in memory, so index 37 is place 3 and car 7, both counted
    // from 0.
    const int place = static_cast<int>(index / 10);
    const int car = static_cast<int>(index % 10);
    for (int i = 0; i < 10; ++i) {
        for (BET_CELL* other : {&mComboCells[i][car], &mComboCells[place][i]}) {
            if (other->state != CELL_DISABLED)
                other->state = CELL_NORMAL;
        }
    }
    // The loop above also passes over the clicked cell and sets it to normal, so it is selected
    // only afterwards.
    cell->state = CELL_SELECTED;
    UpdateComboReady();
}

// Runs after a car is chosen or removed and drops the units typed so far, so that they never carry
// over to a changed combination. The confirm button goes off even when the combination is ready;
// HandleUnitsKeyInput turns it on once there are units.
void CZRKGameClientView::UpdateComboReady()
{
    const int chosen = CountChosenCars(mComboCells, mComboRows);
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mDigitCount = 0;
    mPotentialWin = 0;
    // Units can be typed only once every place of the type has its car.
    const bool ready = chosen == mComboRows;
    mCaretVisible = ready;
    SetEnabled(mConfirmButton, false);
    mUnitsEntryActive = ready;
}

// Car 5 at place 2 gives "单注 5号车 亚军", at place 4 "单注 5号车 第4名". A sub-kind or range without a match
// leaves the caption as it was.
void CZRKGameClientView::FormatBetCaption(BET_CELL* cell)
{
    char* out = mBetCaption;
    // Taken from the array itself, since the size of the pointer out would be that of a pointer.
    const std::size_t size = sizeof mBetCaption;
    switch (cell->kind) {
    case BET_KIND_SINGLE:
        if (cell->place >= 1 && cell->place <= 3)
            std::snprintf(out, size, "单注 %d号车 %s", cell->car, kPodiumNames[cell->place - 1]);
        else
            std::snprintf(out, size, "单注 %d号车 第%d名", cell->car, cell->place);
        break;
    case BET_KIND_DRAGON_TIGER:
        for (const DragonTigerWords& words : kDragonTigerWords) {
            if (words.dtKind != cell->dtKind)
                continue;
            // Any value other than 1 gets the word for 0.
            const char* word = cell->*words.field == 1 ? words.whenOne : words.whenZero;
            if (cell->place >= 1 && cell->place <= 3)
                std::snprintf(out, size, "龙虎 %s %s", kPodiumNames[cell->place - 1], word);
            else
                std::snprintf(out, size, "龙虎 第%d名 %s", cell->place, word);
        }
        break;
    case BET_KIND_SUM:
        if (cell->sumKind == SUM_ODD_EVEN) {
            std::snprintf(out, size, "%s", cell->odd == 1 ? "冠亚季和值 单" : "冠亚季和值 双");
        } else if (cell->sumKind == SUM_RANGE) {
            for (const SumRangeCaption& range : kSumRangeCaptions) {
                if (range.range == cell->sumRange)
                    std::snprintf(out, size, "%s", range.caption);
            }
        } else if (cell->sumKind == SUM_EXACT) {
            std::snprintf(out, size, "冠亚季和值 %d", cell->sumValue);
        }
        break;
    default:
        // The combination's caption is its type's.
        break;
    }
}

// Changes only the cell states. The current cell, the units and the caption remain until
// ResetUnitsEntry clears them.
void CZRKGameClientView::DeselectAllCells()
{
    if (mTab == BET_KIND_COMBO)
        return;
    BET_CELL* cells[kTabCellsMax];
    const int count = TabCells(mTab, cells);
    for (int i = 0; i < count; ++i)
        cells[i]->state = CELL_NORMAL;
}

// Closes the entry: HandleUnitsKeyInput ignores keys until a selection opens it again. The odds,
// the potential win and the digit count are left to the caller.
void CZRKGameClientView::ResetUnitsEntry()
{
    // The combination tab keeps its type's caption.
    if (mTab != BET_KIND_COMBO)
        std::fill(std::begin(mBetCaption), std::end(mBetCaption), '\0');
    mUnitsEntryActive = false;
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mCurrentCell = nullptr;
    mCaretVisible = false;
}

namespace {

// Sets the five tab buttons to othersEnabled and button to the opposite; the type buttons show
// only with the combination tab's button (the second).
void SwitchTabButtons(ZRKHgeButton* const (&tabs)[5], VLButton* const (&types)[kComboTypeCount],
                      ZRKHgeButton* button, bool othersEnabled)
{
    for (ZRKHgeButton* tab : tabs)
        SetEnabled(tab, othersEnabled);
    // Comes after the loop, which has just given this button the same state as the others.
    SetEnabled(button, !othersEnabled);
    // Without the null test, a null button would match an empty second slot and show the type
    // buttons.
    const bool comboTab = button != nullptr && button == tabs[1];
    for (VLButton* typeButton : types)
        SetVisible(typeButton, comboTab);
}

}  // namespace

// Disables the given tab button and enables the others.
void CZRKGameClientView::SelectTabButton(ZRKHgeButton* button)
{
    SwitchTabButtons(mTabButtons, mComboTypeButtons, button, true);
}

// The reverse of SelectTabButton: only the given button stays enabled.
void CZRKGameClientView::SelectTabButtonEx(ZRKHgeButton* button)
{
    SwitchTabButtons(mTabButtons, mComboTypeButtons, button, false);
}

// Works like a radio group: whichever button was disabled is enabled again before the new one is
// disabled.
void CZRKGameClientView::SelectComboTypeButton(VLButton* button)
{
    for (VLButton* typeButton : mComboTypeButtons) {
        if (typeButton != nullptr && !typeButton->IsEnabled())
            typeButton->SetEnabled(true);
    }
    SetEnabled(button, false);
}

// Unlike UpdateComboReady, this enables the confirm button as soon as the places are filled,
// without waiting for units, and leaves mUnitsEntryActive alone. The first cell becomes current
// whichever cars are chosen.
void CZRKGameClientView::UpdateComboReadyOld()
{
    const int chosen = CountChosenCars(mComboCells, mComboRows);
    const bool ready = chosen == mComboRows;
    mCurrentCell = ready ? &mComboCells[0][0] : nullptr;
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mCaretVisible = ready;
    SetEnabled(mConfirmButton, ready);
}

// Copies only the state, in the direction toCells gives; the units placed on a cell stay. A state
// is stored back in 8 bits, so the saved values must lie in 0 to 255.
void CZRKGameClientView::CopyComboStates(short states[10][10], BET_CELL cells[10][10], bool toCells)
{
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            if (toCells)
                cells[i][j].state = static_cast<uint8_t>(states[i][j]);
            else
                states[i][j] = cells[i][j].state;
        }
    }
}
