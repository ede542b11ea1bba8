#pragma once
// One piece on the board: a plain coloured piece, a striped piece, a package, a colour bomb or an
// ingredient. The piece and its cell point at each other; moves change both at once and the drawn
// position follows in the piece's routines.
#include <cstdint>
#include <string>
#include <vector>

#include "board/item_types.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace tessera {

class Animator;
class Board;
struct Combine;
class Square;
class SpriteRenderer;
struct Sprite;
struct TimeState;

/// The two striped sprites of one colour.
struct StripedItem {
    const Sprite* horizontal = nullptr;
    const Sprite* vertical = nullptr;
};

class Item : public Behaviour {
public:
    // ---- Model, colour and kind (item.cpp) ------------------------------------------------------

    /// Scene data: sprites by colour and kind, filled from the item template.
    std::vector<const Sprite*> items;
    std::vector<StripedItem> stripedItems;
    std::vector<const Sprite*> packageItems;
    std::vector<const Sprite*> bombItems;        ///< only element 0 is shown
    std::vector<const Sprite*> ingredientItems;  ///< one per ingredient goal slot
    SpriteRenderer* sprRenderer = nullptr;       ///< on the piece's picture, a child object

    /// The board the piece plays on: set as its cell makes it, and outlives it.
    Board* board = nullptr;
    /// The cell the piece belongs to: its logical position, ahead of its drawn one.
    Ref<Square> square;
    bool dragThis = false;  ///< set with a call of Attend after it
    Vec3 mousePos;         ///< world pointer position when the drag started
    Vec3 deltaPos;         ///< drag start minus the current pointer position
    Vec3 switchDirection;  ///< a unit step along x or y once the swap direction is chosen
    Ref<Square> neighborSquare;
    Ref<Item> switchItem;
    /// Moving towards its cell: from the first activation until a fall routine lands it.
    bool falling = false;
    ItemsTypes nextType = ItemsTypes::NONE;
    /// Set apart from debugType only with a call of Attend after it.
    ItemsTypes currentType = ItemsTypes::NONE;
    /// Mirror of currentType: a difference turns the piece into debugType on the next frame.
    ItemsTypes debugType = ItemsTypes::NONE;
    /// 0 .. colorLimit-1 for plain, striped and package pieces, kBombColor, or an ingredient code.
    int32_t COLOR = 0;
    Animator* anim = nullptr;  ///< on this piece's own object
    bool destroying = false;
    bool appeared = false;
    bool animationFinished = false;
    /// Made by a refill and not landed yet: the only pieces the refill's match removal looks at.
    bool justCreatedItem = false;
    float xScale = 0, yScale = 0;
    bool boost = false;  ///< made special by a pre-level boost
    Vec2 moveDirection;  ///< the swap that made this piece striped; decides the stripe
    /// Which board scan last counted this piece: membership of the controller's countedSquares,
    /// asked once per cell per scan, answered without searching the list.
    uint32_t countedInScan = 0;
    /// The combine detector's group of this piece, valid while groupScan matches its scan number:
    /// its piece-to-group map kept on the pieces, so a scan allocates nothing.
    Combine* groupInScan = nullptr;
    uint32_t groupScan = 0;

    int32_t color() const { return COLOR; }
    void color(int32_t c) { COLOR = c; }
    ItemsTypes NextType() const { return nextType; }
    void NextType(ItemsTypes t) { nextType = t; }

    void Awake() override;
    /// First activation: colour, a pending special kind, the time bonus mark.
    void Start() override;
    /// The kind mirror, then the drag.
    void Update() override;
    /// Has Update look at the piece again from its next walk on. Whatever drags the piece, or sets
    /// currentType apart from debugType, calls this.
    void Attend();
    void OnDisable() override;

