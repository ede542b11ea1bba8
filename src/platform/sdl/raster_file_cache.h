#pragma once
// Finished rasters kept as files in the data folder between runs: the next game that shows a
// picture at a size it was made at reads it back in a millisecond where rasterising its SVG takes
// tens at a phone's screen size. Each file holds one picture (or one band of rows of one), named
// and headed by what it was made from: the bytes of the SVG file, the size, the rows and the
// rasteriser's revision, so a changed picture, another size or a new rasteriser never meets an old
// file. Files are written beside and renamed into place, so a game killed meanwhile leaves no half
// picture under a real name; one that is short, long or does not match its header or its
// checksum is not trusted, and is made again and written over. The folder is kept within a
// budget of bytes, the files read or written longest ago going first. Safe on any thread.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace tessera {

/// What a kept raster was made from: a file's bytes, asked for at a size, whole or in part.
struct RasterSource {
    uint64_t document = 0;      ///< a hash of the SVG file's bytes
    int width = 0, height = 0;  ///< the size asked for of the whole picture
    int top = 0, rows = 0;      ///< the rows asked for: 0 and `height` for the whole picture
};

/// A hash of a file's bytes, as RasterSource::document wants it.
uint64_t DocumentHash(const std::string& bytes);

/// Finished pictures kept as files between runs, so a screen opened again shows sharp at once;
/// bounded in bytes, and a torn or foreign file is never trusted.
class RasterFileCache {
public:
    /// Raised whenever pictures rasterised from the same files would come out otherwise (a new
    /// SVG library, a change to how bands are cut): older files are then never read.
    static constexpr uint32_t kRasteriserRevision = 1;
    /// About what two screen sizes' worth of every screen's pictures take at 1080x1920.
    static constexpr uintmax_t kDefaultBudgetBytes = uintmax_t(64) << 20;

    /// Keeps its files in `folder` (made when first written), at most `budgetBytes` of them.
    explicit RasterFileCache(std::filesystem::path folder, uintmax_t budgetBytes = kDefaultBudgetBytes);

    /// The picture kept for `source`, or null when there is none or its file cannot be trusted.
    SurfacePtr Find(const RasterSource& source) const;
    /// Keeps `picture` (32 bits a pixel) as made for `source`, and makes room for it within the
    /// budget. Quietly does nothing where the folder cannot be written: the
    /// cache only saves time.
    void Keep(const RasterSource& source, const SDL_Surface& picture);

    /// Where the files are kept.
    const std::filesystem::path& folder() const { return folder_; }
    /// The file a picture of `source` is kept in.
    std::filesystem::path FileOf(const RasterSource& source) const;

private:
    /// Removes the files read or written longest ago until the folder holds three quarters of the
    /// budget, and part files that writers left behind.
    /// Called with the mutex held.
    void Trim();

    std::filesystem::path folder_;
    uintmax_t budgetBytes_;
    mutable std::mutex mutex_;
    /// What the folder holds, counted once and then kept up as files are written; none until the
    /// first file is written.
    std::optional<uintmax_t> folderBytes_;
};

}  // namespace tessera
