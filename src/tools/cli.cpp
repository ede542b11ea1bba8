#include "tools/cli.h"

#include <functional>
#include <iostream>
#include <string_view>

#include "platform/log.h"
#include "tools/arguments.h"
#include "tools/check_level.h"
#include "tools/play_command.h"
#include "tools/scenario_runner.h"
#include "tools/shot_command.h"
#include "tools/sim_command.h"
#include "tools/sounds_command.h"

namespace tessera {

namespace {

constexpr int kUsageError = 2;

using Arguments = std::vector<std::string>;

int Shot(const Arguments& args, std::ostream&, std::ostream& err) {
    ShotOptions options;
    std::string error;
    if (!ParseShotOptions(args, options, error)) {
        err << "tessera: " << error << "\n";
        return kUsageError;
    }
    return RunShot(options, err);
}

int Play(const Arguments& args, std::ostream& err) {
    PlayOptions options;
    std::string error;
    if (!ParsePlayOptions(args, options, error)) {
        err << "tessera: " << error << "\n";
        return kUsageError;
    }
    return RunPlay(options, err);
}

int Sounds(const Arguments& args, std::ostream& out, std::ostream& err) {
    ArgumentReader reader(args);
    std::string dir, error;
    while (!reader.done()) {
        std::string option = reader.Next();
        if (option != "--out") {
            err << "tessera: sounds takes only --out DIR, not \"" << option << "\".\n";
            return kUsageError;
        }
        if (!reader.Value(option, dir, error)) {
            err << "tessera: " << error << "\n";
            return kUsageError;
        }
    }
    if (dir.empty()) {
        err << "tessera: sounds needs --out DIR, the folder to write the WAV files into.\n";
        return kUsageError;
    }
    return WriteSounds(dir, out, err);
}

int CheckLevel(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "tessera: check-level needs at least one level file.\n";
        return kUsageError;
    }
    return CheckLevelFiles(args, out, err);
}

struct Command {
    std::string_view word;
    std::string_view usage;  ///< its line in --help, after "tessera "
    int (*run)(const Arguments& args, std::ostream& out, std::ostream& err);
};

// One line per command word; the words of the game's tools join here.
constexpr Command kCommands[] = {
    {"check-level", "check-level FILE...\n      checks level files; every fault as FILE:LINE: message, exit 1 if any is invalid",
     CheckLevel},
    {"run", "run SCENARIO...\n      plays scenario files headless; exit 1 at the first failed expect, naming file and line",
     RunScenarios},
    {"shot", "shot --out FILE.png [--size WxH] [--seed N] [--at SECONDS] [--gallery] [--level N] [--window NAME]"
             " [--data-dir DIR]\n"
             "      renders the map, or level N that many seconds after play began (--gallery: every sprite;\n"
             "      --window: that window open over a fitting game state, e.g. MenuComplete after a won level), offscreen",
     Shot},
    {"sim", "sim --level N|--all [--games K] [--seed S] [--jobs J] [--policy random|greedy] [--json|--markdown] [--shard I/N]\n"
            "      bot playtesting, headless: win rate, stars, score and moves left per level (see docs/levels.md)",
     SimCommand},
    {"sounds", "sounds --out DIR\n      writes every sound effect and both music loops as WAV files named after them", Sounds},
};

void PrintHelp(std::ostream& out) {
    out << "Tessera, a match-three puzzle game.\n\n"
           "Usage:\n"
           "  tessera [--seed N] [--data-dir DIR] [--quit-after SECONDS] [--size WxH] [--developer]\n"
           "      plays in a window (720x1280 unless --size, fitted to the desktop); --data-dir is where the\n"
           "      profile is kept; --developer turns on the developer keys (W wins, L leaves one move, Space\n"
           "      declares the board dead, F2/F3 dump and reload the board, U opens every level, Q gives a life)\n";
    for (const Command& command : kCommands) out << "  tessera " << command.usage << "\n";
    out << "  tessera --help | --version\n"
           "\nAny command takes --verbose: the game's trace lines on standard error.\n";
}

/// Runs a command with the game's log going to `err` when `verbose`, and nowhere otherwise: trace
/// lines are for whoever asks for them, and a run that went well says nothing on standard error.
class LogRoute {
public:
    LogRoute(bool verbose, std::ostream& err)
        : previous_(SetLogSink(verbose ? std::function<void(const std::string&)>(
                                             [&err](const std::string& line) { err << line << "\n"; })
                                       : [](const std::string&) {})) {}
    ~LogRoute() { SetLogSink(previous_); }
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

private:
    std::function<void(const std::string&)> previous_;
};

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        PrintHelp(out);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        out << "tessera " << TESSERA_VERSION << "\n";
        return 0;
    }
    if (!args.empty())
        for (const Command& command : kCommands)
            if (args[0] == command.word) return command.run(Arguments(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && !args[0].starts_with("-")) {
        err << "tessera: there is no command \"" << args[0] << "\"; see tessera --help.\n";
        return kUsageError;
    }
    return Play(args, err);
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    bool verbose = false;
    for (const std::string& arg : given) {
        if (arg == "--verbose") verbose = true;
        else args.push_back(arg);
    }
    LogRoute route(verbose, err);
    return Dispatch(args, out, err);
}

int RunCommandLine(int argc, char** argv) {
    return RunCommandLine(Arguments(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}

}  // namespace tessera
