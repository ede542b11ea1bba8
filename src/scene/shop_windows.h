#pragma once
// Scene data of everything that sells: the continue offer, the pre-game-over window, the life, boost
// and gems shops and the reward notice, with the prices and packs they sell at and the advert
// schedule. Names and child paths are the ones the window behaviours look for.

namespace tessera {

class GameObject;
class InitScript;
class LevelManager;

/// "PreFailed", "MenuPreGameOver", "LiveShop", "BoostShop", "GemsShop" and "Reward" under
/// `canvasGlobal`, in that order, so the gems window that a purchase opens lies over the window that
/// asked, and the reward over both. All start closed.
void BuildShopWindows(GameObject& canvasGlobal);

/// The price of a continue on the controller, and the profile's adverts: the schedule, which kinds
/// show, and the gems a video gives.
void ApplyShopSettings(LevelManager& manager, InitScript& profile);

}  // namespace tessera
