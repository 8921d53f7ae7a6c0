/*
 * Opens faces for the fonts and turns their texts into textures. FontService starts loading the
 * font configuration on a worker, waits for it when a face is first looked up, and owns the faces
 * it hands out as plain pointers. TextCache converts a text to UTF-8, measures it on first sight
 * and renders it when a drawing asks. A face with a narrowed copy goes through GridWidth and
 * RenderGrid, other faces through SDL_ttf's own layout. The scratch string mUtf8 links these steps
 * and holds just the last text converted.
 */
#include "platform/src/Fonts.h"

#include <algorithm>
#include <cstdio>

#include "platform/src/HostServices.h"

namespace platform {

namespace {

// The next code point of valid UTF-8 (the converter's output) at text[at], advancing at.
uint32_t NextCodePoint(const std::string& text, size_t& at)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const uint32_t lead = byte(at);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits. For E5 AE 8B the length is 3 and the mask 0x0F,
    // so the point grows from 5 to 0x16E to 0x5B8B.
    uint32_t point = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    for (int i = 1; i < length; ++i) {
        point = (point << 6) | (byte(at + i) & 0x3Fu);
    }
    at += length;
    return point;
}

// Where half-cell number cell starts on the grid of a face of size pixels.
int CellX(int cell, int size) { return cell * size / 2; }

// Works on the view's bytes without copying them. Two texts may share a hash, so TextCache::Get
// compares the text too.
uint64_t HashText(std::string_view text)
{
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char byte : text) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

FontService::FontService()
    : mLoading(std::async(std::launch::async, &FontService::LoadConfig)), mConverter("GBK", "UTF-8", "\xEF\xBF\xBD")
{
}

// Static and free of members, because the worker starts while the service's other members are
// still being constructed.
FcConfig* FontService::LoadConfig() { return LoadFontConfig(); }

FcConfig* FontService::Config()
{
    // A future can be read once; after get it is no longer valid, and later calls return the
    // stored pointer, null included.
    if (mLoading.valid()) {
        mConfig = mLoading.get();
    }
    return mConfig;
}

FontService::~FontService()
{
    // Collects the worker's configuration even if no face was ever looked up, so that it is freed
    // below. The fonts must be closed before SDL_ttf is shut down.
    Config();
    for (auto& face : mFaces) {
        if (face.second != nullptr) {
            TTF_CloseFont(face.second->font);
            if (face.second->narrow != nullptr) {
                TTF_CloseFont(face.second->narrow);
            }
        }
    }
    if (mConfig != nullptr) {
        FcConfigDestroy(mConfig);
    }
    FcFini();
}

TTF_Font* FontService::OpenNarrow(const std::string& file, int index, int size)
{
    // The face's Latin and CJK advances, measured once per face at a size that keeps rounding small.
    constexpr int kProbeSize = 1000;
    constexpr int kPointsDpi = 72;
    const auto key = std::make_pair(file, index);
    auto dpi = mNarrowDpi.find(key);
    if (dpi == mNarrowDpi.end()) {
        int narrowDpi = kPointsDpi;
        if (TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), kProbeSize, index)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, latin = 0, cjk = 0;
            if (TTF_GlyphMetrics32(probe, '0', &minX, &maxX, &minY, &maxY, &latin) == 0 &&
                TTF_GlyphMetrics32(probe, 0x4E00, &minX, &maxX, &minY, &maxY, &cjk) == 0 && latin > 0 && cjk > 0) {
                // Scales only the horizontal resolution. With Latin 600 and CJK 1000 wide this is
                // 72600 / 1200 = 60, and 60/72 of 600 is 500, half the CJK width. Adding latin,
                // half the divisor, rounds to nearest.
                narrowDpi = std::clamp((kPointsDpi * cjk + latin) / (2 * latin), 1, 2 * kPointsDpi);
            }
            TTF_CloseFont(probe);
        }
        // A face that could not be measured is stored with 72, which leaves its width unchanged,
        // and is not probed again.
        dpi = mNarrowDpi.emplace(key, narrowDpi).first;
    }
    return TTF_OpenFontIndexDPI(file.c_str(), size, index, static_cast<unsigned>(dpi->second), kPointsDpi);
}

