#pragma once
// The two music loops, written as scores and synthesised on demand (a track takes a noticeable
// fraction of a second, so the game may build them after its first frame).
#include <string>

#include "platform/audio_clip.h"

namespace tessera {

inline constexpr int kMusicTrackCount = 2;
/// Names the rendered loops the game keeps in its data folder: raise it whenever a track's notes or
/// sound change, or players keep hearing the old loops.
inline constexpr int kMusicRevision = 1;

/// The clip name of track `index`: "music_0", "music_1".
std::string MusicTrackName(int index);

/// 0 is the map track ("music_0"), 1 the level track ("music_1"). Each lasts 30 s or more and
/// loops without a seam: its end flows into its start. Throws std::out_of_range for other indexes.
AudioClip BuildMusicTrack(int index);

}  // namespace tessera
