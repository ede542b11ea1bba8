#include "scene/game_audio.h"

#include <chrono>
#include <future>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/music.h"

namespace tessera {

namespace {

/// Waits for the worker's tracks and adds them to the library once they are ready; the library is
/// only touched here, on the main thread.
struct MusicLoader : Behaviour {
    std::future<std::vector<AudioClip>> tracks;

    void Update() override {
        if (tracks.valid() && tracks.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        if (tracks.valid())
            for (AudioClip& track : tracks.get()) Engine::Get().clips().Add(std::move(track));
        GameObject::Destroy(&gameObject());
    }
};

}  // namespace

void LoadMusicTracksInBackground(Engine& engine) {
    GameObject* loader = engine.scene().CreateObject("MusicLoader");
    loader->dontDestroyOnLoad = true;
    // One worker for both, so the game keeps every other core it had. A game that quits before it
    // is done waits for it as the loader goes.
    loader->AddComponent<MusicLoader>().tracks = std::async(std::launch::async, [] {
        std::vector<AudioClip> made;
        for (int track = 0; track < kMusicTrackCount; ++track) {
            made.push_back(BuildMusicTrack(track));
            made.back().Compact();  // here rather than in the library, on the main thread
        }
        return made;
    });
}

}  // namespace tessera
