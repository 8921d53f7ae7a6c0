/*
 * Collects records in memory and turns them into the bytes that the readers in LayoutFile.cpp
 * expect. The Add functions and SetCount only change the object and return it for chaining. The
 * count and the sizes are settled when Bytes runs, so Write reflects the state at that moment and
 * can be repeated after more records are added.
 */
#include "uikit/LayoutFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace layout {

namespace {

void PutInt32(std::vector<uint8_t>& bytes, int32_t value)
{
    // Shifting the unsigned form keeps negative values well defined. 320 becomes the hex bytes 40
    // 01 00 00, and -1 becomes four FF bytes.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

}  // namespace

LayoutFileWriter& LayoutFileWriter::Add(const ATT_RECORD& record)
{
    mRecords.push_back(record);
    return *this;
}

LayoutFileWriter& LayoutFileWriter::AddPlain(int32_t tag, int32_t x, int32_t y, int32_t kind)
{
    // Zeroed first, so a kind of 2 or 8 passed here is written with extra fields of 0.
    ATT_RECORD record{};
    record.tempTab = tag;
    record.posX = x;
    record.posY = y;
    record.Att = kind;
    return Add(record);
}

LayoutFileWriter& LayoutFileWriter::AddPages(int32_t tag, int32_t x, int32_t y, int32_t pageNum)
{
    ATT_RECORD record{};
    record.tempTab = tag;
    record.posX = x;
    record.posY = y;
    record.Att = ATT_KIND_PAGES;
    record.pageNum = pageNum;
    return Add(record);
}

LayoutFileWriter& LayoutFileWriter::AddFrames(int32_t tag, int32_t x, int32_t y, int32_t frames,
                                              int32_t columns, int32_t rows)
{
    ATT_RECORD record{};
    record.tempTab = tag;
    record.posX = x;
    record.posY = y;
    record.Att = ATT_KIND_FRAMES;
    record.animeteAllFrame = frames;
    record.animeteXFrame = columns;
    record.animeteYFrame = rows;
    return Add(record);
}

LayoutFileWriter& LayoutFileWriter::SetCount(int32_t vecMax)
{
    // Once set, the count no longer follows the number of records, even when more are added later.
    mCount = vecMax;
    return *this;
}

std::vector<uint8_t> LayoutFileWriter::Bytes() const
{
    std::vector<uint8_t> bytes;
    // Three records after SetCount(5) are written with a count of 5, which ReadFile then reports
    // as kTruncated.
    PutInt32(bytes, mCount ? *mCount : static_cast<int32_t>(mRecords.size()));
    for (const ATT_RECORD& record : mRecords) {
        PutInt32(bytes, record.tempTab);
        PutInt32(bytes, record.posX);
        PutInt32(bytes, record.posY);
        PutInt32(bytes, record.Att);
        // The kinds tested here must match RecordSize, or a reader would lose its place at the
        // next record. One pages and one plain record make 4 + 20 + 16 = 40 bytes.
        if (record.Att == ATT_KIND_PAGES) {
            PutInt32(bytes, record.pageNum);
        } else if (record.Att == ATT_KIND_FRAMES) {
            PutInt32(bytes, record.animeteAllFrame);
            PutInt32(bytes, record.animeteXFrame);
            PutInt32(bytes, record.animeteYFrame);
        }
    }
    return bytes;
}

bool LayoutFileWriter::Write(const std::string& path, std::string& error) const
{
    return WriteBytes(path, Bytes(), error);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // An empty vector may have no storage at all, which fwrite must not be handed.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed even after a failed write, and its result counts too: buffered bytes may reach the
    // disk only now, so a full disk can show up here first.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace layout
