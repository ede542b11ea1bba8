#include "scene/game_audio.h"

#include "platform/engine.h"
#include "scene/music.h"
#include "scene/sound_bank.h"

namespace tessera {

void LoadGameAudio(Engine& engine, bool withMusic) {
    for (AudioClip& clip : BuildSoundBank()) engine.clips().Add(std::move(clip));
    if (withMusic)
        for (int track = 0; track < kMusicTrackCount; ++track) engine.clips().Add(BuildMusicTrack(track));
}

}  // namespace tessera
