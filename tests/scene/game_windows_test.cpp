#include "scene/game_windows.h"

#include "../level/game_fixture.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera::testing {
namespace {

using GameWindows = GameTest;

// The won level's window says what the end was worth: a level left with no star (the developer's
// win key ends a level whatever its score) is not called complete, since the map does not count it.
TEST_F(GameWindows, TheWonLevelsTitleSaysCompleteOnlyWithAStar) {
    Start();
    const Text& title = *FindWindow(kCanvasGlobal, "MenuComplete")->FindChild("Image/Title")->GetComponent<Text>();
    for (const auto& [stars, words] : {std::pair{0, "No star this time"}, {1, "Level complete!"}, {3, "Level complete!"}}) {
        level().stars = stars;
        level().gameStatus(GameState::Win);
        game.Wait(0.1);
        EXPECT_EQ(title.text, words) << stars << " stars";
        FindWindow(kCanvasGlobal, "MenuComplete")->SetActive(false);
    }
}

// The light behind a won level's panel shines from the panel, also where a wide screen sets the
// panel over the board beside the HUD rather than in the screen's middle.
TEST_F(GameWindows, TheWonLevelsLightShinesFromBehindItsPanel) {
    Start();
    GameObject& window = *FindWindow(kCanvasGlobal, "MenuComplete");
    for (const auto& [w, h] : {std::pair{720, 1280}, {1920, 1080}}) {
        game.engine().SetScreenSize(w, h);
        level().gameStatus(GameState::Win);
        game.Wait(0.5);
        const Vec3 panel = window.FindChild("Image")->transform().position();
        const Vec3 rays = window.FindChild("Backdrop/Glory/Rays")->transform().position();
        EXPECT_NEAR(rays.x, panel.x, 1) << w << "x" << h;
        window.SetActive(false);
    }
}

}  // namespace
}  // namespace tessera::testing
