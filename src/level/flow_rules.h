#pragma once
// Small rules of the level flow that depend on nothing but numbers, kept apart so they are easy to
// check against the cases the game must meet.

namespace tessera {

/// The map camera's orthographic size for a screen: phones of the common shapes each get a size
/// that shows the map's full width; any other shape keeps 5.3. The shape is height / width rounded
/// to two decimals, halves to even.
float MapOrthographicSize(int screenWidth, int screenHeight);

/// The level camera's orthographic size.
inline constexpr float kLevelOrthographicSize = 6.5f;

/// Whether returning to the map asks the player to rate the game: every `showRateEvery` levels
/// started since launch, until the player has rated it. A zero or negative interval never asks.
bool IsRatePromptDue(int passLevelCounter, int showRateEvery, int rated);

}  // namespace tessera
