#include "tools/sim_game.h"

#include <chrono>
#include <cstdio>

#include "level/level_manager.h"
#include "kit/windows.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/time.h"
#include "platform/engine.h"
#include "tools/scenario_game.h"
#include "tools/sim_invariants.h"

namespace tessera {

namespace {

/// Game seconds a board may take to come to rest after a move.
constexpr double kRestLimit = 60;
/// Game seconds a won level's closing sequence may take after the last move. It fires every special
/// piece left one by one, a second or more each, and those set off more: over the shipped levels the
/// median is 13 s, one game in a thousand passes 35 s and a few pass 60 s. A sequence that runs this
/// long has stopped, not merely grown.
constexpr double kWinSequenceLimit = 180;
/// On a time level the clock runs while a player looks for a move; the bot takes as long as a quick
/// player before each move there. (On a move level the wait would change nothing but the time the
/// run takes.)
constexpr double kThinkSecondsOnTimeLevel = 1.5;
/// Moves after which a game is stopped as one that does not end: twice what the longest level allows,
/// 999 moves, or 999 seconds with its bonus time, spent a pause of the bot's a move.
constexpr int kMostMoves =
    2 * int(double(kMaxLimit) * (1 + LevelManager::kTimeBonusLimits) / kThinkSecondsOnTimeLevel);
/// Mixed into the game's seed for the bot's own draws, which must not shift the game's.
constexpr uint64_t kBotStream = 0x9e3779b97f4a7c15ull;

bool Still(const LevelManager& level) {
    return level.gameStatus() == GameState::Playing && !level.DragBlocked() && level.IsAllItemsFallDown() &&
           level.IsAllDestoyFinished();
}

std::string ReachedLevelEntry(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount=1", level - 1);
    return key;
}

/// Drives one game frame by frame and keeps what the result needs.
class SimPlayer {
public:
    SimPlayer(ScenarioGame& game, LevelManager& level, SimGameResult& result)
        : game_(game), level_(level), result_(result) {}

    enum class Ending { None, Won, Lost, Broken };

    /// Runs frames until the bot may move, the level ends or the board hangs.
    Ending WaitForTurn(std::vector<SimMove>& moves) {
        const double think = level_.limitType == LIMIT::TIME ? kThinkSecondsOnTimeLevel : 0;
        double stillFor = 0;
        for (double waited = 0;; waited += kFixedFrame) {
            if (Ending ending = LevelEnding(); ending != Ending::None) return ending;
            stillFor = Still(level_) ? stillFor + kFixedFrame : 0;
            if (stillFor > think && !(moves = AcceptedSwaps(level_)).empty()) return Ending::None;
            if (winning()) {
                if (waited > kWinSequenceLimit) {
                    result_.violation = "the win sequence did not end within 180 seconds";
                    return Ending::Broken;
                }
            } else if (waited > kRestLimit) {
                result_.violation = Still(level_) ? "the board has no swap the game keeps and is not reshuffled"
                                                  : "the board did not come to rest within 60 seconds";
                return Ending::Broken;
            }
            Frame();
        }
    }

    void Frame() {
        game_.engine().Frame(kFixedFrame);
        if (!goalMet_ && level_.gameStatus() == GameState::PreWinAnimations) {
            goalMet_ = true;
            result_.leftOnWin = level_.Limit;
        }
    }

private:
    bool winning() const { return level_.gameStatus() == GameState::PreWinAnimations; }

    Ending LevelEnding() {
        if (WinWindowOpen()) return Ending::Won;
        const GameState state = level_.gameStatus();
        // The bot declines the continue offer: the game is lost the moment it is made.
        if (state == GameState::PreFailed || state == GameState::GameOver) return Ending::Lost;
        if (state == GameState::Map) {
            result_.violation = "the level was given up: every reshuffle left the board without a move";
            return Ending::Broken;
        }
        return Ending::None;
    }

    /// The window a won level opens. It lives as long as the game, so it is found by name once
    /// rather than every frame, which was a good part of the bot's own cost.
    bool WinWindowOpen() {
        if (!winWindow_) winWindow_ = FindWindow(kCanvasGlobal, "MenuComplete");
        const GameObject* window = winWindow_.get();
        return window && window->activeInHierarchy();
    }

    ScenarioGame& game_;
    LevelManager& level_;
    SimGameResult& result_;
    bool goalMet_ = false;
    Ref<GameObject> winWindow_;
};

std::string CheckAll(Engine& engine, LevelManager& level) {
    for (std::string broken : {CheckPiecesAndCells(level), CheckCounters(level), CheckRoutineOwners(engine),
                               CheckHint(level)})
        if (!broken.empty()) return broken;
    return "";
}

}  // namespace

SimGameResult PlaySimGame(const SimGameSetup& setup) {
    const auto began = std::chrono::steady_clock::now();
    SimGameResult result;
    {
        ScenarioGame game(setup.assetRoot, 720, 1280, {}, ScenarioGame::Profile::Memory);
        game.Seed(setup.seed);
        if (setup.level > 1) game.Store(ReachedLevelEntry(setup.level));
        std::string problem = setup.levels.empty() ? "" : game.Levels(setup.levels);
        if (problem.empty()) problem = game.Start();
        if (problem.empty()) problem = game.Open(setup.level);
        LevelManager* level = LevelManager::THIS;
        if (!problem.empty() || !level) {
            result.violation = problem.empty() ? "the game has no level controller" : problem;
        } else {
            Random random(setup.seed ^ kBotStream);
            SimPlayer player(game, *level, result);
            std::vector<SimMove> moves;
            for (;;) {
                const SimPlayer::Ending ending = player.WaitForTurn(moves);
                if (ending == SimPlayer::Ending::Won) {
                    result.won = true;
                    result.stars = level->stars;
                }
                if (ending != SimPlayer::Ending::None) break;
                if (result.moves.size() == kMostMoves) {
                    result.violation = "the level did not end after " + std::to_string(kMostMoves) + " moves";
                    break;
                }
                if (setup.checkInvariants)
                    if (result.violation = CheckAll(game.engine(), *level); !result.violation.empty()) break;
                const SimMove& move = ChooseMove(setup.policy, *level, moves, random);
                result.moves.push_back(move);
                game.Swap(move.col, move.row, move.direction);
            }
            result.score = LevelManager::Score;
            result.movesMade = level->moveID;
            if (!result.won) result.leftOnWin = 0;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace tessera
