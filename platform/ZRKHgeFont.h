// ZRKHgeFont: a font found by face name, drawing code page 936 text in one colour.
//
// The face ("宋体", "微软雅黑", in code page 936) is looked up through fontconfig for the language
// zh-cn and opened at the face index fontconfig gives, at size pixels; the first flag non-zero
// makes it bold, the other two have no effect. Text is converted from code page 936 to UTF-8 here
// and only here. A face that cannot be found or opened is reported once per face on stderr; the
// font then draws nothing and measures 0. Rendered texts are cached per font (bounded). Needs a
// running platform Host (asserted); created with new and never deleted by the client: the Host
// frees it at shut-down. On a surface that is a ZRKHgeTextSink the font draws no pixels: it hands
// the text over as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <guichan/color.hpp>
#include <guichan/font.hpp>

namespace platform {
struct FontFace;
class TextCache;
}

class ZRKHgeFont;

// A drawing surface that takes texts as texts (the tests' recording surface): each text a font
// draws on it, in code page 936, with its top-left, in the order drawn.
class ZRKHgeTextSink {
public:
    virtual void DrawFontText(const ZRKHgeFont& font, std::string_view text, int x, int y) = 0;

protected:
    ~ZRKHgeTextSink() = default;
};

class ZRKHgeFont : public gcn::Font {
public:
    ZRKHgeFont(const char* face, int size, int bold, int flag2, int flag3);
    ~ZRKHgeFont() override;

    // The colour of all later text; the corner argument is accepted and has no effect.
    void SetColor(const gcn::Color& color, int corner = -1);
    const gcn::Color& GetColor() const { return mColor; }

    // Inherited from gcn::Font: text in code page 936, top-left at (x, y).
    void drawString(gcn::Graphics* graphics, const std::string& text, int x, int y) override;
    int getWidth(const std::string& text) const override;
    int getHeight() const override;

    // The same for a NUL-terminated text, for texts formatted into fixed buffers: a text already
    // drawn by this font is found without allocating.
    void drawString(gcn::Graphics* graphics, const char* text, int x, int y);

private:
    void DrawText(gcn::Graphics* graphics, std::string_view text, int x, int y);

    platform::FontFace* mFace = nullptr;  // owned by the Host's font service; null when missing
    std::unique_ptr<platform::TextCache> mCache;
    gcn::Color mColor;
};
