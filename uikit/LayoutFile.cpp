#include "uikit/LayoutFile.h"

#include <cstring>

#include "common/RegularFile.h"

namespace layout {

namespace {

int32_t Int32At(const unsigned char* bytes)
{
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never
    // shifts into the sign of an int. The hex bytes 40 01 00 00 give 320 and FF FF FF FF give -1,
    // whatever the host's byte order.
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

bool ReadExactly(std::FILE* file, unsigned char* bytes, std::size_t size)
{
    return std::fread(bytes, 1, size, file) == size;
}

bool ReadCount(std::FILE* file, int32_t& count)
{
    unsigned char bytes[kCountSize];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    count = Int32At(bytes);
    return true;
}

// Reads one record, its extra fields as its kind says; false when the file ends first.
bool ReadRecord(std::FILE* file, ATT_RECORD& record)
{
    unsigned char bytes[kFramesRecordSize];
    if (!ReadExactly(file, bytes, kPlainRecordSize))
        return false;
    ATT_RECORD read{};
    read.tempTab = Int32At(bytes + kOffsetTempTab);
    read.posX = Int32At(bytes + kOffsetPosX);
    read.posY = Int32At(bytes + kOffsetPosY);
    read.Att = Int32At(bytes + kOffsetAtt);
    const std::size_t size = RecordSize(read.Att);
    // Asks for 4 more bytes for kind 2, 12 for kind 8 and 0 otherwise; a request for 0 bytes
    // succeeds even at the end of the file.
    if (!ReadExactly(file, bytes + kPlainRecordSize, size - kPlainRecordSize))
        return false;
    if (read.Att == ATT_KIND_PAGES) {
        read.pageNum = Int32At(bytes + kOffsetPageNum);
    } else if (read.Att == ATT_KIND_FRAMES) {
        read.animeteAllFrame = Int32At(bytes + kOffsetAnimeteAllFrame);
        read.animeteXFrame = Int32At(bytes + kOffsetAnimeteXFrame);
        read.animeteYFrame = Int32At(bytes + kOffsetAnimeteYFrame);
    }
    // Assigned last, so a record cut short leaves the caller's untouched.
    record = read;
    return true;
}

}  // namespace

bool DerivePath(const char* imagePath, char (&path)[kPathBufferSize])
{
    // The zero fill also supplies the terminator: a path of 260 characters fills indexes 0 to 259
    // and index 260 stays zero.
    std::memset(path, 0, sizeof path);
    if (imagePath == nullptr)
        return false;
    const std::size_t length = strnlen(imagePath, kMaxImagePathLength + 1);
    if (length < kMinImagePathLength || length > kMaxImagePathLength)
        return false;
    // For "a/b.png", length 7, the first 4 characters are kept and "att" lands on indexes 4 to 6,
    // giving "a/b.att".
    std::memcpy(path, imagePath, length - 3);
    std::memcpy(path + length - 3, "att", 3);
    return true;
}

Lookup FindRecord(std::FILE* file, int32_t tag, ATT_RECORD& record)
{
    int32_t count = 0;
    if (!ReadCount(file, count))
        return Lookup::kTruncated;
    // Nothing is allocated from the count, so a huge one merely runs until the file ends.
    for (int32_t read = 0; read < count; ++read) {
        ATT_RECORD next;
        if (!ReadRecord(file, next))
            return Lookup::kTruncated;
        if (next.tempTab == tag) {
            record = next;
            return Lookup::kFound;
        }
    }
    return Lookup::kNotFound;
}

Lookup FindRecord(const char* path, int32_t tag, ATT_RECORD& record)
{
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr)
        return Lookup::kOpenFailed;
    const Lookup result = FindRecord(file, tag, record);
    std::fclose(file);
    return result;
}

ReadResult ReadFile(const char* path, std::vector<ATT_RECORD>& records)
{
    records.clear();
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr)
        return ReadResult::kOpenFailed;
    ReadResult result = ReadResult::kComplete;
    int32_t count = 0;
    if (!ReadCount(file, count)) {
        result = ReadResult::kTruncated;
    } else {
        for (int32_t read = 0; read < count; ++read) {
            ATT_RECORD next;
            if (!ReadRecord(file, next)) {
                result = ReadResult::kTruncated;
                break;
            }
            records.push_back(next);
        }
        if (result == ReadResult::kComplete && std::fgetc(file) != EOF)
            result = ReadResult::kTrailingBytes;
    }
    std::fclose(file);
    return result;
}

}  // namespace layout
