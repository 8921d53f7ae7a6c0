/*
 * Returns the betting view to its starting state in one method. ResetBetBoard clears the race,
 * countdown and units entry, makes top ten the current combination type, and lays out the cells of
 * each board from the tables and constants here. LayOutCell sets what the cells have in common;
 * each board's loop then adds its own choice and, except on the combination board, its odds. Hit
 * areas are measured from the cell images, so the images have to be set before the reset.
 */
#include <algorithm>
#include <iterator>

#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeImage.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

namespace {

// Board origins and steps (top-left corner of cell [0][0]; rows 48 px apart).
constexpr int kRowStep = 48;
constexpr int kCarBoardX = 62;         // single and combination boards
constexpr int kCarBoardY = 100;
constexpr int kCarColumnStep = 84;
constexpr int kDragonTigerY = 103;     // the three dragon-tiger boards
constexpr int kDragonTigerColumnStep = 123;
constexpr int kBigSmallX = 78;
constexpr int kOddEvenX = 368;
constexpr int kDragonTigerX = 658;
constexpr int kExactSumX = 300;
constexpr int kExactSumY = 85;
constexpr int kExactSumColumnStep = 204;
constexpr int kExactSumRowStep = 62;
constexpr int kSumClassX = 40;

constexpr float kSingleOdds = 9.8f;
constexpr float kEvenMoneyOdds = 1.95f;

// The three boards of the dragon-tiger tab: rows, left edge, sub-kind, the field the sub-kind
// names and its value in the first column (the second column holds the other value).
struct DragonTigerBoard {
    int rows;
    int x;
    uint16_t dtKind;
    uint16_t BET_CELL::*flag;
    uint16_t firstColumn;
};

// ResetBetBoard walks this table and its own list of cell arrays with the same index, so the order
// here must match that list: big/small, odd/even, dragon/tiger.
constexpr DragonTigerBoard kDragonTigerBoards[3] = {
    {10, kBigSmallX, DT_BIG_SMALL, &BET_CELL::big, 1},
    {10, kOddEvenX, DT_ODD_EVEN, &BET_CELL::even, 0},
    {5, kDragonTigerX, DT_DRAGON_TIGER, &BET_CELL::dragon, 1},
};

struct SumClassCell {
    uint16_t sumKind;
    uint16_t value;  // odd for SUM_ODD_EVEN, the range for SUM_RANGE
    int y;
    float odds;
};

constexpr SumClassCell kSumClassCells[5] = {
    {SUM_ODD_EVEN, 1, 85, kEvenMoneyOdds},
    {SUM_ODD_EVEN, 0, 149, kEvenMoneyOdds},
    {SUM_RANGE, SUM_RANGE_21_27, 285, 5.0f},
    {SUM_RANGE, SUM_RANGE_13_20, 349, 1.5f},
    {SUM_RANGE, SUM_RANGE_6_12, 413, 5.0f},
};

// Odds of the exact sums 6..27.
constexpr float kExactSumOdds[22] = {118, 118, 59, 39, 29, 23, 17, 15, 13, 11, 11,
                                     11,  11,  13, 15, 17, 23, 29, 39, 59, 118, 118};

// The cell of sum 27 sits in the middle column of the last row, not where the formula puts it.
constexpr int kExactSum27Index = 21;
// The formula would give index 21 column 21 % 3 = 0 and row 21 / 3 = 7, so x = 300. The middle
// column is at 300 + 204 = 504; y stays 85 + 62 * 7 = 519.
constexpr int kExactSum27X = 504;

// Common fields of a cell at (x, y): normal, nothing placed, hit area one frame of its strip.
void LayOutCell(BET_CELL& cell, int x, int y, uint8_t kind)
{
    cell.x = x;
    cell.y = y;
    cell.unitsPlaced = 0;
    cell.placed = 0;
    cell.state = CELL_NORMAL;
    // A strip holds four frames side by side, so an image 320 px wide gives a hit area 80 px wide.
    // Without an image both sizes are 0 and the area is empty.
    const int frameWidth = cell.image != nullptr ? cell.image->getWidth() / 4 : 0;
    const int height = cell.image != nullptr ? cell.image->getHeight() : 0;
    cell.hitRect = gcn::Rectangle(x, y, frameWidth, height);
    cell.kind = kind;
}

}  // namespace

