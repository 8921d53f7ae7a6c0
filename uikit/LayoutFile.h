#pragma once

// Layout files (.att): where elements are placed, looked up by a numeric tag.
//
// A layout file lies next to an image file; its name is the image path with the last three
// characters replaced by "att", whatever they are. Binary, little-endian, no header of its own:
//
//   offset 0   int32  vecMax   number of records that follow
//   offset 4          records  vecMax records back to back, each 16, 20 or 28 bytes
//
// A record starts with tempTab (tag), posX, posY and Att (kind), four int32 values. Kind
// ATT_KIND_PAGES adds pageNum (20 bytes in all), kind ATT_KIND_FRAMES adds animeteAllFrame,
// animeteXFrame and animeteYFrame (28 bytes); every other kind adds nothing (16 bytes).
// The first record with the wanted tag wins and the rest of the file is not read.
//
// A file is untrusted input: every read is checked, so a file that ends before its count of
// records, or inside one, is reported as Truncated and nothing past its end is ever used.
// Nothing here depends on the platform; the resource-pack tools link this too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

constexpr int32_t ATT_KIND_PAGES = 2;
constexpr int32_t ATT_KIND_FRAMES = 8;

// One record as read. Fields that its kind does not carry are 0.
struct ATT_RECORD {
    int32_t tempTab;
    int32_t posX;
    int32_t posY;
    int32_t Att;
    int32_t pageNum;          // kind ATT_KIND_PAGES: frames of a strip image
    int32_t animeteAllFrame;  // kind ATT_KIND_FRAMES: frames of a sprite sheet
    int32_t animeteXFrame;    // kind ATT_KIND_FRAMES: columns
    int32_t animeteYFrame;    // kind ATT_KIND_FRAMES: rows
};

namespace layout {

// On-disk layout: byte offsets of the fields inside a record, and the record sizes.
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kOffsetTempTab = 0;
constexpr std::size_t kOffsetPosX = 4;
constexpr std::size_t kOffsetPosY = 8;
constexpr std::size_t kOffsetAtt = 12;
constexpr std::size_t kOffsetPageNum = 16;
constexpr std::size_t kOffsetAnimeteAllFrame = 16;
constexpr std::size_t kOffsetAnimeteXFrame = 20;
constexpr std::size_t kOffsetAnimeteYFrame = 24;
constexpr std::size_t kPlainRecordSize = 16;
constexpr std::size_t kPagesRecordSize = 20;
constexpr std::size_t kFramesRecordSize = 28;

static_assert(kOffsetAtt + 4 == kPlainRecordSize, "the common fields are four int32 values");
static_assert(kOffsetPageNum == kPlainRecordSize && kOffsetPageNum + 4 == kPagesRecordSize,
              "a pages record is the common fields and one int32");
static_assert(kOffsetAnimeteAllFrame == kPlainRecordSize &&
                  kOffsetAnimeteXFrame == kOffsetAnimeteAllFrame + 4 &&
                  kOffsetAnimeteYFrame == kOffsetAnimeteXFrame + 4 &&
                  kOffsetAnimeteYFrame + 4 == kFramesRecordSize,
              "a frames record is the common fields and three int32 values");

// Size on disk of a record of this kind.
constexpr std::size_t RecordSize(int32_t kind)
{
    return kind == ATT_KIND_PAGES ? kPagesRecordSize
           : kind == ATT_KIND_FRAMES ? kFramesRecordSize
                                     : kPlainRecordSize;
}

// The layout path is built in a buffer of this size, so image paths of kMinImagePathLength to
// kMaxImagePathLength characters have one.
constexpr std::size_t kPathBufferSize = 261;
constexpr std::size_t kMinImagePathLength = 3;
constexpr std::size_t kMaxImagePathLength = kPathBufferSize - 1;

// Writes the layout path of imagePath into path (zero-filled first). False, with path left all
// zero, when imagePath is null or its length is outside kMinImagePathLength..kMaxImagePathLength.
bool DerivePath(const char* imagePath, char (&path)[kPathBufferSize]);

enum class Lookup {
    kFound,       // record holds the first record with the tag
    kOpenFailed,  // the file cannot be opened for reading, or is not a regular file
    kNotFound,    // all vecMax records read (none when vecMax <= 0) without the tag
    kTruncated,   // the file ends before vecMax records, or inside one, before the tag was seen
};

// Reads records from an open file, positioned at its start, until the first one with tag.
Lookup FindRecord(std::FILE* file, int32_t tag, ATT_RECORD& record);

// Opens the file at path, looks up tag as above and closes the file again before returning.
Lookup FindRecord(const char* path, int32_t tag, ATT_RECORD& record);

enum class ReadResult {
    kComplete,       // vecMax records (none when vecMax <= 0) and nothing after them
    kOpenFailed,     // as Lookup::kOpenFailed
    kTruncated,      // the file ends before vecMax records or inside one
    kTrailingBytes,  // vecMax records, then more bytes that no record accounts for
};

// Reads the whole file at path, for checking a file as a whole (every record, in order).
// records receives every complete record read, also when the result is not kComplete.
ReadResult ReadFile(const char* path, std::vector<ATT_RECORD>& records);

}  // namespace layout
