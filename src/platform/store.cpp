#include "platform/store.h"

#include "platform/file_read.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tessera {
namespace fs = std::filesystem;
namespace {

// ---- File-system calls. POSIX here; another OS replaces this block and nothing else. ----

std::string Failed(const char* doing, const fs::path& path, int error) {
    return std::string(doing) + " " + path.string() + ": " + std::strerror(error);
}

struct FileBytes {
    bool missing = false;
    std::string bytes;
    std::string error;  ///< why the file exists but could not be read
};

// A profile holds a few hundred entries; no real one comes near this.
constexpr size_t kMaxStoreBytes = 1 << 20;

FileBytes ReadFile(const fs::path& path) {
    FileRead file = ReadRegularFile(path, kMaxStoreBytes);
    if (file.status == FileRead::Status::Missing) return {true, "", ""};
    return {false, std::move(file.bytes), std::move(file.problem)};
}

// Creates `path` afresh, writes the bytes and syncs them to the disk; on failure nothing is left.
std::string WriteFileDurably(const fs::path& path, std::string_view bytes) {
    ::unlink(path.c_str());  // a leftover of a save that was cut short
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Failed("creating", path, errno);
    std::string error;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error = Failed("writing", path, wrote < 0 ? errno : EIO);
            break;
        }
        done += size_t(wrote);
    }
    if (error.empty() && ::fsync(fd) != 0) error = Failed("syncing", path, errno);
    if (::close(fd) != 0 && error.empty()) error = Failed("closing", path, errno);
    if (!error.empty()) ::unlink(path.c_str());
    return error;
}

// Makes the renames in `folder` survive a power cut.
std::string SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
    // In a browser tab the folder is in memory, and the page keeps it in the browser's storage: it
    // writes the whole folder back in one transaction, so the storage holds the last whole save
    // or this one, whenever the tab is closed or killed.
    EM_ASM({ if (Module.persistProfile) Module.persistProfile(UTF8ToString($0)); }, folder.c_str());
    return "";
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("opening the folder", folder, errno);
    std::string error;
    // EINVAL: this file system cannot sync a folder, so the rename is as durable as it gets here.
    if (::fsync(fd) != 0 && errno != EINVAL) error = Failed("syncing the folder", folder, errno);
    ::close(fd);
    return error;
#endif
}

void RemoveFile(const fs::path& path) {
    ::unlink(path.c_str());
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// ---- Portable from here on. ----

std::string Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error ? "renaming " + from.string() + " to " + to.string() + ": " + error.message() : "";
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}
fs::path BackupOf(const fs::path& file) {
    return WithSuffix(file, ".bak");
}
fs::path TemporaryOf(const fs::path& file) {
    return WithSuffix(file, ".tmp");
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Keeps a file that could not be read under a name no save ever writes, so a person or a later
// version of the game can still recover it. Says where it went, for the log.
std::string SetAside(const fs::path& bad) {
    const std::string stem = bad.string() + ".corrupt-" + UtcStamp();
    fs::path aside = stem;
    for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    const std::string error = Rename(bad, aside);
    return error.empty() ? "is kept as " + aside.string() : "could not be set aside (" + error + ")";
}

struct StoreFile {
    enum class State { Missing, Bad, Good } state;
    StoreEntries entries;
    std::string problem;  ///< for Bad: why it could not be read
};

StoreFile CheckStoreFile(const fs::path& path) {
    FileBytes file = ReadFile(path);
    if (file.missing) return {StoreFile::State::Missing, {}, ""};
    if (!file.error.empty()) return {StoreFile::State::Bad, {}, file.error};
    StoreParseResult parsed = ParseStore(file.bytes);
    if (!parsed.ok()) return {StoreFile::State::Bad, {}, parsed.error};
    return {StoreFile::State::Good, std::move(parsed.entries), ""};
}

// "x is missing" or "x could not be read (why) and is kept as y"; sets a bad file aside.
std::string DescribeAndSetAside(const fs::path& path, const StoreFile& file) {
    if (file.state == StoreFile::State::Missing) return path.string() + " is missing";
    return path.string() + " could not be read (" + file.problem + ") and " + SetAside(path);
}

std::int32_t RoundToInt(float value, std::int32_t fallback) {
    if (std::isnan(value)) return fallback;
    const double rounded = std::round(double(value));
    if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(rounded);
}

}  // namespace

KeyValueStore KeyValueStore::Open(fs::path file, LogSink log) {
    KeyValueStore store;
    store.file_ = std::move(file);
    store.log_ = std::move(log);
    store.LoadFromFiles();
    return store;
}

StoreEntries KeyValueStore::Peek(const fs::path& file, std::string& problem) {
    problem.clear();
    StoreFile main = CheckStoreFile(file);
    if (main.state == StoreFile::State::Good) return std::move(main.entries);
    StoreFile backup = CheckStoreFile(BackupOf(file));
    const std::string mainStory = main.state == StoreFile::State::Missing
                                      ? file.string() + " is missing"
                                      : file.string() + " could not be read (" + main.problem + ")";
    if (backup.state == StoreFile::State::Good) {
        problem = mainStory + "; the backup " + BackupOf(file).string() + " is used";
        return std::move(backup.entries);
    }
    if (main.state != StoreFile::State::Missing || backup.state != StoreFile::State::Missing)
        problem = mainStory + "; no backup can be read either: empty saved data";
    return {};
}

