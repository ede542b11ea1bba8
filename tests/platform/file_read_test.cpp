#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

TEST(ReadRegularFile, ReadsOnlyRegularFilesUpToTheCap) {
    const fs::path folder = fs::temp_directory_path() / ("tessera-read-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "level.txt") << "MODE 0\n";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    const struct {
        fs::path path;
        size_t cap;
        FileRead::Status status;
        std::string problem;
    } cases[] = {
        {folder / "level.txt", 7, FileRead::Status::Read, ""},
        {folder / "level.txt", 6, FileRead::Status::Failed, "is larger than 6 bytes"},
        {folder / "missing.txt", 100, FileRead::Status::Missing, "does not exist"},
        {folder, 100, FileRead::Status::Failed, "is a folder"},
        {folder / "fifo", 100, FileRead::Status::Failed, "is not a regular file"},  // and does not hang
        {"/dev/zero", 100, FileRead::Status::Failed, "is not a regular file"},
    };
    for (const auto& c : cases) {
        const FileRead file = ReadRegularFile(c.path, c.cap);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_EQ(file.problem, c.problem) << c.path;
        EXPECT_EQ(file.bytes, c.status == FileRead::Status::Read ? "MODE 0\n" : "") << c.path;
        // Read into the room of an earlier, longer file: the same answer, and none of the old bytes.
        FileRead reused;
        reused.bytes = std::string(100, 'x');
        ReadRegularFile(c.path, c.cap, reused);
        EXPECT_EQ(reused.status, c.status) << c.path;
        EXPECT_EQ(reused.problem, c.problem) << c.path;
        EXPECT_EQ(reused.bytes, file.bytes) << c.path;
        // A reader that takes a file a piece at a time opens it under the same guards.
        const FileOpen open = OpenRegularFile(c.path, c.cap);
        EXPECT_EQ(open.status, c.status) << c.path;
        EXPECT_EQ(open.problem, c.problem) << c.path;
        EXPECT_EQ(open.fd >= 0, open.ok()) << c.path;
        EXPECT_EQ(open.size, open.ok() ? 7u : 0u) << c.path;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tessera
