#pragma once
// One game driven by a scenario: a headless engine with its own empty store in a temporary folder,
// and the player's hands (presses, drags, keys) and eyes (what print and expect ask).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace tessera {

class Backend;
class Engine;
class GameObject;

class ScenarioGame {
public:
    /// Each answer of these is "" when it worked, else one sentence saying why not.
    using Result = std::string;

    /// Where the game keeps its profile when no data folder is given.
    enum class Profile { TemporaryFolder, Memory };

    /// A game on a screen of `width` x `height` pixels (what `shot` renders; scenarios keep 9:16),
    /// keeping its profile in `dataDir`, or, when none is given, in a temporary folder of its own
    /// or only in memory (many short games that nobody resumes).
    explicit ScenarioGame(std::filesystem::path assetRoot, int width = 720, int height = 1280,
                          std::filesystem::path dataDir = {}, Profile profile = Profile::TemporaryFolder);
    /// The same game, with its profile in memory, on a back end of the caller's (a test's, which
    /// sees what the game draws and asks of it).
    ScenarioGame(std::filesystem::path assetRoot, std::unique_ptr<Backend> backend, int width = 720, int height = 1280);
    /// Plays a game made and prepared elsewhere (the one in a real window), on the same fixed
    /// clock; its profile stays where its engine keeps it.
    explicit ScenarioGame(std::unique_ptr<Engine> engine);
    ~ScenarioGame();
    ScenarioGame(const ScenarioGame&) = delete;
    ScenarioGame& operator=(const ScenarioGame&) = delete;

    Engine& engine() { return *engine_; }
    bool started() const { return started_; }

    Result Start();
    void Seed(uint64_t seed);
    Result Store(const std::string& entry);
    Result Levels(const std::filesystem::path& folder);

    Result Marker(int level);
    Result Open(int level);
    Result Board(const std::vector<std::vector<std::string>>& rows);
    Result Swap(int col, int row, const std::string& direction);
    Result Tap(int col, int row);
    Result Boost(const std::string& name);
    Result Click(const std::string& path);
    void Key(Key key);
    void Wait(double seconds);
    Result Settle();
    /// Writes the frame last drawn as a PNG, rendered offscreen.
    Result Shot(const std::filesystem::path& file);
    /// How the next advert the stand-in shows ends: "finish", "skip" or "fail"; or "unready": none
    /// is ready until the next call.
    Result Advert(const std::string& outcome);

    /// The answer to `what` (state, score, cell C R, window NAME, ...), or none with `error` set.
    std::optional<std::string> Query(const std::vector<std::string>& what, std::string& error);

private:
    ScenarioGame(std::filesystem::path assetRoot, std::unique_ptr<Backend> backend, int width, int height,
                 std::filesystem::path dataDir, Profile profile);
    void FollowFrameClock();
    void Frames(int count);
    /// Runs frames until `done` holds or `seconds` of frame clock pass; false on the time-out.
    template <class F>
    bool RunUntil(F done, double seconds);
    void PressAt(Vec2 screen, std::optional<Vec2> dragTo = std::nullopt);
    Result PieceScreenPoint(int col, int row, Vec2& at);

    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;  ///< a temporary folder, removed with the game
    std::unique_ptr<Engine> engine_;
    bool started_ = false;
};

/// The answer to a scenario's `what` about the game `engine` runs (one of the headless runs or the
/// live game in a window), or none with `error` set.
std::optional<std::string> QueryGame(Engine& engine, const std::vector<std::string>& what, std::string& error);

/// Where on the screen (pixels, y up) a player presses for `what`: "piece C R", "marker N" (as the
/// map shows it now) or "button PATH"; none with `error` set.
std::optional<Vec2> PressPointOf(const std::vector<std::string>& what, std::string& error);

/// Where the piece at column `col`, row `row` is on the screen; "" or why there is none.
std::string PieceScreenPointOf(int col, int row, Vec2& at);

}  // namespace tessera
