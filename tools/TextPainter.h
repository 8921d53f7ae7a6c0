#pragma once

// TextPainter: draws UTF-8 text onto a Canvas with the system's CJK font.
//
// The font is the client's "微软雅黑", found through the client's own fontconfig configuration
// for the language zh-cn, so that the user's fontconfig files do not change the pack. Faces are opened once per size and
// kept until the painter is destroyed. TTF_Init must have been called before Open.

#include <map>
#include <string>
#include <vector>

#include "tools/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace pack {

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
    int size = 14;
    Rgba colour{255, 255, 255, 255};
    bool bold = false;
    int outline = 0;  // pixels of outline drawn under the text, 0 for none
    Rgba outlineColour{0, 0, 0, 255};
    bool shadow = false;  // a soft dark copy one pixel down and right
};

class TextPainter {
public:
    TextPainter() = default;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

    // Finds and checks the CJK font; false with a reason when there is none.
    bool Open(std::string& error);

    // Width and height in pixels of the text in that style.
    int Width(const std::string& text, const TextStyle& style);
    int Height(const TextStyle& style);

    // Draws the text with its top-left at (x, y).
    void Draw(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style);
    // Draws the text aligned in the box (x, y, w, h), centred vertically.
    void DrawInBox(Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                   const TextStyle& style, Align align = Align::kCentre);
    // The largest size up to style.size at which the text fits w x h (at least 6).
    int FitSize(const std::string& text, int w, int h, TextStyle style);
    // Breaks the text into lines no wider than width: after the last punctuation mark or space
    // that fits, else between any two characters (Chinese text has no spaces to break at).
    std::vector<std::string> Wrap(const std::string& text, int width, const TextStyle& style);

private:
    TTF_Font* Face(int size, bool bold, int outline);
    void Composite(Canvas& canvas, const std::string& text, int x, int y, TTF_Font* face, Rgba colour);

    std::string mFontFile;
    int mFontIndex = 0;  // the face in mFontFile
    std::map<int, TTF_Font*> mFaces;
};

}  // namespace pack
