#include "scene/game_audio.h"

#include "platform/engine.h"
#include "scene/music.h"

namespace tessera {

void LoadMusicTracks(Engine& engine) {
    for (int track = 0; track < kMusicTrackCount; ++track) engine.clips().Add(BuildMusicTrack(track));
}

}  // namespace tessera
