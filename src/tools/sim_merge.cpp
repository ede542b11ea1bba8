#include "tools/sim_merge.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file_read.h"

namespace tessera {

namespace {

// A run's file holds one line of about 400 bytes a level; no real one comes near this.
constexpr size_t kMaxResultsFileBytes = size_t(64) << 20;

struct ResultLine {
    std::string where;  ///< FILE:LINE
    std::string text;
};

/// Where a line stands in its run: the shipped level it played, or the place of the level file it
/// played among its run's files; 0 after saying on `err` what is wrong with it. `run` is the first
/// line's policy, seed, games and files, which every later line must share.
int PlaceOf(const std::string& text, int levelCount, nlohmann::json& run, const std::string& where, std::ostream& err) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) {
        err << where << ": not a JSON object, as tessera sim --json writes a line\n";
        return 0;
    }
    nlohmann::json thisRun = {{"policy", line.value("policy", nlohmann::json())},
                              {"seed", line.value("seed", nlohmann::json())},
                              {"games", line.value("games", nlohmann::json())},
                              {"files", line.value("files", nlohmann::json())}};
    const nlohmann::json& files = thisRun["files"];
    if (!files.is_null()) {
        const auto place = line.find("place");
        if (!files.is_array() || !std::all_of(files.begin(), files.end(), [](const auto& f) { return f.is_string(); }) ||
            place == line.end() || !place->is_number_integer() || *place < 1 ||
            *place > files.size() || line.value("file", nlohmann::json()) != files[place->get<size_t>() - 1]) {
            err << where << ": \"place\" must be the place of its \"file\" among the run's \"files\", from 1\n";
            return 0;
        }
    } else if (const auto level = line.find("level");
               level == line.end() || !level->is_number_integer() || *level < 1 || *level > levelCount) {
        err << where << ": \"level\" must be a level from 1 to " << levelCount << "\n";
        return 0;
    }
    if (run.is_null()) run = thisRun;
    if (thisRun != run) {
        err << where << ": from another run (" << thisRun.dump() << ", not " << run.dump() << ")\n";
        return 0;
    }
    return (files.is_null() ? line["level"] : line["place"]).get<int>();
}

}  // namespace

int MergeSimResults(const std::vector<std::string>& files, int levelCount, std::ostream& out, std::ostream& err) {
    std::map<int, ResultLine> byPlace;
    nlohmann::json run;
    bool faulty = false;
    for (const std::string& file : files) {
        const FileRead read = ReadRegularFile(file, kMaxResultsFileBytes);
        if (!read.ok()) {
            err << file << ": cannot be read: it " << read.problem << "\n";
            faulty = true;
            continue;
        }
        std::istringstream lines(read.bytes);
        int number = 0;
        for (std::string text; std::getline(lines, text);) {
            const std::string where = file + ":" + std::to_string(++number);
            if (text.empty()) continue;
            const int place = PlaceOf(text, levelCount, run, where, err);
            if (place == 0) {
                faulty = true;
            } else if (const auto [kept, fresh] = byPlace.try_emplace(place, ResultLine{where, text}); !fresh) {
                err << where << ": " << (run["files"].is_null() ? "level " : "file ") << place << " again, after "
                    << kept->second.where << "\n";
                faulty = true;
            }
        }
    }
    // A run of level files is complete with a line for each of its files, a run of the shipped
    // levels with one for each level.
    const nlohmann::json& runFiles = run.is_null() ? run : run["files"];
    const int places = runFiles.is_array() ? int(runFiles.size()) : levelCount;
    std::string missing;
    for (int place = 1; place <= places; ++place)
        if (!byPlace.contains(place))
            missing += (missing.empty() ? "" : ", ") +
                       (runFiles.is_array() ? runFiles[size_t(place - 1)].get<std::string>() : std::to_string(place));
    if (!missing.empty()) {
        err << "tessera sim --merge: no line for " << (runFiles.is_array() ? "file " : "level ") << missing
            << " (a task that did not finish?)\n";
        faulty = true;
    }
    if (faulty) return 1;
    for (const auto& [place, line] : byPlace) out << line.text << "\n";
    return 0;
}

}  // namespace tessera
