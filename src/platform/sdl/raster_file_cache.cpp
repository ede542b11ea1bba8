#include "platform/sdl/raster_file_cache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace tessera {

namespace {

constexpr std::array<char, 8> kMagic{'T', 'e', 's', 'R', 'a', 's', 't', '\n'};
// No raster the game makes comes near this on a side (it caps them at 4096).
constexpr int kMaxSide = 8192;
constexpr uint64_t kPrime = 0x100000001b3ull;
constexpr uint64_t kOffset = 0xcbf29ce484222325ull;

struct Header {
    std::array<char, 8> magic = kMagic;
    uint32_t revision = RasterFileCache::kRasteriserRevision;
    uint32_t format = 0;
    uint64_t document = 0;
    int32_t width = 0, height = 0, top = 0, rows = 0;  ///< as asked for
    int32_t pictureWidth = 0, pictureHeight = 0;        ///< as made: a picture keeps its file's aspect
    uint64_t pixelBytes = 0;
    uint64_t checksum = 0;
};

uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * kPrime; }

// Eight bytes at a time: a band of a megabyte is summed in a fraction of a millisecond.
uint64_t Checksum(const SDL_Surface& picture) {
    uint64_t hash = kOffset;
    const size_t rowBytes = size_t(picture.w) * 4;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(picture.pixels) + size_t(y) * size_t(picture.pitch);
        size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            uint64_t word;
            std::memcpy(&word, row + i, 8);
            hash = Mix(hash, word);
        }
        for (; i < rowBytes; ++i) hash = Mix(hash, row[i]);
    }
    return hash;
}

uint64_t PixelBytes(int width, int rows) { return uint64_t(width) * uint64_t(rows) * 4; }

bool Side(int pixels) { return pixels >= 1 && pixels <= kMaxSide; }

bool Plausible(const RasterSource& source) {
    return Side(source.width) && Side(source.height) && Side(source.rows) && source.top >= 0 &&
           source.top + source.rows <= source.height;
}

bool Matches(const Header& header, const RasterSource& source) {
    return header.magic == kMagic && header.revision == RasterFileCache::kRasteriserRevision &&
           SDL_BYTESPERPIXEL(header.format) == 4 && header.document == source.document &&
           header.width == source.width && header.height == source.height && header.top == source.top &&
           header.rows == source.rows && Side(header.pictureWidth) && Side(header.pictureHeight) &&
           header.pixelBytes == PixelBytes(header.pictureWidth, header.pictureHeight);
}

/// Moves each row of `picture` through `stream`, by `move`: a read or a write.
template <class Stream, class Move>
bool EachRow(const SDL_Surface& picture, Stream& stream, Move move) {
    for (int y = 0; y < picture.h && stream; ++y)
        move(stream, static_cast<char*>(picture.pixels) + size_t(y) * size_t(picture.pitch),
             std::streamsize(picture.w) * 4);
    return bool(stream);
}

/// A finished picture of the folder; a ".part" file is another writer's, still being written.
bool IsKeptPicture(const std::filesystem::directory_entry& entry, std::error_code& error) {
    return entry.path().extension() == ".raster" && entry.is_regular_file(error);
}

uintmax_t BytesIn(const std::filesystem::path& folder) {
    std::error_code error;
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const uintmax_t size = IsKeptPicture(entry, error) ? entry.file_size(error) : 0;
        if (!error) bytes += size;
    }
    return bytes;
}

}  // namespace

uint64_t DocumentHash(const std::string& bytes) {
    uint64_t hash = kOffset;
    for (const char c : bytes) hash = Mix(hash, uint8_t(c));
    return hash;
}

RasterFileCache::RasterFileCache(std::filesystem::path folder, uintmax_t budgetBytes)
    : folder_(std::move(folder)), budgetBytes_(budgetBytes) {}

