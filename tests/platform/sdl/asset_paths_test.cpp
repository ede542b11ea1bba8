/*
 * Checks where assets are looked for and how the folder for a player's data is settled, using real
 * folders under a scratch directory. Asset lookups start from a given executable folder and give a
 * canonical path or nothing. Data folder lookups return success or failure, with the path or an
 * error text, and their answer depends on whether the folder is to be kept or only read.
 */
#include "platform/sdl/asset_paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

class AssetPathsTest : public ScratchTest {};

TEST_F(AssetPathsTest, AssetsAreFoundBesideTheExecutableOrInstalledBesideIt) {
    std::filesystem::create_directories(scratch / "build" / "assets");
    std::filesystem::create_directories(scratch / "usr" / "bin");
    std::filesystem::create_directories(scratch / "usr" / "bin" / kInstalledAssetsFromBin);
    std::filesystem::create_directories(scratch / "elsewhere");
    EXPECT_EQ(AssetRootBeside(scratch / "build"), std::filesystem::canonical(scratch / "build" / "assets"));
    EXPECT_EQ(AssetRootBeside(scratch / "usr" / "bin"), std::filesystem::canonical(scratch / "usr" / "bin" / kInstalledAssetsFromBin));
    EXPECT_EQ(AssetRootBeside(scratch / "elsewhere"), std::nullopt);
}

TEST_F(AssetPathsTest, TheWorkingDirectoryIsNeverAskedForAssets) {
    std::filesystem::create_directories(scratch / "assets");
    std::filesystem::create_directories(scratch / "bin");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    // The working directory has an assets folder and bin has none, so any path found here would
    // have come from the working directory.
    auto found = AssetRootBeside(scratch / "bin");
    // Put back before the expectation, since the whole process shares one working directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(found, std::nullopt);
}

TEST_F(AssetPathsTest, ANamedDataFolderIsMadeWhenMissingAndAFileInTheWayIsAnError) {
    std::filesystem::path dir;
    std::string error;
    ASSERT_TRUE(ResolveDataDir((scratch / "profile" / "deep").string(), dir, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "profile" / "deep"));
    EXPECT_TRUE(dir.is_absolute());

    std::ofstream(scratch / "taken") << "a file";
    EXPECT_FALSE(ResolveDataDir((scratch / "taken").string(), dir, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

/// `check` run as a player without special rights: root writes into any folder, so a child process
/// gives them up first. Its answer is a small number (0-255).
int AsAPlayer(const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither carries on with the remaining tests nor runs
    // the exit handlers it inherited.
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user id is given up, the right to change the group is
        // gone.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 255 also stands for a child that could not give up its rights or was ended by a signal, so a
    // check should not use it as an answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST_F(AssetPathsTest, AReadOnlyDataFolderCanBeReadButNotPlayedIn) {
    const std::filesystem::path folder = scratch / "read-only";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "profile.json") << "{}";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // One bit for each answer, so both fit into an exit status: 1 is reading alone, 3 would be
    // both.
    enum { kRead = 1, kPlay = 2 };
    // In a forked child the lambda writes to copies of these variables; only the returned number
    // gets back.
    const int served = AsAPlayer([&] {
        std::filesystem::path dir;
        std::string error;
        return (ResolveDataDir(folder.string(), dir, error, DataDirUse::Read) ? kRead : 0) |
               (ResolveDataDir(folder.string(), dir, error, DataDirUse::Keep) ? kPlay : 0);
    });
    // Write access returns before the result is judged, so the folder can be cleared away even
    // when the expectation fails.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(served, kRead) << "a picture only reads; a game must be able to save";

    // Reading never makes a folder: one that is not there holds a fresh profile.
    std::filesystem::path dir;
    std::string error;
    EXPECT_TRUE(ResolveDataDir((scratch / "none").string(), dir, error, DataDirUse::Read)) << error;
    EXPECT_FALSE(std::filesystem::exists(scratch / "none"));
}

}  // namespace
}  // namespace tessera
