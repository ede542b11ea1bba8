/*
 * Plays many games of the chosen levels under a policy, tallies them a level each, and reports the
 * results and any broken rules. SimCommand sends --merge to MergeCommand and everything else
 * through ParseSimOptions to RunSim. RunSim gathers the levels, then either hands one file to
 * TuneCommand or keeps this shard's share and passes it to PlayLevels, which TuneCommand also uses
 * for each limit it tries. Reports go to `out`; progress, faults and replay commands go to `err`.
 * Seeds follow from the run's seed and the game's index, so a broken game can be played again
 * alone.
 */
#include "tools/sim_command.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <span>
#include <sstream>
#include <thread>

#include "board/level_file.h"
#include "platform/sdl/asset_paths.h"
#include "tools/arguments.h"
#include "tools/check_level.h"
#include "tools/level_folder.h"
#include "tools/sim_merge.h"
#include "tools/sim_report.h"
#include "tools/sim_tune.h"
#include "tools/sim_workers.h"

namespace tessera {

namespace {

// Also the exit status when the assets are not found, a run cannot be finished, or a limit search
// has nothing to offer.
constexpr int kViolation = 1;
constexpr int kUsage = 2;
constexpr int kMaxGames = 1'000'000;
constexpr int kMaxJobs = 1024;
constexpr int kMaxShards = 100'000;
/// Violations printed in full; the rest are counted.
constexpr int kViolationsShown = 10;
/// A level file larger than this is no level.
constexpr std::streamsize kMaxLevelFile = 1 << 20;

// Fills both shard fields or neither: `options` is written only after the whole text has passed.
bool ReadShard(ArgumentReader& reader, SimOptions& options, std::string& error) {
    std::string text;
    if (!reader.Value("--shard", text, error)) return false;
    int index = 0, count = 0;
    char slash = 0, rest = 0;
    std::istringstream in(text);
    // The last read succeeds only if something other than white space is left, so "3/8x" is
    // refused. The index counts from 1, so "0/8" and "9/8" are refused too.
    if (!(in >> index >> slash >> count) || slash != '/' || in >> rest || count < 1 || count > kMaxShards ||
        index < 1 || index > count) {
        error = "--shard takes I/N with 1 <= I <= N <= " + std::to_string(kMaxShards) + " (e.g. 3/8), not \"" +
                text + "\".";
        return false;
    }
    options.shardIndex = index;
    options.shardCount = count;
    return true;
}

// A file that cannot be opened is not reported here; it is parsed as empty text.
LIMIT LimitTypeOf(const std::filesystem::path& folder, int level) {
    std::ifstream in(folder / (std::to_string(level) + ".txt"), std::ios::binary);
    std::string text(size_t(kMaxLevelFile), '\0');
    in.read(text.data(), kMaxLevelFile);
    // Cuts the buffer to the bytes really read, or the parser would be given a long tail of NUL
    // characters.
    text.resize(size_t(in.gcount()));
    LevelGoalIcon icon;
    ReadGoalIconFromString(icon, text);
    return icon.limitType;
}

std::string MovesText(const std::vector<SimMove>& moves) {
    std::string text;
    for (const SimMove& m : moves) text += (text.empty() ? "" : ", ") + m.Text();
    return text.empty() ? "(none)" : text;
}

/// A progress bar that redraws itself in place; only on a terminal.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, size_t total, bool shown) : err_(err), total_(total), shown_(shown) {}
    void Update(size_t done) {
        if (!shown_) return;
        // 50 of 200 games fill 10 of the 40 places. A run of no games counts as full, which also
        // avoids dividing by zero.
        const size_t width = 40, filled = total_ ? done * width / total_ : width;
        // Many games end without moving the bar by a place, so those are not drawn; the last game
        // is, to show the final count.
        if (filled == filled_ && done != total_) return;
        filled_ = filled;
        err_ << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done << "/" << total_
             << " games" << std::flush;
    }
    void Finish() {
        // Blanks out the line: the bar and its fixed text take 50 columns, which leaves 20 for the
        // digits of the two counts.
        if (shown_) err_ << "\r" << std::string(70, ' ') << "\r" << std::flush;
    }

private:
    std::ostream& err_;
    size_t total_;
    bool shown_;
    // No bar can be this long, so the first Update draws even when nothing is filled yet.
    size_t filled_ = SIZE_MAX;
};

/// A level a run plays: a shipped one, or a level file in a sandbox of its own.
struct SimLevel {
    int number = 0;
    LIMIT limitType = LIMIT::MOVES;
    std::string file;                        ///< the file it came from; empty for a shipped level
    int place = 0;                           ///< the file's place on the command line, from 1
    // Null for a shipped level, which PlayLevels then sets up with an empty folder path.
    std::unique_ptr<LevelSandbox> sandbox;   ///< where a file's level is played from
    LevelSettings settings;                  ///< what a file holds, for the limit search
};

/// What picks the level in a replay command.
std::string ReplayChoice(const SimLevel& level) {
    return level.file.empty() ? "--level " + std::to_string(level.number) : "--file " + level.file;
}

/// Plays every game of `levels` and tallies them a level each; the first broken games go to `err`
/// with the command that replays them, followed by `replayNote`. The number of broken games, or
/// nothing when a worker died.
std::optional<int> PlayLevels(std::span<const SimLevel> levels, const SimOptions& options,
                              const std::filesystem::path& assetRoot, std::vector<LevelTally>& tallies,
                              std::string_view replayNote, std::ostream& out, std::ostream& err) {
    // Games are set up as they are played and counted as they end: a run keeps one tally a level
    // and the few broken games it prints, however many games it plays.
    const size_t perLevel = size_t(options.games);
    // Game indexes run through the levels one after another: with 100 games a level, index 250 is
    // game 50 of levels[2]. The same index gives the same setup again, so the report below can
    // rebuild it instead of storing it.
    const auto setupOf = [&](size_t i) {
        const SimLevel& level = levels[i / perLevel];
        return SimGameSetup{assetRoot, level.number, SimGameSeed(options.seed, int(i % perLevel)), options.policy,
                            true, level.sandbox ? level.sandbox->folder() : std::filesystem::path()};
    };
    // Every level needs its tally before the games start, since the callback indexes straight into
    // the vector.
    tallies.assign(levels.size(), LevelTally{});
    std::vector<std::pair<size_t, SimGameResult>> shown;  ///< the first broken games by index
    int violations = 0;
    size_t done = 0;
    // hardware_concurrency may answer 0 when the number is unknown, and there must be at least one
    // job.
    const int jobs = options.jobs ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    ProgressBar bar(err, levels.size() * perLevel, isatty(STDERR_FILENO) == 1);
    // Shows what is already written, such as the earlier rows of a limit search, before a long
    // wait for the games.
    out.flush();
    err.flush();
    std::string error;
    const bool played = PlaySimGames(
        levels.size() * perLevel, setupOf, jobs,
        [&](size_t i, SimGameResult result) {
            // The result is counted before anything else, because a broken game's result may be
            // moved into `shown` further down.
            tallies[i / perLevel].Add(result);
            bar.Update(++done);
            if (result.violation.empty()) return;
            ++violations;
            // Finds the first kept game with a higher index, so the list stays sorted even if
            // games end out of order: with 4 and 9 kept, 7 goes between them.
            const auto at = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.first > i; });
            // A game that would come eleventh is dropped at once. One that comes earlier makes the
            // list eleven long for a moment, and the highest index is then removed, so the ten
            // lowest remain.
            if (at - shown.begin() < kViolationsShown) shown.insert(at, {i, std::move(result)});
            if (shown.size() > size_t(kViolationsShown)) shown.pop_back();
        },
        error);
    // The bar must be wiped before any message, or the text would start on the bar's own line.
    bar.Finish();
    // Nothing is returned here rather than 0, so that callers can tell an unfinished run from one
    // without broken games.
    if (!played) {
        err << "tessera sim: " << error << ".\n";
        return std::nullopt;
    }
    // The replay asks for one game with this game's own seed; as game 0 adds nothing to the seed,
    // it gets the same one.
    for (const auto& [i, result] : shown) {
        const SimGameSetup game = setupOf(i);
        err << "tessera sim: level " << game.level << ", seed " << game.seed << ": " << result.violation
            << "\n  moves: " << MovesText(result.moves) << "\n  replay: tessera sim " << ReplayChoice(levels[i / perLevel])
            << " --games 1 --jobs 1 --policy " << SimPolicyName(options.policy) << " --seed " << game.seed << replayNote
            << "\n";
    }
    if (violations > kViolationsShown)
        err << "tessera sim: " << violations - kViolationsShown << " more games broke a rule.\n";
    return violations;
}

