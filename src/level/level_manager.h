#pragma once
// The level controller: the one object of the game scene that owns the level being played, its
// board (settings, cells and what the pieces share, see board/board.h), the score, the goals, the
// boosts and the level's states. The header is organised in sections, each naming the files of
// src/level its operations live in.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/boost_type.h"
#include "board/game_state.h"
#include "board/item_types.h"
#include "board/level_file.h"
#include "items/combine.h"
#include "level/piece_selection.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace tessera {

class BoostIcon;
class GameObject;
class Item;
class Square;
struct Sprite;

class LevelManager : public Behaviour, public Board {
public:
    // ---- The controller (level_manager.cpp) -----------------------------------------------------

    /// The controller of the game scene, from its first activation until it is destroyed; nullptr
    /// otherwise.
    static inline LevelManager* THIS = nullptr;
    /// The same controller under the second name the game's rules give it: kept in step with THIS,
    /// though nothing in the game reads it.
    static inline LevelManager* Instance = nullptr;

    /// Becomes THIS and Instance, and starts listening to its board.
    void Awake() override;
    /// Stops being THIS and Instance.
    void OnDestroy() override;

    // ---- Level loading (level_manager.cpp) ------------------------------------------------------

    /// Loads the level the player chose (the store entry "OpenLevel"; missing or 0 means level 1)
    /// into the level fields. False when its file is missing or invalid: the level must not start,
    /// and LastLoadError() says why.
    bool LoadLevel();
    /// Loads the level file of `level` ("Levels/<level>"). False, with the reason logged and kept in
    /// LastLoadError(), when the file is missing, not text, stops at a line it cannot read, or
    /// holds a level the game cannot play; the lines before a failing one keep their effect.
    bool LoadDataFromLocal(int32_t level);
    /// Why the last load failed, naming the file and the line ("Levels/7: line 12: ..."); empty
    /// after a load that worked.
    const std::string& LastLoadError() const { return levelLoadError; }

    // ---- Field construction (field.cpp, field_entry.cpp, field_obstacles.cpp) --------------------

    /// Scene data: the cell template (a sprite renderer with the first chequer sprite, and Square).
    std::string squarePrefab;
    /// Scene data: the second background sprite of the chequer pattern.
    const Sprite* squareSprite1 = nullptr;
    /// Scene data: outline pieces: straight edge, inner corner, outer corner.
    const Sprite* outline1 = nullptr;
    const Sprite* outline2 = nullptr;  ///< inner corner
    const Sprite* outline3 = nullptr;  ///< outer corner

    /// Parent of every cell, piece and outline of the level; carries the entry animation and
    /// GameFieldAnim.
    Ref<GameObject> GameField;

    /// Builds every cell of the loaded level under GameField and starts the entry animation.
    void GenerateLevel();
    /// Builds the cell (col, row); `chessColor` picks the second chequer sprite.
    void CreateSquare(int col, int row, bool chessColor);
    /// Draws the border of the playable area: the board's edge and the edges of holes.
    void GenerateOutline();
    /// The outline pieces of one cell, as seen from the side `zRot` stands for (0 left, 90 bottom,
    /// 180 right, 270 top) when the cell lies on that edge of the board.
    void SetOutline(int col, int row, float zRot);
    /// A new straight outline piece on `square`, at its centre.
    GameObject* CreateOutline(Square& square);
    /// Slides the field in from kFieldSlideDistance to the right of `pos` (z unused) and starts
    /// play when it has settled.
    void AnimateField(Vec3 pos);
    /// How far right of its place the field starts its entry slide, world units.
    static constexpr float kFieldSlideDistance = 15;

    // ---- Obstacles: building them (field_obstacles.cpp), paying for them (board_events.cpp) ------

    /// Scene data: the template of a block layer.
    std::string blockPrefab;
    /// Scene data: the templates of the obstacles by kind.
    std::string wireBlockPrefab;
    std::string solidBlockPrefab;        ///< see wireBlockPrefab
    std::string undesroyableBlockPrefab;  ///< see wireBlockPrefab
    std::string thrivingBlockPrefab;     ///< see wireBlockPrefab
    /// Scene data: sprite of the upper of two block layers.
    const Sprite* doubleBlock = nullptr;

