// CString's byte positions, clamping and formatting, and the GBK / UTF-8 helpers.
#include <gtest/gtest.h>

#include "platform/CString.h"
#include "platform/Encoding.h"

namespace {

TEST(CString, ExtractsByBytePositionAndClampsOutOfRange)
{
    const CString text("abcdef");
    struct Case {
        const char* what;
        CString got;
        const char* want;
    };
    // Out-of-range arguments are clamped, not refused. A start of -3 counts as 0, so Mid(-3, 2)
    // gives "ab", and a count of 100 from position 4 stops at the end with "ef".
    const Case cases[] = {
        {"Mid from 2", text.Mid(2), "cdef"},
        {"Mid 2 for 3", text.Mid(2, 3), "cde"},
        {"Mid past the end", text.Mid(10), ""},
        {"Mid negative start", text.Mid(-3, 2), "ab"},
        {"Mid count past the end", text.Mid(4, 100), "ef"},
        {"Left 2", text.Left(2), "ab"},
        {"Left too many", text.Left(99), "abcdef"},
        {"Right 2", text.Right(2), "ef"},
        {"Right negative", text.Right(-1), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.got, c.want);
    }
    // Position 6 is just past the last character of "abcdef". Both it and a negative position read
    // as the terminator.
    EXPECT_EQ(text.GetAt(6), '\0');
    EXPECT_EQ(text.GetAt(-1), '\0');
    EXPECT_EQ(text[1], 'b');
}

TEST(CString, EditsInsertDeleteFindAndFormat)
{
    CString text("hello");
    // Insert returns the new length, 5 + 1 = 6. The next call's position of 99 is clamped to the
    // end, so the "!" is appended.
    EXPECT_EQ(text.Insert(0, '>'), 6);
    EXPECT_EQ(text.Insert(99, "!"), 7);
    EXPECT_STREQ(text, ">hello!");
    EXPECT_EQ(text.Delete(1, 2), 5);
    EXPECT_STREQ(text, ">llo!");
    EXPECT_EQ(text.Delete(10, 2), 5) << "a position outside the text deletes nothing";
    EXPECT_EQ(text.Find('l'), 1);
    // The letters are at 1 and 2 in ">llo!", so a search starting at 3 finds none.
    EXPECT_EQ(text.Find('l', 3), -1);
    EXPECT_EQ(text.Find("o!"), 3);
    EXPECT_EQ(text.ReverseFind('l'), 2);
    EXPECT_EQ(text.Find('z'), -1);

    CString formatted;
    formatted.Format("%d-%s", 42, "x");
    formatted.AppendFormat("/%03d", 7);
    EXPECT_STREQ(formatted, "42-x/007");
    // The cast selects the constructor taking a C string, and null becomes an empty text.
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("ab") + "cd" + CString('e', 2), CString("abcdee"));

    CString buffer;
    // GetBuffer(16) leaves room for 16 characters plus the terminator, hence the size of 17 given
    // to snprintf.
    std::snprintf(buffer.GetBuffer(16), 17, "%s", "raw");
    // The text was written behind the object's back, so the length must be taken again from the
    // terminator before it is used.
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer.GetLength(), 3);
}

TEST(CString, KeepsDoubleByteTextAsBytes)
{
    const CString gbk("\xC4\xE3\xBA\xC3");  // two characters in code page 936
    EXPECT_EQ(gbk.GetLength(), 4);
    // Positions count bytes, so the second of two double-byte characters starts at 2, not at 1.
    EXPECT_EQ(gbk.Mid(2), CString("\xBA\xC3"));
}

TEST(Encoding, ConvertsGbkToUtf8AndReplacesWhatIsNotGbk)
{
    struct Case {
        const char* what;
        std::string gbk;
        std::string utf8;
    };
    // Each byte that cannot be converted becomes U+FFFD, which is EF BF BD in UTF-8, and the valid
    // text around it survives. The literal before "b" is split because b is a hex digit and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {"ASCII stays", "abc 123", "abc 123"},
        {"two characters", "\xC4\xE3\xBA\xC3", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"a lone lead byte at the end", "a\xC4", "a\xEF\xBF\xBD"},
        {"a byte that starts nothing", "\xFF" "b", "\xEF\xBF\xBD" "b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::GbkToUtf8(c.gbk), c.utf8);
    }
    EXPECT_EQ(platform::Utf8ToGbk("\xE5\xAE\x8B\xE4\xBD\x93"), "\xCB\xCE\xCC\xE5") << "the face name of 宋体";
    // A round trip through GBK must give back the same bytes, with the ASCII format specifier
    // untouched among the double-byte characters.
    EXPECT_EQ(platform::GbkToUtf8(platform::Utf8ToGbk("最大收益:%d")), "最大收益:%d");
}

}  // namespace
