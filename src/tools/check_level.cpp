#include "tools/check_level.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/file_read.h"

namespace tessera {
namespace {

// A level file is a few kilobytes; the largest board there can be is well below this.
constexpr size_t kMaxLevelFileBytes = 1 << 20;

/// The whole file, or nothing after telling `err` why it could not be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::ostream& err) {
    FileRead file = ReadRegularFile(path, kMaxLevelFileBytes);
    if (file.status == FileRead::Status::Missing)
        err << path << ": no such file\n";
    else if (file.problem == "is a folder")
        err << path << ": is a folder, not a level file\n";
    else if (!file.ok())
        err << path << ": cannot be read: it " << file.problem << "\n";
    if (!file.ok()) return std::nullopt;
    return std::move(file.bytes);
}

void Print(std::ostream& out, const std::string& path, const LevelLoadIssue& issue, const char* kind) {
    out << path;
    if (issue.line > 0) out << ":" << issue.line;
    out << ": " << kind << issue.message << "\n";
}

}  // namespace

LevelFileCheck CheckLevelFile(const std::string& path, std::ostream& err) {
    LevelFileCheck check;
    auto text = ReadWholeFile(path, err);
    if (!text) return check;
    check.read = true;
    check.text = std::move(*text);
    check.loaded = LoadPlayableLevel(check.settings, check.text, &check.report);
    return check;
}

void PrintLevelFindings(const std::string& path, const LevelLoadReport& report, bool warnings, std::ostream& out) {
    if (warnings) {
        // In file order, like a compiler's messages; those that belong to no one line come last.
        const auto order = [](const LevelLoadIssue& issue) {
            return issue.line > 0 ? issue.line : std::numeric_limits<int>::max();
        };
        std::vector<LevelLoadIssue> sorted = report.warnings;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
        for (const auto& warning : sorted) Print(out, path, warning, "warning: ");
    }
    if (report.error) Print(out, path, *report.error, "");
}

int CheckLevelFiles(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    if (paths.empty()) {
        err << "check-level: no level file given (usage: tessera check-level FILE...)\n";
        return 2;
    }
    bool allLoad = true;
    for (const auto& path : paths) {
        const LevelFileCheck check = CheckLevelFile(path, err);
        if (check.read) PrintLevelFindings(path, check.report, true, out);
        allLoad = check.loaded && allLoad;
    }
    return allLoad ? 0 : 1;
}

}  // namespace tessera
