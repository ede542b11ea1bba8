#pragma once
// Scene data of the pieces: the piece template with its sprite sets, the destroy burst, the package
// firework, the recolour flash, the stripe beam, the time bonus mark, the score pop-up and the praise
// words, and the controller's fields that name them.
namespace tessera {

class GameObject;
class LevelManager;
class Scene;

/// Registers "Item", "Prefabs/Effects/ItemExpl", "Prefabs/Effects/Firework",
/// "Prefabs/Effects/Replace", "StripesEffect", "Prefabs/5sec" and "PopupScore". Sprites are looked up
/// when an instance is made.
void RegisterItemTemplates(Scene& scene);

/// Points the controller at those templates, gives it the pop-up colours, and builds the scene
/// objects the pieces draw into: the world-space canvas "CanvasScore" and the praise words under
/// `overlay` (a screen canvas; none leaves the level without praise).
void ApplyItemLayout(LevelManager& level, GameObject* overlay);

}  // namespace tessera
