/*
 * Works out which goal badge a map marker carries and puts that sprite on this object. Each enable
 * starts a coroutine that takes the level number from the parent's name, reads the goal from that
 * level's file, waits a moment and picks the sprite; an unusable name or absent text ends it with
 * the picture unchanged.
 */
#include "map/map_target_icon.h"

#include <charconv>

#include "board/level_file.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr int32_t kLargestLevel = 99999;
constexpr size_t kTimeEntry = 4;

}  // namespace

bool LevelNumberFromName(const std::string& name, int32_t& number) {
    std::string digits;
    for (size_t at = 0; at < name.size();) {
        if (name.compare(at, 5, "Level") == 0) {
            at += 5;
        } else {
            digits += name[at++];
        }
    }
    int32_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [rest, error] = std::from_chars(digits.data(), end, value);
    // Leftover text fails too: "Level12b" parses 12 but stops at "b". On failure `number` keeps
    // its old value.
    if (digits.empty() || error != std::errc() || rest != end || value < 1 || value > kLargestLevel)
        return false;
    number = value;
    return true;
}

void MapTargetIcon::OnEnable() {
    StartCoroutine(ShowGoal());
}

Routine MapTargetIcon::ShowGoal() {
    const GameObject* marker = gameObject().parent();
    if (!marker || !LevelNumberFromName(marker->name, num)) co_return;
    const auto text = Engine::Get().resources().LoadText("Levels/" + std::to_string(num));
    if (!text) co_return;
    LevelGoalIcon icon;
    ReadGoalIconFromString(icon, *text);
    tar = icon.target;
    limitType = icon.limitType;
    co_await WaitForSeconds(0.1f);
    // A time limit outranks the target: a COLLECT level against the clock takes entry 4, not 1.
    const size_t entry = limitType == LIMIT::TIME ? kTimeEntry : size_t(tar);
    if (entry < targetSprite.size())
        if (auto* picture = gameObject().GetComponent<SpriteRenderer>())
            picture->SetSprite(targetSprite[entry]);
}

}  // namespace tessera
