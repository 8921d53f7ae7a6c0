/*
 * Checks the layout file format from both ends: the exact bytes the writer produces, and what the
 * lookup and the whole-file reader make of good, cut-off and overlong files. Most tests build
 * bytes with the writer, sometimes falsify the count or cut the tail, save them to a file of their
 * own and read them back. The byte-for-byte test anchors the rest, since an error shared by writer
 * and reader would cancel out in a round trip.
 */
#include "uikit/LayoutFile.h"
#include "uikit/LayoutFileWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using layout::LayoutFileWriter;
using layout::Lookup;
using layout::ReadResult;

// Takes its argument by value, so the caller's bytes stay whole for further cuts. A size above the
// current one would pad with zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Each test gets its own file under the test's temporary folder.
class LayoutFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time from sharing a file.
        mPath = ::testing::TempDir() + "layout_" + std::to_string(getpid()) + "_" + info->name() +
                ".att";
    }

    // The result is ignored, because some tests never create the file.
    void TearDown() override { std::remove(mPath.c_str()); }

    void Write(const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(layout::WriteBytes(mPath, bytes, error)) << error;
    }

    std::string mPath;
};

TEST_F(LayoutFile, WriterLaysOutRecordsLittleEndianBySize)
{
    LayoutFileWriter writer;
    // Four different bytes in the first tag reveal the byte order: 0x01020304 must appear as 4, 3,
    // 2, 1. The -1 checks that negative positions are stored as two's complement.
    writer.AddPlain(0x01020304, -1, 2, 5).AddPages(7, 3, 4, 9).AddFrames(8, 5, 6, 12, 4, 3);
    const std::vector<uint8_t> expected = {
        3, 0, 0, 0,                                                              // vecMax
        4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 5, 0, 0, 0,               // kind 5
        7, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0,               // kind 2
        8, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0, 4, 0, 0, 0,  // kind 8
        3, 0, 0, 0};
    EXPECT_EQ(writer.Bytes(), expected);
    // The common part is four fields of 4 bytes, 16 in all. Kind 2 adds one field and kind 8 adds
    // three, giving 20 and 28.
    EXPECT_EQ(layout::RecordSize(ATT_KIND_PAGES), 20u);
    EXPECT_EQ(layout::RecordSize(ATT_KIND_FRAMES), 28u);
    EXPECT_EQ(layout::RecordSize(5), 16u);
}

