/*
 * Turns a clip into WAV bytes in memory, writes them to disk, and recognises such files again.
 * EncodeWav is the one place that knows the header layout: WriteWav saves its output, and
 * WavFramesOf compares a file's first 44 bytes with it. A change to the header therefore makes
 * files written earlier unrecognised.
 */
#include "platform/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/file_write.h"

namespace tessera {
namespace {

constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint32_t kHeaderBytes = 44;

// WAV is little-endian whatever the machine is, so bytes are laid out one by one.
void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(std::uint8_t(value & 0xFF));
    bytes.push_back(std::uint8_t(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t((value >> shift) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& bytes, std::string_view tag) {
    for (const char c : tag) bytes.push_back(std::uint8_t(c));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = std::uint32_t(clip.frames() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    const std::uint32_t sampleRate = std::uint32_t(clip.sampleRate);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 frames give 200 data bytes
    // and 236 here, in a file of 244.
    PutU32(bytes, kHeaderBytes - 8 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);  // size of the PCM format block
    PutU16(bytes, 1);   // PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, sampleRate);
    PutU32(bytes, sampleRate * blockAlign);
    PutU16(bytes, blockAlign);
    PutU16(bytes, kBitsPerSample);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (const float sample : clip.samples) PutU16(bytes, std::uint16_t(PcmOf(sample)));
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, stored as FE FF.
    for (const std::int16_t sample : clip.pcm) PutU16(bytes, std::uint16_t(sample));
    return bytes;
}

std::optional<std::size_t> WavFramesOf(const std::filesystem::path& path, int sampleRate, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A header with no data is refused, so a returned count is at least 1. An odd number of data
    // bytes would end in half a sample.
    if (ec || size <= kHeaderBytes || size > maxBytes || (size - kHeaderBytes) % sizeof(std::int16_t) != 0)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::uint8_t header[kHeaderBytes];
    if (!file.read(reinterpret_cast<char*>(header), kHeaderBytes)) return std::nullopt;
    // What EncodeWav writes for a clip of this many frames at this rate, byte for byte.
    AudioClip shape{"", sampleRate};
    // Only the count is set and no samples are added, so the encoder's output is just the header
    // to compare: 244 bytes on disk give 100 frames.
    shape.fileFrames = std::size_t((size - kHeaderBytes) / sizeof(std::int16_t));
    const std::vector<std::uint8_t> expected = EncodeWav(shape);
    if (!std::equal(expected.begin(), expected.end(), header)) return std::nullopt;
    return shape.fileFrames;
}

void WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    // Checked before the stream opens, because opening with trunc already empties an existing
    // file.
    if (const std::string problem = OutputFileProblem(path); !problem.empty())
        throw std::runtime_error("Cannot write " + path.string() + ": it " + problem + ".");
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("Cannot write " + path.string() + ": " + std::strerror(errno) + ".");
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the test below.
    file.close();
    if (!file) throw std::runtime_error("Cannot write " + path.string() + ": the disk refused the data.");
}

}  // namespace tessera
