// A piece's model: first activation, colour choice, kind changes, idle breathing.
#include "items/item.h"

#include <algorithm>

#include "board/board.h"
#include "board/square.h"
#include "items/sound.h"
#include "platform/engine.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

Random& Rng() { return Engine::Get().random(); }

// A range test: the special kinds must stay adjacent in ItemsTypes, from VERTICAL_STRIPPED to
// BOMB.
bool IsSpecialKind(ItemsTypes t) { return t >= ItemsTypes::VERTICAL_STRIPPED && t <= ItemsTypes::BOMB; }

// About one new piece in 28 carries the mark on a timed level.
constexpr int kTimeBonusOdds = 27;

}  // namespace

void Item::Awake() {
    // The piece template hands over the parts it made; a piece put together otherwise finds them.
    if (!sprRenderer) sprRenderer = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (!anim) anim = gameObject().GetComponent<Animator>();
    Expose("SetAppeared", [this] { SetAppeared(); });
    Expose("SetAnimationDestroyingFinished", [this] { SetAnimationDestroyingFinished(); });
}

void Item::Start() {
    falling = true;
    GenColor(-1, false);
    if (nextType != ItemsTypes::NONE) {
        // A special left behind by a destroyed piece: it stands where its maker stood.
        currentType = debugType = nextType;
        nextType = ItemsTypes::NONE;
        if (Square* cell = square.get()) transform().SetPosition(cell->transform().position());
        falling = false;
    } else if (OwnBoard().limitType == LIMIT::TIME && OwnBoard().timeBonusLeft > 0 &&
               Rng().RangeInclusive(0, kTimeBonusOdds) == 1) {
        if (GameObject* mark = GameObject::Instantiate("Prefabs/5sec", transform().position(), 0, &gameObject())) {
            mark->name = "5sec";
            mark->transform().localScale = {2, 2, 2};
            mark->transform().localPosition = {};
        }
    }
    xScale = transform().localScale.x;
    yScale = transform().localScale.y;
}

void Item::Update() {
    if (currentType != ItemsTypes::INGREDIENT && currentType != debugType) {
        nextType = debugType;
        ChangeType();
    }
    if (dragThis) {
        deltaPos = mousePos - GetMousePosition();
        if (switchDirection == Vec3::zero()) SwitchDirection(deltaPos);
    }
    // Most pieces most of the time have neither; they wait outside the pass until Attend.
    if (!dragThis && (currentType == ItemsTypes::INGREDIENT || currentType == debugType)) LeavePass(kUpdatePass);
}

void Item::Attend() { ReturnToPass(kUpdatePass); }

void Item::GenColor(int exceptColor, bool onlyNONEType) {
    Board& level = OwnBoard();
    Square* cell = square.get();
    if (!cell) return;
    const int col = cell->col, row = cell->row;

    // Neighbours that would most easily complete a run with this piece are kept off its colour.
    std::vector<int> excluded{exceptColor};
    auto exclude = [&](const Square* s, bool examine) {
        if (examine && s && s->item) excluded.push_back(s->item->COLOR);
    };
    if (col >= 2) {
        const Square* left = level.GetSquare(col - 1, row);
        exclude(left, left && left->CanGoInto());
    }
    if (col < level.maxCols - 1) {
        const Square* right = level.GetSquare(col + 1, row);
        exclude(right, right && right->CanGoOut());
    }
    const Square* below = level.GetSquare(col, row + 1);
    exclude(below, below && below->CanGoOut());
    std::vector<int> remain;
    for (int c = 0; c < level.colorLimit; ++c)
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) remain.push_back(c);

    int c = Rng().RangeInclusive(0, level.colorLimit - 1);
    if (!remain.empty()) c = remain[size_t(Rng().RangeInclusive(0, int(remain.size()) - 1))];
    if (sprRenderer && c >= 0 && size_t(c) < items.size()) sprRenderer->sprite = items[size_t(c)];

    if (IsSpecialKind(nextType)) {
        if (sprRenderer) sprRenderer->sprite = SpriteOf(nextType);
        return;
    }

    for (int k = 0; k < 2; ++k) {
        const Ingredients slot = level.ingrTarget[size_t(k)];
        const bool wins = level.target == Target::INGREDIENT && NamesIngredient(slot) &&
                          Rng().RangeInclusive(0, level.Limit - 1) == 0 && row + 1 < level.maxRows && !onlyNONEType &&
                          int(level.GetIngredients(k).size()) < level.ingrCountTarget[size_t(k)];
        if (!wins) continue;
        const Ingredients own = k == 0 ? Ingredients::Ingredient1 : Ingredients::Ingredient2;
        if (slot != own) break;  // the roll was won for the other kind: an ordinary piece after all
        StartCoroutine(FallingCor(square, true));
        currentType = ItemsTypes::INGREDIENT;
        COLOR = kIngredientColorBase + int32_t(slot);
        if (sprRenderer && size_t(k) < ingredientItems.size()) sprRenderer->sprite = ingredientItems[size_t(k)];
        return;
    }
    StartCoroutine(FallingCor(square, true));
    COLOR = c;
}

