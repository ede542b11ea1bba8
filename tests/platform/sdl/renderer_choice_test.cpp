#include "platform/sdl/renderer_choice.h"

#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

std::vector<std::string> Described(const std::vector<RendererCandidate>& candidates) {
    std::vector<std::string> names;
    for (const RendererCandidate& c : candidates) names.push_back(c.Describe());
    return names;
}

TEST(RendererChoice, TheNamedDriverFirstThenSdlsOrderWithOpenGlTriedWithoutShadersThenWith) {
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
    for (const Case& c : cases)
        EXPECT_EQ(Described(RendererCandidates(drivers, c.named)), c.order) << (c.named ? c.named : "none named");
    EXPECT_EQ(Described(RendererCandidates({"direct3d11", "software"}, nullptr)),
              (std::vector<std::string>{"direct3d11", "software"}));
}

TEST(RendererChoice, ARendererThatDrawsPassesTheTestFrameAndIsLeftCleared) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 80, 16, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(DrawsTestFrame(renderer.get()));
    SDL_RenderFlush(renderer.get());
    const auto* first = static_cast<const Uint8*>(target->pixels);
    EXPECT_EQ(first[0] + first[1] + first[2], 0) << "the test frame is not left on the screen";
}

}  // namespace
}  // namespace tessera
