/*
 * Checks the text format of saved data, from entries to bytes with SerializeStore and back with
 * ParseStore. Round trips must keep the values, and damaged input must yield an error with no
 * entries rather than a partial result. A checksum guards the content, but faults in the structure
 * are named first, so the reason given is the more specific one. Text has to be valid UTF-8 to be
 * stored as it is, and StorableText repairs what is not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/store_format.h"

namespace tessera {
namespace {

// Covers each kind of value, with a negative number and a text holding quotes, a newline and a
// backslash, which need escaping.
StoreEntries SampleEntries() {
    return {{"Gems", std::int32_t{20}},
            {"Lifes", std::int32_t{-3}},
            {"RestLifeTimer", 500.25f},
            {"DateOfExit", std::string("2025-01-02 \"10:11\"\n\\")}};
}

TEST(StoreFormat, EntriesSurviveSerializeAndParse) {
    const StoreEntries entries = SampleEntries();
    const StoreParseResult parsed = ParseStore(SerializeStore(entries));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.entries, entries);
}

TEST(StoreFormat, NonFiniteAndExtremeFloatsKeepTheirBits) {
    // Values that plain decimal text can lose: JSON has no NaN or infinity, and the sign of -0.0
    // and the smallest denormal vanish easily.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            0.1f};
    for (const float value : values) {
        const StoreParseResult parsed = ParseStore(SerializeStore({{"x", value}}));
        ASSERT_TRUE(parsed.ok()) << value << ": " << parsed.error;
        const float back = std::get<float>(parsed.entries.at("x"));
        // -0.0 == 0.0 holds, so the sign is compared apart; NaN equals nothing, itself included,
        // and needs isnan.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
        EXPECT_TRUE(std::isnan(value) ? std::isnan(back) : back == value) << value;
    }
}

// Any single damaged bit or any cut is caught, wherever it falls: in the values, the keys, the
// checksum, the header or the spacing between them.
TEST(StoreFormat, EveryFlippedBitAndEveryTruncationIsDetected) {
    const std::string good = SerializeStore(SampleEntries());
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = good;
            damaged[at] = char(damaged[at] ^ (1 << bit));
            EXPECT_FALSE(ParseStore(damaged).ok()) << "bit " << bit << " of byte " << at;
        }
    }
    // Only the closing newline can go without losing anything.
    for (size_t at = 0; at + 1 < good.size(); ++at)
        EXPECT_FALSE(ParseStore(good.substr(0, at)).ok()) << "cut at " << at;
}

TEST(StoreFormat, BadBytesAreRejectedWithAClearReason) {
    // The last case below, whose fields are sound, fails on the checksum written here; the cases
    // before it that use this helper name faults in the fields, which are therefore reported ahead
    // of it.
    const auto file = [](const std::string& fields) {
        return R"({"format": "tessera saved data", "crc32": "00000000", )" + fields + "}";
    };
    // The byte position counts from one: a header cut after 16 bytes is reported at byte 17.
    // 2147483648 is one above the largest 32-bit integer.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "the file is empty"},
        {std::string(700, '\0'), "the file holds only zero bytes"},
        {"{\"format\": \"tess", "not valid JSON (at byte 17)"},
        {"[1e999]", "not valid JSON (a number is out of range)"},
        {R"({"name": "some other app"})", "not a Tessera saved-data file"},
        {file(R"("version": 2, "entries": {})"), "written by a newer version of the game (format 2)"},
        {file(R"("version": 0, "entries": {})"), "unknown format 0"},
        {file(R"("entries": {})"), "the format version is missing"},
        {file(R"("version": 1)"), "the entries are missing"},
        {file(R"("version": 1, "entries": {"bool": {}})"), "unknown kind of value \"bool\""},
        {file(R"("version": 1, "entries": {"int": []})"), "the \"int\" entries are not a list of keys"},
        {file(R"("version": 1, "entries": {"int": {"a\nb": 2147483648}})"),
         "the value of \"a\\nb\" is not a 32-bit whole number"},
        {file(R"("version": 1, "entries": {"int": {"a": 1.5}})"),
         "the value of \"a\" is not a 32-bit whole number"},
        {file(R"("version": 1, "entries": {"float": {"a": "1"}})"), "the value of \"a\" is not a number"},
        {file(R"("version": 1, "entries": {"string": {"a": 1}})"), "the value of \"a\" is not a text"},
        {file(R"("version": 1, "entries": {"int": {"a": 1}, "string": {"a": "1"}})"),
         "the key \"a\" is stored with two kinds of value"},
        {file(R"("version": 1, "entries": {})"), "the checksum does not match: the file was damaged"},
    };
    for (const auto& [bytes, reason] : cases) {
        const StoreParseResult parsed = ParseStore(bytes);
        EXPECT_EQ(parsed.error, reason) << bytes;
        // A failed parse hands out no entries, so a caller cannot take half a file for a whole
        // one.
        EXPECT_TRUE(parsed.entries.empty());
    }
}

TEST(StoreFormat, OnlyWellFormedUtf8IsStorableAsIs) {
    // Each byte that is not part of a well-formed character becomes U+FFFD (EF BF BD) on its own:
    // the three bytes of a surrogate give three, the two of a cut character give two. A text with
    // a zero byte needs its length given, or the literal would end there.
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {"plain", "plain"},
        {"\xE2\x82\xAC \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF", "\xE2\x82\xAC \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a\xFF", "a\xEF\xBF\xBD"},                                                // never a UTF-8 byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(StorableText(text), stored) << text;
        // IsStorableText must be true exactly when StorableText would change nothing.
        EXPECT_EQ(IsStorableText(text), text == stored) << text;
        EXPECT_TRUE(ParseStore(SerializeStore({{StorableText(text), StorableText(text)}})).ok()) << text;
    }
}

}  // namespace
}  // namespace tessera