/// The levels of the files, each checked by the loader first; false after printing the faults of
/// every file that holds no playable level.
bool LoadFileLevels(const std::vector<std::string>& files, const std::filesystem::path& shipped,
                    std::vector<SimLevel>& levels, std::ostream& err) {
    // The number is not advanced from file to file, so two files may be played under the same
    // number. Each has its own sandbox, and `place` still tells them apart.
    const int nextFree = NextFreeLevelNumber(shipped);
    bool all = true;
    for (size_t place = 1; place <= files.size(); ++place) {
        const std::string& file = files[place - 1];
        LevelFileCheck check = CheckLevelFile(file, err);
        if (check.read) PrintLevelFindings(file, check.report, false, err);
        if (!check.loaded) {
            // Carries on with the next file, so that one run shows the faults of them all.
            all = false;
            continue;
        }
        std::string error;
        const int number = LevelNumberOfFile(file, nextFree);
        // Braces are evaluated from left to right, so limitType and the text are used before the
        // settings are moved out of `check`.
        SimLevel level{number, check.settings.limitType, file, int(place),
                       LevelSandbox::Make(shipped, number, check.text, error), std::move(check.settings)};
        if (!level.sandbox) {
            err << "tessera sim: " << error << ".\n";
            all = false;
            continue;
        }
        levels.push_back(std::move(level));
    }
    return all;
}

