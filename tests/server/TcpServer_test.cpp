/*
 * Runs the TCP server in front of a practice game with raw loopback clients, checking framing,
 * separation of players, connection limits and the gold book over thousands of bets. The fixture
 * owns the game, the server and a virtual clock that moves only when a test moves it. A round
 * polls the server once and then lets the clients read. Waits are bounded by real time, while
 * periods and timeouts follow the virtual clock. The soak at the end keeps a second book on the
 * client side and compares it with the server's.
 */
#include "server/TcpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "server/Settlement.h"
#include "tests/server/BetBuilders.h"
#include "tests/server/Loopback.h"

namespace server {
namespace {

using namespace server::testing;

// Short periods let the soak pass through many draws, and a fixed seed repeats the same game. The
// starting gold covers 10000 units at 10000 each.
PracticeServer::Options FastRules()
{
    PracticeServer::Options options;
    options.openSeconds = 2;
    options.closedSeconds = 2;
    options.drawDelaySeconds = 1;
    options.seed = 11;
    options.seedSet = true;
    options.startGold = 100000000;
    return options;
}

// A server on 127.0.0.1 with a virtual clock that each round moves on by stepMs.
class TcpServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGame = std::make_unique<PracticeServer>(FastRules());
        // The clock reads the fixture's member at each call, so a test changes the server's time
        // by assigning mNowMs.
        mTcp = std::make_unique<TcpServer>(*mGame, [this] { return mNowMs; });
        std::string error;
        ASSERT_TRUE(mTcp->Listen("127.0.0.1:0", error)) << error;
        ASSERT_NE(mTcp->Port(), 0);
    }

    void Round(const std::vector<RawClient*>& clients, uint64_t stepMs = 0)
    {
        // The clock moves before the poll, so the server sees the new time in this very round;
        // clients pump afterwards and can pick up what it just sent.
        mNowMs += stepMs;
        mTcp->Poll(0);
        for (RawClient* client : clients)
            client->Pump();
    }

    // Runs rounds until done() or a second of real time has passed.
    bool RunUntil(const std::vector<RawClient*>& clients, const std::function<bool()>& done)
    {
        // Real time, used just to give up on a hang. The rounds run here leave the virtual clock
        // where it was, so waiting causes no new period and no timeout.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Round(clients);
        }
        return true;
    }

    // Counts frames since the connection began, so an expected count includes the pages sent on
    // entry.
    static std::size_t Count(const RawClient& client, uint16_t subCmd)
    {
        std::size_t n = 0;
        for (const wire::Frame& f : client.frames)
            n += f.mainCmd == 100 && f.subCmd == subCmd ? 1 : 0;
        return n;
    }

    // The scene, ten past results, one history page and one bet record page.
    static constexpr std::size_t kEntryMessages = 13;

    uint64_t mNowMs = 0;
    // Declared before mTcp and therefore destroyed after it, since mTcp is built on this game.
    std::unique_ptr<PracticeServer> mGame;
    std::unique_ptr<TcpServer> mTcp;
};

TEST_F(TcpServerTest, EnteringPlayerGetsTheFramedEntryRecords)
{
    RawClient client(mTcp->Port());
    ASSERT_TRUE(RunUntil({&client}, [&] { return client.frames.size() >= kEntryMessages; }));
    ASSERT_EQ(client.frames.size(), kEntryMessages);
    // Payload size 0x34 = 52, main command 0x65 = 101 and sub command 0x64 = 100, low byte first.
    // Compared with the raw bytes, so a mistake shared by the frame writer and reader would still
    // show.
    const std::vector<uint8_t> sceneHeader = {0x34, 0x00, 0x65, 0x00, 0x64, 0x00};
    EXPECT_TRUE(std::equal(sceneHeader.begin(), sceneHeader.end(), client.raw.begin()));
    // Frame 0 is the scene; the results take frames 1 to 10 and the two pages follow.
    for (std::size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(client.frames[i].subCmd, SUB_GF_HISTORY_RESULT);
        EXPECT_EQ(client.frames[i].payload.size(), sizeof(GAMENUM));
    }
    EXPECT_EQ(client.frames[11].subCmd, SUB_GF_HISTORY_PAGE);
    EXPECT_EQ(client.frames[12].subCmd, SUB_GF_BET_RECORD_PAGE);
    EXPECT_EQ(client.frames[12].payload.size(), sizeof(CMD_GF_ZLVR_BetRecordPage_C));
    EXPECT_EQ(mGame->PlayerCount(), 1u);
}

