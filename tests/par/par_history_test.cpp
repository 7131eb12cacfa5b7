// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par history: a file of games played by the rules agrees; a file changed by hand is caught
// where it was changed, with both figures; a file that is not a history cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "par/cli.h"
#include "support/known_stops.h"
#include "support/recorded_games.h"
#include "support/scripted_then_seeded.h"

namespace kivra::par {
namespace {

using test::Machine;
using test::pushDice;
using test::pushFreeSpin;
using test::ScriptedThenSeeded;

// Ten games, newest first: a feature cut short by a kill; a win collected from the gamble; a win
// doubled then lost in the gamble; a feature with holds and a retrigger; six seeded games.
std::string tenGames() {
    // The first six games take no scripted draws and so come from the seed; after them every
    // scripted draw is meant for one particular game, in the order the games are played, the
    // reverse of the order the history lists them in.
    ScriptedThenSeeded rng(7);
    Machine m(rng, nullptr, 1, 0);
    m.coins(5000);
    // The indices cycle through the bet and line choices, so these six seeded games use varied
    // stakes; game 5, for example, plays kBetChoices[5] on kLineChoices[0].
    for (int game = 0; game < 6; ++game) m.paidGame(kBetChoices[game % 6], kLineChoices[game % 5]);
    m.coins(20);
    // History game 4: the first dice total 7, the third free spin retriggers with a throw of 12,
    // and a retrigger counts itself, so 7 + 12 + 1 = 20 free spins, which is exactly the 3 + 17
    // spins pushed here.
    rng.script.pushStops(test::kThreeScatters);
    pushDice(rng.script, {1, 1, 1, 1, 1, 2});
    pushFreeSpin(rng.script, test::kDiceWithWild, 1);
    pushFreeSpin(rng.script, {2, 1, 1, 1});
    pushFreeSpin(rng.script, test::kRetrigger);
    pushDice(rng.script, {2, 2, 2, 2, 2, 2});
    for (int i = 0; i < 17; ++i) pushFreeSpin(rng.script, test::kLosing);
    m.paidGame(1, 25);
    // History game 3: a forty-coin win that is doubled on the first guess and lost on the second.
    rng.script.pushStops(test::kFortyCoins).pushWhole(4, 3).pushWhole(4, 1);
    m.paidGame(1, 25);
    m.openGamble();
    m.guess(Guess::Red);
    m.guess(Guess::Black);
    // History game 2: the same win, collected straight from the gamble.
    rng.script.pushStops(test::kFortyCoins);
    m.paidGame(1, 25);
    m.openGamble();
    m.collect();
    rng.script.pushStops(test::kThreeScatters);
    pushDice(rng.script, {3, 3, 3, 3, 3, 3});
    pushFreeSpin(rng.script, test::kDiceWithWild, 5);
    pushFreeSpin(rng.script, {2, 1, 1, 1});
    // History game 1: the feature is cut short after the two scripted free spins, which is why the
    // report marks it unfinished.
    m.paidGame(1, 25, 2);
    EXPECT_EQ(m.faults, std::vector<std::string>{});
    // An unused draw would mean some game took fewer draws than planned, and every game after it
    // would have played against shifted draws.
    EXPECT_EQ(rng.script.remaining(), 0u);
    return historyToJson(m.recorder.history());
}

// A directory per process id keeps concurrent test runs apart; the destructor removes it together
// with everything written into it.
class TempFiles {
public:
    TempFiles() {
        dir_ = std::filesystem::temp_directory_path() / ("kivra-par-history-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~TempFiles() { std::filesystem::remove_all(dir_); }
    // The stream truncates, so writing the same name again replaces the earlier text.
    std::string write(const std::string& name, const std::string& text) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Builds a path without creating anything, which is how the cases get a file that does not
    // exist.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

struct Report {
    int code;
    std::string out, err;
};
// Runs the history subcommand in process, with the given files in order, capturing its exit code
// and both streams.
Report history(const std::vector<std::string>& files) {
    std::vector<std::string> args{"history"};
    args.insert(args.end(), files.begin(), files.end());
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Only the first occurrence is replaced; throwing when the text is absent makes a case whose
// pattern no longer matches the generated history fail, instead of quietly checking an unchanged
// file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in the file");
    return text.replace(at, from.size(), to);
}

TEST(History, AFileOfGamesPlayedByTheRulesAgreesGameByGame) {
    TempFiles files;
    const std::string good = files.write("player1.json", tenGames());
    const Report r = history({good});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(r.err.empty());
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    // The report opens with the file and its game count, followed by one line per game numbered
    // from 1.
    EXPECT_EQ(line, good + ": 10 games");
    int games = 0;
    while (std::getline(lines, line)) {
        ++games;
        EXPECT_TRUE(line.starts_with("  game " + std::to_string(games) + "  ")) << line;
        EXPECT_TRUE(line.ends_with("  agrees")) << line;
    }
    EXPECT_EQ(games, 10);
    EXPECT_NE(r.out.find("game 1 "), std::string::npos);
    EXPECT_NE(r.out.find("(unfinished)"), std::string::npos);
    // 2 throws and 20 free spins: the first dice and the retrigger's dice, with 7 + 12 + 1 spins.
    EXPECT_NE(r.out.find("feature: 2 throws, 20 free spins"), std::string::npos);
}

TEST(History, AChangeByHandIsFoundWhereItWasMadeWithBothFigures) {
    const std::string text = tenGames();
    struct Case {
        const char* name;
        std::string changed;
        std::vector<std::string> said;  // each must be a line of the report
    };
    // Each case changes one stored value and lists report lines it must produce. Raising collected
    // from 40 to 400 also breaks game 2's credit: 5727 + (400 - 40) gives the 6087 quoted.
    // Lowering game 3's creditafter by one breaks both its own sum and the link to game 2's
    // creditbefore.
    const Case cases[] = {
        {"one line's pay", replaced(text, "{\"line\": 16, \"symbol\": \"K\", \"count\": 3, \"pay\": 15}",
                                    "{\"line\": 16, \"symbol\": \"K\", \"count\": 3, \"pay\": 16}"),
         {"game 2, paid spin: line 16 stored as K x3 pays 16, the rules: K x3 pays 15"}},
        {"a free spin's win", replaced(text, "\"win\": 800}", "\"win\": 801}"),
         {"game 4, free spin 1: win stored 801, the rules pay 800", "game 4, feature: total stored"}},
        {"a multiplier", replaced(text, "\"multiplier\": 10", "\"multiplier\": 1"),
         {"game 4, free spin 1: multiplier stored x1, but a paying line runs through a WILD: x2, x3, x5 or x10",
          "game 4, free spin 1: win stored 800, the rules pay 80"}},
        {"a hold", replaced(text, "\"held\": [2]", "\"held\": []"),
         {"game 1, free spin 2: reel 2 stored as turning, but the WILD it showed the spin before holds it"}},
        {"a card", replaced(text, "{\"card\": \"diamonds\", \"guess\": \"red\", \"won\": true",
                            "{\"card\": \"clubs\", \"guess\": \"red\", \"won\": true"),
         {"game 3, gamble card 1: red on the ace of clubs stored as won, but it loses"}},
        {"a die", replaced(text, "\"dice\": [1, 1, 1, 1, 1, 2], \"total\": 7", "\"dice\": [1, 1, 1, 1, 1, 3], \"total\": 8"),
         {"game 4, feature: taken after 20 free spins, but the dice gave 21"}},
        {"what was collected", replaced(text, "\"collected\": 40", "\"collected\": 400"),
         {"game 2, gamble: collected 400, the guesses leave 40",
          "game 2, credit: creditafter stored 5727, creditbefore - stake + what the game paid 6087"}},
        {"the credit after a game", replaced(text, "\"creditafter\": 5712", "\"creditafter\": 5711"),
         {"game 3, credit: creditafter stored 5711, creditbefore - stake + what the game paid 5712",
          "game 2, credit: creditbefore stored 5712, game 3's creditafter plus coinsin 5711"}},
        {"a game cut short", text.substr(0, text.find("\"stops\"", text.find("\"creditbefore\": 5737"))),
         {"unreadable: game 3: it is cut short; the game is dropped"}},
    };
    TempFiles files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = files.write("changed.json", c.changed);
        const Report r = history({file});
        // Exit code 1 means the file was read but something disagrees with the rules.
        EXPECT_EQ(r.code, 1) << r.out;
        for (const std::string& said : c.said)
            EXPECT_NE(r.out.find(file + ": " + said), std::string::npos) << said << "\n" << r.out;
        // The game's own line says so too (a game that could not be read has no line of its own).
        if (!c.said.front().starts_with("unreadable")) {
            EXPECT_NE(r.out.find("DISAGREES"), std::string::npos);
        }
    }
}

// Exit code 2 means a file could not be read; stderr names the last file listed, the broken one,
// after the program's name.
TEST(History, AFileThatIsNoHistoryCannotBeRead) {
    TempFiles files;
    const std::string good = files.write("good.json", tenGames());
    struct Case {
        const char* name;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"a file that is not there", {files.path("missing.json")}},
        {"settings, not a history", {files.write("conf.json", "[player1]\nbank=20\n")}},
        {"cut short before its games", {files.write("cut.json", "{\"version\": 1, \"coinssince\": 0, \"ga")}},
        {"empty", {files.write("empty.json", "")}},
        {"a good file and a broken one", {good, files.path("missing.json")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Report r = history(c.files);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("kivra-par: " + c.files.back() + ": "), std::string::npos) << r.err;
        // With a good file listed first, its report still reaches stdout, so files are reported in
        // order and a later failure does not suppress earlier output.
        if (c.files.size() > 1) {
            EXPECT_NE(r.out.find(good + ": 10 games"), std::string::npos);
        }
    }
    // With no file at all the command also fails with exit code 2, and so does the --json
    // argument.
    EXPECT_EQ(history({}).code, 2);
    EXPECT_EQ(history({"--json", good}).code, 2);
}

}  // namespace
}  // namespace kivra::par
