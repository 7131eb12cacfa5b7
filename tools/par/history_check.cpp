// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/history_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/money.h"
#include "features/free_spins.h"
#include "features/gamble.h"
#include "wins/settlement.h"

namespace kivra::par {
namespace {

// Shorthand for an integer in decimal, used throughout the messages.
std::string n(std::int64_t v) { return std::to_string(v); }

// Gives text like "<symbol name> x3 pays 50" for one stored or recomputed line pay.
std::string lineText(const PaidLine& p) {
    return std::string(symbolName(p.symbol)) + " x" + std::to_string(p.count) + " pays " + n(p.pay);
}

// Collects the disagreements of one game.
class GameCheck {
public:
    // bet_ is built from the record's lines and bet per line, narrowed to i16, and every rules
    // call below uses it. name_ starts every message with "game N", the prefix checkHistoryFiles
    // looks for to mark a game as disagreeing.
    GameCheck(const GameRecord& game, int position, std::vector<std::string>& out)
        : g_(game), bet_{static_cast<i16>(game.lines), static_cast<i16>(game.betperline)}, out_(out),
          name_("game " + std::to_string(position)) {}

    // Checks run in this order: stake, paid spin, feature, gamble, credit, finished; a
    // disagreement is reported and the checks go on, so one game can give several messages.
    void run() {
        if (g_.stake != bet_.stake()) say("stake", "stored " + n(g_.stake) + ", lines x bet per line " + n(bet_.stake()));
        // The paid spin is checked with free = false, so no multiplier or hold rules apply to it
        // and its win is compared at x1.
        const SpinResult paid = spin("paid spin", g_.spin, false, nullptr, nullptr);
        if (g_.spin.multiplier != 1) say("paid spin", "multiplier stored x" + n(g_.spin.multiplier) + ", a paid spin has none");
        // A feature record must be present exactly when the paid spin shows three or more
        // SCATTERs, either way round.
        if ((paid.scattercount >= 3) != g_.feature.has_value())
            say("feature", g_.feature ? "stored, but the paid spin shows " + n(paid.scattercount) + " SCATTERs"
                                      : "missing, but the paid spin shows " + n(paid.scattercount) + " SCATTERs");
        if (g_.feature) feature(paid);
        if (g_.gamble) gamble();
        const std::int64_t after = g_.creditbefore - g_.stake + g_.owed();
        if (g_.creditafter != after)
            say("credit", "creditafter stored " + n(g_.creditafter) + ", creditbefore - stake + what the game paid " + n(after));
        // When the two disagree, the message names an untaken feature first and otherwise an open
        // gamble as what still waits.
        if (g_.finished != g_.settled())
            say("finished", g_.finished ? "stored as finished, but " + std::string(g_.feature && g_.feature->taken.empty()
                                                                                      ? "its feature was not taken"
                                                                                      : "its gamble is still open")
                                        : "stored as unfinished, but nothing of it waits");
    }

private:
    // Messages read "game N, step: what"; the comma after N keeps the prefix of game 1 from
    // matching game 12.
    void say(const std::string& step, const std::string& what) { out_.push_back(name_ + ", " + step + ": " + what); }

