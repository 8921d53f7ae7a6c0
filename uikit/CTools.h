#pragma once

// CTools: utility operations: a 64-bit number drawn from a strip of digit images, text wrapping
// that keeps double-byte (code page 936) characters whole, the running program's folder,
// hexadecimal parsing, joining numbers into a separated text and splitting it back, digit counts
// and point rotation. At most one lives at a time (Singleton). Nothing here keeps state; all
// calls on the user-interface thread.
//
// Limits: the wrapping by width returns a buffer as large as its text needs (at least the text's
// length + 1 + (length + 1) / 5 bytes), the folder, the joined values and the split tokens have
// no length limit. JoinArray trusts the caller's output to hold the whole text and SplitToInts
// trusts its array to hold one value per token, as their callers promise.

#include <cstdint>

#include "common/Singleton.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class ZRKHgeImage;

namespace gcn {
class Graphics;
}

// Alignments of DrawNumber: the number starts at x, is centred on it, or ends at it.
constexpr int NUMALIGN_LEFT = 1;
constexpr int NUMALIGN_CENTER = 2;
constexpr int NUMALIGN_RIGHT = 3;
// Where DrawNumber puts the symbol.
constexpr int NUMSYM_BEFORE = 1;
constexpr int NUMSYM_AFTER = 3;
// Symbol of DrawNumber: the sign cell (10 for 0 or more, 11 for negative); 1..4 name cells 10..13.
constexpr int NUMSYM_SIGN = 5;

// A point in floating-point pixels.
struct PointF {
    float x;
    float y;
};

class CTools : public Singleton<CTools> {
public:
    CTools();
    virtual ~CTools();

    // Draws value's decimal digits from digits, a strip of cells equal cells (0..9 the digits,
    // 10..13 symbols), at (x, y) with the alignment, turned by rotation (radians) about (x, y),
    // scaled, spacing pixels apart (0 or less: a scaled cell), tinted with colour (0xAARRGGBB),
    // with symbol before or after it. Sets the strip's hot spot for the alignment and leaves it;
    // the colour goes back to opaque white. An unknown alignment, a strip of no cells and a
    // non-finite rotation, scale or spacing draw nothing; an unknown symbol or symbol position
    // draws no symbol. The most negative value is drawn with its 19 digits.
    void DrawNumber(gcn::Graphics* graphics, ZRKHgeImage* digits, int64_t value, int x, int y,
                    int align, int cells, float rotation, float scale, float spacing, int symbol,
                    int symbolPos, DWORD colour);

    // Inserts a newline after every character that takes a line past max bytes (a double-byte
    // character counts two and is never split); a text shorter than max - 1 bytes comes back as
    // it is. Newlines already in the text do not start a new count.
    CString WrapText(CString text, int max);
    // Copies text with a newline after each unit that fills maxWidth pixels at charWidth a byte;
    // a byte outside ' '..'z' goes together with the byte after it. The result is allocated with
    // new[] and zero-terminated; the caller frees it with delete[]. A null text gives "".
    char* WrapText(const char* text, int maxWidth, int charWidth);

    // The folder of the running program, without its last separator ('\' or '/').
    CString GetModuleDir();

    // The hexadecimal number at the start of text after its leading '0's, to the first
    // non-hexadecimal character (32 bits, wrapping); 0 for a null or empty text.
    int HexToInt(const char* text);

    // Writes each value in radix (2..36) followed by separator into output and returns the same
    // text. A null output gives an empty text and writes nothing; a radix outside 2..36 or no
    // values give an empty text. Negative values carry a '-' in radix 10 and are written as
    // their unsigned bits in any other radix.
    CString JoinArray(const long* values, int count, char* output, int radix, char separator);
    CString JoinArray(const int* values, int count, char* output, int radix, char separator);
    CString JoinArray(const unsigned char* values, int count, char* output, int radix, char separator);

    // Stores the tokens of text between separators as integers (radix 10 or 16) into values and
    // returns how many; an empty token gives 0 and a separator at the end adds none. A null text
    // or array, or any other radix, stores nothing. Decimal tokens beyond the int range are
    // clamped to it.
    int SplitToInts(const char* text, int* values, int radix, char separator);

    // The digits of |value| in radix (2..36): 1 for 0; 0 for any other radix.
    int GetDigitCount(int64_t value, int radix);

    // (px, py) turned by angle (radians) about (cx, cy), in single precision.
    PointF RotatePoint(float cx, float cy, float px, float py, float angle);
};
