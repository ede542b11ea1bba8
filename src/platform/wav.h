#pragma once
// Writes clips as plain WAV files so the synthesised sounds can be listened to and measured with
// ordinary audio tools.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/audio_clip.h"

namespace tessera {

/// The whole file: a 44-byte RIFF header, then 16-bit PCM mono. Samples beyond -1..1 are clamped.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

/// Writes EncodeWav's bytes to `path`, replacing any file there. Throws std::runtime_error with a
/// sentence naming the path and the reason when the file cannot be written completely.
void WriteWav(const AudioClip& clip, const std::filesystem::path& path);

/// The frame count of a whole file as WriteWav writes it (16-bit mono PCM at `sampleRate`, data
/// to the end of the file, at most `maxBytes` long); none for anything else, a cut-off file
/// among them.
std::optional<std::size_t> WavFramesOf(const std::filesystem::path& path, int sampleRate, std::uintmax_t maxBytes);

}  // namespace tessera