    // Settles a spin again from its stops and compares its pays; returns the rules' result.
    SpinResult spin(const std::string& step, const SpinRecord& s, bool free, const SpinRecord* before,
                    const SpinResult* beforeResult) {
        // The spin is settled again from its stored stops alone; the stored pays are only compared
        // against the result.
        const SpinResult r = settleAtStops(s.stops, bet_);
        const std::vector<PaidLine> lines = paidLinesOf(r, bet_);
        // Keyed by line number, so the two lists are compared line by line whatever their order; a
        // line stored twice keeps its last entry.
        std::map<int, PaidLine> stored, settled;
        for (const PaidLine& p : s.paidlines) stored[p.line] = p;
        for (const PaidLine& p : lines) settled[p.line] = p;
        // Two passes: stored lines the rules pay nothing on or pay differently, then lines the
        // rules pay that were stored as paying nothing.
        for (const auto& [line, p] : stored) {
            const auto it = settled.find(line);
            if (it == settled.end()) say(step, "line " + n(line) + " stored as " + lineText(p) + ", the rules pay nothing on it");
            else if (!(it->second == p)) say(step, "line " + n(line) + " stored as " + lineText(p) + ", the rules: " + lineText(it->second));
        }
        for (const auto& [line, p] : settled)
            if (!stored.contains(line)) say(step, "line " + n(line) + " stored as paying nothing, the rules: " + lineText(p));
        if (s.scatters != r.scattercount) say(step, "SCATTERs stored " + n(s.scatters) + ", the reels show " + n(r.scattercount));
        const std::int64_t scatterPay = scatterPayOf(r.scattercount, bet_);
        if (s.scatterpay != scatterPay) say(step, "SCATTER pay stored " + n(s.scatterpay) + ", the rules pay " + n(scatterPay));

        int multiplier = 1;
        // In a free spin, a line played (up to kLineCount) that runs through a WILD requires one
        // of x2, x3, x5 or x10, and no such line requires x1.
        if (free) {
            bool throughWild = false;
            for (int line = 1; line <= bet_.linesplayed && line <= kLineCount; ++line)
                throughWild = throughWild || lineRunsThroughWild(r, line);
            const bool drawn = s.multiplier == 2 || s.multiplier == 3 || s.multiplier == 5 || s.multiplier == 10;
            if (throughWild && !drawn)
                say(step, "multiplier stored x" + n(s.multiplier) + ", but a paying line runs through a WILD: x2, x3, x5 or x10");
            if (!throughWild && s.multiplier != 1)
                say(step, "multiplier stored x" + n(s.multiplier) + ", but no paying line runs through a WILD: x1");
            // After this check the stored multiplier is the one applied to the win below.
            multiplier = s.multiplier;
            holds(step, s, before, beforeResult);
        }
        const std::int64_t win = static_cast<std::int64_t>(r.spinwin) * multiplier;
        if (s.win != win) say(step, "win stored " + n(s.win) + ", the rules pay " + n(win));
        return r;
    }

    // A WILD holds its reel for the one spin after it showed: the held reel keeps its stop.
    void holds(const std::string& step, const SpinRecord& s, const SpinRecord* before, const SpinResult* beforeResult) {
        // Only reels 2 to 4 can hold; held and stops are indexed by reel - 1, wildcell by the reel
        // number itself.
        for (int reel = 2; reel <= 4; ++reel) {
            // A reel must hold when the free spin before showed a WILD on it and was not itself
            // held there, so a WILD holds for one spin only. The first free spin has no spin
            // before it, so any reel held there is reported.
            const bool mustHold = before && beforeResult->wildcell[reel] != 0 && !before->held[reel - 1];
            const bool held = s.held[reel - 1];
            if (held && !mustHold)
                say(step, "reel " + n(reel) + " stored as held, but no WILD showed on it the spin before (or it was held then)");
            if (!held && mustHold) say(step, "reel " + n(reel) + " stored as turning, but the WILD it showed the spin before holds it");
            // A held reel must stand on the same stop as in the spin before.
            if (held && before && s.stops[reel - 1] != before->stops[reel - 1])
                say(step, "reel " + n(reel) + " is held on stop " + n(s.stops[reel - 1]) + ", but it stood on stop " +
                              n(before->stops[reel - 1]));
        }
        if (s.held[0] || s.held[4]) say(step, "reels 1 and 5 are stored as held, but they never hold");
    }

