/*
 * Checks how the player's profile loads, limits and saves lives, gems and boosts. What a test
 * stores before Start is what the profile loads; what it sets afterwards acts on the running game,
 * so the order of the two matters. Results are read from the statics of InitScript, from the store
 * and, for boosts, from the file on disk. Two tests go through the map's marker and the MenuPlay
 * window instead of calling the profile directly.
 */
#include "profile/init_script.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "map/levels_map.h"
#include "platform/log.h"

namespace tessera::testing {
namespace {

using Profile = GameTest;

TEST_F(Profile, FirstLaunchWritesTheDefaults) {
    Start();
    EXPECT_EQ(InitScript::Lifes, 10);
    EXPECT_EQ(InitScript::Gems, 20);
    for (const char* key : {"Lauched", "Music", "Sound"}) EXPECT_EQ(store().GetInt(key), 1) << key;
    EXPECT_EQ(store().GetInt("Lifes"), 10);
    EXPECT_EQ(store().GetInt("Gems"), 20);
}

TEST_F(Profile, ALaterLaunchKeepsWhatIsStored) {
    // This flag marks the profile as launched before, which keeps Start from writing the
    // first-launch defaults over the values below.
    store().SetInt("Lauched", 1);
    store().SetInt("Lifes", 3);
    store().SetInt("Gems", 7);
    Start();
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_EQ(InitScript::Gems, 7);
    // Music was not stored above, and the missing key reads as 0, whereas a first launch would
    // have written 1.
    EXPECT_EQ(store().GetInt("Music"), 0);
}

TEST_F(Profile, StoredValuesNoPlayCanProduceAreBroughtIntoRange) {
    // A profile edited by hand, or damaged in a way its checksum does not see.
    store().SetInt("Lauched", 1);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    store().SetInt("Lifes", -2147483647 - 1);
    store().SetInt("Gems", 2147483647);
    store().SetFloat("RestLifeTimer", -1e30f);
    store().SetInt("Colorful_bomb", -2147483647 - 1);
    store().SetInt("Sound", 7);
    std::vector<std::string> logged;
    auto previous = SetLogSink([&](const std::string& line) { logged.push_back(line); });
    Start();
    // The sink refers to the local vector, so it is taken out before that vector can go out of
    // scope.
    SetLogSink(previous);
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(InitScript::Gems, 100000000);
    EXPECT_LE(InitScript::RestLifeTimer, 960) << "the countdown starts from a full wait at most";
    EXPECT_EQ(store().GetInt("Colorful_bomb"), 0);
    EXPECT_EQ(store().GetInt("Sound"), 1);
    int lines = 0;
    // starts_with gives a bool, which adds 0 or 1. The five lines are for Lifes, Gems,
    // RestLifeTimer, Colorful_bomb and Sound.
    for (const std::string& line : logged) lines += line.starts_with("Saved ");
    EXPECT_EQ(lines, 5) << "one line for each value brought into range";
    EXPECT_NE(logged.end(),
              std::find(logged.begin(), logged.end(), "Saved Lifes -2147483648 is outside 0-10; 0 is used"))
        << "the line names the key, the stored value and the range";
    game.Wait(3);  // the life countdown runs on the values as they are now
    EXPECT_GE(InitScript::Lifes, 0);
}

TEST_F(Profile, LivesStayWithinZeroAndTheCap) {
    Start();
    InitScript& profile = *InitScript::Instance;
    profile.AddLife(5);
    EXPECT_EQ(InitScript::Lifes, 10);
    // Setting the static leaves the store at 10, so a write made by SpendLife would show up there.
    InitScript::Lifes = 0;
    profile.SpendLife(1);
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(store().GetInt("Lifes"), 10);  // spending nothing writes nothing
    InitScript::Lifes = 14;
    EXPECT_EQ(profile.GetLife(), 10);
    EXPECT_EQ(store().GetInt("Lifes"), 10);
}

TEST_F(Profile, BoostCountsLiveUnderTheBoostNames) {
    Start();
    InitScript::Instance->BuyBoost(BoostType::Colorful_bomb, 12, 3);
    InitScript::Instance->SpendBoost(BoostType::Colorful_bomb);
    // A second store opened on the same file sees just what has been flushed: three bought less
    // one spent is 2.
    KeyValueStore onDisk = KeyValueStore::Open(game.engine().config().dataDir / "profile.json", nullptr);
    EXPECT_EQ(onDisk.GetInt("Colorful_bomb"), 2);  // flushed at once
}

TEST_F(Profile, StarKeysHaveAtLeastThreeDigits) {
    // The number is padded, not cut: 7 becomes 007 and 1234 keeps its four digits.
    EXPECT_EQ(InitScript::GetLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(InitScript::GetLevelKey(1234), "Level.1234.StarsCount");
}

TEST_F(Profile, ChoosingALevelOpensMenuPlayOnceAndSpendsNothing) {
    Start();
    ASSERT_EQ(game.Marker(1), "");
    EXPECT_EQ(store().GetInt("OpenLevel"), 1);
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPlay"));
    EXPECT_EQ(InitScript::Lifes, 10);
    // Another choice while the window is open is ignored.
    InitScript::Instance->OnLevelClicked(nullptr, {3});
    EXPECT_EQ(store().GetInt("OpenLevel"), 1);
}

TEST_F(Profile, PlayWithoutLivesSpendsNothingAndStaysOnTheMap) {
    Start();
    ASSERT_EQ(game.Marker(1), "");
    game.Wait(0.5);
    // The lives are taken away after the window has opened, so it is the Play button that has to
    // refuse.
    InitScript::Lifes = 0;
    ASSERT_EQ(game.Click("CanvasGlobal/MenuPlay/Image/Play"), "");
    EXPECT_EQ(level().gameStatus(), GameState::Map);
    EXPECT_EQ(InitScript::Lifes, 0);
}

TEST_F(Profile, ASpentBoostIsOnDiskAtOnce) {
    Start();
    store().SetInt("Random_color", 3);
    InitScript::SpendBoost(BoostType::Random_color);
    EXPECT_EQ(store().GetInt("Random_color"), 2);
    // Read back from the file while the game still runs, as after a crash.
    const auto file = game.engine().config().dataDir / "profile.json";
    EXPECT_EQ(KeyValueStore::Open(file, [](const std::string&) {}).GetInt("Random_color"), 2);
}

}  // namespace
}  // namespace tessera::testing
