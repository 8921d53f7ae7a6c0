#pragma once

// Texts given by length (text fields read with ReadTextField) drawn and measured with a font of
// the view, once per frame, without allocating: the text is copied into one reused string whose
// capacity covers the longest buffer the view formats. A null font (resources not loaded) draws
// nothing and measures 0.

#include <string>
#include <string_view>

#include <guichan/graphics.hpp>

#include "platform/ZRKHgeFont.h"

namespace view_detail {

inline const std::string& FrameText(std::string_view text)
{
    static std::string buffer = [] {
        std::string s;
        s.reserve(256);
        return s;
    }();
    buffer.assign(text.data(), text.size());
    return buffer;
}

inline void DrawText(ZRKHgeFont* font, gcn::Graphics* graphics, std::string_view text, int x, int y)
{
    if (font != nullptr && !text.empty())
        font->drawString(graphics, FrameText(text), x, y);
}

inline int TextWidth(const ZRKHgeFont* font, std::string_view text)
{
    return font != nullptr ? font->getWidth(FrameText(text)) : 0;
}

}  // namespace view_detail
