#include "tools/check_level.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "board/level_file.h"

namespace tessera {
namespace {

/// The whole file, or nothing after telling `err` why it could not be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::ostream& err) {
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        err << path << ": no such file\n";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, code)) {
        err << path << ": is a folder, not a level file\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        err << path << ": cannot be read: " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    return text;
}

void Print(std::ostream& out, const std::string& path, const LevelLoadIssue& issue, const char* kind) {
    out << path;
    if (issue.line > 0) out << ":" << issue.line;
    out << ": " << kind << issue.message << "\n";
}

/// Reports one file; true when it loads.
bool CheckLevelFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto text = ReadWholeFile(path, err);
    if (!text) return false;
    LevelSettings fresh;
    LevelLoadReport report;
    const bool loaded = LoadPlayableLevel(fresh, *text, &report);
    // In file order, like a compiler's messages; those that belong to no one line come last.
    const auto order = [](const LevelLoadIssue& issue) {
        return issue.line > 0 ? issue.line : std::numeric_limits<int>::max();
    };
    std::stable_sort(report.warnings.begin(), report.warnings.end(),
                     [&](const auto& a, const auto& b) { return order(a) < order(b); });
    for (const auto& warning : report.warnings) Print(out, path, warning, "warning: ");
    if (report.error) Print(out, path, *report.error, "");
    return loaded;
}

}  // namespace

int CheckLevelFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    if (paths.empty()) {
        err << "check-level: no level file given (usage: tessera check-level FILE...)\n";
        return 2;
    }
    bool allLoad = true;
    for (const auto& path : paths) allLoad = CheckLevelFile(path, out, err) && allLoad;
    return allLoad ? 0 : 1;
}

}  // namespace tessera
