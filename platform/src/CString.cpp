/*
 * Keeps byte text in one std::string and accepts null pointers and out-of-range positions from
 * callers. Null text counts as empty; Insert and Mid clamp their positions, whereas GetAt, SetAt
 * and Delete ignore an index outside the text. Left and Right are built on Mid, and both
 * formatting calls on AppendV. Positions and lengths count bytes, so a cut can fall inside a
 * multi-byte character.
 */
#include "platform/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Formats in two passes, one to measure and one to write. A null format, an empty result or a
// formatting error leaves out as it was.
void AppendV(std::string& out, const char* format, va_list args)
{
    if (format == nullptr) {
        return;
    }
    va_list copy;
    // A va_list is used up by the call that reads it, so measuring works on a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) {
        return;
    }
    const size_t start = out.size();
    // Makes room for the terminator vsnprintf writes, which the last resize cuts off. Appending
    // "42" to "id=" grows the string from 3 to 6, then trims it to 5.
    out.resize(start + static_cast<size_t>(needed) + 1);
    std::vsnprintf(&out[start], static_cast<size_t>(needed) + 1, format, args);
    out.resize(start + static_cast<size_t>(needed));
}

}  // namespace

CString::CString(const char* text) : mText(text != nullptr ? text : "") {}

CString::CString(const char* text, int length)
{
    if (text != nullptr && length > 0) {
        // length is an upper bound: a NUL inside it ends the text sooner.
        mText.assign(text, strnlen(text, static_cast<size_t>(length)));
    }
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0) {
        mText.assign(static_cast<size_t>(repeat), ch);
    }
}

CString::CString(const std::string& text) : mText(text) {}

char CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? mText[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength()) {
        mText[static_cast<size_t>(index)] = ch;
    }
}

CString& CString::operator=(const char* text)
{
    mText = text != nullptr ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    mText += text.mText;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text != nullptr) {
        mText += text;
    }
    return *this;
}

CString& CString::operator+=(char ch)
{
    mText += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

void CString::Format(const char* format, ...)
{
    // Built in a separate string, because an argument may point into this object's own text, which
    // must stay intact while it is read.
    std::string text;
    va_list args;
    va_start(args, format);
    AppendV(text, format, args);
    va_end(args);
    mText.swap(text);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendV(mText, format, args);
    va_end(args);
}

int CString::Insert(int index, char ch)
{
    mText.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    if (text != nullptr) {
        mText.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), text);
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count past the end is cut by erase, so only the index needs checking.
    if (index >= 0 && index < GetLength() && count > 0) {
        mText.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // first must be clamped before count, whose limit depends on it. On "hello", Mid(3, 10) keeps
    // first = 3, cuts count to 2 and returns "lo".
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(mText.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength()) {
        return -1;
    }
    const size_t at = mText.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const
{
    // Unlike the character search, start may equal the length here: an empty text is still found
    // at the very end.
    if (text == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    const size_t at = mText.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = mText.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

char* CString::GetBuffer(int minLength)
{
    // Grows but never shrinks the text. Added bytes are zero, so a later ReleaseBuffer with a
    // negative length can find where the caller's text ends.
    if (minLength > GetLength()) {
        mText.resize(static_cast<size_t>(minLength));
    }
    return &mText[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        mText.resize(strnlen(mText.c_str(), mText.size()));
    } else {
        // Only shortens; a length beyond the current one is cut to it.
        mText.resize(static_cast<size_t>(std::min(newLength, GetLength())));
    }
}
