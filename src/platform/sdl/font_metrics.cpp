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
    std::vector<unsigned char> bytes;
    FontPtr font;
};

}  // namespace

bool InstallFontMetrics(const std::filesystem::path& assetRoot, std::string& error) {
    auto measure = std::make_shared<FontMeasure>();
    if (!measure->session.ok()) {
        error = std::string("the font library cannot start: ") + TTF_GetError();
        return false;
    }
    const std::filesystem::path file = GameFontFile(assetRoot);
    if (!ReadFontFile(file, measure->bytes, error)) return false;
    // The font reads from these bytes while it is open; both live in the shared measure.
    measure->font.reset(
        TTF_OpenFontRW(SDL_RWFromConstMem(measure->bytes.data(), int(measure->bytes.size())), 1, kMeasurePixels));
    if (!measure->font) {
        error = "the font " + file.string() + " cannot be opened";
        return false;
    }
    SetTextMeasure([measure](std::string_view line, float fontSize) {
        int w = 0, h = 0;
        if (line.empty() || TTF_SizeUTF8(measure->font.get(), std::string(line).c_str(), &w, &h) != 0) return 0.0f;
        return float(w) * fontSize / float(kMeasurePixels);
    });
    return true;
}

}  // namespace tessera
