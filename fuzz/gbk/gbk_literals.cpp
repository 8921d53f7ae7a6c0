// Re-encodes the narrow string and character literals of preprocessed C++ (stdin) from UTF-8 to
// GBK, as octal escapes (stdout), which is what GCC's -fexec-charset=GBK does and clang 14
// cannot. Octal escapes take at most three digits, so a digit after one stays a digit. Prefixed
// literals (u8, u, U, L) keep their encoding; a raw narrow string cannot hold an escape, so one
// with a non-ASCII character is an error. Directive lines (line markers, pragmas) pass verbatim.

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNonAscii(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

// The identifier or pp-number that ends right before pos.
std::string TokenBefore(const std::string& text, std::size_t pos)
{
    std::size_t begin = pos;
    while (begin > 0 && IsIdentChar(text[begin - 1]))
        --begin;
    return text.substr(begin, pos - begin);
}

class Transcoder {
public:
    Transcoder() : mIconv(iconv_open("GBK", "UTF-8")) {}
    ~Transcoder()
    {
        if (mIconv != reinterpret_cast<iconv_t>(-1))
            iconv_close(mIconv);
    }
    bool Ready() const { return mIconv != reinterpret_cast<iconv_t>(-1); }

    // Appends the GBK form of utf8 to out as octal escapes; false when it has no GBK form.
    bool Escape(const std::string& utf8, std::string& out)
    {
        std::string gbk(utf8.size() * 2 + 4, '\0');
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        char* outPtr = gbk.data();
        std::size_t outLeft = gbk.size();
        iconv(mIconv, nullptr, nullptr, nullptr, nullptr);
        if (iconv(mIconv, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        gbk.resize(gbk.size() - outLeft);
        for (char c : gbk) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
            out += octal;
        }
        return true;
    }

private:
    iconv_t mIconv;
};

int Fail(const std::string& what, std::size_t pos)
{
    std::cerr << "gbk_literals: " << what << " at byte " << pos << "\n";
    return 1;
}

}  // namespace

int main()
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Transcoder transcoder;
    if (!transcoder.Ready())
        return Fail("the C library has no UTF-8 to GBK conversion", 0);

    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool lineStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (lineStart && (c == ' ' || c == '\t')) {
            out += c;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            const std::size_t end = text.find('\n', i);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
            out.append(text, i, stop - i);
            i = stop;
            continue;
        }
        lineStart = c == '\n';
        if (c != '"' && c != '\'') {
            out += c;
            ++i;
            continue;
        }
        const std::string prefix = TokenBefore(text, i);
        if (c == '\'' && !prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix[0]))) {
            out += c;  // a digit separator
            ++i;
            continue;
        }
        // Anything else before the quote is a keyword or name next to it (return"x").
        const bool raw = c == '"' && (prefix == "R" || prefix == "u8R" || prefix == "uR" ||
                                      prefix == "UR" || prefix == "LR");
        const bool narrow = prefix == "R" || !(raw || prefix == "u8" || prefix == "u" ||
                                               prefix == "U" || prefix == "L");
        if (raw) {
            const std::size_t open = text.find('(', i);
            if (open == std::string::npos)
                return Fail("unterminated raw string", i);
            const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = text.find(close, open);
            if (end == std::string::npos)
                return Fail("unterminated raw string", i);
            const std::size_t stop = end + close.size();
            for (std::size_t k = i; narrow && k < stop; ++k)
                if (IsNonAscii(text[k]))
                    return Fail("non-ASCII text in a raw narrow string", k);
            out.append(text, i, stop - i);
            i = stop;
            continue;
        }
        // An ordinary literal up to its closing quote; escapes pass as they are.
        out += c;
        ++i;
        while (i < text.size() && text[i] != c) {
            if (text[i] == '\n')
                return Fail("unterminated literal", i);
            if (text[i] == '\\' && i + 1 < text.size()) {
                out.append(text, i, 2);
                i += 2;
                continue;
            }
            if (narrow && IsNonAscii(text[i])) {
                std::size_t end = i;
                while (end < text.size() && IsNonAscii(text[end]))
                    ++end;
                if (!transcoder.Escape(text.substr(i, end - i), out))
                    return Fail("text without a GBK form", i);
                i = end;
                continue;
            }
            out += text[i];
            ++i;
        }
        if (i >= text.size())
            return Fail("unterminated literal", i);
        out += c;
        ++i;
    }
    std::cout << out;
    return std::cout.good() ? 0 : 1;
}
