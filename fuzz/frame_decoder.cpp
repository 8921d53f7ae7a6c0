// The TCP frame decoder on an arbitrary byte stream, cut into pieces at the points the input
// names: every message it hands on is whole and of an accepted main command, it stays failed
// once failed, and it never reads past what it was given.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/Framing.h"

namespace {

constexpr uint16_t kMaxPayload = 512;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the piece length (1..256 bytes), the rest is the stream.
    const std::size_t piece = std::size_t{data[0]} + 1;
    ++data;
    --size;

    wire::FrameDecoder decoder({wire::kMainGame, wire::kMainScene, wire::kMainClock}, kMaxPayload);
    std::size_t fed = 0;
    std::size_t handed = 0;
    bool failed = false;
    while (fed < size) {
        const std::size_t n = size - fed < piece ? size - fed : piece;
        // A copy of exactly n bytes, so a read past the piece is caught.
        const std::vector<uint8_t> chunk(data + fed, data + fed + n);
        const bool ok = decoder.Feed(chunk.data(), chunk.size(),
                                     [&](uint16_t mainCmd, uint16_t, const uint8_t* payload, std::size_t length) {
                                         Check(mainCmd == wire::kMainGame || mainCmd == wire::kMainScene ||
                                               mainCmd == wire::kMainClock);
                                         Check(length <= kMaxPayload);
                                         Check(length == 0 || payload != nullptr);
                                         volatile uint8_t sum = 0;
                                         for (std::size_t i = 0; i < length; ++i)
                                             sum = static_cast<uint8_t>(sum + payload[i]);
                                         handed += length + wire::kFrameHeaderSize;
                                     });
        Check(ok == !decoder.Failed());
        Check(!(failed && ok));
        failed = !ok;
        fed += n;
    }
    // Without garbage every byte is either handed on, skipped or still pending.
    Check(failed || handed <= size);
    if (!failed && handed == size)
        Check(!decoder.Pending());
    return 0;
}
