#pragma once
// The player's saved data: lives, gems, boosts, stars, best scores and settings, kept as typed
// values under text keys and written to one file in the data folder when the game flushes.
//
// A player never loses progress: a save replaces the file atomically and keeps the previous one as
// <file>.bak; a file that cannot be read gives way to its backup; files that cannot be read are
// kept under a new name, never deleted; a save that fails keeps every value in memory for the next.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/store_format.h"

namespace tessera {

/// Keeps the player's typed values under text keys, and writes them so that no crash loses progress.
class KeyValueStore {
public:
    /// Where the store's problems are told, one line each.
    using LogSink = std::function<void(const std::string&)>;

    /// A store with no file: everything works in memory and Save() has nothing to do.
    KeyValueStore() = default;
    // Two copies saving to one file would undo each other's progress.
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    KeyValueStore(KeyValueStore&&) = default;
    KeyValueStore& operator=(KeyValueStore&&) = default;

    /// Loads the store kept in `file` (e.g. <data folder>/profile.json), falling back to its backup.
    /// A missing file is a fresh start. Problems go to `log` (e.g. tessera::Log), one line each.
    [[nodiscard]] static KeyValueStore Open(std::filesystem::path file, LogSink log);
    /// The values Open would load from `file`, the backup included, read without changing any
    /// file: for a look at a player's profile. `problem` says what Open would report, if anything.
    [[nodiscard]] static StoreEntries Peek(const std::filesystem::path& file, std::string& problem);

    // Reads give `defaultValue` for a missing key. A value keeps the kind it was set with; reads of
    // another kind convert numbers as a player would read them: an int read as a float is the same
    // number, a float read as an int is rounded to the nearest whole number (halves away from zero,
    // clamped to the int range, NaN gives the default). Numbers and texts never convert into each
    // other: reading one as the other gives the default.
    //
    // Keys and texts may hold any text. Bytes that are not valid UTF-8 are kept as U+FFFD, in keys
    // on every call alike, so the same bytes always find the same value.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The value at `key` as a float, or `defaultValue`.
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    /// The text at `key`, or `defaultValue` (also for a number there).
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// Keeps `value` at `key` as an int, in memory until the next Save.
    void SetInt(std::string_view key, std::int32_t value);
    /// Keeps `value` at `key` as a float, in memory until the next Save.
    void SetFloat(std::string_view key, float value);
    /// Keeps `value` at `key` as a text, in memory until the next Save.
    void SetString(std::string_view key, std::string_view value);
    /// Some value is kept at `key`, of any kind.
    bool HasKey(std::string_view key) const;
    /// Forgets the value at `key`; reads then give their defaults.
    void DeleteKey(std::string_view key);
    /// Forgets every value, as a reset of the profile does.
    void DeleteAll();

    /// Writes every value to the file now. False when that failed: the old file is left as it was,
    /// the failure is logged once until a save works again, and the values stay in memory.
    bool Save();
    /// The last save failed (and none has worked since): the player's progress is only in memory.
    /// Safe to ask from any thread while another saves.
    bool saveFailing() const { return *saveFailing_; }

    /// Differs after every change of a value, and between any two stores: a reader may keep what it
    /// read while this stays the same.
    std::uint64_t revision() const { return revision_; }

    /// A copy of every value, as the file holds them.
    StoreEntries Entries() const {
        std::lock_guard guard(*lock_);
        return entries_;
    }

private:
    const StoreValue* Find(std::string_view key) const;
    StoreEntries::const_iterator Locate(std::string_view key) const;
    void Put(std::string_view key, StoreValue value);
    void LoadFromFiles();
    std::string WriteFiles(std::string_view bytes) const;
    void Report(const std::string& line) const;

    std::filesystem::path file_;  ///< empty for a store kept only in memory
    LogSink log_;
    StoreEntries entries_;
    /// The last save failed and said so; quiet until one works. Written under saving_, read by the
    /// game's thread without waiting for a slow save.
    std::unique_ptr<std::atomic<bool>> saveFailing_ = std::make_unique<std::atomic<bool>>(false);
    std::uint64_t revision_ = NextRevision();
    static std::uint64_t NextRevision();
    // A phone announces that the app leaves on a thread of its own, and the back end saves from
    // there at once; every call takes this lock so that save never reads values being written.
    std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
    std::unique_ptr<std::mutex> saving_ = std::make_unique<std::mutex>();  ///< one save at a time
};

}  // namespace tessera