    /// Points paid for a knocked-off layer, by kind.
    int32_t scoreForBlock = 100;
    int32_t scoreForWireBlock = 100;      ///< see scoreForBlock
    int32_t scoreForSolidBlock = 100;     ///< see scoreForBlock
    int32_t scoreForThrivingBlock = 100;  ///< see scoreForBlock

    /// Block layers still on the board: the quantity of the BLOCKS goal.
    int32_t targetBlocks = 0;
    /// Reads targetBlocks.
    int32_t TargetBlocks() const { return targetBlocks; }
    /// Writes targetBlocks.
    void TargetBlocks(int32_t value) { targetBlocks = value; }
    /// Set when a thriving block is hit; the cascade reads and clears it.
    bool thrivingBlockDestroyed = false;

    /// Puts an obstacle layer on the cell (col, row) whose object is `square`: with `type` NONE the
    /// kind the level file gives that cell, otherwise `type` itself. A thriving block takes the
    /// cell's piece away at once, unpaid.
    void CreateObstacles(int col, int row, GameObject* square, SquareTypes type);
    /// Adds one block layer on top of `square`'s layers.
    GameObject* AddBlockLayer(Square& square);

    // ---- Score and goals (destruction.cpp, targets.cpp, board_events.cpp) ------------------------

    /// Score of the level being played.
    static inline int32_t Score = 0;
    /// Points for each piece destroyed with scoring on.
    int32_t scoreForItem = 10;

    /// Pays `value` points for something destroyed at world position `pos`; `color` is the piece
    /// colour the pop-up is drawn in (0 for obstacles).
    void PopupScore(int value, Vec3 pos, int color);
    /// Counts a destroyed piece or block layer towards the level's goals, with a flying copy of it
    /// to the goal display.
    void CheckCollectedTarget(GameObject* object);
    /// The bonus time (timeBonusLeft) a level may gain, in multiples of its own limit. On a board
    /// that matches by itself, bonus pieces would otherwise add time faster than it runs and a
    /// level whose goal cannot be met would never end; no shipped level's play ever meets it.
    static constexpr int32_t kTimeBonusLimits = 10;
    /// Gives a level just loaded its bonus time: ten times its limit on a time level, none on a move level.
    void ResetTimeBonus();
    /// Adds up to `seconds` of the bonus time left to `Limit`.
    void AddTimeBonus(int32_t seconds) override;

    // ---- Destruction and cascades (destruction.cpp, cascade.cpp, level_manager.cpp) -------------

    /// Steps the breaths of breathingPieces.
    void FixedUpdate() override;

    /// Scene data: the stripe beam template, drawn horizontal and turned for columns.
    std::string stripesEffect;
    /// Scene data: the score pop-up template.
    std::string popupScore;
    /// Score pop-ups are shown; without them a destroyed piece still pays.
    bool showPopupScores = true;
    /// Pop-up outline colours by piece colour (the text colours are scoresColors).
    std::vector<Color> scoresColorsOutline;
    /// Praise words shown after a long chain; each hides itself when its animation ends.
    std::vector<Ref<GameObject>> gratzWords;

    /// Groups the runs of a cascade cycle and picks the special each group leaves.
    CombineManager combineManager;
    /// Destroy effects, reused: an effect is free while its object is off.
    static constexpr int kItemExplPoolSize = 20;
    /// The destroy effects, made once by CreateItemExplPool.
    std::array<Ref<GameObject>, kItemExplPoolSize> itemExplPool;

    /// Destroyed at the start of the next cascade cycle (ingredients at the bottom, recoloured
    /// pieces).
    ItemList destroyAnyway;
    /// Groups of the current cascade cycle.
    std::vector<ItemList> combinedItems;
    /// An ingredient is flying to the goal display.
    bool ingredientFly = false;

    /// Makes the destroy-effect pool; once, when the controller starts.
    void CreateItemExplPool();

