// Encoding: text conversion at the platform's edges (fonts, window and message-box texts, stderr).
//
// The client's texts are code page 936 (GBK) everywhere; only the platform converts, and only
// where text leaves for a library or a terminal that wants UTF-8.
#pragma once

#include <string>

namespace platform {

// GBK to UTF-8. A byte sequence that is not GBK becomes U+FFFD and the conversion goes on with the
// next byte; a NUL byte ends the text.
std::string GbkToUtf8(const std::string& gbk);

// UTF-8 to GBK, for tests that compare against the client's texts. Each byte of a character GBK
// cannot hold, or of a sequence that is not UTF-8, becomes '?'.
std::string Utf8ToGbk(const std::string& utf8);

}  // namespace platform
