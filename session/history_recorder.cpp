// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/history_recorder.h"

#include <ctime>

namespace kivra {

// Formats the moment in local time with strftime's %z offset; the 40-character buffer leaves room
// for the 24 characters of the result.
std::string historyTime(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // Example: a text ending "+0100" gets a colon two characters before its end, giving "+01:00";
    // a text too short, or with no sign five characters from its end, is kept as strftime wrote
    // it.
    std::string s(text, n);
    // %z gives +0100; ISO 8601 as most readers want it has +01:00.
    if (s.size() >= 5 && (s[s.size() - 5] == '+' || s[s.size() - 5] == '-')) s.insert(s.size() - 2, ":");
    return s;
}

HistoryRecorder::HistoryRecorder(HistoryStore* store, Clock clock) : store_(store), clock_(std::move(clock)) {}

std::string HistoryRecorder::now() const { return historyTime(clock_()); }

// Choosing a slot forgets the game in play, so later events find no current game until the next
// paid spin; with no store or no stored text the history starts empty.
void HistoryRecorder::slotChanged(int slot) {
    slot_ = slot;
    playing_ = false;
    history_ = {};
    problems_.clear();
    if (!store_) return;
    const std::optional<std::string> text = store_->read(slot);
    if (!text) return;
    HistoryRead read = historyFromJson(*text);
    history_ = std::move(read.history);
    problems_ = std::move(read.problems);
}

// Memory is cleared even when the store's remove fails; with no store, or before a slot is chosen,
// nothing can be stored, so it reports true.
bool HistoryRecorder::detailsDeleted() {
    history_ = {};
    problems_.clear();
    playing_ = false;
    return !store_ || slot_ == 0 || store_->remove(slot_);
}

// Only positive amounts count; they wait in coinssince until paidSpinSettled moves them into the
// next game's coinsin.
void HistoryRecorder::coinsInserted(i32 coins) {
    if (coins > 0) history_.coinssince += coins;
}

// Only a game recorded since the last slot change or deletion is returned, so games read from the
// store are never continued.
GameRecord* HistoryRecorder::current() {
    if (!playing_ || history_.games.empty()) return nullptr;
    return &history_.games.front();
}

// Called after every change, so a save at any moment stores figures that match the credit.
// Example: creditbefore 100, stake 25, feature total so far 40 gives creditafter 115.
void HistoryRecorder::settle(GameRecord& game) {
    game.creditafter = game.creditbefore - game.stake + game.owed();
    game.finished = game.settled();
}

namespace {

SpinRecord spinRecord(const Bet& bet, const Reels& reels, const SpinResult& result) {
    SpinRecord spin;
    for (int r = 1; r <= kReelCount; ++r) {
        spin.stops[r - 1] = reels.currentstop[r];
        spin.held[r - 1] = r >= 2 && r <= 4 && reels.held[r] > 0;
    }
    spin.multiplier = result.multiplier;
    spin.paidlines = paidLinesOf(result, bet);
    spin.scatters = result.scattercount;
    spin.scatterpay = scatterPayOf(result.scattercount, bet);
    spin.win = result.spinwin;
    return spin;
}

}  // namespace

// Three or more SCATTERs open a feature whose total starts at the paid spin's win, and its empty
// `taken` keeps the game unfinished. The new game goes first and anything beyond kHistoryGames is
// dropped from the end.
void HistoryRecorder::paidSpinSettled(const PlayerRecord& record, const Bet& bet, const Reels& reels,
                                      const SpinResult& result, i32 creditBefore) {
    GameRecord game;
    game.time = now();
    game.player = record.playername;
    game.machinepay = record.machinepay;
    game.lines = bet.linesplayed;
    game.betperline = bet.betperline;
    game.stake = bet.stake();
    game.creditbefore = creditBefore;
    game.coinsin = history_.coinssince;
    game.spin = spinRecord(bet, reels, result);
    if (result.scattercount >= 3) game.feature = FeatureRecord{{}, {}, result.spinwin, {}};
    settle(game);
    history_.coinssince = 0;
    history_.games.insert(history_.games.begin(), std::move(game));
    if (history_.games.size() > kHistoryGames) history_.games.resize(kHistoryGames);
    playing_ = true;
}

// `after` is the number of free spins played so far, 0 for the throw the paid spin brought;
// nothing is recorded once the feature is taken.
void HistoryRecorder::diceThrown(const DiceThrow& dice) {
    GameRecord* game = current();
    if (!game || !game->feature || !game->feature->taken.empty()) return;
    DiceRecord record;
    for (int i = 1; i <= 6; ++i) record.faces[i - 1] = dice.dicevalue[i];
    record.after = static_cast<int>(game->feature->spins.size());
    game->feature->throws.push_back(record);
}

// The result's spinwin already includes the multiplier, so the total and creditafter grow by each
// free spin's full win.
void HistoryRecorder::freeSpinSettled(const Bet& bet, const Reels& reels, const SpinResult& result) {
    GameRecord* game = current();
    if (!game || !game->feature || !game->feature->taken.empty()) return;
    game->feature->spins.push_back(spinRecord(bet, reels, result));
    game->feature->total += result.spinwin;
    settle(*game);
}

void HistoryRecorder::featureTaken() {
    GameRecord* game = current();
    if (!game || !game->feature || !game->feature->taken.empty()) return;
    game->feature->taken = now();
    settle(*game);
}

// A gamble opens at most once per game, and only after nothing of it waits.
void HistoryRecorder::gambleOpened(i32 atrisk) {
    GameRecord* game = current();
    if (!game || game->gamble || !game->settled()) return;
    game->gamble = GambleRecord{atrisk, {}, std::nullopt};
    settle(*game);
}

// Whether the guess won is judged here by judgeGuess; a loss records 0 at risk and closes the
// gamble with 0 collected.
void HistoryRecorder::guessed(Guess guess, Card card, i32 atrisk) {
    GameRecord* game = current();
    if (!game || !game->gamble || game->gamble->ended()) return;
    GuessRecord g{card, guess, judgeGuess(guess, card).right, 0};
    g.atrisk = g.won ? atrisk : 0;
    game->gamble->guesses.push_back(g);
    if (!g.won) game->gamble->collected = 0;
    settle(*game);
}

void HistoryRecorder::gambleCollected(i32 amount) {
    GameRecord* game = current();
    if (!game || !game->gamble || game->gamble->ended()) return;
    game->gamble->collected = amount;
    settle(*game);
}

bool HistoryRecorder::save() {
    if (!store_ || slot_ < 1) return true;  // nowhere to keep it (or nothing started): nothing failed
    return store_->write(slot_, historyToJson(history_));
}

std::optional<std::int64_t> HistoryRecorder::accountedCredit() const {
    if (history_.games.empty()) return std::nullopt;
    return history_.games.front().creditafter + history_.coinssince;
}

}  // namespace kivra