TEST_F(LayoutFile, DerivesPathByReplacingLastThreeCharacters)
{
    struct Case {
        std::string image;
        bool fits;
        std::string layout;
    };
    // The cut is by length and ignores the dot, so a.jpeg becomes a.jatt and a.b becomes just att.
    // The limits are 3 and 260 characters: 256 + 4 still fits, 257 + 4 does not.
    const std::vector<Case> cases = {
        {"Zelvaran/Image/zhuihao/zv_zh_bg.png", true, "Zelvaran/Image/zhuihao/zv_zh_bg.att"},
        {"Zelvaran/Image/a.jpeg", true, "Zelvaran/Image/a.jatt"},
        {"a.b", true, "att"},
        {"ab", false, ""},
        {"", false, ""},
        {std::string(256, 'x') + ".png", true, std::string(256, 'x') + ".att"},
        {std::string(257, 'x') + ".png", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("image path of " + std::to_string(c.image.size()) + " characters: " +
                     c.image.substr(0, 40));
        char path[layout::kPathBufferSize];
        // The filler makes leftovers visible. The zero expected in the last byte must then have
        // been written by DerivePath, even for a short or refused path.
        std::memset(path, 'z', sizeof path);
        EXPECT_EQ(layout::DerivePath(c.image.c_str(), path), c.fits);
        EXPECT_EQ(std::string(path), c.layout);
        EXPECT_EQ(path[layout::kPathBufferSize - 1], '\0');
    }
    char path[layout::kPathBufferSize];
    EXPECT_FALSE(layout::DerivePath(nullptr, path));
    EXPECT_EQ(path[0], '\0');
}

TEST_F(LayoutFile, LooksUpTagAcrossCasesOfFileContent)
{
    const int32_t tag = 6;
    LayoutFileWriter steps;  // one record of each size ahead of the wanted one
    steps.AddFrames(1, 10, 11, 8, 4, 2).AddPages(2, 20, 21, 3).AddPlain(3, 30, 31, 5);
    // Works on a copy, so that steps stays without the wanted tag for the case where it is absent.
    LayoutFileWriter stepsThenTag = steps;
    stepsThenTag.AddPages(tag, 600, 601, 4);
    const std::vector<uint8_t> full = stepsThenTag.Bytes();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Lookup result;
        ATT_RECORD record;  // when found
    };
    // The full file has 88 bytes and the wanted record starts at 68. Keeping 24 ends one field
    // into the extras of the first record, 78 leaves 10 of the 16 common bytes, and 87 lacks the
    // last byte of the page count. Running out of bytes is kTruncated, while running out of
    // counted records is kNotFound.
    const std::vector<Case> cases = {
        {"empty file", {}, Lookup::kTruncated, {}},
        {"count cut short", {1, 0}, Lookup::kTruncated, {}},
        {"count 0 with a matching record after it",
         LayoutFileWriter().AddPlain(tag, 1, 2).SetCount(0).Bytes(), Lookup::kNotFound, {}},
        {"negative count", LayoutFileWriter().AddPlain(tag, 1, 2).SetCount(-1).Bytes(),
         Lookup::kNotFound, {}},
        {"tag absent", steps.Bytes(), Lookup::kNotFound, {}},
        {"records of 28, 20 and 16 bytes stepped over", full, Lookup::kFound,
         {tag, 600, 601, ATT_KIND_PAGES, 4, 0, 0, 0}},
        {"matching kind-8 record", LayoutFileWriter().AddFrames(tag, 5, 6, 12, 4, 3).Bytes(),
         Lookup::kFound, {tag, 5, 6, ATT_KIND_FRAMES, 0, 12, 4, 3}},
        {"duplicate tags: the first wins",
         LayoutFileWriter().AddPlain(tag, 1, 2, 9).AddPages(tag, 3, 4, 5).Bytes(), Lookup::kFound,
         {tag, 1, 2, 9, 0, 0, 0, 0}},
        {"count larger than the records, tag found first",
         LayoutFileWriter().AddPlain(tag, 1, 2).SetCount(1000).Bytes(), Lookup::kFound,
         {tag, 1, 2, 0, 0, 0, 0, 0}},
        {"count larger than the records, tag absent",
         LayoutFileWriter().AddPlain(1, 1, 2).SetCount(1000).Bytes(), Lookup::kTruncated, {}},
        {"count stops before the tag", LayoutFileWriter(stepsThenTag).SetCount(3).Bytes(),
         Lookup::kNotFound, {}},
        {"ends inside the extra fields of a kind-8 record ahead", Cut(full, 4 + 20),
         Lookup::kTruncated, {}},
        {"ends inside the common fields of the wanted record", Cut(full, full.size() - 10),
         Lookup::kTruncated, {}},
        {"ends inside the page count of the wanted record", Cut(full, full.size() - 1),
         Lookup::kTruncated, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        // With -1 in every field any write shows. On success, the fields a kind does not have must
        // be set to 0 and not left as they were.
        ATT_RECORD record{-1, -1, -1, -1, -1, -1, -1, -1};
        const ATT_RECORD untouched = record;
        ASSERT_EQ(layout::FindRecord(mPath.c_str(), tag, record), c.result);
        // Unless the tag is found the record must be unchanged, even when the file ends partway
        // through the wanted record.
        const ATT_RECORD& expected = c.result == Lookup::kFound ? c.record : untouched;
        EXPECT_EQ(record.tempTab, expected.tempTab);
        EXPECT_EQ(record.posX, expected.posX);
        EXPECT_EQ(record.posY, expected.posY);
        EXPECT_EQ(record.Att, expected.Att);
        EXPECT_EQ(record.pageNum, expected.pageNum);
        EXPECT_EQ(record.animeteAllFrame, expected.animeteAllFrame);
        EXPECT_EQ(record.animeteXFrame, expected.animeteXFrame);
        EXPECT_EQ(record.animeteYFrame, expected.animeteYFrame);
    }
}

TEST_F(LayoutFile, MissingFileOrFolderCannotBeOpened)
{
    ATT_RECORD record{};
    EXPECT_EQ(layout::FindRecord(mPath.c_str(), 1, record), Lookup::kOpenFailed);
    // On Linux a folder can be opened for reading and fails only when read, yet it must be
    // reported as an open failure too.
    EXPECT_EQ(layout::FindRecord(::testing::TempDir().c_str(), 1, record), Lookup::kOpenFailed);
    EXPECT_EQ(layout::FindRecord(static_cast<const char*>(nullptr), 1, record),
              Lookup::kOpenFailed);
    std::vector<ATT_RECORD> records;
    EXPECT_EQ(layout::ReadFile(mPath.c_str(), records), ReadResult::kOpenFailed);
}

TEST_F(LayoutFile, ReadsWholeFileAndReportsWhatDoesNotAddUp)
{
    LayoutFileWriter writer;
    writer.AddFrames(1, 10, 11, 8, 4, 2).AddPages(2, 20, 21, 3).AddPlain(3, 30, 31, 5);
    const std::vector<uint8_t> bytes = writer.Bytes();
    // One extra byte is enough to tell trailing data from a file that ends exactly with its last
    // record.
    std::vector<uint8_t> trailing = bytes;
    trailing.push_back(0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ReadResult result;
        std::size_t records;
    };
    // Complete records read before the problem are kept. Cutting 4 of the 68 bytes leaves 12 of
    // the last record's 16, so two records remain; a count of 4 over three records keeps all
    // three.
    const std::vector<Case> cases = {
        {"complete", bytes, ReadResult::kComplete, 3},
        {"count 0", LayoutFileWriter().SetCount(0).Bytes(), ReadResult::kComplete, 0},
        {"empty file", {}, ReadResult::kTruncated, 0},
        {"ends inside the last record", Cut(bytes, bytes.size() - 4), ReadResult::kTruncated, 2},
        {"count beyond the records", LayoutFileWriter(writer).SetCount(4).Bytes(),
         ReadResult::kTruncated, 3},
        {"bytes after the last record", trailing, ReadResult::kTrailingBytes, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        std::vector<ATT_RECORD> records;
        EXPECT_EQ(layout::ReadFile(mPath.c_str(), records), c.result);
        ASSERT_EQ(records.size(), c.records);
        // The comparison goes by index, so the records must also come back in file order. The size
        // assertion above keeps the indexes in range.
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].tempTab, writer.Records()[i].tempTab);
            EXPECT_EQ(records[i].Att, writer.Records()[i].Att);
            EXPECT_EQ(records[i].posY, writer.Records()[i].posY);
        }
    }
    EXPECT_EQ(writer.Records()[0].animeteXFrame, 4);
}

TEST_F(LayoutFile, WriterReportsUnwritablePath)
{
    std::string error;
    // The test never creates mPath, so the folders below it do not exist and the writer is
    // expected to fail without creating them. The error text has to name the file.
    EXPECT_FALSE(LayoutFileWriter().Write(mPath + "/no/such/folder.att", error));
    EXPECT_NE(error.find("folder.att"), std::string::npos);
}

}  // namespace
