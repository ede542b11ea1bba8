/*
 * Plays scenario commands on an engine that is stepped by hand, and answers questions about the
 * game's state. Commands act as a player would: presses and keys are queued as input events and
 * frames of fixed length are run so the game takes them up. `Board` is the exception and sets the
 * pieces directly. Most commands return an empty string when they worked and otherwise a sentence
 * saying why not. The scene has to be built by Start before the commands that need a level or a
 * map, and argument shapes are expected to have been checked when the scenario was read.
 */
#include "tools/scenario_game.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <system_error>

#include "level/level_manager.h"
#include "board/square.h"
#include "items/item.h"
#include "level/ai.h"
#include "level/boost_icon.h"
#include "kit/windows.h"
#include "map/map_camera.h"
#include "map/map_level.h"
#include "platform/time.h"
#include "platform/adverts.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/render_to_png.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "platform/widget.h"
#include "profile/init_script.h"
#include "scene/game_scene.h"
#include "scene/sound_bank.h"
#include "tools/scenario.h"
#include "tools/scenario_board.h"

namespace tessera {

namespace {

// Both limits are seconds of the frame clock, not of the wall. The message in Settle spells out
// 60.
constexpr double kSettleLimit = 60;
constexpr double kOpenLimit = 30;

std::filesystem::path MakeTempFolder() {
    // mkdtemp writes the folder's real name over the X's, inside this string, and so needs a
    // buffer it may change. On failure the result is an empty path, which the constructor and
    // destructor of ScenarioGame treat as having no folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessera-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Null while no level controller exists, so callers test it before use.
LevelManager* Level() { return LevelManager::THIS; }

MapLevel* FindMarker(int level) {
    // Entries of the object list may be null, and inactive objects are passed over, so a marker
    // that is hidden counts as not there.
    for (GameObject* o : Engine::Get().scene().objects())
        if (MapLevel* marker = o && o->activeInHierarchy() ? o->GetComponent<MapLevel>() : nullptr;
            marker && marker->Number == level)
            return marker;
    return nullptr;
}

// The reverse of what ScenarioGame::Board sets up: a piece placed from "3h" reads back as
// Horizontal with the value 3. A missing cell and one that takes no piece both give NoPieceCell.
BoardToken TokenOf(const Square* cell) {
    using K = BoardToken::Kind;
    if (!cell || !cell->CanGoInto()) return {K::NoPieceCell, 0};
    const Item* piece = cell->item.get();
    if (!piece) return {K::Empty, 0};
    switch (piece->currentType) {
        case ItemsTypes::NONE: return {K::Plain, piece->COLOR};
        case ItemsTypes::HORIZONTAL_STRIPPED: return {K::Horizontal, piece->COLOR};
        case ItemsTypes::VERTICAL_STRIPPED: return {K::Vertical, piece->COLOR};
        case ItemsTypes::PACKAGE: return {K::Package, piece->COLOR};
        case ItemsTypes::BOMB: return {K::Bomb, 0};
        // Ingredients carry a colour offset by a base. Board adds it and this takes it off, so I2
        // is stored as base + 2 and read as 2.
        case ItemsTypes::INGREDIENT: return {K::Ingredient, piece->COLOR - kIngredientColorBase};
    }
    // A type the switch does not name reads as an empty cell.
    return {K::Empty, 0};
}

std::string Number(double v) {
    // to_string writes six decimals: 2.5 becomes "2.500000" and is cut to "2.5"; 3 becomes
    // "3.000000", then "3.", then "3". The dot stops the trimming, so the zeros of 100 are kept.
    // Anything finer than six decimals is lost.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string TargetName(Target t) {
    switch (t) {
        case Target::SCORE: return "SCORE";
        case Target::COLLECT: return "COLLECT";
        case Target::INGREDIENT: return "INGREDIENT";
        case Target::BLOCKS: return "BLOCKS";
    }
    return "?";
}

/// What a headless run needs of the game's start-up: the sprites' sizes (nothing is drawn) and the
/// game scene. Sound is left out: nobody hears a scenario, and synthesising it would cost seconds.
/// The component `T` of the first active object named `name` that has one.
template <class T>
T* FirstActive(const std::string& name) {
    // An object that has the name but not the component does not end the search; a later one of
    // the same name may have it.
    for (GameObject* o : Engine::Get().scene().objects())
        if (o && !o->destroyed() && o->name == name && o->activeInHierarchy())
            if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

/// What every headless game of a run reads from its asset folder. A run plays many games from the
/// same files (the sim thousands), so each folder's sprites and font are read once.
struct HeadlessAssets {
    // The folder the other members were read from; empty before the first game.
    std::filesystem::path root;
    SpriteLibrary sprites;
    uint64_t fontInstalledAt = 0;  ///< TextMeasuresSet() right after the font was installed; 0: never
    /// The sound bank's effects by name: listing them builds every patch of the bank.
    std::vector<std::string> clipNames = SoundBankClipNames();
};

void PrepareHeadlessGame(Engine& engine) {
    // One record for the whole process, changed without a lock, so games must not be prepared from
    // two threads at once.
    static HeadlessAssets read;
    const std::filesystem::path& root = engine.config().assetRoot;
    // A new folder drops the sprites and also forgets the font, because the font is read from the
    // same folder.
    if (read.root != root || read.root.empty()) {
        read.root = root;
        read.sprites = {};
        read.fontInstalledAt = 0;
        std::vector<std::string> errors;
        read.sprites.LoadFolder(root / "sprites", errors);
    }
    // Copied, not moved, so that the next game finds the sprites still here.
    engine.sprites() = read.sprites;
    // Silent stand-ins for every effect, so a run can tell what sounded without synthesising it.
    for (const std::string& name : read.clipNames) engine.clips().Add({name, 44100, {0.0f}});
    engine.clips().ExpectMissingClips();
    // Labels wrap as they do on screen; without the font they wrap by an estimate. The measure
    // installed stays until something else sets one.
    if (read.fontInstalledAt == 0 || read.fontInstalledAt != TextMeasuresSet()) {
        std::string fontError;
        InstallFontMetrics(root, fontError);
        // Read after the install, so that the count includes it; read before, the next game would
        // install the font again.
        read.fontInstalledAt = TextMeasuresSet();
    }
    RegisterGameScene(engine.scene());
}

}  // namespace

// Passes no back end, for a game without a window.
ScenarioGame::ScenarioGame(std::filesystem::path assetRoot, int width, int height, std::filesystem::path dataDir,
                           Profile profile)
    : ScenarioGame(std::move(assetRoot), nullptr, width, height, std::move(dataDir), profile) {}

// Uses the caller's back end and keeps the profile in memory: the folder stays empty and none is
// made.
ScenarioGame::ScenarioGame(std::filesystem::path assetRoot, std::unique_ptr<Backend> backend, int width, int height)
    : ScenarioGame(std::move(assetRoot), std::move(backend), width, height, {}, Profile::Memory) {}

ScenarioGame::ScenarioGame(std::filesystem::path assetRoot, std::unique_ptr<Backend> backend, int width, int height,
                           std::filesystem::path dataDir, Profile profile)
    : dataDir_(dataDir) {
    // A folder given by the caller is used as it is and is still there afterwards.
    if (dataDir_.empty() && profile == Profile::TemporaryFolder) {
        dataDir_ = MakeTempFolder();
        ownsDataDir_ = true;  // only a folder made here is ever removed
    }
    EngineConfig config;
    config.assetRoot = std::move(assetRoot);
    config.screenWidth = width;
    config.screenHeight = height;
    config.dataDir = dataDir_;
    // Scenarios and the shots that reach a window through them press the developer keys.
    config.developer = true;
    engine_ = std::make_unique<Engine>(config, std::move(backend));
    // Needs the engine to exist, since it reads the engine's clock and sets the one of its app.
    FollowFrameClock();
    PrepareHeadlessGame(*engine_);
}

// Takes an engine that is already prepared: PrepareHeadlessGame is not called here, so its
// sprites, clips and scenes are the caller's work.
ScenarioGame::ScenarioGame(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) { FollowFrameClock(); }

void ScenarioGame::FollowFrameClock() {
    // The wall clock runs with the frame clock from the whole second the run began in, so the
    // life countdown sees the same time pass on every run of a scenario.
    const auto began = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The clock holds the engine itself and not this object. It must not be called once the engine
    // is gone.
    const Engine* engine = engine_.get();
    engine_->app().SetClock([began, engine] {
        // If the run began at 12:00:07.8, `began` is 12:00:07, and after 2.5 seconds of frames the
        // game is told 12:00:09.5. Unscaled time is used, so a change of the game's time scale
        // does not bend the clock.
        return began + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(engine->time().unscaledTime));
    });
}

ScenarioGame::~ScenarioGame() {
    // The engine goes first, so that nothing it does while closing meets a folder already removed.
    engine_.reset();
    std::error_code ignored;
    // The overload with an error code does not throw on a file error, which a destructor must not
    // let out. An empty path means no folder was made, and there is nothing to remove.
    if (ownsDataDir_ && !dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

void ScenarioGame::Frames(int count) {
    // Each step has the same length however long it really took, which keeps runs repeatable.
    for (int i = 0; i < count; ++i) engine_->Frame(kFixedFrame);
}

template <class F>
bool ScenarioGame::RunUntil(F done, double seconds) {
    // `done` is asked before each frame, so a condition that already holds costs no frame. It is
    // asked once more after the last one.
    for (double t = 0; t <= seconds; t += kFixedFrame) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

void ScenarioGame::Seed(uint64_t seed) { engine_->random().Seed(seed); }

ScenarioGame::Result ScenarioGame::Store(const std::string& entry) {
    // Splits at the first '=' as CheckStore does. An entry without one must not get here.
    const size_t eq = entry.find('=');
    const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
    KeyValueStore& store = engine_->store();
    double number = 0;
    // The opening quote is enough to go by, as CheckStore has made sure of the closing one.
    if (value.size() >= 2 && value.front() == '"') store.SetString(key, value.substr(1, value.size() - 2));
    else if (ParseScenarioNumber(value, number) && value.find('.') != std::string::npos) store.SetFloat(key, float(number));
    else if (number < -2147483648.0 || number > 2147483647.0)
        return "the value of " + Excerpt(key) + " does not fit a whole number";
    else store.SetInt(key, int32_t(number));
    return "";
}

ScenarioGame::Result ScenarioGame::Levels(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error code an unreadable path does not throw but counts as no folder.
    if (!std::filesystem::is_directory(folder, ec)) return "there is no level folder " + folder.string();
    engine_->resources().SetLevelFolder(folder);
    return "";
}

ScenarioGame::Result ScenarioGame::Start() {
    engine_->scene().BuildSceneNow(kGameScene);
    started_ = true;
    // One frame runs before the level controller is looked for.
    Frames(1);
    return Level() ? "" : "the game scene has no level controller";
}

// Each event gets a frame of its own, so the game sees the press, the drag and the release one
// after the other. A tap takes two frames, a drag three, and the release lies where the drag
// ended.
void ScenarioGame::PressAt(Vec2 screen, std::optional<Vec2> dragTo) {
    engine_->input().Queue({InputEvent::Type::PointerDown, screen});
    Frames(1);
    Vec2 release = screen;
    if (dragTo) {
        engine_->input().Queue({InputEvent::Type::PointerMove, *dragTo});
        Frames(1);
        release = *dragTo;
    }
    engine_->input().Queue({InputEvent::Type::PointerUp, release});
    Frames(1);
}

ScenarioGame::Result ScenarioGame::Marker(int level) {
    MapLevel* marker = FindMarker(level);
    if (!marker) return "the map shows no marker of level " + std::to_string(level);
    const Camera* camera = Camera::main();
    if (!camera) return "there is no camera to see the map through";
    // As a player would, the map is scrolled to the marker first: it may be off the screen or
    // under the top bar.
    if (auto* mapCamera = camera->gameObject().GetComponent<MapCamera>(); mapCamera && mapCamera->isActiveAndEnabled()) {
        mapCamera->SetPosition(marker->transform().position().xy());
        // The marker's screen point is worked out after this frame, from where the camera then
        // stands. Taken before the scroll, it would be the old place and the press would miss.
        Frames(1);
    }
    Vec3 at = camera->WorldToScreenPoint(marker->transform().position());
    PressAt({at.x, at.y});
    return "";
}

ScenarioGame::Result ScenarioGame::Open(int level) {
    // Marker only presses; whether the press had an effect is seen below, by the window opening.
    if (Result r = Marker(level); !r.empty()) return "level " + std::to_string(level) + " cannot be opened: " + r;
    if (!RunUntil([] { return IsWindowOpen(kCanvasGlobal, "MenuPlay"); }, 2)) {
        // Looked up again to tell a locked marker from a window that stayed shut for another
        // reason.
        MapLevel* marker = FindMarker(level);
        std::string why = marker && marker->IsLocked ? "its marker is locked" : "MenuPlay did not open";
        return "level " + std::to_string(level) + " cannot be opened: " + why;
    }
    // The window takes presses once it has popped in.
    Frames(30);
    // Tested before Play is pressed, so that a lack of lives gets its own message and not a wait
    // of kOpenLimit seconds.
    if (InitScript::Lifes < 1) return "level " + std::to_string(level) + " cannot be opened: the player has no life to spend";
    if (Result r = Click("CanvasGlobal/MenuPlay/Image/Play"); !r.empty()) return r;
    if (!RunUntil([] { return Level() && Level()->gameStatus() == GameState::Playing; }, kOpenLimit))
        return "level " + std::to_string(level) + " did not reach Playing (state " +
               std::string(GameStateName(Level()->gameStatus())) + ")";
    return "";
}

ScenarioGame::Result ScenarioGame::Click(const std::string& path) {
    // Three things are told apart, each with its own message: no such object, an object that is no
    // button, and a button with no point on the screen. The press then goes through the input
    // queue and does not call the button.
    GameObject* target = GameObject::Find(path);
    if (!target) return "there is no open " + Excerpt(path);
    if (!target->GetComponent<Button>()) return Excerpt(path) + " is not a button";
    auto at = ScreenPointOf(*target);
    if (!at) return Excerpt(path) + " is not on the screen";
    PressAt(*at);
    return "";
}

// The type is written tessera::Key because inside the class the plain name means this method.
// Press and release fall in separate frames.
void ScenarioGame::Key(tessera::Key key) {
    engine_->input().Queue({InputEvent::Type::KeyDown, {}, 0, key});
    Frames(1);
    engine_->input().Queue({InputEvent::Type::KeyUp, {}, 0, key});
    Frames(1);
}

// Rounds to the nearest whole number of frames; a wait shorter than half a frame runs none.
void ScenarioGame::Wait(double seconds) { Frames(int(seconds / kFixedFrame + 0.5)); }

ScenarioGame::Result ScenarioGame::Shot(const std::filesystem::path& file) {
    std::string error;
    // Draws the last frame the engine recorded and runs no new one, so the picture shows the state
    // after the latest command.
    if (!RenderToPng(engine_->lastFrame(), engine_->screenWidth(), engine_->screenHeight(), file, error,
                     engine_->config().assetRoot))
        return error;
    return "";
}

ScenarioGame::Result ScenarioGame::Settle() {
    LevelManager* level = Level();
    if (!level) return "there is no level to settle";
    auto still = [level] {
        // At rest means all three: dragging is allowed again, nothing is falling and nothing is
        // being destroyed.
        return !level->DragBlocked() && level->IsAllItemsFallDown() && level->IsAllDestoyFinished();
    };
    for (double t = 0; t < kSettleLimit; t += kFixedFrame) {
        if (still()) {
            // One quiet look is not enough, because a removal can start the next fall. The board
            // counts as settled only if it is still quiet after two more frames. These are not
            // added to `t`, so the limit bounds the loop's own steps and not the exact time.
            Frames(2);  // removals of this frame, and the frame after them
            if (still()) return "";
        }
        Frames(1);
    }
    return "the board did not come to rest within 60 seconds";
}

ScenarioGame::Result ScenarioGame::Advert(const std::string& outcome) {
    // Only the local service can be told an outcome; any other makes the cast null.
    auto* ads = dynamic_cast<LocalAdverts*>(&AdvertService::Get());
    if (!ads) return "the game shows real adverts, whose outcome a scenario cannot choose";
    // Set on every call, so a later `finish`, `skip` or `fail` makes adverts ready again after
    // `unready`.
    ads->neverReady = outcome == "unready";
    if (outcome == "finish") ads->Script(AdvertResult::Finished);
    else if (outcome == "skip") ads->Script(AdvertResult::Skipped);
    else if (outcome == "fail") ads->Script(AdvertResult::Failed);
    return "";
}

// Works in three passes: check the whole block, replace the pieces, then give them their kinds.
// The first pass changes nothing, so a refused block leaves the board as it was.
ScenarioGame::Result ScenarioGame::Board(const std::vector<std::vector<std::string>>& rows) {
    LevelManager* level = Level();
    if (!level || level->squaresArray.empty()) return "board needs a level on the screen: open one first";
    const std::string shape = std::to_string(level->maxRows) + " rows of " + std::to_string(level->maxCols);
    if (int(rows.size()) != level->maxRows) return "the board has " + shape + " cells, the block gives " + std::to_string(rows.size()) + " rows";
    // The Ref is looked at again after the frame below, in case the piece has gone by then.
    struct Placed {
        Ref<Item> piece;
        BoardToken token;
    };
    std::vector<Placed> placed;
    for (int r = 0; r < level->maxRows; ++r) {
        // Comes before the inner loop, which indexes the row by the level's columns.
        if (int(rows[size_t(r)].size()) != level->maxCols)
            return "row " + std::to_string(r) + " has " + std::to_string(rows[size_t(r)].size()) + " tokens, the board has " + shape;
        for (int c = 0; c < level->maxCols; ++c) {
            // Read without a test: CheckBoardRows has refused bad tokens while the scenario was
            // parsed.
            const BoardToken token = *ParseBoardToken(rows[size_t(r)][size_t(c)]);
            const Square* cell = level->GetSquare(c, r);
            const bool holdsPieces = cell && cell->CanGoInto();
            const std::string at = std::to_string(c) + " " + std::to_string(r);
            // On a cell that holds no piece both '#' and '.' are accepted; on one that can hold a
            // piece '#' is refused below.
            if (!holdsPieces && token.kind != BoardToken::Kind::NoPieceCell && token.kind != BoardToken::Kind::Empty)
                return "cell " + at + " holds no piece by nature: write # or . there";
            if (holdsPieces && token.kind == BoardToken::Kind::NoPieceCell)
                return "cell " + at + " can hold a piece: write . for an empty one";
        }
    }
    for (int r = 0; r < level->maxRows; ++r)
        for (int c = 0; c < level->maxCols; ++c) {
            Square* cell = level->GetSquare(c, r);
            if (Item* old = cell->item.get()) {
                GameObject::Destroy(&old->gameObject());
                // Cleared by hand, so that the cell is empty when GenItem fills it or when the
                // token leaves it so.
                cell->item = nullptr;
            }
            const BoardToken token = *ParseBoardToken(rows[size_t(r)][size_t(c)]);
            if (token.kind == BoardToken::Kind::Empty || token.kind == BoardToken::Kind::NoPieceCell) continue;
            placed.push_back({cell->GenItem(false), token});
        }
    Frames(1);  // first activation: each piece draws a colour of its own; the block decides it
    for (const Placed& p : placed) {
        Item* piece = p.piece.get();
        if (!piece) continue;
        using K = BoardToken::Kind;
        ItemsTypes type = ItemsTypes::NONE;
        // Right as it stands for plain, striped and package pieces, where the token's value is the
        // colour: "3h" gives colour 3. Bombs and ingredients replace it below.
        int32_t color = p.token.value;
        switch (p.token.kind) {
            case K::Horizontal: type = ItemsTypes::HORIZONTAL_STRIPPED; break;
            case K::Vertical: type = ItemsTypes::VERTICAL_STRIPPED; break;
            case K::Package: type = ItemsTypes::PACKAGE; break;
            case K::Bomb:
                type = ItemsTypes::BOMB;
                color = kBombColor;
                break;
            case K::Ingredient:
                type = ItemsTypes::INGREDIENT;
                color = kIngredientColorBase + p.token.value;
                break;
            default: break;
        }
        piece->COLOR = color;
        piece->currentType = piece->debugType = type;
        piece->nextType = ItemsTypes::NONE;
        // Comes after the colour and the types, so that the picture is chosen from the new values.
        piece->ShowKindSprite();
        // As a piece in play stands: its appear clip over (which tells it it has appeared), idle,
        // and on its cell.
        if (piece->anim) piece->anim->SkipToEnd();
    }
    return "";
}

ScenarioGame::Result ScenarioGame::PieceScreenPoint(int col, int row, Vec2& at) { return PieceScreenPointOf(col, row, at); }

// `at` is written only on success. Success also proves that a level and a main camera exist, which
// Swap relies on.
std::string PieceScreenPointOf(int col, int row, Vec2& at) {
    LevelManager* level = Level();
    const Square* cell = level ? level->GetSquare(col, row) : nullptr;
    if (!cell) return "there is no cell " + std::to_string(col) + " " + std::to_string(row);
    const Item* piece = cell->item.get();
    if (!piece) return "there is no piece at " + std::to_string(col) + " " + std::to_string(row);
    const Camera* camera = Camera::main();
    if (!camera) return "there is no camera";
    Vec3 p = camera->WorldToScreenPoint(piece->transform().position());
    at = {p.x, p.y};
    return "";
}

ScenarioGame::Result ScenarioGame::Swap(int col, int row, const std::string& direction) {
    Vec2 at;
    if (Result r = PieceScreenPoint(col, row, at); !r.empty()) return r;
    // One cell's width in screen pixels, used for up and down as well. With a width of 1.2 units
    // and 100 pixels a unit, a swap to the right drags from x 300 to x 420.
    const float step = Level()->squareWidth * Camera::main()->PixelsPerUnit();
    Vec2 to = at;
    if (direction == "left") to.x -= step;
    else if (direction == "right") to.x += step;
    else if (direction == "up") to.y += step;  // screen y grows upwards, like the world's
    else to.y -= step;
    PressAt(at, to);
    return "";
}

ScenarioGame::Result ScenarioGame::Tap(int col, int row) {
    Vec2 at;
    if (Result r = PieceScreenPoint(col, row, at); !r.empty()) return r;
    PressAt(at);
    return "";
}

ScenarioGame::Result ScenarioGame::Boost(const std::string& name) {
    LevelManager* level = Level();
    if (level)
        for (const Ref<BoostIcon>& button : level->InGameBoosts)
            if (button && button->gameObject().activeInHierarchy() && BoostTypeName(button->type) == name) {
                auto at = ScreenPointOf(button->gameObject());
                // A button off the screen ends in the same message as one that is not there.
                if (!at) break;
                PressAt(*at);
                return "";
            }
    return "the level screen shows no boost button " + Excerpt(name);
}

std::optional<std::string> ScenarioGame::Query(const std::vector<std::string>& what, std::string& error) {
    return QueryGame(*engine_, what, error);
}

// Answers as text, which `print` shows and `expect` compares. The words that need no level come
// first; the rest stand behind the test for a level controller. Arguments are indexed without a
// size test, so the caller must have checked how many there are.
std::optional<std::string> QueryGame(Engine& engine, const std::vector<std::string>& what, std::string& error) {
    const std::string& w = what[0];
    KeyValueStore& store = engine.store();
    if (w == "key") {
        const std::string& key = what[1];
        // A key that was never stored reads as "0" and is no error.
        if (!store.HasKey(key)) return std::string("0");
        // The default is a text no entry is expected to hold, so getting it back means the key
        // holds a number and not a text.
        std::string text = store.GetString(key, "\x01");
        if (text != "\x01") return text;
        float f = store.GetFloat(key);
        // A value with a fraction is printed by Number, 2.5 as "2.5"; a whole one is asked for
        // again as an integer.
        return float(int32_t(f)) == f ? std::to_string(store.GetInt(key)) : Number(f);
    }
    if (w == "window") {
        // A window that does not exist reads as closed, so a misspelt name raises no error here.
        GameObject* window = FindWindowAnywhere(what[1]);
        return std::string(window && window->activeInHierarchy() ? "open" : "closed");
    }
    if (w == "text") {
        Text* label = FirstActive<Text>(what[1]);
        // A notice's words lie on a child over its plate: its name reads them too.
        for (GameObject* o : Engine::Get().scene().objects())
            if (!label && o && !o->destroyed() && o->name == what[1] && o->activeInHierarchy())
                label = o->GetComponentInChildren<Text>();
        if (!label) {
            error = "no open label is named " + Excerpt(what[1]);
            return std::nullopt;
        }
        return label->text;
    }
    if (w == "sprite") {
        // Stays null when the object is found but shows no picture, which reads as "none" and not
        // as an error.
        const Sprite* shown = nullptr;
        if (auto* renderer = FirstActive<SpriteRenderer>(what[1])) shown = renderer->sprite;
        else if (auto* image = FirstActive<Image>(what[1])) shown = image->sprite;
        else {
            error = "nothing open that shows a picture is named " + Excerpt(what[1]);
            return std::nullopt;
        }
        return shown ? shown->name : std::string("none");
    }
    if (w == "played") {
        // Plays are counted only by the silent device; with any other the answer is 0.
        const auto* silent = dynamic_cast<const SilentAudioDevice*>(&engine.audio());
        return std::to_string(silent ? silent->PlayCount(what[1]) : 0);
    }
    if (w == "lifes") return std::to_string(InitScript::Lifes);
    if (w == "gems") return std::to_string(InitScript::Gems);
    LevelManager* level = Level();
    // Without a level an unknown word ends here too, with this message and not the last one.
    if (!level) {
        error = "there is no level controller: put start before this";
        return std::nullopt;
    }
    if (w == "state") return std::string(GameStateName(level->gameStatus()));
    if (w == "score") return std::to_string(LevelManager::Score);
    if (w == "limit") return std::to_string(level->Limit);
    if (w == "moves") return std::to_string(level->moveID);
    if (w == "stars") return std::to_string(level->stars);
    if (w == "target") return TargetName(level->target);
    if (w == "blocks") return std::to_string(level->TargetBlocks());
    if (w == "collect1") return std::to_string(level->ingrCountTarget[0]);
    if (w == "collect2") return std::to_string(level->ingrCountTarget[1]);
    if (w == "hint") {
        // The first move of the board as it stands, as the hint finder would find it.
        auto move = FindHintMove(AI::Snapshot(*level), AI::ColourCount());
        if (!move) return std::string("none");
        // Indexed by the move's direction, so the order must follow that enum's values. An answer
        // reads like the arguments of `swap`, for example "3 4 left".
        static constexpr const char* kDirections[] = {"up", "down", "left", "right"};
        return std::to_string(move->mover().col) + " " + std::to_string(move->mover().row) + " " +
               kDirections[int(move->direction)];
    }
    if (w == "cell") {
        // stoi throws on a word that is no number, so both must have been checked before.
        const Square* cell = level->GetSquare(std::stoi(what[1]), std::stoi(what[2]));
        if (!cell) {
            error = "there is no cell " + what[1] + " " + what[2];
            return std::nullopt;
        }
        return FormatBoardToken(TokenOf(cell));
    }
    if (w == "board") {
        // One line per row, with blanks between tokens and no newline after the last. It is the
        // notation of a `board` block, so a printed board can be put back into a scenario.
        std::string rows;
        for (int r = 0; r < level->maxRows; ++r) {
            for (int c = 0; c < level->maxCols; ++c)
                rows += (c ? " " : "") + FormatBoardToken(TokenOf(level->GetSquare(c, r)));
            if (r + 1 < level->maxRows) rows += "\n";
        }
        return rows;
    }
    error = QuoteExcerpt(w) + " cannot be asked";
    return std::nullopt;
}

// Finds where to press without pressing. Unlike QueryGame it checks the shape of its words itself,
// and a `piece` whose cell lies outside the largest board falls through to the last message.
std::optional<Vec2> PressPointOf(const std::vector<std::string>& what, std::string& error) {
    if (const auto cell = what.size() == 3 && what[0] == "piece" ? ScenarioCell(what[1], what[2]) : std::nullopt) {
        Vec2 at;
        error = PieceScreenPointOf(cell->first, cell->second, at);
        if (error.empty()) return at;
        return std::nullopt;
    }
    if (what.size() == 2 && what[0] == "marker") {
        // Fits an int, as the range ends at kMaxLevelNumber. The map is not scrolled as Marker
        // does, so the point can lie off the screen.
        const std::optional<int> level = ScenarioWholeNumber(what[1], 1, kMaxLevelNumber);
        MapLevel* marker = level ? FindMarker(*level) : nullptr;
        const Camera* camera = Camera::main();
        if (marker && camera) return camera->WorldToScreenPoint(marker->transform().position()).xy();
        error = "the map shows no marker " + Excerpt(what[1]);
        return std::nullopt;
    }
    if (what.size() == 2 && what[0] == "button") {
        GameObject* target = GameObject::Find(what[1]);
        // A missing object, one that is no button and one off the screen share a single message
        // here, while Click tells them apart.
        if (auto at = target && target->GetComponent<Button>() ? ScreenPointOf(*target) : std::nullopt) return at;
        error = "there is no button on the screen at " + Excerpt(what[1]);
        return std::nullopt;
    }
    error = "a press point is piece C R, marker N or button PATH";
    return std::nullopt;
}

}  // namespace tessera
