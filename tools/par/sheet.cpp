// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/sheet.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pay_lines.h"
#include "core/reel_strips.h"
#include "par/charts.h"
#include "par/exact.h"
#include "par/game_choices.h"
#include "par/progress.h"
#include "par/simulate.h"

namespace kivra::par {
namespace {

// Formats one double into a 64-byte buffer. snprintf truncates longer text rather than writing
// past the buffer.
std::string fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Builds the format at run time. decimals 4 gives "%.4f%%", so 0.9612 prints as 96.1200% and
// decimals 2 prints it as 96.12%.
std::string percent(double v, int decimals = 4) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df%%%%", decimals);
    return fmt(format, 100 * v);
}

// Reads the strip positions straight from the rules library rather than from the Machine, one
// table row per position and one column per reel.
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

// Gives two counts per symbol and reel: strip positions holding the symbol, and stops of the
// Machine whose three-cell window shows it at least once.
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
            // A stop counts once however many of its three cells show the symbol, so a window with
            // two BARs adds 1, not 2.
            for (const Window& w : m.reels[r - 1]) showing += (w[0] == s || w[1] == s || w[2] == s);
            out << " " << onStrip << " / " << showing << " |";
        }
        out << "\n";
    }
    out << "\n";
}

// Only runs from 2 up to kReelCount are printed. The header's columns 2 to 5 assume kReelCount is
// 5.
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
    // SCATTER pays share the run columns, so counts above kReelCount, which scatterPays stores up
    // to kMaxScatterCount, do not appear.
    out << "| SCATTER (x stake) |";
    for (int n = 2; n <= kReelCount; ++n) out << " " << m.scatterPays[n] << " |";
    out << "\n\nThree or more SCATTERs start the feature: six dice award 6 to 36 free spins; every free spin "
        << "draws a multiplier (x10, x5, x3, x2 with chances 1, 4, 9, 11 in 25) that counts only when a paying "
        << "line's run passes a WILD; a WILD on reels 2 to 4 holds its reel for the next spin; three or more "
        << "SCATTERs in a free spin throw the dice again.\n\n";
}

// Lays the lines out in three column pairs: table row i shows lines i, i + 9 and i + 18.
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

