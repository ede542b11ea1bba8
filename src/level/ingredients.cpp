// Ingredients and random picks on the board: the exit of ingredients at the bottom row, the
// ingredients of a goal slot, and the plain pieces boosts turn special.
#include <algorithm>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

// Ingredients in the lowest cell of their column leave the board in the next cascade cycle.
void LevelManager::CheckIngredient() {
    for (Square* bottom : GetBottomRow())
        if (Item* piece = bottom->item.get(); piece && piece->currentType == ItemsTypes::INGREDIENT)
            destroyAnyway.emplace_back(piece);
}

ItemList LevelManager::GetIngredients(int slot) const {
    ItemList found;
    const int32_t code = kIngredientColorBase + int32_t(ingrTarget[size_t(slot)]);
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item"))
        if (Item* piece = object->GetComponent<Item>();
            piece && piece->currentType == ItemsTypes::INGREDIENT && piece->COLOR == code)
            found.emplace_back(piece);
    return found;
}

ItemList LevelManager::GetRandomItems(int count) const {
    std::vector<Item*> eligible;
    for (GameObject* object : GameObject::FindGameObjectsWithTag("Item"))
        if (Item* piece = object->GetComponent<Item>(); piece && piece->currentType == ItemsTypes::NONE &&
                                                         piece->nextType == ItemsTypes::NONE && !piece->destroying)
            eligible.push_back(piece);
    ItemList chosen;
    const size_t wanted = std::min(size_t(std::max(count, 0)), eligible.size());
    while (chosen.size() < wanted) {
        Item* pick = eligible[size_t(Engine::Get().random().RangeInclusive(0, int(eligible.size()) - 1))];
        if (std::find(chosen.begin(), chosen.end(), Ref<Item>(pick)) == chosen.end()) chosen.emplace_back(pick);
    }
    return chosen;
}

}  // namespace tessera