TEST_F(TcpServerTest, EachConnectionIsItsOwnPlayer)
{
    RawClient a(mTcp->Port());
    RawClient b(mTcp->Port());
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return a.frames.size() >= kEntryMessages && b.frames.size() >= kEntryMessages; }));
    CMD_GF_ZLVR_GameScene_C sceneA{};
    CMD_GF_ZLVR_GameScene_C sceneB{};
    std::memcpy(&sceneA, a.frames[0].payload.data(), sizeof sceneA);
    std::memcpy(&sceneB, b.frames[0].payload.data(), sizeof sceneB);
    EXPECT_STRNE(sceneA.nickname, sceneB.nickname);

    BET_WRITE bet = SingleBet(1, 1, 5, sceneA.period);
    bet.lastInBatch = 1;
    a.SendFrame(100, SUB_GF_PLACE_BET, &bet, sizeof bet);
    // Two record pages: the one from entry and the one that ends the answer to the bet. The placed
    // message and gold update come before it, so they can be counted once it is here.
    ASSERT_TRUE(RunUntil({&a, &b}, [&] { return Count(a, SUB_GF_BET_RECORD_PAGE) == 2; }));
    EXPECT_EQ(Count(a, SUB_GF_BET_PLACED), 1u);
    // b was pumped in the same rounds as a, so an answer sent to the wrong player would have a
    // chance to appear here.
    EXPECT_EQ(Count(b, SUB_GF_BET_PLACED), 0u);
    EXPECT_EQ(Count(b, SUB_GF_GOLD_UPDATE_A), 0u);
}

TEST_F(TcpServerTest, MalformedFrameClosesOnlyThatConnection)
{
    RawClient bad(mTcp->Port());
    RawClient good(mTcp->Port());
    ASSERT_TRUE(RunUntil({&bad, &good}, [&] { return good.frames.size() >= kEntryMessages; }));
    // A game message one byte larger than any request: refused before its payload is read.
    bad.SendBytes({0x75, 0x00, 0x64, 0x00, 0x17, 0x00});
    ASSERT_TRUE(RunUntil({&bad, &good}, [&] { return bad.closed; }));
    // The connection and its player must both go; the other client then proves it is still served
    // by asking for a page.
    EXPECT_EQ(mTcp->ConnectionCount(), 1u);
    EXPECT_EQ(mGame->PlayerCount(), 1u);

    good.SendFrame(100, SUB_GF_HISTORY_NEXT, nullptr, 0);
    ASSERT_TRUE(RunUntil({&good}, [&] { return Count(good, SUB_GF_HISTORY_PAGE) == 2; }));
    EXPECT_FALSE(good.closed);
}

TEST_F(TcpServerTest, UnknownMainCommandAndSplitRequestsAreHandled)
{
    RawClient client(mTcp->Port());
    ASSERT_TRUE(RunUntil({&client}, [&] { return client.frames.size() >= kEntryMessages; }));
    // Longer than the size at which a game message gets its sender cut off. Under an unknown main
    // command it is skipped and the connection lives on.
    const std::vector<uint8_t> junk(300, 0xAB);
    client.SendFrame(7, 1, junk.data(), static_cast<uint16_t>(junk.size()));
    std::vector<uint8_t> request;
    wire::AppendFrame(request, 100, SUB_GF_QUERY_CHASE, nullptr, 0);
    // Cuts the request inside its 6-byte header, before even the main command is complete.
    client.SendBytes({request.begin(), request.begin() + 3});
    // Two rounds give the server the chance to answer too early.
    Round({&client});
    Round({&client});
    EXPECT_EQ(Count(client, SUB_GF_CHASE_RECORD), 0u) << "half a request waits";
    client.SendBytes({request.begin() + 3, request.end()});
    ASSERT_TRUE(RunUntil({&client}, [&] { return Count(client, SUB_GF_CHASE_RECORD) == 1; }));
    EXPECT_FALSE(client.closed);
}

