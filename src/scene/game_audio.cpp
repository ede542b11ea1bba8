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
    std::future<void> worker;  ///< declared last, so it is waited for before the tracks go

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
    // One worker makes the tracks one after the other, the map's first: only one track's working
    // buffers are alive at a time, and the game keeps its other cores. A game that quits first
    // waits for the worker as the loader goes.
    auto made = std::make_shared<std::vector<std::promise<AudioClip>>>(kMusicTrackCount);
    for (auto& promise : *made) music.tracks.push_back(promise.get_future());
    music.worker = std::async(std::launch::async, [made] {
        for (int track = 0; track < kMusicTrackCount; ++track) {
            AudioClip clip = BuildMusicTrack(track);
            clip.Compact();  // here, rather than on the main thread as the library takes it
            (*made)[size_t(track)].set_value(std::move(clip));
        }
    });
}

}  // namespace tessera
