#include "platform/src/Fonts.h"

#include <cstdio>

#include "platform/src/HostServices.h"

namespace platform {

namespace {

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

FcConfig* FontService::LoadConfig() { return FcInitLoadConfigAndFonts(); }

FcConfig* FontService::Config()
{
    if (mLoading.valid()) {
        mConfig = mLoading.get();
    }
    return mConfig;
}

FontService::~FontService()
{
    Config();
    for (auto& face : mFaces) {
        if (face.second != nullptr) {
            TTF_CloseFont(face.second->font);
        }
    }
    if (mConfig != nullptr) {
        FcConfigDestroy(mConfig);
    }
    FcFini();
}

bool FontService::Find(const std::string& faceUtf8, std::string& file, int& index)
{
    if (Config() == nullptr) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceUtf8.c_str()));
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(mConfig, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(mConfig, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) {
                faceIndex = 0;
            }
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
            found = true;
        }
        FcPatternDestroy(match);
    }
    return found;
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
    std::string why;
    if (size <= 0) {
        why = "size " + std::to_string(size);
    } else if (!Find(faceUtf8, file, index)) {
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
        }
    }
    if (face == nullptr && mReported.insert(faceGbk).second) {
        std::fprintf(stderr, "platform: cannot open font '%s': %s; its texts are not drawn\n", faceUtf8.c_str(),
                     why.c_str());
    }
    FontFace* result = face.get();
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
        if (!mUtf8.empty() && TTF_SizeUTF8(mFace->font, mUtf8.c_str(), &entry->width, &entry->height) != 0) {
            entry->width = 0;
        }
        entry->height = mFace->height;
    }
    entry->lastUse = ++mUseClock;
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
        entry->rendered = true;
        entry->colour = colour;
        mConverter.Convert(text.data(), text.size(), mUtf8);
        if (!mUtf8.empty()) {
            SDL_Surface* pixels = TTF_RenderUTF8_Blended(mFace->font, mUtf8.c_str(), colour);
            if (pixels != nullptr) {
                entry->texture = SDL_CreateTextureFromSurface(mRenderer, pixels);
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

}  // namespace platform
