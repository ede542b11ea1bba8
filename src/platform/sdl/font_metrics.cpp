#include "platform/sdl/font_metrics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_read.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_rasters.h"
#include "platform/sdl/ttf_session.h"
#include "platform/text_metrics.h"

namespace tessera {

namespace {

// Measured at one size and scaled: advances grow in proportion, and one open font serves all sizes.
constexpr int kMeasurePixels = 64;
// The game's fonts are under a megabyte; a file swapped for something else is not read for ever.
constexpr size_t kMaxFontBytes = 32 << 20;

struct FontMeasure {
    TtfSession session;
    FontPtr body, display;
};

// The font is read from its file as the font library needs its parts: measuring shapes lines and
// reads the advances of their glyphs, never the outlines that make most of the file.
FontPtr OpenToMeasure(const std::filesystem::path& file, std::string& error) {
    FileOpen open = OpenRegularFile(file, kMaxFontBytes);
    if (!open.ok()) {
        error = "the font " + file.string() + " cannot be read: it " + open.problem;
        return nullptr;
    }
    std::FILE* stream = ::fdopen(open.fd, "rb");
    if (!stream) {
        error = "the font " + file.string() + " cannot be read: " + std::strerror(errno);
        return nullptr;
    }
    open.Release();  // the stream closes it from now on, and the font closes the stream
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (!source) {
        std::fclose(stream);
        error = "the font " + file.string() + " cannot be read: " + SDL_GetError();
        return nullptr;
    }
    FontPtr font(TTF_OpenFontRW(source, 1, kMeasurePixels));
    if (!font) error = "the font " + file.string() + " is not a usable TrueType or OpenType font";
    return font;
}

}  // namespace

bool InstallFontMetrics(const std::filesystem::path& assetRoot, std::string& error) {
    auto measure = std::make_shared<FontMeasure>();
    if (!measure->session.ok()) {
        error = std::string("the font library cannot start: ") + TTF_GetError();
        return false;
    }
    measure->body = OpenToMeasure(GameFontFile(assetRoot, FontFace::Body), error);
    if (!measure->body) return false;
    measure->display = OpenToMeasure(GameFontFile(assetRoot, FontFace::Display), error);
    if (!measure->display) return false;
    SetTextMeasure([measure](std::string_view line, float fontSize, FontFace face) {
        TTF_Font* font = (face == FontFace::Display ? measure->display : measure->body).get();
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
        return float(w) * fontSize / float(kMeasurePixels);
    });
    return true;
}

}  // namespace tessera
