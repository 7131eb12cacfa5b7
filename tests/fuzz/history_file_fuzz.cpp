// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a game history file, as a crash, a full disc or a hand edit might leave
// player<N>.json.
//
// The bytes are read as the game reads a slot's history. Nothing may crash or hang; at most ten
// games are kept, each at its place in the file; a file that is not a history keeps nothing; what
// was kept is written again as a good file (read back with no problem, equal, and written the same
// way again); and a game recorded after it joins the history in front, the next save keeping it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/game_history.h"
#include "session/history_recorder.h"
#include "support/memory_history_store.h"
#include "wins/settlement.h"

namespace {

using namespace kivra;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "history file: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HistoryRead read = historyFromJson(bytes);
    const GameHistory& h = read.history;
    if (h.games.size() > kHistoryGames) fail("more than ten games kept");
    if (read.positions.size() != h.games.size()) fail("a game without its place in the file");
    for (std::size_t i = 1; i < read.positions.size(); ++i)
        if (read.positions[i] <= read.positions[i - 1]) fail("the games out of the file's order");
    if (read.unreadable && (!h.games.empty() || read.problems.empty())) fail("an unreadable file kept games, or said nothing");

    const std::string written = historyToJson(h);
    const HistoryRead again = historyFromJson(written);
    if (!again.problems.empty()) fail("what was kept is written as a file with problems: " + again.problems.front());
    if (!(again.history == h)) fail("what was kept reads back otherwise");
    if (historyToJson(again.history) != written) fail("written twice, the file differs");

    // A game played after it.
    test::MemoryHistoryStore store;
    store.files[3] = std::string(bytes);
    HistoryRecorder recorder(&store);
    recorder.slotChanged(3);
    if (!(recorder.history() == h)) fail("the recorder read another history than the file's");
    recorder.gambleOpened(40);  // no game of this run: nothing happens
    if (!(recorder.history() == h)) fail("a gamble joined a game of an earlier run");
    Bet bet;
    Reels reels;
    reels.currentstop = {0, 1, 2, 20, 1, 1};
    const SpinResult result = settleAtStops({1, 2, 20, 1, 1}, bet);
    PlayerRecord record;
    record.bank = 1000;
    recorder.paidSpinSettled(record, bet, reels, result, 1000);
    if (!recorder.save()) fail("a save to a store that keeps everything failed");
    const HistoryRead after = historyFromJson(store.files.at(3));
    if (!after.problems.empty() || after.history.games.empty()) fail("the game recorded after it is not in the file");
    if (after.history.games.front().spin.win != result.spinwin) fail("the new game lost its win");
    if (after.history.games.size() != std::min(h.games.size() + 1, kHistoryGames)) fail("the new game did not join in front");
    return 0;
}
