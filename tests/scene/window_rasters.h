#pragma once
// A back end for scene tests that keeps sprite rasters as a live window does, made on workers, and
// notes the sprites a frame drew from a picture not their own or had to make a picture for anew.
// The workers finish before each frame: a sprite a frame misses was not asked for in time.
#include <functional>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/sdl_test_support.h"
#include "platform/sdl/sprite_rasters.h"
#include "platform/sprite.h"

namespace tessera::testing {

class WindowRasters : public Backend {
public:
    /// Only the sprites `watched` picks are drawn and checked, and only while it is set.
    std::function<bool(const DrawCommand&)> watched;
    /// Watched sprites drawn on the screen.
    int drawn = 0;
    /// The names of the watched sprites that were not ready when a frame drew them.
    std::set<std::string> missed;

    WindowRasters() { UseOffscreenDrivers(); }
    void PumpEvents(Engine&) override {}
    double Now() override { return 0; }
    void PrepareSprite(const Sprite& sprite, Vec2 shownPixels, PrepareRoom room) override {
        if (room == PrepareRoom::WithinBudget) rasters_.PrepareWithinBudget(sprite, shownPixels);
        else rasters_.Prepare(sprite, shownPixels);
    }
    void Present(const DrawList& frame) override {
        const Engine& engine = Engine::Get();
        const float width = float(engine.screenWidth()), height = float(engine.screenHeight());
        rasters_.FinishPending();
        rasters_.BeginFrame(engine.screenWidth(), engine.screenHeight());
        for (const DrawCommand& c : frame.commands()) {
            if (!c.sprite || !watched || !watched(c)) continue;
            const bool onScreen = c.center.x + c.size.x / 2 > 0 && c.center.x - c.size.x / 2 < width &&
                                  c.center.y + c.size.y / 2 > 0 && c.center.y - c.size.y / 2 < height;
            if (!onScreen || c.color.a <= 0) continue;
            ++drawn;
            const size_t kept = rasters_.size();
            const int notOwn = rasters_.notFinal();
            rasters_.Get(*c.sprite, SettledWholeSize(c));
            if (rasters_.size() > kept || rasters_.notFinal() > notOwn) missed.insert(c.sprite->name);
        }
        rasters_.EndFrame();
    }
    /// The missed names, each after a space; empty when none was missed.
    std::string Missed() const {
        std::string names;
        for (const std::string& name : missed) names += " " + name;
        return names;
    }

private:
    SurfacePtr target_{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(target_.get())};
    SpriteRasters rasters_{renderer_.get(), 2};
};

}  // namespace tessera::testing
