// What a hit on a cell does to its layers: the board hears what was knocked off, and the top layer
// leaves the board.
#include "board/board.h"
#include "board/square.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

constexpr int kFlyingLayerOrder = 4;
constexpr float kRemovedLayerLinger = 1.5f;

void PlayBlockDestroySound() {
    GameObject* bank = GameObject::Find("SoundBase");
    AudioSource* source = bank ? bank->GetComponent<AudioSource>() : nullptr;
    if (source) source->PlayOneShot(Engine::Get().clips().Get("block_destroy"));
}

// A knocked-off obstacle spins away: tossed up and a little sideways, then falls off the board.
void FlyOff(GameObject& layer) {
    PlayBlockDestroySound();
    if (auto* spin = layer.GetComponent<Animation>()) spin->Play("BrickRotate");
    if (auto* renderer = layer.GetComponent<SpriteRenderer>()) renderer->sortingOrder = kFlyingLayerOrder;
    auto& body = layer.AddComponent<Rigidbody2D>();
    Random& random = Engine::Get().random();
    const float sideways = random.InsideUnitCircle().x;
    const int spread = random.RangeInclusive(30, 199);
    const int lift = random.RangeInclusive(100, 149);
    body.AddRelativeForce({sideways * float(spread), float(lift)});
}

}  // namespace

void Square::DestroyBlock() {
    if (type == SquareTypes::UNDESTROYABLE) return;
    // A hit next to a solid or thriving block chips it too; those two never pass a hit on, so the
    // chain stops after one step.
    if (type != SquareTypes::SOLIDBLOCK && type != SquareTypes::THRIVING)
        for (Square* neighbour : GetAllNeghbors())
            if (neighbour->IsHaveDestroybleObstacle()) neighbour->DestroyBlock();
    if (block.empty()) return;
    const SquareTypes kind = type;
    OwnBoard().OnLayerRemoved.Raise(*this, kind);
    RemoveTopLayer(kind != SquareTypes::BLOCK);
}

void Square::RemoveTopLayer(bool flyOff) {
    if (GameObject* top = block.back().get()) {
        if (flyOff) {
            FlyOff(*top);
        } else if (auto* renderer = top->GetComponent<SpriteRenderer>()) {
            renderer->SetEnabled(false);  // a block layer just vanishes, lingering unseen like a flying one
        }
        GameObject::Destroy(top, kRemovedLayerLinger);
    }
    if (block.size() >= 2) type = SquareTypes::BLOCK;
    block.pop_back();
    if (block.empty()) type = SquareTypes::EMPTY;
}

}  // namespace tessera
