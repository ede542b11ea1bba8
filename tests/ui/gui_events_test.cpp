#include "ui/gui_events.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"

namespace tessera::testing {
namespace {

using ButtonsOutsideWindows = GameTest;

// The settings button opens the settings anywhere; the pause button only during play; social
// buttons keep out of sight while the game has no social sign-in.
TEST_F(ButtonsOutsideWindows, SettingsPauseAndHiddenSocialButtons) {
    UseLevels("merged");
    Start();
    GameObject* holder = GameObject::Create("Buttons");
    auto& events = holder->AddComponent<GUIEvents>();
    events.Pause();
    EXPECT_FALSE(IsWindowOpen(kCanvasGlobal, "MenuPause")) << "no pause on the map";
    events.Settings();
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "Settings"));
    EXPECT_EQ(Played("click"), 2);
    FindWindow(kCanvasGlobal, "Settings")->SetActive(false);
    Open(1);
    events.Pause();
    EXPECT_TRUE(IsWindowOpen(kCanvasGlobal, "MenuPause"));

    for (const char* name : {"FaceBook", "Share", "Other"}) {
        GameObject* button = GameObject::Create(name);
        button->AddComponent<GUIEvents>();
        game.Wait(0.05);
        EXPECT_EQ(button->activeSelf(), std::string(name) == "Other") << name;
    }
}

}  // namespace
}  // namespace tessera::testing
