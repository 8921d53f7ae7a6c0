/*
 * Pins down the wire framing: a header of three little-endian 16-bit numbers (payload size, main
 * command, sub-command), then the payload. One test checks the bytes AppendFrame writes; the
 * others feed streams to a FrameDecoder, built with the main commands it accepts and the largest
 * payload it allows. Feed adds each finished frame to the caller's vector and returns false once
 * the stream has failed.
 */
#include "common/Framing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wire {
namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (const int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

TEST(Framing, AppendFrameWritesLittleEndianHeaderThenPayload)
{
    std::vector<uint8_t> out;
    const uint8_t payload[3] = {0xAA, 0xBB, 0xCC};
    AppendFrame(out, 100, 0x0137, payload, 3);
    AppendFrame(out, 101, 100, nullptr, 0);
    // 0x0137 goes out as 37 01. The second message is a bare header of six bytes, appended behind
    // the nine of the first.
    EXPECT_EQ(out, Bytes({0x03, 0x00, 0x64, 0x00, 0x37, 0x01, 0xAA, 0xBB, 0xCC, 0x00, 0x00, 0x65, 0x00, 0x64, 0x00}));
}

TEST(Framing, MessagesSplitAtEveryByteComeOutWhole)
{
    std::vector<uint8_t> stream;
    const uint8_t a[4] = {1, 2, 3, 4};
    AppendFrame(stream, 100, 53, a, 4);
    AppendFrame(stream, 100, 60, nullptr, 0);
    AppendFrame(stream, 101, 100, a, 2);
    // The stream is 24 bytes long. Pieces of 5 stop one byte short of the first header, 6 is
    // exactly a header, 7 takes one payload byte along, and the full size brings all three
    // messages in one call.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{6}, std::size_t{7}, stream.size()}) {
        SCOPED_TRACE(piece);
        FrameDecoder decoder({100, 101}, 1000);
        std::vector<Frame> frames;
        // The last piece may be shorter: with pieces of 7 the calls take 7, 7, 7 and 3 bytes.
        for (std::size_t at = 0; at < stream.size(); at += piece)
            ASSERT_TRUE(decoder.Feed(stream.data() + at, std::min(piece, stream.size() - at), frames));
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0].mainCmd, 100);
        EXPECT_EQ(frames[0].subCmd, 53);
        EXPECT_EQ(frames[0].payload, Bytes({1, 2, 3, 4}));
        EXPECT_EQ(frames[1].subCmd, 60);
        EXPECT_TRUE(frames[1].payload.empty());
        EXPECT_EQ(frames[2].mainCmd, 101);
        EXPECT_EQ(frames[2].payload, Bytes({1, 2}));
    }
}

TEST(Framing, PartialMessageWaitsForTheRest)
{
    FrameDecoder decoder({100}, 1000);
    std::vector<Frame> frames;
    // The header announces four payload bytes and one is here. Feed still returns true, since an
    // incomplete message is no failure.
    const auto head = Bytes({0x04, 0x00, 0x64, 0x00, 0x1A, 0x00, 0x09});
    ASSERT_TRUE(decoder.Feed(head.data(), head.size(), frames));
    EXPECT_TRUE(frames.empty());
    const auto rest = Bytes({0x08, 0x07, 0x06});
    ASSERT_TRUE(decoder.Feed(rest.data(), rest.size(), frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].subCmd, 26);
    EXPECT_EQ(frames[0].payload, Bytes({9, 8, 7, 6}));
}

TEST(Framing, UnknownMainCommandIsSkippedWhateverItsSize)
{
    // A large message of an unknown main command is skipped, split over calls, without storing it.
    std::vector<uint8_t> stream;
    const std::vector<uint8_t> big(60000, 0xEE);
    AppendFrame(stream, 7, 1, big.data(), static_cast<uint16_t>(big.size()));
    AppendFrame(stream, 100, 24, nullptr, 0);
    // The limit of 116 is far below the 60000 bytes of the first message: it does not apply to
    // main commands outside the list.
    FrameDecoder decoder({100}, 116);
    std::vector<Frame> frames;
    // Half of 60012 is 30006, inside the skipped payload, so the decoder has to remember between
    // calls how much is left to skip.
    const std::size_t half = stream.size() / 2;
    ASSERT_TRUE(decoder.Feed(stream.data(), half, frames));
    ASSERT_TRUE(decoder.Feed(stream.data() + half, stream.size() - half, frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].mainCmd, 100);
    EXPECT_EQ(frames[0].subCmd, 24);
}

TEST(Framing, OversizedMessageFailsTheStreamForGood)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // 0x75 is 117, one over the limit of 116; the second case announces 65535 bytes. Neither
    // brings its whole payload, so the header alone must cause the failure.
    const Case cases[] = {
        {"one over the limit", Bytes({0x75, 0x00, 0x64, 0x00, 0x17, 0x00})},
        {"garbage header", Bytes({0xFF, 0xFF, 0x64, 0x00, 0xFF, 0xFF, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDecoder decoder({100}, 116);
        std::vector<Frame> frames;
        EXPECT_FALSE(decoder.Feed(c.bytes.data(), c.bytes.size(), frames));
        EXPECT_TRUE(decoder.Failed());
        EXPECT_EQ(decoder.FailedMainCmd(), 100);
        EXPECT_TRUE(frames.empty());
        // Even a well-formed message is refused after the failure, and no frame comes out of it.
        std::vector<uint8_t> sound;
        AppendFrame(sound, 100, 24, nullptr, 0);
        EXPECT_FALSE(decoder.Feed(sound.data(), sound.size(), frames));
        EXPECT_TRUE(frames.empty());
    }
}

TEST(Framing, MessageAtTheLimitIsAccepted)
{
    std::vector<uint8_t> stream;
    // 116 equals the limit, which is therefore inclusive; the test above fails at 117.
    const std::vector<uint8_t> payload(116, 0x5A);
    AppendFrame(stream, 100, 23, payload.data(), 116);
    FrameDecoder decoder({100}, 116);
    std::vector<Frame> frames;
    ASSERT_TRUE(decoder.Feed(stream.data(), stream.size(), frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, payload);
}

}  // namespace
}  // namespace wire
