/*
 * Runs whole command lines in process through RunCommandLine and checks the exit status together
 * with the text left on each output stream. The cases go from help and version, through the
 * options the usage table names, to trace output, refused arguments and a real screenshot. Three
 * statuses are told apart: 0 for success, 2 for arguments that are refused, and 1 for a
 * well-formed request that could not be carried out.
 */
#include "tools/cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tools/usage.h"

namespace tessera {
namespace {

struct Outcome {
    int status;
    std::string out, err;
};
// Keeps the two streams apart, so a test can tell text on the wrong stream from text that is
// missing. The arguments start after the program's name.
Outcome CommandLine(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    Outcome help = CommandLine({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--seed", "--data-dir", "--quit-after", "--developer", "shot", "--gallery"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    Outcome version = CommandLine({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tessera " TESSERA_VERSION "\n");
    EXPECT_TRUE(version.err.empty());
}

// --help anywhere after a command word is that command's usage, on standard output, and no error.
TEST(CommandLine, EveryCommandAnswersHelpWithItsOwnUsage) {
    const std::vector<std::string> asked[] = {
        {"check-level", "--help"}, {"run", "--help"},   {"shot", "--help"},  {"shot", "--out", "x.png", "--help"},
        {"sim", "--help"},         {"sim", "--level", "3", "-h"},            {"sounds", "--help"},
        {"--seed", "3", "--help"},
    };
    for (const auto& args : asked) {
        // The trailing space makes the expected text end at a whole word, as in "tessera sim ". A
        // line that starts with an option has no command word, so {"--seed", "3", "--help"} must
        // give the general help.
        const std::string word = args[0].starts_with("-") ? "" : args[0] + " ";
        Outcome help = CommandLine(args);
        EXPECT_EQ(help.status, 0) << word;
        EXPECT_EQ(help.err, "") << word;
        const std::string expected = word.empty() ? "Tessera, a match-three puzzle game." : "Usage:\n  tessera " + word;
        // Searching backwards from position 0 can match only there, so this asks whether the help
        // starts with the expected text.
        EXPECT_EQ(help.out.rfind(expected, 0), 0u) << word << ":\n" << help.out;
    }
    for (const CommandUsage& command : CommandUsages()) {
        // The entry with an empty word has no command to name, and its help is covered by the
        // "--seed" case above.
        if (command.word.empty()) continue;
        Outcome help = CommandLine({std::string(command.word), "--help"});
        EXPECT_EQ(help.out.rfind("Usage:\n  tessera " + std::string(command.word) + " ", 0), 0u) << command.word;
    }
}

// What the help promises the parser takes: no option a help names is refused as unknown. Each is
// followed by an option no command knows, so that nothing runs.
TEST(CommandLine, EveryOptionTheHelpNamesIsKnownToItsCommand) {
    for (const CommandUsage& command : CommandUsages())
        for (const OptionUsage& usage : command.options) {
            // Cuts the entry at its first space, so "--level N" would give "--level"; with no
            // space, find returns npos and the whole entry is kept.
            const std::string option(usage.option.substr(0, usage.option.find(' ')));
            // Two unknown options are needed: one that takes a value may use up the first as that
            // value, and the second is still there to be refused.
            std::vector<std::string> args = {option, "--not-an-option", "--not-an-option"};
            if (!command.word.empty()) args.insert(args.begin(), std::string(command.word));
            Outcome run = CommandLine(args);
            EXPECT_NE(run.status, 0) << option;
            // A failing status is expected either way, so the message decides: the tested option
            // must not be the one it quotes. The quotes keep a longer option with the same
            // beginning from matching.
            EXPECT_EQ(run.err.find("\"" + option + "\""), std::string::npos) << command.word << ": " << run.err;
        }
}

// The game's trace lines reach standard error only when asked for.
TEST(CommandLine, TraceLinesOnlyWithVerbose) {
    const std::string scenario = std::string(TESSERA_TEST_DATA) + "/scenarios/score_win.scn";
    Outcome quiet = CommandLine({"run", scenario});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    Outcome verbose = CommandLine({"run", scenario, "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("check win lose"), std::string::npos) << verbose.err;
}

TEST(CommandLine, BadUsageIsOneSentenceAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        // Text the message must contain: the bad value where it cannot be read, as "soon", or the
        // option where it is missing, out of range or out of place.
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"fly"}, "fly"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-3"}, "-3"},
        {{"--quit-after", "soon"}, "soon"},
        {{"--quit-after", "-1"}, "--quit-after"},
        {{"shot"}, "--out"},
        {{"shot", "--out", "x.jpg"}, "x.jpg"},
        {{"shot", "--out", "x.png", "--size", "720by1280"}, "720by1280"},
        {{"shot", "--out", "x.png", "--size", "0x10"}, "0x10"},
        {{"shot", "--out", "x.png", "--at", "nan"}, "nan"},
        {{"shot", "--out", "x.png", "--at", "100000"}, "--at"},
        {{"shot", "--out", "x.png", "--level", "0"}, "--level"},
        {{"shot", "--out", "x.png", "--gallery", "--level", "2"}, "--gallery"},
        {{"shot", "--out", "x.png", "--gallery", "--window", "MenuPause"}, "--gallery"},
        {{"shot", "--out", "x.png", "--window"}, "--window"},
        {{"shot", "--out", "x.png", "--quit-after", "2"}, "--quit-after"},
    };
    for (const Case& c : cases) {
        Outcome run = CommandLine(c.args);
        std::string name = c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : "");
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << name << ": " << run.err;
        // Exactly one line break means that the message is a single line, without the usage text
        // after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << name;
    }
}

TEST(CommandLine, ShotOfALevelShowsItsBoardAndAMissingLevelFails) {
    // The process id keeps test processes running at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() / ("tessera-level-shot-" + std::to_string(::getpid()) + ".png");
    Outcome shown = CommandLine({"shot", "--out", file.string(), "--level", "3", "--at", "0.5"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // The same path is used again below, so the picture has to go first or the last check would
    // find it.
    std::filesystem::remove(file);
    // The arguments are well formed and only the level is missing, hence status 1 and not 2.
    Outcome missing = CommandLine({"shot", "--out", file.string(), "--level", "9999"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Level 9999 could not be shown"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tessera
