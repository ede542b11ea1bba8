#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

TEST(OutputFileProblem, OnlyRegularFilesAndNewNamesTakeOutput) {
    const fs::path folder = fs::temp_directory_path() / ("tessera-write-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "old.png") << "a picture";
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0644), 0);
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

}  // namespace
}  // namespace tessera
