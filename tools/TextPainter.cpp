/*
 * Turns UTF-8 strings into pixels on a Canvas with SDL_ttf, using one font file that fontconfig
 * picks. Open stores the file and face index that Face later opens, so it has to succeed before
 * anything is measured or drawn. Width and Height supply the numbers for DrawInBox, FitSize and
 * Wrap, while Draw layers shadow, outline and fill through Composite. The faces opened along the
 * way are shared by all of these through one cache.
 */
#include "tools/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/src/FontConfig.h"

namespace pack {

namespace {

// The client's proportional face, through the client's own fontconfig configuration: the
// user's fontconfig files do not change the pack.
bool FindCjkFont(std::string& file, int& index)
{
    FcConfig* config = platform::LoadFontConfig();
    bool halfWidth = false;
    const bool found = platform::FindFace(config, u8"微软雅黑", file, index, halfWidth);
    if (config != nullptr)
        FcConfigDestroy(config);
    return found;
}

}  // namespace

// Faces must be closed while SDL_ttf is still running, so the painter has to be gone before
// TTF_Quit; in main.cpp it is a local of Run, which returns first.
TextPainter::~TextPainter()
{
    for (auto& entry : mFaces)
        TTF_CloseFont(entry.second);
}

bool TextPainter::Open(std::string& error)
{
    if (!FindCjkFont(mFontFile, mFontIndex)) {
        error = "no font for zh-cn found by fontconfig (install fonts-wqy-microhei)";
        return false;
    }
    TTF_Font* probe = Face(14, false, 0);
    if (probe == nullptr) {
        error = "cannot open font " + mFontFile + ": " + TTF_GetError();
        return false;
    }
    // A Latin fallback has no glyph for these; the pack would be unreadable.
    if (!TTF_GlyphIsProvided32(probe, 0x6CE8) || !TTF_GlyphIsProvided32(probe, 0x8D5B)) {
        error = "font " + mFontFile + " has no Chinese glyphs";
        return false;
    }
    return true;
}

// Style and outline are settings of the opened face itself, so each combination gets its own face
// instead of changing a shared one. The cache owns the result and callers must not close it. A
// failed open returns null and is not cached, so the next call tries again.
TTF_Font* TextPainter::Face(int size, bool bold, int outline)
{
    // Size sits above the low byte, bold is bit 7 and outline the low seven bits: size 14, bold,
    // outline 2 gives 3584 + 128 + 2 = 3714.
    const int key = (size << 8) | (bold ? 0x80 : 0) | std::clamp(outline, 0, 0x7F);
    auto it = mFaces.find(key);
    if (it != mFaces.end())
        return it->second;
    TTF_Font* face = TTF_OpenFontIndex(mFontFile.c_str(), size, mFontIndex);
    if (face == nullptr)
        return nullptr;
    TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(face, outline);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    mFaces.emplace(key, face);
    return face;
}

// Measures with the plain face and adds the outline on both sides: 40 pixels of text with outline
// 2 give 44. The shadow is not counted, and a failure gives 0.
int TextPainter::Width(const std::string& text, const TextStyle& style)
{
    TTF_Font* face = Face(style.size, style.bold, 0);
    int w = 0, h = 0;
    if (face == nullptr || TTF_SizeUTF8(face, text.c_str(), &w, &h) != 0)
        return 0;
    return w + 2 * style.outline;
}

int TextPainter::Height(const TextStyle& style)
{
    TTF_Font* face = Face(style.size, style.bold, 0);
    return face == nullptr ? 0 : TTF_FontHeight(face) + 2 * style.outline;
}

void TextPainter::Composite(Canvas& canvas, const std::string& text, int x, int y, TTF_Font* face,
                            Rgba colour)
{
    // Rendered in white because only the alpha is used, as coverage; the colour comes in through
    // Blend.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr)
        return;
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr)
        return;
    SDL_LockSurface(rgba);
    for (int j = 0; j < rgba->h; ++j) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(j) * rgba->pitch;
        for (int i = 0; i < rgba->w; ++i) {
            const uint8_t a = row[4 * i + 3];
            if (a != 0)
                canvas.Blend(x + i, y + j, colour, a / 255.0f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void TextPainter::Draw(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style)
{
    if (text.empty())
        return;
    TTF_Font* face = Face(style.size, style.bold, 0);
    if (face == nullptr)
        return;
    const int o = style.outline;
    if (style.shadow)
        Composite(canvas, text, x + o + 1, y + o + 1, face, Rgba{0, 0, 0, 150});
    if (o > 0) {
        TTF_Font* outlined = Face(style.size, style.bold, o);
        if (outlined != nullptr)
            Composite(canvas, text, x, y, outlined, style.outlineColour);
    }
    // The outlined glyphs extend o pixels further on every side, so the fill moves in by o to sit
    // in their middle. With x = 10 and o = 2 the outline starts at 10, the fill at 12 and the
    // shadow at 13.
    Composite(canvas, text, x + o, y + o, face, style.colour);
}

void TextPainter::DrawInBox(Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                            const TextStyle& style, Align align)
{
    const int tw = Width(text, style);
    const int th = Height(style);
    int tx = x;
    if (align == Align::kCentre)
        tx = x + (w - tw) / 2;
    else if (align == Align::kRight)
        tx = x + w - tw;
    Draw(canvas, text, tx, y + (h - th) / 2, style);
}

int TextPainter::FitSize(const std::string& text, int w, int h, TextStyle style)
{
    // A result of 6 may still not fit, and a starting size of 6 or less comes back unchanged.
    while (style.size > 6 && (Width(text, style) > w || Height(style) > h))
        --style.size;
    return style.size;
}

std::vector<std::string> TextPainter::Wrap(const std::string& text, int width, const TextStyle& style)
{
    static constexpr const char* kBreakAfter[] = {" ", "，", "；", "。", "、", "："};
    std::vector<std::string> lines;
    std::string line;
    size_t breakAt = 0;  // bytes of line up to its last break opportunity, 0 for none
    size_t i = 0;
    while (i < text.size()) {
        // One UTF-8 character: a lead byte and its continuation bytes.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        const std::string ch = text.substr(i, n);
        i += n;
        // The check for an empty line lets a character wider than width take a line of its own.
        if (!line.empty() && Width(line + ch, style) > width) {
            // With room for four equal characters, "ab cd" overflows at "d": breakAt is 3, "ab "
            // is pushed, and "c" stays to become "cd".
            const size_t cut = breakAt > 0 ? breakAt : line.size();
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
            breakAt = 0;
        }
        line += ch;
        for (const char* mark : kBreakAfter)
            if (ch == mark)
                breakAt = line.size();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace pack
