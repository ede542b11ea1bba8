/*
 * Fills the score text on enabling and empties it on disabling, through the label kept in between.
 */
#include "ui/offline_leadboard.h"

#include <string>

#include "kit/store_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {

void Offlineleadboard::OnEnable() {
    GameObject* score = gameObject().FindChild("Slot/Score");
    // Reset to null when the slot is absent, so OnDisable does not use an earlier pointer.
    label = score ? score->GetComponent<Text>() : nullptr;
    if (!label) return;
    KeyValueStore& store = Engine::Get().store();
    label->text = std::to_string(store.GetInt(StoreKeys::BestScore(store.GetInt(StoreKeys::OpenLevel))));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}

}  // namespace tessera
