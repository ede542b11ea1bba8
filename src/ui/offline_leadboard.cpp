#include "ui/offline_leadboard.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text.h"
#include "profile/store_keys.h"

namespace tessera {

void Offlineleadboard::OnEnable() {
    GameObject* score = gameObject().FindChild("Slot/Score");
    label = score ? score->GetComponent<Text>() : nullptr;
    if (!label) return;
    KeyValueStore& store = Engine::Get().store();
    label->text = std::to_string(store.GetInt(StoreKeys::BestScore(store.GetInt(StoreKeys::OpenLevel))));
}

void Offlineleadboard::OnDisable() {
    if (label) label->text.clear();
}

}  // namespace tessera
