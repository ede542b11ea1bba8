#include "tools/usage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/cli.h"

namespace tessera {
namespace {

std::string HelpOf(std::vector<std::string> args) {
    std::ostringstream out, err;
    args.push_back("--help");
    EXPECT_EQ(RunCommandLine(args, out, err), 0) << err.str();
    return out.str();
}

// A terminal of a hundred columns shows every help without a line broken in the middle of a word.
TEST(Usage, EveryHelpFitsAHundredColumns) {
    std::vector<std::vector<std::string>> asked = {{}};
    for (const CommandUsage& command : CommandUsages())
        if (!command.word.empty()) asked.push_back({std::string(command.word)});
    for (const auto& args : asked) {
        std::istringstream help(HelpOf(args));
        for (std::string line; std::getline(help, line);)
            EXPECT_LE(line.size(), 100u) << (args.empty() ? "tessera" : args[0]) << ": " << line;
    }
}

// A command's help says all it takes: every form, every option with what it does, every status.
TEST(Usage, ACommandsHelpHasItsFormsOptionsAndStatuses) {
    const std::string help = HelpOf({"sim"});
    EXPECT_EQ(help.rfind("Usage:\n  tessera sim --level N|--all|--file FILE...", 0), 0u) << help;
    for (const char* said : {"tessera sim --merge FILE...", "tessera sim --file FILE --tune-limit RATE",
                             "--shard I/N\n      Plays every N-th", "--tune-limit RATE\n      With one --file", "--verbose",
                             "0 when every game kept every rule", "2 for bad usage"})
        EXPECT_NE(help.find(said), std::string::npos) << said << " in\n" << help;
}

}  // namespace
}  // namespace tessera
