// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kivra::par {

// The buffer holds 64 characters and snprintf cuts off anything longer; a value that is not finite
// is replaced before formatting, so "%.12g" of NaN writes "0" rather than text JSON cannot hold.
std::string number(double v, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, std::isfinite(v) ? v : 0.0);
    return text;
}

namespace {

// Twelve significant digits for the figures and six for timings: real(0.123456789012345) gives
// "0.123456789012".
std::string real(double v) { return number(v, "%.12g"); }
std::string seconds(double v) { return number(v, "%.6g"); }
// Counts are written from the integer directly, so they do not pass through a double.
std::string whole(std::uint64_t v) { return std::to_string(v); }

// The definitions name other keys by their names; "x" multiplies.
constexpr std::string_view kMode = "the payout mode: 4 (Realistic), 3 (Loose) or 1 (Dream Machine !!)";

}  // namespace

// The lists' order is the order in which the help text, the manual page and the Markdown list show
// the keys. The first six keys leave whole false; the other ten set it. Definitions name other
// keys and write "x" for a product, which unbreakable keeps together with its operands.
const std::array<ExactKey, 16> kExactKeys = {{
    {"mode", kMode, [](const ExactFigures& f) { return double(f.mode); }},
    {"lines", "the lines played: 1, 5, 10, 15 or 25", [](const ExactFigures& f) { return double(f.lines); }},
    {"rtp",
     "the return to player of a paid spin drawn afresh (no reel held), the feature's value left out: its mean "
     "pays over its stake (bet per line x lines), a fraction",
     [](const ExactFigures& f) { return f.rtp; }},
    {"hit_frequency", "the chance that a paid spin drawn afresh pays anything",
     [](const ExactFigures& f) { return f.hitFrequency; }},
    {"feature_frequency", "the chance that a paid spin drawn afresh brings the feature (three or more SCATTERs)",
     [](const ExactFigures& f) { return f.featureFrequency; }},
    {"sd", "the standard deviation of the return of a paid spin drawn afresh, in stakes",
     [](const ExactFigures& f) { return f.sd; }},
    {"whole_rtp", "the return of the whole game per paid game, the feature played out: base_rtp + feature_rtp",
     [](const ExactFigures& f) { return f.wholeRtp; }, true},
    {"base_rtp",
     "the paid spins' own pays per paid game, in stakes: the spin that brings a feature, and the spins that "
     "start with a reel a feature left held, included",
     [](const ExactFigures& f) { return f.baseRtp; }, true},
    {"feature_rtp", "the free spins' pays per paid game, in stakes: whole_feature_frequency x feature_win",
     [](const ExactFigures& f) { return f.featureRtp; }, true},
    {"hold_effect",
     "what the held reels add to the paid spins' own pays: base_rtp - rtp (the held reels' SCATTER chances "
     "are not in it: see hold_effect_whole)",
     [](const ExactFigures& f) { return f.holdEffect; }, true},
    {"hold_effect_whole",
     "what carrying a held reel into the next paid spin does to the whole game: whole_rtp less the whole "
     "return were every paid spin drawn afresh (rtp + feature_frequency x feature_win); the held reels add "
     "pays but take SCATTER chances away, so it may be below nought where hold_effect is above",
     [](const ExactFigures& f) { return f.holdEffectWhole; }, true},
    {"whole_feature_frequency", "features per paid game, the paid spins with a held reel included",
     [](const ExactFigures& f) { return f.wholeFeatureFrequency; }, true},
    {"free_spins_per_feature", "the mean number of free spins in a feature, retriggers included",
     [](const ExactFigures& f) { return f.freeSpinsPerFeature; }, true},
    {"feature_win", "the mean pays of one feature's free spins, in stakes of the paid game that brought it",
     [](const ExactFigures& f) { return f.featureWin; }, true},
    {"retrigger_probability", "the chance that a feature throws the dice again at least once",
     [](const ExactFigures& f) { return f.retriggerProbability; }, true},
    {"held_after_feature",
     "the chance that a feature ends with a WILD holding reel 2, 3 or 4, which stays held for the next paid "
     "spin",
     [](const ExactFigures& f) { return f.heldAfterFeature; }, true},
}};

