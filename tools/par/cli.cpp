// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/cli.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "par/figures.h"
#include "par/game_choices.h"
#include "par/history_check.h"
#include "par/sheet.h"

namespace kivra::par {
namespace {

// A separate type so runCli can tell bad arguments, which exit with code 2 and a pointer to the
// help, from any other failure, which exits with 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole number: digits, or digits with a power of ten such as 1e9.
std::optional<std::uint64_t> parseWhole(std::string_view text) {
    // Empty text is no number, and anything over 30 characters is refused before any digit is
    // read.
    if (text.empty() || text.size() > 30) return std::nullopt;
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
        // Checked before multiplying: value * 10 + digit must stay within 64 bits, so
        // "18446744073709551616" is refused rather than wrapping.
        if (value > (~std::uint64_t{0} - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // There must be at least one leading digit: "e9" and "-1" are not numbers.
    if (i == 0) return std::nullopt;
    if (i == text.size()) return value;
    // The only suffix allowed is a power of ten.
    if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
    // The exponent is itself parsed as a whole number, by the same function.
    const auto power = parseWhole(text.substr(i + 1));
    // Exponents above 19 cannot fit in 64 bits; a second e is refused too, since "1e1e1" would
    // otherwise read its exponent as 10.
    if (!power || *power > 19 || text.find_first_of("eE", i + 1) != std::string_view::npos) return std::nullopt;
    // Multiplies by ten once per unit of the exponent, refusing overflow: "1e9" gives 1000000000
    // and "5e19" fails.
    for (std::uint64_t p = 0; p < *power; ++p) {
        if (value > ~std::uint64_t{0} / 10) return std::nullopt;
        value *= 10;
    }
    return value;
}

// The three mode names match in any case; otherwise the number must be one of kModes.
int parseMode(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "realistic") return 4;
    if (lower == "loose") return 3;
    if (lower == "dream") return 1;
    const auto v = parseWhole(text);
    // Clamping to 1000 before the cast to int stops a huge number from wrapping into a valid mode.
    if (!v || !isOneOf(static_cast<int>(std::min<std::uint64_t>(*v, 1000)), kModes))
        throw UsageError("--mode must be 4 (Realistic), 3 (Loose) or 1 (Dream Machine !!), not '" + lower + "'");
    return static_cast<int>(*v);
}

// Accepts only a value in `choices`; values over 1000 are refused before the cast to int for the
// same reason as in parseMode.
template <std::size_t N>
int parseChoice(std::string_view option, std::string_view text, const std::array<int, N>& choices) {
    const auto v = parseWhole(text);
    if (!v || *v > 1000 || !isOneOf(static_cast<int>(*v), choices)) {
        std::string allowed;
        // Builds the allowed list for the message: nothing before the first, " or " before the
        // last and ", " between the rest, e.g. "1, 5, 10, 15 or 25".
        for (std::size_t i = 0; i < N; ++i) allowed += (i ? (i + 1 == N ? " or " : ", ") : "") + std::to_string(choices[i]);
        throw UsageError(std::string(option) + " must be " + allowed + ", not '" + std::string(text) + "'");
    }
    return static_cast<int>(*v);
}

// Both ends of the range are allowed.
std::uint64_t parseRange(std::string_view option, std::string_view text, std::uint64_t low, std::uint64_t high) {
    const auto v = parseWhole(text);
    if (!v || *v < low || *v > high)
        throw UsageError(std::string(option) + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + std::string(text) + "'");
    return *v;
}

// Options of the form --name value or --name=value; flags take no value.
class Options {
public:
    // Reads args from index `first` on; each argument must be a known flag or valued option, and
    // anything else, a stray word included, is a usage error. Repeats are all kept.
    Options(const std::vector<std::string>& args, std::size_t first, std::vector<std::string_view> valued,
            std::vector<std::string_view> flags) {
        for (std::size_t i = first; i < args.size(); ++i) {
            std::string_view a = args[i];
            std::string_view name = a, value;
            bool hasValue = false;
            // Only an argument starting with "--" is split at "=", so a plain word with an "="
            // stays whole and is then unknown.
            if (const auto eq = a.find('='); eq != std::string_view::npos && a.starts_with("--")) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                hasValue = true;
            }
            if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
                // A flag given as "--json=x" is refused rather than having its value ignored.
                if (hasValue) throw UsageError(std::string(name) + " takes no value");
                set_.emplace_back(std::string(name), "");
            } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
                if (!hasValue) {
                    // Without "=", the next argument is taken as the value whatever it looks like:
                    // "--games --seed" gives games the text "--seed", which then fails to parse.
                    if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
                    value = args[++i];
                }
                set_.emplace_back(std::string(name), std::string(value));
            } else {
                throw UsageError("unknown argument '" + std::string(a) + "'");
            }
        }
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Returns the last value given, so "--games 5 --games 7" uses 7; the pointer is into set_ and
    // lives as long as the Options object.
    const std::string* find(std::string_view name) const {
        const std::string* last = nullptr;
        for (const auto& [n, v] : set_)
            if (n == name) last = &v;
        return last;
    }

private:
    std::vector<std::pair<std::string, std::string>> set_;
};

// The cap on --games, 10^12 paid games, for both simulate and sheet.
constexpr std::uint64_t kMaxGames = 1'000'000'000'000ULL;

// Exact figures need no choices: the only option is --json, which picks JSON over the text tables.
int runExact(const std::vector<std::string>& args, std::ostream& out) {
    const Options o(args, 1, {}, {"--json"});
    const SpinCounter counter(Machine::game());
    const auto table = exactTable(counter);
    if (o.has("--json")) {
        writeExactJson(out, table);
    } else {
        writeExactTable(out, table, counter.machine().combinations());
    }
    return 0;
}

// Starts from SimulationConfig's defaults, and each option given overrides one field.
int runSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream* progress) {
    const Options o(args, 1, {"--mode", "--lines", "--bet", "--games", "--seed", "--threads"},
                    {"--json", "--base-only", "--reference"});
    SimulationConfig c;
    if (auto v = o.find("--mode")) c.mode = parseMode(*v);
    if (auto v = o.find("--lines")) c.lines = parseChoice("--lines", *v, kLineChoices);
    if (auto v = o.find("--bet")) c.bet = parseChoice("--bet", *v, kBetChoices);
    if (auto v = o.find("--games")) c.games = parseRange("--games", *v, 1, kMaxGames);
    // Any 64-bit seed is accepted, 0 included.
    if (auto v = o.find("--seed")) c.seed = parseRange("--seed", *v, 0, ~std::uint64_t{0});
    if (auto v = o.find("--threads")) c.threads = static_cast<int>(parseRange("--threads", *v, 1, 256));
    c.feature = !o.has("--base-only");
    const bool reference = o.has("--reference");
    // Checked after parsing, so the option order does not matter.
    if (reference && !c.feature) throw UsageError("--reference always plays the feature: leave out --base-only");
    c.progress = progress;
    // --reference plays every game through the library's own rules path; otherwise the dedicated
    // simulator runs.
    const SimulationReport r = reference ? referenceSimulate(c) : simulate(c);
    if (o.has("--json")) {
        writeSimulationJson(out, r, reference);
    } else {
        writeSimulationText(out, r, reference);
    }
    return 0;
}

