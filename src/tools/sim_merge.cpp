#include "tools/sim_merge.h"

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

/// The line's level, or 0 after saying on `err` what is wrong with it. `run` is the first line's
/// policy, seed and games, which every later line must share.
int LevelOf(const std::string& text, int levelCount, nlohmann::json& run, const std::string& where, std::ostream& err) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) {
        err << where << ": not a JSON object, as tessera sim --json writes a line\n";
        return 0;
    }
    const auto level = line.find("level");
    if (level == line.end() || !level->is_number_integer() || *level < 1 || *level > levelCount) {
        err << where << ": \"level\" must be a level from 1 to " << levelCount << "\n";
        return 0;
    }
    nlohmann::json thisRun = {{"policy", line.value("policy", nlohmann::json())},
                              {"seed", line.value("seed", nlohmann::json())},
                              {"games", line.value("games", nlohmann::json())}};
    if (run.is_null()) run = thisRun;
    if (thisRun != run) {
        err << where << ": from another run (" << thisRun.dump() << ", not " << run.dump() << ")\n";
        return 0;
    }
    return level->get<int>();
}

}  // namespace

int MergeSimResults(const std::vector<std::string>& files, int levelCount, std::ostream& out, std::ostream& err) {
    std::map<int, ResultLine> byLevel;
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
            const int level = LevelOf(text, levelCount, run, where, err);
            if (level == 0) {
                faulty = true;
            } else if (const auto [kept, fresh] = byLevel.try_emplace(level, ResultLine{where, text}); !fresh) {
                err << where << ": level " << level << " again, after " << kept->second.where << "\n";
                faulty = true;
            }
        }
    }
    std::string missing;
    for (int level = 1; level <= levelCount; ++level)
        if (!byLevel.contains(level)) missing += (missing.empty() ? "" : ", ") + std::to_string(level);
    if (!missing.empty()) {
        err << "tessera sim --merge: no line for level " << missing << " (a task that did not finish?)\n";
        faulty = true;
    }
    if (faulty) return 1;
    for (const auto& [level, line] : byLevel) out << line.text << "\n";
    return 0;
}

}  // namespace tessera
