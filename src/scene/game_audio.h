#pragma once
// Puts the two music loops into the engine's clip library (the sound effects are loaded with the
// game's other start-up data).

#include <filesystem>

namespace tessera {

class Engine;

/// Makes both music tracks on a worker thread from start-up on, and hands each to the clip library
/// on the main thread between frames as it is done; a track asked for before it exists starts as
/// soon as it arrives. They take longer to make than the rest of start-up, and no frame waits for
/// them. Runs that hear nothing leave it out.
///
/// With a `cacheFolder`, each track is rendered once into a WAV file there and played from it
/// (streamed, so it takes no memory); a later start finds it and makes nothing. Files of other
/// revisions are removed. When the folder cannot be written, the tracks are held in memory.
///
/// Where no thread can be started (a page without shared memory) the tracks are made on the main
/// thread instead, a few milliseconds each frame, and held in memory (`cacheFolder` is not used).
void LoadMusicTracksInBackground(Engine& engine, const std::filesystem::path& cacheFolder = {});

/// The file a track is kept in within `cacheFolder`.
std::filesystem::path MusicCacheFile(const std::filesystem::path& cacheFolder, int track);

}  // namespace tessera
