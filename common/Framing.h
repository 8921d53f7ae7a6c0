#pragma once

// The wire framing shared by the practice server and the client's TCP link: every message is a
// 6-byte little-endian header (u16 payload size, u16 main command, u16 sub-command) followed by
// its payload. The decoder takes the stream in any pieces; a partial message waits for the rest.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace wire {

constexpr std::size_t kFrameHeaderSize = 6;

// Main commands: a game message (sub-command SUB_GF_*, both ways), the scene record and the
// platform clock (server to client).
constexpr uint16_t kMainGame = 100;
constexpr uint16_t kMainScene = 101;
constexpr uint16_t kMainClock = 102;

struct Frame {
    uint16_t mainCmd = 0;
    uint16_t subCmd = 0;
    std::vector<uint8_t> payload;
};

// Appends one encoded message to out.
void AppendFrame(std::vector<uint8_t>& out, uint16_t mainCmd, uint16_t subCmd, const void* data,
                 uint16_t size);

// Splits a byte stream into messages. Messages of a main command the decoder does not accept are
// skipped without being stored. A message of an accepted main command that declares a payload
// over maxPayload is garbage: the decoder fails before allocating and takes no more input.
class FrameDecoder {
public:
    FrameDecoder(std::vector<uint16_t> acceptedMainCmds, uint16_t maxPayload);

    // Takes one completed message; payload is valid only during the call.
    using Handler = std::function<void(uint16_t mainCmd, uint16_t subCmd, const uint8_t* payload, std::size_t size)>;

    // Decodes size bytes, handing every completed message to handler in stream order. False
    // once the stream is garbage (also on every later call); messages completed before the
    // garbage are still handed on.
    bool Feed(const uint8_t* data, std::size_t size, const Handler& handler);

    // The same, appending the messages to out.
    bool Feed(const uint8_t* data, std::size_t size, std::vector<Frame>& out);

    bool Failed() const { return mFailed; }

    // True while a message has begun and not yet ended.
    bool Pending() const { return mHeaderFill > 0 || mInPayload; }

    // Header of the garbage message, for the error text.
    uint16_t FailedMainCmd() const { return mMainCmd; }
    uint16_t FailedSize() const { return mSize; }

private:
    bool Accepts(uint16_t mainCmd) const;

    std::vector<uint16_t> mAccepted;
    uint16_t mMaxPayload;
    uint8_t mHeader[kFrameHeaderSize] = {};
    std::size_t mHeaderFill = 0;
    bool mInPayload = false;     // header complete, payload (stored or skipped) in progress
    bool mSkipping = false;
    std::size_t mRemaining = 0;  // payload bytes still to come
    uint16_t mMainCmd = 0;
    uint16_t mSubCmd = 0;
    uint16_t mSize = 0;
    std::vector<uint8_t> mPayload;
    bool mFailed = false;
};

}  // namespace wire
