#pragma once
// Where the page keeps the player's profile: a folder that web/profile_storage.js loads from the
// browser's storage (IndexedDB) before the game starts and writes back after every save.
namespace tessera {

inline constexpr const char* kPageProfileFolder = "/profile";

}  // namespace tessera
