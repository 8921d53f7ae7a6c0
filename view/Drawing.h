#pragma once

// Drawing helpers shared by the view's drawing files. They draw nothing for a null image or font
// (an element placed from a layout file stays null when its file is missing), and format into
// the caller's fixed buffer so that a frame allocates nothing.

#include <cstddef>
#include <cstdio>

#include <guichan/graphics.hpp>

#include "platform/CGlobalUnits.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "view/BET_CELL.h"

namespace view_detail {

// The mode argument of the surface's point and region forms.
constexpr int kDrawPoint = 1;

// The whole image with its top-left corner (its hot spot) at (x, y).
inline void DrawImageAt(gcn::Graphics* graphics, const ZRKHgeImage* image, int x, int y)
{
    if (image != nullptr)
        graphics->drawImage(image, x, y, kDrawPoint);
}

// value in decimal digits from the digit strip, the leftmost at (x, y).
inline void DrawDigits(gcn::Graphics* graphics, int x, int y, long long value, ZRKHgeImage* digits)
{
    CGlobalUnits::DrawNumImg(graphics, x, y, value, digits, 10, false, false, 0, false, 1.0f, false, 10);
}

// text (code page 936) with font from (x, y).
inline void DrawText(gcn::Graphics* graphics, ZRKHgeFont* font, const char* text, int x, int y)
{
    if (font != nullptr)
        font->drawString(graphics, text, x, y);
}

// The frame of a cell's strip that shows its state: four frames side by side, each a quarter of
// the strip's width (remainder dropped) and its full height.
inline int CellFrame(uint8_t state)
{
    switch (state) {
    case CELL_HOVER:
        return 1;
    case CELL_SELECTED:
        return 2;
    case CELL_DISABLED:
        return 3;
    default:
        return 0;
    }
}

inline void DrawCellFrame(gcn::Graphics* graphics, const BET_CELL& cell)
{
    if (cell.image == nullptr)
        return;
    const int frameWidth = cell.image->getWidth() / 4;
    graphics->drawImage(cell.image, static_cast<float>(cell.x), static_cast<float>(cell.y), frameWidth,
                        cell.image->getHeight(), CellFrame(cell.state) * frameWidth, 0, kDrawPoint);
}

// Odds as the table prints them, with decimals (0, 1 or 2) decimals inside "(...倍)".
inline void FormatOdds(char* buffer, std::size_t size, float odds, int decimals)
{
    if (decimals == 2)
        std::snprintf(buffer, size, "(%.2f倍)", static_cast<double>(odds));
    else if (decimals == 1)
        std::snprintf(buffer, size, "(%.1f倍)", static_cast<double>(odds));
    else
        std::snprintf(buffer, size, "(%d倍)", static_cast<int>(odds));
}

}  // namespace view_detail
