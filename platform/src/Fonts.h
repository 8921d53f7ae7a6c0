// FontService and TextCache: faces found through fontconfig and texts rendered once per font.
//
// A face name (code page 936) is matched through the program's own fontconfig configuration
// (FontConfig.h) with the language zh-cn, so that a Chinese face name finds a CJK font rather than
// fontconfig's Latin default, and opened with TTF_OpenFontIndex at the face index fontconfig gives.
// Faces are shared by (name, size, bold). A face that cannot be found or opened is reported once
// per name.
//
// A half-width face lays its text on a grid: a CJK character takes the size in pixels, a Latin
// one (ASCII) half of it, drawn from a copy of the face narrowed to fit, as the Windows face the
// client's space-padded columns were made for does.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <unordered_map>

#include "platform/src/FontConfig.h"
#include "platform/src/GbkConverter.h"

namespace platform {

struct FontFace {
    TTF_Font* font = nullptr;
    int height = 0;
    int size = 0;                  // pixels
    TTF_Font* narrow = nullptr;    // half-width faces: the Latin letters, half of size wide; else null
};

class FontService {
public:
    FontService();
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // The face, null when it cannot be found or opened.
    FontFace* Open(const std::string& faceGbk, int size, bool bold);
    // GBK to UTF-8 for the texts of the fonts.
    GbkConverter& Converter() { return mConverter; }

    // The configuration faces are found with (null: none), loaded on a worker as the service
    // starts, so that the start-up does not wait for fontconfig's scan of the fonts.
    static FcConfig* LoadConfig();

private:
    // The face at size, narrowed so that its Latin letters take half of size; null on failure.
    TTF_Font* OpenNarrow(const std::string& file, int index, int size);

    // The loaded configuration, waiting for the worker the first time.
    FcConfig* Config();

    std::future<FcConfig*> mLoading;
    FcConfig* mConfig = nullptr;
    std::map<std::pair<std::string, int>, int> mNarrowDpi;  // by file and face index
    GbkConverter mConverter;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontFace>> mFaces;  // null: missing
    std::set<std::string> mReported;
};

// Rendered texts of one font, at most kCapacity of them; the least recently used goes first. A
// text already cached is found without allocating. Texts are rendered in the colour asked for
// (tinting a white text at every drawing costs far more in the software renderer), or, when
// coloured is off (the reference drawing), white to be tinted when drawn.
class TextCache {
public:
    struct Entry {
        std::string text;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUse = 0;
        bool rendered = false;
        SDL_Color colour{255, 255, 255, 255};  // rendered in; white when tinted when drawn
    };

    static constexpr size_t kCapacity = 256;

    TextCache(FontFace* face, SDL_Renderer* renderer, GbkConverter& converter, bool coloured);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The entry with its size measured; with render, also with its texture (null for empty text)
    // in colour (its alpha left to the drawing).
    const Entry* Get(std::string_view text, bool render, SDL_Color colour = SDL_Color{255, 255, 255, 255});
    bool Coloured() const { return mColoured; }

private:
    // The width of mUtf8 on a half-width face's grid.
    int GridWidth() const;
    // mUtf8 rendered on a half-width face's grid in colour; null for nothing to draw.
    SDL_Surface* RenderGrid(SDL_Color colour) const;

    FontFace* mFace;
    SDL_Renderer* mRenderer;
    GbkConverter& mConverter;
    bool mColoured;
    std::unordered_multimap<uint64_t, Entry> mEntries;
    uint64_t mUseClock = 0;
    std::string mUtf8;
};

}  // namespace platform