std::filesystem::path RasterFileCache::FileOf(const RasterSource& source) const {
    uint64_t hash = kOffset;
    for (const uint64_t part : {source.document, uint64_t(source.width), uint64_t(source.height), uint64_t(source.top),
                                uint64_t(source.rows), uint64_t(kRasteriserRevision)})
        hash = Mix(hash, part);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hash));
    return folder_ / name;
}

SurfacePtr RasterFileCache::Find(const RasterSource& source) const {
    if (!Plausible(source)) return nullptr;
    const std::filesystem::path file = FileOf(source);
    // Only a regular file is opened: a FIFO left under a picture's name would wait for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || !Matches(header, source)) return nullptr;
    if (std::filesystem::file_size(file, error) != sizeof header + header.pixelBytes || error) return nullptr;
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, header.pictureWidth, header.pictureHeight, 32, header.format));
    if (!picture ||
        !EachRow(*picture, in, [](std::ifstream& s, char* row, std::streamsize n) { s.read(row, n); }) ||
        Checksum(*picture) != header.checksum)
        return nullptr;
    // Read now: the last to go when the folder makes room.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), error);
    return picture;
}

void RasterFileCache::Keep(const RasterSource& source, const SDL_Surface& picture) {
    if (!Plausible(source) || !Side(picture.w) || !Side(picture.h) || picture.format->BytesPerPixel != 4) return;
    Header header;
    header.format = picture.format->format;
    header.document = source.document;
    header.width = source.width;
    header.height = source.height;
    header.top = source.top;
    header.rows = source.rows;
    header.pictureWidth = picture.w;
    header.pictureHeight = picture.h;
    header.pixelBytes = PixelBytes(picture.w, picture.h);
    header.checksum = Checksum(picture);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = FileOf(source);
    // Named after this process and this write, so two writers of one picture never share a file.
    static std::atomic<uint64_t> writes = 0;
    const std::filesystem::path unfinished =
        file.string() + "." + std::to_string(getpid()) + "-" + std::to_string(writes++) + ".part";
    bool written = false;
    {
        std::ofstream out(unfinished, std::ios::binary | std::ios::trunc);
        written = out.write(reinterpret_cast<const char*>(&header), sizeof header) &&
                  EachRow(picture, out, [](std::ofstream& s, char* row, std::streamsize n) { s.write(row, n); });
        out.close();
        written = written && !out.fail();
    }
    std::lock_guard lock(mutex_);
    const uintmax_t replaced =
        std::filesystem::is_regular_file(file, error) ? std::filesystem::file_size(file, error) : 0;
    if (written) std::filesystem::rename(unfinished, file, error);
    if (!written || error) {
        std::filesystem::remove(unfinished, error);
        return;
    }
    if (folderBytes_)
        *folderBytes_ += sizeof header + header.pixelBytes - std::min(replaced, *folderBytes_);
    else
        folderBytes_ = BytesIn(folder_);
    if (*folderBytes_ > budgetBytes_) Trim();
}

void RasterFileCache::Trim() {
    struct Kept {
        std::filesystem::file_time_type used;
        std::filesystem::path path;
        uintmax_t bytes;
    };
    std::vector<Kept> kept;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        // A part file an hour old was left by a writer that died mid-write; younger ones may
        // still be on their way.
        if (entry.path().extension() == ".part" && now - entry.last_write_time(error) > std::chrono::hours(1))
            std::filesystem::remove(entry.path(), error);
        if (!IsKeptPicture(entry, error)) continue;
        Kept file{entry.last_write_time(error), entry.path(), entry.file_size(error)};
        if (!error) kept.push_back(std::move(file));
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    uintmax_t bytes = 0;
    for (const Kept& file : kept) bytes += file.bytes;
    // Down to three quarters of the budget, so the next pictures fit without another scan.
    const uintmax_t target = budgetBytes_ / 4 * 3;
    for (const Kept& file : kept) {
        if (bytes <= target) break;
        if (std::filesystem::remove(file.path, error)) bytes -= file.bytes;
    }
    folderBytes_ = bytes;
}

}  // namespace tessera