    void feature(const SpinResult& paid) {
        const FeatureRecord& f = *g_.feature;
        std::int64_t total = g_.spin.win;
        // Example: a paid spin's throw of 10 gives 10; a retrigger on free spin 4 with a throw of
        // 8 adds 9, for 19.
        std::int64_t awarded = 0;  // free spins the dice gave, each retrigger's spin included
        std::size_t nextThrow = 0;
        // Throws must be stored in the order of the spins that brought them: only the next unused
        // throw is looked at, and it counts only if it is recorded after this spin.
        auto expectThrow = [&](int after, const std::string& step) {
            if (nextThrow < f.throws.size() && f.throws[nextThrow].after == after) {
                awarded += f.throws[nextThrow].total() + (after == 0 ? 0 : 1);
                ++nextThrow;
                return;
            }
            // The game was cut short before the dice of its last spin had landed.
            if (static_cast<std::size_t>(after) == f.spins.size() && !g_.finished) return;
            say(step, "three or more SCATTERs, but no dice thrown after it");
        };
        if (paid.scattercount >= 3) expectThrow(0, "paid spin");
        const SpinRecord* before = nullptr;
        SpinResult beforeResult;
        for (std::size_t i = 0; i < f.spins.size(); ++i) {
            const std::string step = "free spin " + std::to_string(i + 1);
            // awarded grows as retriggers are met, so each free spin is checked against the spins
            // granted up to that point.
            if (static_cast<std::int64_t>(i) >= awarded) say(step, "played beyond the " + n(awarded) + " free spins the dice gave");
            // before and beforeResult carry the previous free spin for the hold check.
            const SpinResult r = spin(step, f.spins[i], true, before, before ? &beforeResult : nullptr);
            total += f.spins[i].win;
            if (r.scattercount >= 3) expectThrow(static_cast<int>(i) + 1, step);
            before = &f.spins[i];
            beforeResult = r;
        }
        // Any throw left unused here matched no spin with three or more SCATTERs.
        for (; nextThrow < f.throws.size(); ++nextThrow)
            say("dice " + std::to_string(nextThrow + 1),
                "thrown after free spin " + n(f.throws[nextThrow].after) + ", which brought no dice");
        if (f.total != total) say("feature", "total stored " + n(f.total) + ", the paid spin's win and the free spins' " + n(total));
        // Once the total is taken, the number of free spins played must equal the number awarded
        // exactly.
        if (!f.taken.empty() && static_cast<std::int64_t>(f.spins.size()) != awarded)
            say("feature", "taken after " + n(static_cast<std::int64_t>(f.spins.size())) + " free spins, but the dice gave " + n(awarded));
    }

    void gamble() {
        const GambleRecord& gb = *g_.gamble;
        if (g_.feature && g_.feature->taken.empty()) say("gamble", "opened before the feature's total was taken");
        // The amount risked must be the feature's total when there was one, otherwise the paid
        // spin's win.
        const std::int64_t win = g_.feature ? g_.feature->total : g_.spin.win;
        if (gb.risked != win) say("gamble", "risked " + n(gb.risked) + ", but the game won " + n(win));
        std::int64_t atrisk = gb.risked;
        bool lost = false;
        for (std::size_t i = 0; i < gb.guesses.size(); ++i) {
            const GuessRecord& q = gb.guesses[i];
            const std::string step = "gamble card " + std::to_string(i + 1);
            if (lost) say(step, "drawn after a lost guess");
            const GuessRule rule = judgeGuess(q.guess, q.card);
            if (q.won != rule.right)
                say(step, std::string(guessName(q.guess)) + " on the ace of " + std::string(cardName(q.card)) +
                              (q.won ? " stored as won, but it loses" : " stored as lost, but it wins"));
            // A right guess multiplies the amount at risk; a wrong one sets it to 0 and marks the
            // gamble lost, and any card after that is reported.
            if (rule.right) {
                // A product past the 32-bit credit leaves the amount as it was, as in the game.
                if (const auto product = mul32(atrisk, rule.multiplier)) atrisk = *product;
            } else {
                atrisk = 0;
                lost = true;
            }
            // The stored amount at risk is compared after each card, not only at the end.
            if (q.atrisk != atrisk) say(step, "at risk stored " + n(q.atrisk) + ", the guesses give " + n(atrisk));
        }
        // The amount collected must match what the guesses leave, which is 0 after a loss.
        if (gb.collected && *gb.collected != atrisk)
            say("gamble", (lost ? "lost, but stored as collecting " : "collected ") + n(*gb.collected) +
                              ", the guesses leave " + n(atrisk));
        if (lost && !gb.collected) say("gamble", "lost, but stored as still open");
    }