TEST_F(TcpServerTest, ClosedAndSilentPlayersAreForgotten)
{
    {
        // The connection ends with this block, and the server has to notice that by itself.
        RawClient gone(mTcp->Port());
        ASSERT_TRUE(RunUntil({&gone}, [&] { return gone.frames.size() >= kEntryMessages; }));
        EXPECT_EQ(mGame->PlayerCount(), 1u);
    }
    ASSERT_TRUE(RunUntil({}, [&] { return mTcp->ConnectionCount() == 0; }));
    EXPECT_EQ(mGame->PlayerCount(), 0u);

    // A player that asks for pages and never reads them holds no more than the output bound.
    RawClient deaf(mTcp->Port(), 4096);
    std::vector<uint8_t> requests;
    // 30000 requests of 6 bytes each, and every answer is a page, so far more output builds up
    // than input arrives.
    for (int i = 0; i < 30000; ++i)
        wire::AppendFrame(requests, 100, SUB_GF_HISTORY_NEXT, nullptr, 0);
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The connection is not counted until the first Poll has accepted it, so the test on sent lets
    // the loop start.
    while (mTcp->ConnectionCount() > 0 || sent == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        if (sent < requests.size()) {
            // 6000 bytes are 1000 whole requests. Sending in pieces, with a poll after each, lets
            // the server drain its input on this same thread.
            const std::size_t piece = std::min<std::size_t>(6000, requests.size() - sent);
            deaf.SendBytes({requests.begin() + sent, requests.begin() + sent + piece});
            sent += piece;
        }
        // Polls the server directly instead of calling Round, which would read the answers.
        mTcp->Poll(0);
    }
    EXPECT_EQ(mGame->PlayerCount(), 0u);
}

// The server again with other connection limits.
class TcpServerLimitsTest : public TcpServerTest {
protected:
    // Replaces the server but keeps the game and the clock. The new listener has its own port, so
    // clients have to be created after this call.
    void Restart(const ConnectionLimits& limits)
    {
        // Destroys the old server before the new one is built on the same game.
        mTcp.reset();
        mTcp = std::make_unique<TcpServer>(*mGame, [this] { return mNowMs; }, limits);
        std::string error;
        ASSERT_TRUE(mTcp->Listen("127.0.0.1:0", error)) << error;
    }

    // Moves the clock to atMs and runs two rounds, enough for loopback bytes to cross.
    void At(const std::vector<RawClient*>& clients, uint64_t atMs)
    {
        mNowMs = atMs;
        Round(clients);
        Round(clients);
    }
};

TEST_F(TcpServerLimitsTest, OneAddressCannotTakeEverySlot)
{
    ConnectionLimits limits;
    limits.perAddress = 4;
    Restart(limits);
    // Three idle sockets and a player on 127.0.0.1, then 36 more that find the address full.
    std::vector<std::unique_ptr<RawClient>> hogs;
    std::vector<RawClient*> all;
    for (int i = 0; i < 3; ++i) {
        hogs.push_back(std::make_unique<RawClient>(mTcp->Port()));
        all.push_back(hogs.back().get());
    }
    // The idle sockets must hold their slots before the player connects, and the player before the
    // next 36 try; otherwise it could be one of those refused.
    ASSERT_TRUE(RunUntil(all, [&] { return mTcp->ConnectionCount() == 3u; }));
    RawClient player(mTcp->Port());
    all.push_back(&player);
    ASSERT_TRUE(RunUntil(all, [&] { return player.frames.size() >= kEntryMessages; }));
    for (int i = 0; i < 36; ++i) {
        hogs.push_back(std::make_unique<RawClient>(mTcp->Port()));
        all.push_back(hogs.back().get());
    }
    ASSERT_TRUE(RunUntil(all, [&] {
        // Exactly 36 of the 39 idle sockets are closed: the first three keep their slots.
        return std::count_if(hogs.begin(), hogs.end(), [](const auto& hog) { return hog->closed; }) == 36;
    }));
    EXPECT_EQ(mTcp->ConnectionCount(), 4u) << "the other slots stay free for other addresses";
    // Idle sockets count as players too, since a player is created on connecting and not on the
    // first request.
    EXPECT_EQ(mGame->PlayerCount(), 4u);

    // The player inside the limit plays as usual throughout.
    CMD_GF_ZLVR_GameScene_C scene{};
    std::memcpy(&scene, player.frames[0].payload.data(), sizeof scene);
    BET_WRITE bet = SingleBet(1, 1, 5, scene.period);
    bet.lastInBatch = 1;
    player.SendFrame(100, SUB_GF_PLACE_BET, &bet, sizeof bet);
    ASSERT_TRUE(RunUntil(all, [&] { return Count(player, SUB_GF_BET_PLACED) == 1; }));
    EXPECT_FALSE(player.closed);

    // A slot given up is free for the same address again.
    hogs[0]->Close();
    // The first entry is the socket just closed, so later rounds must not pump it. The wait that
    // follows is needed as well: a connection made before the slot is released would be refused.
    all.erase(all.begin());
    ASSERT_TRUE(RunUntil(all, [&] { return mTcp->ConnectionCount() == 3u; }));
    RawClient again(mTcp->Port());
    all.push_back(&again);
    ASSERT_TRUE(RunUntil(all, [&] { return again.frames.size() >= kEntryMessages; }));
    EXPECT_FALSE(again.closed);
    EXPECT_EQ(mTcp->ConnectionCount(), 4u);
}

