#pragma once
// Every key the game keeps in the player's store, in one place so no two parts spell one apart.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessera::StoreKeys {

inline constexpr std::string_view Lauched = "Lauched";  // sic: saved profiles carry this spelling
inline constexpr std::string_view Lifes = "Lifes";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view RestLifeTimer = "RestLifeTimer";
inline constexpr std::string_view DateOfExit = "DateOfExit";
inline constexpr std::string_view OpenLevel = "OpenLevel";
inline constexpr std::string_view OpenLevelTest = "OpenLevelTest";
inline constexpr std::string_view Rated = "Rated";

/// Stars of a level: "Level.007.StarsCount", with at least three digits ("Level.1234.StarsCount").
std::string LevelStars(int32_t level);
/// Best score of a level: "Score7".
std::string BestScore(int32_t level);

}  // namespace tessera::StoreKeys
