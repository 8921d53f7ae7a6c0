/*
 * Converts text between GBK and UTF-8 through iconv. Each free function builds a converter for a
 * single call and gives it a replacement written in the target encoding, which stands in for bytes
 * that cannot be converted, so bad input never makes a call fail.
 */
#include "platform/Encoding.h"

#include <cerrno>
#include <cstring>

#include "platform/src/GbkConverter.h"

namespace platform {

GbkConverter::GbkConverter(const char* from, const char* to, const char* replacement)
    : mHandle(iconv_open(to, from)), mReplacement(replacement)
{
}

GbkConverter::~GbkConverter()
{
    if (mHandle != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(mHandle);
    }
}

void GbkConverter::Convert(const char* text, size_t length, std::string& out)
{
    out.clear();
    // Text ends at the first NUL, even when length reaches further.
    length = strnlen(text, length);
    if (mHandle == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, replace the rest.
        for (size_t i = 0; i < length; ++i) {
            if (static_cast<unsigned char>(text[i]) < 0x80) {
                out += text[i];
            } else {
                out += mReplacement;
            }
        }
        return;
    }
    // Resets the conversion state, so nothing carries over from an earlier call.
    iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t rc = iconv(mHandle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof(buffer) - outLeft);
        if (rc == static_cast<size_t>(-1)) {
            // The buffer is full, but iconv has already moved in and inLeft forward, so the loop
            // continues from there.
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL: drop one byte and go on.
            out += mReplacement;
            ++in;
            --inLeft;
            iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

std::string GbkToUtf8(const std::string& gbk)
{
    GbkConverter converter("GBK", "UTF-8", "\xEF\xBF\xBD");
    std::string out;
    converter.Convert(gbk.c_str(), gbk.size(), out);
    return out;
}

std::string Utf8ToGbk(const std::string& utf8)
{
    GbkConverter converter("UTF-8", "GBK", "?");
    std::string out;
    converter.Convert(utf8.c_str(), utf8.size(), out);
    return out;
}

}  // namespace platform