// Each function returns finished JSON text: numbers bare, engine as a quoted string (its quotes
// escaped here), feature_played as a bare true or false. Only the engine key reads the bool
// argument; every other function ignores it.
const std::array<SimulationKey, 23> kSimulationKeys = {{
    {"mode", kMode, [](const SimulationReport& r, bool) { return std::to_string(r.config.mode); }},
    {"lines", "the lines played", [](const SimulationReport& r, bool) { return std::to_string(r.config.lines); }},
    {"bet", "the coins bet per line", [](const SimulationReport& r, bool) { return std::to_string(r.config.bet); }},
    {"seed", "the generator's seed", [](const SimulationReport& r, bool) { return whole(r.config.seed); }},
    {"threads", "the threads that shared the games",
     [](const SimulationReport& r, bool) { return std::to_string(r.config.threads); }},
    {"engine",
     "\"tables\", or \"reference\" when every game went through the rules library's own playPaidGame "
     "(--reference)",
     [](const SimulationReport&, bool reference) { return std::string(reference ? "\"reference\"" : "\"tables\""); }},
    {"feature_played", "false with --base-only: a trigger is counted, the feature is not played",
     [](const SimulationReport& r, bool) { return std::string(r.config.feature ? "true" : "false"); }},
    {"games", "the paid games played", [](const SimulationReport& r, bool) { return whole(r.games); }},
    {"rtp", "the return to player: the games' wins over their stakes (bet per line x lines), a fraction",
     [](const SimulationReport& r, bool) { return real(r.rtp); }},
    {"rtp_ci_low", "the low end of the 95% confidence interval of rtp: rtp - 1.96 x sd / sqrt(games)",
     [](const SimulationReport& r, bool) { return real(r.rtpCiLow); }},
    {"rtp_ci_high", "the high end of that interval: rtp + 1.96 x sd / sqrt(games)",
     [](const SimulationReport& r, bool) { return real(r.rtpCiHigh); }},
    {"base_rtp", "the paid spins' own pays (the spin that brings the feature included), in stakes per game",
     [](const SimulationReport& r, bool) { return real(r.baseRtp); }},
    {"feature_rtp", "the free spins' pays, in stakes per game",
     [](const SimulationReport& r, bool) { return real(r.featureRtp); }},
    {"features", "the features the games brought", [](const SimulationReport& r, bool) { return whole(r.features); }},
    {"feature_frequency", "features per paid game",
     [](const SimulationReport& r, bool) { return real(r.featureFrequency); }},
    {"free_spins_per_feature", "the mean number of free spins in a feature, retriggers included",
     [](const SimulationReport& r, bool) { return real(r.freeSpinsPerFeature); }},
    {"hit_frequency", "the share of paid games that win anything, their free spins included",
     [](const SimulationReport& r, bool) { return real(r.hitFrequency); }},
    {"max_win", "the largest win of one paid game, its free spins included, in coins",
     [](const SimulationReport& r, bool) { return std::to_string(r.maxWin); }},
    {"sd", "the standard deviation of the return per game, in stakes",
     [](const SimulationReport& r, bool) { return real(r.sd); }},
    {"volatility_index", "1.645 x sd: the 90% one-sided normal band of a single game",
     [](const SimulationReport& r, bool) { return real(r.volatilityIndex); }},
    {"setup_seconds", "the time spent building the tables",
     [](const SimulationReport& r, bool) { return seconds(r.setupSeconds); }},
    {"seconds", "the time spent playing the games", [](const SimulationReport& r, bool) { return seconds(r.seconds); }},
    {"games_per_second", "games over seconds: the playing alone",
     [](const SimulationReport& r, bool) { return seconds(r.gamesPerSecond); }},
}};

namespace {

// A word of a definition that is a formula's operator: "x" multiplies.
bool isOperator(std::string_view word) { return word == "-" || word == "+" || word == "x" || word == "/"; }

// The words of `text`, a formula's operator kept with the words it joins ("base_rtp - rtp" is one).
std::vector<std::string> unbreakable(std::string_view text) {
    // Words are split at each single blank, so two blanks in a row give an empty word.
    std::vector<std::string> units;
    std::string_view before;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        // A word is appended to the previous unit when it is an operator or follows one: "base_rtp
        // - rtp" becomes "base_rtp", then "base_rtp -", then "base_rtp - rtp", and "rtp + 1.96 x
        // sd / sqrt(games)" stays a single unit. An operator at the very start opens a unit of its
        // own.
        if (!units.empty() && (isOperator(word) || isOperator(before))) {
            units.back() += " " + std::string(word);
        } else {
            units.emplace_back(word);
        }
        before = word;
    }
    return units;
}

