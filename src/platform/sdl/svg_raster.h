#pragma once
// One SVG file rasterised to a picture, whole or a band of rows at a time. Safe on any thread: it
// touches no renderer.
#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace tessera {

class RasterFileCache;

/// Rasterises an SVG file so that it fits `width` x `height` pixels, keeping its aspect. Null with
/// a reason when the file cannot be read or parsed. With a `cache`, a picture kept there from the
/// same file's bytes at the same size is read back instead, and one made is kept there.
SurfacePtr RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error,
                        RasterFileCache* cache = nullptr);

/// The picture RasteriseSvg would make of `file` at `width` x `height` as `cache` keeps it from an
/// earlier run; null when it keeps none (nothing is rasterised).
SurfacePtr KeptSvgRaster(const std::filesystem::path& file, int width, int height, RasterFileCache& cache);

/// Rows `top` .. `top + rows` of the picture RasteriseSvg makes at `width` x `height`, as a picture
/// of `width` x `rows`: bands that, put together, make the whole picture.
SurfacePtr RasteriseSvgRows(const std::filesystem::path& file, int width, int height, int top, int rows,
                            std::string& error, RasterFileCache* cache = nullptr);

}  // namespace tessera