// LimitText(LIMIT::TIME, 60) gives "60 seconds"; every other type is worded as moves.
std::string LimitText(LIMIT type, int32_t limit) {
    return std::to_string(limit) + (type == LIMIT::TIME ? " seconds" : " moves");
}

/// `--tune-limit`: the one file's level played at the limits the search asks for, each as a row
/// of the table, then the limit offered.
int TuneCommand(const SimLevel& level, const SimOptions& options, const std::filesystem::path& assetRoot,
                std::ostream& out, std::ostream& err) {
    const int32_t fileLimit = level.settings.Limit;
    const auto kind = std::to_string(int32_t(level.limitType));
    out << "Searching the limit of " << level.file << " (now " << LimitText(level.limitType, fileLimit)
        << ") for a " << SimPolicyName(options.policy) << " win rate of " << *options.tunePercent << " %, "
        << options.games << " games a limit:\n";
    // Six characters, to match the five-wide number and the space that start each row.
    out << "limit ";
    PrintTableHeader(out);
    int violations = 0;
    // Plays one limit for the search: it rewrites the level in the sandbox, plays all its games
    // and prints the row. The settings are copied, so the level keeps the file's own limit.
    // Nothing is returned when the text cannot be set or the run fails.
    const auto play = [&](int32_t limit) -> std::optional<LevelReport> {
        LevelSettings settings = level.settings;
        settings.Limit = limit;
        std::string error;
        if (!level.sandbox->SetLevelText(WriteLevelText(settings), error)) {
            err << "tessera sim: " << error << ".\n";
            return std::nullopt;
        }
        std::vector<LevelTally> tallies;
        // The replay command names the file, which still holds its old limit, so the note says
        // which limit the broken game was played at.
        const std::string note = " with the file's LIMIT set to " + kind + "/" + std::to_string(limit);
        const auto broken = PlayLevels(std::span(&level, 1), options, assetRoot, tallies, note, out, err);
        if (!broken) return std::nullopt;
        // Adds up over all limits tried, since a rule broken at any of them decides the exit
        // status.
        violations += *broken;
        LevelReport report = tallies[0].Report(level.number, level.limitType);
        out << std::setw(5) << limit << " ";
        PrintTableRow(out, report);
        return report;
    };
    // The option is a percentage and the search takes a fraction: 55 becomes 0.55.
    const TuneResult result = TuneLimit(fileLimit, *options.tunePercent / 100.0, play);
    if (!result.played) return kViolation;
    if (!result.offer) {
        out << "No limit up to " << LimitText(level.limitType, kMaxLimit) << " wins " << *options.tunePercent
            << " % of the games.\n";
        return kViolation;
    }
    // The offer must be one of the steps the search returns, because the entry found is used
    // without a further test.
    const auto step = std::find_if(result.steps.begin(), result.steps.end(),
                                   [&](const TuneStep& s) { return s.limit == *result.offer; });
    const auto [low, high] = WinRateInterval(step->report.wins, step->report.games);
    out << "Offer: LIMIT " << kind << "/" << *result.offer << ", the fewest "
        << (level.limitType == LIMIT::TIME ? "seconds" : "moves") << " that win at least " << *options.tunePercent
        << " %: " << std::fixed << std::setprecision(1) << 100 * step->report.winRate() << " % (95 % interval "
        << 100 * low << "-" << 100 * high << " %).\n";
    // Even with a limit offered, the command fails if a game broke a rule on the way.
    return violations ? kViolation : 0;
}

