#pragma once
// Puts the two music loops into the engine's clip library (the sound effects are loaded with the
// game's other start-up data).

namespace tessera {

class Engine;

/// Synthesises both music tracks once the first frame is on screen: they take longer to make than
/// the rest of start-up, and the title screen plays no music. Runs that hear nothing leave it out.
void LoadMusicTracksAfterFirstFrame(Engine& engine);

}  // namespace tessera
