// Feeds any bytes to the saved-data reader. Whatever it accepts must write back to a file that
// reads as the very same entries, byte for byte, or a save after a load would change the player's
// progress. The same bytes must also survive a save as a key and a text, and, four at a time, as
// whole numbers and as the bits of floats: the reader rarely sees those, as a forged file needs a
// matching checksum.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/store_format.h"

namespace {

using tessera::StoreEntries;

// NaN never equals itself and is kept as NaN, not as its payload; other floats keep their bits.
bool SameFloat(float x, float y) {
    return std::isnan(x) ? std::isnan(y) : std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
}

bool SameEntries(const StoreEntries& a, const StoreEntries& b) {
    if (a.size() != b.size()) return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.index() != right->second.index()) return false;
        const auto* x = std::get_if<float>(&left->second);
        if (x ? !SameFloat(*x, std::get<float>(right->second)) : left->second != right->second) return false;
    }
    return true;
}

void ExpectRoundTrip(const StoreEntries& entries) {
    const std::string text = tessera::SerializeStore(entries);
    const tessera::StoreParseResult again = tessera::ParseStore(text);
    if (!again.ok() || !SameEntries(again.entries, entries) || tessera::SerializeStore(again.entries) != text)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tessera::StoreParseResult parsed = tessera::ParseStore(bytes);
    if (parsed.ok()) ExpectRoundTrip(parsed.entries);

    const std::string text = tessera::StorableText(bytes);
    if (!tessera::IsStorableText(text)) std::abort();
    StoreEntries numbers{{text, text}};
    for (size_t at = 0; at + 4 <= size; at += 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data + at, 4);
        numbers.emplace("int " + std::to_string(at), std::bit_cast<std::int32_t>(bits));
        numbers.emplace("float " + std::to_string(at), std::bit_cast<float>(bits));
    }
    ExpectRoundTrip(numbers);
    return 0;
}