void KeyValueStore::LoadFromFiles() {
    // A temporary file is only ever complete once renamed into place, so a leftover one is from a
    // save that did not finish and the game was never told it worked.
    RemoveFile(TemporaryOf(file_));

    StoreFile main = CheckStoreFile(file_);
    if (main.state == StoreFile::State::Good) {
        entries_ = std::move(main.entries);
        return;
    }
    const fs::path backupPath = BackupOf(file_);
    StoreFile backup = CheckStoreFile(backupPath);
    if (main.state == StoreFile::State::Missing && backup.state == StoreFile::State::Missing) return;

    // Setting a bad main file aside also keeps the next save from rotating it over a good backup.
    const std::string mainStory = DescribeAndSetAside(file_, main);
    if (backup.state == StoreFile::State::Good) {
        entries_ = std::move(backup.entries);
        Report("Saved data: " + mainStory + "; loaded the backup " + backupPath.string() + ".");
        return;
    }
    const std::string backupStory = backup.state == StoreFile::State::Missing
                                        ? "there is no backup"
                                        : DescribeAndSetAside(backupPath, backup);
    Report("Saved data: " + mainStory + "; " + backupStory + "; starting with empty saved data.");
}

bool KeyValueStore::Save() {
    // The values' lock is held only while they are copied: a slow disk must not hold up the game,
    // which keeps setting values while a save from another thread syncs. Saves still land in the
    // order their copies were taken, since each takes its copy holding the saving lock.
    std::lock_guard saving(*saving_);
    if (file_.empty()) return true;
    std::string bytes;
    {
        std::lock_guard guard(*lock_);
        bytes = SerializeStore(entries_);
    }
    if (const std::string failure = WriteFiles(bytes); !failure.empty()) {
        if (!*saveFailing_)
            Report("Saved data: could not save " + file_.string() + " (" + failure +
                   "); the values are kept in memory and every later save tries again.");
        *saveFailing_ = true;
        return false;
    }
    if (*saveFailing_) Report("Saved data: " + file_.string() + " saved again; nothing was lost.");
    *saveFailing_ = false;
    return true;
}

// Write the new file beside the old one, then swap: at every moment either the old or the new file
// is complete under the store's name or the backup's, which loading falls back to.
std::string KeyValueStore::WriteFiles(std::string_view bytes) const {
    std::error_code ignored;
    const fs::file_status current = fs::status(file_, ignored);
    const bool hadFile = fs::is_regular_file(current);
    if (fs::exists(current) && !hadFile) return file_.string() + " is not a file";

    const fs::path temporary = TemporaryOf(file_);
    const fs::path backup = BackupOf(file_);
    if (std::string error = WriteFileDurably(temporary, bytes); !error.empty()) return error;
    if (hadFile) {
        if (std::string error = Rename(file_, backup); !error.empty()) {
            RemoveFile(temporary);
            return error;
        }
    }
    if (std::string error = Rename(temporary, file_); !error.empty()) {
        if (hadFile) Rename(backup, file_);  // best effort: loading finds the backup anyway
        RemoveFile(temporary);
        return error;
    }
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    return SyncFolder(folder);
}

void KeyValueStore::Report(const std::string& line) const {
    if (log_) log_(line);
}

const StoreValue* KeyValueStore::Find(std::string_view key) const {
    const auto found = Locate(key);
    return found == entries_.end() ? nullptr : &found->second;
}

StoreEntries::const_iterator KeyValueStore::Locate(std::string_view key) const {
    return IsStorableText(key) ? entries_.find(key) : entries_.find(StorableText(key));
}

std::uint64_t KeyValueStore::NextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void KeyValueStore::Put(std::string_view key, StoreValue value) {
    entries_.insert_or_assign(StorableText(key), std::move(value));
    revision_ = NextRevision();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard guard(*lock_);
    const StoreValue* value = Find(key);
    if (!value) return defaultValue;
    if (const auto* whole = std::get_if<std::int32_t>(value)) return *whole;
    if (const auto* number = std::get_if<float>(value)) return RoundToInt(*number, defaultValue);
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard guard(*lock_);
    const StoreValue* value = Find(key);
    if (!value) return defaultValue;
    if (const auto* number = std::get_if<float>(value)) return *number;
    if (const auto* whole = std::get_if<std::int32_t>(value)) return float(*whole);
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard guard(*lock_);
    const StoreValue* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard guard(*lock_);
    Put(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    std::lock_guard guard(*lock_);
    Put(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard guard(*lock_);
    Put(key, StorableText(value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard guard(*lock_);
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard guard(*lock_);
    if (const auto found = Locate(key); found != entries_.end()) entries_.erase(found);
    revision_ = NextRevision();
}

void KeyValueStore::DeleteAll() {
    std::lock_guard guard(*lock_);
    entries_.clear();
    revision_ = NextRevision();
}

}  // namespace tessera
