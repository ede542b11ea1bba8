/*
 * Reads command arguments through a cursor that only moves forward. Value takes the text after an
 * option, and Integer, Seconds, Size and ReadSeed each parse what it returns. A rejected value has
 * already been consumed, and the output may have been overwritten, so callers should use it only
 * after a true result.
 */
#include "tools/arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tessera {

namespace {

// Succeeds only if the number uses up the whole text: "12" passes, while "12x" stops at the x and
// fails, though `out` already holds 12. Spaces and a leading plus are refused too.
template <class T>
bool Whole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string ArgumentReader::Next() { return done() ? std::string() : args_[next_++]; }

bool ArgumentReader::Value(std::string_view option, std::string& out, std::string& error) {
    if (done()) {
        error = std::string(option) + " needs a value.";
        return false;
    }
    // Takes whatever comes next, even text that looks like another option.
    out = Next();
    return true;
}

bool ArgumentReader::Integer(std::string_view option, int64_t min, int64_t max, int64_t& out, std::string& error) {
    std::string text;
    if (!Value(option, text, error)) return false;
    if (!Whole(text, out) || out < min || out > max) {
        error = std::string(option) + " takes a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", not \"" + text + "\".";
        return false;
    }
    return true;
}

bool ArgumentReader::Seconds(std::string_view option, double& out, std::string& error) {
    std::string text;
    if (!Value(option, text, error)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", and nan would pass the `< 0` test, hence isfinite.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(out) || out < 0) {
        error = std::string(option) + " takes a number of seconds (0 or more), not \"" + text + "\".";
        return false;
    }
    return true;
}

bool ArgumentReader::Size(std::string_view option, int& width, int& height, std::string& error) {
    std::string text;
    if (!Value(option, text, error)) return false;
    size_t x = text.find('x');
    constexpr int kLargest = 8192;
    // Splits at the first x: "720x1280" gives 720 and 1280. In "720x1280x2" the second part is
    // "1280x2", which Whole refuses, as it does the empty part in "720x".
    if (x == std::string::npos || !Whole(std::string_view(text).substr(0, x), width) ||
        !Whole(std::string_view(text).substr(x + 1), height) || width < 1 || height < 1 || width > kLargest ||
        height > kLargest) {
        error = std::string(option) + " takes a size in pixels like 720x1280 (up to " + std::to_string(kLargest) +
                " each way), not \"" + text + "\".";
        return false;
    }
    return true;
}

bool ReadSeed(ArgumentReader& args, uint64_t& seed, std::string& error) {
    std::string text;
    if (!args.Value("--seed", text, error)) return false;
    // Parsing into an unsigned type refuses a minus sign, so "-1" fails instead of wrapping round
    // to a huge seed.
    if (!Whole(text, seed)) {
        error = "--seed takes a whole number from 0 up, not \"" + text + "\".";
        return false;
    }
    return true;
}

}  // namespace tessera
