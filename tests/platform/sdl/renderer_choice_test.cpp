/*
 * Checks how the renderer for a window is picked and how the pick is kept between runs.
 * RendererCandidates turns SDL's driver names, the player's choice and the remembered description
 * into an ordered list, which is tested as plain data. RememberRenderer and RememberedRenderer
 * carry one description through a small text file in a scratch folder, with the log captured to
 * see what is said about a bad file. OpenDrawingRenderer is then run on a real window, where the
 * file written by one opening steers the next.
 */
#include "platform/sdl/renderer_choice.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

// Flattens candidates to their descriptions, so order and content are compared in one step and a
// failure prints readable names.
std::vector<std::string> Described(const std::vector<RendererCandidate>& candidates) {
    std::vector<std::string> names;
    for (const RendererCandidate& c : candidates) names.push_back(c.Describe());
    return names;
}

TEST(RendererChoice, TheNamedDriverFirstThenSdlsOrderWithOpenGlTriedWithoutShadersThenWith) {
    // Three drivers give four candidates, because "opengl" is listed twice, once for each way of
    // drawing.
    const std::vector<std::string> drivers{"opengl", "opengles2", "software"};
    struct Case {
        const char* named;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {nullptr, {"opengl (fixed pipeline)", "opengl (shaders)", "opengles2", "software"}},
        {"", {"opengl (fixed pipeline)", "opengl (shaders)", "opengles2", "software"}},
        {"software", {"software", "opengl (fixed pipeline)", "opengl (shaders)", "opengles2"}},
        // SDL reads the name without regard to case.
        {"OpenGLES2", {"opengles2", "opengl (fixed pipeline)", "opengl (shaders)", "software"}},
        // A driver this SDL does not have changes nothing.
        {"metal", {"opengl (fixed pipeline)", "opengl (shaders)", "opengles2", "software"}},
    };
    // A null name cannot be streamed as text, hence the substitute in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(Described(RendererCandidates(drivers, c.named)), c.order) << (c.named ? c.named : "none named");
    EXPECT_EQ(Described(RendererCandidates({"direct3d11", "software"}, nullptr)),
              (std::vector<std::string>{"direct3d11", "software"}));
}