void CZRKGameClientView::ResetBetBoard()
{
    // Race background and result sequence.
    mRaceSpeed = 0.0f;
    mRaceAccel = 11.0f;
    mCountdownEnded = false;
    mFlagMoving = false;
    // The flag starts left of the view. Its position is kept in floats and copied as whole pixels
    // to the animation, if there is one.
    mFlagX = -550.0f;
    mFlagY = 139.0f;
    if (mFlagAnimation != nullptr) {
        mFlagAnimation->setX(static_cast<int>(mFlagX));
        mFlagAnimation->setY(static_cast<int>(mFlagY));
    }
    mFinishLineX = 680.0f;
    mFinishLineY = 232.0f;
    mRaceStripX = 21;
    mRaceStripY = 78;
    mCountdownShown = -1;
    mRaceState = RACE_IDLE;

    mUnitsEntryActive = false;
    mGainPanelHover = false;
    mGainPanelRect = gcn::Rectangle(454, 627, 200, 58);

    mCountdownBadge = false;
    mPreRaceCountdown = 10;
    mRaceRunning = false;

    view_detail::SetEnabled(mConfirmButton, false);

    // Combination defaults: top ten, no counter, no lock.
    mComboLockPtr = &mComboTypeLock[kComboTop10Index];
    for (uint8_t& lock : mComboTypeLock)
        lock = 0;
    // The lock pointer, the counter pointer, mComboType and mComboRows describe one type and must
    // change together, as OnComboTypeSelected also does.
    mComboCounterPtr = &mComboTypeCounter[kComboTop10Index];
    mComboType = COMBO_TOP10;
    for (int32_t& counter : mComboTypeCounter)
        counter = 0;
    mComboRows = 10;

    mFinishLineMoving = false;
    mBackgroundScrolling = false;
    // Cleared because the cells are laid out afresh below; OnConfirmCommand sends a bet outside
    // the combination tab only when a current cell is set.
    mCurrentCell = nullptr;

    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            BET_CELL& cell = mSingleCells[i][j];
            LayOutCell(cell, kCarBoardX + kCarColumnStep * j, kCarBoardY + kRowStep * i, BET_KIND_SINGLE);
            // Row and column become numbers counted from 1: cell [2][3] lies at x = 62 + 84 * 3 =
            // 314, y = 100 + 48 * 2 = 196 and stands for place 3, car 4.
            cell.place = static_cast<uint16_t>(i + 1);
            cell.car = static_cast<uint16_t>(j + 1);
            cell.odds = kSingleOdds;
        }
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // These cells get no odds of their own: the multiple depends on the chosen type and
            // goes to mOdds.
            BET_CELL& cell = mComboCells[i][j];
            LayOutCell(cell, kCarBoardX + kCarColumnStep * j, kCarBoardY + kRowStep * i, BET_KIND_COMBO);
            cell.place = static_cast<uint16_t>(i + 1);
            cell.car = static_cast<uint16_t>(j + 1);
        }
    }
    BET_CELL (*const dragonTigerCells[])[2] = {mBigSmallCells, mOddEvenCells, mDragonTigerCells};
    for (int b = 0; b < 3; ++b) {
        const DragonTigerBoard& board = kDragonTigerBoards[b];
        for (int i = 0; i < board.rows; ++i) {
            for (int j = 0; j < 2; ++j) {
                BET_CELL& cell = dragonTigerCells[b][i][j];
                LayOutCell(cell, board.x + kDragonTigerColumnStep * j, kDragonTigerY + kRowStep * i,
                           BET_KIND_DRAGON_TIGER);
                cell.place = static_cast<uint16_t>(i + 1);
                cell.dtKind = board.dtKind;
                // The two columns hold opposite values of one field. Big/small gets big = 1, then
                // 1 - 1 = 0; odd/even starts from 0, so its left column is odd and its right
                // column even.
                cell.*board.flag = j == 0 ? board.firstColumn : static_cast<uint16_t>(1 - board.firstColumn);
                cell.odds = kEvenMoneyOdds;
            }
        }
    }
    for (int n = 0; n < 5; ++n) {
        const SumClassCell& entry = kSumClassCells[n];
        BET_CELL& cell = mSumClassCells[n];
        LayOutCell(cell, kSumClassX, entry.y, BET_KIND_SUM);
        cell.sumKind = entry.sumKind;
        // The value goes to the field that belongs to the sub-kind, the same one FormatBetText
        // reads for that sub-kind.
        if (entry.sumKind == SUM_ODD_EVEN)
            cell.odd = entry.value;
        else
            cell.sumRange = entry.value;
        cell.odds = entry.odds;
    }
    for (int i = 0; i < 22; ++i) {
        BET_CELL& cell = mExactSumCells[i];
        LayOutCell(cell, kExactSumX + kExactSumColumnStep * (i % 3), kExactSumY + kExactSumRowStep * (i / 3),
                   BET_KIND_SUM);
        cell.sumKind = SUM_EXACT;
        // Index 0 is sum 6 and index 21 is sum 27; the odds table uses the same index, so both pay
        // 118.
        cell.sumValue = static_cast<uint16_t>(i + 6);
        cell.odds = kExactSumOdds[i];
    }
    BET_CELL& sum27 = mExactSumCells[kExactSum27Index];
    sum27.x = kExactSum27X;
    // The hit area moves with the picture, or clicks would still land in the left column.
    sum27.hitRect.x = kExactSum27X;

    // Units entry.
    mCaretVisible = false;
    mCaretBlinkTime = 0.0f;
    mDigitCount = 0;
    std::fill(std::begin(mUnitsText), std::end(mUnitsText), '\0');
    mUnits = 0;
    mUnitsTextX = kUnitsTextX;
    mUnitsTextY = 644;

    // The two background positions start 21 + 908 = 929 px apart at the same height, B to the left
    // of A.
    mBackgroundAX = 21.0f;
    mBackgroundAY = 78.0f;
    mBackgroundBX = -908.0f;
    mBackgroundBY = 78.0f;

    mHelpScene.ResetScroll();
    SelectComboTypeButton(mComboTypeButtons[kComboTop10Index]);
}