// Each cell divides a symbol's pay sum by the total over all symbols for that line choice. WILD
// gets no row of its own, though its entry still counts in each column's total.
void writeShares(std::ostream& out, const Machine& m) {
    out << "## Each symbol's share of the return\n\n"
        << "Share of the paid spin's pays by symbol. The payout mode weighs every winning result alike, so the "
        << "shares are the same in every mode (and for every bet).\n\n| symbol |";
    for (int lines : kLineChoices) out << " " << lines << (lines == 1 ? " line" : " lines") << " |";
    out << "\n|:---|";
    for (std::size_t i = 0; i < kLineChoices.size(); ++i) out << "---:|";
    out << "\n";
    // The sums stay 128-bit integers until the ratio is taken. Only then are they turned into
    // doubles.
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

// Writes one chart file; a folder or file that cannot be written is an error, not a missing chart.
template <class Write>
void writeChart(const std::filesystem::path& path, Write&& write) {
    // Checks the stream both on opening and after close, so a write that fails only when the
    // buffer is flushed is still reported.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + path.string());
    write(file);
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// Joins folder and name with exactly one slash: "svg" gives "svg/a.svg", "svg/" keeps its own
// slash, and an empty folder gives the bare name. A relative folder therefore gives a relative
// link.
std::string link(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Makes the charts' folder and proves it takes files, before any figure is worked out: a folder
// that cannot be written fails the run at once, not after the simulation.
void prepareChartFolder(const std::string& dir) {
    // The error_code overload reports a failure without throwing, so the message can name the
    // folder. An existing folder is no error.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw std::runtime_error("cannot make the folder " + dir + ": " + error.message());
    // A randomly numbered probe makes a clash with an existing file unlikely. The probe is removed
    // whether or not it opened, and a failed remove is ignored.
    const std::filesystem::path probe =
        std::filesystem::path(dir) / (".kivra-par-" + std::to_string(std::random_device{}()) + ".tmp");
    const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary | std::ios::trunc));
    std::filesystem::remove(probe, error);
    if (!writable) throw std::runtime_error("cannot write into the folder " + dir);
}

// Writes two charts: the win distribution for one mode and line pair, and the RTP bars for every
// pair.
void writeCharts(const SheetConfig& config, const SpinCounter& counter, const std::vector<ExactFigures>& exact,
                 const std::vector<SimulationReport>& simulated) {
    // What a game wins at the game's first payout mode and the most lines.
    const int mode = kModes[0], lines = kLineChoices.back();
    WinDistributionChart chart;
    chart.title = "What a paid game wins: mode " + std::to_string(mode) + " (" + std::string(modeName(mode)) + "), " +
                  std::to_string(lines) + " lines";
    chart.paidSpin = paidSpinWinChances(counter, mode, lines);
    // Only the simulation of that same pair feeds the feature curve, each bin being its count of
    // games over all its games. If no such simulation ran any game, chart.feature keeps whatever
    // WinDistributionChart starts with.
    for (const SimulationReport& r : simulated)
        if (r.config.mode == mode && r.config.lines == lines && r.games > 0)
            for (int b = 0; b < kWinBins; ++b)
                chart.feature[b] = static_cast<double>(r.featureWins[b]) / static_cast<double>(r.games);
    chart.paidSpinLabel = "paid spin without the feature (exact)";
    chart.featureLabel = "game with the feature (simulated, " + std::to_string(config.gamesPerPair) + " games)";
    writeChart(std::filesystem::path(config.svgDir) / kWinDistributionSvg,
               [&](std::ostream& out) { writeWinDistributionSvg(out, chart); });

    std::vector<RtpBar> bars;
    // Pairs exact[i] with simulated[i] by position. simulated is filled mode by mode, then line
    // choice by line choice, so the bars are right only if exact follows that order.
    for (std::size_t i = 0; i < exact.size(); ++i) {
        RtpBar b;
        b.mode = exact[i].mode;
        b.lines = exact[i].lines;
        b.baseRtp = exact[i].baseRtp;
        b.featureRtp = exact[i].featureRtp;
        // A bar with no simulation at its position is drawn from the exact figures alone.
        if (i < simulated.size()) {
            b.simulated = true;
            b.simulatedRtp = simulated[i].rtp;
            b.low = simulated[i].rtpCiLow;
            b.high = simulated[i].rtpCiHigh;
        }
        bars.push_back(b);
    }
    writeChart(std::filesystem::path(config.svgDir) / kWholeRtpSvg, [&](std::ostream& out) {
        writeRtpSvg(out, "The whole game's return per paid game, by payout mode and lines", bars);
    });
}

}  // namespace

