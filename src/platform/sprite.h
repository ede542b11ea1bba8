#pragma once
// Sprites are SVG files in assets/sprites, named by file name without extension. 100 SVG pixels make
// one world unit; UI sprites are measured in pixels of the reference canvas.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphic.h"
#include "platform/math.h"

namespace tessera {

/// SVG pixels in one world unit: the scale between the art as drawn and the scene.
constexpr float kPixelsPerUnit = 100.0f;

/// A picture the game can show, known by name; the back end makes its raster at the size drawn.
struct Sprite {
    /// The file name without ".svg", which game code asks for.
    std::string name;
    /// The SVG file; empty for a sprite made in code.
    std::filesystem::path file;
    Vec2 pixelSize;  ///< the SVG's own width and height
    Vec2 size() const { return pixelSize / kPixelsPerUnit; }  ///< world units
};

/// Every sprite the game can show, read (sizes only) at start-up. Rasterising is the back end's job.
class SpriteLibrary {
public:
    SpriteLibrary() = default;
    /// A copy finds its own sprites: the index of names is made again for them.
    SpriteLibrary(const SpriteLibrary& other);
    SpriteLibrary& operator=(const SpriteLibrary& other);
    /// A move keeps the sprites where they are, and so the index too.
    SpriteLibrary(SpriteLibrary&&) = default;
    SpriteLibrary& operator=(SpriteLibrary&&) = default;

    /// Reads every .svg in `folder`. A file that is not a readable SVG with a size is an error that
    /// names the file; `errors` collects one line per bad file.
    void LoadFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);
    /// Adds a sprite without a file (tests, generated art).
    const Sprite& Add(std::string name, Vec2 pixelSize);
    /// The sprite, or nullptr (logged once per name) when there is none.
    const Sprite* Get(std::string_view name) const;
    /// Every sprite by name, for the gallery and the back end's checks.
    const std::map<std::string, Sprite, std::less<>>& all() const { return sprites_; }

private:
    /// Puts the sprite under `entry` into the index of names.
    void Index(const std::pair<const std::string, Sprite>& entry) { byName_[entry.first] = &entry.second; }

    std::map<std::string, Sprite, std::less<>> sprites_;
    /// The same sprites hashed by name, keys and values pointing into sprites_: game code asks for
    /// sprites by name over ten thousand times a game, and the tree compares ten names an ask.
    std::unordered_map<std::string_view, const Sprite*> byName_;
    mutable std::vector<std::string> reportedMissing_;
};

/// Reads the pixel size of an SVG document from its root element (width/height, else viewBox).
/// Returns false with a reason when the text is not a well-formed SVG document with a size.
bool ReadSvgSize(std::string_view text, Vec2& size, std::string& reason);

/// Shows a sprite in the world, sorted by layer, order and depth.
class SpriteRenderer : public Graphic {
public:
    /// The picture, owned by the sprite library; null draws nothing.
    const Sprite* sprite = nullptr;
    int sortingLayer = 0;  ///< index into SortingLayers
    /// The order within its layer; higher draws on top.
    int sortingOrder = 0;
    /// Mirrors the picture along its own axes.
    bool flipX = false, flipY = false;
    /// World size override; zero means the sprite's own size.
    Vec2 size;

    /// Shows the sprite of that name; an unknown name shows none (logged once).
    void SetSprite(std::string_view name);
    void EngineDraw(DrawList& out) const override;
};

/// Gives `object` a renderer showing the sprite `name` at sorting order `order`.
SpriteRenderer& AddSprite(GameObject& object, std::string_view name, int order);

/// Named sorting layers, drawn in the order they are listed.
struct SortingLayers {
    /// The index of layer `name`, drawing order; an unknown name is the first layer.
    static int IdOf(std::string_view name);
    /// The layers from back to front: "Default", "Effects", "UI".
    static const std::vector<std::string>& names();
};

}  // namespace tessera
