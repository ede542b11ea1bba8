/*
 * Links a behaviour to the engine: changes to its switch or its passes are reported to its owner's
 * scene, while its routines are run by the engine's scheduler.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace tessera {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the scene is told, so isActiveAndEnabled already answers with the new value
    // there.
    enabled_ = enabled;
    owner_->scene().OnBehaviourEnabledChanged(*this);
}

void Behaviour::ReturnToPass(Pass pass) {
    if (InPass(pass)) return;
    passes_ = uint8_t(passes_ | pass);
    // A behaviour switched off joins its passes again when it is switched on.
    if (enableCalled_) owner_->scene().OnPassesChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Get().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle.state()); }

void Behaviour::StopAllCoroutines() { Engine::Get().routines().StopAll(*this); }

bool Behaviour::ReceiveMessage(std::string_view name) {
    bool handled = false;
    // The walk does not stop at a match: a name exposed twice runs both operations, in the order
    // they were exposed.
    for (auto& [key, fn] : messages_)
        if (key == name) {
            fn();
            handled = true;
        }
    return handled;
}

}  // namespace tessera
