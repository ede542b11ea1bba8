#pragma once
// The two music loops, written as scores and synthesised on demand (a track takes a noticeable
// fraction of a second, so the game may build them after its first frame).
#include <string>

#include "platform/audio_clip.h"
#include "platform/synth.h"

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

/// Makes track `index` as BuildMusicTrack does, in turns of a few milliseconds (see
/// synth::LoopRender), for a caller that has no thread to make it on.
class MusicTrackRender {
public:
    /// Throws std::out_of_range as BuildMusicTrack does.
    explicit MusicTrackRender(int index);
    /// Renders for about `seconds`; true once Take may be called.
    bool Continue(double seconds);
    /// The finished track, levelled (that last step takes a few milliseconds more).
    AudioClip Take();

private:
    int index_;
    synth::LoopRender loop_;
};

}  // namespace tessera
