// The engine systems every engine runs, installed when it is created. One line per system, in the
// order they run within their frame phase.
#include "platform/engine.h"

namespace tessera {

void InstallEngineSystems(Engine& /*engine*/) {}

}  // namespace tessera
