#pragma once

#include <cstddef>
#include <string_view>

// The one way to read a text field of a wire record: the text up to the first NUL, or the whole
// array when it holds no NUL. Never reads past the array.
template <std::size_t N>
constexpr std::string_view ReadTextField(const char (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length] != '\0')
        ++length;
    return std::string_view(field, length);
}
