// Feeds any bytes to the saved-data reader. Whatever it accepts must write back to a file that
// reads as the very same entries, byte for byte, or a save after a load would change the player's
// progress. The same bytes used as a key and a text must survive a save too.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/store_format.h"

namespace {

using tessera::StoreEntries;

// NaN never equals itself, so floats are compared by their bits.
bool SameEntries(const StoreEntries& a, const StoreEntries& b) {
    if (a.size() != b.size()) return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.index() != right->second.index()) return false;
        const auto* x = std::get_if<float>(&left->second);
        const auto* y = std::get_if<float>(&right->second);
        if (x ? std::bit_cast<std::uint32_t>(*x) != std::bit_cast<std::uint32_t>(*y)
              : left->second != right->second)
            return false;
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
    ExpectRoundTrip({{text, text}});
    return 0;
}
