/*
 * Drives the client's TCP link over real loopback sockets, first against a hand-played server and
 * finally against the practice server. FakeServer accepts one connection and sends raw frames, cut
 * or closed wherever a test wants, while the test polls the link for decoded messages. Everything
 * runs on one thread, so a test has to connect before it accepts, and must poll both ends in turn
 * when both are real. Waits on the link are bounded by a deadline in real time.
 */
#include "platform/link/TcpLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/Protocol.h"
#include "platform/link/LinkFactory.h"
#include "server/TcpServer.h"
#include "tests/server/Loopback.h"

namespace platform {
namespace {

using server::testing::Loopback;

// A listening socket on 127.0.0.1 that plays the server by hand.
class FakeServer {
public:
    // Binds port 0 so the kernel picks a free one, then reads it back for the tests to connect to.
    // Once listening, the kernel completes a connection by itself, which is why a test can call
    // Connect first and AcceptClient afterwards on the same thread.
    FakeServer()
    {
        mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        EXPECT_EQ(::bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(mListen, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~FakeServer()
    {
        // The accepted connection goes first, if there still is one; a test may have closed it
        // already.
        CloseClient();
        ::close(mListen);
    }

    // Blocks until a connection is waiting, so it belongs after a successful Connect.
    void AcceptClient() { mClient = ::accept(mListen, nullptr, nullptr); }
    void CloseClient()
    {
        if (mClient >= 0)
            ::close(mClient);
        // Marks the descriptor as gone, so a second call, such as the one from the destructor,
        // does not close a number the process may have reused.
        mClient = -1;
    }
    void Write(const std::vector<uint8_t>& bytes)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into a failed assertion instead of a SIGPIPE
        // that would end the test program.
        ASSERT_EQ(::send(mClient, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Collects exactly size bytes, since one recv may return part of them. It blocks while the
    // peer stays open and sends less.
    std::vector<uint8_t> Read(std::size_t size)
    {
        std::vector<uint8_t> bytes(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::recv(mClient, bytes.data() + got, size - got, 0);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // On a close or an error the result is cut to what came, and the caller's comparison fails
        // on the length.
        bytes.resize(got);
        return bytes;
    }

    // In host byte order, ready for printing into an address.
    uint16_t port = 0;

private:
    int mListen = -1;
    int mClient = -1;
};

std::string Address(uint16_t port)
{
    return "127.0.0.1:" + std::to_string(port);
}

// Polls until at least count messages came or a second passed.
std::vector<LinkMessage> PollFor(ServerLink& link, std::size_t count)
{
    std::vector<LinkMessage> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Also stops when the link closes, so the result may hold fewer messages than asked for;
    // callers check the size before indexing.
    while (out.size() < count && link.IsOpen() && std::chrono::steady_clock::now() < deadline)
        link.Poll(0, out);
    return out;
}

// Covers a name instead of a number, a missing host or port, ports 0 and 65536 just outside the
// range, trailing text, and IPv6 addresses with brackets missing or unclosed.
TEST(TcpLink, BadAddressIsRefusedWithAReason)
{
    const char* cases[] = {"localhost", ":7000", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536",
                           "127.0.0.1:7x", "::1:7000", "[::1:7000", "127.0.0.1:123456"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LinkOptions options;
        options.server = text;
        std::string error;
        EXPECT_EQ(CreateLink(options, error), nullptr);
        // rfind limited to position 0 is a prefix test: the reason must begin with the option it
        // is about.
        EXPECT_EQ(error.rfind("--server: ", 0), 0u) << error;
    }
}

TEST(TcpLink, UnreachableServerIsReported)
{
    uint16_t port = 0;
    {
        // Lives just long enough to obtain a port number. Its destructor closes the listener, so
        // the connect below finds nobody there.
        FakeServer gone;
        port = gone.port;
    }
    LinkOptions options;
    options.server = Address(port);
    std::string error;
    EXPECT_EQ(CreateLink(options, error), nullptr);
    EXPECT_NE(error.find("cannot connect to 127.0.0.1:"), std::string::npos) << error;
}

TEST(TcpLink, PartialMessageWaitsAndUnknownMainCommandIsSkipped)
{
    FakeServer fake;
    std::string error;
    auto link = TcpLink::Connect(Address(fake.port), 1000, error);
    ASSERT_NE(link, nullptr) << error;
    fake.AcceptClient();

    std::vector<uint8_t> stream;
    const uint8_t gold[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    wire::AppendFrame(stream, wire::kMainGame, SUB_GF_GOLD_UPDATE_A, gold, 8);
    // 500 bytes under a main command the link does not know. They must be skipped by their length,
    // or the clock message behind them would be read from the wrong offset.
    const std::vector<uint8_t> junk(500, 0x11);
    wire::AppendFrame(stream, 9, 1, junk.data(), static_cast<uint16_t>(junk.size()));
    const uint8_t seconds[4] = {30, 0, 0, 0};
    wire::AppendFrame(stream, wire::kMainClock, IDT_START_WARN, seconds, 4);

    // A header takes 6 bytes, so a cut at 10 leaves 4 of the 8 gold bytes missing.
    fake.Write({stream.begin(), stream.begin() + 10});
    std::vector<LinkMessage> out;
    // Several polls, to show that the incomplete message is neither delivered nor dropped, however
    // often the link looks.
    for (int i = 0; i < 20; ++i)
        link->Poll(0, out);
    EXPECT_TRUE(out.empty()) << "half a message waits";
    fake.Write({stream.begin() + 10, stream.end()});
    out = PollFor(*link, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].mainCmd, wire::kMainGame);
    EXPECT_EQ(out[0].subCmd, SUB_GF_GOLD_UPDATE_A);
    EXPECT_EQ(out[0].payload, std::vector<uint8_t>(gold, gold + 8));
    EXPECT_EQ(out[1].mainCmd, wire::kMainClock);
    EXPECT_EQ(out[1].subCmd, IDT_START_WARN);
    EXPECT_TRUE(link->IsOpen());
}

TEST(TcpLink, RequestsGoOutFramed)
{
    FakeServer fake;
    std::string error;
    auto link = TcpLink::Connect(Address(fake.port), 1000, error);
    ASSERT_NE(link, nullptr) << error;
    fake.AcceptClient();
    const CMD_GF_ZLVR_ClaimPrize_S claim{4};
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_CLAIM_PRIZE, &claim, sizeof claim));
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_QUERY_CHASE, nullptr, 0));
    // Ten bytes for the claim and six for the empty request. A header is payload size, main
    // command and sub command, 16 bits each with the low byte first: 04 00, 64 00, 1a 00, then the
    // 4-byte claim.
    EXPECT_EQ(fake.Read(16), (std::vector<uint8_t>{0x04, 0x00, 0x64, 0x00, 0x1a, 0x00, 0x04, 0x00, 0x00, 0x00,
                                                   0x00, 0x00, 0x64, 0x00, 0x1b, 0x00}));
}

TEST(TcpLink, ClosedConnectionIsReportedOnceAfterWhatCameBefore)
{
    FakeServer fake;
    std::string error;
    auto link = TcpLink::Connect(Address(fake.port), 1000, error);
    ASSERT_NE(link, nullptr) << error;
    fake.AcceptClient();
    std::vector<uint8_t> stream;
    wire::AppendFrame(stream, wire::kMainGame, SUB_GF_BET_PLACED, nullptr, 0);
    fake.Write(stream);
    // The message and the close may reach the client together; the link has to hand over the
    // message before it reports the close.
    fake.CloseClient();

    std::vector<LinkMessage> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (link->IsOpen() && std::chrono::steady_clock::now() < deadline)
        link->Poll(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].subCmd, SUB_GF_BET_PLACED);
    EXPECT_FALSE(link->IsOpen());
    // Kept to show that neither another poll nor a failed send replaces the first reason.
    const std::string why = link->LastError();
    EXPECT_NE(why.find("closed"), std::string::npos) << why;
    out.clear();
    link->Poll(0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(link->Send(wire::kMainGame, SUB_GF_QUERY_CHASE, nullptr, 0));
    EXPECT_EQ(link->LastError(), why);
}

TEST(TcpLink, RequestIsRefusedOnceTheServerHasClosedBeforeThePollReadsTheClose)
{
    FakeServer fake;
    std::string error;
    auto link = TcpLink::Connect(Address(fake.port), 1000, error);
    ASSERT_NE(link, nullptr) << error;
    fake.AcceptClient();
    EXPECT_TRUE(link->Send(wire::kMainGame, SUB_GF_QUERY_CHASE, nullptr, 0)) << "a live link takes it";
    std::vector<uint8_t> stream;
    wire::AppendFrame(stream, wire::kMainGame, SUB_GF_BET_PLACED, nullptr, 0);
    fake.Write(stream);
    fake.CloseClient();
    // The close has reached the client's kernel, which would take the request all the same: no
    // answer could ever come.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Send has to notice the close without consuming the message queued in front of it, so the
    // link stays open until Poll has read that message.
    EXPECT_FALSE(link->Send(wire::kMainGame, SUB_GF_QUERY_CHASE, nullptr, 0));
    EXPECT_TRUE(link->IsOpen()) << "what came before the close is still to be read";
    std::vector<LinkMessage> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (link->IsOpen() && std::chrono::steady_clock::now() < deadline)
        link->Poll(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].subCmd, SUB_GF_BET_PLACED);
    EXPECT_FALSE(link->IsOpen());
}

// Plays one bet through both real ends. The clock handed to the server stays at 0, so no period
// message joins the counted answers.
TEST(TcpLink, PlaysAgainstThePracticeServer)
{
    server::PracticeServer::Options rules;
    rules.seed = 1;
    rules.seedSet = true;
    server::PracticeServer game(rules);
    uint64_t now = 0;
    server::TcpServer tcp(game, [&now] { return now; });
    std::string error;
    ASSERT_TRUE(tcp.Listen("127.0.0.1:0", error)) << error;
    LinkOptions options;
    options.server = Address(tcp.Port());
    auto link = CreateLink(options, error);
    ASSERT_NE(link, nullptr) << error;

    std::vector<LinkMessage> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Both ends are polled in turn because neither has a thread of its own. The 13 entry messages
    // are the scene, ten results, a history page and a bet record page.
    while (out.size() < 13 && std::chrono::steady_clock::now() < deadline) {
        tcp.Poll(0);
        link->Poll(0, out);
    }
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(out[0].mainCmd, wire::kMainScene);
    CMD_GF_ZLVR_GameScene_C scene{};
    // Copied out because the payload is a plain byte vector with no promise of alignment for the
    // struct.
    std::memcpy(&scene, out[0].payload.data(), sizeof scene);

    BET_WRITE bet{};
    bet.kind = BET_KIND_SINGLE;
    bet.place = 1;
    bet.car = 1;
    bet.period = scene.period;
    bet.units = 1;
    bet.tag = -1;
    // Marks the end of the batch, which here is a single bet.
    bet.lastInBatch = 1;
    ASSERT_TRUE(link->Send(wire::kMainGame, SUB_GF_PLACE_BET, &bet, sizeof bet));
    out.clear();
    // Shares the deadline set before the entry messages, so entry and bet together have one
    // second.
    while (out.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        tcp.Poll(0);
        link->Poll(0, out);
    }
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].subCmd, SUB_GF_BET_PLACED);
    EXPECT_EQ(out[1].subCmd, SUB_GF_GOLD_UPDATE_A);
    EXPECT_EQ(out[2].subCmd, SUB_GF_BET_RECORD_PAGE);
}

}  // namespace
}  // namespace platform
