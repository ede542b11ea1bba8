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

}  // namespace
}  // namespace tessera::testing
