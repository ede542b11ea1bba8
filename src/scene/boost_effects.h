#pragma once
// Scene data of the tap boosts: the bomb that drops onto a piece, the wand that recolours the block
// around one, and the ring the recolour leaves. Each effect's clip calls ShowEffect at its burst and
// OnFinished at its end (BoostAnimation).
namespace tessera {

class Scene;

/// Registers "Prefabs/Effects/bomb", "Prefabs/Effects/random_color_item" and
/// "Prefabs/Effects/CircleExpl". Sprites are looked up when an instance is made.
void RegisterBoostEffects(Scene& scene);

}  // namespace tessera
