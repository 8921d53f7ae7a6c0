/*
 * Paints the bet boards of the view, their row captions and the table of possible combination
 * wins. Each panel method draws its background image first and the cells after it, so the order of
 * the calls is the layering on screen. Cells bring their own position, and icons and counts are
 * offsets from it, while headers and captions use fixed coordinates. Only DrawRowCaptions tests
 * the current tab; the other methods draw whenever they are called.
 */
#include <cstdio>

#include <guichan/graphics.hpp>

#include "common/ComboPayouts.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "uikit/VLButton.h"
#include "view/CZRKGameClientView.h"
#include "view/Drawing.h"

using view_detail::DrawCellFrame;
using view_detail::DrawImageAt;
using view_detail::DrawText;

namespace {

// Panel and car header of the single and combination tabs.
constexpr int kPanelX = 0;
constexpr int kPanelY = 62;
constexpr int kCarHeaderX = 72;
constexpr int kCarHeaderY = 74;

// Fonts of the tabs (indices into the view's font table).
constexpr int kTypeCaptionFont = 4;
constexpr int kPlaceCaptionFont = 5;
constexpr int kCountFont = 6;
constexpr int kSelectedFont = 7;

// The units placed on a car or dragon-tiger cell, drawn at (x + dx, y + 15).
void DrawCountText(gcn::Graphics* graphics, ZRKHgeFont* const fonts[], const BET_CELL& cell, int dx)
{
    char text[32] = {};
    // With no units the label gives way to five blanks, which keep the number roughly where it
    // stands behind the label.
    if (cell.unitsPlaced > 0)
        std::snprintf(text, sizeof text, "已投:%d注", cell.unitsPlaced);
    else
        std::snprintf(text, sizeof text, "     %d注", cell.unitsPlaced);
    ZRKHgeFont* font = fonts[cell.state == CELL_SELECTED ? kSelectedFont : kCountFont];
    DrawText(graphics, font, text, cell.x + dx, cell.y + 15);
}

constexpr const char* kPlaceCaptions[10] = {
    " 冠军", " 亚军", " 季军", "第四名", "第五名", "第六名", "第七名", "第八名", "第九名", "第十名",
};
constexpr int kPlaceCaptionX = 16;
constexpr int kCaptionY = 115;
// Caption i is drawn at y = 115 + 48 * i, so the ten places run from 115 to 547.
constexpr int kPlaceCaptionStep = 48;

// Captions of the combination-type buttons, index k for the type bit 1 << k.
struct TypeCaption {
    const char* text;
    int x;
};
// DrawRowCaptions pairs entry k with row k, so the order must follow the type bits. The longer
// captions at the end start 10 pixels further left.
constexpr TypeCaption kTypeCaptions[kComboTypeCount] = {
    {"冠亚军", 920},     {" 前三", 920},      {" 前四", 920},      {" 前五", 920},
    {" 前六", 920},      {" 前七", 920},      {" 前八", 920},      {" 前九", 920},
    {" 前十", 920},      {" 精准前二", 910}, {" 精准前三", 910}, {" 精准前四", 910},
};
constexpr int kTypeCaptionStep = 39;

// The icon of each column of the three dragon-tiger boards.
struct DragonTigerIcons {
    ZRKHgeImage* CZRKGameClientView::*first;
    ZRKHgeImage* CZRKGameClientView::*second;
};

// The headers of the dragon-tiger tab: the column header over each board, then its title.
constexpr int kDragonTigerHeaderX[3] = {95, 385, 675};
constexpr int kDragonTigerHeaderY = 65;
constexpr int kDragonTigerTitleX[3] = {175, 465, 755};
constexpr int kDragonTigerTitleY = 70;

// The labels of the five sum-class cells, drawn at (x + dx, y + 10).
struct SumClassLabel {
    const char* text;
    int dx;
};
// Entry n labels mSumClassCells[n]; reordering just one of the two would put a label on the wrong
// bet.
constexpr SumClassLabel kSumClassLabels[5] = {{"单", 57}, {"双", 57}, {"21-27", 42}, {"13-20", 42}, {" 6-12", 42}};

constexpr int kGainPanelX = 455;
constexpr int kGainPanelY = 459;
constexpr int kGainTextX = 457;
constexpr int kGainTextY = 461;
constexpr int kGainLineStep = 20;

}  // namespace

void CZRKGameClientView::DrawSinglePanel(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mSingleComboPanelImage, kPanelX, kPanelY);
    DrawImageAt(graphics, mCarHeaderImage, kCarHeaderX, kCarHeaderY);
    for (const auto& row : mSingleCells) {
        for (const BET_CELL& cell : row) {
            DrawCellFrame(graphics, cell);
            DrawCountText(graphics, mFonts, cell, 4);
        }
    }
}

void CZRKGameClientView::DrawComboPanel(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mSingleComboPanelImage, kPanelX, kPanelY);
    DrawImageAt(graphics, mCarHeaderImage, kCarHeaderX, kCarHeaderY);
    // Under the rules panel the buttons are drawn but take no input.
    const bool handleInput = !mHelpScene.IsShow();
    // Slots without a button are skipped here, but DrawRowCaptions still draws their captions.
    for (VLButton* button : mComboTypeButtons) {
        if (button != nullptr)
            button->Draw(graphics, handleInput);
    }
    for (const auto& row : mComboCells) {
        for (const BET_CELL& cell : row) {
            DrawCellFrame(graphics, cell);
            // A hovered cell shows the flag alone; the text needs the selected state.
            if (cell.state == CELL_HOVER || cell.state == CELL_SELECTED)
                DrawImageAt(graphics, mComboFlagImage, cell.x + 4, cell.y + 7);
            if (cell.state == CELL_SELECTED)
                DrawText(graphics, mFonts[kSelectedFont], "     已选", cell.x + 4, cell.y + 15);
        }
    }
}

