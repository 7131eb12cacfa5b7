// kivra-par's command line: its JSON, its readable output and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <sys/wait.h>

#include "json_reader.h"
#include "par/cli.h"
#include "par/game_choices.h"

namespace kivra::par {
namespace {

using test::Json;
using test::JsonReader;

struct CliRun {
    int code;
    std::string out, err;
};

CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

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
        EXPECT_EQ(o.order, (std::vector<std::string>{"mode", "lines", "rtp", "hit_frequency", "feature_frequency", "sd"}));
        for (const auto& key : o.order) EXPECT_EQ(o.at(key).kind, Json::Kind::Number) << key;
        pairs.insert({static_cast<int>(o.at("mode").number), static_cast<int>(o.at("lines").number)});
        EXPECT_EQ(o.at("mode").number, table[i].mode);
        EXPECT_EQ(o.at("lines").number, table[i].lines);
        EXPECT_NEAR(o.at("rtp").number, table[i].rtp, 1e-14);
        EXPECT_NEAR(o.at("hit_frequency").number, table[i].hitFrequency, 1e-14);
        EXPECT_NEAR(o.at("feature_frequency").number, table[i].featureFrequency, 1e-14);
        EXPECT_NEAR(o.at("sd").number, table[i].sd, 1e-13);
        // Fractions, not percentages.
        EXPECT_GT(o.at("rtp").number, 0.1);
        EXPECT_LT(o.at("rtp").number, 1.0);
        EXPECT_LT(o.at("hit_frequency").number, 1.0);
    }
    EXPECT_EQ(pairs.size(), 15u);
}

TEST(Cli, ExactTableIsReadable) {
    const CliRun r = run({"exact"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    int rows = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("Realistic") != std::string::npos || line.find("Loose") != std::string::npos ||
            line.find("Dream Machine !!") != std::string::npos) {
            ++rows;
            EXPECT_NE(line.find('%'), std::string::npos) << line;
        }
    EXPECT_EQ(rows, 15);
    EXPECT_NE(r.out.find("5153632"), std::string::npos);
}

const std::vector<std::string> kSimulateKeys = {
    "rtp", "rtp_ci_low", "rtp_ci_high", "feature_rtp", "games", "features", "free_spins_per_feature",
    "hit_frequency", "max_win", "volatility_index", "games_per_second"};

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
    EXPECT_EQ(o.at("games").text, "200000");
    EXPECT_EQ(o.at("mode").number, 3);
    EXPECT_EQ(o.at("lines").number, 10);
    EXPECT_EQ(o.at("bet").number, 5);
    EXPECT_LE(o.at("rtp_ci_low").number, o.at("rtp").number);
    EXPECT_GE(o.at("rtp_ci_high").number, o.at("rtp").number);
    EXPECT_NEAR(o.at("volatility_index").number, 1.645 * o.at("sd").number, 1e-9);
    EXPECT_EQ(static_cast<long long>(o.at("max_win").number) % 5, 0);  // coins, at 5 a line
    EXPECT_GT(o.at("features").number, 0);
    EXPECT_GT(o.at("games_per_second").number, 0);
}

TEST(Cli, SameSeedSameReportApartFromTheClock) {
    auto withoutTimes = [](Json o) {
        for (const char* key : {"games_per_second", "seconds", "setup_seconds"}) o.fields.erase(key);
        std::string all;
        for (const auto& [k, v] : o.fields) all += k + "=" + v.text + ";";
        return all;
    };
    const std::vector<std::string> args = {"--games", "300000", "--seed", "12345", "--threads", "2"};
    const std::string a = withoutTimes(simulateJson(args));
    EXPECT_EQ(a, withoutTimes(simulateJson(args)));
    EXPECT_NE(a, withoutTimes(simulateJson({"--games", "300000", "--seed", "12346", "--threads", "2"})));
}

TEST(Cli, DefaultsAndReadableReport) {
    const CliRun r = run({"simulate", "--games=100000", "--mode=dream"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* text : {"Dream Machine !!", "25 lines", "bet 1", "seed 1", "return to player", "95% CI",
                             "volatility index", "games/s"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(Cli, BadArgumentsAreRefusedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what the message must name
    };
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
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << "-> " << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

TEST(Cli, HelpDefinesTheVolatilityIndex) {
    const CliRun r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("volatility_index = 1.645 x sd"), std::string::npos);
    EXPECT_EQ(run({"simulate", "--help"}).code, 0);
}

TEST(Cli, TheProgramItselfExitsWithTwo) {
    const std::string command = std::string("\"") + KIVRA_PAR_BINARY + "\" simulate --lines 3 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const int ok = std::system((std::string("\"") + KIVRA_PAR_BINARY + "\" exact --json >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(ok));
    EXPECT_EQ(WEXITSTATUS(ok), 0);
}

TEST(Cli, SheetHasEverySection) {
    const CliRun r = run({"sheet", "--games", "20000"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* heading : {"# Kivra PAR sheet", "## Reel strips", "## Symbols per reel", "## Pay table",
                                "## Pay lines", "## Each symbol's share of the return", "## Paid base game, exact",
                                "## Whole game, simulated"})
        EXPECT_NE(r.out.find(heading), std::string::npos) << heading;
    EXPECT_NE(r.out.find("| SIGN | 0 | 300 | 600 | 1500 |"), std::string::npos);
    EXPECT_NE(r.out.find("| DICE | 2 | 10 | 20 | 100 |"), std::string::npos);
    // Every table row has as many cells as its header, and the shares add up to 100% a column.
    std::istringstream in(r.out);
    std::size_t cells = 0;
    int modeRows = 0;
    bool inShares = false;
    std::vector<double> shareTotals(5, 0);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inShares = line.find("share") != std::string::npos;
        if (line.empty() || line[0] != '|') {
            cells = 0;
            continue;
        }
        const auto n = static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
        if (cells == 0) cells = n;
        EXPECT_EQ(n, cells) << line;
        if (line.find("Realistic |") != std::string::npos || line.find("Loose |") != std::string::npos ||
            line.find("Dream Machine !! |") != std::string::npos)
            ++modeRows;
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
    EXPECT_EQ(modeRows, 30);  // 15 exact, 15 simulated
    for (double total : shareTotals) EXPECT_NEAR(total, 100.0, 0.06);
}

}  // namespace
}  // namespace kivra::par
