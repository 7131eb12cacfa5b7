#include "par/sheet.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/pay_lines.h"
#include "core/reel_strips.h"
#include "par/exact.h"
#include "par/game_choices.h"
#include "par/progress.h"
#include "par/simulate.h"

namespace kivra::par {
namespace {

std::string fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string percent(double v, int decimals = 4) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df%%%%", decimals);
    return fmt(format, 100 * v);
}

void writeStrips(std::ostream& out) {
    out << "## Reel strips\n\n"
        << "Each reel has " << kStripPositions << " positions and " << kStops
        << " equally likely stops; stop k shows positions k, k + 1 and k + 2 (top to bottom).\n\n";
    out << "| position |";
    for (int r = 1; r <= kReelCount; ++r) out << " reel " << r << " |";
    out << "\n|---:|";
    for (int r = 1; r <= kReelCount; ++r) out << ":---|";
    out << "\n";
    for (int p = 1; p <= kStripPositions; ++p) {
        out << "| " << p << " |";
        for (int r = 1; r <= kReelCount; ++r) out << " " << symbolName(stripSymbol(r, p)) << " |";
        out << "\n";
    }
    out << "\n";
}

void writeSymbolCounts(std::ostream& out, const Machine& m) {
    out << "## Symbols per reel\n\n"
        << "On the strip (of " << kStripPositions << " positions) / stops that show the symbol somewhere in the "
        << "window (of " << kStops << ").\n\n| symbol |";
    for (int r = 1; r <= kReelCount; ++r) out << " reel " << r << " |";
    out << "\n|:---|";
    for (int r = 1; r <= kReelCount; ++r) out << "---:|";
    out << "\n";
    for (Symbol s : kAllSymbols) {
        out << "| " << symbolName(s) << " |";
        for (int r = 1; r <= kReelCount; ++r) {
            int onStrip = 0, showing = 0;
            for (int p = 1; p <= kStripPositions; ++p) onStrip += stripSymbol(r, p) == s;
            for (const Window& w : m.reels[r - 1]) showing += (w[0] == s || w[1] == s || w[2] == s);
            out << " " << onStrip << " / " << showing << " |";
        }
        out << "\n";
    }
    out << "\n";
}

void writePays(std::ostream& out, const Machine& m) {
    out << "## Pay table\n\n"
        << "Line pays, in coins per coin bet on the line, for a run from reel 1. WILD (reels 2 to 4 only) stands "
        << "in for every paying symbol; SCATTER pays anywhere, in multiples of the whole stake.\n\n"
        << "| symbol | 2 | 3 | 4 | 5 |\n|:---|---:|---:|---:|---:|\n";
    for (int i = 0; i < kPayingSymbolCount; ++i) {
        out << "| " << symbolName(payingSymbol(i)) << " |";
        for (int run = 2; run <= kReelCount; ++run) out << " " << m.linePays[i][run] << " |";
        out << "\n";
    }
    out << "| SCATTER (x stake) |";
    for (int n = 2; n <= kReelCount; ++n) out << " " << m.scatterPays[n] << " |";
    out << "\n\nThree or more SCATTERs start the feature: six dice award 6 to 36 free spins; every free spin "
        << "draws a multiplier (x10, x5, x3, x2 with chances 1, 4, 9, 11 in 25) that counts only when a paying "
        << "line's run passes a WILD; a WILD on reels 2 to 4 holds its reel for the next spin; three or more "
        << "SCATTERs in a free spin throw the dice again.\n\n";
}

void writeLines(std::ostream& out) {
    out << "## Pay lines\n\nRows per reel (T top, M middle, B bottom).\n\n| line | rows | line | rows | line | rows |\n"
        << "|---:|:---|---:|:---|---:|:---|\n";
    const char names[] = {'T', 'M', 'B'};
    auto shape = [&](int line) {
        std::string s;
        for (int r = 1; r <= kReelCount; ++r) s += names[static_cast<int>(rowOf(line, r))];
        return s;
    };
    for (int i = 1; i <= 9; ++i) {
        out << "|";
        for (int line = i; line <= kLineCount; line += 9) out << " " << line << " | " << shape(line) << " |";
        if (i + 18 > kLineCount) out << "  |  |";
        out << "\n";
    }
    out << "\n";
}

void writeShares(std::ostream& out, const Machine& m) {
    out << "## Each symbol's share of the return\n\n"
        << "Share of the paid spin's pays by symbol. The payout mode weighs every winning result alike, so the "
        << "shares are the same in every mode (and for every bet).\n\n| symbol |";
    for (int lines : kLineChoices) out << " " << lines << (lines == 1 ? " line" : " lines") << " |";
    out << "\n|:---|";
    for (std::size_t i = 0; i < kLineChoices.size(); ++i) out << "---:|";
    out << "\n";
    std::vector<std::array<unsigned __int128, kSymbolCount>> sums;
    for (int lines : kLineChoices) sums.push_back(symbolPaySums(m, lines));
    for (Symbol s : kAllSymbols) {
        if (s == Symbol::Wild) continue;
        out << "| " << symbolName(s) << " |";
        for (const auto& perSymbol : sums) {
            unsigned __int128 total = 0;
            for (auto v : perSymbol) total += v;
            out << " " << percent(static_cast<double>(perSymbol[static_cast<int>(s)]) / static_cast<double>(total), 2) << " |";
        }
        out << "\n";
    }
    out << "\n";
}

}  // namespace

