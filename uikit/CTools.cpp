/*
 * Helpers that draw a number from an image strip, wrap text, convert numbers to and from text,
 * find the program's folder and rotate points. DrawNumber takes its layout from GetDigitCount and
 * passes each cell's place through RotatePoint. The JoinArray overloads share one template that
 * formats values with ToText, while SplitToInts hands its tokens to DecimalToken or HexToInt
 * according to the radix. Calls share no state of their own, but DrawNumber changes the hot spot
 * and colour of the strip it is given, and resets just the colour.
 */
#include "uikit/CTools.h"

#include <guichan/graphics.hpp>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ZRKHgeImage.h"

namespace {

constexpr DWORD kOpaqueWhite = 0xFFFFFFFF;
// Digit and symbol cells of a digit strip.
constexpr int kSignCellPositive = 10;
constexpr int kSignCellNegative = 11;
constexpr int kFirstSymbolCell = 9;  // symbol 1..4 is cell symbol + 9
constexpr char kDigitChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Truncation toward zero, held to the int range so that an absurd scale cannot overflow.
int Trunc(double v)
{
    // Converting NaN or a double outside the int range to int is undefined, so these cases are
    // settled before the cast.
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

uint64_t Magnitude(int64_t value)
{
    // In unsigned arithmetic, so that the most negative value has one too.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Writes value in radix as _itoa and _ltoa do (a '-' only in radix 10; other radixes show the
// unsigned bits of the type) into out, which holds at least 66 bytes.
template <class T>
void ToText(T value, int radix, char* out)
{
    using U = std::make_unsigned_t<T>;
    char digits[sizeof(T) * CHAR_BIT + 1];
    int n = 0;
    const bool negative = radix == 10 && value < 0;
    // Widened through the type's own unsigned form: int -1 in radix 16 gives ffffffff, not sixteen
    // f's.
    uint64_t v = negative ? Magnitude(static_cast<int64_t>(value)) : static_cast<U>(value);
    // The body runs once even for 0, which gives "0". Digits come out lowest first and are copied
    // to out in reverse.
    do {
        digits[n++] = kDigitChars[v % static_cast<unsigned>(radix)];
        v /= static_cast<unsigned>(radix);
    } while (v != 0);
    char* p = out;
    if (negative)
        *p++ = '-';
    while (n > 0)
        *p++ = digits[--n];
    *p = '\0';
}

template <class T>
CString Join(const T* values, int count, char* output, int radix, char separator)
{
    if (output == nullptr)
        return CString();
    CString cstr;
    if (values != nullptr && radix >= 2 && radix <= 36) {
        char strDes[260];
        for (int i = 0; i < count; ++i) {
            ToText(values[i], radix, strDes);
            cstr += strDes;
            cstr += separator;
        }
    }
    // Runs for an empty result too, so output then holds "". The separator follows the last value
    // as well: 1 and 2 with ',' give "1,2,".
    std::memcpy(output, cstr.GetString(), static_cast<std::size_t>(cstr.GetLength()) + 1);
    return cstr;
}

// atoi's reading of a token (leading blanks, a sign, digits), held to the int range.
int DecimalToken(const char* token)
{
    // strtol saturates at the limits of long and the checks below narrow that to int; a token
    // without digits reads as 0.
    const long value = std::strtol(token, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

CTools::CTools() = default;

CTools::~CTools() = default;

void CTools::DrawNumber(gcn::Graphics* graphics, ZRKHgeImage* digits, int64_t value, int x, int y,
                        int align, int cells, float rotation, float scale, float spacing, int symbol,
                        int symbolPos, DWORD colour)
{
    if (graphics == nullptr || digits == nullptr || cells <= 0 || align < NUMALIGN_LEFT ||
        align > NUMALIGN_RIGHT || !std::isfinite(rotation) || !std::isfinite(scale) || !std::isfinite(spacing))
        return;
    const float cw = static_cast<float>(digits->getWidth() / cells);
    const float ch = static_cast<float>(digits->getHeight());
    const float step = spacing > 0.0f ? spacing * scale : cw * scale;
    const uint64_t m = Magnitude(value);
    const int n = GetDigitCount(value, 10);
    const int W = Trunc(static_cast<double>(n) * step);
    const float w1 = cw * scale;
    const bool several = m >= 10;

    // Digits are drawn from the units leftwards, so x2 is the place of the last digit. With three
    // digits, step and w1 of 20 and x = 100, W is 60: left alignment draws at 140, 120, 100,
    // centre at 120, 100, 80 and right at 100, 80, 60. The hot spot decides which point of the
    // cell these name: its top-left corner, its centre or its top-right corner.
    int x2 = x;
    int symbolBefore = 0;
    int symbolAfter = 0;
    switch (align) {
    case NUMALIGN_LEFT:
        digits->SetHotSpot(0.0f, 0.0f);
        x2 = Trunc(static_cast<double>(x) + (several ? static_cast<double>(W) - w1 : 0.0));
        symbolBefore = Trunc(static_cast<double>(x) - w1);
        symbolAfter = Trunc(static_cast<double>(x) + W);
        break;
    case NUMALIGN_CENTER: {
        digits->SetHotSpot(cw / 2.0f, ch / 2.0f);
        const double offset = several ? static_cast<double>(W / 2) - w1 / 2.0 : 0.0;
        x2 = Trunc(x + offset);
        symbolBefore = Trunc(x - offset - w1);
        symbolAfter = Trunc(static_cast<double>(x2) + w1);
        break;
    }
    default:  // NUMALIGN_RIGHT
        digits->SetHotSpot(cw, 0.0f);
        x2 = x;
        symbolBefore = Trunc(static_cast<double>(x) - W);
        symbolAfter = Trunc(static_cast<double>(x) + w1);
        break;
    }
    digits->getSprite()->SetColor(colour, -1);

    const int cellWidth = Trunc(cw);
    const int cellHeight = Trunc(ch);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    auto drawCell = [&](int cell, float px, float py) {
        // Places are worked out on a level line and turned about (x, y) here; the cell is drawn
        // with the same angle, so the number turns as one piece.
        const PointF Rpoint = RotatePoint(fx, fy, px, py, rotation);
        graphics->drawImage(digits, static_cast<float>(Trunc(Rpoint.x)), static_cast<float>(Trunc(Rpoint.y)),
                            cellWidth, cellHeight, Trunc(static_cast<double>(cell) * cw), 0, rotation, scale,
                            scale);
    };
    if (value == 0) {
        drawCell(0, fx, fy);
    } else {
        for (uint64_t rest = m; rest != 0; rest /= 10) {
            drawCell(static_cast<int>(rest % 10), static_cast<float>(x2), fy);
            x2 = Trunc(static_cast<double>(x2) - step);
        }
    }

    // The digits come from the magnitude, so -42 looks like 42 unless a symbol is drawn. Here -1
    // means no symbol.
    int symbolCell = -1;
    if (symbol == NUMSYM_SIGN)
        symbolCell = value >= 0 ? kSignCellPositive : kSignCellNegative;
    else if (symbol >= 1 && symbol <= 4)
        symbolCell = symbol + kFirstSymbolCell;
    if (symbolCell >= 0 && (symbolPos == NUMSYM_BEFORE || symbolPos == NUMSYM_AFTER))
        drawCell(symbolCell, static_cast<float>(symbolPos == NUMSYM_BEFORE ? symbolBefore : symbolAfter), fy);

    // The sprite keeps its colour after the call, so the tint must not stay behind for the next
    // user of the strip.
    digits->getSprite()->SetColor(kOpaqueWhite, -1);
}

CString CTools::WrapText(CString text, int max)
{
    const int length = text.GetLength();
    if (length < max - 1)
        return text;
    CString csTmp = text;
    int column = 0;
    // One more than the newlines added so far. i counts in text, which stays unchanged, so
    // inserted - 1 converts it to a place in csTmp. With max 4, "abcdefgh" passes the limit at e
    // and becomes "abcde", a newline and "fgh".
    int inserted = 1;
    for (int i = 0; i < length;) {
        // A lead byte at the very end has no second byte to go with.
        const bool wide = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < length;
        const int width = wide ? 2 : 1;
        i += width;
        column += width;
        if (column > max) {
            column = 0;
            csTmp.Insert(i + inserted - 1, '\n');
            ++inserted;
        }
    }
    return csTmp;
}

char* CTools::WrapText(const char* text, int maxWidth, int charWidth)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < length;) {
        // Signed, so that bytes from 0x80 up are negative and count as below ' ', which makes them
        // take the next byte along.
        const signed char c = static_cast<signed char>(text[i]);
        if (c == '\n')
            lineStart = out.size();
        const std::size_t unit = (c < ' ' || c > 'z') && i + 1 < length ? 2 : 1;
        out.append(text + i, unit);
        i += unit;
        if (static_cast<int64_t>(out.size() - lineStart) * charWidth >= maxWidth) {
            out += '\n';
            lineStart = out.size();
        }
    }
    // As large as the text needs, never below the size the callers count on.
    const std::size_t size = std::max(length + 1 + (length + 1) / 5, out.size() + 1);
    // The () zeroes the buffer, which supplies the terminator that memcpy does not copy.
    char* result = new char[size]();
    std::memcpy(result, out.data(), out.size());
    return result;
}

CString CTools::GetModuleDir()
{
    std::vector<char> modulePath(260);
    for (;;) {
        // readlink cuts a long path silently and adds no terminator. A completely filled buffer
        // may thus hold a cut path, so it is doubled and read again.
        const ssize_t got = readlink("/proc/self/exe", modulePath.data(), modulePath.size());
        if (got < 0)
            return CString();
        if (static_cast<std::size_t>(got) < modulePath.size()) {
            const std::string strModulePath(modulePath.data(), static_cast<std::size_t>(got));
            const std::size_t cut = strModulePath.find_last_of("\\/");
            return cut == std::string::npos ? CString() : CString(strModulePath.substr(0, cut));
        }
        modulePath.resize(modulePath.size() * 2);
    }
}

int CTools::HexToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    while (*text == '0')
        ++text;
    uint32_t result = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            break;
        // Unsigned, so long input wraps modulo 2^32, and "FFFFFFFF" ends as -1. "0x1F" gives 0,
        // because the x stops the loop.
        result = result * 16 + digit;
    }
    return static_cast<int>(result);
}

CString CTools::JoinArray(const long* values, int count, char* output, int radix, char separator)
{
    return Join(values, count, output, radix, separator);
}

CString CTools::JoinArray(const int* values, int count, char* output, int radix, char separator)
{
    return Join(values, count, output, radix, separator);
}

CString CTools::JoinArray(const unsigned char* values, int count, char* output, int radix, char separator)
{
    // Bytes are written as ints.
    if (output == nullptr)
        return CString();
    // A null array or a count of 0 or less leaves this empty, and Join then writes just the
    // terminator.
    std::vector<int> asInts(values != nullptr && count > 0 ? static_cast<std::size_t>(count) : 0);
    for (std::size_t i = 0; i < asInts.size(); ++i)
        asInts[i] = values[i];
    return Join(asInts.data(), static_cast<int>(asInts.size()), output, radix, separator);
}

int CTools::SplitToInts(const char* text, int* values, int radix, char separator)
{
    if (text == nullptr || values == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    int stored = 0;
    std::string strTempData;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c != separator)
            strTempData += c;
        // The last token may have no separator after it, so the end of the text closes it too. In
        // radix 10 "1,,3" stores 1, 0, 3 and "1,2," stores two values.
        if (c == separator || i + 1 == length) {
            if (radix == 10)
                values[stored++] = DecimalToken(strTempData.c_str());
            else if (radix == 16)
                values[stored++] = HexToInt(strTempData.c_str());
            strTempData.clear();
        }
    }
    return stored;
}

int CTools::GetDigitCount(int64_t value, int radix)
{
    if (radix < 2 || radix > 36)
        return 0;
    // Room for the 64 digits of radix 2 and the terminator. -120 in radix 10 counts 3, without its
    // sign.
    char str[100];
    int count = 0;
    uint64_t rest = Magnitude(value);
    do {
        str[count++] = kDigitChars[rest % static_cast<unsigned>(radix)];
        rest /= static_cast<unsigned>(radix);
    } while (rest != 0);
    str[count] = '\0';
    return static_cast<int>(std::strlen(str));
}

PointF CTools::RotatePoint(float cx, float cy, float px, float py, float angle)
{
    // Moves the centre to the origin, rotates, then moves back. A quarter turn about (0, 0) takes
    // (1, 0) to (0, 1), which is clockwise where y grows downwards.
    const float dx = px - cx;
    const float dy = py - cy;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return PointF{c * dx - s * dy + cx, s * dx + c * dy + cy};
}
