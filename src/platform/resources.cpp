#include "platform/resources.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/file_read.h"

namespace tessera {

namespace {
/// A path that stays inside its resource folder: relative, no step up, and no empty part, which
/// would start the rest anew from the root when the path is joined to its folder.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos ||
        path.find("//") != std::string_view::npos)
        return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '.';
    });
}
}  // namespace

std::filesystem::path Resources::FileOf(std::string_view path) const {
    // The map reads every level's file whenever it is shown, which the sim does in every game it
    // plays, and building the path costs more than reading a short file. The answer depends only on
    // the two folders and the path, so each thread remembers it.
    struct Answers {
        std::string root, levels;
        std::unordered_map<std::string, std::filesystem::path> byPath;
    };
    constexpr size_t kMostRemembered = 4096;
    thread_local Answers answers;
    if (answers.root != root_.native() || answers.levels != levels_.native() ||
        answers.byPath.size() >= kMostRemembered)
        answers = {root_.native(), levels_.native(), {}};
    std::string key(path);
    if (auto known = answers.byPath.find(key); known != answers.byPath.end()) return known->second;
    return answers.byPath.emplace(std::move(key), FileFor(path)).first->second;
}

std::filesystem::path Resources::FileFor(std::string_view path) const {
    std::string lower(path);
    // Resource folders are named in upper camel case in code and stored in lower case on disk.
    size_t slash = lower.find('/');
    std::string folder = lower.substr(0, slash);
    std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string rest = slash == std::string::npos ? std::string() : lower.substr(slash + 1);
    if (folder == "levels" && !levels_.empty()) return levels_ / (rest + ".txt");
    std::filesystem::path file = root_ / folder;
    if (!rest.empty()) file /= rest;
    if (!file.has_extension()) file += ".txt";
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!SafePath(path)) return std::nullopt;
    // Level files and texts are a few kilobytes; the cap keeps a file swapped for something
    // else (a device, a huge file) from being read for ever.
    constexpr size_t kMaxTextBytes = 1 << 20;
    FileRead file = ReadRegularFile(FileOf(path), kMaxTextBytes);
    if (!file.ok() || file.bytes.find('\0') != std::string::npos) return std::nullopt;  // not text
    return std::move(file.bytes);
}

}  // namespace tessera
