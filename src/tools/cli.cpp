#include "tools/cli.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <string_view>

#include "platform/log.h"
#include "tools/arguments.h"
#include "tools/check_level.h"
#include "tools/edit_command.h"
#include "tools/play_command.h"
#include "tools/scenario_runner.h"
#include "tools/shot_command.h"
#include "tools/sim_command.h"
#include "tools/sounds_command.h"
#include "tools/usage.h"

namespace tessera {

namespace {

constexpr int kUsageError = 2;

using Arguments = std::vector<std::string>;

// The output stream has no name because a shot writes nothing there; the parameter stays so that
// the signature fits Command::run.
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
    // `dir` is still empty here when the loop saw no arguments at all, so a bare `tessera sounds`
    // ends as a usage error before anything is written.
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
    int (*run)(const Arguments& args, std::ostream& out, std::ostream& err);
};

// One line per command word; the words of the game's tools join here, and their usage in usage.cpp.
constexpr Command kCommands[] = {
    {"check-level", CheckLevel}, {"edit", EditCommand}, {"run", RunScenarios},
    {"shot", Shot},              {"sim", SimCommand},   {"sounds", Sounds},
};

/// --help anywhere asks for usage: a file or value that reads "--help" is far less likely than a
/// player adding it to a command that went wrong.
bool AsksForHelp(const Arguments& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

/// Runs a command with the game's log going to `err` when `verbose`, and nowhere otherwise: trace
/// lines are for whoever asks for them, and a run that went well says nothing on standard error.
class LogRoute {
public:
    // The first lambda is wrapped in std::function by hand because two different lambdas have no
    // common type for `?:`; the second then converts to it. The verbose sink keeps a reference to
    // `err`, so that stream must outlive this object.
    LogRoute(bool verbose, std::ostream& err)
        : previous_(SetLogSink(verbose ? std::function<void(const std::string&)>(
                                             [&err](const std::string& line) { err << line << "\n"; })
                                       : [](const std::string&) {})) {}
    ~LogRoute() { SetLogSink(previous_); }
    // A copy would put the previous sink back a second time, possibly while the run still needs
    // its own.
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

private:
    std::function<void(const std::string&)> previous_;
};

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "--version") {
        out << "tessera " << TESSERA_VERSION << "\n";
        return 0;
    }
    if (!args.empty())
        for (const Command& command : kCommands)
            if (args[0] == command.word) {
                const Arguments rest(args.begin() + 1, args.end());
                if (!AsksForHelp(rest)) return command.run(rest, out, err);
                // A word not yet given its usage in usage.cpp gets the whole usage rather than none.
                if (const CommandUsage* usage = FindCommandUsage(command.word)) PrintCommandUsage(*usage, out);
                else PrintUsage(out);
                return 0;
            }
    if (AsksForHelp(args)) {
        PrintUsage(out);
        return 0;
    }
    if (!args.empty() && !args[0].starts_with("-")) {
        err << "tessera: there is no command \"" << args[0] << "\"; see tessera --help.\n";
        return kUsageError;
    }
    return Play(args, err);
}

}  // namespace

// `--verbose` is dropped before Dispatch looks at the first argument, so it may stand before the
// command word: `--verbose sim --all` still finds `sim` in front.
int RunCommandLine(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    bool verbose = false;
    for (const std::string& arg : given) {
        if (arg == "--verbose") verbose = true;
        else args.push_back(arg);
    }
    // Must be a named variable: it has to live until Dispatch returns, and a temporary would
    // restore the old sink at the end of this line.
    LogRoute route(verbose, err);
    return Dispatch(args, out, err);
}

int RunCommandLine(int argc, char** argv) {
    // Skips the program name. With argc 0 there is none to skip, and both ends of the range are
    // `argv`, which gives an empty list.
    return RunCommandLine(Arguments(argv + (argc > 0 ? 1 : 0), argv + argc), std::cout, std::cerr);
}

}  // namespace tessera
