#pragma once

// LayoutFileWriter: builds layout files (.att, see uikit/LayoutFile.h) in code, for the resource
// pack and for tests, so that no layout file is kept as an opaque binary.
//
//     layout::LayoutFileWriter writer;
//     writer.AddPages(1, 320, 140, 1).AddPlain(4, 900, 150);
//     if (!writer.Write(dir + "/Zelvaran/Image/zhuihao/zv_zh_bg.att", error)) ...
//
// Records are written in the order added, each with the fields its kind carries. The count
// written is the number of records unless SetCount gives another (to build bad files on purpose).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uikit/LayoutFile.h"

namespace layout {

class LayoutFileWriter {
public:
    // A record of the given kind; a kind of ATT_KIND_PAGES or ATT_KIND_FRAMES gets its extra
    // fields as they stand in the record.
    LayoutFileWriter& Add(const ATT_RECORD& record);
    // A 16-byte record (kind 0 unless given).
    LayoutFileWriter& AddPlain(int32_t tag, int32_t x, int32_t y, int32_t kind = 0);
    // A 20-byte record of kind ATT_KIND_PAGES.
    LayoutFileWriter& AddPages(int32_t tag, int32_t x, int32_t y, int32_t pageNum);
    // A 28-byte record of kind ATT_KIND_FRAMES.
    LayoutFileWriter& AddFrames(int32_t tag, int32_t x, int32_t y, int32_t frames, int32_t columns,
                                int32_t rows);
    // Writes vecMax as given instead of the number of records.
    LayoutFileWriter& SetCount(int32_t vecMax);

    const std::vector<ATT_RECORD>& Records() const { return mRecords; }

    // The file's bytes.
    std::vector<uint8_t> Bytes() const;
    // Writes the file (replacing it); false with a one-line reason when it cannot.
    bool Write(const std::string& path, std::string& error) const;

private:
    std::vector<ATT_RECORD> mRecords;
    std::optional<int32_t> mCount;
};

// Writes bytes as the file at path (replacing it); false with a one-line reason when it cannot.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace layout