int runSheet(const std::vector<std::string>& args, std::ostream& out, std::ostream* progress) {
    const Options o(args, 1, {"--games", "--seed", "--threads", "--svg"}, {});
    SheetConfig c;
    if (auto v = o.find("--svg")) {
        // "--svg=" gives an empty value, which is refused here.
        if (v->empty()) throw UsageError("--svg needs a folder");
        c.svgDir = *v;
    }
    if (auto v = o.find("--games")) c.gamesPerPair = parseRange("--games", *v, 1, kMaxGames);
    if (auto v = o.find("--seed")) c.seed = parseRange("--seed", *v, 0, ~std::uint64_t{0});
    if (auto v = o.find("--threads")) c.threads = static_cast<int>(parseRange("--threads", *v, 1, 256));
    c.progress = progress;
    writeSheet(out, c);
    return 0;
}

// Every argument after the command is a file name; anything starting with "--" is refused, and the
// exit code is the one checkHistoryFiles returns.
int runHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with("--")) throw UsageError("unknown argument '" + args[i] + "' (history takes files)");
        files.push_back(args[i]);
    }
    if (files.empty()) throw UsageError("history needs a file: kivra-par history FILE...");
    return checkHistoryFiles(files, out, err);
}

}  // namespace

// The version string comes from the KIVRA_PAR_VERSION macro, which the build must define.
std::string version() { return std::string("kivra-par ") + KIVRA_PAR_VERSION + "\n"; }

