#pragma once
// Scene data of the board: the templates of cells, layers and exit arrows, and the controller's
// board fields that name them.
namespace tessera {

class LevelManager;
class Scene;

/// Registers "Square" (the cell), "Block", "WireBlock", "SolidBlock", "UndestroyableBlock",
/// "ThrivingBlock" and "Prefabs/arrow_ingredients". Sprites are looked up when an instance is made,
/// so the sprite set may load after this.
void RegisterBoardTemplates(Scene& scene);

/// Points the controller's board fields at those templates and at the board's sprites, which must
/// be loaded by then.
void ApplyBoardLayout(LevelManager& level);

/// Lays an opaque backing under the cells of the field just built, as big as the board: the holes
/// between cells show it rather than the backdrop. It goes with the field's other children.
void AddBoardBacking(const LevelManager& level);

}  // namespace tessera