// The lines of text, split at newlines.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a closing newline find returns npos, and the minimum turns that into the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        // Steps over the newline, so text ending in one yields no empty last line: "a\nb\n" gives
        // "a" and "b".
        start = end + 1;
    }
    return lines;
}

TEST_F(TcpServerLimitsTest, RefusalsAreReportedOnStderrAtMostOnceASecond)
{
    ConnectionLimits limits;
    limits.perAddress = 1;
    Restart(limits);
    RawClient player(mTcp->Port());
    ASSERT_TRUE(RunUntil({&player}, [&] { return player.frames.size() >= kEntryMessages; }));

    ::testing::internal::CaptureStderr();
    // Connections refused at these times: a line at 0, none until a second later, and that one
    // counts those left out.
    for (const uint64_t atMs : {0, 0, 0, 400, 999, 1000, 1500, 2600}) {
        mNowMs = atMs;
        RawClient refused(mTcp->Port());
        // Waits for each refusal before the time changes, so one refusal belongs to each listed
        // time.
        ASSERT_TRUE(RunUntil({&player, &refused}, [&] { return refused.closed; })) << atMs;
    }
    // The first refusal at 0 prints. Those at 0, 0, 400 and 999 are held back, so the line at 1000
    // counts 4. The one at 1500 is held back again, and the line at 2600 counts 1.
    const std::string why =
        "zelvaran-server: refused a connection from 127.0.0.1: its --per-address limit (1) is reached";
    EXPECT_EQ(LinesOf(::testing::internal::GetCapturedStderr()),
              (std::vector<std::string>{why, why + " (4 more refused since the last such line)",
                                        why + " (1 more refused since the last such line)"}));
    EXPECT_FALSE(player.closed);
}

TEST_F(TcpServerLimitsTest, ARefusalForWantOfSlotsSaysSo)
{
    ConnectionLimits limits;
    // Raised to the total, so one address may fill the server. At that point both limits are
    // reached, and the line must name the slots.
    limits.perAddress = TcpServer::kMaxConnections;
    Restart(limits);
    std::vector<std::unique_ptr<RawClient>> players;
    for (std::size_t i = 0; i < TcpServer::kMaxConnections; ++i)
        players.push_back(std::make_unique<RawClient>(mTcp->Port()));
    // Accepts them all before stderr is captured, so the text holds the refusal alone.
    ASSERT_TRUE(RunUntil({}, [&] { return mTcp->ConnectionCount() == TcpServer::kMaxConnections; }));
    ::testing::internal::CaptureStderr();
    RawClient refused(mTcp->Port());
    ASSERT_TRUE(RunUntil({&refused}, [&] { return refused.closed; }));
    const std::string why = "zelvaran-server: refused a connection from 127.0.0.1: all 256 slots are taken";
    EXPECT_EQ(LinesOf(::testing::internal::GetCapturedStderr()), std::vector<std::string>{why});
}

