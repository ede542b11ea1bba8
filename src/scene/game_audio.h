#pragma once
// Puts every sound effect, and the two music loops, into the engine's clip library.

namespace tessera {

class Engine;

/// Synthesises the effects; with `withMusic` also both music tracks (the slow part: headless runs
/// that hear nothing may leave them out).
void LoadGameAudio(Engine& engine, bool withMusic);

}  // namespace tessera
