/*
 * Turns a flat list of cell entries into text in one file of the data folder and reads it back.
 * SaveMap passes the list through Format, while LoadMap reads the file within a size limit and
 * hands its text to Parse, which fills the caller's vector. Nothing is kept between calls, and a
 * failed save, load or parse returns false with a sentence in `error`.
 */
#include "level/level_debugger.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace tessera {

// No line breaks are written, so Parse sees a single line whose entry k is cell k, whatever the
// board's width: {3, -1} becomes "3 -1 ".
std::string LevelDebugger::Format(const std::vector<int>& entries) {
    std::string line;
    for (int e : entries) line += std::to_string(e) + " ";
    return line;
}

bool LevelDebugger::Parse(std::string_view text, int maxCols, int cellCount, std::vector<int>& out,
                          std::string& error) {
    // A negative count would turn into a huge size_t, hence the clamp to 0. After a failure `out`
    // holds the values read so far among zeros, so use it only on true.
    out.assign(size_t(std::max(cellCount, 0)), 0);
    std::vector<bool> seen(out.size(), false);
    int lineIndex = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        int k = 0;
        size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ' || line[i] == '\r' || line[i] == '\t') {
                ++i;
                continue;
            }
            size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\r' && line[i] != '\t') ++i;
            std::string_view word = line.substr(start, i - start);
            int value = 0;
            auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
            // `ec` catches words that start with no number and values beyond int; `ptr` catches
            // trailing characters, as in "12x".
            if (ec != std::errc() || ptr != word.data() + word.size()) {
                error = "line " + std::to_string(lineIndex + 1) + ": \"" + std::string(word) + "\" is not a whole number";
                return false;
            }
            long index = long(lineIndex) * maxCols + k;
            if (index >= cellCount) {
                error = "the dump has more entries than the board has cells (" + std::to_string(cellCount) + ")";
                return false;
            }
            // A line longer than the board is wide runs into the next row: with maxCols 9, a tenth
            // entry on the first line takes cell 9, which the second line's first entry then
            // claims again.
            if (seen[size_t(index)]) {
                error = "line " + std::to_string(lineIndex + 1) + " gives cell " + std::to_string(index) + " a second entry";
                return false;
            }
            seen[size_t(index)] = true;
            out[size_t(index)] = value;
            ++k;
        }
        ++lineIndex;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) {
            error = "the dump has no entry for cell " + std::to_string(i) + " of " + std::to_string(cellCount);
            return false;
        }
    return true;
}

std::filesystem::path LevelDebugger::File() {
    const std::filesystem::path& dir = Engine::Get().config().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / kFileName;
}

bool LevelDebugger::SaveMap(const std::vector<int>& entries, std::string& error) {
    std::filesystem::path file = File();
    if (file.empty()) {
        error = "the board dump needs a data folder (--data-dir)";
        return false;
    }
    // Checked before the open, because trunc empties an existing dump at once.
    if (const std::string problem = OutputFileProblem(file); !problem.empty()) {
        error = "the board dump cannot be written: " + file.string() + " " + problem;
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Format(entries);
    // Output is buffered, so a write error may show only at the flush; a failed open is caught
    // here too.
    if (!out.flush()) {
        error = "the board dump could not be written to " + file.string();
        return false;
    }
    return true;
}

bool LevelDebugger::LoadMap(int maxCols, int cellCount, std::vector<int>& out, std::string& error) {
    std::filesystem::path file = File();
    if (file.empty()) {
        error = "the board dump needs a data folder (--data-dir)";
        return false;
    }
    // A dump holds one number a cell of at most 32 x 32 cells.
    constexpr size_t kMaxDumpBytes = 64 << 10;
    // 64 KiB leaves 64 bytes for each of 1024 cells, and an int with its blank needs at most 12.
    const FileRead dump = ReadRegularFile(file, kMaxDumpBytes);
    if (dump.status == FileRead::Status::Missing) {
        error = "there is no board dump at " + file.string() + " (F2 writes one)";
        return false;
    }
    if (!dump.ok()) {
        error = "the board dump " + file.string() + " cannot be read: it " + dump.problem;
        return false;
    }
    if (!Parse(dump.bytes, maxCols, cellCount, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace tessera