    /// Every run of at least `matches` pieces, also kept in newCombines.
    const std::vector<ItemList>& GetMatches(FindSeparating separating = FindSeparating::NONE, int matches = 3);
    /// Starts the cascade.
    void FindMatches() override;
    /// Starts the cascade after a fifth of a second.
    Routine FindMatchDelay();
    /// Gives every piece of colour `p` the kind `nextType` (striped kinds: each its own direction).
    void SetTypeByColor(int p, ItemsTypes nextType);

    /// Two colour bombs swapped in column `col`: the whole board is swept from there both ways.
    void DestroyDoubleBomb(int col);
    /// Clears the board a column at a time from column `col`: rightwards for `step` +1 (starting
    /// at `col`), leftwards for -1 (starting left of it). The longer sweep starts the cascade.
    Routine DestroyDoubleBombSweep(int col, int step);
    /// The rightward sweep of DestroyDoubleBombSweep.
    Routine DestroyDoubleBombCor(int col) { return DestroyDoubleBombSweep(col, +1); }
    /// The leftward sweep of DestroyDoubleBombSweep.
    Routine DestroyDoubleBombCorBack(int col) { return DestroyDoubleBombSweep(col, -1); }
    /// Removes every plain piece: faded out without effects, or destroyed without score.
    void DestroyItems(bool withoutEffects);
    /// Shows the stripe beam over `obj`'s row (`horrizontal`) or column for a second.
    void StrippedShow(GameObject* obj, bool horrizontal) override;
    /// A free destroy effect of the pool, switched on; nullptr when all are in use.
    GameObject* GetExplFromPool() override;
    /// Ends the destroy effect `gm` after its lifetime, handing it back to the pool.
    Routine HideDelayed(Ref<GameObject> gm);
    /// No piece is still playing its destroy animation.
    bool IsAllDestoyFinished() const;

    /// The cascade: runs the board until it is still.
    Routine FallingDown();
    /// Creates pieces in empty cells; `falling` makes them drop in from above the board.
    void GenerateNewItems(bool falling);
    /// No piece is still falling onto its cell.
    bool IsAllItemsFallDown() const;
    /// An ingredient is still falling.
    bool IsIngredientFalling() const;
    /// Snaps every piece onto its cell.
    void CheckItemsPositions();
    /// End of a cascade: removes pieces that no cell holds any more.
    void RemoveStalePieces();
    /// End of a cascade: at most one plain piece next to a thriving block is overgrown.
    void SpreadThriving();

    /// Fills the board (normal mode) or, after a refill, recolours the new pieces (falling mode)
    /// until no run is left; a fill is also drawn again until the board has a move.
    Routine RegenMatches(bool onlyFalling);
    /// Gives the pieces of every ready run new colours until none is left.
    void RecolourReadyRuns();

    // ---- Ingredients and random picks (ingredients.cpp) ------------------------------------------

    /// Ingredients standing in the lowest cell of their column leave in the next cascade cycle.
    void CheckIngredient();
    /// The ingredients on the board of goal slot `slot` (0 or 1).
    ItemList GetIngredients(int slot) const override;
    /// Up to `count` different plain pieces, picked at random, that are not about to change kind.
    ItemList GetRandomItems(int count) const override;

    // ---- Level flow: states, map and level, input (level_flow.cpp, level_input.cpp) -------------

    /// An event without arguments, as the level's state events are.
    using GameStateEvents = Event<>;
    /// Raised each time the pieces of a level are about to be made: at the start and at every
    /// reshuffle.
    static inline GameStateEvents OnLevelLoaded;
    /// Raised at every press of the pointer during play.
    static inline GameStateEvents OnStartPlay;
    /// Named by the game's rules for windows and tutorials to hear; the game raises none of them.
    static inline GameStateEvents OnMapState, OnEnterGame, OnMenuPlay, OnMenuComplete, OnWin, OnLose;

    // What the level tells the player's profile, which lives above it and listens.
    /// Raised each time the state is set, with the new state, before the state's effect applies.
    static inline Event<GameState> OnGameStatusSet;
    /// Raised as a won level begins its win sequence.
    static inline GameStateEvents OnLevelWon;
    /// Raised when a board without a move ends the level: the life it cost is given back.
    static inline GameStateEvents OnLevelEndedWithoutMoves;
    /// Raised when the map comes back after a level, with the levels started since the app started.
    static inline Event<int32_t> OnBackOnMap;
    /// Raised as a level's screen replaces the map.
    static inline GameStateEvents OnLevelShown;
    /// Raised when one boost of that kind is used up.
    static inline Event<BoostType> OnBoostSpent;