void writeSheet(std::ostream& out, const SheetConfig& config) {
    const Machine machine = Machine::game();
    const SpinCounter counter(machine);

    out << "# Kivra PAR sheet\n\n"
        << "Five reels, three rows, " << kLineCount << " lines; the player picks 1, 5, 10, 15 or 25 lines and 1, 2, 3, "
        << "5, 10 or 20 coins per line, and one of three payout modes. In mode M (4 Realistic, 3 Loose, 1 Dream "
        << "Machine !!) a winning result stands with chance 1 / M; otherwise the whole spin is drawn again. A losing "
        << "result always stands. Free spins take the same redraw, unless a reel is held. Every figure below is a "
        << "fraction of the stake and the same for every bet per line.\n\n";
    writeStrips(out);
    writeSymbolCounts(out, machine);
    writePays(out, machine);
    writeLines(out);
    writeShares(out, machine);

    out << "## Paid base game, exact\n\n"
        << "Counted over all " << machine.combinations() << " stop combinations, the feature's value left out (the "
        << "pays of the spin that brings it are in). SD is the standard deviation of the return per game, in stakes.\n\n"
        << "| mode | lines | RTP | hit frequency | feature frequency | SD |\n|:---|---:|---:|---:|---:|---:|\n";
    for (const ExactFigures& f : exactTable(counter)) {
        out << "| " << f.mode << " " << modeName(f.mode) << " | " << f.lines << " | " << percent(f.rtp) << " | "
            << percent(f.hitFrequency) << " | " << percent(f.featureFrequency) << " (1 in "
            << fmt("%.1f", 1 / f.featureFrequency) << ") | " << fmt("%.4f", f.sd) << " |\n";
    }

    out << "\n## Whole game, simulated\n\n"
        << config.gamesPerPair << " paid games for each pair (seed " << config.seed << ", " << config.threads
        << " thread(s)), the feature played in full. RTP with its 95% confidence interval; volatility index = 1.645 x "
        << "SD of the return per game; largest win in stakes.\n\n"
        << "| mode | lines | RTP | 95% CI | paid spins | free spins | hit frequency | features | free spins per "
        << "feature | SD | volatility index | largest win |\n"
        << "|:---|---:|---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    ProgressLine progress(config.progress, "sheet: simulating the 15 pairs");
    std::uint64_t pair = 0;
    for (int mode : kModes)
        for (int lines : kLineChoices) {
            SimulationConfig c;
            c.mode = mode;
            c.lines = lines;
            c.games = config.gamesPerPair;
            c.seed = config.seed;
            c.threads = config.threads;
            const SimulationReport r = simulate(counter, c);
            progress.update(++pair, 15);
            out << "| " << mode << " " << modeName(mode) << " | " << lines << " | " << percent(r.rtp, 3) << " | "
                << percent(r.rtpCiLow, 3) << " to " << percent(r.rtpCiHigh, 3) << " | " << percent(r.baseRtp, 3)
                << " | " << percent(r.featureRtp, 3) << " | " << percent(r.hitFrequency, 3) << " | 1 in "
                << fmt("%.1f", r.features ? 1 / r.featureFrequency : 0.0) << " | " << fmt("%.2f", r.freeSpinsPerFeature)
                << " | " << fmt("%.3f", r.sd) << " | " << fmt("%.3f", r.volatilityIndex) << " | "
                << fmt("%.0f", static_cast<double>(r.maxWin) / lines) << " |\n";
        }
    progress.finish();
    out << "\nThe simulation draws each paid spin and free spin from the exact distribution of its results "
        << "(counted as above for every state of held reels, the redraw included), and plays the feature by "
        << "the game's counting. After a feature whose last free spin shows a WILD on reels 2 to 4, the next "
        << "paid spin keeps that reel, as the game does.\n";
}

}  // namespace kivra::par
