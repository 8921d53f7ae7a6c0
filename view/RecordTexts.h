#pragma once

// Texts of the records panel and the chase list: text fields of server records made
// NUL-terminated for drawing, and short texts centred on a point. Nothing here allocates.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/TextField.h"
#include "view/Drawing.h"

namespace view_detail {

// A record's text field as a NUL-terminated text, read within its array even when the server
// left out the terminating zero.
template <std::size_t N>
struct FieldText {
    explicit FieldText(const char (&field)[N])
    {
        const std::string_view read = ReadTextField(field);
        std::memcpy(text, read.data(), read.size());
        text[read.size()] = '\0';
    }
    char text[N + 1];
};

// Draws text with its middle at centreX: the left edge is centreX minus the integer half of the
// width the font reports. For short texts (page numbers), which the font measures without
// allocating.
inline void DrawTextCentred(gcn::Graphics* graphics, ZRKHgeFont* font, const char* text, int centreX, int y)
{
    if (font != nullptr)
        DrawText(graphics, font, text, centreX - font->getWidth(text) / 2, y);
}

}  // namespace view_detail
