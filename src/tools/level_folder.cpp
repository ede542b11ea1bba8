/*
 * Finds the number a level file plays as and builds throwaway level folders. Both rest on
 * LevelPath, which fixes the N.txt naming. LevelSandbox::Make creates the folder, copies the lower
 * levels in and writes the given text as the last one; the sandbox's destructor removes it all.
 */
#include "tools/level_folder.h"

#include <stdlib.h>

#include <charconv>
#include <fstream>

namespace tessera {

namespace {

std::filesystem::path LevelPath(const std::filesystem::path& folder, int number) {
    return folder / (std::to_string(number) + ".txt");
}

}  // namespace

int NextFreeLevelNumber(const std::filesystem::path& folder) {
    int number = 1;
    // An error ends the count just as a gap does, without throwing: 1.txt, 2.txt and 4.txt give 3,
    // and a missing folder gives 1.
    std::error_code ec;
    while (std::filesystem::is_regular_file(LevelPath(folder, number), ec)) ++number;
    return number;
}

int LevelNumberOfFile(const std::filesystem::path& file, int nextFree) {
    if (file.extension() != ".txt") return nextFree;
    const std::string stem = file.stem().string();
    int number = 0;
    const auto [end, status] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // from_chars stops at the first non-digit, so "12a" parses as 12 and only the end check
    // refuses it. With nextFree 13, 12.txt gives 12, while 012.txt and 40.txt give 13.
    const bool whole = status == std::errc{} && end == stem.data() + stem.size() && !stem.starts_with('0');
    return whole && number >= 1 && number <= nextFree ? number : nextFree;
}

std::unique_ptr<LevelSandbox> LevelSandbox::Make(const std::filesystem::path& shipped, int number,
                                                 std::string_view text, std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-levels-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so `pattern` names the real folder
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "no temporary folder for the level could be made";
        return nullptr;
    }
    // From here the sandbox owns the folder, so the failing returns below also remove it.
    std::unique_ptr<LevelSandbox> sandbox(new LevelSandbox(pattern, number));
    // The map shows the levels up to the first gap, so every shipped level before this one is there.
    std::error_code ec;
    for (int other = 1; other < number && !ec; ++other)
        std::filesystem::copy_file(LevelPath(shipped, other), LevelPath(sandbox->folder_, other), ec);
    if (ec) {
        error = "the shipped levels could not be copied into " + sandbox->folder_.string() + ": " + ec.message();
        return nullptr;
    }
    if (!sandbox->SetLevelText(text, error)) return nullptr;
    return sandbox;
}

LevelSandbox::~LevelSandbox() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

bool LevelSandbox::SetLevelText(std::string_view text, std::string& error) const {
    std::ofstream out(LevelPath(folder_, number_), std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    // Closing flushes the buffer first, so a write that fails only then still shows in the check
    // below.
    out.close();
    if (!out) error = "the level could not be written into " + folder_.string();
    return bool(out);
}

}  // namespace tessera
