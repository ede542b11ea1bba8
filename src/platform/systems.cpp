// The engine systems every engine runs, installed when it is created. One line per system, in the
// order they run within their frame phase.
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/widget_input.h"

namespace tessera {

void InstallEngineSystems(Engine& engine) {
    // Input phase: the overlay sees the pointer before anything in the world does, and a press on
    // a widget never also presses the board below it.
    InstallWidgetInput(engine);
    SetPointerBlocker(IsPointerOverWidget);
    InstallPointerSystem(engine);  // pointer events on 2D colliders
}

}  // namespace tessera
