#include "tools/sim_command.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "board/level_file.h"
#include "platform/sdl/asset_paths.h"
#include "tools/arguments.h"
#include "tools/sim_merge.h"
#include "tools/sim_report.h"
#include "tools/sim_workers.h"

namespace tessera {

namespace {

constexpr int kViolation = 1;
constexpr int kUsage = 2;
constexpr int kMaxGames = 1'000'000;
constexpr int kMaxJobs = 1024;
constexpr int kMaxShards = 100'000;
/// Violations printed in full; the rest are counted.
constexpr int kViolationsShown = 10;
/// A level file larger than this is no level.
constexpr std::streamsize kMaxLevelFile = 1 << 20;

bool ReadShard(ArgumentReader& reader, SimOptions& options, std::string& error) {
    std::string text;
    if (!reader.Value("--shard", text, error)) return false;
    int index = 0, count = 0;
    char slash = 0, rest = 0;
    std::istringstream in(text);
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

/// The shipped levels are 1.txt, 2.txt, ... without a gap; the first missing number ends the set.
int CountLevels(const std::filesystem::path& folder) {
    int count = 0;
    std::error_code ec;
    while (std::filesystem::is_regular_file(folder / (std::to_string(count + 1) + ".txt"), ec)) ++count;
    return count;
}

LIMIT LimitTypeOf(const std::filesystem::path& folder, int level) {
    std::ifstream in(folder / (std::to_string(level) + ".txt"), std::ios::binary);
    std::string text(size_t(kMaxLevelFile), '\0');
    in.read(text.data(), kMaxLevelFile);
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
        const size_t width = 40, filled = total_ ? done * width / total_ : width;
        if (filled == filled_ && done != total_) return;
        filled_ = filled;
        err_ << "\r[" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done << "/" << total_
             << " games" << std::flush;
    }
    void Finish() {
        if (shown_) err_ << "\r" << std::string(70, ' ') << "\r" << std::flush;
    }

private:
    std::ostream& err_;
    size_t total_;
    bool shown_;
    size_t filled_ = SIZE_MAX;
};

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
    return MergeSimResults(files, CountLevels(assetRoot / "levels"), out, err);
}

}  // namespace

uint64_t SimGameSeed(uint64_t seed, int game) { return seed + uint64_t(game); }

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error) {
    ArgumentReader reader(args);
    while (!reader.done()) {
        const std::string option = reader.Next();
        int64_t n = 0;
        bool ok = true;
        if (option == "--level") {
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
    if (options.all == options.level.has_value()) {
        error = "tessera sim needs either --level N or --all.";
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
    const int levelCount = CountLevels(folder);
    if (options.level && *options.level > levelCount) {
        err << "tessera sim: there is no level " << *options.level << "; the levels are 1 to " << levelCount << ".\n";
        return kUsage;
    }
    std::vector<int> levels;
    for (int level = options.level.value_or(1); level <= (options.level ? *options.level : levelCount); ++level)
        if ((level - 1) % options.shardCount == options.shardIndex - 1) levels.push_back(level);

    // Games are set up as they are played and counted as they end: a run keeps one tally a level
    // and the few broken games it prints, however many games it plays.
    const size_t perLevel = size_t(options.games);
    const auto setupOf = [&](size_t i) {
        return SimGameSetup{assetRoot, levels[i / perLevel], SimGameSeed(options.seed, int(i % perLevel)), options.policy,
                            true};
    };
    std::vector<LevelTally> tallies(levels.size());
    std::vector<std::pair<size_t, SimGameResult>> shown;  ///< the first broken games by index
    int violations = 0;
    size_t done = 0;
    const int jobs = options.jobs ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    ProgressBar bar(err, levels.size() * perLevel, isatty(STDERR_FILENO) == 1);
    out.flush();
    err.flush();
    const bool played = PlaySimGames(
        levels.size() * perLevel, setupOf, jobs,
        [&](size_t i, SimGameResult result) {
            tallies[i / perLevel].Add(result);
            bar.Update(++done);
            if (result.violation.empty()) return;
            ++violations;
            const auto at = std::find_if(shown.begin(), shown.end(), [&](const auto& s) { return s.first > i; });
            if (at - shown.begin() < kViolationsShown) shown.insert(at, {i, std::move(result)});
            if (shown.size() > size_t(kViolationsShown)) shown.pop_back();
        },
        error);
    bar.Finish();
    if (!played) {
        err << "tessera sim: " << error << ".\n";
        return kViolation;
    }

    for (const auto& [i, result] : shown) {
        const SimGameSetup game = setupOf(i);
        err << "tessera sim: level " << game.level << ", seed " << game.seed << ": " << result.violation
            << "\n  moves: " << MovesText(result.moves) << "\n  replay: tessera sim --level " << game.level
            << " --games 1 --jobs 1 --policy " << SimPolicyName(options.policy) << " --seed " << game.seed << "\n";
    }
    if (violations > kViolationsShown)
        err << "tessera sim: " << violations - kViolationsShown << " more games broke a rule.\n";

    if (options.format == SimOptions::Format::Table) PrintTableHeader(out);
    if (options.format == SimOptions::Format::Markdown) PrintMarkdownHeader(out);
    for (size_t k = 0; k < levels.size(); ++k) {
        const LevelReport report = tallies[k].Report(levels[k], LimitTypeOf(folder, levels[k]));
        switch (options.format) {
            case SimOptions::Format::Table: PrintTableRow(out, report); break;
            case SimOptions::Format::Json: out << ReportJson(report, SimPolicyName(options.policy), options.seed) << "\n"; break;
            case SimOptions::Format::Markdown: PrintMarkdownRow(out, report); break;
        }
    }
    return violations ? kViolation : 0;
}

int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
