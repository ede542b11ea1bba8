/*
 * Builds small folder trees in a scratch folder and checks which asset root is found from an
 * executable's folder and how a named data folder is resolved. Missing assets come back as
 * nullopt, while a data folder that cannot be made gives false and an error naming it.
 */
#include "platform/sdl/asset_paths.h"

#include <fstream>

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
    // These assets lie in the folder that becomes the working directory, not in bin, so a search
    // there would find them.
    std::filesystem::create_directories(scratch / "assets");
    std::filesystem::create_directories(scratch / "bin");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    auto found = AssetRootBeside(scratch / "bin");
    // The working directory belongs to the whole process, so the answer is kept and the directory
    // put back before anything is checked.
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

}  // namespace
}  // namespace tessera
