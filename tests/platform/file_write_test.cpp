/*
 * Runs OutputFileProblem and WriteFileWhole against real files and checks the text they return,
 * where an empty string means no problem. Each test works in a folder of its own under the
 * system's temporary directory, named with the process id so that parallel runs do not meet, and
 * cleared before use. The second test also reads the file back and counts the folder's entries,
 * since the returned text alone would not show what was left on disk.
 */
#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tessera {
namespace {

namespace fs = std::filesystem;

TEST(OutputFileProblem, OnlyRegularFilesAndNewNamesTakeOutput) {
    const fs::path folder = fs::temp_directory_path() / ("tessera-write-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "old.png") << "a picture";
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    // A link is judged by what it leads to: this one ends at a regular file and passes, the next
    // ends at a device and is refused.
    fs::create_symlink(folder / "old.png", folder / "link.png");
    fs::create_symlink("/dev/null", folder / "null.png");
    const std::string notRegular = "is not a regular file (a FIFO, a device or a socket)";
    const struct {
        fs::path path;
        std::string problem;
    } cases[] = {
        {folder / "new.png", ""},
        {folder / "old.png", ""},
        {folder / "link.png", ""},
        {folder / "no-such-folder" / "x.png", ""},  // left to the write, which says why it fails
        {folder, "is a folder"},
        {folder / "fifo.png", notRegular},
        {folder / "null.png", notRegular},
        {"/dev/null", notRegular},
    };
    for (const auto& c : cases) EXPECT_EQ(OutputFileProblem(c.path), c.problem) << c.path;
    fs::remove_all(folder);
}

// A whole write replaces the file or leaves it as it was, with nothing beside it either way.
TEST(WriteFileWhole, ReplacesTheFileOrLeavesItAndNoPartFile) {
    const fs::path folder = fs::temp_directory_path() / ("tessera-whole-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "kept.txt";
    const auto read = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(WriteFileWhole(file, "first\n"), "");
    EXPECT_EQ(WriteFileWhole(file, "second\n"), "");
    EXPECT_EQ(read(), "second\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);

    // A folder already at the part file's path makes the write fail while kept.txt still holds its
    // second text.
    fs::create_directories(PartFileOf(file));
    EXPECT_NE(WriteFileWhole(file, "third\n"), "") << "a folder where the part file goes";
    fs::remove(PartFileOf(file));
    // The missing parent is not created either, or the count below would be two.
    EXPECT_NE(WriteFileWhole(folder / "no such folder" / "x.txt", "lost"), "");
    EXPECT_EQ(read(), "second\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tessera
