#pragma once
// The pointer on the overlay: presses go to the topmost widget under them, and a press on a widget
// belongs to the overlay alone.
#include "platform/math.h"

namespace tessera {

class Engine;
class Widget;

/// Registers the input-phase system that presses and clicks buttons; once per engine.
void InstallWidgetInput(Engine& engine);

/// True when a raycast target of a canvas that takes presses lies under the pointer now, or lay
/// under this frame's press when it came.
bool IsPointerOverWidget();
/// The topmost raycast target at a screen point among the canvases that take presses, or nullptr.
const Widget* RaycastWidgets(Vec2 screen);

}  // namespace tessera
