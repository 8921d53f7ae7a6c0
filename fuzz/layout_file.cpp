// The layout-file reader on arbitrary file contents: the whole-file read and the lookup of a tag
// taken from the input agree, and nothing past the file's end is used.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "uikit/LayoutFile.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

const std::string& FilePath()
{
    static const std::string path = "/tmp/zelvaran-fuzz-layout-" + std::to_string(getpid()) + ".att";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The first four bytes are the tag to look up, the rest is the file.
    if (size < 4)
        return 0;
    int32_t tag;
    std::memcpy(&tag, data, sizeof tag);
    data += 4;
    size -= 4;

    std::FILE* out = std::fopen(FilePath().c_str(), "wb");
    if (out == nullptr)
        std::abort();
    Check(std::fwrite(data, 1, size, out) == size);
    std::fclose(out);

    std::vector<ATT_RECORD> records;
    const layout::ReadResult read = layout::ReadFile(FilePath().c_str(), records);
    Check(read != layout::ReadResult::kOpenFailed);

    ATT_RECORD record;
    const layout::Lookup lookup = layout::FindRecord(FilePath().c_str(), tag, record);
    Check(lookup != layout::Lookup::kOpenFailed);

    // The lookup finds the first record with the tag among those the whole read saw.
    const ATT_RECORD* first = nullptr;
    for (const ATT_RECORD& r : records)
        if (r.tempTab == tag) {
            first = &r;
            break;
        }
    if (first != nullptr) {
        Check(lookup == layout::Lookup::kFound);
        Check(std::memcmp(first, &record, sizeof record) == 0);
    } else {
        Check(lookup != layout::Lookup::kFound);
        Check((lookup == layout::Lookup::kTruncated) == (read == layout::ReadResult::kTruncated));
    }
    std::size_t used = records.empty() ? 0 : layout::kCountSize;
    for (const ATT_RECORD& r : records)
        used += layout::RecordSize(r.Att);
    Check(used <= size);
    return 0;
}
