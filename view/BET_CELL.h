#pragma once

#include <cstdint>

#include <guichan/rectangle.hpp>

class ZRKHgeImage;

// Cell states, each shown by one frame of the cell's strip (normal 0, hover 1, selected 2,
// disabled 3).
constexpr uint8_t CELL_NORMAL = 1;
constexpr uint8_t CELL_SELECTED = 2;
constexpr uint8_t CELL_DISABLED = 4;   // only combination rows beyond the type's places
constexpr uint8_t CELL_HOVER = 8;

// One clickable field of a betting board. Every field starts zero; the board reset gives each
// field that the cell's board uses its value, and the others are never set.
struct BET_CELL {
    uint8_t placed = 0;          // marked on the cell clicked last when confirm is pressed
    uint8_t state = 0;           // CELL_*
    uint16_t unitsPlaced = 0;    // units placed on the cell in the current period
    int32_t x = 0;               // top-left corner of the drawn frame, view coordinates
    int32_t y = 0;
    gcn::Rectangle hitRect;      // (x, y, one frame's width, the strip's height)
    ZRKHgeImage* image = nullptr;  // the cell's own strip image, owned by the view
    uint8_t kind = 0;            // BET_KIND_*
    uint16_t place = 0;          // place 1..10
    float odds = 0.0f;           // payout multiple (not set on the combination board)
    uint16_t car = 0;            // car 1..10
    uint16_t dtKind = 0;         // DT_*
    uint16_t big = 0;            // 1 big, 0 small
    uint16_t even = 0;           // 1 even, 0 odd
    uint16_t dragon = 0;         // 1 dragon, 0 tiger
    uint16_t sumKind = 0;        // SUM_*
    uint16_t odd = 0;            // 1 odd, 0 even (the opposite sense to `even`)
    uint16_t sumRange = 0;       // SUM_RANGE_*
    uint16_t sumValue = 0;       // exact sum 6..27
};
