/*
 * Pins down how resource names become files, which addresses may be opened as web pages, and how
 * times are written as text and read back. The folder checks compare the paths FileOf gives, so
 * folders like /games/one need not exist. App is tested with lambdas in place of the browser and
 * the clock, which lets a test fix the moment and see what was opened. The time zone tests switch
 * the TZ variable of the whole process through a scoped helper, so the helper's lifetime decides
 * which zone a conversion sees.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine_fixture.h"
#include "platform/app.h"
#include "platform/resources.h"

namespace tessera {
namespace {

TEST(Resources, LevelResourcesComeFromTheLevelFolderAndNothingEscapesIt) {
    Resources resources(TESSERA_SOURCE_ASSETS);
    EXPECT_EQ(resources.FileOf("Levels/12"), std::filesystem::path(TESSERA_SOURCE_ASSETS) / "levels" / "12.txt");
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Levels/../../x", "Levels/a b", ""})
        EXPECT_FALSE(resources.LoadText(bad)) << bad;
    EXPECT_FALSE(resources.LoadText("Levels/999999"));
    // A level folder set here is used as it is, with no levels part added, so Levels/3 becomes
    // /tmp/elsewhere/3.txt.
    resources.SetLevelFolder("/tmp/elsewhere");
    EXPECT_EQ(resources.FileOf("Levels/3"), std::filesystem::path("/tmp/elsewhere/3.txt"));
    // An empty part of the path would start it anew from the file system's root.
    EXPECT_FALSE(resources.LoadText("Levels/" + std::string(TESSERA_SOURCE_ASSETS) + "/levels/1"));
}

// Look-ups are remembered, so the same path asked again after the folders change, or of another
// game's resources on the same thread, must still come from that game's folders.
TEST(Resources, AResourceAskedAgainFollowsTheFoldersOfItsAsker) {
    Resources first("/games/one"), second("/games/two");
    EXPECT_EQ(first.FileOf("Levels/7"), std::filesystem::path("/games/one/levels/7.txt"));
    EXPECT_EQ(second.FileOf("Levels/7"), std::filesystem::path("/games/two/levels/7.txt"));
    // Asking the first again after the second catches a memory that goes by the path alone: it
    // would answer with /games/two here.
    EXPECT_EQ(first.FileOf("Levels/7"), std::filesystem::path("/games/one/levels/7.txt"));
    first.SetLevelFolder("/drafts");
    EXPECT_EQ(first.FileOf("Levels/7"), std::filesystem::path("/drafts/7.txt"));
    EXPECT_EQ(first.FileOf("Texts/Help"), std::filesystem::path("/games/one/texts/Help.txt"));
    first.SetLevelFolder("");
    EXPECT_EQ(first.FileOf("Levels/7"), std::filesystem::path("/games/one/levels/7.txt"));
}

TEST(App, OpensOnlyWebAddresses) {
    App app;
    std::string opened;
    app.SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(app.OpenURL("https://example.org/tessera"));
    EXPECT_EQ(opened, "https://example.org/tessera");
    // An https start is not enough: the third address is refused for what follows it.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/;rm -rf", "ftp://x"})
        EXPECT_FALSE(app.OpenURL(bad)) << bad;
    // Still the first address, so none of the refused ones reached the opener.
    EXPECT_EQ(opened, "https://example.org/tessera");
}

TEST(App, SaysWhetherThePageOpened) {
    App app;
    EXPECT_FALSE(app.OpenURL("https://example.org/tessera")) << "no browser, no page";
    app.SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.OpenURL("https://example.org/tessera")) << "the browser did not start";
    app.SetUrlOpener([](const std::string&) { return true; });
    EXPECT_FALSE(app.OpenURL("")) << "no address set";
    EXPECT_TRUE(app.OpenURL("https://example.org/tessera"));
}

/// Runs the test in another time zone, as a player who travelled or whose clock changed to summer
/// time; POSIX zone rules need no zone database.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv gave.
        if (const char* was = std::getenv("TZ")) previous_ = was;
        Set(zone);
    }
    // A variable that was not set before is removed again, since an empty TZ does not mean the
    // same as none.
    ~InTimeZone() { Set(previous_ ? previous_->c_str() : nullptr); }
    // Without tzset, conversions such as localtime_r may go on using the zone read earlier.
    static void Set(const char* zone) {
        if (zone) ::setenv("TZ", zone, 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(App, TimeTextIsUtcAndReadsBackAcrossTimeZones) {
    App app;
    const auto fixed = std::chrono::system_clock::from_time_t(1766489464);  // some December afternoon
    app.SetClock([=] { return fixed; });
    std::string text;
    {
        // POSIX counts offsets westward, so JST-9 is nine hours ahead of UTC; local time would
        // read 20:31:04 here, not 11:31:04.
        InTimeZone tokyo("JST-9");
        text = app.NowText();
    }
    EXPECT_EQ(text, "2025-12-23T11:31:04Z");
    std::chrono::system_clock::time_point back;
    for (const char* zone : {"JST-9", "EST5EDT", "UTC0"}) {
        InTimeZone there(zone);
        ASSERT_TRUE(App::ParseTimeText(text, back)) << zone;
        EXPECT_EQ(back, fixed) << zone;
    }
}

TEST(App, TimeTextsOfEarlierVersionsAreLocalTimeAsBefore) {
    InTimeZone tokyo("JST-9");
    std::chrono::system_clock::time_point back;
    // Without a Z the text is local: 20:31:04 less nine hours is 11:31:04 UTC, the instant of the
    // test above.
    ASSERT_TRUE(App::ParseTimeText("2025-12-23T20:31:04", back));
    EXPECT_EQ(back, std::chrono::system_clock::from_time_t(1766489464));
}

TEST(App, TimeTextsThatAreNotTimesTheClockHoldsAreRefused) {
    std::chrono::system_clock::time_point back;
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-12-23 11:31:04", "2026-12-23T11:31:04ZZ",
                            "2026-12-23T11:31:04+01:00", "2026-02-30T00:00:00Z", "2026-12-23T24:00:00Z",
                            // beyond what the clock's nanoseconds hold, either way
                            "9999-12-31T23:59:59Z", "9999-12-31T23:59:59", "1000-01-01T00:00:00Z",
                            "1600-06-01T00:00:00", "2262-04-12T00:00:00Z", "-999-01-01T00:00:00Z"})
        EXPECT_FALSE(App::ParseTimeText(bad, back)) << bad;
    ASSERT_TRUE(App::ParseTimeText("1970-01-01T00:00:00Z", back));
    EXPECT_EQ(back.time_since_epoch().count(), 0);
    // Signed 64-bit nanoseconds reach about 292 years either side of 1970, ending during
    // 2262-04-11 and 1677-09-21, so these two are the outermost midnights that fit.
    EXPECT_TRUE(App::ParseTimeText("2262-04-11T00:00:00Z", back));
    EXPECT_TRUE(App::ParseTimeText("1677-09-22T00:00:00Z", back));
}

}  // namespace
}  // namespace tessera
