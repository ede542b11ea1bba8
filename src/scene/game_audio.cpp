#include "scene/game_audio.h"

#include <chrono>
#include <future>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/music.h"
#include "ui/music_base.h"

namespace tessera {

namespace {

/// Waits for the worker's tracks and adds each to the library once it is ready; the library and
/// the players are only touched here, on the main thread.
struct MusicLoader : Behaviour {
    std::vector<std::future<AudioClip>> tracks;

    void Update() override {
        bool pending = false;
        for (std::future<AudioClip>& track : tracks) {
            if (!track.valid()) continue;
            if (track.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                pending = true;
                continue;
            }
            Engine::Get().clips().Add(track.get());
            if (MusicBase::Instance) MusicBase::Instance->TrackLoaded();
        }
        if (!pending) GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void LoadMusicTracksInBackground(Engine& engine) {
    GameObject* loader = engine.scene().CreateObject("MusicLoader");
    loader->dontDestroyOnLoad = true;
    auto& music = loader->AddComponent<MusicLoader>();
    // A thread each; a game that quits first waits for them as the loader goes.
    for (int track = 0; track < kMusicTrackCount; ++track)
        music.tracks.push_back(std::async(std::launch::async, BuildMusicTrack, track));
}

}  // namespace tessera
