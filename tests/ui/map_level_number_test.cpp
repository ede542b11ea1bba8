/*
 * Checks how a map marker's name becomes the number on its label. The parsing is tested directly
 * on names, and the label is tested through a small tree of objects like the map's.
 */
#include "ui/map_level_number.h"

#include <gtest/gtest.h>

#include "../engine_fixture.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {
namespace {

TEST(MapLevelNumber, ReadsTheNumberLeftOfTheMarkerName) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"Level1", 1},          {"Level40", 40},     {"Level007", 7},      {"LevelLevel3", 3},
        {"12Level", 12},        {"Level-2", -2},     {"Level", std::nullopt}, {"Level12b", std::nullopt},
        {"Level 12", std::nullopt}, {"Marker", std::nullopt}, {"Level99999999999", std::nullopt},
    };
    // What remains besides the word "Level" must be a whole number that fits an int: "Level007"
    // gives 7 and "12Level" gives 12, while a trailing letter, a space or too many digits give
    // none.
    for (const auto& c : cases) EXPECT_EQ(MapLevelNumber::NumberOf(c.name), c.number) << c.name;
}

class MapLevelNumberLabel : public testing::EngineTest {
protected:
    /// A marker named `markerName` with its label two levels down, as the map builds it.
    const Text& Label(const char* markerName) {
        GameObject* marker = GameObject::Create(markerName);
        GameObject* holder = GameObject::Create("Number", marker);
        GameObject* label = GameObject::Create("Text", holder);
        Text& text = label->AddComponent<Text>();
        // A placeholder, so that an empty label proves the component cleared it.
        text.text = "?";
        // Added last, because it fills in the text at once and needs the parents and the Text in
        // place.
        label->AddComponent<MapLevelNumber>();
        return text;
    }
};

TEST_F(MapLevelNumberLabel, ShowsTheMarkersNumberOrNothing) {
    EXPECT_EQ(Label("Level12").text, "12");
    EXPECT_EQ(Label("Level12x").text, "") << "a name without a number shows nothing";
}

}  // namespace
}  // namespace tessera
