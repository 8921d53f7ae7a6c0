#pragma once

// Float positions become drawing coordinates by truncation toward zero. A position far off the
// screen (a long dash, a clock jump) saturates instead of overflowing the integer.
constexpr int PixelCoord(float value)
{
    constexpr float kLimit = 1.0e6f;
    if (!(value > -kLimit))  // also catches NaN
        return value != value ? 0 : -static_cast<int>(kLimit);
    if (value > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(value);
}
