/*
 * Exercises a store of typed values by key, first in memory and then on disk, through damaged
 * files, blocked saves, kills in mid-save and saves from a second thread. The file tests rest on
 * two generations: a save turns the previous file into profile.json.bak, and opening falls back to
 * that when the main file is missing or bad. The fixture supplies a folder and collects the log
 * lines, so a test can check the values and also what was reported. Tests with a table of cases
 * call SetUp again for each case, because the framework runs it once per test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/store.h"

namespace tessera {
namespace {
namespace fs = std::filesystem;

// Reads in binary so that zero bytes and line ends arrive unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes have left its buffer
// before the caller opens the store. An existing file is cut to nothing first.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Plain equality would be wrong twice: NaN never equals itself, and -0.0f equals 0.0f although
// they are different values to save. Any NaN matches any other NaN here, whatever its bits.
bool SameFloat(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

TEST(KeyValueStore, MissingKeysGiveTheDefault) {
    KeyValueStore store;
    EXPECT_EQ(store.GetInt("Gems"), 0);
    EXPECT_EQ(store.GetInt("Gems", 20), 20);
    EXPECT_EQ(store.GetFloat("RestLifeTimer"), 0.f);
    EXPECT_EQ(store.GetFloat("RestLifeTimer", 960.f), 960.f);
    EXPECT_EQ(store.GetString("DateOfExit"), "");
    EXPECT_EQ(store.GetString("DateOfExit", "never"), "never");
    // The reads above, though given defaults, must not have created the key.
    EXPECT_FALSE(store.HasKey("Gems"));
    EXPECT_TRUE(store.Save()) << "a store without a file has nothing to write";
}

TEST(KeyValueStore, RevisionChangesWithEveryChangeAndDiffersBetweenStores) {
    KeyValueStore store, other;
    EXPECT_NE(store.revision(), other.revision());
    std::vector<uint64_t> seen{store.revision(), other.revision()};
    // Order matters in this list: DeleteKey finds the Gems that the first change set, and
    // DeleteAll still has Music and Name to remove.
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { store.SetInt("Gems", 5); }, [&] { store.SetFloat("Music", 0.5f); },
             [&] { store.SetString("Name", "x"); }, [&] { store.DeleteKey("Gems"); },
             [&] { store.DeleteAll(); }}) {
        change();
        // The new revision is compared with those seen so far, including the other store's, so
        // neither a repeated number nor one shared between stores would pass.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), store.revision()), 0);
        seen.push_back(store.revision());
    }
    const uint64_t before = store.revision();
    EXPECT_EQ(store.GetInt("Gems"), 0);
    EXPECT_EQ(store.revision(), before) << "reads change nothing";
}

TEST(KeyValueStore, ReadsOfAnotherKindConvertNumbersOnly) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The expected answers assume the defaults -1, -1.f and "none" used below. Halves round away
    // from zero (2.5 gives 3, -2.5 gives -3), and floats beyond the integer range stop at its
    // ends, so 1e10 gives 2147483647. That integer has no exact float, hence 2147483648.f as its
    // float reading. NaN as an integer, text as a number and a number as text give the default.
    const struct {
        StoreValue stored;
        std::int32_t asInt;
        float asFloat;
        std::string asText;
    } cases[] = {
        {std::int32_t{7}, 7, 7.f, "none"},
        {std::int32_t{kMax}, kMax, 2147483648.f, "none"},
        {2.5f, 3, 2.5f, "none"},
        {-2.5f, -3, -2.5f, "none"},
        {2.4f, 2, 2.4f, "none"},
        {1e10f, kMax, 1e10f, "none"},
        {-1e10f, kMin, -1e10f, "none"},
        {nan, -1, nan, "none"},
        {std::string("12"), -1, -1.f, "12"},
    };
    for (const auto& [stored, asInt, asFloat, asText] : cases) {
        KeyValueStore store;
        // Starting from a text shows that a later Set replaces the kind as well as the value; a
        // text left behind would turn up in GetString.
        store.SetString("k", "an earlier value of another kind");
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The visitor is compiled once per kind, and if constexpr drops the calls that do
                // not fit: SetInt with a string would not compile.
                if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt("k", value);
                if constexpr (std::is_same_v<T, float>) store.SetFloat("k", value);
                if constexpr (std::is_same_v<T, std::string>) store.SetString("k", value);
            },
            stored);
        SCOPED_TRACE(stored.index());
        EXPECT_EQ(store.GetInt("k", -1), asInt);
        EXPECT_PRED2(SameFloat, store.GetFloat("k", -1.f), asFloat);
        EXPECT_EQ(store.GetString("k", "none"), asText);
    }
}

TEST(KeyValueStore, BytesThatAreNotUtf8StillFindTheirValue) {
    KeyValueStore store;
    store.SetString("key \xFF", "value \xC0");
    EXPECT_TRUE(store.HasKey("key \xFF"));
    // The stray byte C0 comes back as EF BF BD, the UTF-8 form of the replacement character
    // U+FFFD, while the key is still found by its original bytes.
    EXPECT_EQ(store.GetString("key \xFF"), "value \xEF\xBF\xBD");
    store.DeleteKey("key \xFF");
    EXPECT_FALSE(store.HasKey("key \xFF"));
}

// A fresh data folder for each test, and every line the store logged.
class KeyValueStoreFile : public ::testing::Test {
public:
    // The process id and test name keep test processes running side by side out of each other's
    // folder. Clearing it first removes what a killed run left, and also lets tests call this
    // again between cases. The log is not cleared here, so those tests do that themselves.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tessera-store-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "profile.json";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The callback holds a pointer to the fixture, so a store from here must not outlive it. Lines
    // from successive stores gather in the same log, which is why tests count them across several
    // opens.
    KeyValueStore Open() {
        return KeyValueStore::Open(file, [this](const std::string& line) { log.push_back(line); });
    }
    // The first save's values end up in the backup, the second's in the file.
    void SaveTwoGenerations() {
        KeyValueStore store = Open();
        store.SetInt("Gems", 20);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(store.Save());
        store.SetInt("Gems", 25);
        ASSERT_TRUE(store.Save());
    }
    std::set<std::string> FolderContents() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    // The dot after the prefix keeps the two files apart: asking for profile.json does not also
    // find profile.json.bak.corrupt- names. The order of several matches is unspecified, so
    // callers first check that there is just one.
    std::vector<fs::path> SetAside(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(prefix + ".corrupt-"))
                found.push_back(entry.path());
        return found;
    }
    // Belongs to the place SetUp gives the file. The failed-save test moves the file into a
    // subfolder and spells out its own backup path.
    fs::path Backup() const { return folder / "profile.json.bak"; }

    fs::path folder;
    fs::path file;
    std::vector<std::string> log;
};

TEST_F(KeyValueStoreFile, MissingFileIsAQuietFreshStart) {
    KeyValueStore store = Open();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyValueStoreFile, EveryKindAndAwkwardTextSurvivesSaveAndOpen) {
    // Each text serves as key and as value. The one with a zero byte needs its length, 10, because
    // a plain literal would end at that byte.
    const std::string texts[] = {
        "Level.007.StarsCount", "",
        "with \"quotes\"",      "line\nbreak\r\n",
        "back\\slash",          "{\"json\": [1]}",
        "ünïcødé ★ 🎮",          std::string("nul\0inside", 10),
        "../../escape",         "/etc/passwd",
        std::string(5000, 'x'),
    };
    // JSON has no number for NaN or infinity, and the other three would show a lost sign or lost
    // digits.
    const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min()};
    KeyValueStore store = Open();
    // Halving and adding gives a different spread of integers, beginning with the smallest:
    // -2147483648, then -1072507257.
    std::int32_t whole = std::numeric_limits<std::int32_t>::min();
    for (const std::string& text : texts) {
        store.SetString(text, text);
        store.SetInt(text + "#int", whole);
        whole = whole / 2 + 1234567;
    }
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("float " + std::to_string(i), floats[i]);
    ASSERT_TRUE(store.Save());

    const KeyValueStore reopened = Open();
    for (const std::string& text : texts) {
        EXPECT_EQ(reopened.GetString(text, "missing"), text);
        // The defaults differ, 1 here and 0 on the right, so a key missing from both stores cannot
        // pass as equal.
        EXPECT_EQ(reopened.GetInt(text + "#int", 1), store.GetInt(text + "#int")) << text;
    }
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_PRED2(SameFloat, reopened.GetFloat("float " + std::to_string(i), 1.f), floats[i]);
    // Equal counts rule out extra entries, which the look-ups by key above would not notice.
    EXPECT_EQ(reopened.Entries().size(), store.Entries().size());
    EXPECT_EQ(FolderContents(), std::set<std::string>{"profile.json"}) << "no key may add or move a file";
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyValueStoreFile, DeletedKeysStayDeleted) {
    KeyValueStore store = Open();
    store.SetInt("Packages", 2);
    store.SetInt("Level.001.StarsCount", 3);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("Level.001.StarsCount");
    // Deleting a key that does not exist must do no harm to the next save.
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Save());
    KeyValueStore reopened = Open();
    EXPECT_FALSE(reopened.HasKey("Level.001.StarsCount"));
    EXPECT_EQ(reopened.GetInt("Packages"), 2);

    reopened.DeleteAll();
    ASSERT_TRUE(reopened.Save());
    // The backup still holds Packages at this point. An empty but readable main file has to win
    // over it.
    EXPECT_TRUE(Open().Entries().empty()) << "the backup must not bring deleted keys back";
}

TEST_F(KeyValueStoreFile, SaveKeepsThePreviousFileAsBackup) {
    SaveTwoGenerations();
    EXPECT_EQ(Open().GetInt("Gems"), 25);
    fs::remove(file);
    EXPECT_EQ(Open().GetInt("Gems"), 20);
    // The first Open found a good file and logged nothing, so this one line belongs to the second.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0],
              "Saved data: " + file.string() + " is missing; loaded the backup " + Backup().string() + ".");
}

TEST_F(KeyValueStoreFile, DamagedFileFallsBackToTheBackup) {
    const struct {
        const char* damage;
        std::function<std::string(std::string)> apply;
    } cases[] = {
        {"truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"zeros of the same length", [](std::string bytes) { return std::string(bytes.size(), '\0'); }},
        {"one flipped bit",
         [](std::string bytes) {
             // Flips a single bit of the middle byte. The length stays the same, so a check of the
             // size alone would miss it.
             bytes[bytes.size() / 2] ^= 0x10;
             return bytes;
         }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const auto& [damage, apply] : cases) {
        SCOPED_TRACE(damage);
        // A new folder for each case; otherwise the files set aside by earlier cases would be
        // counted below.
        SetUp();
        log.clear();
        SaveTwoGenerations();
        const std::string damaged = apply(ReadBytes(file));
        WriteBytes(file, damaged);

        KeyValueStore store = Open();
        EXPECT_EQ(store.GetInt("Gems"), 20);
        ASSERT_EQ(log.size(), 1u);
        // The reason in the brackets depends on the damage, so only the text around it is
        // compared.
        EXPECT_TRUE(log[0].starts_with("Saved data: " + file.string() + " could not be read (")) << log[0];
        EXPECT_TRUE(log[0].ends_with("; loaded the backup " + Backup().string() + ".")) << log[0];
        const auto aside = SetAside("profile.json");
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes are kept unaltered under the new name, and the log line below must
        // tell where they went.
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        EXPECT_NE(log[0].find(aside[0].string()), std::string::npos) << log[0];

        ASSERT_TRUE(store.Save());
        // With the damaged file set aside, this save has no main file to turn into a backup, so
        // the good one stays. The store still holds the values loaded from it, so both files end
        // up with the same bytes.
        EXPECT_EQ(ReadBytes(Backup()), ReadBytes(folder / "profile.json")) << "the good backup was kept";
        EXPECT_EQ(Open().GetInt("Gems"), 20);
        EXPECT_EQ(log.size(), 1u);
    }
}

TEST_F(KeyValueStoreFile, AMainFileThatIsNoProfileFallsBackToTheBackupWithoutHanging) {
    // A FIFO would block the open for ever, a device would be read until memory runs out, and a
    // huge file is no profile either.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a 2 MB file", [](const fs::path& p) { WriteBytes(p, std::string(2 << 20, '{')); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        log.clear();
        SaveTwoGenerations();
        // The name must be free first: mkfifo and create_symlink fail on one that exists.
        fs::remove(file);
        make(file);
        EXPECT_EQ(Open().GetInt("Gems"), 20);
        ASSERT_EQ(log.size(), 1u);
        // The stated cause differs between the cases, so only the outcome at the end of the line
        // is checked.
        EXPECT_TRUE(log[0].ends_with("; loaded the backup " + Backup().string() + ".")) << log[0];
    }
}

TEST_F(KeyValueStoreFile, BothFilesBadAreSetAsideOnceAndTheStoreStartsEmpty) {
    SaveTwoGenerations();
    WriteBytes(file, "{\"format\": ");
    WriteBytes(Backup(), std::string(300, '\0'));

    KeyValueStore store = Open();
    EXPECT_TRUE(store.Entries().empty());
    // One line reports both files, and the checks below look for its three parts: the main file,
    // the backup and the outcome.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("Saved data: " + file.string() + " could not be read (not valid JSON"))
        << log[0];
    EXPECT_NE(log[0].find(Backup().string() + " could not be read (the file holds only zero bytes)"),
              std::string::npos)
        << log[0];
    EXPECT_TRUE(log[0].ends_with("; starting with empty saved data.")) << log[0];

    const auto main = SetAside("profile.json");
    const auto backup = SetAside("profile.json.bak");
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(backup.size(), 1u);
    EXPECT_EQ(ReadBytes(main[0]), "{\"format\": ");
    EXPECT_EQ(ReadBytes(backup[0]), std::string(300, '\0'));
    // Setting aside moves the files instead of copying them. With both names free, the next Open
    // is the same quiet start as with no files at all.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(Backup()));

    EXPECT_TRUE(Open().Entries().empty());
    EXPECT_EQ(log.size(), 1u) << "the bad files are reported once, not at every start";
}

TEST_F(KeyValueStoreFile, FailedSaveKeepsTheOldFileAndTheValues) {
    const auto data = [](KeyValueStoreFile& t) { return t.folder / "data"; };
    // The child makes the folder non-empty, so neither a rename over it nor a plain remove can
    // clear the way.
    const auto occupy = [](const fs::path& path) { fs::create_directories(path / "child"); };
    const struct {
        const char* obstacle;
        // False where the obstacle itself destroys the main file, so that there are no old bytes
        // to compare.
        bool oldFileStays;
        std::function<void(KeyValueStoreFile&)> block;
        std::function<void(KeyValueStoreFile&)> unblock;
    } cases[] = {
        // Stands in for a read-only folder, which does not stop root.
        {"the data folder became a regular file", false,
         [&](KeyValueStoreFile& t) { fs::remove_all(data(t)), WriteBytes(data(t), ""); },
         [&](KeyValueStoreFile& t) { fs::remove(data(t)), fs::create_directory(data(t)); }},
        {"the store's path is a folder", false,
         [&](KeyValueStoreFile& t) { fs::remove(t.file), occupy(t.file); },
         [](KeyValueStoreFile& t) { fs::remove_all(t.file); }},
        {"the temporary file cannot be made", true,
         [&](KeyValueStoreFile& t) { occupy(data(t) / "profile.json.tmp"); },
         [&](KeyValueStoreFile& t) { fs::remove_all(data(t) / "profile.json.tmp"); }},
        {"the backup's name is taken by a folder", true,
         [&](KeyValueStoreFile& t) { occupy(data(t) / "profile.json.bak"); },
         [&](KeyValueStoreFile& t) { fs::remove_all(data(t) / "profile.json.bak"); }},
    };
    for (const auto& [obstacle, oldFileStays, block, unblock] : cases) {
        SCOPED_TRACE(obstacle);
        SetUp();
        log.clear();
        fs::create_directory(data(*this));
        // One level deeper than usual, so that an obstacle can replace the whole data folder while
        // the test's own folder remains.
        file = data(*this) / "profile.json";
        KeyValueStore store = Open();
        store.SetInt("Gems", 20);
        ASSERT_TRUE(store.Save());
        const std::string oldBytes = ReadBytes(file);
        block(*this);
        store.SetInt("Gems", 25);
        store.SetString("DateOfExit", "now");

        // The second failure is there for the log: it must add no second line.
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.size(), 1u) << "one line while saving keeps failing";
        EXPECT_TRUE(store.saveFailing());
        EXPECT_TRUE(log[0].starts_with("Saved data: could not save " + file.string() + " (")) << log[0];
        if (oldFileStays) {
            EXPECT_EQ(ReadBytes(file), oldBytes);
        }
        const fs::path temporary = data(*this) / "profile.json.tmp";
        // In the third case the obstacle is itself a folder with this name, so finding it there
        // says nothing about the save.
        if (!fs::is_directory(temporary)) {
            EXPECT_FALSE(fs::exists(temporary)) << "a failed save leaves no half file";
        }
        // The failed saves leave the newer value in memory, which is what the save after
        // unblocking writes.
        EXPECT_EQ(store.GetInt("Gems"), 25);

        // The same store object must recover without being reopened. Success clears saveFailing
        // and adds a single line that ends the report.
        unblock(*this);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.saveFailing());
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], "Saved data: " + file.string() + " saved again; nothing was lost.");
        const KeyValueStore reopened = Open();
        EXPECT_EQ(reopened.GetInt("Gems"), 25);
        EXPECT_EQ(reopened.GetString("DateOfExit"), "now");
    }
}

TEST_F(KeyValueStoreFile, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewValues) {
    // The phone may kill the game at any instant, in the middle of a save too. A child saves
    // changing values as fast as it can and is killed at a random moment, again and again; after
    // each kill the store must load one whole generation of values, never a mix, never an error,
    // never nothing, and never one older than the last that loaded.
    constexpr int kKills = 200;
    // The text follows from the generation alone, so a text from a neighbouring save does not
    // match. Generation 53 gives 203 letters b: 53 % 50 is 3 and 53 % 26 is 1.
    const auto textOf = [](int32_t generation) {
        return std::string(200 + generation % 50, char('a' + generation % 26));
    };
    {
        KeyValueStore first = Open();
        first.SetInt("Generation", 0);
        first.SetString("Text", textOf(0));
        ASSERT_TRUE(first.Save());
    }
    // The fixed seed repeats the delays, but where a kill lands in a save still depends on
    // scheduling.
    std::mt19937 random(20261224);
    int32_t lastLoaded = 0;
    int sawProgress = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int saving[2];
        ASSERT_EQ(::pipe(saving), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child's memory is its own copy, so lines it logged would never reach the parent;
            // hence no callback.
            KeyValueStore store = KeyValueStore::Open(file, nullptr);
            for (int32_t generation = store.GetInt("Generation");;) {
                ++generation;
                store.SetInt("Generation", generation);
                store.SetString("Text", textOf(generation));
                // The loop has no other way out than this or the kill. _exit skips the copied test
                // framework's clean-up, and a normal exit makes the WIFSIGNALED check in the
                // parent fail.
                if (!store.Save()) ::_exit(3);
                if (saving[1] >= 0 && ::write(saving[1], "s", 1) == 1) {
                    ::close(saving[1]);  // says once that the saves are under way
                    saving[1] = -1;
                }
            }
        }
        ::close(saving[1]);
        char started = 0;
        // Waits until the child has saved once. The parent has closed its own writing end, so a
        // child that dies early gives end of file here, a result of 0, instead of an endless wait.
        ASSERT_EQ(::read(saving[0], &started, 1), 1);
        ::close(saving[0]);
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 2000)(random)));
        ::kill(child, SIGKILL);
        // Reaping the child before loading makes sure nothing is still writing when the store is
        // opened.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself at kill " << kill;
        log.clear();
        KeyValueStore loaded = Open();
        ASSERT_TRUE(loaded.HasKey("Generation")) << "kill " << kill << ": nothing loaded";
        const int32_t generation = loaded.GetInt("Generation");
        EXPECT_EQ(loaded.GetString("Text"), textOf(generation)) << "kill " << kill << ": values of two saves";
        EXPECT_GE(generation, lastLoaded) << "kill " << kill << ": an older generation came back";
        // Killed between the two renames of a save: the file is missing and the backup, the
        // previous save, is what a player gets.
        for (const std::string& line : log)
            EXPECT_TRUE(line.find(" is missing; loaded the backup ") != std::string::npos)
                << "kill " << kill << ": " << line;
        // The child signals only after saving a generation above the one it loaded, so even a
        // fallback to the backup must come out higher than the last round. Equal would mean that a
        // finished save was lost.
        sawProgress += generation > lastLoaded;
        lastLoaded = generation;
    }
    EXPECT_EQ(sawProgress, kKills) << "every child saved at least once before its kill";
}

TEST_F(KeyValueStoreFile, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    SaveTwoGenerations();
    const fs::path temporary = folder / "profile.json.tmp";
    WriteBytes(temporary, "{\"format\": \"tessera saved data\", \"half written");
    // The complete main file is used, and the unfinished one is deleted by Open itself, without a
    // log line.
    EXPECT_EQ(Open().GetInt("Gems"), 25);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

// A phone saves from its own thread the moment the app leaves, while the game may be writing.
TEST_F(KeyValueStoreFile, SavesFromAnotherThreadWhileTheGameWritesLoseNothing) {
    KeyValueStore store = Open();
    std::atomic<bool> writing{true};
    // Saves without pause until the flag drops, so that saves and writes overlap as much as they
    // can. The flag is atomic because two threads use it.
    std::thread leaving([&] {
        while (writing) store.Save();
    });
    // The 50 keys are written 40 times over. The last round runs from i = 1950 to 1999, so level 7
    // ends with 1957, which is the 1950 + level expected below.
    for (int i = 0; i < 2000; ++i) store.SetInt("Level." + std::to_string(i % 50) + ".StarsCount", i);
    writing = false;
    leaving.join();
    // The thread's last save may have begun before the last write. This one comes after the join,
    // so it covers all the values and runs alone.
    ASSERT_TRUE(store.Save());
    KeyValueStore reopened = Open();
    for (int level = 0; level < 50; ++level)
        EXPECT_EQ(reopened.GetInt("Level." + std::to_string(level) + ".StarsCount"), 1950 + level);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tessera