    // g_ and out_ are references, so a GameCheck must not outlive the record or the output list;
    // historyDisagreements uses it only as a temporary.
    const GameRecord& g_;
    Bet bet_;
    std::vector<std::string>& out_;
    std::string name_;
};

// One line per game for the report: stake, win, feature, gamble state and credit, with
// "(unfinished)" for games still waiting.
std::string summaryLine(const GameRecord& g, int position) {
    std::ostringstream s;
    s << "game " << position << "  " << g.time << "  " << g.lines << " lines x " << g.betperline << " = " << g.stake
      << "  win " << g.spin.win;
    if (g.feature)
        s << "  feature: " << g.feature->throws.size() << (g.feature->throws.size() == 1 ? " throw, " : " throws, ")
          << g.feature->spins.size() << " free spins, total " << g.feature->total;
    if (g.gamble) {
        s << "  gamble: " << g.gamble->risked << " with " << g.gamble->guesses.size() << " cards, ";
        if (!g.gamble->collected) s << "open";
        else if (g.gamble->lost()) s << "lost";
        else s << "collected " << *g.gamble->collected;
    }
    s << "  credit " << g.creditbefore << " -> " << g.creditafter << (g.finished ? "" : "  (unfinished)");
    return s.str();
}

}  // namespace

std::vector<std::string> historyDisagreements(const HistoryRead& read) {
    std::vector<std::string> out;
    // Read problems come first and begin "unreadable:", so they never match a game's prefix and
    // mark no game as disagreeing.
    for (const std::string& problem : read.problems) out.push_back("unreadable: " + problem);
    const auto& games = read.history.games;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // A game without a stored position takes its place in the list, counted from 1.
        const int position = i < read.positions.size() ? read.positions[i] : static_cast<int>(i) + 1;
        GameCheck(games[i], position, out).run();
        // The credit goes on from the game before (the next in the file), coins put in between.
        if (i + 1 < games.size() && i + 1 < read.positions.size() && read.positions[i + 1] == position + 1) {
            const std::int64_t before = games[i + 1].creditafter + games[i].coinsin;
            if (games[i].creditbefore != before)
                out.push_back("game " + std::to_string(position) + ", credit: creditbefore stored " + n(games[i].creditbefore) +
                              ", game " + std::to_string(position + 1) + "'s creditafter plus coinsin " + n(before));
        }
        if (games[i].coinsin < 0)
            out.push_back("game " + std::to_string(position) + ", coins: coinsin stored " + n(games[i].coinsin) + ", below 0");
    }
    return out;
}

// Returns 0 when every file agrees, 1 when some game disagrees and 2 when some file could not be
// read; a 2 is never lowered to 1, and the remaining files are still checked.
int checkHistoryFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    int code = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that did not open, or whose read hit an error, is reported and skipped.
        if (!in.is_open() || in.bad()) {
            err << "kivra-par: " << file << ": cannot be read\n";
            code = 2;
            continue;
        }
        const HistoryRead read = historyFromJson(text);
        // Only the first problem is printed for a file that cannot be read as a history.
        if (read.unreadable) {
            err << "kivra-par: " << file << ": " << read.problems.front() << "\n";
            code = 2;
            continue;
        }
        const std::vector<std::string> disagreements = historyDisagreements(read);
        out << file << ": " << read.history.games.size() << (read.history.games.size() == 1 ? " game" : " games") << "\n";
        for (std::size_t i = 0; i < read.history.games.size(); ++i) {
            const int position = read.positions[i];
            const std::string prefix = "game " + std::to_string(position) + ",";
            // A game agrees when no message begins with its "game N," prefix.
            const bool agrees = std::none_of(disagreements.begin(), disagreements.end(),
                                             [&](const std::string& d) { return d.starts_with(prefix); });
            out << "  " << summaryLine(read.history.games[i], position) << "  " << (agrees ? "agrees" : "DISAGREES") << "\n";
        }
        // The full messages follow the summaries, each led by the file's name.
        for (const std::string& d : disagreements) out << file << ": " << d << "\n";
        if (!disagreements.empty() && code == 0) code = 1;
    }
    return code;
}

}  // namespace kivra::par