// The help text is three raw strings with key lists from exactKeysText and simulationKeysText
// spliced in, so the documented JSON keys are generated from the same tables that write them.
std::string usage() {
    std::string text = R"(kivra-par: the mathematics of Kivra, from the game's own rules.

Usage:
  kivra-par exact [--json]
      Exact figures for every payout mode (4, 3, 1) and lines choice (1, 5, 10, 15, 25), counted
      over all 22^5 reel stops and every state of held reels; the same for every bet per line.
      The paid spin drawn afresh (the feature's value left out): return to player, hit
      frequency, feature trigger frequency and the standard deviation of the return per game.
      The payout mode's redraw is counted in: a losing result weighs 1, a winning one 1 / mode.
      The whole game, per paid game (the gamble left out): the free spins solved as a Markov
      chain over the held reels and the spins left, with the dice, retriggers, the multiplier
      at its mean and the redraw of a free spin with no reel held; a feature that ends with a
      WILD on reels 2 to 4 keeps that reel for the next paid spin.
      --json  an array with one object per mode and lines choice, with these keys:
)";
    text += exactKeysText(10, 100);
    text += R"(
  kivra-par simulate [--mode M] [--lines N] [--bet B] [--games G] [--seed S] [--threads T] [--json]
      Monte Carlo over whole paid games by the game's rules: the redraw, and the feature with its
      dice, WILD holds, multipliers and retriggers. The gamble is fair and left out.
      --mode M      4 (Realistic, the default), 3 (Loose) or 1 (Dream Machine !!)
      --lines N     1, 5, 10, 15 or 25 (default 25)
      --bet B       coins per line: 1, 2, 3, 5, 10 or 20 (default 1)
      --games G     paid games, e.g. 10000000 or 1e9 (default 1e7)
      --seed S      the generator's seed (default 1); the same seed and threads give the same report
      --threads T   threads sharing the games (default 1)
      --base-only   the paid spins alone: a trigger is counted, the feature is not played
      --reference   play every game through the rules library's own playPaidGame (slow; a check)
      --json        one object, with these keys:
)";
    text += simulationKeysText(10, 100);
    text += R"(
  kivra-par sheet [--games G] [--seed S] [--threads T] [--svg DIR]
      The PAR sheet in Markdown: reel strips, symbol counts, the pay table, each symbol's share of
      the return, the exact figures of the paid spin and of the whole game, and simulated
      whole-game figures beside the exact ones (G games for each mode and lines choice, default
      1e7).
      --svg DIR     also write two charts into DIR (made if missing), which the sheet links as
                    DIR/win-distribution.svg and DIR/whole-rtp.svg: what a paid game wins (log
                    scale; the paid spin exact, the games with the feature simulated) and the
                    whole-game return per mode and lines. Give DIR as seen from where the sheet
                    will be read, e.g. kivra-par sheet --svg charts > par.md

  kivra-par history FILE...
      Checks game history files (~/.local/share/kivraslot/history/player<N>.json, or under
      $XDG_DATA_HOME): every stored spin, paid and free, is settled again from its stops, lines,
      bet, held reels and multiplier by the game's rules, and every stored pay, SCATTER pay and
      win is compared; so are the feature (its dice, the free spins they give, the holds, its
      total), the gamble (each card against the guess, the amount at risk, what was collected)
      and the credit: creditafter = creditbefore - stake + what the game paid (the win, the
      feature's total, or what the gamble gave back), and each game's creditbefore = the game
      before's creditafter + coinsin. One line per game, then one line per disagreement naming
      the game (its place in the file, 1 the newest), the step and both figures.
      Exit code 0 when everything agrees, 1 when something disagrees (a game the file holds but
      that cannot be read whole is a disagreement too), 2 when a file cannot be read at all.

  kivra-par --version
      The program's version.

A progress line goes to standard error, when that is a terminal, for runs over a second.
Bad arguments: exit code 2.
)";
    return text;
}

