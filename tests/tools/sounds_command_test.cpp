/*
 * Checks the command that writes the game's sounds as WAV files, by calling WriteSounds on real
 * folders. Each test works in a fresh temporary folder and removes it at its end. Success must
 * give status 0 and no complaint; a folder that cannot be made, or a file that cannot be written,
 * must give status 1 and one line naming the path.
 */
#include "tools/sounds_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessera {
namespace {

std::filesystem::path FreshFolder() {
    // mkdtemp replaces the six X's in place and creates the folder, so it needs a writable string
    // and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera_sounds_XXXXXX").string();
    return mkdtemp(pattern.data());
}

TEST(SoundsCommand, WritesEveryClipAndBothLoopsIntoANewFolder) {
    const std::filesystem::path root = FreshFolder();
    // Neither "nested" nor "sounds" exists yet, so the command has to create the parent folder
    // too.
    const std::filesystem::path out = root / "nested" / "sounds";
    std::ostringstream said, complaints;
    EXPECT_EQ(WriteSounds(out.string(), said, complaints), 0);
    EXPECT_EQ(complaints.str(), "");
    for (const char* name : {"click", "swish_1", "destroy_3", "colorBombExpl", "music_0", "music_1"}) {
        SCOPED_TRACE(name);
        // A plain PCM WAV header takes 44 bytes, so a larger file holds samples as well.
        EXPECT_GT(std::filesystem::file_size(out / (std::string(name) + ".wav")), 44u);
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
    // The exact count also catches a stray file, or a clip missing from the names above.
    EXPECT_EQ(files, 35u);
    std::filesystem::remove_all(root);
}

TEST(SoundsCommand, UnwritableFolderIsOneClearError) {
    const std::filesystem::path root = FreshFolder();
    // A regular file where a parent folder is needed makes creation fail whatever the user's
    // permissions, so the test holds for root too.
    std::ofstream(root / "taken") << "a file, not a folder";
    const std::string dir = (root / "taken" / "sounds").string();
    std::ostringstream said, complaints;
    EXPECT_EQ(WriteSounds(dir, said, complaints), 1);
    EXPECT_EQ(said.str(), "");
    const std::string error = complaints.str();
    EXPECT_EQ(error.rfind("Cannot create the folder " + dir, 0), 0u) << error;
    // One newline means one line of complaint, not one for each clip.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
    std::filesystem::remove_all(root);
}

// A FIFO in the way kept the command waiting for ever for a reader.
TEST(SoundsCommand, AFifoInTheFolderIsOneClearError) {
    const std::filesystem::path root = FreshFolder();
    ASSERT_EQ(::mkfifo((root / "click.wav").c_str(), 0644), 0);
    std::ostringstream said, complaints;
    EXPECT_EQ(WriteSounds(root.string(), said, complaints), 1);
    EXPECT_EQ(complaints.str(), "Cannot write " + (root / "click.wav").string() +
                                    ": it is not a regular file (a FIFO, a device or a socket).\n");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tessera