TEST_F(TcpServerLimitsTest, SilentAndSlowPeersAreClosedWhilePlayersAreServed)
{
    ConnectionLimits limits;
    limits.idleSeconds = 30;
    limits.requestSeconds = 5;
    Restart(limits);
    RawClient silent(mTcp->Port());
    RawClient slow(mTcp->Port());
    RawClient player(mTcp->Port());
    const std::vector<RawClient*> all = {&silent, &slow, &player};
    // Lets all three connect at time 0, so the idle limit runs out at second 30 exactly.
    At(all, 0);
    ASSERT_EQ(mTcp->ConnectionCount(), 3u);

    // The slow peer drips a bet one byte a second; the player asks for a page every ten seconds.
    std::vector<uint8_t> dripped;
    const BET_WRITE bet = SingleBet(1, 1);
    wire::AppendFrame(dripped, 100, SUB_GF_PLACE_BET, &bet, sizeof bet);
    std::size_t pages = 0;
    for (uint64_t second = 0; second <= 40; ++second) {
        SCOPED_TRACE(second);
        // The request limit runs from the first byte at second 0 and further bytes do not extend
        // it, so the peer is cut off at second 5 with its request incomplete.
        if (!slow.closed)
            slow.SendBytes({dripped[second]});
        if (second % 10 == 0) {
            // Sent before the clock moves on and at most ten seconds apart, which keeps the player
            // well inside the 30-second idle limit.
            player.SendFrame(100, SUB_GF_HISTORY_NEXT, nullptr, 0);
            ++pages;
        }
        At(all, second * 1000);
        EXPECT_EQ(slow.closed, second >= 5) << "a request takes at most 5 s from its first byte";
        EXPECT_EQ(silent.closed, second >= 30) << "30 s without a request";
        EXPECT_FALSE(player.closed);
        EXPECT_EQ(Count(player, SUB_GF_HISTORY_PAGE), 1 + pages) << "the entry's page and one per request";
    }
    EXPECT_EQ(mTcp->ConnectionCount(), 1u);
    EXPECT_EQ(mGame->PlayerCount(), 1u);
}