// `text` in lines of at most `width` characters, the first starting at column `first`, the others
// begun with `indent` blanks.
std::string wrapped(std::string_view text, std::size_t first, std::size_t indent, std::size_t width) {
    std::string out, line;
    // When first is at or past width, room becomes 1, so every unit lands on a line of its own
    // instead of the subtraction wrapping around.
    std::size_t room = width > first ? width - first : 1;
    for (const std::string& unit : unbreakable(text)) {
        // A break is made only after a unit is already on the line, so a unit longer than room is
        // never split; it takes a line alone and runs past width.
        if (!line.empty() && line.size() + 1 + unit.size() > room) {
            // Continuation lines begin with indent blanks and get width - indent columns.
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
            room = width > indent ? width - indent : 1;
        }
        line += (line.empty() ? "" : " ") + unit;
    }
    // The result always ends in a newline; empty text gives just "\n".
    return out + line + "\n";
}

template <class Keys>
std::string text(const Keys& keys, int indent, int width) {
    // The name column is the longest name plus 2 blanks: whole_feature_frequency has 23
    // characters, giving 25 for the exact keys, and free_spins_per_feature has 22, giving 24 for
    // the simulation keys.
    std::size_t column = 0;
    for (const auto& k : keys) column = std::max(column, k.name.size());
    column += 2;
    std::string out;
    for (const auto& k : keys) {
        std::string name(k.name);
        name.resize(column, ' ');
        out += std::string(indent, ' ') + name;
        // The first line and the continuation lines both start at indent + column, so every
        // definition lines up; with indent 2 and width 80 the exact keys' definitions get 80 - 27
        // = 53 columns.
        out += wrapped(k.definition, indent + column, indent + column, width);
    }
    return out;
}

// Text for a roff source: a backslash written as the escape that prints it, every hyphen-minus as
// \- (so that it stays the ASCII character when copied), a formula's operators tied to the words
// they join by unbreakable blanks, and a line never begun with a control character.
std::string roff(std::string_view text) {
    std::string out;
    for (const std::string& unit : unbreakable(text)) {
        if (!out.empty()) out += ' ';
        for (char c : unit) {
            if (c == ' ') {
                // Only blanks inside a unit, the ones that bind an operator, become \~, an
                // unbreakable blank; the blanks between units stay plain so roff can break the
                // line there.
                out += "\\~";
            } else if (c == '\\') {
                out += "\\e";
            } else if (c == '-') {
                out += "\\-";
            } else {
                out += c;
            }
        }
    }
    // roff reads a line that starts with '.' or '\'' as a request; the zero-width \& in front
    // makes it plain text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

template <class Keys>
std::string roffList(const Keys& keys) {
    std::string out;
    // .TP opens a tagged paragraph whose tag is the next line, here the bold name; the definition
    // is its body.
    for (const auto& k : keys) out += ".TP\n.B " + roff(k.name) + "\n" + roff(k.definition) + "\n";
    return out;
}

// One item a key, wrapped within 100 columns as the README is.
template <class Keys>
std::string markdown(const Keys& keys) {
    std::string out;
    for (const auto& k : keys) {
        // Continuation lines are indented 2 blanks so Markdown keeps them inside the list item;
        // names and definitions go in unescaped.
        const std::string item = "- `" + std::string(k.name) + "`: " + std::string(k.definition);
        out += wrapped(item, 0, 2, 100);
    }
    return out;
}

}  // namespace

// Each list goes through the same three templates, so the help text, manual page and Markdown
// always show the same keys in the same order.
std::string exactKeysText(int indent, int width) { return text(kExactKeys, indent, width); }
std::string simulationKeysText(int indent, int width) { return text(kSimulationKeys, indent, width); }
std::string exactKeysRoff() { return roffList(kExactKeys); }
std::string simulationKeysRoff() { return roffList(kSimulationKeys); }
std::string exactKeysMarkdown() { return markdown(kExactKeys); }
std::string simulationKeysMarkdown() { return markdown(kSimulationKeys); }

}  // namespace kivra::par