    /// The level state (GameStatus); set it through gameStatus(value), which applies its effect.
    using Board::gameStatus;
    /// Stores the state, tells the profile (OnGameStatusSet), then applies the state's effect, every
    /// time it is set, also to the value it already has.
    void gameStatus(GameState value);
    /// Levels started since the app started.
    int32_t passLevelCounter = 0;
    /// Stars earned in this level.
    int32_t stars = 0;

    /// Scene data: the level screen.
    Ref<GameObject> Level;
    /// Scene data: the level map.
    Ref<GameObject> LevelsMap;
    /// Scene data: the boost buttons of the level screen; 0 shows in MOVES levels, 1 in TIME levels.
    std::vector<Ref<BoostIcon>> InGameBoosts;

    /// Resets the level, hides the map, reads the level file and opens the goals window.
    void PrepareGame();
    /// Builds the field and starts the level.
    void InitLevel();
    /// Run once the field of a level is built, while its entry slide begins: the level screen
    /// places the field's frame for it (scene data).
    std::function<void()> fieldBuilt;
    /// Shows the map and hides the level, or the reverse.
    void EnableMap(bool enable);
    /// Ends a level whose board keeps coming out of reshuffles without a move: the player is told,
    /// gets the life back and returns to the map.
    void EndLevelWithoutMoves();
    /// The state the pause window returns to: play, or a reshuffle it paused.
    GameState resumeState = GameState::Playing;
    /// The per-frame step: developer keys, the back key, presses and releases on pieces.
    void Update() override;
    /// Notes whether an app-wide window is open as the frame ends, so the next frame's back key
    /// closes that window rather than pausing the level.
    void LateUpdate() override;
    /// Starts the level flow on the map, once, when the scene data names the map and the level screen.
    void OnEnable() override;

    // ---- Goals, limits and stars (targets.cpp, win_sequence.cpp) --------------------------------

    /// Scene data: goal displays of the level screen (blocks; the two slots "Ingr1" and "Ingr2";
    /// score) and the three star effects.
    Ref<GameObject> blocksObject, ingrObject, scoreTargetObject;
    /// Scene data: the three star effects of the score bar.
    Ref<GameObject> star1Anim, star2Anim, star3Anim;
    /// Goal slot pictures: index = Ingredients value, or CollectItems value + 2.
    std::vector<const Sprite*> ingrediendSprites;

    /// The goal as the level began, after two slots of one kind were merged: what the level-failed
    /// window measures the player's progress against.
    std::array<int32_t, 2> goalCountsAtStart{};
    int32_t blockLayersAtStart = 0;
    /// Sets the goal displays for the level just built, and notes the goal as it begins.
    void InitTargets();
    /// Fills a goal display (the level screen's, or the pre-level window's): the panel of goal
    /// pieces `ingr` with its children "Ingr1" and "Ingr2" placed at `slotX`, the blocks panel when
    /// `blockLayers` are to be cleared, or the score panel. Two slots that want the same piece are
    /// merged into the first.
    void ShowGoalDisplay(GameObject* ingr, GameObject* blocks, GameObject* score, Vec2 slotX, int32_t blockLayers);
    /// Flies a copy of a collected piece or block to goal slot `slot`; the count drops at once.
    Routine StartAnimateIngredient(Ref<GameObject> flyingCopy, int slot);
    /// The clock of a TIME level: a second off the limit every second of play.
    Routine TimeTick();
    /// The win sequence, from PreWinAnimations to Win.
    Routine PreWinAnimationsCor();
    /// Stores the stars and the best score when they beat the stored ones, and flushes the store.
    void KeepStarsAndScore();
    /// Every special piece and ingredient on the board.
    ItemList GetAllExtaItems() const;
    /// The win and lose test, run after cascades, timer seconds and goal flights during play.
    void CheckWinLose();
    /// Every score pop-up: the stars earned and the score bar.
    void CheckStars();
    /// Fills the score bar to the share of the three-star score reached.
    void UpdateBar();