// Commands are dispatched by the first argument; usage errors exit with 2, other exceptions with
// 1, and each command's own code is passed through.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::ostream* progress) {
    try {
        if (args.empty()) throw UsageError("a command is needed: exact, simulate, sheet or history");
        const std::string& command = args[0];
        if (command == "--help" || command == "-h" || command == "help") {
            out << usage();
            return 0;
        }
        // --version must stand alone: anything after it is a usage error.
        if (command == "--version") {
            if (args.size() > 1) throw UsageError("--version takes nothing after it");
            out << version();
            return 0;
        }
        // A --help anywhere after the first argument shows the usage before the command is
        // checked, so even an unknown command with --help succeeds.
        if (std::find(args.begin() + 1, args.end(), "--help") != args.end()) {
            out << usage();
            return 0;
        }
        if (command == "exact") return runExact(args, out);
        if (command == "simulate") return runSimulate(args, out, progress);
        if (command == "sheet") return runSheet(args, out, progress);
        if (command == "history") return runHistory(args, out, err);
        throw UsageError("unknown command '" + command + "': use exact, simulate, sheet or history");
    } catch (const UsageError& e) {
        err << "kivra-par: " << e.what() << "\n(kivra-par --help shows the usage)\n";
        return 2;
    } catch (const std::exception& e) {
        err << "kivra-par: " << e.what() << "\n";
        return 1;
    }
}

// One JSON object per table row with keys in kExactKeys order; keys marked whole are left out of
// rows that carry no whole-game figures. Values use %.15g.
void writeExactJson(std::ostream& out, const std::vector<ExactFigures>& table) {
    out << "[\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ExactFigures& f = table[i];
        out << "  {";
        const char* comma = "";
        for (const ExactKey& key : kExactKeys) {
            if (key.whole && !f.whole) continue;
            out << comma << "\"" << key.name << "\": " << number(key.value(f), "%.15g");
            comma = ", ";
        }
        // A comma goes after every object but the last.
        out << "}" << (i + 1 < table.size() ? "," : "") << "\n";
    }
    out << "]\n";
}

// The paid-spin table always prints; the whole-game table follows only when the first row carries
// whole-game figures.
void writeExactTable(std::ostream& out, const std::vector<ExactFigures>& table, std::uint64_t combinations) {
    out << "Paid base game, exact over all " << combinations
        << " stop combinations (a paid spin drawn afresh, the feature's value left out; any bet per line)\n\n";
    char line[240];
    std::snprintf(line, sizeof line, "%-22s %5s %10s %10s %20s %9s\n", "mode", "lines", "RTP", "hit freq",
                  "feature freq", "SD");
    out << line;
    for (const ExactFigures& f : table) {
        const std::string mode = std::to_string(f.mode) + " " + std::string(modeName(f.mode));
        // Shown as a percentage and as odds: a frequency of 0.01 prints "1.0000% (1 in 100)".
        const std::string feature = number(100 * f.featureFrequency, "%.4f%%") + " (1 in " +
                                    number(1 / f.featureFrequency, "%.0f") + ")";
        std::snprintf(line, sizeof line, "%-22s %5d %9.4f%% %9.4f%% %20s %9.4f\n", mode.c_str(), f.lines, 100 * f.rtp,
                      100 * f.hitFrequency, feature.c_str(), f.sd);
        out << line;
    }
    if (table.empty() || !table.front().whole) return;
    out << "\nWhole game, exact: the paid spins with the reels a feature leaves held, and the free spins with their "
           "dice,\nholds, multipliers, retriggers and redraw (per paid game; the gamble left out)\n\n";
    std::snprintf(line, sizeof line, "%-22s %5s %10s %10s %10s %8s %8s %12s %10s %10s %10s\n", "mode", "lines", "RTP",
                  "paid spins", "free spins", "holds", "net", "features", "spins/feat", "feat win", "retrigger");
    out << line;
    // The largest unfinished chance over all rows is reported once, as a bound for the whole
    // table.
    double unfinished = 0;
    for (const ExactFigures& f : table) {
        const std::string mode = std::to_string(f.mode) + " " + std::string(modeName(f.mode));
        const std::string features = "1 in " + number(1 / f.wholeFeatureFrequency, "%.2f");
        // Holds and net are printed with a sign, since carrying held reels can lower the return as
        // well as raise it.
        std::snprintf(line, sizeof line, "%-22s %5d %9.4f%% %9.4f%% %9.4f%% %+8.4f %+8.4f %12s %10.4f %10.4f %9.4f%%\n",
                      mode.c_str(), f.lines, 100 * f.wholeRtp, 100 * f.baseRtp, 100 * f.featureRtp, 100 * f.holdEffect,
                      100 * f.holdEffectWhole, features.c_str(), f.freeSpinsPerFeature, f.featureWin,
                      100 * f.retriggerProbability);
        out << line;
        unfinished = std::max(unfinished, f.unfinished);
    }
    out << "\nholds: points of RTP that the reels held after a feature add to the paid spins' own pays; net: what "
           "carrying\nthem does to the whole game's RTP, the SCATTER chances they take away included; feat win: a "
           "feature's free-spin\npays in stakes. The chain solution leaves out a chance of at most "
        << number(unfinished, "%.1e") << ".\n";
}

