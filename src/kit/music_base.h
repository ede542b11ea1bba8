#pragma once
// The music player on the scene object "Music": track 0 plays on the map, track 1 in a level.
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace tessera {

class AudioSource;

class MusicBase : public Behaviour {
public:
    static inline MusicBase* Instance = nullptr;

    /// Clip names by track index (scene data).
    std::vector<std::string> music{"music_0", "music_1"};

    void Awake() override;
    void OnDestroy() override;

    /// Stops what plays and loops track `index` from its start; an index without a clip only stops,
    /// and the track starts when its clip arrives (TrackLoaded).
    void PlayTrack(int index);
    /// A music clip has just been added to the library: starts the track last asked for, if it was
    /// waiting for it.
    void TrackLoaded();
    AudioSource* source() const;

private:
    int wanted_ = -1;  ///< the track last asked for
};

}  // namespace tessera
