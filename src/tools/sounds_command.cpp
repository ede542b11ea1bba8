/*
 * Builds the effects and then the music tracks in memory and writes them one by one as WAV files,
 * turning a failure into a message and a return value of 1.
 */
#include "tools/sounds_command.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/wav.h"
#include "scene/music.h"
#include "scene/sound_bank.h"

namespace tessera {

int WriteSounds(const std::string& dir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder(dir);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test covers a path that is not a folder although creating it reported no error.
    if (error || !std::filesystem::is_directory(folder)) {
        err << "Cannot create the folder " << dir << ": "
            << (error ? error.message() : std::string("a file of that name is in the way")) << ".\n";
        return 1;
    }
    std::vector<AudioClip> clips = BuildSoundBank();
    for (int track = 0; track < kMusicTrackCount; ++track) clips.push_back(BuildMusicTrack(track));
    try {
        for (const AudioClip& clip : clips) {
            const std::filesystem::path path = folder / (clip.name + ".wav");
            WriteWav(clip, path);
            out << path.string() << "\n";
        }
    } catch (const std::runtime_error& failure) {
        // Files written before the failure stay in the folder.
        err << failure.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tessera
