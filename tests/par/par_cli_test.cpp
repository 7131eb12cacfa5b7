// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par's command line: its JSON, its readable output and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include "json_reader.h"
#include "par/cli.h"
#include "par/figures.h"
#include "par/game_choices.h"
#include "par/win_bins.h"

namespace kivra::par {
namespace {

using test::Json;
using test::JsonReader;

// Holds the exit code and everything written to each stream by one in-process runCli call, so a
// test can check a refusal's message and that nothing reached standard output.
struct CliRun {
    int code;
    std::string out, err;
};

// Runs the command line inside this process with string streams in place of the real ones, so no
// program is started and both outputs can be inspected whole.
CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The JSON must hold 15 objects, one per mode and lines pair, and the i-th object must match the
// i-th row of exactTable, so the JSON keeps the table's order.
TEST(Cli, ExactJsonHasEveryPairWithItsFigures) {
    const CliRun r = run({"exact", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json doc = JsonReader::parse(r.out);
    ASSERT_EQ(doc.kind, Json::Kind::Array);
    ASSERT_EQ(doc.items.size(), 15u);
    const auto table = exactTable(SpinCounter(Machine::game()));
    std::set<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < doc.items.size(); ++i) {
        const Json& o = doc.items[i];
        ASSERT_EQ(o.kind, Json::Kind::Object);
        // Compares the keys in the order they were written, not only as a set, so moving a key
        // fails the test.
        EXPECT_EQ(o.order, (std::vector<std::string>{"mode", "lines", "rtp", "hit_frequency", "feature_frequency", "sd",
                                                     "whole_rtp", "base_rtp", "feature_rtp", "hold_effect",
                                                     "hold_effect_whole", "whole_feature_frequency", "free_spins_per_feature", "feature_win",
                                                     "retrigger_probability", "held_after_feature"}));
        // Every value, including mode and lines, must be written as a JSON number, never as a
        // string.
        for (const auto& key : o.order) EXPECT_EQ(o.at(key).kind, Json::Kind::Number) << key;
        // Collecting the pairs in a set shows the 15 objects are distinct: a repeated pair would
        // leave the set smaller than 15 at the end.
        pairs.insert({static_cast<int>(o.at("mode").number), static_cast<int>(o.at("lines").number)});
        EXPECT_EQ(o.at("mode").number, table[i].mode);
        EXPECT_EQ(o.at("lines").number, table[i].lines);
        // The fractions must agree to 1e-14. The standard deviation gets 1e-13 because it is not
        // bounded by 1.
        EXPECT_NEAR(o.at("rtp").number, table[i].rtp, 1e-14);
        EXPECT_NEAR(o.at("hit_frequency").number, table[i].hitFrequency, 1e-14);
        EXPECT_NEAR(o.at("feature_frequency").number, table[i].featureFrequency, 1e-14);
        EXPECT_NEAR(o.at("sd").number, table[i].sd, 1e-13);
        // The whole game's figures, each under its own key.
        const std::pair<const char*, double> whole[] = {
            {"whole_rtp", table[i].wholeRtp},
            {"base_rtp", table[i].baseRtp},
            {"feature_rtp", table[i].featureRtp},
            {"hold_effect", table[i].holdEffect},
            {"hold_effect_whole", table[i].holdEffectWhole},
            {"whole_feature_frequency", table[i].wholeFeatureFrequency},
            {"free_spins_per_feature", table[i].freeSpinsPerFeature},
            {"feature_win", table[i].featureWin},
            {"retrigger_probability", table[i].retriggerProbability},
            {"held_after_feature", table[i].heldAfterFeature}};
        // The tolerance grows with the value once it passes 1, since counts per feature or feature
        // wins can exceed 1. For example, a value of 12 allows 1.2e-12, and any value up to 1
        // allows 1e-13.
        for (const auto& [key, value] : whole) EXPECT_NEAR(o.at(key).number, value, 1e-13 * std::max(1.0, value)) << key;
        // Fractions, not percentages.
        EXPECT_GT(o.at("rtp").number, 0.1);
        EXPECT_LT(o.at("rtp").number, 1.0);
        EXPECT_LT(o.at("hit_frequency").number, 1.0);
    }
    EXPECT_EQ(pairs.size(), 15u);
}

// Counts the rows that name a mode before and after the line starting "Whole game", expecting 15
// of each, every one with a percent sign.
TEST(Cli, ExactTableIsReadable) {
    const CliRun r = run({"exact"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    int rows = 0, wholeRows = 0;
    bool whole = false;
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests for a prefix. Once the heading has been seen, every later
        // mode row counts as a whole-game row.
        if (line.rfind("Whole game", 0) == 0) whole = true;
        if (line.find("Realistic") != std::string::npos || line.find("Loose") != std::string::npos ||
            line.find("Dream Machine !!") != std::string::npos) {
            // Adds one to whichever counter the flag picks.
            ++(whole ? wholeRows : rows);
            EXPECT_NE(line.find('%'), std::string::npos) << line;
        }
    }
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(wholeRows, 15);
    EXPECT_NE(r.out.find("5153632"), std::string::npos);
    // The whole game's return of Realistic on 25 lines, as the table rounds it.
    const ExactFigures f = exactTable(SpinCounter(Machine::game()))[4];
    char text[32];
    std::snprintf(text, sizeof text, "%.4f%%", 100 * f.wholeRtp);
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// These keys must all be present as numbers. Mode, lines, bet and sd are checked on their own in
// the test below.
const std::vector<std::string> kSimulateKeys = {
    "rtp", "rtp_ci_low", "rtp_ci_high", "feature_rtp", "games", "features", "free_spins_per_feature",
    "hit_frequency", "max_win", "volatility_index", "games_per_second"};

// Prepends "simulate --json" to the extra arguments. EXPECT rather than ASSERT lets it still
// return whatever parsed, so the calling test reports its own failures too.
Json simulateJson(std::vector<std::string> extra) {
    std::vector<std::string> args = {"simulate", "--json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return JsonReader::parse(r.out);
}

TEST(Cli, SimulateJsonHasItsKeys) {
    const Json o = simulateJson({"--mode", "3", "--lines", "10", "--bet", "5", "--games", "200000", "--seed", "9"});
    ASSERT_EQ(o.kind, Json::Kind::Object);
    for (const auto& key : kSimulateKeys) {
        ASSERT_TRUE(o.fields.count(key)) << key;
        EXPECT_EQ(o.at(key).kind, Json::Kind::Number) << key;
    }
    // Checks the raw text rather than the number, so the count must be written as a plain integer,
    // with no exponent or decimal point.
    EXPECT_EQ(o.at("games").text, "200000");
    EXPECT_EQ(o.at("mode").number, 3);
    EXPECT_EQ(o.at("lines").number, 10);
    EXPECT_EQ(o.at("bet").number, 5);
    EXPECT_LE(o.at("rtp_ci_low").number, o.at("rtp").number);
    EXPECT_GE(o.at("rtp_ci_high").number, o.at("rtp").number);
    // The volatility index must be 1.645 times the reported standard deviation, to within 1e-9.
    EXPECT_NEAR(o.at("volatility_index").number, 1.645 * o.at("sd").number, 1e-9);
    // At a bet of 5 a line, every win is a multiple of 5 coins, so the largest win must be one
    // too.
    EXPECT_EQ(static_cast<long long>(o.at("max_win").number) % 5, 0);  // coins, at 5 a line
    EXPECT_GT(o.at("features").number, 0);
    EXPECT_GT(o.at("games_per_second").number, 0);
}

// A run must be reproducible from its seed and thread count: everything but the timing keys must
// match, and changing only the seed must change something.
TEST(Cli, SameSeedSameReportApartFromTheClock) {
    // Takes the Json by value, so erasing the timing keys touches only a copy. Each remaining key
    // is joined with its raw text, so even a difference in number formatting counts.
    auto withoutTimes = [](Json o) {
        for (const char* key : {"games_per_second", "seconds", "setup_seconds"}) o.fields.erase(key);
        std::string all;
        for (const auto& [k, v] : o.fields) all += k + "=" + v.text + ";";
        return all;
    };
    const std::vector<std::string> args = {"--games", "300000", "--seed", "12345", "--threads", "2"};
    const std::string a = withoutTimes(simulateJson(args));
    EXPECT_EQ(a, withoutTimes(simulateJson(args)));
    // The seed differs by one, 12345 against 12346, with the games and threads unchanged.
    EXPECT_NE(a, withoutTimes(simulateJson({"--games", "300000", "--seed", "12346", "--threads", "2"})));
}

TEST(Cli, DefaultsAndReadableReport) {
    // Uses the "--key=value" form and the name "dream" for the mode. No lines, bet or seed are
    // given, so the report must show the defaults: 25 lines, bet 1, seed 1.
    const CliRun r = run({"simulate", "--games=100000", "--mode=dream"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* text : {"Dream Machine !!", "25 lines", "bet 1", "seed 1", "return to player", "95% CI",
                             "volatility index", "games/s"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// Every bad command line must exit with code 2, name the offending word on standard error and
// write nothing to standard output.
TEST(Cli, BadArgumentsAreRefusedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what the message must name
    };
    // Covers no arguments, an unknown command, unknown values, trailing characters, zero and
    // negative counts, an exponent form, a seed too large to hold, a missing value, a conflicting
    // pair of flags, a stray word and an empty value after "=".
    const Case cases[] = {
        {{}, "command"},
        {{"frobnicate"}, "frobnicate"},
        {{"exact", "--mode", "4"}, "--mode"},
        {{"exact", "--json=yes"}, "--json"},
        {{"simulate", "--mode", "2"}, "--mode"},
        {{"simulate", "--mode", "realistik"}, "--mode"},
        {{"simulate", "--lines", "7"}, "--lines"},
        {{"simulate", "--lines", "25x"}, "--lines"},
        {{"simulate", "--bet", "4"}, "--bet"},
        {{"simulate", "--games", "0"}, "--games"},
        {{"simulate", "--games", "-5"}, "--games"},
        {{"simulate", "--games", "1e99"}, "--games"},
        {{"simulate", "--seed", "99999999999999999999999"}, "--seed"},
        {{"simulate", "--threads", "0"}, "--threads"},
        {{"simulate", "--threads"}, "--threads"},
        {{"simulate", "--reference", "--base-only"}, "--reference"},
        {{"simulate", "extra"}, "extra"},
        {{"sheet", "--games", "many"}, "--games"},
        {{"sheet", "--svg"}, "--svg"},
        {{"sheet", "--svg="}, "--svg"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        std::string shown;
        // Joins the arguments into one line, used only in failure messages.
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << "-> " << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

// Text with every run of blanks and line ends made one blank: --help wraps its definitions.
std::string squeezed(const std::string& text) {
    // Collapses each run of spaces and line ends into one space and drops leading blanks. For
    // example, "a \n  b" becomes "a b", while a trailing blank stays single.
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        // Skips a blank when the output is empty or already ends in a space. Otherwise a blank is
        // written as a single space.
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// Every key the JSON reports is defined in --help, by its one definition (par/figures.h, from
// which the manual page is made too).
TEST(Cli, HelpDefinesEveryKeyOfTheJson) {
    const CliRun help = run({"--help"});
    ASSERT_EQ(help.code, 0);
    const std::string text = squeezed(help.out);
    // The exact keys come from the first object's written order. The simulation keys come from one
    // short run's object.
    const Json exact = JsonReader::parse(run({"exact", "--json"}).out);
    const Json simulated = simulateJson({"--games", "20000"});
    struct Case {
        const char* command;
        std::vector<std::string> keys;
        std::vector<std::pair<std::string_view, std::string_view>> defined;
    };
    // Pairs each command's JSON key list with its definition table (kExactKeys, kSimulationKeys),
    // so both commands go through the same checks.
    std::vector<Case> cases = {{"exact", exact.items.at(0).order, {}}, {"simulate", simulated.order, {}}};
    for (const ExactKey& k : kExactKeys) cases[0].defined.emplace_back(k.name, k.definition);
    for (const SimulationKey& k : kSimulationKeys) cases[1].defined.emplace_back(k.name, k.definition);
    for (const Case& c : cases) {
        ASSERT_FALSE(c.keys.empty()) << c.command;
        for (const std::string& key : c.keys) {
            // A linear search by name. A key with no definition stops that command's checks at
            // once.
            const auto definition = std::find_if(c.defined.begin(), c.defined.end(),
                                                 [&](const auto& d) { return d.first == key; });
            ASSERT_NE(definition, c.defined.end()) << c.command << " --json writes " << key << ", defined nowhere";
            // Both sides are squeezed, so the help may wrap a definition across lines and still
            // match "key definition".
            const std::string entry = squeezed(key + " " + std::string(definition->second));
            EXPECT_NE(text.find(entry), std::string::npos) << c.command << ": --help lacks '" << entry << "'";
        }
        // Equal counts catch a definition the JSON never writes, since every written key was
        // already found among the definitions.
        EXPECT_EQ(c.keys.size(), c.defined.size()) << c.command << " --json leaves out a key it defines";
    }
    // The net effect of the holds on the whole game has a figure of its own, apart from what they add
    // to the paid spins.
    EXPECT_NE(text.find("hold_effect what the held reels add to the paid spins' own pays"), std::string::npos);
    // The help must also show the version usage and the --svg option's argument.
    EXPECT_NE(text.find("kivra-par --version"), std::string::npos);
    EXPECT_NE(text.find("--svg DIR"), std::string::npos);
    // --help after a command is accepted too.
    EXPECT_EQ(run({"simulate", "--help"}).code, 0);
}

// The README lists the keys as kivra-par defines them. When this fails, the expected list is the
// one to put in the README.
TEST(Cli, ReadmeListsTheKeysAsDefined) {
    // KIVRA_SOURCE_DIR comes from the build, so the test reads the README of the tree it was built
    // from.
    std::ifstream in(std::string(KIVRA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "no README.md in " << KIVRA_SOURCE_DIR;
    // The list under a line that names the command, up to the first blank line.
    std::map<std::string, std::string> lists;
    std::string heading, line;
    // A small state machine. An exact heading line starts collecting. A blank line ends the list
    // only after something was collected, so blank lines straight after the heading are skipped.
    while (std::getline(in, line)) {
        if (line == "Each object of `kivra-par exact --json` has these keys:") heading = "exact";
        else if (line == "The object of `kivra-par simulate --json` has these keys:") heading = "simulate";
        else if (line.empty() && !heading.empty() && !lists[heading].empty()) heading.clear();
        else if (!heading.empty() && !line.empty()) lists[heading] += line + "\n";
    }
    // Compares with the markdown that kivra-par generates, so the README must match it character
    // for character, line ends included.
    EXPECT_EQ(lists["exact"], exactKeysMarkdown());
    EXPECT_EQ(lists["simulate"], simulationKeysMarkdown());
}

// The version is the project's, handed down by the build.
TEST(Cli, VersionIsTheProjects) {
    // KIVRA_PROJECT_VERSION comes from the build. The output is that line alone, ending in one
    // newline.
    const std::string expected = std::string("kivra-par ") + KIVRA_PROJECT_VERSION + "\n";
    const CliRun r = run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.err.empty());
    // Any argument after --version is refused with code 2.
    EXPECT_EQ(run({"--version", "extra"}).code, 2);
    // The program prints the same.
    const std::string command = std::string("\"") + KIVRA_PAR_BINARY + "\" --version";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[128];
    while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    // pclose gives the program's exit status, which must be 0.
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(printed, expected);
}

// Checks the real program's exit status, not runCli's return value, so main must pass on the code
// 2. Standard error is thrown away.
TEST(Cli, TheProgramItselfExitsWithTwo) {
    const std::string command = std::string("\"") + KIVRA_PAR_BINARY + "\" simulate --lines 3 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // A successful command must exit with 0 through the same path.
    const int ok = std::system((std::string("\"") + KIVRA_PAR_BINARY + "\" exact --json >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(ok));
    EXPECT_EQ(WEXITSTATUS(ok), 0);
}

// The progress line rewrites itself with carriage returns, for a person at a terminal: with standard
// error sent to a file, a run of some seconds (the reference engine plays slowly) writes nothing
// there.
TEST(Cli, TheProgramWritesNoProgressIntoAFile) {
    // The process id in the name keeps concurrent test runs from sharing one file.
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("kivra-par-stderr-" + std::to_string(getpid()));
    const std::string command = std::string("\"") + KIVRA_PAR_BINARY +
                                "\" simulate --reference --games 600000 >/dev/null 2>\"" + log.string() + "\"";
    const int status = std::system(command.c_str());
    std::ifstream in(log, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the assertions, so a failing check leaves no file behind.
    std::filesystem::remove(log);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Even a final progress line counts as a failure: the file must stay empty.
    EXPECT_EQ(written, "");
}

TEST(Cli, SheetHasEverySection) {
    const CliRun r = run({"sheet", "--games", "20000"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The sheet is markdown. Each heading must appear somewhere in the output.
    for (const char* heading : {"# Kivra PAR sheet", "## Reel strips", "## Symbols per reel", "## Pay table",
                                "## Pay lines", "## Each symbol's share of the return", "## Paid base game, exact",
                                "## Whole game, exact", "## Whole game, simulated"})
        EXPECT_NE(r.out.find(heading), std::string::npos) << heading;
    // Two rows of the pay table, matched with their exact spacing and cell order.
    EXPECT_NE(r.out.find("| SIGN | 0 | 300 | 600 | 1500 |"), std::string::npos);
    EXPECT_NE(r.out.find("| DICE | 2 | 10 | 20 | 100 |"), std::string::npos);
    // Every table row has as many cells as its header, and the shares add up to 100% a column.
    std::istringstream in(r.out);
    // cells holds the pipe count of the current table's first row. Any line that is not a table
    // row resets it, so each table is checked against its own header.
    std::size_t cells = 0;
    int modeRows = 0;
    bool inShares = false;
    std::vector<double> shareTotals(5, 0);
    for (std::string line; std::getline(in, line);) {
        // Only headings mark a section, so every table under a heading containing "share" has its
        // percentages added up.
        if (line.rfind("## ", 0) == 0) inShares = line.find("share") != std::string::npos;
        if (line.empty() || line[0] != '|') {
            cells = 0;
            continue;
        }
        // Counts pipes rather than cells, so a row's leading and trailing pipes count too.
        const auto n = static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
        if (cells == 0) cells = n;
        EXPECT_EQ(n, cells) << line;
        if (line.find("Realistic |") != std::string::npos || line.find("Loose |") != std::string::npos ||
            line.find("Dream Machine !! |") != std::string::npos)
            ++modeRows;
        // In share rows, the first getline drops the empty text before the first pipe and the
        // second drops the symbol. Five cells follow, and stod skips leading spaces and stops at
        // the percent sign.
        if (inShares && line.find('%') != std::string::npos) {
            std::istringstream cellsIn(line);
            std::string cell;
            std::getline(cellsIn, cell, '|');
            std::getline(cellsIn, cell, '|');  // the symbol
            for (double& total : shareTotals) {
                std::getline(cellsIn, cell, '|');
                total += std::stod(cell);
            }
        }
    }
    // Mode rows are matched with " |" after the name, so headings and prose that name a mode do
    // not count.
    EXPECT_EQ(modeRows, 45);  // 15 paid spin exact, 15 whole game exact, 15 simulated
    EXPECT_EQ(r.out.find("## Charts"), std::string::npos);  // none asked for
    // A total may miss 100 by up to 0.06, to allow for rounding in the displayed shares.
    for (double total : shareTotals) EXPECT_NEAR(total, 100.0, 0.06);
}

// Every tag of an SVG file closes, in order: a chart a viewer can open.
bool tagsBalance(const std::string& svg, std::string& why) {
    std::vector<std::string> open;
    // Visits every '<' in turn. A tag runs to the next '>', with no handling of '>' inside
    // attribute values.
    for (std::size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i + 1)) {
        const std::size_t end = svg.find('>', i);
        if (end == std::string::npos) return why = "a tag never ends", false;
        const std::string tag = svg.substr(i + 1, end - i - 1);
        // Skips declarations, comments and self-closing tags, since none of them opens anything.
        if (tag.empty() || tag[0] == '?' || tag[0] == '!' || tag.back() == '/') continue;
        // Takes the name after an optional '/' up to the first whitespace. For example, "rect
        // x=\"1\"" gives "rect". For "/g", find_first_of returns npos and the length runs to the
        // end, giving "g".
        const std::string name = tag.substr(tag[0] == '/', tag.find_first_of(" \t\n", 0) - (tag[0] == '/'));
        if (tag[0] != '/') {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            // The comma expression sets the reason and then returns false.
            return why = "</" + name + "> closes " + (open.empty() ? "nothing" : open.back()), false;
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) return why = "<" + open.back() + "> left open", false;
    return true;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets a folder named by the process id. It is removed before the test, clearing
// anything left over, and again after it.
class SheetCharts : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kivra-par-charts-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SheetCharts, WritesBothChartsAndLinksThem) {
    // Neither the folder nor its parents exist yet, so the sheet command must create the whole
    // path.
    const std::string svgDir = (dir_ / "nested" / "charts").string();  // made with its parents
    const CliRun r = run({"sheet", "--games", "50000", "--svg", svgDir});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("## Charts"), std::string::npos);
    for (const char* name : {"win-distribution.svg", "whole-rtp.svg"}) {
        // The sheet links each chart with a markdown link whose target is the given folder plus
        // the file name.
        EXPECT_NE(r.out.find("](" + svgDir + "/" + name + ")"), std::string::npos) << name;
        const std::string svg = readFile(std::filesystem::path(svgDir) / name);
        // The file must begin with the XML declaration itself, with nothing before it.
        ASSERT_EQ(svg.rfind("<?xml", 0), 0u) << name;
        EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << name;
        std::string why;
        EXPECT_TRUE(tagsBalance(svg, why)) << name << ": " << why;
    }
    // The return chart labels every bar with the exact whole-game return.
    const std::string rtp = readFile(std::filesystem::path(svgDir) / "whole-rtp.svg");
    for (const ExactFigures& f : exactTable(SpinCounter(Machine::game()))) {
        char label[32];
        // Labels are matched as text between tags with one decimal place, so a whole return of
        // 0.9512 must appear as ">95.1<".
        std::snprintf(label, sizeof label, ">%.1f<", 100 * f.wholeRtp);
        EXPECT_NE(rtp.find(label), std::string::npos) << f.mode << " " << f.lines;
    }
    // The distribution chart has a bar for both kinds of game and a label for every bin.
    const std::string wins = readFile(std::filesystem::path(svgDir) / "win-distribution.svg");
    // Both fill colours must end an attribute of some element, so each series draws at least one
    // bar.
    EXPECT_NE(wins.find("#2f6ca3\"/>"), std::string::npos);
    EXPECT_NE(wins.find("#e07b22\"/>"), std::string::npos);
    for (int b = 0; b < kWinBins; ++b) {
        std::string label = winBinLabel(b);
        // A label that starts with ">" appears in the SVG with that character written as "&gt;".
        if (label[0] == '>') label = "&gt;" + label.substr(1);  // as XML writes it
        EXPECT_NE(wins.find(">" + label + "<"), std::string::npos) << b;
    }
}

// The folder is made before anything is worked out: a trillion games a pair would take days, so
// this ends at once only if the folder is tried first.
TEST_F(SheetCharts, AFolderThatCannotBeMadeFailsBeforeTheSheet) {
    // A plain file sits where a folder is needed, so creating "charts" beneath it must fail.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "plain-file") << "not a folder";
    // Here 1e12 is accepted as a game count. The exit code is 1 rather than 2 because the folder
    // fails at run time, not during argument checking.
    const CliRun r = run({"sheet", "--games", "1e12", "--svg", (dir_ / "plain-file" / "charts").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot make the folder"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());  // no sheet that links charts which are not there
}

// Wins are binned relative to the stake, with each edge in the lower bin. For example, 25 on 25
// gives 1 and bin 4, 26 gives bin 5, and 3 on 25 gives 0.12 and bin 2. The largest 64-bit win
// still lands in the last bin, 17.
TEST(WinBins, EdgesBelongToTheLowerBin) {
    struct Case {
        std::uint64_t win, stake;
        int bin;
    };
    const Case cases[] = {{0, 25, 0}, {1, 25, 1}, {2, 25, 1}, {3, 25, 2}, {25, 25, 4}, {26, 25, 5},
                          {5, 1, 6}, {6, 1, 7}, {10000, 1, 16}, {10001, 1, 17}, {~std::uint64_t{0}, 1, 17}};
    for (const Case& c : cases) EXPECT_EQ(winBin(c.win, c.stake), c.bin) << c.win << " / " << c.stake;
    EXPECT_EQ(winBinLabel(0), "0");
    EXPECT_EQ(winBinLabel(1), "\u2264 0.1");
    EXPECT_EQ(winBinLabel(4), "0.5\u20131");
    EXPECT_EQ(winBinLabel(kWinBins - 1), "> 10000");
}

}  // namespace
}  // namespace kivra::par