void Item::SetColor(int col) {
    COLOR = col;
    if (sprRenderer && col >= 0 && size_t(col) < items.size()) sprRenderer->sprite = items[size_t(col)];
}

const Sprite* Item::SpriteOf(ItemsTypes kind) const {
    auto at = [](const std::vector<const Sprite*>& v, int i) -> const Sprite* {
        return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : nullptr;
    };
    const bool hasStripes = COLOR >= 0 && size_t(COLOR) < stripedItems.size();
    switch (kind) {
        case ItemsTypes::NONE: return at(items, COLOR);
        case ItemsTypes::VERTICAL_STRIPPED: return hasStripes ? stripedItems[size_t(COLOR)].vertical : nullptr;
        case ItemsTypes::HORIZONTAL_STRIPPED: return hasStripes ? stripedItems[size_t(COLOR)].horizontal : nullptr;
        case ItemsTypes::PACKAGE: return at(packageItems, COLOR);
        case ItemsTypes::BOMB: return at(bombItems, 0);
        case ItemsTypes::INGREDIENT: {
            // Ingredient sprites follow the goal slot that asks for the kind.
            const Board* level = board;
            for (int k = 0; level && k < 2; ++k)
                if (kIngredientColorBase + int32_t(level->ingrTarget[size_t(k)]) == COLOR) return at(ingredientItems, k);
            return at(ingredientItems, COLOR - kIngredientColorBase - 1);
        }
    }
    return nullptr;
}

void Item::ShowKindSprite() {
    if (sprRenderer) sprRenderer->sprite = SpriteOf(currentType);
}

void Item::ChangeType() {
    if (gameObject().destroyed()) return;
    StartCoroutine(ChangeTypeCor());
}

Routine Item::ChangeTypeCor() {
    switch (nextType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (anim) anim->SetTrigger("appear");
            PlaySound("appearStipedColorBomb");
            break;
        case ItemsTypes::PACKAGE:
            if (anim) anim->SetTrigger("appear");
            PlaySound("appearPackage");
            break;
        case ItemsTypes::BOMB:
            if (anim) anim->SetTrigger("appear");
            PlaySound("appearStipedColorBomb");
            // Set before the wait, so CheckColor already compares the piece as a bomb while it is
            // still appearing.
            COLOR = kBombColor;
            break;
        case ItemsTypes::NONE:
        case ItemsTypes::INGREDIENT: break;
    }
    while (!appeared) co_await WaitForFixedUpdate();
    // nextType is read again after the wait: a second routine for the same change finds it cleared
    // and stops. A change to NONE ends here too.
    if (nextType == ItemsTypes::NONE) co_return;
    if (nextType != ItemsTypes::INGREDIENT && sprRenderer) sprRenderer->sprite = SpriteOf(nextType);
    // Both fields move together; a difference would make Update start another change.
    currentType = debugType = nextType;
    nextType = ItemsTypes::NONE;
}

