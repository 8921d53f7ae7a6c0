/*
 * Encodes messages into a byte stream and cuts such a stream back into messages. Decoding
 * alternates between filling the header and consuming the payload, and both states survive between
 * Feed calls, so a message may be split at any byte. Both Feed overloads run the same loop; the
 * vector one copies each message out, since the payload buffer is reused for the next.
 */
#include "common/Framing.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace wire {
namespace {

void PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void AppendFrame(std::vector<uint8_t>& out, uint16_t mainCmd, uint16_t subCmd, const void* data,
                 uint16_t size)
{
    // Kept as an offset, since resize may move the buffer and leave an earlier pointer dangling.
    const std::size_t at = out.size();
    out.resize(at + kFrameHeaderSize + size);
    uint8_t* frame = out.data() + at;
    PutU16(frame, size);
    PutU16(frame + 2, mainCmd);
    PutU16(frame + 4, subCmd);
    if (size > 0)
        std::memcpy(frame + kFrameHeaderSize, data, size);
}

FrameDecoder::FrameDecoder(std::vector<uint16_t> acceptedMainCmds, uint16_t maxPayload)
    : mAccepted(std::move(acceptedMainCmds)), mMaxPayload(maxPayload)
{
}

bool FrameDecoder::Accepts(uint16_t mainCmd) const
{
    return std::find(mAccepted.begin(), mAccepted.end(), mainCmd) != mAccepted.end();
}

bool FrameDecoder::Feed(const uint8_t* data, std::size_t size, std::vector<Frame>& out)
{
    return Feed(data, size, [&out](uint16_t mainCmd, uint16_t subCmd, const uint8_t* payload, std::size_t length) {
        Frame& frame = out.emplace_back();
        frame.mainCmd = mainCmd;
        frame.subCmd = subCmd;
        frame.payload.assign(payload, payload + length);
    });
}

bool FrameDecoder::Feed(const uint8_t* data, std::size_t size, const Handler& handler)
{
    std::size_t at = 0;
    while (!mFailed && at < size) {
        if (!mInPayload) {
            const std::size_t take = std::min(kFrameHeaderSize - mHeaderFill, size - at);
            std::copy(data + at, data + at + take, mHeader + mHeaderFill);
            mHeaderFill += take;
            at += take;
            if (mHeaderFill < kFrameHeaderSize)
                break;
            // From here mInPayload marks the message as begun, and the next header fills from byte
            // 0 again.
            mHeaderFill = 0;
            // Bytes 03 00 64 00 17 00 give size 3, main command 100, sub-command 23.
            mSize = GetU16(mHeader);
            mMainCmd = GetU16(mHeader + 2);
            mSubCmd = GetU16(mHeader + 4);
            mSkipping = !Accepts(mMainCmd);
            // A skipped message may declare up to 65535 bytes, because none of them are stored.
            if (!mSkipping && mSize > mMaxPayload) {
                mFailed = true;
                break;
            }
            mInPayload = true;
            mRemaining = mSize;
            // Cleared, not released: payloads are bounded by mMaxPayload and the room is reused.
            mPayload.clear();
        }
        // An empty payload takes 0 bytes and completes in this same pass, even when its header
        // ended the input.
        const std::size_t take = std::min(mRemaining, size - at);
        if (!mSkipping)
            mPayload.insert(mPayload.end(), data + at, data + at + take);
        mRemaining -= take;
        at += take;
        if (mRemaining > 0)
            break;
        mInPayload = false;
        if (!mSkipping)
            handler(mMainCmd, mSubCmd, mPayload.data(), mPayload.size());
    }
    return !mFailed;
}

}  // namespace wire