FontFace* FontService::Open(const std::string& faceGbk, int size, bool bold)
{
    const auto key = std::make_tuple(faceGbk, size, bold);
    auto found = mFaces.find(key);
    if (found != mFaces.end()) {
        return found->second.get();
    }
    std::string faceUtf8;
    mConverter.Convert(faceGbk.c_str(), faceGbk.size(), faceUtf8);
    std::unique_ptr<FontFace> face;
    std::string file;
    int index = 0;
    bool halfWidth = false;
    std::string why;
    // Tested first, so a bad size does not wait for the configuration.
    if (size <= 0) {
        why = "size " + std::to_string(size);
    } else if (!FindFace(Config(), faceUtf8, file, index, halfWidth)) {
        why = "fontconfig knows no such face";
    } else {
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
        if (font == nullptr) {
            why = file + ": " + TTF_GetError();
        } else {
            TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            face = std::make_unique<FontFace>();
            face->font = font;
            face->height = TTF_FontHeight(font);
            face->size = size;
            // Without its narrowed copy a half-width face is laid out as it is.
            face->narrow = halfWidth ? OpenNarrow(file, index, size) : nullptr;
            if (face->narrow != nullptr) {
                TTF_SetFontStyle(face->narrow, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            }
        }
    }
    // Reported by name alone: a second size of the same missing face stays silent.
    if (face == nullptr && mReported.insert(faceGbk).second) {
        std::fprintf(stderr, "platform: cannot open font '%s': %s; its texts are not drawn\n", faceUtf8.c_str(),
                     why.c_str());
    }
    FontFace* result = face.get();
    // A null face is stored too, so a failed lookup is not repeated for the same key.
    mFaces.emplace(key, std::move(face));
    return result;
}

TextCache::TextCache(FontFace* face, SDL_Renderer* renderer, GbkConverter& converter, bool coloured)
    : mFace(face), mRenderer(renderer), mConverter(converter), mColoured(coloured)
{
}

namespace {

// A texture address may be given again to a new texture: the last frame shown no longer tells
// whether a frame is unchanged.
void ForgetShownFrame()
{
    if (Host* host = Host::Get(); host != nullptr && host->Services().graphics != nullptr) {
        host->Services().graphics->Invalidate();
    }
}

}  // namespace

TextCache::~TextCache()
{
    for (auto& entry : mEntries) {
        if (entry.second.texture != nullptr) {
            SDL_DestroyTexture(entry.second.texture);
        }
    }
}

const TextCache::Entry* TextCache::Get(std::string_view text, bool render, SDL_Color colour)
{
    if (mFace == nullptr) {
        return nullptr;
    }
    const uint64_t hash = HashText(text);
    Entry* entry = nullptr;
    auto range = mEntries.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.text == text) {
            entry = &it->second;
            break;
        }
    }
    if (entry == nullptr) {
        // Room is made before inserting, which keeps the count within kCapacity. The scan over all
        // entries runs only on a miss with a full cache. An eviction ends the life of that entry,
        // so a pointer from Get should not be kept across later calls.
        if (mEntries.size() >= kCapacity) {
            auto oldest = mEntries.begin();
            for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
                if (it->second.lastUse < oldest->second.lastUse) {
                    oldest = it;
                }
            }
            if (oldest->second.texture != nullptr) {
                SDL_DestroyTexture(oldest->second.texture);
                ForgetShownFrame();
            }
            mEntries.erase(oldest);
        }
        entry = &mEntries.emplace(hash, Entry())->second;
        entry->text = std::string(text);
        mConverter.Convert(text.data(), text.size(), mUtf8);
        if (mFace->narrow != nullptr) {
            entry->width = GridWidth();
        } else if (!mUtf8.empty() && TTF_SizeUTF8(mFace->font, mUtf8.c_str(), &entry->width, &entry->height) != 0) {
            entry->width = 0;
        }
        entry->height = mFace->height;
    }
    entry->lastUse = ++mUseClock;
    // Alpha is fixed at 255 because fading is left to the drawing. With colouring off the colour
    // is white for every call, so the comparison below finds no change.
    colour = mColoured ? SDL_Color{colour.r, colour.g, colour.b, 255} : SDL_Color{255, 255, 255, 255};
    if (render && entry->rendered &&
        (entry->colour.r != colour.r || entry->colour.g != colour.g || entry->colour.b != colour.b)) {
        // The font's colour changed since: rendered again.
        entry->rendered = false;
        if (entry->texture != nullptr) {
            SDL_DestroyTexture(entry->texture);
            entry->texture = nullptr;
            ForgetShownFrame();
        }
    }
    if (render && !entry->rendered) {
        // Set before the attempt, so a text that is empty or fails to render is not tried again at
        // each drawing.
        entry->rendered = true;
        entry->colour = colour;
        // On a cache hit mUtf8 may still hold another text, so it is converted again.
        mConverter.Convert(text.data(), text.size(), mUtf8);
        if (!mUtf8.empty()) {
            SDL_Surface* pixels = mFace->narrow != nullptr
                                      ? RenderGrid(colour)
                                      : TTF_RenderUTF8_Blended(mFace->font, mUtf8.c_str(), colour);
            if (pixels != nullptr) {
                entry->texture = SDL_CreateTextureFromSurface(mRenderer, pixels);
                // The rendered size replaces the measured one.
                entry->width = pixels->w;
                entry->height = pixels->h;
                SDL_FreeSurface(pixels);
                if (entry->texture != nullptr) {
                    SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
                }
            }
        }
    }
    return entry;
}

