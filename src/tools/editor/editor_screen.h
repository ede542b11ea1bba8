#pragma once
// The level editor's window: the board at the size the level screen draws it, with the real cell,
// block and obstacle pictures; the palette; the header's fields in a side panel; the loader's
// findings as they arise; Save, Play, Estimate and Tune. A landscape window has the panel beside the
// board, a portrait one below it, so that either shows the board as large as it can.
namespace tessera {

class EditorSession;
class Scene;

/// Registers the editor scene and the play-test scene (the game's scene, which hands back to the
/// editor when the level screen is left) around `session`, which must outlive the scenes.
void RegisterEditorScenes(Scene& scene, EditorSession& session);

}  // namespace tessera