// The fields stand in the order idle seconds, request seconds, connections per address. An empty
// answer means the limits are usable; otherwise the text names the offending one. 257 is one more
// than the server has slots.
TEST(TcpServerLimits, CheckLimitsRefusesWhatCannotWork)
{
    EXPECT_EQ(TcpServer::CheckLimits(ConnectionLimits{}), "");
    struct Case {
        ConnectionLimits limits;
        const char* mentions;
    };
    const Case cases[] = {
        {{0, 10, 16}, "idle"},
        {{86401, 10, 16}, "idle"},
        {{900, 0, 16}, "request"},
        {{900, 10, 0}, "per address"},
        {{900, 10, 257}, "per address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        const std::string problem = TcpServer::CheckLimits(c.limits);
        EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    }
}

// One soak player: bets each period, checks every answer against its own book, claims every
// prize twice and keeps the gold it should have.
class SoakPlayer {
public:
    SoakPlayer(uint16_t port, uint32_t seed) : socket(port), mRandom(seed) {}

    // Handles each frame once and in arrival order; mNext remembers how far the growing list has
    // been read.
    void Handle()
    {
        socket.Pump();
        for (; mNext < socket.frames.size(); ++mNext)
            OnFrame(socket.frames[mNext]);
    }

    // Every request answered and every bet placed drawn and checked.
    bool Settled() const { return mExpected.empty() && !mAwaitingPage && mAccepted.empty(); }

    // Set by the test. The player then places no more batches but still follows draws and claims
    // its prizes.
    bool stopBetting = false;

    RawClient socket;
    PracticeServer::PlayerId id = 0;   // from the nickname, "玩家" and the id
    // The balance the server last reported, or -1 until the scene arrives.
    int64_t gold = -1;
    int64_t startGold = -1;
    int64_t staked = 0;
    // The sum of the amounts the server says it paid; prizes adds up what this player worked out.
    // The two must end equal.
    int64_t credited = 0;
    int64_t prizes = 0;
    int betsAccepted = 0;
    // A refusal is a legitimate answer, not a failure: it takes nothing from the book.
    int batchesRefused = 0;
    // Lets the test body stop the soak, since a failure reported from inside this class does not
    // end the test.
    int failures = 0;

private:
    // One answer still owed. For a claim, won is the prize expected. For a batch it is a progress
    // mark: 0 until the bet is reported placed, then -1 while its gold update is due.
    struct Expected {
        bool isBatch = false;
        std::vector<BET_WRITE> bets;
        int32_t won = 0;
    };

    // A payload of the wrong size yields a zeroed record instead of reading past its end.
    template <typename Record>
    static Record Read(const wire::Frame& frame)
    {
        Record record{};
        if (frame.payload.size() == sizeof record)
            std::memcpy(&record, frame.payload.data(), sizeof record);
        return record;
    }

    void Fail(const char* what)
    {
        ++failures;
        ADD_FAILURE() << what;
    }

    // Draws uniformly over the four kinds and their sub-kinds, staying within the ranges of a
    // sound bet.
    BET_WRITE RandomBet()
    {
        auto pick = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRandom); };
        BET_WRITE bet{};
        switch (pick(0, 3)) {
        case 0:
            bet = SingleBet(pick(1, 10), pick(1, 10));
            break;
        case 1: {
            const ComboTypeInfo& type = kComboTypes[pick(0, kComboTypeCount - 1)];
            std::vector<int> cars = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            // Shuffling all ten and taking the first few gives different cars in random order, as
            // a combination requires.
            std::shuffle(cars.begin(), cars.end(), mRandom);
            // Built without cars, then given one for each place the type names.
            bet = ComboBet(type.bit, {});
            for (int p = 0; p < type.places; ++p)
                bet.comboCars[p] = static_cast<uint8_t>(cars[p]);
            break;
        }
        case 2: {
            const uint16_t kind = static_cast<uint16_t>(pick(0, 2));
            // Dragon against tiger compares a place with its mirror, so it stops at place 5; the
            // other sub-kinds take all ten.
            bet = DragonTigerBet(kind, pick(1, kind == DT_DRAGON_TIGER ? 5 : 10), pick(0, 1));
            break;
        }
        default: {
            const uint16_t kind = static_cast<uint16_t>(pick(0, 2));
            bet = SumBet(kind, kind == SUM_ODD_EVEN ? pick(0, 1) : kind == SUM_RANGE ? pick(0, 2) : pick(6, 27));
            break;
        }
        }
        bet.units = pick(1, 3);
        return bet;
    }

    void PlaceBatch(int32_t period)
    {
        if (stopBetting)
            return;
        // At most a page of bets, so the page after the draw shows every one of them.
        const int count = std::uniform_int_distribution<int>(1, kBetRecordPageRows)(mRandom);
        Expected expected;
        expected.isBatch = true;
        for (int i = 0; i < count; ++i) {
            BET_WRITE bet = RandomBet();
            bet.period = period;
            // The mark on the last bet closes the batch. The server answers a batch as a whole, so
            // one entry is queued for all its bets.
            bet.lastInBatch = i + 1 == count ? 1 : 0;
            socket.SendFrame(100, SUB_GF_PLACE_BET, &bet, sizeof bet);
            bet.lastInBatch = 0;
            expected.bets.push_back(bet);
        }
        mExpected.push_back(std::move(expected));
    }

    // Advances the book by one message. Answers are matched to requests by order alone, against
    // the front of mExpected, so an extra, missing or swapped answer shows up as a failure.
    void OnFrame(const wire::Frame& frame)
    {
        if (frame.mainCmd == 101) {
            const auto scene = Read<CMD_GF_ZLVR_GameScene_C>(frame);
            // The scene sets the starting point from which every later balance is derived.
            gold = startGold = scene.gold;
            // Skips the prefix by its length in bytes, which follows the character set the literal
            // is compiled in.
            id = static_cast<PracticeServer::PlayerId>(std::atoi(scene.nickname + std::strlen("玩家")));
            // Joining in the last second is left out, as the period might close before the batch
            // is in.
            if (scene.periodState == PERIOD_STATE_OPEN && scene.countdown > 1) {
                mBetPeriod = scene.period;
                PlaceBatch(scene.period);
            }
            return;
        }
        switch (frame.subCmd) {
        case SUB_GF_PERIOD_STATE: {
            const auto state = Read<CMD_GF_ZLVR_PeriodState_C>(frame);
            // The period number keeps a repeated open message, or one for the period already bet
            // on at entry, from placing a second batch.
            if (state.periodState == PERIOD_STATE_OPEN && state.period != mBetPeriod) {
                mBetPeriod = state.period;
                PlaceBatch(state.period);
            }
            break;
        }
        case SUB_GF_BET_PLACED:
            if (mExpected.empty() || !mExpected.front().isBatch)
                return Fail("bet placed without a batch");
            // The entry stays at the front of the queue here, because the gold update that follows
            // belongs to it too.
            mAccepted = mExpected.front().bets;
            for (const BET_WRITE& bet : mAccepted)
                staked += BetStake(bet);
            betsAccepted += static_cast<int>(mAccepted.size());
            mExpected.front().won = -1;  // its gold update follows
            break;
        case SUB_GF_GOLD_NOT_ENOUGH:
            if (mExpected.empty() || !mExpected.front().isBatch)
                return Fail("refusal without a batch");
            ++batchesRefused;
            // A refused batch gets no gold update, so its entry goes at once and nothing is
            // staked.
            mExpected.pop_front();
            break;
        case SUB_GF_GOLD_UPDATE_A: {
            const auto update = Read<CMD_GF_ZLVR_UserGold_C>(frame);
            if (mExpected.empty())
                return Fail("gold update nobody asked for");
            // Copied, because the next line destroys the entry at the front.
            const Expected expected = mExpected.front();
            mExpected.pop_front();
            // The -1 is set when the bet is placed; without it the two answers came in the wrong
            // order.
            if (expected.isBatch && expected.won != -1)
                return Fail("gold update before the bet was placed");
            // A claim credits its prize, but never past the gold limit; a second claim nothing.
            const int32_t won = expected.isBatch ? 0 : static_cast<int32_t>(std::min<int64_t>(expected.won, kGoldLimit - gold));
            // The expected amount was taken from the balance before this update. With gold 50000
            // below the limit, a prize of 98000 counts as 50000.
            if (update.won != won)
                Fail("wrong amount won");
            prizes += won;
            credited += update.won;
            gold = update.gold;
            // The balance must follow from the book after each update: 100000000 at the start,
            // 30000 staked and 98000 credited make 100068000.
            if (gold != startGold - staked + credited)
                Fail("gold out of step with the book");
            break;
        }
        case SUB_GF_DRAW_RESULT:
            // Works out the draw's prizes with BetPrize before the server's own messages about it
            // arrive.
            mDraw = Read<GAMENUM>(frame);
            mPeriodPrizes = 0;
            mSettled.clear();
            for (const BET_WRITE& bet : mAccepted) {
                // A draw of another period leaves these bets waiting for their own.
                if (bet.period != mDraw.period)
                    continue;
                mSettled.push_back(bet);
                mPeriodPrizes += BetPrize(bet, mDraw);
            }
            // Emptied once the bets are drawn, which lets Settled become true; the copies in
            // mSettled serve the page check.
            if (!mSettled.empty())
                mAccepted.clear();
            mAwaitingPage = !mSettled.empty();
            break;
        case SUB_GF_WINNING_BETS:
            if (Read<CMD_GF_ZLVR_WinningBets_C>(frame).totalWon != mPeriodPrizes)
                Fail("winning total differs from the bets");
            break;
        case SUB_GF_BET_RECORD_PAGE: {
            // Record pages also come on entry and after a batch; the one that follows a draw with
            // bets of this player is the one checked.
            if (!mAwaitingPage)
                break;
            mAwaitingPage = false;
            const auto page = Read<CMD_GF_ZLVR_BetRecordPage_C>(frame);
            // The newest rows are this draw's bets; older records fill the rest of the page.
            if (page.rowCount != std::min(betsAccepted, kBetRecordPageRows))
                return Fail("settled page lost or gained a bet");
            for (int row = static_cast<int>(mSettled.size()); row < page.rowCount; ++row)
                if (page.result[row] == RECORD_RESULT_NOT_DRAWN || std::to_string(mDraw.period) == page.periodText[row])
                    Fail("an older row looks undrawn or of this draw");
            for (std::size_t row = 0; row < mSettled.size(); ++row) {
                // The page lists the newest bet first, while mSettled is in placing order: with
                // three bets, row 0 is mSettled[2].
                const BET_WRITE& bet = mSettled[mSettled.size() - 1 - row];
                const int64_t prize = BetPrize(bet, mDraw);
                if (page.result[row] != prize || std::to_string(mDraw.period) != page.periodText[row])
                    Fail("settled row differs from its bet");
                if (prize <= 0)
                    continue;
                // Claims twice in a row without waiting. The first must pay the prize and the
                // second nothing, so a double credit is caught by the queue and by the balance.
                for (int attempt = 0; attempt < 2; ++attempt) {
                    // Claims number the rows from 1.
                    CMD_GF_ZLVR_ClaimPrize_S claim{static_cast<int32_t>(row + 1)};
                    socket.SendFrame(100, SUB_GF_CLAIM_PRIZE, &claim, sizeof claim);
                    Expected expected;
                    expected.won = attempt == 0 ? static_cast<int32_t>(prize) : 0;
                    mExpected.push_back(expected);
                }
            }
            break;
        }
        default:
            break;
        }
    }

    std::mt19937 mRandom;
    std::size_t mNext = 0;
    // The last period a batch was considered for; 0 before the first.
    int32_t mBetPeriod = 0;
    std::deque<Expected> mExpected;       // answers still owed, in request order
    std::vector<BET_WRITE> mAccepted;     // the last batch placed
    // The bets of the latest draw, in the order they were placed.
    std::vector<BET_WRITE> mSettled;
    GAMENUM mDraw{};
    int64_t mPeriodPrizes = 0;
    // Set from a draw with bets of this player until the page showing them has been checked.
    bool mAwaitingPage = false;
};

