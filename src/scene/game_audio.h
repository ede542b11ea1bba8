#pragma once
// Puts the two music loops into the engine's clip library (the sound effects are loaded with the
// game's other start-up data).

namespace tessera {

class Engine;

/// Synthesises both music tracks: the slow part of the sound, left out by runs that hear nothing.
void LoadMusicTracks(Engine& engine);

}  // namespace tessera
