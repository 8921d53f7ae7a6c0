/*
 * Draws and measures text in one face and size for the gcn drawing interface. Each font takes a
 * shared face from the host's FontService and keeps its own TextCache, which drawing and getWidth
 * both go through, so a text measured and then drawn uses one entry. Building a font needs a host;
 * destroying one does not.
 */
#include "platform/ZRKHgeFont.h"

#include "platform/src/HostServices.h"

ZRKHgeFont::ZRKHgeFont(const char* face, int size, int bold, int, int) : mColor(0, 0, 0, 255)
{
    platform::HostServices& s = platform::RequireHost("a font").Services();
    // The registry is given the address as void, so the function passed with it restores the type
    // before deleting.
    s.registry.Track(this, platform::ObjectRegistry::kFont, [](void* font) { delete static_cast<ZRKHgeFont*>(font); });
    if (s.ttfStarted) {
        mFace = s.fonts->Open(face != nullptr ? face : "", size, bold != 0);
    }
    mCache = std::make_unique<platform::TextCache>(mFace, s.renderer, s.fonts->Converter(), !s.plainDrawing);
}

ZRKHgeFont::~ZRKHgeFont()
{
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().registry.Untrack(this);
    }
}

void ZRKHgeFont::SetColor(const gcn::Color& color, int) { mColor = color; }

void ZRKHgeFont::drawString(gcn::Graphics* graphics, const std::string& text, int x, int y)
{
    DrawText(graphics, text, x, y);
}

void ZRKHgeFont::drawString(gcn::Graphics* graphics, const char* text, int x, int y)
{
    if (text != nullptr) {
        DrawText(graphics, text, x, y);
    }
}

void ZRKHgeFont::DrawText(gcn::Graphics* graphics, std::string_view text, int x, int y)
{
    platform::Host* host = platform::Host::Get();
    // Recorded before the target is looked at, so a text is noted even when no face was found.
    if (host != nullptr && host->Options().recording && !text.empty()) {
        host->Services().texts.push_back(platform::DrawnText{this, std::string(text), x, y});
    }
    if (text.empty()) {
        return;
    }
    platform::Surface* surface = dynamic_cast<platform::Surface*>(graphics);
    if (surface == nullptr) {
        if (auto* sink = dynamic_cast<ZRKHgeTextSink*>(graphics)) {
            sink->DrawFontText(*this, text, x, y);
        }
        return;
    }
    const SDL_Color colour{static_cast<Uint8>(mColor.r), static_cast<Uint8>(mColor.g), static_cast<Uint8>(mColor.b), 255};
    const platform::TextCache::Entry* entry = mCache->Get(text, true, colour);
    // With colour 200, 40, 0 and alpha 128, a coloured cache holds 200, 40, 0 pixels tinted white
    // at 128; otherwise white pixels get the whole colour as tint.
    if (entry != nullptr && entry->texture != nullptr) {
        // A text rendered in its colour is only faded when drawn.
        const gcn::Color tint = mCache->Coloured() ? gcn::Color(255, 255, 255, mColor.a) : mColor;
        surface->DrawTexture(entry->texture, entry->width, entry->height, x, y, tint);
    }
}

int ZRKHgeFont::getWidth(const std::string& text) const
{
    // Measures without rendering, so no texture is made.
    const platform::TextCache::Entry* entry = mCache->Get(text, false);
    return entry != nullptr ? entry->width : 0;
}

int ZRKHgeFont::getHeight() const { return mFace != nullptr ? mFace->height : 0; }
