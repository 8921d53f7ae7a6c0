#pragma once

// PracticeServer: the stand-in game server that the client plays against, in-process or behind
// the TCP listener. It keeps the period clock, the draws and every player's gold and bet records,
// and answers the client's requests (main command 100, sub-commands 23..30) with the records the
// client expects. Nothing here blocks or reads a clock: the owner passes the time to Advance and
// the requests to Receive; every message for a player goes out through that player's sink, at
// once, in order. Single-threaded; a sink must not call back into the server.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/Protocol.h"
#include "common/Framing.h"

namespace server {

class PracticeServer {
public:
    struct Options {
        uint32_t openSeconds = 60;       // betting open
        uint32_t closedSeconds = 35;     // betting closed; the draw falls inside
        uint32_t drawDelaySeconds = 2;   // from the close to the draw, below closedSeconds
        uint32_t seed = 0;
        bool seedSet = false;            // false: seeded from std::random_device
        int32_t startGold = 10000000;    // gold of a player entering, 0..2,000,000,000
    };

    // Receives one message for a player: main command, sub-command, payload.
    using Sink = std::function<void(uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)>;
    using PlayerId = uint32_t;

    // Limits that bound the memory of the server and of each player.
    static constexpr std::size_t kRecordLimit = 1100;   // bet records kept per player (100 pages)
    static constexpr std::size_t kDrawLimit = 1100;     // past draws kept (100 pages)
    static constexpr std::size_t kBatchLimit = 100;     // records in one place-bets batch
    static constexpr int32_t kFirstPeriod = 1;          // of the draws made before the first period opens
    static constexpr int kEntryDraws = 10;              // history entries sent on entering

    // Empty when the options are usable, else a one-line reason.
    static std::string CheckOptions(const Options& options);

    // Precondition: CheckOptions(options) is empty. The clock starts at the first Advance.
    explicit PracticeServer(const Options& options);

    // A player enters: the scene record, the last ten draws, the first past-draw page and the
    // first bet-record page go to the sink before this returns.
    PlayerId AddPlayer(Sink sink);
    void RemovePlayer(PlayerId id);

    // One request of a player. Records of the wrong size or with unsound fields are dropped.
    void Receive(PlayerId id, uint16_t mainCmd, uint16_t subCmd, const uint8_t* data, std::size_t size);

    // Moves the clock to nowMs (never backwards): closes, draws and opens periods that fall due,
    // and sends the period state once a second.
    void Advance(uint64_t nowMs);

    // Time of the next event Advance acts on (for a listener's poll time-out).
    uint64_t NextEventMs() const;

    int32_t Period() const { return mPeriod; }
    int32_t PeriodState() const { return mState; }
    std::size_t PlayerCount() const { return mPlayers.size(); }
    // Gold of a player, or -1 for an unknown id.
    int64_t Gold(PlayerId id) const;
    // Bets a player has had accepted and charged (placed or chased), or 0 for an unknown id.
    uint64_t BetsAccepted(PlayerId id) const;

private:
    struct BetRecord {
        uint64_t id = 0;
        BET_WRITE bet{};         // canonical; period is the period it was placed for
        int32_t result = RECORD_RESULT_NOT_DRAWN;
        // Its texts, made once when it is placed: pages are sent far more often than bets.
        char betText[64] = {};
        char amountText[16] = {};
        char periodText[16] = {};
    };

    struct Player {
        Sink sink;
        char nickname[32] = {};
        int64_t gold = 0;
        std::deque<BetRecord> records;        // newest first
        std::size_t undrawn = 0;              // records of the current period
        uint64_t nextRecordId = 1;
        int recordPage = 1;
        int historyPage = 1;
        uint64_t shownRecordIds[kBetRecordPageRows] = {};   // rows of the bet-record page last sent
        int shownRows = 0;
        std::vector<BET_WRITE> batch;         // sound records of the open place-bets batch
        bool batchOverflow = false;
    };

    void Send(Player& player, uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size);
    template <typename Record>
    void SendGame(Player& player, uint16_t subCmd, const Record& record)
    {
        Send(player, wire::kMainGame, subCmd, &record, static_cast<uint16_t>(sizeof record));
    }

    void OnPlaceBet(Player& player, const BET_WRITE& bet);
    void OnChaseBet(Player& player, const BET_WRITE& bet);
    void OnClaim(Player& player, int32_t keyid);
    void OnQueryChase(Player& player);
    bool IsBetForOpenPeriod(const BET_WRITE& bet) const;
    // Charges and records sound bets as one batch; answers the player.
    void PlaceBatch(Player& player, const std::vector<BET_WRITE>& bets);

    void SendGold(Player& player, int32_t won);
    void SendBetRecordPage(Player& player);
    void SendHistoryPage(Player& player, bool hideCurrentDraw);
    void SendPeriodState();
    int BetRecordPages(const Player& player) const;
    int HistoryPages() const;
    int32_t SecondsLeft() const;

    uint64_t PhaseLengthMs() const;
    void EndPhase();
    void Draw();
    GAMENUM MakeDraw(int32_t period);

    Options mOptions;
    std::mt19937 mRandom;
    std::map<PlayerId, Player> mPlayers;
    PlayerId mNextPlayer = 1;
    std::deque<GAMENUM> mDraws;               // newest first

    int32_t mPeriod = 0;
    int32_t mState = PERIOD_STATE_OPEN;
    bool mDrawn = false;                      // the current period's draw is made
    bool mClockStarted = false;
    uint64_t mNowMs = 0;
    uint64_t mPhaseStartMs = 0;
    uint32_t mTicks = 0;                      // once-a-second states sent in this phase
};

}  // namespace server