void CZRKGameClientView::DrawRowCaptions(gcn::Graphics* graphics)
{
    // The type captions further down belong to the combination tab alone, so the other two tabs
    // stop after the places.
    if (mTab != BET_KIND_SINGLE && mTab != BET_KIND_COMBO && mTab != BET_KIND_DRAGON_TIGER)
        return;
    for (int i = 0; i < 10; ++i)
        DrawText(graphics, mFonts[kPlaceCaptionFont], kPlaceCaptions[i], kPlaceCaptionX, kCaptionY + kPlaceCaptionStep * i);
    if (mTab != BET_KIND_COMBO)
        return;
    for (int k = 0; k < kComboTypeCount; ++k) {
        DrawText(graphics, mFonts[kTypeCaptionFont], kTypeCaptions[k].text, kTypeCaptions[k].x,
                 kCaptionY + kTypeCaptionStep * k);
    }
}

void CZRKGameClientView::DrawDragonTigerPanel(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mDragonTigerPanelImage, kPanelX, kPanelY);
    for (int x : kDragonTigerHeaderX)
        DrawImageAt(graphics, mDragonTigerColumnImage, x, kDragonTigerHeaderY);
    ZRKHgeImage* const titles[3] = {mBigSmallHeaderImage, mOddEvenHeaderImage, mDragonTigerHeaderImage};
    for (int b = 0; b < 3; ++b)
        DrawImageAt(graphics, titles[b], kDragonTigerTitleX[b], kDragonTigerTitleY);

    // Frame, icon, count.
    auto drawCell = [this, graphics](const BET_CELL& cell, ZRKHgeImage* icon) {
        DrawCellFrame(graphics, cell);
        DrawImageAt(graphics, icon, cell.x + 9, cell.y + 12);
        // The offset 44 leaves room for the icon at offset 9; the single tab has no icons and uses
        // 4.
        DrawCountText(graphics, mFonts, cell, 44);
    };
    // Column j picks the icon, so each pair must keep the column order of its cell array.
    ZRKHgeImage* const bigSmall[2] = {mBigIconImage, mSmallIconImage};
    ZRKHgeImage* const oddEven[2] = {mOddIconImage, mEvenIconImage};
    ZRKHgeImage* const dragonTiger[2] = {mDragonIconImage, mTigerIconImage};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 2; ++j) {
            drawCell(mBigSmallCells[i][j], bigSmall[j]);
            drawCell(mOddEvenCells[i][j], oddEven[j]);
        }
    }
    // The row count comes from the array here, not from the fixed ten of the loop above.
    for (const auto& row : mDragonTigerCells) {
        for (int j = 0; j < 2; ++j)
            drawCell(row[j], dragonTiger[j]);
    }
}

void CZRKGameClientView::DrawSumPanel(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mSumPanelImage, kPanelX, kPanelY);
    DrawImageAt(graphics, mSumLowerPanelImage, 30, 530);

    // Frame, the exact sum's label, "已投:", count and odds; count and odds in the selected font
    // while the cell is selected.
    auto drawCell = [this, graphics](const BET_CELL& cell, const char* label) {
        DrawCellFrame(graphics, cell);
        // The class cells pass null, because their labels need offsets of their own and are added
        // in a separate loop.
        if (label != nullptr)
            DrawText(graphics, mFonts[kSelectedFont], label, cell.x + 35, cell.y + 10);
        DrawText(graphics, mFonts[kSelectedFont], "已投:", cell.x + 57, cell.y + 30);
        ZRKHgeFont* font = mFonts[cell.state == CELL_SELECTED ? kSelectedFont : kCountFont];
        char text[32] = {};
        // One buffer serves both count and odds, so the count must be drawn before the buffer is
        // refilled.
        std::snprintf(text, sizeof text, "%d注", cell.unitsPlaced);
        DrawText(graphics, font, text, cell.x + 97, cell.y + 30);
        view_detail::FormatOdds(text, sizeof text, cell.odds, GetOddsDecimals(cell.odds));
        DrawText(graphics, font, text, cell.x + 80, cell.y + 10);
    };
    for (const BET_CELL& cell : mSumClassCells)
        drawCell(cell, nullptr);
    for (int n = 0; n < 5; ++n) {
        const BET_CELL& cell = mSumClassCells[n];
        DrawText(graphics, mFonts[kSelectedFont], kSumClassLabels[n].text, cell.x + kSumClassLabels[n].dx, cell.y + 10);
    }
    for (int n = 0; n < 22; ++n) {
        char label[32] = {};
        // Cell n stands for the sum n + 6, so the 22 cells run from 6 (n = 0) to 27 (n = 21), the
        // span that the three range labels cover together.
        std::snprintf(label, sizeof label, "和数%d", n + 6);
        drawCell(mExactSumCells[n], label);
    }
}

void CZRKGameClientView::DrawComboGainTable(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mGainPanelImage, kGainPanelX, kGainPanelY);
    char text[64] = {};
    const ComboPayout* payout = FindComboPayout(mComboType);
    // A type without a payout entry leaves the bare panel, which is already drawn.
    if (payout == nullptr)
        return;
    for (int n = 0; n < payout->lineCount; ++n) {
        const ComboGainLine& line = payout->lines[n];
        // The format comes from the payout table, so it must hold exactly one conversion, matching
        // the type CalcPotentialWin returns. Text beyond 63 bytes is cut off.
        std::snprintf(text, sizeof text, line.format, CalcPotentialWin(line.multiple));
        DrawText(graphics, mFonts[kTypeCaptionFont], text, kGainTextX, kGainTextY + kGainLineStep * n);
    }
}
