#include "scene/game_audio.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/synth.h"
#include "platform/threads.h"
#include "platform/wav.h"
#include "scene/music.h"
#include "kit/music_base.h"

namespace tessera {

namespace {

/// Waits for the worker's tracks and adds each to the library once it is ready; the library and
/// the players are only touched here, on the main thread.
struct MusicLoader : Behaviour {
    std::vector<std::future<AudioClip>> tracks;
    /// Where there is no thread to make the tracks on: makes them a turn a frame, here; false once
    /// every track is made.
    std::function<bool()> turn;
    std::future<void> worker;  ///< declared last, so it is waited for before the tracks go

    void Update() override {
        if (turn && !turn()) turn = nullptr;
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

std::filesystem::path MusicCacheFile(const std::filesystem::path& cacheFolder, int track) {
    return cacheFolder / (MusicTrackName(track) + "-r" + std::to_string(kMusicRevision) + ".wav");
}

namespace {

// Far above the longest loop (about 4 MB); a file beyond it is not one the game wrote.
constexpr std::uintmax_t kMaxMusicFileBytes = std::uintmax_t(32) << 20;

/// Music files of other revisions, and unfinished ones, in the cache folder.
void RemoveStaleMusicFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> current;
    for (int track = 0; track < kMusicTrackCount; ++track) current.push_back(MusicCacheFile(folder, track));
    // Tidying only: a folder that changes under the walk is left as it is, and the tracks still come.
    try {
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("music_", 0) == 0 && std::find(current.begin(), current.end(), entry.path()) == current.end())
                std::filesystem::remove(entry.path(), ec);
        }
    } catch (const std::filesystem::filesystem_error&) {
    }
}

/// Track `track`, from the cache folder when it holds it, else made and (when it can be) written
/// there, then held as a file rather than in memory.
AudioClip CachedMusicTrack(int track, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder.empty() ? std::filesystem::path() : MusicCacheFile(folder, track);
    if (!file.empty())
        if (std::optional<std::size_t> frames = WavFramesOf(file, synth::kSampleRate, kMaxMusicFileBytes)) {
            AudioClip kept{MusicTrackName(track), synth::kSampleRate};
            kept.file = file;
            kept.fileFrames = *frames;
            return kept;
        }
    AudioClip clip = BuildMusicTrack(track);
    clip.Compact();  // here, rather than on the main thread as the library takes it
    if (file.empty()) return clip;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Written beside and renamed into place, so a game killed meanwhile never leaves half a loop;
    // named after this process, so two games starting at once do not write into one file.
    const std::filesystem::path unfinished = file.string() + "." + std::to_string(getpid()) + ".part";
    try {
        WriteWav(clip, unfinished);
        std::filesystem::rename(unfinished, file);
    } catch (const std::exception&) {
        std::filesystem::remove(unfinished, ec);
        return clip;  // a folder that cannot be written: the track stays in memory
    }
    clip.file = file;
    clip.fileFrames = clip.pcm.size();
    std::vector<std::int16_t>().swap(clip.pcm);
    return clip;
}

/// How long a frame spends on music where the tracks are made on the main thread.
constexpr double kMusicTurnSeconds = 0.003;

}  // namespace

void LoadMusicTracksInBackground(Engine& engine, const std::filesystem::path& cacheFolder) {
    GameObject* loader = engine.scene().CreateObject("MusicLoader");
    loader->dontDestroyOnLoad = true;
    auto& music = loader->AddComponent<MusicLoader>();
    // One worker makes the tracks one after the other, the map's first: only one track's working
    // buffers are alive at a time, and the game keeps its other cores. A game that quits first
    // waits for the worker as the loader goes.
    auto made = std::make_shared<std::vector<std::promise<AudioClip>>>(kMusicTrackCount);
    for (auto& promise : *made) music.tracks.push_back(promise.get_future());
    if (!kThreadsAvailable) {
        music.turn = [made, track = 0, render = std::optional<MusicTrackRender>()]() mutable {
            if (!render) render.emplace(track);
            if (!render->Continue(kMusicTurnSeconds)) return true;
            AudioClip clip = render->Take();
            clip.Compact();
            (*made)[size_t(track)].set_value(std::move(clip));
            render.reset();
            return ++track < kMusicTrackCount;
        };
        return;
    }
    music.worker = std::async(std::launch::async, [made, cacheFolder] {
        if (!cacheFolder.empty()) RemoveStaleMusicFiles(cacheFolder);
        for (int track = 0; track < kMusicTrackCount; ++track)
            (*made)[size_t(track)].set_value(CachedMusicTrack(track, cacheFolder));
    });
}

}  // namespace tessera