TEST(RendererChoice, TheRendererThatDrewLastTimeIsTriedFirstAfterTheNamedDriver) {
    const std::vector<std::string> drivers{"opengl", "opengles2", "software"};
    // The two inputs are of different kinds: named is a driver name, which may stand for two
    // candidates, while remembered must equal one candidate's whole description.
    struct Case {
        const char* named;
        const char* remembered;
        std::vector<std::string> order;
    };
    // The named driver outranks the memory, and the memory reorders within it. With "opengl" named
    // and "opengl (shaders)" remembered, the shader candidate moves ahead of its twin; with
    // "software" remembered instead, both OpenGL candidates stay in front and software comes
    // third, before opengles2.
    const Case cases[] = {
        {nullptr, "opengl (shaders)", {"opengl (shaders)", "opengl (fixed pipeline)", "opengles2", "software"}},
        {nullptr, "software", {"software", "opengl (fixed pipeline)", "opengl (shaders)", "opengles2"}},
        {"opengles2", "software", {"opengles2", "software", "opengl (fixed pipeline)", "opengl (shaders)"}},
        // The player's driver stays first, and nothing is tried twice.
        {"opengles2", "opengles2", {"opengles2", "opengl (fixed pipeline)", "opengl (shaders)", "software"}},
        {"opengl", "opengl (shaders)", {"opengl (shaders)", "opengl (fixed pipeline)", "opengles2", "software"}},
        {"opengl", "software", {"opengl (fixed pipeline)", "opengl (shaders)", "software", "opengles2"}},
        // A description of no candidate (a driver this SDL lacks, a bare driver name) changes nothing.
        {nullptr, "metal", {"opengl (fixed pipeline)", "opengl (shaders)", "opengles2", "software"}},
        {nullptr, "opengl", {"opengl (fixed pipeline)", "opengl (shaders)", "opengles2", "software"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Described(RendererCandidates(drivers, c.named, c.remembered)), c.order)
            << (c.named ? c.named : "none named") << ", " << c.remembered << " remembered";
}

// Gives each test its own memory file path and collects log lines in place of the usual sink. The
// file does not exist until a test or the code under test writes it.
class RendererMemoryTest : public ScratchTest {
protected:
    RendererMemoryTest() { previousSink = SetLogSink([this](const std::string& line) { logged.push_back(line); }); }
    // The sink holds a pointer to this fixture, so it has to be replaced before the members it
    // appends to are gone.
    ~RendererMemoryTest() override { SetLogSink(previousSink); }
    // Binary mode keeps "\r\n" and NUL bytes exactly as given. The temporary stream closes at the
    // end of the statement, so the text is on disk before the next read.
    void Write(const std::string& text) { std::ofstream(memory, std::ios::binary) << text; }
    const std::filesystem::path memory = scratch / "renderer.txt";
    std::vector<std::string> logged;
    std::function<void(const std::string&)> previousSink;
};

TEST_F(RendererMemoryTest, OnlyARendererThisSdlHasIsTakenFromTheFileAndAnythingElseIsSaid) {
    const std::vector<std::string> drivers{"opengl", "software"};
    EXPECT_EQ(RememberedRenderer(memory, drivers), "");
    EXPECT_TRUE(logged.empty()) << "a first run has no memory, and that is no fault";

    // The text is a std::string and not a C string because one case holds a NUL byte in the
    // middle.
    struct Case {
        std::string text;
        std::string remembered;  ///< empty: ignored, with a line on the log that names the file
    };
    // Accepted is one full candidate description with at most one newline after it. A carriage
    // return, a second line, a bare "opengl" or 300 extra newlines each make the whole text count
    // as nothing. The NUL case passes its length, 10, since the text would otherwise end after
    // "soft".
    const Case cases[] = {
        {"opengl (shaders)\n", "opengl (shaders)"},
        {"opengl (fixed pipeline)\n", "opengl (fixed pipeline)"},
        {"software", "software"},
        {"", ""},
        {"\n", ""},
        {"opengles2\n", ""},  // this SDL has no such driver (any more)
        {"opengl\n", ""},
        {"software\nsoftware\n", ""},
        {"opengl (shaders)\r\n", ""},
        {std::string("soft\0ware\n", 10), ""},
        {std::string(300, 'x'), ""},
        {"software" + std::string(300, '\n'), ""},
    };
    for (const Case& c : cases) {
        Write(c.text);
        logged.clear();
        EXPECT_EQ(RememberedRenderer(memory, drivers), c.remembered) << c.text;
        if (c.remembered.empty()) {
            // Exactly one line is wanted, and it must start with the path: rfind with position 0
            // matches at the beginning or not at all. The size is asserted first because the next
            // line indexes the vector.
            ASSERT_EQ(logged.size(), 1u) << c.text;
            EXPECT_EQ(logged[0].rfind(memory.string() + ":", 0), 0u) << logged[0];
        } else {
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty vector.
            EXPECT_TRUE(logged.empty()) << logged.front();
        }
    }

    // The last case left a file under this name, which must go before a folder can take its place.
    std::filesystem::remove(memory);
    std::filesystem::create_directory(memory);
    logged.clear();
    EXPECT_EQ(RememberedRenderer(memory, drivers), "");
    ASSERT_EQ(logged.size(), 1u) << "a folder in the file's place";
    EXPECT_NE(logged[0].find("is a folder"), std::string::npos) << logged[0];
}

TEST_F(RendererMemoryTest, WhatIsRememberedIsReadBackAndAFileThatCannotBeWrittenIsSaid) {
    // The second call must replace the first text. Had it been appended, the file would hold two
    // lines and be ignored when read.
    RememberRenderer(memory, "opengl (fixed pipeline)");
    RememberRenderer(memory, "opengl (shaders)");
    EXPECT_EQ(RememberedRenderer(memory, {"opengl"}), "opengl (shaders)");
    EXPECT_TRUE(logged.empty()) << logged.front();
    // Counts the entries of the scratch folder: the memory file alone, so a helper file left over
    // from writing would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), 1) << "nothing is left beside it";

    // The parent folder is missing, so the file cannot be created; the failure shows up as a log
    // line and not as an error to the caller.
    const std::filesystem::path nowhere = scratch / "no such folder" / "renderer.txt";
    RememberRenderer(nowhere, "software");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind(nowhere.string() + ":", 0), 0u) << logged[0];
}

/// A window of SDL's offscreen video driver, which draws with no display.
class RendererChoiceWindowTest : public RendererMemoryTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    // Runs even when an assertion in SetUp failed, so the window may be null. It is destroyed
    // before the video subsystem that owns it is shut down.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    /// The renderer chosen for the window, opened and closed again.
    std::string Choose() {
        std::string chosen, error;
        // A window can have one renderer at a time, so the one opened here is destroyed before
        // Choose returns; otherwise a second call on the same window would fail.
        SDL_Renderer* renderer = OpenDrawingRenderer(window, memory, chosen, error);
        EXPECT_NE(renderer, nullptr) << error;
        if (renderer) SDL_DestroyRenderer(renderer);
        return chosen;
    }
    SDL_Window* window = nullptr;
};

TEST_F(RendererChoiceWindowTest, TheRendererThatDrewIsTriedFirstNextTime) {
    const std::string first = Choose();
    std::stringstream kept;
    kept << std::ifstream(memory).rdbuf();
    EXPECT_EQ(kept.str(), first + "\n");
    // The software renderer comes last in SDL's order; remembered, it is tried first (and draws).
    Write("software\n");
    // Drops what the first opening logged, as it may have passed over renderers that did not draw.
    logged.clear();
    EXPECT_EQ(Choose(), "software");
    for (const std::string& line : logged) EXPECT_EQ(line.find("did not draw"), std::string::npos) << line;
    EXPECT_EQ(RememberedRenderer(memory, {"software"}), "software");
}

TEST(RendererChoice, ARendererThatDrawsPassesTheTestFrameAndIsLeftCleared) {
    // Declared before the renderer so that it is destroyed after it: the software renderer draws
    // straight into this surface's pixels.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 80, 16, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(DrawsTestFrame(renderer.get()));
    // SDL may queue drawing commands; flushing carries them out so that the surface can be read
    // directly.
    SDL_RenderFlush(renderer.get());
    const auto* first = static_cast<const Uint8*>(target->pixels);
    // In RGBA32 the first three bytes are red, green and blue, so a sum of 0 means the top left
    // pixel is black.
    EXPECT_EQ(first[0] + first[1] + first[2], 0) << "the test frame is not left on the screen";
}

}  // namespace
}  // namespace tessera
