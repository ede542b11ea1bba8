#pragma once
// The level editor's window: the board at the size the level screen draws it, with the real cell,
// block and obstacle pictures; the palette; the header's fields in a side panel; the loader's
// findings as they arise; Save, Play, Estimate and Tune.
namespace tessera {

class EditorSession;
class Scene;

/// The reference size the editor is laid out in: a landscape window, whose height shows a board of
/// eleven rows at the level screen's cell size.
inline constexpr float kEditorWidth = 1600;
inline constexpr float kEditorHeight = 1000;

/// Registers the editor scene and the play-test scene (the game's scene, which hands back to the
/// editor when the level screen is left) around `session`, which must outlive the scenes.
void RegisterEditorScenes(Scene& scene, EditorSession& session);

}  // namespace tessera