void Item::SetAppeared() {
    appeared = true;
    StartIdleAnim();
    if (currentType == ItemsTypes::PACKAGE && anim) anim->SetBool("package_idle", true);
}

void Item::StartIdleAnim() {
    // Breathing is the piece's own work, so it follows the piece's life as a routine of it would:
    // none starts on a piece switched off or going, and each stops with the piece.
    if (!gameObject().activeInHierarchy() || gameObject().destroyed()) return;
    const float lower = xScale - 0.05f, upper = xScale;
    Breath breath{lower, upper, Rng().Range(0.02f, 0.07f), true, Engine::Get().time().fixedStepCount};
    Step(breath, Engine::Get().time().deltaTime);
    breaths_.push_back(breath);
    if (!listedAsBreathing_) {
        listedAsBreathing_ = true;
        OwnBoard().breathingPieces.push_back(this);
    }
}

void Item::StopBreathing() { breaths_.clear(); }

void Item::OnDisable() { StopBreathing(); }

void Item::BreatheAll(std::vector<Ref<Item>>& pieces, const TimeState& time) {
    // Every piece on the board breathes at every fixed step: the walk, the breath and its step sit
    // together here so that they make one loop, with no call for each piece.
    std::erase_if(pieces, [&time](const Ref<Item>& piece) {
        Item* item = piece.get();
        return !item || !item->Breathe(time);
    });
}

bool Item::Breathe(const TimeState& time) {
    if (breaths_.empty()) {
        listedAsBreathing_ = false;
        return false;
    }
    // A piece on its way out holds its breath until it goes; one begun during this fixed step
    // takes its next step on the step after.
    if (gameObject().destroyed()) return true;
    for (Breath& breath : breaths_)
        if (breath.since < time.fixedStepCount) Step(breath, time.deltaTime);
    return true;
}

void Item::Step(Breath& breath, float dt) {
    const float step = dt * breath.speed;
    if (breath.shrinking) {
        if (xScale > breath.lower) {
            xScale -= step;
            yScale += step;
        } else {
            breath.shrinking = false;
        }
    } else if (xScale < breath.upper) {
        xScale += step;
        yScale -= step;
    } else {
        breath.shrinking = true;
    }
    transform().localScale = {xScale, yScale, 1};
}

Routine Item::GenRandomSprite() {
    if (items.empty()) co_return;
    const int pick = Rng().RangeInclusive(0, int(items.size()) - 1);
    co_await WaitForFixedUpdate();
    if (sprRenderer) sprRenderer->sprite = items[size_t(pick)];
}

Item* Item::GetLeftItem() const {
    const Square* cell = square.get();
    const Square* left = cell ? OwnBoard().GetSquare(cell->col - 1, cell->row) : nullptr;
    return left ? left->item.get() : nullptr;
}

Item* Item::GetTopItem() const {
    const Square* cell = square.get();
    const Square* top = cell ? OwnBoard().GetSquare(cell->col, cell->row - 1) : nullptr;
    return top ? top->item.get() : nullptr;
}

void Item::SetAnimationDestroyingFinished() {
    animationFinished = true;
    OwnBoard().itemsHided = true;
}

void ItemAnimEvents::Awake() {
    Expose("SetAnimationDestroyingFinished", [this] { SetAnimationDestroyingFinished(); });
}

void ItemAnimEvents::SetAnimationDestroyingFinished() {
    // The effect is a separate object, so it passes the event on to its piece; with no piece set,
    // nothing happens.
    if (Item* piece = item.get()) piece->SetAnimationDestroyingFinished();
}

}  // namespace tessera
