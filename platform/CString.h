// CString: the small narrow-text string of the framework.
//
// Bytes, not characters: code page 936 text is stored as it comes, and lengths and positions count
// bytes. Positions outside the text are clamped, never read past. The string owns its bytes; the
// pointer of operator const char* stays valid until the next change.
#pragma once

#include <string>

#include "platform/WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const char* text);  // null gives an empty string
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text);

    int GetLength() const { return static_cast<int>(mText.size()); }
    bool IsEmpty() const { return mText.empty(); }
    void Empty() { mText.clear(); }

    operator const char*() const { return mText.c_str(); }
    const char* GetString() const { return mText.c_str(); }
    const std::string& str() const { return mText; }

    // The byte at index; 0 for an index outside the text.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    // Replaces the byte at index; an index outside the text changes nothing.
    void SetAt(int index, char ch);

    CString& operator=(const char* text);
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.mText == b.mText; }
    friend bool operator!=(const CString& a, const CString& b) { return a.mText != b.mText; }
    friend bool operator<(const CString& a, const CString& b) { return a.mText < b.mText; }

    // printf-style formatting; replaces / appends to the text.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Inserts at index (clamped to 0..length); returns the new length.
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    // Removes count bytes from index; returns the new length.
    int Delete(int index, int count = 1);

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Index of the first match at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    // Index of the last occurrence, or -1.
    int ReverseFind(char ch) const;

    // Direct write access to at least minLength bytes (plus a terminating zero); ReleaseBuffer
    // ends it and sets the length (-1: up to the first zero byte).
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string mText;
};
