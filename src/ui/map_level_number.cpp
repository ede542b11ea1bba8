/*
 * Awake takes the name of the label's grandparent, has NumberOf strip and parse it, and writes the
 * number once.
 */
#include "ui/map_level_number.h"

#include <charconv>
#include <string>

#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {

std::optional<int> MapLevelNumber::NumberOf(std::string_view markerName) {
    constexpr std::string_view kWord = "Level";
    std::string rest(markerName);
    // Searching resumes where the word was cut out, so text joined by the cut is not matched from
    // an earlier position.
    for (size_t at = rest.find(kWord); at != std::string::npos; at = rest.find(kWord, at)) rest.erase(at, kWord.size());
    int number = 0;
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, number);
    // The whole rest must parse: "Level12" gives 12, while "Level", "Level12b" and a number too
    // large for int give none.
    if (rest.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

void MapLevelNumber::Awake() {
    auto* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const GameObject* parent = gameObject().parent();
    const GameObject* marker = parent ? parent->parent() : nullptr;
    const std::optional<int> number = marker ? NumberOf(marker->name) : std::nullopt;
    text->text = number ? std::to_string(*number) : "";
}

}  // namespace tessera
