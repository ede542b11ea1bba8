#include <gtest/gtest.h>

#include <chrono>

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
    resources.SetLevelFolder("/tmp/elsewhere");
    EXPECT_EQ(resources.FileOf("Levels/3"), std::filesystem::path("/tmp/elsewhere/3.txt"));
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
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/;rm -rf", "ftp://x"})
        EXPECT_FALSE(app.OpenURL(bad)) << bad;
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

TEST(App, LocalTimeTextReadsBack) {
    App app;
    auto fixed = std::chrono::system_clock::from_time_t(1766489464);  // some December afternoon
    app.SetClock([=] { return fixed; });
    std::string text = app.LocalNowText();
    EXPECT_EQ(text.size(), 19u);
    std::chrono::system_clock::time_point back;
    ASSERT_TRUE(App::ParseLocalTime(text, back));
    EXPECT_EQ(back, fixed);
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-12-23 11:31:04", "2026-12-23T11:31:04Z"})
        EXPECT_FALSE(App::ParseLocalTime(bad, back)) << bad;
}

}  // namespace
}  // namespace tessera
