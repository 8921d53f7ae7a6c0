/*
 * Plays the server side of a car-race betting game on a clock supplied by its caller. Advance
 * moves time: it alternates open and closed phases, makes the draw inside the closed one and
 * pushes news to the players through their sinks. Receive takes client messages, gathers bets into
 * batches, charges them, and serves pages and claims. Draws and each player's records are kept
 * newest first, and the first undrawn records are the bets that Draw still has to settle.
 * NextEventMs tells the caller when Advance next has work.
 */
#include "server/PracticeServer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "server/Settlement.h"

namespace server {
namespace {

constexpr uint16_t kSceneStatus = 100;
constexpr uint64_t kSecondMs = 1000;
constexpr uint32_t kMaxPhaseSeconds = 86400;

// value in decimal and then suffix, NUL-terminated and cut to fit; text starts zeroed.
template <std::size_t N>
void WriteNumber(char (&text)[N], int32_t value, const char* suffix)
{
    // std::to_chars writes no terminator. At most N - 1 characters are written in total, so the
    // last zero of the zeroed text ends the string: 12 with the suffix 注 becomes "12注".
    char* end = std::to_chars(text, text + N - 1, value).ptr;
    std::strncpy(end, suffix, static_cast<std::size_t>(text + N - 1 - end));
}

int PagesOf(std::size_t items, int perPage)
{
    // Rounds up: 20 items at 10 a page make 2 pages, 21 make 3. No items still count as one page,
    // which keeps the upper bound of the callers' std::clamp from falling below 1.
    return std::max(1, static_cast<int>((items + perPage - 1) / perPage));
}

// The leading bet fields of a chase record sit at BET_WRITE's own offsets, shifted by its header.
static_assert(offsetof(CMD_GF_ZLVR_UserBetRecord_C, pad113) - offsetof(CMD_GF_ZLVR_UserBetRecord_C, kind)
              == offsetof(BET_WRITE, reserved));

}  // namespace

// Returns the reason for a refusal, or an empty string when the options are accepted.
std::string PracticeServer::CheckOptions(const Options& options)
{
    if (options.openSeconds < 1 || options.openSeconds > kMaxPhaseSeconds)
        return "the open period must last 1.." + std::to_string(kMaxPhaseSeconds) + " seconds";
    if (options.closedSeconds < 1 || options.closedSeconds > kMaxPhaseSeconds)
        return "the closed period must last 1.." + std::to_string(kMaxPhaseSeconds) + " seconds";
    // With a closed period of 10 seconds a delay of 9 is accepted and 10 is refused. A delay
    // beyond the closed period would let EndPhase open the next period with no draw made. A delay
    // of 0 draws at the moment of closing.
    if (options.drawDelaySeconds >= options.closedSeconds)
        return "the draw must come before the closed period ends";
    if (options.startGold < 0 || options.startGold > kGoldLimit)
        return "the starting gold must be 0..2000000000";
    return {};
}

// The history takes its numbers from the same generator as the later draws, so with a fixed seed
// the first live draw also depends on kEntryDraws. std::random_device is used only when no seed
// was set.
PracticeServer::PracticeServer(const Options& options)
    : mOptions(options), mRandom(options.seedSet ? options.seed : std::random_device{}())
{
    // Draws of earlier periods, so that a player entering sees a history at once.
    for (int k = 0; k < kEntryDraws; ++k)
        mDraws.push_front(MakeDraw(kFirstPeriod + k));
    mPeriod = kFirstPeriod + kEntryDraws;
}

// The sink is called before this returns, so the new player's messages arrive before the caller
// knows the id. The scene goes first, then the single draws, then the two pages.
PracticeServer::PlayerId PracticeServer::AddPlayer(Sink sink)
{
    const PlayerId id = mNextPlayer++;
    Player& player = mPlayers[id];
    player.sink = std::move(sink);
    player.gold = mOptions.startGold;
    std::snprintf(player.nickname, sizeof player.nickname, "玩家%u", id);

    CMD_GF_ZLVR_GameScene_C scene{};
    std::memcpy(scene.nickname, player.nickname, sizeof scene.nickname);
    scene.gold = static_cast<int32_t>(player.gold);
    scene.period = mPeriod;
    scene.countdown = SecondsLeft();
    scene.periodState = mState;
    Send(player, wire::kMainScene, kSceneStatus, &scene, sizeof scene);

    const int entries = static_cast<int>(std::min<std::size_t>(kEntryDraws, mDraws.size()));
    // Index 0 is the newest draw, so counting down sends the history oldest first.
    for (int k = entries - 1; k >= 0; --k) {
        GAMENUM draw = mDraws[k];
        draw.shown = 1;
        SendGame(player, SUB_GF_HISTORY_RESULT, draw);
    }
    SendHistoryPage(player, false);
    SendBetRecordPage(player);
    return id;
}

void PracticeServer::RemovePlayer(PlayerId id)
{
    mPlayers.erase(id);
}

// An unknown player gives -1, which cannot be mistaken for an empty purse.
int64_t PracticeServer::Gold(PlayerId id) const
{
    const auto it = mPlayers.find(id);
    return it == mPlayers.end() ? -1 : it->second.gold;
}

uint64_t PracticeServer::BetsAccepted(PlayerId id) const
{
    // Record ids count up from 1, one per bet charged.
    const auto it = mPlayers.find(id);
    return it == mPlayers.end() ? 0 : it->second.nextRecordId - 1;
}

// A player without a sink still plays; only the messages are skipped. The data points at the
// sender's local variables, so a sink must copy what it wants to keep. It runs while the sender
// holds a reference to the player, so it must not remove that player.
void PracticeServer::Send(Player& player, uint16_t mainCmd, uint16_t subCmd, const void* data, uint16_t size)
{
    if (player.sink)
        player.sink(mainCmd, subCmd, data, size);
}

// Messages from unknown players, with other commands or of the wrong size are dropped without an
// answer. A payload must have exactly the size of its structure and is copied into a local one, so
// the incoming bytes need no particular alignment.
void PracticeServer::Receive(PlayerId id, uint16_t mainCmd, uint16_t subCmd, const uint8_t* data,
                             std::size_t size)
{
    const auto it = mPlayers.find(id);
    if (it == mPlayers.end() || mainCmd != wire::kMainGame)
        return;
    Player& player = it->second;
    switch (subCmd) {
    case SUB_GF_PLACE_BET:
    case SUB_GF_CHASE_BET: {
        if (size != sizeof(BET_WRITE))
            return;
        BET_WRITE bet;
        std::memcpy(&bet, data, sizeof bet);
        if (subCmd == SUB_GF_PLACE_BET)
            OnPlaceBet(player, bet);
        else
            OnChaseBet(player, bet);
        return;
    }
    case SUB_GF_CLAIM_PRIZE: {
        if (size != sizeof(CMD_GF_ZLVR_ClaimPrize_S))
            return;
        CMD_GF_ZLVR_ClaimPrize_S claim;
        std::memcpy(&claim, data, sizeof claim);
        OnClaim(player, claim.keyid);
        return;
    }
    case SUB_GF_BET_RECORD_PREV:
    case SUB_GF_BET_RECORD_NEXT:
        if (size != 0)
            return;
        // At either end the clamp keeps the page, and the same page is sent again.
        player.recordPage = std::clamp(player.recordPage + (subCmd == SUB_GF_BET_RECORD_NEXT ? 1 : -1), 1,
                                       BetRecordPages(player));
        SendBetRecordPage(player);
        return;
    case SUB_GF_HISTORY_PREV:
    case SUB_GF_HISTORY_NEXT:
        if (size != 0)
            return;
        player.historyPage = std::clamp(player.historyPage + (subCmd == SUB_GF_HISTORY_NEXT ? 1 : -1), 1,
                                        HistoryPages());
        SendHistoryPage(player, true);
        return;
    case SUB_GF_QUERY_CHASE:
        if (size == 0)
            OnQueryChase(player);
        return;
    default:
        return;
    }
}

// Both tests are needed: the period number stays the same after closing, and a late bet may still
// name the period before.
bool PracticeServer::IsBetForOpenPeriod(const BET_WRITE& bet) const
{
    return mState == PERIOD_STATE_OPEN && bet.period == mPeriod;
}

// Bets gather until one arrives with lastInBatch 1: three bets marked 0, 0, 1 are placed and paid
// for together. A value above 1 neither adds a bet nor ends the batch.
void PracticeServer::OnPlaceBet(Player& player, const BET_WRITE& bet)
{
    if (bet.lastInBatch <= 1 && IsSoundBet(bet) && IsBetForOpenPeriod(bet)) {
        if (player.batch.size() < kBatchLimit)
            player.batch.push_back(CanonicalBet(bet));
        else
            player.batchOverflow = true;
    }
    // An unsound last record is dropped, but it still ends its batch: the sound ones before it
    // are placed rather than merged into the next batch.
    if (bet.lastInBatch != 1)
        return;
    // A batch that outgrew kBatchLimit is given up whole instead of being placed in part.
    if (!player.batchOverflow)
        PlaceBatch(player, player.batch);
    // Cleared, not released: the next batch reuses the room.
    player.batch.clear();
    player.batchOverflow = false;
}

void PracticeServer::OnChaseBet(Player& player, const BET_WRITE& bet)
{
    // A chase bet names no period (0): it is for the one open now.
    BET_WRITE forNow = bet;
    if (forNow.period == 0)
        forNow.period = mPeriod;
    if (!IsSoundBet(forNow) || !IsBetForOpenPeriod(forNow))
        return;
    // Placed at once as a batch of one, so it leaves a batch the player is still sending
    // untouched.
    PlaceBatch(player, {CanonicalBet(forNow)});
}

// Places all the bets or none: stakes of 100 and 200 against 250 gold charge nothing and answer
// with SUB_GF_GOLD_NOT_ENOUGH. An empty batch, or one that would push the undrawn bets over
// kRecordLimit, is dropped without a message. That limit is also what lets the trimming below stop
// at undrawn records and still keep the list in bounds.
void PracticeServer::PlaceBatch(Player& player, const std::vector<BET_WRITE>& bets)
{
    if (bets.empty() || player.undrawn + bets.size() > kRecordLimit)
        return;
    int64_t cost = 0;
    for (const BET_WRITE& bet : bets)
        cost += BetStake(bet);
    if (cost > player.gold) {
        Send(player, wire::kMainGame, SUB_GF_GOLD_NOT_ENOUGH, nullptr, 0);
        return;
    }
    player.gold -= cost;
    for (const BET_WRITE& bet : bets) {
        // Added at the front, so the last bet of a batch becomes record 0.
        BetRecord& record = player.records.emplace_front();
        record.id = player.nextRecordId++;
        record.bet = bet;
        FormatBetText(bet, record.betText);
        WriteNumber(record.amountText, bet.units, "注");
        WriteNumber(record.periodText, bet.period, "");
    }
    // Has to grow together with the list, because Draw settles exactly the first undrawn records.
    player.undrawn += bets.size();
    // Only drawn records are dropped: an undrawn bet always keeps its stake's record.
    while (player.records.size() > kRecordLimit && player.records.back().result != RECORD_RESULT_NOT_DRAWN)
        player.records.pop_back();
    Send(player, wire::kMainGame, SUB_GF_BET_PLACED, nullptr, 0);
    SendGold(player, 0);
    SendBetRecordPage(player);
}

// The keyid is a row of the page sent last, counted from 1, not a record id. It is resolved
// through the ids remembered by SendBetRecordPage. A row in range always gets the gold and the
// page in answer, with 0 won when there was nothing to collect.
void PracticeServer::OnClaim(Player& player, int32_t keyid)
{
    if (keyid < 1 || keyid > kBetRecordPageRows)
        return;
    int32_t won = 0;
    if (keyid <= player.shownRows) {
        const uint64_t id = player.shownRecordIds[keyid - 1];
        const auto it = std::find_if(player.records.begin(), player.records.end(),
                                     [id](const BetRecord& record) { return record.id == id; });
        // A positive result is a prize not yet collected; marking it claimed overwrites the
        // amount.
        if (it != player.records.end() && it->result > 0) {
            // Gold stays within the limit; the part of a prize above it is not credited.
            won = static_cast<int32_t>(std::min<int64_t>(it->result, std::max<int64_t>(0, kGoldLimit - player.gold)));
            // With room for 100 below the limit and a prize of 300, the player gets 100 and the
            // record still becomes claimed.
            player.gold += won;
            it->result = RECORD_RESULT_CLAIMED;
        }
    }
    SendGold(player, won);
    SendBetRecordPage(player);
}

// Sends one message for each record, newest first and without paging. A player without records
// gets a single message tagged CHASE_RECORD_NONE.
void PracticeServer::OnQueryChase(Player& player)
{
    if (player.records.empty()) {
        CMD_GF_ZLVR_UserBetRecord_C none{};
        none.tag = CHASE_RECORD_NONE;
        SendGame(player, SUB_GF_CHASE_RECORD, none);
        return;
    }
    for (const BetRecord& record : player.records) {
        CMD_GF_ZLVR_UserBetRecord_C out{};
        // Copies the run of fields from kind up to the reserved part in one go, which relies on
        // the matching layouts asserted near the top.
        std::memcpy(&out.kind, &record.bet, offsetof(BET_WRITE, reserved));
        SendGame(player, SUB_GF_CHASE_RECORD, out);
    }
}

void PracticeServer::SendGold(Player& player, int32_t won)
{
    CMD_GF_ZLVR_UserGold_C gold{};
    // The narrowing holds as long as gold stays within kGoldLimit: CheckOptions bounds the
    // starting amount and OnClaim caps what is added.
    gold.gold = static_cast<int32_t>(player.gold);
    gold.won = won;
    SendGame(player, SUB_GF_GOLD_UPDATE_A, gold);
}

int PracticeServer::BetRecordPages(const Player& player) const
{
    return PagesOf(player.records.size(), kBetRecordPageRows);
}

int PracticeServer::HistoryPages() const
{
    return PagesOf(mDraws.size(), kHistoryPageDraws);
}

void PracticeServer::SendBetRecordPage(Player& player)
{
    static_assert(sizeof(BetRecord::betText) == sizeof(CMD_GF_ZLVR_BetRecordPage_C::betText[0])
                  && sizeof(BetRecord::amountText) == sizeof(CMD_GF_ZLVR_BetRecordPage_C::amountText[0])
                  && sizeof(BetRecord::periodText) == sizeof(CMD_GF_ZLVR_BetRecordPage_C::periodText[0])
                  && sizeof(BetRecord::betText) == sizeof(CMD_GF_ZLVR_WinningBets_C::betText[0])
                  && sizeof(BetRecord::amountText) == sizeof(CMD_GF_ZLVR_WinningBets_C::countText[0]),
                  "a record's texts are copied whole into the pages");
    // Clamped again here because the list may have changed since the page number was chosen.
    player.recordPage = std::clamp(player.recordPage, 1, BetRecordPages(player));
    CMD_GF_ZLVR_BetRecordPage_C page{};
    page.page = player.recordPage;
    const std::size_t first = static_cast<std::size_t>(player.recordPage - 1) * kBetRecordPageRows;
    // With 10 rows a page and 23 records, page 3 starts at 20 and has 3 rows. The inner minimum
    // keeps the unsigned subtraction from wrapping.
    const int rows = static_cast<int>(
        std::min<std::size_t>(kBetRecordPageRows, player.records.size() - std::min(first, player.records.size())));
    for (int i = 0; i < rows; ++i) {
        const BetRecord& record = player.records[first + i];
        page.result[i] = record.result;
        std::memcpy(page.betText[i], record.betText, sizeof page.betText[i]);
        std::memcpy(page.amountText[i], record.amountText, sizeof page.amountText[i]);
        std::memcpy(page.periodText[i], record.periodText, sizeof page.periodText[i]);
        // Remembered for OnClaim. Entries beyond shownRows are left over from earlier pages and
        // must not be read.
        player.shownRecordIds[i] = record.id;
    }
    page.rowCount = static_cast<uint8_t>(rows);
    player.shownRows = rows;
    SendGame(player, SUB_GF_BET_RECORD_PAGE, page);
}

// AddPlayer passes false and so shows every draw, while a page asked for by the player passes
// true.
void PracticeServer::SendHistoryPage(Player& player, bool hideCurrentDraw)
{
    player.historyPage = std::clamp(player.historyPage, 1, HistoryPages());
    CMD_GF_ZLVR_HistoryPage_C page{};
    page.page = player.historyPage;
    const std::size_t first = static_cast<std::size_t>(player.historyPage - 1) * kHistoryPageDraws;
    const int count = static_cast<int>(
        std::min<std::size_t>(kHistoryPageDraws, mDraws.size() - std::min(first, mDraws.size())));
    for (int i = 0; i < count; ++i) {
        page.draws[i] = mDraws[first + i];
        // Until the next period opens the client is still racing towards this draw: a page asked
        // for meanwhile keeps its order hidden, as the client's own history does.
        const bool racing = hideCurrentDraw && mDrawn && page.draws[i].period == mPeriod;
        // mDrawn stays set through the next open phase, but mPeriod has moved on by then, so the
        // draw is shown from that point.
        page.draws[i].shown = racing ? 0 : 1;
    }
    page.count = static_cast<uint16_t>(count);
    SendGame(player, SUB_GF_HISTORY_PAGE, page);
}

void PracticeServer::SendPeriodState()
{
    CMD_GF_ZLVR_PeriodState_C state{};
    state.periodState = mState;
    state.period = mPeriod;
    state.countdown = SecondsLeft();
    for (auto& entry : mPlayers)
        SendGame(entry.second, SUB_GF_PERIOD_STATE, state);
}

uint64_t PracticeServer::PhaseLengthMs() const
{
    return kSecondMs * (mState == PERIOD_STATE_OPEN ? mOptions.openSeconds : mOptions.closedSeconds);
}

// Counts from mNowMs, the time of the event being handled, and rounds up: 8500 ms left are
// reported as 9. Before the clock starts it gives the full phase length.
int32_t PracticeServer::SecondsLeft() const
{
    const uint64_t length = PhaseLengthMs();
    if (!mClockStarted)
        return static_cast<int32_t>(length / kSecondMs);
    const uint64_t end = mPhaseStartMs + length;
    const uint64_t left = end > mNowMs ? end - mNowMs : 0;
    return static_cast<int32_t>((left + kSecondMs - 1) / kSecondMs);
}

// The earliest of the phase end, the next whole second and a draw still to come. Before the clock
// starts it is 0, meaning that Advance can be called at once.
uint64_t PracticeServer::NextEventMs() const
{
    if (!mClockStarted)
        return 0;
    uint64_t next = mPhaseStartMs + PhaseLengthMs();
    const uint64_t tick = mPhaseStartMs + (mTicks + 1) * kSecondMs;
    next = std::min(next, tick);
    if (mState == PERIOD_STATE_CLOSED && !mDrawn)
        next = std::min(next, mPhaseStartMs + mOptions.drawDelaySeconds * kSecondMs);
    return next;
}

// The first call only starts the clock, and a time earlier than the last one is ignored. After
// that, each turn of the loop handles the earliest event due, so a late call catches up in the
// right order. With 5 closed seconds and a draw delay of 3, the order is ticks at 1 and 2, the
// draw at 3, ticks at 3 and 4, and the phase end at 5.
void PracticeServer::Advance(uint64_t nowMs)
{
    if (!mClockStarted) {
        mClockStarted = true;
        mPhaseStartMs = nowMs;
        mNowMs = nowMs;
        return;
    }
    if (nowMs < mNowMs)
        return;
    for (;;) {
        const uint64_t end = mPhaseStartMs + PhaseLengthMs();
        const uint64_t tick = mPhaseStartMs + (mTicks + 1) * kSecondMs;
        // The second that falls on the phase end is no tick, since EndPhase sends the state
        // itself.
        const bool tickPending = tick < end;
        const uint64_t draw = mPhaseStartMs + mOptions.drawDelaySeconds * kSecondMs;
        if (mState == PERIOD_STATE_CLOSED && !mDrawn && draw <= nowMs && (!tickPending || draw <= tick)) {
            // Set to the moment of the event and not to nowMs, so that countdowns and the next
            // phase's start are exact even when the call comes late.
            mNowMs = draw;
            Draw();
            continue;
        }
        if (tickPending && tick <= nowMs) {
            ++mTicks;
            // After a jump of the clock only the newest second (or the change that ends the
            // phase) is worth sending.
            const bool superseded = tick + kSecondMs <= nowMs;
            if (!superseded) {
                mNowMs = tick;
                SendPeriodState();
            }
            continue;
        }
        if (end <= nowMs) {
            mNowMs = end;
            EndPhase();
            continue;
        }
        break;
    }
    mNowMs = nowMs;
}

// The new phase starts at the exact end of the old one, so late calls do not add up to a drift.
// The period number changes only on opening, so the draw in the closed phase still belongs to the
// bets just taken.
void PracticeServer::EndPhase()
{
    mPhaseStartMs = mNowMs;
    mTicks = 0;
    if (mState == PERIOD_STATE_OPEN) {
        mState = PERIOD_STATE_CLOSED;
        mDrawn = false;
        // A batch still open at the close was for a period that takes no more bets.
        for (auto& entry : mPlayers) {
            entry.second.batch.clear();
            entry.second.batchOverflow = false;
        }
    } else {
        ++mPeriod;
        mState = PERIOD_STATE_OPEN;
    }
    SendPeriodState();
}

// Settles every player's waiting bets against one new draw. Prizes are only written into the
// records here; gold is credited later by OnClaim.
void PracticeServer::Draw()
{
    const GAMENUM draw = MakeDraw(mPeriod);
    mDraws.push_front(draw);
    if (mDraws.size() > kDrawLimit)
        mDraws.pop_back();
    mDrawn = true;

    // The kept draw stays marked as shown, while the copy sent to the players has the mark
    // cleared.
    GAMENUM announced = draw;
    announced.shown = 0;
    for (auto& entry : mPlayers) {
        Player& player = entry.second;
        CMD_GF_ZLVR_WinningBets_C winnings{};
        int64_t total = 0;
        int rows = 0;
        // The undrawn records lead the list; settle them oldest first, the order they were placed.
        const bool hadBets = player.undrawn > 0;
        // Runs from undrawn - 1 down to 0: with 3 waiting bets it visits records 2, 1, 0.
        for (std::size_t k = player.undrawn; k-- > 0;) {
            BetRecord& record = player.records[k];
            const int64_t prize = BetPrize(record.bet, draw);
            record.result = static_cast<int32_t>(prize);
            if (prize <= 0)
                continue;
            // Prizes beyond the table's last row still count towards the total.
            total += prize;
            if (rows < kWinningBetsRows) {
                std::memcpy(winnings.betText[rows], record.betText, sizeof winnings.betText[rows]);
                std::memcpy(winnings.countText[rows], record.amountText, sizeof winnings.countText[rows]);
                std::snprintf(winnings.amountText[rows], sizeof winnings.amountText[rows], "%lld",
                              static_cast<long long>(prize));
                ++rows;
            }
        }
        player.undrawn = 0;
        winnings.totalWon = static_cast<int32_t>(std::min(total, kGoldLimit));
        SendGame(player, SUB_GF_DRAW_RESULT, announced);
        // Every player gets a table, so the podium never shows an earlier draw's winnings.
        SendGame(player, SUB_GF_WINNING_BETS, winnings);
        if (hadBets)
            SendBetRecordPage(player);
    }
}

// Starts from 1, 2, 3 and so on and only swaps, so each car appears exactly once; order[p] holds
// the car at place p + 1.
GAMENUM PracticeServer::MakeDraw(int32_t period)
{
    GAMENUM draw{};
    for (int p = 0; p < kCars; ++p)
        draw.order[p] = p + 1;
    // Fisher-Yates with an unbiased pick, so that a seed gives the same draws everywhere.
    for (int i = kCars - 1; i > 0; --i) {
        const uint32_t bound = static_cast<uint32_t>(i + 1);
        // Values from limit upwards are thrown away, because a plain remainder would favour small
        // numbers. For bound 10 the limit is 4294967290, which leaves each remainder 429496729
        // values.
        const uint32_t limit = std::numeric_limits<uint32_t>::max() - std::numeric_limits<uint32_t>::max() % bound;
        uint32_t value = 0;
        do {
            value = static_cast<uint32_t>(mRandom());
        } while (value >= limit);
        // The pick may be position i itself, which leaves that car where it is; excluding it would
        // rule out some orders.
        std::swap(draw.order[i], draw.order[value % bound]);
    }
    draw.period = period;
    draw.shown = 1;
    return draw;
}

}  // namespace server
