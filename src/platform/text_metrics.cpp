#include "platform/text_metrics.h"

#include <algorithm>

namespace tessera {

namespace {

// The game's bold body face averages a little over half an em per letter; the display face is
// narrower, so the estimate errs on the wide side for it.
constexpr float kAverageAdvance = 0.62f;

float EstimatedWidth(std::string_view line, float fontSize, FontFace) {
    size_t letters = 0;
    for (unsigned char c : line) letters += (c & 0xC0) != 0x80;  // count UTF-8 lead bytes only
    return float(letters) * kAverageAdvance * fontSize;
}

TextMeasure& Measure() {
    static TextMeasure measure = EstimatedWidth;
    return measure;
}

}  // namespace

namespace {
uint64_t g_measuresSet = 0;
}  // namespace

TextMeasure SetTextMeasure(TextMeasure measure) {
    TextMeasure previous = Measure();
    Measure() = measure ? std::move(measure) : TextMeasure(EstimatedWidth);
    ++g_measuresSet;
    return previous;
}

uint64_t TextMeasuresSet() { return g_measuresSet; }

float TextWidth(std::string_view text, float fontSize, FontFace face) {
    float widest = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, Measure()(text.substr(start, end - start), fontSize, face));
        start = end + 1;
    }
    return widest;
}

std::string WrapText(std::string_view text, float fontSize, float width, FontFace face) {
    std::string out;
    std::string line;
    auto flushWord = [&](std::string_view word) {
        if (word.empty()) return;
        if (line.empty()) {
            line = word;
            return;
        }
        std::string longer = line + " " + std::string(word);
        if (Measure()(longer, fontSize, face) <= width) {
            line = std::move(longer);
            return;
        }
        out += line + "\n";
        line = word;
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find_first_of(" \n", start), text.size());
        flushWord(text.substr(start, end - start));
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        start = end + 1;
    }
    return out + line;
}

std::string WrapTextEvenly(std::string_view text, float fontSize, float width, FontFace face) {
    std::string wrapped = WrapText(text, fontSize, width, face);
    const auto lines = std::count(wrapped.begin(), wrapped.end(), '\n');
    if (lines == 0) return wrapped;
    // The narrowest width that still needs no more lines gives the evenest lines; a few halvings
    // find it to within a pixel or so.
    float fits = width, tooNarrow = 0;
    for (int step = 0; step < 12 && fits - tooNarrow > 1; ++step) {
        const float middle = (fits + tooNarrow) / 2;
        std::string trial = WrapText(text, fontSize, middle, face);
        if (std::count(trial.begin(), trial.end(), '\n') == lines && TextWidth(trial, fontSize, face) <= middle) {
            fits = middle;
            wrapped = std::move(trial);
        } else {
            tooNarrow = middle;
        }
    }
    return wrapped;
}

}  // namespace tessera
