/*
 * Drives the practice server through the client's ServerLink: Send hands over a request, and Poll,
 * given the platform clock, delivers the messages that are due. MakeLink supplies a fixed seed and
 * the in-process peer, so runs repeat. Tests empty the vector between polls to see just the new
 * messages.
 */
#include "platform/link/InProcessLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/Protocol.h"
#include "platform/link/LinkFactory.h"
#include "shell/PracticePeer.h"

namespace platform {
namespace {

std::unique_ptr<ServerLink> MakeLink(uint32_t seed)
{
    LinkOptions options;
    options.seed = seed;
    options.seedSet = true;
    options.inProcessPeer = PracticePeer::Create;
    std::string error;
    auto link = CreateLink(options, error);
    EXPECT_TRUE(error.empty()) << error;
    return link;
}

// With only at 0 each message gives an entry, and those outside the game command become 0.
// Otherwise just the game messages with that sub-command remain.
std::vector<uint16_t> GameSubs(const std::vector<LinkMessage>& messages, uint16_t only = 0)
{
    std::vector<uint16_t> out;
    for (const LinkMessage& m : messages)
        if (only == 0 || (m.mainCmd == wire::kMainGame && m.subCmd == only))
            out.push_back(m.mainCmd == wire::kMainGame ? m.subCmd : 0);
    return out;
}

TEST(InProcessLink, FirstPollDeliversTheEntryInOrder)
{
    auto link = MakeLink(3);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsOpen());
    std::vector<LinkMessage> out;
    link->Poll(5000, out);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0].mainCmd, wire::kMainScene);
    EXPECT_EQ(out[0].subCmd, 100);
    EXPECT_EQ(out[0].payload.size(), sizeof(CMD_GF_ZLVR_GameScene_C));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(out[i].subCmd, SUB_GF_HISTORY_RESULT);
    EXPECT_EQ(out[11].subCmd, SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(out[12].subCmd, SUB_GF_BET_RECORD_PAGE);
    out.clear();
    // The clock has not moved and nothing was sent, so nothing is due.
    link->Poll(5000, out);
    EXPECT_TRUE(out.empty());
}

TEST(InProcessLink, AnswersArriveOnlyWithTheNextPoll)
{
    auto link = MakeLink(3);
    std::vector<LinkMessage> out;
    link->Poll(0, out);
    out.clear();
    // Three requests in a row, as a handler sending in a loop would: all answered later, in order.
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_HISTORY_NEXT, nullptr, 0));
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_QUERY_CHASE, nullptr, 0));
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_BET_RECORD_NEXT, nullptr, 0));
    link->Poll(0, out);
    EXPECT_EQ(GameSubs(out), (std::vector<uint16_t>{SUB_GF_HISTORY_PAGE, SUB_GF_CHASE_RECORD, SUB_GF_BET_RECORD_PAGE}));
}

TEST(InProcessLink, PeriodsFollowThePlatformClockAcrossItsWrap)
{
    auto link = MakeLink(3);
    // The start lies 4,096 ms below the wrap at 2^32, so both later polls pass a clock value
    // smaller than the first.
    const uint32_t start = 0xFFFFF000u;   // 60 s later the 32-bit clock has wrapped
    std::vector<LinkMessage> out;
    link->Poll(start, out);
    out.clear();
    link->Poll(start + 59999u, out);
    ASSERT_FALSE(out.empty());
    CMD_GF_ZLVR_PeriodState_C state{};
    std::memcpy(&state, out.back().payload.data(), sizeof state);
    EXPECT_EQ(state.periodState, PERIOD_STATE_OPEN);
    // At 59,999 ms one millisecond of the 60 s is left, and it counts as a whole second.
    EXPECT_EQ(state.countdown, 1);
    out.clear();
    link->Poll(start + 60000u, out);
    ASSERT_EQ(out.size(), 1u);
    std::memcpy(&state, out[0].payload.data(), sizeof state);
    EXPECT_EQ(state.periodState, PERIOD_STATE_CLOSED);
    // The closed part starts with its full 35 s.
    EXPECT_EQ(state.countdown, 35);
}

TEST(InProcessLink, NoServerNamedAndNoPeerIsRefusedWithOneLine)
{
    std::string error;
    EXPECT_EQ(CreateLink(LinkOptions{}, error), nullptr);
    EXPECT_NE(error.find("--server"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(InProcessLink, SeedDecidesTheDraws)
{
    auto history = [](uint32_t seed) {
        auto link = MakeLink(seed);
        std::vector<LinkMessage> out;
        link->Poll(0, out);
        // Index 11 comes after the scene record and ten single draws. With too few messages at()
        // throws instead of reading past the end.
        return out.at(11).payload;   // the first past-draw page
    };
    EXPECT_EQ(history(5), history(5));
    EXPECT_NE(history(5), history(6));
}

}  // namespace
}  // namespace platform