    /// Chooses and shows the colour (or makes an ingredient) and starts the fall onto the cell.
    void GenColor(int exceptColor = -1, bool onlyNONEType = false);
    /// Sets COLOR; shows the plain sprite of that colour when there is one.
    void SetColor(int col);
    /// Applies nextType once the piece has appeared.
    void ChangeType();
    Routine ChangeTypeCor();
    /// End of the appear animation.
    void SetAppeared();
    /// Starts a slow breath: x and y scale trade 0.05 back and forth, a step every fixed step.
    void StartIdleAnim();
    /// One fixed step of every breath begun before this step, for each of `pieces`; a piece gone or
    /// with no breath left leaves the list.
    static void BreatheAll(std::vector<Ref<Item>>& pieces, const TimeState& time);
    /// Picks a random plain sprite after one fixed step (kept for scene scripts).
    Routine GenRandomSprite();
    /// The piece in the left (upper) neighbour cell, or none.
    Item* GetLeftItem() const;
    Item* GetTopItem() const;
    /// End of the destroy animation (the piece's own or its destroy effect's).
    void SetAnimationDestroyingFinished();
    /// Shows the sprite of the current kind and colour.
    void ShowKindSprite();
    /// Bombs and ingredients: no sweep, blast or pairing takes them.
    bool SparedBySweeps() const { return currentType == ItemsTypes::BOMB || currentType == ItemsTypes::INGREDIENT; }
    /// The sprite of `kind` in this piece's colour; nullptr when the template has none.
    const Sprite* SpriteOf(ItemsTypes kind) const;

    // ---- Swaps and special pairs (item_swap.cpp) ------------------------------------------------

    /// The pointer in world space.
    Vec3 GetMousePosition() const;
    void SwitchDirection(Vec3 delta);
    Routine Switching();
    void ResetDrag();
    void SetStrippedExtra(Vec3 dir);
    void CheckChocoBomb(Item* item1, Item* item2);
    void CheckPackageAndStripped(Item* item1, Item* item2);
    void CheckPackageAndPackage(Item* item1, Item* item2);

    // ---- Destruction (item_destroy.cpp) ---------------------------------------------------------

    /// Starts the destruction; a piece already being destroyed is left alone. `anim_name` is kept
    /// for callers that name an effect: every piece plays its one destroy animation.
    void DestroyItem(bool showScore = false, const std::string& anim_name = "", bool explEffect = false);
    Routine DestroyCor(bool showScore, bool explEffect);
    /// A striped piece's sweep: every piece but bombs and ingredients, and every solid or thriving
    /// block, of its row (`along` HORIZONTAL) or its column (VERTICAL).
    void DestroyLine(FindSeparating along);
    void DestroyHorizontal() { DestroyLine(FindSeparating::HORIZONTAL); }
    void DestroyVertical() { DestroyLine(FindSeparating::VERTICAL); }
    void DestroyPackage();
    void DestroyColor(int p);
    void PlayDestroyAnimation(const std::string& anim_name);
    void SmoothDestroy();
    Routine SmoothDestroyCor();

    // ---- Falling (item_fall.cpp) ----------------------------------------------------------------

    /// Moves the logical position to `_square`.
    void CheckNeedToFall(Square* _square);
    void StartFalling();
    Routine FallingCor(Ref<Square> _square, bool animate);
    /// A piece within a short step of `cell` is set on it at once, with no fall to watch; false
    /// (and nothing done) when it is further.
    bool SettleInPlace(const Square& cell);
    /// Slides down-right and then down-left into free cells; true when it moved.
    bool GetNearEmptySquares();

private:
    /// The board, asserted; inline, as Square's.
    Board& OwnBoard() const {
        TESSERA_ASSERT(board, "pieces live on a board");
        return *board;
    }
    /// One idle breath: shrinks x (and grows y) by a step each fixed step down to `lower`, then back
    /// up to `upper`, and again.
    struct Breath {
        float lower, upper;
        float speed;  ///< scale per second
        bool shrinking;
        uint64_t since;  ///< the fixed step it began in
    };
    /// One fixed step of every breath begun before this step; false once the piece has none.
    bool Breathe(const TimeState& time);
    void Step(Breath& breath, float dt);
    void StopBreathing();
    void MoveToCell(Square* cell);
    /// Every breath started, in order; a piece made special again breathes once more on top.
    std::vector<Breath> breaths_;
    bool listedAsBreathing_ = false;  ///< in the level's breathingPieces
};

/// On each destroy effect: the piece the effect currently plays for.
class ItemAnimEvents : public Behaviour {
public:
    Ref<Item> item;
    void Awake() override;
    void SetAnimationDestroyingFinished();
};

}  // namespace tessera
