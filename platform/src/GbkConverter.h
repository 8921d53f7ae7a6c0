// GbkConverter: one iconv conversion kept open, for the platform's text edges.
#pragma once

#include <iconv.h>

#include <string>

namespace platform {

class GbkConverter {
public:
    // from / to are iconv names; replacement stands for a sequence that cannot be converted.
    GbkConverter(const char* from, const char* to, const char* replacement);
    ~GbkConverter();
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    // Converts length bytes of text (up to a NUL byte) into out, replacing what cannot be
    // converted one byte at a time.
    void Convert(const char* text, size_t length, std::string& out);

private:
    iconv_t mHandle;
    std::string mReplacement;
};

}  // namespace platform
