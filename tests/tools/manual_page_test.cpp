/*
 * Checks the generated manual page against the help texts of the command line, which are produced
 * by running it with --help for each command. Whatever the help names is escaped for roff in the
 * same way as the page and then searched for there. A new command or option that reaches the help
 * but not the page therefore fails here. The escaping itself is tested apart, on short texts.
 */
#include "tools/manual_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "tools/cli.h"
#include "tools/usage.h"

namespace tessera {
namespace {

// The version and date are fixed, so the title line can be compared with literal text.
std::string Page() {
    std::ostringstream page;
    WriteManualPage(page, "1.2.3", "2026-12-24");
    return page.str();
}

/// Every option a help names, as the player reads it there.
std::set<std::string> OptionsNamedBy(const std::string& help) {
    std::set<std::string> options;
    // Matches two dashes and a lowercase word that may hold more dashes, so "--seed N" gives just
    // --seed. Short options with one dash are not collected.
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

// The page cannot drift from the help: every command word and every option that `tessera --help`
// and `tessera WORD --help` name is in it, with each command's exit statuses.
TEST(ManualPage, HasEveryCommandAndOptionTheHelpNames) {
    const std::string page = Page();
    for (const CommandUsage& command : CommandUsages()) {
        std::vector<std::string> args;
        // An empty word stands for the program without a command: its help is asked for with
        // --help alone, and it has no .SS heading to look for.
        if (!command.word.empty()) {
            args.push_back(std::string(command.word));
            EXPECT_NE(page.find(".SS " + RoffText(command.word) + "\n"), std::string::npos) << command.word;
        }
        args.push_back("--help");
        std::ostringstream help, err;
        ASSERT_EQ(RunCommandLine(args, help, err), 0) << err.str();
        // The page holds options with their dashes escaped, as in \-\-seed, so searching for the
        // plain spelling would miss them.
        for (const std::string& option : OptionsNamedBy(help.str()))
            EXPECT_NE(page.find(RoffText(option)), std::string::npos) << option << " of " << command.word;
        EXPECT_NE(page.find(RoffText(command.status)), std::string::npos) << command.word;
    }
    for (const char* section : {".SH SYNOPSIS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS", "XDG_DATA_HOME",
                                "SDL_VIDEODRIVER", "profile.json"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    EXPECT_EQ(page.find(".TH TESSERA 6 \"2026-12-24\" \"tessera 1.2.3\""), page.find(".TH "));
}

// In roff a backslash begins an escape, and a dot or apostrophe at the start of a line begins a
// request. The \& prints nothing but keeps such a character from coming first. This applies after
// each newline too, while a dot further along the line stays as it is.
TEST(ManualPage, TextIsEscapedSoRoffPrintsItAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {"--seed N", "\\-\\-seed N"},
        {"C:\\games", "C:\\egames"},
        {".TH looks like a request", "\\&.TH looks like a request"},
        {"'quoted at the start", "\\&'quoted at the start"},
        {"one\n.two", "one\n\\&.two"},
        {"ends with a dot.", "ends with a dot."},
    };
    for (const auto& [text, roff] : cases) EXPECT_EQ(RoffText(text), roff) << text;
}

}  // namespace
}  // namespace tessera