// Works in this order: check the chart folder, count exactly, simulate every pair, write the
// charts, then write the markdown. A folder problem thus fails before the long simulation, and the
// charts exist before the text that links to them.
void writeSheet(std::ostream& out, const SheetConfig& config) {
    if (!config.svgDir.empty()) prepareChartFolder(config.svgDir);
    const Machine machine = Machine::game();
    // One SpinCounter, built from the machine, serves the exact counting, every simulation and the
    // paid-spin chart.
    const SpinCounter counter(machine);
    const std::vector<ExactFigures> exact = exactTable(counter);

    std::vector<SimulationReport> simulated;
    {
        // The block ends the progress line, whose destructor prints the total time, before the
        // charts or any sheet text are written.
        ProgressLine progress(config.progress, "sheet: simulating the 15 pairs");
        for (int mode : kModes)
            for (int lines : kLineChoices) {
                SimulationConfig c;
                c.mode = mode;
                c.lines = lines;
                c.games = config.gamesPerPair;
                c.seed = config.seed;
                c.threads = config.threads;
                // Every pair gets the same seed and thread count, taken from the sheet's config.
                simulated.push_back(simulate(counter, c));
                // Reports pairs done out of kModes × kLineChoices. The label's 15 matches three
                // modes and five line choices.
                progress.update(simulated.size(), kModes.size() * kLineChoices.size());
            }
    }
    if (!config.svgDir.empty()) writeCharts(config, counter, exact, simulated);

    // The introduction states the line, coin and mode choices as fixed text; it does not read them
    // from kModes or kLineChoices.
    out << "# Kivra PAR sheet\n\n"
        << "Five reels, three rows, " << kLineCount << " lines; the player picks 1, 5, 10, 15 or 25 lines and 1, 2, 3, "
        << "5, 10 or 20 coins per line, and one of three payout modes. In mode M (4 Realistic, 3 Loose, 1 Dream "
        << "Machine !!) a winning result stands with chance 1 / M; otherwise the whole spin is drawn again. A losing "
        << "result always stands. Free spins take the same redraw, unless a reel is held. Every figure below is a "
        << "fraction of the stake and the same for every bet per line.\n\n";
    // The Charts section appears only when a folder was given, and its image links are built with
    // link.
    if (!config.svgDir.empty()) {
        out << "## Charts\n\n"
            << "![What a paid game wins, on a log scale](" << link(config.svgDir, kWinDistributionSvg) << ")\n\n"
            << "![The whole game's return per payout mode and lines](" << link(config.svgDir, kWholeRtpSvg) << ")\n\n"
            << "The first chart counts the paid spin exactly and takes the games with the feature from the simulation "
            << "below; the second shows the exact whole-game return (the darker part is the paid spins', the lighter "
            << "the free spins') with the simulated figure and its 95% interval.\n\n";
    }
    // The sections describing the game itself come before any figures.
    writeStrips(out);
    writeSymbolCounts(out, machine);
    writePays(out, machine);
    writeLines(out);
    writeShares(out, machine);

    out << "## Paid base game, exact\n\n"
        << "Counted over all " << machine.combinations() << " stop combinations of a paid spin drawn afresh, the "
        << "feature's value left out (the pays of the spin that brings it are in). SD is the standard deviation of the "
        << "return per game, in stakes.\n\n"
        << "| mode | lines | RTP | hit frequency | feature frequency | SD |\n|:---|---:|---:|---:|---:|---:|\n";
    for (const ExactFigures& f : exact) {
        // 1 / featureFrequency turns a chance into "1 in N": 0.004 prints as 1 in 250.0.
        out << "| " << f.mode << " " << modeName(f.mode) << " | " << f.lines << " | " << percent(f.rtp) << " | "
            << percent(f.hitFrequency) << " | " << percent(f.featureFrequency) << " (1 in "
            << fmt("%.1f", 1 / f.featureFrequency) << ") | " << fmt("%.4f", f.sd) << " |\n";
    }

    // The largest unfinished chance over all pairs is the one bound quoted for the whole table.
    double unfinished = 0;
    for (const ExactFigures& f : exact) unfinished = std::max(unfinished, f.unfinished);
    out << "\n## Whole game, exact\n\n"
        << "Per paid game, the feature counted in full: every hold state's spins counted over all their stop "
        << "combinations, the free spins solved as a Markov chain over the hold states and the spins left (the "
        << "dice, retriggers, multiplier at its mean of " << fmt("%.2f", double(multiplierSum()) / kMultiplierDraws)
        << " on a result that pays a line through a WILD, and the redraw of a spin with no reel held), and the paid "
        << "games as a chain of their own, since a feature that ends with a WILD on reels 2 to 4 keeps that reel for "
        << "the next paid spin. The solution leaves out a chance of at most " << fmt("%.1e", unfinished)
        << "; the rest is floating-point rounding. *Hold effect*: what those held reels add to the paid spins' own "
        << "pays, in points of RTP. *On the whole game*: what carrying them does to the whole game's RTP, in points: "
        << "they also take SCATTER chances away from the spins they start. *Feature win*: a feature's free-spin pays "
        << "in stakes. *Retrigger*: the chance that a feature throws the dice again at least once.\n\n"
        << "| mode | lines | RTP | paid spins | free spins | hold effect | on the whole game | features | "
        << "free spins per feature | feature win | retrigger | held after the feature |\n"
        << "|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const ExactFigures& f : exact) {
        // holdEffect and holdEffectWhole are fractions of the stake, printed ×100 as points with a
        // forced sign: 0.0012 gives +0.1200.
        out << "| " << f.mode << " " << modeName(f.mode) << " | " << f.lines << " | " << percent(f.wholeRtp) << " | "
            << percent(f.baseRtp) << " | " << percent(f.featureRtp) << " | " << fmt("%+.4f", 100 * f.holdEffect)
            << " | " << fmt("%+.4f", 100 * f.holdEffectWhole) << " | 1 in " << fmt("%.2f", 1 / f.wholeFeatureFrequency) << " | " << fmt("%.4f", f.freeSpinsPerFeature)
            << " | " << fmt("%.4f", f.featureWin) << " | " << percent(f.retriggerProbability, 3) << " | "
            << percent(f.heldAfterFeature, 3) << " |\n";
    }

    out << "\n## Whole game, simulated\n\n"
        << config.gamesPerPair << " paid games for each pair (seed " << config.seed << ", " << config.threads
        << " thread(s)), the feature played in full. RTP with its 95% confidence interval, beside the exact figure "
        << "and the distance between them in standard errors; volatility index = 1.645 x SD of the return per game; "
        << "largest win in stakes.\n\n"
        << "| mode | lines | RTP | 95% CI | exact RTP | distance (SE) | paid spins | free spins | hit frequency | "
        << "features | free spins per feature | SD | volatility index | largest win |\n"
        << "|:---|---:|---:|:---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // Rows pair simulated[i] with exact[i] by position, as the charts do.
    for (std::size_t i = 0; i < simulated.size(); ++i) {
        const SimulationReport& r = simulated[i];
        const ExactFigures& f = exact[i];
        // The standard error of the mean return is SD over the square root of the games. For
        // example, SD 10 over 1,000,000 games gives 0.01, so an RTP 0.02 above the exact one
        // prints +2.00. An SE of 0 prints +0.00.
        const double se = r.sd / std::sqrt(static_cast<double>(r.games));
        // With no features the "1 in" cell prints 0.0. The largest win is maxWin divided by the
        // line count.
        out << "| " << r.config.mode << " " << modeName(r.config.mode) << " | " << r.config.lines << " | "
            << percent(r.rtp, 3) << " | " << percent(r.rtpCiLow, 3) << " to " << percent(r.rtpCiHigh, 3) << " | "
            << percent(f.wholeRtp, 3) << " | " << fmt("%+.2f", se > 0 ? (r.rtp - f.wholeRtp) / se : 0.0) << " | "
            << percent(r.baseRtp, 3) << " | " << percent(r.featureRtp, 3) << " | " << percent(r.hitFrequency, 3)
            << " | 1 in " << fmt("%.1f", r.features ? 1 / r.featureFrequency : 0.0) << " | "
            << fmt("%.2f", r.freeSpinsPerFeature) << " | " << fmt("%.3f", r.sd) << " | " << fmt("%.3f", r.volatilityIndex)
            << " | " << fmt("%.0f", static_cast<double>(r.maxWin) / r.config.lines) << " |\n";
    }
    out << "\nThe simulation draws each paid spin and free spin from the exact distribution of its results "
        << "(counted as above for every state of held reels, the redraw included), and plays the feature by "
        << "the game's counting. After a feature whose last free spin shows a WILD on reels 2 to 4, the next "
        << "paid spin keeps that reel, as the game does.\n";
}

}  // namespace kivra::par