    // ---- Boosts (boosts.cpp) --------------------------------------------------------------------

    /// The button of the boost chosen during play, or none. Writing it through ActivatedBoost(v)
    /// applies the rules; only a cancel that must not spend writes the field itself.
    Ref<BoostIcon> activatedBoost;
    /// Reads activatedBoost.
    BoostIcon* ActivatedBoost() const { return activatedBoost.get(); }
    /// The chosen boost's kind; None when no boost is chosen.
    BoostType ActivatedBoostType() const;
    /// Chooses `boost` (locking the other level-screen buttons; extra moves and time apply at once)
    /// or, with nullptr, clears the choice, spending the boost when it was used during play.
    void ActivatedBoost(BoostIcon* boost);
    /// Pieces that a pre-level boost turns special when the level starts (0: not chosen).
    int32_t BoostColorfullBomb = 0;
    int32_t BoostPackage = 0;  ///< see BoostColorfullBomb
    int32_t BoostStriped = 0;  ///< see BoostColorfullBomb
    /// How many pieces the package and stripes boosts convert.
    static constexpr int32_t kPreBoostPieces = 5;
    /// What the extra moves and extra time boosts add: moves in a MOVES level, seconds in a TIME one.
    static constexpr int32_t kExtraMoves = 5;
    static constexpr int32_t kExtraSeconds = 30;  ///< see kExtraMoves

    /// Makes the level-screen boost buttons other than the chosen one take no press.
    void LockBoosts();
    /// Makes every level-screen boost button take presses again.
    void UnLockBoosts();
    /// The chosen tap boost acts on a pressed piece it can act on: true when it fired (the press
    /// then starts no drag).
    bool FireTapBoost(Item& piece);
    /// The hand boost is chosen: the next swap is accepted without a match and costs no move.
    bool IsHandBoostActive() const override;
    /// Clears the chosen boost after it was used (spent during play).
    void ClearActivatedBoost();
    /// Applies the pending pre-level boosts; the refill routine calls it once the board is free of
    /// matches.
    void SetPreBoosts();

    // ---- Hints (ai.cpp) -------------------------------------------------------------------------

    /// The cascade stops a hint from showing once it begins.
    void AllowHintDisplay(bool allow);
    /// Starts a hint search (the end of every cascade during play).
    void StartHintSearch();
    /// Whether the hint finder would find a move on the board as it stands.
    bool BoardHasAMove() const;
    /// Play or a reshuffle, the states in which the pause window may open.
    bool IsPausable() const {
        return GameStatus == GameState::Playing || GameStatus == GameState::RegenLevel;
    }

    // ---- Continue offer: what the profile's continue offer reads (profile/pre_failed.cpp) --------

    /// Gems one continue after failing costs (scene data).
    int32_t FailedCost = 0;
    /// What one continue after failing buys: moves in a MOVES level, seconds in a TIME level.
    int32_t ExtraFailedMoves = 5;
    int32_t ExtraFailedSecs = 30;  ///< see ExtraFailedMoves

private:
    /// Hears what the board's pieces and cells did (board_events.cpp), from Awake on.
    void ListenToBoard();
    void PieceRemovedFromBoard(const PieceRemoved& removed);
    void LayerRemovedFromBoard(Square& cell, SquareTypes kind);
    void SwapKept();
    void BombPairFired(const BombPair& pair);
    Event<const PieceRemoved&>::Subscription pieceRemoved_;
    Event<Square&, SquareTypes>::Subscription layerRemoved_;
    Event<>::Subscription swapKept_;
    Event<const BombPair&>::Subscription bombPairFired_;
    std::string levelLoadError;
    /// The world canvas score pop-ups go into: found by name once, not once per pop-up.
    GameObject* ScoreCanvas();
    Ref<GameObject> scoreCanvas_;

    // Level flow.
    bool flowStarted_ = false;
    bool windowWasOpen_ = false;
    PieceSelection selection_;
    RoutineHandle timeTick_;
    void ApplyStateEffect(GameState state);
    void EnterMap();
    void DeveloperKeys();
    void StartFlight(GameObject& from, const Sprite* sprite, float scale, int slot);
};

}  // namespace tessera
