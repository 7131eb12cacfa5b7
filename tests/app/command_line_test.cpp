// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line: what it answers itself, what it hands to Qt and what it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// What one command line produced: code stays empty when the arguments are left for the game and Qt
// to handle, and out and err collect whatever was written to each stream.
struct Answer {
    std::optional<int> code;
    std::string out, err;
};

Answer run(std::vector<const char*> args) {
    // The program name goes first as argv[0], so each case lists only its arguments and the count
    // passed below includes that name.
    args.insert(args.begin(), "kivra");
    std::ostringstream out, err;
    Answer a;
    a.code = kivra::answerCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    a.out = out.str();
    a.err = err.str();
    return a;
}

TEST(CommandLine, TheGameStartsWithNoArgumentsOrOnlyQtsOptions) {
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"-platform", "offscreen"},
        {"--platform", "xcb", "-display", ":1"},
        {"-reverse", "-style", "fusion", "-widgetcount"},
        {"-style=fusion", "--stylesheet=game.qss"},
        {"-session", "1234_5678"},         // the session manager restarting the game
        {"-qwindowtitle", "--help"},       // a value, however it looks
        {"-geometry", "813x619+0+0", "-name", "slots"},
    };
    // An empty code with no output means the game goes on to start: Qt's own options pass through
    // together with their values, even a value that looks like an option.
    for (const auto& args : cases) {
        const Answer a = run(args);
        std::string line;
        // Rebuilds the command line so that a failing expectation names the case that broke it.
        for (const char* arg : args) line += std::string(" ") + arg;
        EXPECT_FALSE(a.code.has_value()) << "kivra" << line;
        EXPECT_EQ(a.out + a.err, "") << "kivra" << line;
    }
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndLeave) {
    for (const char* option : {"--help", "-h"}) {
        const Answer a = run({option});
        EXPECT_EQ(a.code, 0) << option;
        // Both spellings of help answer alike with code 0, and the text starts with the usage line
        // and mentions the KIVRA_SEED variable.
        EXPECT_TRUE(a.out.starts_with("Usage: kivra [--help] [--version]")) << a.out;
        EXPECT_NE(a.out.find("KIVRA_SEED"), std::string::npos);
        EXPECT_EQ(a.err, "");
    }
    const Answer v = run({"--version"});
    EXPECT_EQ(v.code, 0);
    // KIVRA_VERSION is pasted into the literal at compile time, so the expected text follows the
    // built version exactly.
    EXPECT_EQ(v.out, "kivra " KIVRA_VERSION "\n");
    EXPECT_EQ(v.err, "");
    // The first word that ends the command line decides, as it is read from the left.
    EXPECT_EQ(run({"-platform", "offscreen", "--version"}).out, "kivra " KIVRA_VERSION "\n");
}

TEST(CommandLine, MistakesAreReportedOnStandardErrorWithExitCodeTwo) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "kivra: unknown option '--fullscreen'"},
        {{"-v"}, "kivra: unknown option '-v'"},
        {{"-platform=offscreen"}, "kivra: unknown option '-platform=offscreen'"},  // Qt reads no '=' there
        {{"--versions"}, "kivra: unknown option '--versions'"},
        {{"player2"}, "kivra: unexpected argument 'player2'"},
        {{"-"}, "kivra: unexpected argument '-'"},
        {{"--", "--help"}, "kivra: unexpected argument '--'"},
        {{"-reverse", "-platform"}, "kivra: -platform needs a value"},
        {{"--bogus", "--help"}, "kivra: unknown option '--bogus'"},
    };
    // Each mistake gives code 2, begins standard error with its own message, points the user to
    // kivra --help and prints nothing on standard output; the --bogus --help case shows that the
    // leftmost bad word is reported even when --help follows it.
    for (const auto& c : cases) {
        const Answer a = run(c.args);
        EXPECT_EQ(a.code, 2) << c.message;
        EXPECT_TRUE(a.err.starts_with(c.message)) << a.err;
        EXPECT_NE(a.err.find("kivra --help"), std::string::npos) << a.err;
        EXPECT_EQ(a.out, "") << c.message;
    }
}

}  // namespace
