#include "platform/sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

// What the game makes of an SVG's text: its size, or the sentence that refuses it.
TEST(ReadSvgSize, GivesTheRootsSizeOrSaysWhyNot) {
    const struct {
        std::string_view text;
        Vec2 size;
        std::string reason;
    } cases[] = {
        {R"(<svg width="40" height="30"><path d="M0 0"/></svg>)", {40, 30}, ""},
        {R"(<?xml version="1.0"?><!-- a <note> --><svg viewBox="0 0 12 8"><g><rect/></g></svg>)", {12, 8}, ""},
        {R"(<svg width="40px" height="30px"><g	id="a"></g ></svg>)", {40, 30}, ""},
        {"<!DOCTYPE svg><svg\nwidth=\"5\"\theight=\"6\"></svg>", {5, 6}, ""},
        {"<svg width='5' height='6'><!---->x</svg>", {5, 6}, ""},
        {"<g></g>", {}, "no <svg> element"},
        {"<svg width=\"5\" height=\"6\"", {}, "unterminated <svg> tag"},
        {R"(<svg width="5" height="6"><!-- open</svg>)", {}, "unterminated comment"},
        {R"(<svg width="5" height="6"><g></svg>)", {}, "closing tag </svg> does not match"},
        {R"(<svg width="5" height="6"></>)", {}, "closing tag </> does not match"},
        {R"(<svg width="5" height="6"><g>)", {}, "element <g> is never closed"},
        {R"(<svg width="5" height="6"><path d="M0 0"</svg>)", {}, "element <path> is never closed"},
        {R"(<svg width="5" height="6"></svg><)", {}, "unterminated tag"},
        {R"(<svg width="5em" height="6em"></svg>)", {}, "the <svg> element gives no width and height"},
    };
    for (const auto& c : cases) {
        Vec2 size;
        std::string reason;
        EXPECT_EQ(ReadSvgSize(c.text, size, reason), c.reason.empty()) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
        if (c.reason.empty()) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
}

// The folder gives a sprite for every readable .svg file, named by the file without its extension,
// and one line naming each file it refuses, in the files' order.
TEST(SpriteLibrary, LoadsEverySvgOfTheFolderAndNamesTheBrokenOnes) {
    const fs::path folder = fs::temp_directory_path() / ("tessera-sprites-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "nested.svg");
    const std::string good = R"(<svg width="20" height="10"></svg>)";
    for (const char* name : {"gem.svg", "a.b.svg", "..svg", ".svg", "gem.svgz", "gem.SVG", "notes.txt"})
        std::ofstream(folder / name) << good;
    std::ofstream(folder / "broken.svg") << "<svg width=\"1\" height=\"1\"><g></svg>";
    std::ofstream(folder / "empty.svg");

    SpriteLibrary sprites;
    std::vector<std::string> errors;
    sprites.LoadFolder(folder, errors);
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites.all()) {
        names.push_back(name);
        EXPECT_EQ(sprite.file, folder / (name + ".svg"));
        EXPECT_EQ(sprite.pixelSize, Vec2(20, 10));
    }
    EXPECT_EQ(names, (std::vector<std::string>{".", "a.b", "gem"}));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          (folder / "broken.svg").string() + ": closing tag </svg> does not match",
                          (folder / "empty.svg").string() + ": no <svg> element",
                          (folder / "nested.svg").string() + ": cannot be read: it is a folder",
                      }));

    errors.clear();
    SpriteLibrary none;
    none.LoadFolder(folder / "missing", errors);
    EXPECT_TRUE(none.all().empty());
    EXPECT_EQ(errors, std::vector<std::string>{(folder / "missing").string() + ": sprite folder not found"});
    fs::remove_all(folder);
}

// A sprite asked by name is the library's own: a copy answers with its own sprites (the engine of
// every headless game starts from a copy of one read library), an added sprite replaces the one of
// its name, and a name the library lacks finds nothing.
TEST(SpriteLibrary, FindsItsOwnSpritesByNameAfterCopiesAndAdditions) {
    SpriteLibrary copy;
    {
        SpriteLibrary read;
        read.Add("gem", {10, 10});
        read.Add("star", {20, 5});
        copy = read;
        SpriteLibrary copied(read);
        read.Add("gem", {30, 30});
        ASSERT_TRUE(copied.Get("star"));
        EXPECT_EQ(copied.Get("star"), &copied.all().at("star"));
        EXPECT_EQ(copied.Get("gem")->pixelSize, Vec2(10, 10));
        EXPECT_EQ(read.Get("gem")->pixelSize, Vec2(30, 30));
        EXPECT_EQ(read.Get("gem"), &read.all().at("gem"));
    }
    // The library copied from is gone: what the copy hands out must be its own.
    ASSERT_TRUE(copy.Get("gem"));
    EXPECT_EQ(copy.Get("gem"), &copy.all().at("gem"));
    EXPECT_EQ(copy.Get("gem")->pixelSize, Vec2(10, 10));
    EXPECT_EQ(copy.Get("star")->name, "star");
    EXPECT_EQ(copy.Get("stars"), nullptr);
    EXPECT_EQ(copy.Get(""), nullptr);
    SpriteLibrary moved(std::move(copy));
    EXPECT_EQ(moved.Get("star"), &moved.all().at("star"));
    copy = moved;
    EXPECT_EQ(copy.Get("star"), &copy.all().at("star"));
}

}  // namespace
}  // namespace tessera
