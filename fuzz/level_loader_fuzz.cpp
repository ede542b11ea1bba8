// Feeds arbitrary bytes to the level loader twice on the same settings, as the game loads one level
// after another, and checks what must hold after any load, good or bad; then once more as the game
// loads a level to play, and checks that what it would play is in range; and what the editor would
// save of any level read from fresh settings reads back as that level.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/level_file.h"

namespace {

// Turns each broken rule into an abort, which the fuzzer records as a crash along with the input.
// Every input is loaded twice into one settings object; after each load the report is checked
// against the returned result, then the settings are checked whether or not the load succeeded.
// The same text finally goes through the goal icon reader, where only a crash or a sanitizer
// report would show a problem.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "level loader invariant broken: %s\n", what);
    std::abort();
}

// Counts one more than the newlines, so empty text has 1 line and "a\nb\n" has 3. That makes it an
// upper bound for any line number in a report.
int CountLines(std::string_view text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines + 1;
}

void CheckSettings(const tessera::LevelSettings& settings, bool loaded) {
    const auto& records = settings.levelSquaresFile;
    // The records exist only from a SIZE line on, and then always match the board size.
    Require(records.empty() || records.size() == size_t(settings.maxCols) * size_t(settings.maxRows),
            "records match the board size");
    Require(!loaded || !records.empty(), "a level that loads has a board");
    if (!records.empty())
        Require(settings.maxCols >= 1 && settings.maxRows >= 1 &&
                    settings.maxCols <= tessera::kMaxBoardCols && settings.maxRows <= tessera::kMaxBoardRows,
                "board sides in range");
    for (const auto& record : records)
        Require(int32_t(record.block) >= 0 && int32_t(record.block) <= 9 && int32_t(record.obstacle) >= 0 &&
                    int32_t(record.obstacle) <= 9,
                "cell digits are digits");
    const int layers = tessera::CountBlockLayers(settings);
    Require(layers >= 0 && size_t(layers) <= 2 * records.size(), "block layers counted per record");
}

/// What a level the game would play holds: every goal field within what the goal rules count with.
void CheckPlayable(const tessera::LevelSettings& settings) {
    Require(int32_t(settings.target) >= 0 && int32_t(settings.target) <= 3, "goal kind in range");
    Require(settings.limitType == tessera::LIMIT::MOVES || settings.limitType == tessera::LIMIT::TIME,
            "limit kind in range");
    for (size_t i = 0; i < 2; ++i) {
        Require(settings.ingrCountTarget[i] >= 0 && settings.ingrCountTarget[i] <= tessera::kMaxGoalCount,
                "goal counts in range");
        Require(int32_t(settings.collectItems[i]) >= 0 && int32_t(settings.collectItems[i]) <= 6,
                "collect colours in range");
        Require(int32_t(settings.ingrTarget[i]) >= 0 && int32_t(settings.ingrTarget[i]) <= 2,
                "ingredient kinds in range");
    }
}

void CheckReport(const tessera::LevelLoadReport& report, bool loaded, int lines) {
    Require(loaded == !report.error.has_value(), "a failed load says why, a good one has no error");
    if (report.error)
        Require(report.error->line >= 0 && report.error->line <= lines, "error line in the file");
    for (const auto& warning : report.warnings)
        Require(warning.line >= 0 && warning.line <= lines && !warning.message.empty(),
                "warning line in the file");
}

/// The text the writer makes of a level loaded from fresh settings loads without fault, writes the
/// same text again, and is as playable as the text it came from.
void CheckWrittenBack(const tessera::LevelSettings& loaded, bool playable) {
    const std::string written = tessera::WriteLevelText(loaded);
    tessera::LevelSettings again;
    Require(tessera::ProcessGameDataFromString(again, written), "a written level loads");
    Require(tessera::WriteLevelText(again) == written, "a written level writes the same text again");
    tessera::LevelSettings played;
    Require(tessera::LoadPlayableLevel(played, written) == playable, "a written level is as playable as its source");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = CountLines(text);
    tessera::LevelSettings settings;
    for (int load = 0; load < 2; ++load) {
        tessera::LevelLoadReport report;
        const bool loaded = tessera::ProcessGameDataFromString(settings, text, &report);
        CheckReport(report, loaded, lines);
        CheckSettings(settings, loaded);
    }
    // As the game loads a level: the goal slots cleared, then the file read and checked for play.
    tessera::LevelSettings played;
    tessera::LevelLoadReport report;
    const bool playable = tessera::LoadPlayableLevel(played, text, &report);
    CheckReport(report, playable, lines);
    if (playable) CheckPlayable(played);
    tessera::LevelSettings fresh;
    if (tessera::ProcessGameDataFromString(fresh, text)) CheckWrittenBack(fresh, playable);
    tessera::LevelGoalIcon icon;
    tessera::ReadGoalIconFromString(icon, text);
    return 0;
}
