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

    /// Stops what plays and loops track `index` from its start; an index without a clip only stops.
    void PlayTrack(int index);
    AudioSource* source() const;
};

}  // namespace tessera
