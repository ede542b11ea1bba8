#include "platform/sdl/font_metrics.h"

#include <memory>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_rasters.h"
#include "platform/sdl/ttf_session.h"
#include "platform/text_metrics.h"

namespace tessera {

namespace {

// Measured at one size and scaled: advances grow in proportion, and one open font serves all sizes.
constexpr int kMeasurePixels = 64;

struct FontMeasure {
    TtfSession session;
    FontFaces faces;
    FontPtr body, display;
};

FontPtr OpenToMeasure(const std::vector<unsigned char>& bytes) {
    return FontPtr(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, kMeasurePixels));
}

}  // namespace

bool InstallFontMetrics(const std::filesystem::path& assetRoot, std::string& error) {
    auto measure = std::make_shared<FontMeasure>();
    if (!measure->session.ok()) {
        error = std::string("the font library cannot start: ") + TTF_GetError();
        return false;
    }
    if (!ReadGameFonts(assetRoot, measure->faces, error)) return false;
    // The fonts read from these bytes while they are open; all live in the shared measure.
    measure->body = OpenToMeasure(measure->faces.body);
    measure->display = OpenToMeasure(measure->faces.display);
    if (!measure->body || !measure->display) {
        error = "the fonts in " + (assetRoot / "fonts").string() + " cannot be opened";
        return false;
    }
    SetTextMeasure([measure](std::string_view line, float fontSize, FontFace face) {
        TTF_Font* font = (face == FontFace::Display ? measure->display : measure->body).get();
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
        return float(w) * fontSize / float(kMeasurePixels);
    });
    return true;
}

}  // namespace tessera