// Each key in kSimulationKeys formats its own value, so the object's keys and order follow that
// table.
void writeSimulationJson(std::ostream& out, const SimulationReport& r, bool reference) {
    out << "{";
    const char* comma = "";
    for (const SimulationKey& key : kSimulationKeys) {
        out << comma << "\"" << key.name << "\": " << key.json(r, reference);
        comma = ", ";
    }
    out << "}\n";
}

void writeSimulationText(std::ostream& out, const SimulationReport& r, bool reference) {
    const SimulationConfig& c = r.config;
    char line[256];
    out << "Simulated " << r.games << " paid games: mode " << c.mode << " (" << modeName(c.mode) << "), " << c.lines
        << " lines, bet " << c.bet << " per line, seed " << c.seed << ", " << c.threads << " thread(s)"
        << (reference ? ", every game through playPaidGame" : "") << (c.feature ? "" : ", feature not played")
        << "\n";
    std::snprintf(line, sizeof line, "  return to player     %.4f%%  (95%% CI %.4f%% to %.4f%%)\n", 100 * r.rtp,
                  100 * r.rtpCiLow, 100 * r.rtpCiHigh);
    out << line;
    std::snprintf(line, sizeof line, "    paid spins         %.4f%%\n    free spins         %.4f%%\n", 100 * r.baseRtp,
                  100 * r.featureRtp);
    out << line;
    std::snprintf(line, sizeof line, "  hit frequency        %.4f%%\n", 100 * r.hitFrequency);
    out << line;
    // With no features the odds print as 0.0 instead of dividing by zero.
    std::snprintf(line, sizeof line, "  features             %llu (1 in %.1f games), %.3f free spins each\n",
                  static_cast<unsigned long long>(r.features), r.features ? 1 / r.featureFrequency : 0.0,
                  r.freeSpinsPerFeature);
    out << line;
    // The largest win is also given in stakes: 5500 coins on 25 lines at bet 2 is 5500 / 50 = 110
    // x stake.
    std::snprintf(line, sizeof line, "  largest win          %lld coins (%.0f x stake)\n", static_cast<long long>(r.maxWin),
                  static_cast<double>(r.maxWin) / (c.lines * c.bet));
    out << line;
    std::snprintf(line, sizeof line, "  SD per game          %.4f stakes; volatility index (1.645 x SD) %.4f\n", r.sd,
                  r.volatilityIndex);
    out << line;
    std::snprintf(line, sizeof line, "  speed                %.3g games/s (%.3f s, tables %.3f s)\n", r.gamesPerSecond,
                  r.seconds, r.setupSeconds);
    out << line;
}

}  // namespace kivra::par
