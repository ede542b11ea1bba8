#pragma once
// The bytes of the saved-data file. It is JSON so a person can read it, and it carries a format tag,
// a version and a CRC-32 of its entries, so a torn, zeroed or bit-flipped file is told apart from
// the player's real progress instead of being loaded as something else.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tessera {

/// One stored value; a key holds exactly one of these kinds.
using StoreValue = std::variant<std::int32_t, float, std::string>;
/// Ordered by key bytes, so the same entries always give the same file. Keys and texts are valid UTF-8.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// What ParseStore read, or why the bytes are no store file.
struct StoreParseResult {
    /// Every value the file held; empty on failure.
    StoreEntries entries;
    std::string error;  ///< empty when the bytes were a sound store file; otherwise why not, one line
    /// The bytes were a sound store file.
    bool ok() const { return error.empty(); }
};

/// The whole file text for these entries. Every key and text must be valid UTF-8 (see StorableText).
std::string SerializeStore(const StoreEntries& entries);

/// Reads the bytes of a store file. Never throws, whatever the bytes; on failure the entries are empty.
StoreParseResult ParseStore(std::string_view bytes);

/// True when the text is valid UTF-8, the only text a JSON file can hold.
bool IsStorableText(std::string_view text);

/// The text itself when it is valid UTF-8; otherwise a copy in which every byte that is not part of a
/// well-formed character becomes U+FFFD, so any bytes can still be saved.
std::string StorableText(std::string_view text);

}  // namespace tessera