/// `sim --merge FILE...`, checked against the shipped levels.
int MergeCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        err << "tessera: sim --merge needs the files to merge: tessera sim --merge FILE...\n";
        return kUsage;
    }
    std::filesystem::path assetRoot;
    std::string error;
    if (!FindAssetRoot(assetRoot, error)) {
        err << error << "\n";
        return kViolation;
    }
    return MergeSimResults(files, NextFreeLevelNumber(assetRoot / "levels") - 1, out, err);
}

}  // namespace

// Seeds are consecutive: game 3 of seed 5 has seed 8, the same as game 0 of seed 8. Runs with
// nearby seeds therefore share games: 100 games from seed 1 and 100 from seed 51 have 50 in
// common.
uint64_t SimGameSeed(uint64_t seed, int game) { return seed + uint64_t(game); }

// Stops at the first bad word, with `options` filled only up to there. Rules between options are
// tested after the loop, so their order on the command line does not matter.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error) {
    ArgumentReader reader(args);
    bool readingFiles = false;  ///< after --file, every word that is no option names a file
    while (!reader.done()) {
        const std::string option = reader.Next();
        int64_t n = 0;
        bool ok = true;
        // In "--file a.txt b.txt --games 5" both names are files; "--games" ends the list, and a
        // later bare word would be refused as unknown.
        const bool file = option == "--file" || (readingFiles && !option.starts_with("--"));
        readingFiles = file;
        if (option == "--file") {
            std::string path;
            ok = reader.Value(option, path, error);
            options.files.push_back(path);
        } else if (file) {
            options.files.push_back(option);
        } else if (option == "--tune-limit") {
            ok = reader.Integer(option, kFewestTunePercent, kMostTunePercent, n, error);
            options.tunePercent = int(n);
        } else if (option == "--level") {
            ok = reader.Integer(option, 1, 1'000'000, n, error);
            options.level = int(n);
        } else if (option == "--all") {
            options.all = true;
        } else if (option == "--games") {
            ok = reader.Integer(option, 1, kMaxGames, n, error);
            options.games = int(n);
        } else if (option == "--seed") {
            ok = ReadSeed(reader, options.seed, error);
        } else if (option == "--jobs") {
            ok = reader.Integer(option, 1, kMaxJobs, n, error);
            options.jobs = int(n);
        } else if (option == "--policy") {
            std::string word;
            ok = reader.Value(option, word, error);
            // `ok` comes first so that the reader's own message is kept when no word could be
            // read.
            if (ok && !ParseSimPolicy(word)) {
                error = "--policy takes random or greedy, not \"" + word + "\".";
                ok = false;
            }
            if (ok) options.policy = *ParseSimPolicy(word);
        } else if (option == "--json") {
            options.format = SimOptions::Format::Json;
        } else if (option == "--markdown") {
            options.format = SimOptions::Format::Markdown;
        } else if (option == "--shard") {
            ok = ReadShard(reader, options, error);
        } else {
            error = "tessera sim does not know \"" + option + "\"; see tessera sim --help.";
            ok = false;
        }
        if (!ok) return false;
    }
    // Exactly one of the three ways to choose levels must be used; none fails like two.
    if (int(options.all) + int(options.level.has_value()) + int(!options.files.empty()) != 1) {
        error = "tessera sim needs one of --level N, --all or --file FILE....";
        return false;
    }
    if (options.tunePercent && options.files.size() != 1) {
        error = "--tune-limit tunes one level file: tessera sim --file FILE --tune-limit RATE.";
        return false;
    }
    if (options.tunePercent && (options.format != SimOptions::Format::Table || options.shardCount > 1)) {
        error = "--tune-limit prints a table of the limits it tries; it takes no --json, --markdown or --shard.";
        return false;
    }
    return true;
}

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::filesystem::path assetRoot;
    std::string error;
    if (!FindAssetRoot(assetRoot, error)) {
        err << error << "\n";
        return kViolation;
    }
    const std::filesystem::path folder = assetRoot / "levels";
    // The levels are taken to be numbered from 1 without gaps, so the last one is just below the
    // next free number.
    const int levelCount = NextFreeLevelNumber(folder) - 1;
    if (options.level && *options.level > levelCount) {
        err << "tessera sim: there is no level " << *options.level << "; the levels are 1 to " << levelCount << ".\n";
        return kUsage;
    }
    std::vector<SimLevel> chosen;
    if (!options.files.empty()) {
        // One unplayable file stops the whole run before any game is played.
        if (!LoadFileLevels(options.files, folder, chosen, err)) return kUsage;
    } else {
        // One loop serves both choices: --level 7 runs from 7 to 7, --all from 1 to the last
        // level.
        for (int level = options.level.value_or(1); level <= options.level.value_or(levelCount); ++level)
            chosen.push_back({level, LimitTypeOf(folder, level)});
    }
    // ParseSimOptions has made sure that a search comes with exactly one file and no shards, so
    // the first entry is the only one.
    if (options.tunePercent) return TuneCommand(chosen.front(), options, assetRoot, out, err);
    // Shards split the shipped levels by number, so a job's share is the same whatever it was asked;
    // files by their place on the command line.
    std::vector<SimLevel> levels;
    for (size_t k = 0; k < chosen.size(); ++k) {
        const int place = chosen[k].file.empty() ? chosen[k].number - 1 : chosen[k].place - 1;
        // Places count from 0 here and shards from 1: shard 3/8 takes levels 3, 11, 19 and so on,
        // as (11 - 1) % 8 is 2.
        if (place % options.shardCount == options.shardIndex - 1) levels.push_back(std::move(chosen[k]));
    }

    std::vector<LevelTally> tallies;
    const std::optional<int> violations = PlayLevels(levels, options, assetRoot, tallies, "", out, err);
    if (!violations) return kViolation;
    const bool files = !options.files.empty();
    if (options.format == SimOptions::Format::Table) PrintTableHeader(out, files);
    if (options.format == SimOptions::Format::Markdown) PrintMarkdownHeader(out, files);
    // Tallies stand in the same order as `levels`, so rows follow the levels and not the order in
    // which games ended.
    for (size_t k = 0; k < levels.size(); ++k) {
        LevelReport report = tallies[k].Report(levels[k].number, levels[k].limitType);
        report.file = levels[k].file;
        report.place = levels[k].place;
        switch (options.format) {
            case SimOptions::Format::Table: PrintTableRow(out, report); break;
            case SimOptions::Format::Json: out << ReportJson(report, SimPolicyName(options.policy), options.seed, options.files) << "\n"; break;
            case SimOptions::Format::Markdown: PrintMarkdownRow(out, report); break;
        }
    }
    return *violations ? kViolation : 0;
}

int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Merging is recognised only as the first word, and all words after it are taken as files;
    // anywhere later, ParseSimOptions refuses it as unknown.
    if (!args.empty() && args[0] == "--merge") return MergeCommand({args.begin() + 1, args.end()}, out, err);
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        err << "tessera: " << error << "\n";
        return kUsage;
    }
    return RunSim(options, out, err);
}

}  // namespace tessera
