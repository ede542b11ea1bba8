#pragma once
// Puts the two music loops into the engine's clip library (the sound effects are loaded with the
// game's other start-up data).

namespace tessera {

class Engine;

/// Synthesises both music tracks on a worker thread from start-up on, and hands each to the clip
/// library on the main thread between frames as it is done; a track asked for before it exists
/// starts as soon as it arrives. They take longer to make than the rest of start-up, and no frame
/// waits for them. Runs that hear nothing leave it out.
void LoadMusicTracksInBackground(Engine& engine);

}  // namespace tessera
