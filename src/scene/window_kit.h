#pragma once
// The frame every pop-up window is built in: a full-overlay object with a dimmed backdrop, its panel
// "Image" and the window behaviour, animated as its name calls for.
#include <functional>
#include <string>

#include "platform/math.h"

namespace tessera {

class AnimationManager;
class GameObject;

namespace ui_kit {

/// A closed window `name` under `overlay`: a press anywhere is the window's; `backdrop` dims what
/// lies under it. Its panel "Image" is `panelSize` reference pixels, which the appear clip pops.
GameObject& Window(GameObject& overlay, std::string name, Vec2 panelSize, bool backdrop = true);
/// What dims the screen under `window` and takes every press outside its panel; made first, so it
/// lies under the panel.
GameObject& Backdrop(GameObject& window);
AnimationManager& Manager(GameObject& window);
GameObject& Panel(GameObject& window);
/// Makes `label` show `value`, asked afresh every frame.
void Live(GameObject& label, std::function<std::string()> value);

}  // namespace ui_kit
}  // namespace tessera