int TextCache::GridWidth() const
{
    int cells = 0;
    for (size_t at = 0; at < mUtf8.size();) {
        cells += NextCodePoint(mUtf8, at) < 0x80 ? 1 : 2;
    }
    // Rounds up, so an odd half pixel is kept: 3 cells at size 13 give (39 + 1) / 2 = 20.
    return (cells * mFace->size + 1) / 2;
}

SDL_Surface* TextCache::RenderGrid(SDL_Color colour) const
{
    const int width = GridWidth();
    if (width <= 0 || mFace->height <= 0) {
        return nullptr;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, mFace->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels == nullptr) {
        return nullptr;
    }
    // Transparent, but already in the text's colour: blending the soft glyph edges onto black
    // would darken them.
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b, 0));
    int cell = 0;
    for (size_t at = 0; at < mUtf8.size();) {
        const uint32_t point = NextCodePoint(mUtf8, at);
        const bool latin = point < 0x80;
        const int x = CellX(cell, mFace->size);
        // The difference of two rounded positions: at size 13 neighbouring Latin cells are 6 and 7
        // pixels wide.
        const int cellWidth = CellX(cell + (latin ? 1 : 2), mFace->size) - x;
        cell += latin ? 1 : 2;
        // The cell is already counted, so a space moves the next glyph without drawing.
        if (point == ' ') {
            continue;
        }
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(latin ? mFace->narrow : mFace->font, point, colour);
        if (glyph != nullptr) {
            SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_BLEND);
            // Centred in its cell; a glyph wider than the cell hangs over both sides, 10 pixels in
            // a cell of 6 starting 2 to the left.
            SDL_Rect place = {x + (cellWidth - glyph->w) / 2, 0, glyph->w, glyph->h};
            SDL_BlitSurface(glyph, nullptr, pixels, &place);
            SDL_FreeSurface(glyph);
        }
    }
    return pixels;
}

}  // namespace platform
