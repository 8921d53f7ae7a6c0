/*
 * Checks that ReadTextField ends a fixed-size char array at its first NUL, or at the array's end
 * when it holds none, and that the result views the array without copying it.
 */
#include "common/TextField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A text field followed by bytes that must never be read as part of it.
struct Guarded {
    char text[8];
    char after[8];
};

TEST(TextField, ReadsUpToFirstNulAndNeverPastTheArray)
{
    struct Case {
        const char* name;
        const char* bytes;       // the 8 bytes of the field
        std::string expected;
    };
    const Case cases[] = {
        {"empty field", "\0\0\0\0\0\0\0\0", ""},
        {"short text, zero rest", "abc\0\0\0\0\0", "abc"},
        {"bytes after the NUL are ignored", "ab\0junk!", "ab"},
        {"NUL in the last byte", "abcdefg\0", "abcdefg"},
        {"whole array without NUL", "abcdefgh", "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Guarded field;
        // Copies exactly 8 bytes, so embedded NULs survive and the literal's own terminator stays
        // behind. "abcdefgh" therefore leaves the field with no NUL at all.
        std::memcpy(field.text, c.bytes, sizeof field.text);
        // Non-zero bytes directly behind the field make an overrun visible, because the result
        // would then go on with Z.
        std::memset(field.after, 'Z', sizeof field.after);
        EXPECT_EQ(ReadTextField(field.text), c.expected);
    }
}

TEST(TextField, FullFieldViewsTheArrayItself)
{
    Guarded field;
    std::memset(field.text, 'x', sizeof field.text);
    std::memset(field.after, 'Z', sizeof field.after);
    const std::string_view text = ReadTextField(field.text);
    EXPECT_EQ(text.data(), field.text);
    EXPECT_EQ(text.size(), sizeof field.text);
}

TEST(TextField, WorksInConstantExpressions)
{
    static constexpr char kField[4] = {'h', 'i', '\0', 'x'};
    // The NUL at index 2 ends the text, so the x behind it is not counted.
    static_assert(ReadTextField(kField).size() == 2);
}

}  // namespace