// Six players bet, get drawn and claim side by side until enough bets are in. Then betting stops,
// the outstanding answers are collected and the books are compared.
TEST_F(TcpServerTest, SoakOfThousandsOfBetsLosesAndDoublesNothing)
{
    constexpr int kPlayers = 6;
    constexpr int kTargetBets = 3000;
    std::vector<std::unique_ptr<SoakPlayer>> players;
    // Different seeds, so the players do not place the same bets.
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(std::make_unique<SoakPlayer>(mTcp->Port(), 100 + i));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto total = [&] {
        int bets = 0;
        for (const auto& p : players)
            bets += p->betsAccepted;
        return bets;
    };
    bool stopping = false;
    for (;;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "soak ran out of time at " << total() << " bets";
        // Once enough bets are in, let the clock run only until every answer has come.
        stopping = stopping || total() >= kTargetBets;
        for (auto& p : players)
            p->stopBetting = stopping;
        // Every player must be settled in the same pass, and that counts only after betting has
        // stopped; before then a moment without open answers means nothing.
        bool settled = true;
        for (const auto& p : players)
            settled = settled && p->Settled();
        if (stopping && settled)
            break;
        // Small virtual steps: a 2-second open phase lasts 40 passes, which gives requests and
        // answers time to cross within a period.
        mNowMs += 50;
        mTcp->Poll(0);
        for (auto& p : players) {
            p->Handle();
            ASSERT_FALSE(p->socket.closed);
            // Stops at the first discrepancy, before later messages pile further mismatches on top
            // of it.
            ASSERT_EQ(p->failures, 0);
        }
    }
    int64_t prizes = 0;
    for (const auto& p : players) {
        EXPECT_EQ(p->gold, p->startGold - p->staked + p->credited);
        EXPECT_EQ(p->credited, p->prizes) << "every prize credited exactly once";
        // The game is asked directly, so the last balance sent over the wire is checked against
        // what the server really holds.
        EXPECT_EQ(mGame->Gold(p->id), p->gold) << "the server's book agrees";
        prizes += p->prizes;
    }
    EXPECT_GE(total(), kTargetBets);
    // Makes sure some prizes were claimed, without which the equalities above would prove little.
    EXPECT_GT(prizes, 0);
    EXPECT_EQ(mGame->PlayerCount(), static_cast<std::size_t>(kPlayers));
}

}  // namespace
}  // namespace server
