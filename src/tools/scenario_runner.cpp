/*
 * Plays scenario files one after another and turns the outcome into an exit status. RunScenarios
 * checks the arguments, finds the assets and parses every file before any game exists, then hands
 * each scenario to RunOne. RunOne builds a game, feeds it the commands in file order and stops at
 * the first one that reports a problem. Problems travel as text, empty meaning success, and are
 * written to err with the file and line in front, while out receives only what print asks for.
 */
#include "tools/scenario_runner.h"

#include "platform/file_read.h"
#include "platform/sdl/asset_paths.h"
#include "tools/scenario.h"
#include "tools/scenario_game.h"
#include "tools/scenario_query.h"

namespace tessera {

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Scenarios are a few hundred lines; no real one comes near this.
constexpr size_t kMaxScenarioBytes = 1 << 20;

/// Commands that set the game up come before `start`; everything else needs a started game.
bool IsSetup(const std::string& word) { return word == "seed" || word == "store" || word == "levels"; }

// The game lives as long as this call, so each scenario starts from its own store and nothing
// carries over to the next. The conversions and indexing of arguments below do no checking of
// their own: they rely on the commands having the right number and form of arguments.
int RunOne(const Scenario& scenario, const std::filesystem::path& assetRoot, std::ostream& out, std::ostream& err) {
    ScenarioGame game(assetRoot);
    const std::filesystem::path folder = std::filesystem::path(scenario.file).parent_path();
    for (const ScenarioCommand& c : scenario.commands) {
        const std::string where = scenario.file + ":" + std::to_string(c.line) + ": ";
        // Returns the status as well as writing the message, so a caller can report and leave in
        // one statement.
        auto fail = [&](const std::string& why) {
            err << where << why << "\n";
            return kFailed;
        };
        const auto& a = c.args;
        // Seed is the one setup word also accepted after start, so a scenario can reseed a running
        // game; store and levels are refused by then.
        if (IsSetup(c.word) && game.started() && c.word != "seed")
            return fail(c.word + " must come before start");
        if (!IsSetup(c.word) && c.word != "start" && !game.started()) return fail(c.word + " needs the game: put start before it");
        std::string problem;
        if (c.word == "seed") {
            game.Seed(std::stoull(a[0]));
        } else if (c.word == "store") {
            // Once an entry is refused the remaining ones are skipped, so the message kept is that
            // of the first bad entry.
            for (const std::string& entry : a)
                if (problem.empty()) problem = game.Store(entry);
        } else if (c.word == "levels") {
            // A relative folder is taken from where the scenario file lies, not from the working
            // directory; an absolute one replaces that prefix. The path given to shot gets no such
            // treatment.
            problem = game.Levels(folder / a[0]);
        } else if (c.word == "start") {
            problem = game.started() ? "the game has already started" : game.Start();
        } else if (c.word == "marker") {
            problem = game.Marker(std::stoi(a[0]));
        } else if (c.word == "open") {
            problem = game.Open(std::stoi(a[0]));
        } else if (c.word == "board") {
            problem = game.Board(c.rows);
        } else if (c.word == "swap") {
            problem = game.Swap(std::stoi(a[0]), std::stoi(a[1]), a[2]);
        } else if (c.word == "tap") {
            problem = game.Tap(std::stoi(a[0]), std::stoi(a[1]));
        } else if (c.word == "boost") {
            problem = game.Boost(a[0]);
        } else if (c.word == "click") {
            problem = game.Click(a[0]);
        } else if (c.word == "key") {
            // The dereference needs a name that ScenarioKeyFromName knows.
            game.Key(*ScenarioKeyFromName(a[0]));
        } else if (c.word == "wait") {
            game.Wait(std::stod(a[0]));
        } else if (c.word == "shot") {
            problem = game.Shot(a[0]);
        } else if (c.word == "settle") {
            problem = game.Settle();
        } else if (c.word == "advert") {
            problem = game.Advert(a[0]);
        } else if (c.word == "print") {
            // A query without an answer leaves its reason in problem, which the check at the end
            // of the loop reports.
            auto value = game.Query(a, problem);
            if (value) out << *value << "\n";
        } else if (c.word == "expect") {
            Expectation e = *SplitExpectation(a);
            auto value = game.Query(e.what, problem);
            // Without a value there is nothing to compare, and the query's own problem is reported
            // below instead of a mismatch.
            if (value && !Compare(*value, e.op, e.value)) {
                std::string asked;
                for (const std::string& w : e.what) asked += (asked.empty() ? "" : " ") + w;
                // A value of several lines starts on a line of its own, so its rows stay aligned
                // under each other.
                std::string shown = value->find('\n') == std::string::npos ? *value : "\n" + *value;
                // The operator is quoted from the arguments, right after the query words: for cell
                // 3 4 the query has three words, so it is a[3].
                return fail("expected " + asked + " " + a[e.what.size()] + " " + e.value + ", but it is " + shown);
            }
        }
        // The one place where problems from all the branches end the scenario.
        if (!problem.empty()) return fail(problem);
    }
    return 0;
}

}  // namespace

int RunScenarios(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "tessera run needs at least one scenario file: tessera run SCENARIO...\n";
        return kUsage;
    }
    // Every argument is looked at before any file is opened, so an option placed last still stops
    // the whole run.
    for (const std::string& arg : args)
        if (arg.starts_with("-")) {
            err << "tessera run does not know \"" << arg << "\"; it takes scenario files only.\n";
            return kUsage;
        }
    std::filesystem::path assetRoot;
    std::string error;
    // Missing assets count as a failed run, status 1, since the command line itself was in order.
    if (!FindAssetRoot(assetRoot, error)) {
        err << error << "\n";
        return kFailed;
    }
    // Read every file first: a typo in the last one is reported before the first one plays.
    std::vector<Scenario> scenarios;
    for (const std::string& file : args) {
        const FileRead text = ReadRegularFile(file, kMaxScenarioBytes);
        if (!text.ok()) {
            err << file << ": the scenario file cannot be read: it " << text.problem << "\n";
            return kUsage;
        }
        Scenario scenario;
        if (!ParseScenario(text.bytes, file, scenario, error)) {
            err << error << "\n";
            return kUsage;
        }
        scenarios.push_back(std::move(scenario));
    }
    // The game's own log lines go where the command line sends them (nowhere without --verbose);
    // a scenario prints only what it asks for.
    int status = 0;
    // The first scenario that fails ends the loop, and the ones after it are not played.
    for (const Scenario& scenario : scenarios)
        if ((status = RunOne(scenario, assetRoot, out, err)) != 0) break;
    return status;
}

}  // namespace tessera
