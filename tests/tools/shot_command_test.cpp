/*
 * Runs the shot command in this process and judges it by its exit status, its messages and the
 * size of the PNG files it writes. The fixture gives a test its own folder for pictures and
 * profiles and a stream that gathers messages; a last test checks how gallery pages are named.
 * Status 0 means the pictures were written, 1 that the run failed with a message.
 */
#include "tools/shot_command.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/store.h"

namespace tessera {
namespace {

class ShotCommandTest : public ::testing::Test {
protected:
    ShotCommandTest() {
        // The last argument, 0, keeps a driver already set by the caller; otherwise no real
        // display is needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps test processes running side by side out of each other's folder,
        // which the destructor removes with all it holds.
        folder = std::filesystem::temp_directory_path() / ("tessera-shot-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~ShotCommandTest() override { std::filesystem::remove_all(folder); }

    static std::pair<int, int> SizeOf(const std::filesystem::path& png) {
        SDL_Surface* picture = IMG_Load(png.string().c_str());
        // A missing or unreadable picture has size 0 by 0, which fails the comparison with the
        // size asked for.
        if (!picture) return {0, 0};
        std::pair<int, int> size{picture->w, picture->h};
        SDL_FreeSurface(picture);
        return size;
    }
    std::filesystem::path folder;
    std::ostringstream err;
};

TEST_F(ShotCommandTest, SavesAFrameOfTheStartSceneAtTheAskedSize) {
    ShotOptions options{.out = folder / "frame.png", .width = 90, .height = 160, .at = 0.2};
    EXPECT_EQ(RunShot(options, err), 0) << err.str();
    EXPECT_EQ(SizeOf(options.out), std::make_pair(90, 160));
}

TEST_F(ShotCommandTest, TheGalleryGoesOnAsManyPagesAsItNeeds) {
    ShotOptions options{.out = folder / "sheet.png", .width = 300, .height = 400, .gallery = true};
    EXPECT_EQ(RunShot(options, err), 0) << err.str();
    EXPECT_EQ(SizeOf(options.out), std::make_pair(300, 400));
    EXPECT_EQ(SizeOf(folder / "sheet-2.png"), std::make_pair(300, 400)) << "a small page holds few sprites";
}

// A window is shown over the game state it belongs to; a name the game has no window for is said.
TEST_F(ShotCommandTest, ShowsAWindowOpenOrSaysThereIsNone) {
    ShotOptions options{.out = folder / "pause.png", .width = 90, .height = 160, .window = "MenuPause"};
    EXPECT_EQ(RunShot(options, err), 0) << err.str();
    EXPECT_EQ(SizeOf(options.out), std::make_pair(90, 160));
    options = {.out = folder / "none.png", .width = 90, .height = 160, .window = "MenuNowhere"};
    EXPECT_EQ(RunShot(options, err), 1);
    EXPECT_NE(err.str().find("MenuNowhere"), std::string::npos) << err.str();
    // ... with the names there are: those reached by playing and those opened by a button alike.
    for (const char* window : {"BoostShop, ", "GemsShop, ", "MenuComplete, ", "MenuPause, ", "Settings"})
        EXPECT_NE(err.str().find(window), std::string::npos) << window << " in " << err.str();
    EXPECT_FALSE(std::filesystem::exists(options.out));
}

TEST_F(ShotCommandTest, AnUnwritableFileIsOneClearError) {
    // The folder "missing" is never made, so the picture cannot be written there.
    ShotOptions options{.out = folder / "missing" / "frame.png", .width = 90, .height = 160, .at = 0};
    EXPECT_EQ(RunShot(options, err), 1);
    EXPECT_NE(err.str().find("missing"), std::string::npos) << err.str();
}

// Refused before the game runs up to the moment asked for, which may be minutes away.
TEST_F(ShotCommandTest, AFifoOrADeviceIsRefusedAsTheOutput) {
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0644), 0);
    // The link has a .png name but leads to a device, so the check has to follow it to its target.
    std::filesystem::create_symlink("/dev/null", folder / "null.png");
    for (const char* name : {"fifo.png", "null.png"}) {
        ShotOptions options;
        std::string error;
        EXPECT_FALSE(ParseShotOptions({"--out", (folder / name).string()}, options, error)) << name;
        EXPECT_EQ(error, "shot cannot write " + (folder / name).string() +
                             ": it is not a regular file (a FIFO, a device or a socket).");
    }
}

TEST_F(ShotCommandTest, ATornProfileIsShownFromItsBackupAsTheGameWouldLoadIt) {
    const std::filesystem::path profile = folder / "profile.json";
    {
        // Two saves are needed: the first has no earlier file to keep, the second turns it into
        // the backup. The block ends the store's life before the profile is torn below.
        KeyValueStore store = KeyValueStore::Open(profile, nullptr);
        store.SetInt("Gems", 20);
        ASSERT_TRUE(store.Save());
        store.SetInt("Gems", 25);
        ASSERT_TRUE(store.Save());  // 20 is now the backup
    }
    // Cut off inside its first key, the text is no valid JSON, so the profile cannot be loaded
    // from it.
    std::ofstream(profile, std::ios::binary | std::ios::trunc) << "{\"torn";
    ShotOptions options{
        .out = folder / "map.png", .width = 90, .height = 160, .at = 0, .dataDir = folder.string()};
    EXPECT_EQ(RunShot(options, err), 0) << err.str();
    EXPECT_NE(err.str().find("the backup " + profile.string() + ".bak is used"), std::string::npos)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(profile)) << "a picture never moves the player's files";
}

TEST(GalleryPageFile, LaterPagesGoBesideTheFirst) {
    // The page number goes between stem and extension, and page 1 keeps the plain name.
    EXPECT_EQ(GalleryPageFile("out/sheet.png", 1), std::filesystem::path("out/sheet.png"));
    EXPECT_EQ(GalleryPageFile("out/sheet.png", 3), std::filesystem::path("out/sheet-3.png"));
}

}  // namespace
}  // namespace tessera
