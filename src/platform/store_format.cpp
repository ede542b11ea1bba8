/*
 * Turns a map of stored values into checksummed JSON text and back. Saving groups the values by
 * kind, takes a CRC-32 of that grouped object and wraps both with a format tag and a version.
 * Loading checks the tag and version first, converts the groups back into values, then rebuilds
 * the grouped object from those values and compares its checksum with the stored one. EntriesJson
 * therefore serves both directions, and a change to its output, or to how ToJson writes a value,
 * makes files saved earlier fail the comparison.
 */
#include "platform/store_format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace tessera {
namespace {

// Floats as float: they are written in their shortest form ("0.1", not "0.10000000149011612") and
// read back to the very same bits.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

constexpr const char* kFormatTag = "tessera saved data";
constexpr std::uint64_t kFormatVersion = 1;

// JSON has no NaN or infinity; these words stand for them so such a value still survives a save.
constexpr const char* kNotANumber = "nan";
constexpr const char* kInfinity = "inf";
constexpr const char* kMinusInfinity = "-inf";

// The parser gives non-negative whole numbers the unsigned type and negative ones the signed type,
// so both branches are needed. 2147483648 exceeds the 32-bit maximum and is refused rather than
// wrapped, and 5.0 is refused because it parses as a float.
std::optional<StoreValue> ReadInt(const Json& json) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value <= std::uint64_t(kMax)) return std::int32_t(value);
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value >= kMin && value <= kMax) return std::int32_t(value);
    }
    return std::nullopt;
}

