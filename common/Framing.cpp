#include "common/Framing.h"

#include <algorithm>
#include <utility>

namespace wire {
namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

uint16_t GetU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void AppendFrame(std::vector<uint8_t>& out, uint16_t mainCmd, uint16_t subCmd, const void* data,
                 uint16_t size)
{
    PutU16(out, size);
    PutU16(out, mainCmd);
    PutU16(out, subCmd);
    if (size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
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
    std::size_t at = 0;
    while (!mFailed && at < size) {
        if (!mInPayload) {
            const std::size_t take = std::min(kFrameHeaderSize - mHeaderFill, size - at);
            std::copy(data + at, data + at + take, mHeader + mHeaderFill);
            mHeaderFill += take;
            at += take;
            if (mHeaderFill < kFrameHeaderSize)
                break;
            mHeaderFill = 0;
            mSize = GetU16(mHeader);
            mMainCmd = GetU16(mHeader + 2);
            mSubCmd = GetU16(mHeader + 4);
            mSkipping = !Accepts(mMainCmd);
            if (!mSkipping && mSize > mMaxPayload) {
                mFailed = true;
                break;
            }
            mInPayload = true;
            mRemaining = mSize;
            mPayload.clear();
            if (!mSkipping)
                mPayload.reserve(mSize);
        }
        const std::size_t take = std::min(mRemaining, size - at);
        if (!mSkipping)
            mPayload.insert(mPayload.end(), data + at, data + at + take);
        mRemaining -= take;
        at += take;
        if (mRemaining > 0)
            break;
        mInPayload = false;
        if (!mSkipping) {
            Frame frame;
            frame.mainCmd = mMainCmd;
            frame.subCmd = mSubCmd;
            frame.payload = std::move(mPayload);
            mPayload = {};
            out.push_back(std::move(frame));
        }
    }
    return !mFailed;
}

}  // namespace wire