// Accepts a number of any JSON type, so a hand-written 3 reads like 3.0. Only the three exact
// words that ToJson writes stand for non-finite values; other strings are refused.
std::optional<StoreValue> ReadFloat(const Json& json) {
    if (json.is_number()) return json.get<float>();
    if (json == kNotANumber) return std::numeric_limits<float>::quiet_NaN();
    if (json == kInfinity) return std::numeric_limits<float>::infinity();
    if (json == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<StoreValue> ReadText(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    return std::nullopt;
}

// Must stay the inverse of the Read functions, since the checksum compares what this writes for
// the values they returned. NaN has to be tested first, because it is neither infinite nor
// comparable with zero.
Json ToJson(const StoreValue& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return std::int64_t{*whole};
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const float number = std::get<float>(value);
    if (std::isnan(number)) return kNotANumber;
    if (std::isinf(number)) return number > 0 ? kInfinity : kMinusInfinity;
    return number;
}

// The entries are grouped by kind; the table is in the order of StoreValue's alternatives.
struct ValueKind {
    const char* group;
    const char* description;
    std::optional<StoreValue> (*read)(const Json&);
};
// EntriesJson indexes this table with the variant's index(), so a row out of order would file
// values under the wrong group. The array size follows the variant, but a new alternative still
// needs its own row here and its own case in ToJson.
constexpr std::array<ValueKind, std::variant_size_v<StoreValue>> kKinds{{
    {"int", "a 32-bit whole number", ReadInt},
    {"float", "a number", ReadFloat},
    {"string", "a text", ReadText},
}};

Json EntriesJson(const StoreEntries& entries) {
    Json groups = Json::object();
    // Every group is created even when it stays empty. A file that lacks an empty group thus gives
    // the same checksum as one that writes it as {}.
    for (const ValueKind& kind : kKinds) groups[kind.group] = Json::object();
    for (const auto& [key, value] : entries) groups[kKinds[value.index()].group][key] = ToJson(value);
    return groups;
}

// Entry n is the effect of shifting the byte n through the CRC register bit by bit, lowest bit
// first. Entry 128, for example, shifts down to 1 in seven steps, and the eighth step turns it
// into 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// CRC-32 as zlib computes it, so a file can be checked with everyday tools.
std::uint32_t Crc32(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count: from a zero register they would leave
    // it at zero, as table entry 0 is 0. With the final inversion, empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The checksum covers the compact text of the entries as EntriesJson builds it from the values, so
// the file's spacing and key order do not matter while every value does.
std::string Checksum(const Json& entriesJson) {
    // Eight hex digits and the terminating zero. The padding to eight matters because ParseStore
    // compares the checksum as text, not as a number.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", unsigned(Crc32(entriesJson.dump())));
    return hex;
}

// Gives null for a missing name and also when the JSON value is not an object, since find then
// returns end(). ParseStore can therefore call it on a document that is, say, a bare array. The
// pointer stays valid only as long as the object is unchanged.
const Json* Field(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Keys may hold quotes and newlines; the log line shows them escaped.
std::string Quoted(const std::string& text) {
    return Json(text).dump();
}

// Returns an empty string on success and the reason otherwise. Entries read before a failure stay
// in the map, so the caller has to discard it; ParseStore does so by returning a fresh Failure.
std::string ReadGroup(const std::string& name, const Json& group, StoreEntries& entries) {
    const ValueKind* kind = nullptr;
    for (const ValueKind& candidate : kKinds)
        if (name == candidate.group) kind = &candidate;
    if (!kind) return "unknown kind of value " + Quoted(name);
    if (!group.is_object()) return "the " + Quoted(name) + " entries are not a list of keys";
    for (auto entry = group.begin(); entry != group.end(); ++entry) {
        std::optional<StoreValue> value = kind->read(entry.value());
        if (!value) return "the value of " + Quoted(entry.key()) + " is not " + kind->description;
        // The map is shared by all groups, so emplace refuses a key that an earlier group already
        // filled: "score" under both "float" and "int" ends here instead of one value silently
        // winning.
        if (!entries.emplace(entry.key(), std::move(*value)).second)
            return "the key " + Quoted(entry.key()) + " is stored with two kinds of value";
    }
    return "";
}

StoreParseResult Failure(std::string why) {
    return {{}, std::move(why)};
}

// Length of the well-formed UTF-8 character at `at`, or 0. Follows Unicode's table of well-formed
// sequences: no overlong forms, no surrogates, nothing above U+10FFFF, exactly what JSON accepts.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first, as it keeps the reads after it within a text that ends
    // mid-character.
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string SerializeStore(const StoreEntries& entries) {
    Json entriesJson = EntriesJson(entries);
    // Elements of a braced list are evaluated in order, so the checksum is taken before the
    // entries are moved away. Swapping those two rows would checksum a moved-from object.
    const Json doc = {{"format", kFormatTag},
                      {"version", kFormatVersion},
                      {"crc32", Checksum(entriesJson)},
                      {"entries", std::move(entriesJson)}};
    return doc.dump(1) + "\n";
}

StoreParseResult ParseStore(std::string_view bytes) {
    if (bytes.empty()) return Failure("the file is empty");
    // Checked apart from the parse only to give a clearer reason, since zero bytes are not valid
    // JSON either.
    if (bytes.find_first_not_of('\0') == std::string_view::npos)
        return Failure("the file holds only zero bytes");
    Json doc;
    try {
        doc = Json::parse(bytes);
    } catch (const Json::parse_error& error) {
        // The more specific exception has to be caught first. A number too large for its type
        // raises the library's out_of_range error instead, which carries no byte position and
        // lands in the second handler.
        return Failure("not valid JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::exception&) {
        return Failure("not valid JSON (a number is out of range)");
    }
    const Json* format = Field(doc, "format");
    if (!format || *format != kFormatTag) return Failure("not a Tessera saved-data file");
    const Json* version = Field(doc, "version");
    // A negative, fractional or quoted version counts as missing. Version 2 is reported as newer,
    // and version 0 as an unknown format.
    if (!version || !version->is_number_unsigned()) return Failure("the format version is missing");
    if (version->get<std::uint64_t>() > kFormatVersion)
        return Failure("written by a newer version of the game (format " + version->dump() + ")");
    if (version->get<std::uint64_t>() != kFormatVersion) return Failure("unknown format " + version->dump());
    const Json* entries = Field(doc, "entries");
    if (!entries || !entries->is_object()) return Failure("the entries are missing");

    StoreParseResult result;
    for (auto group = entries->begin(); group != entries->end(); ++group)
        if (std::string error = ReadGroup(group.key(), group.value(), result.entries); !error.empty())
            return Failure(std::move(error));
    const Json* checksum = Field(doc, "crc32");
    if (!checksum || !checksum->is_string()) return Failure("the checksum is missing");
    // Compared only after the values are read, because the sum is taken over the rebuilt entries.
    // Damage that changes a value's kind or syntax is thus reported by the earlier checks with a
    // more exact reason.
    if (*checksum != Checksum(EntriesJson(result.entries)))
        return Failure("the checksum does not match: the file was damaged");
    return result;
}

bool IsStorableText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string StorableText(std::string_view text) {
    if (IsStorableText(text)) return std::string(text);
    std::string fixed;
    // A replaced byte grows from one byte to three, so the spare 8 covers four replacements before
    // the string has to grow again.
    fixed.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length == 0) {
            fixed += "\xEF\xBF\xBD";
            // Steps over one byte only, so a well-formed character right after a broken one is
            // kept: 41 C3 28 becomes "A", U+FFFD and "(".
            ++at;
        } else {
            fixed.append(text, at, length);
            at += length;
        }
    }
    return fixed;
}

}  // namespace tessera
