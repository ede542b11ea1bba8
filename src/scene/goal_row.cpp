#include "scene/goal_row.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"

namespace tessera {

namespace {

void Place(GameObject& display, Vec3 at, float scale) {
    display.transform().localPosition = at;
    display.transform().localScale = {scale, scale, 1};
}

}  // namespace

void GoalRow::LateUpdate() {
    GameObject* slotDisplay = slots.get();
    GameObject* blockDisplay = blocks.get();
    if (!slotDisplay || !blockDisplay) return;
    if (!home_) {
        home_ = Home{slotDisplay->transform().localPosition, blockDisplay->transform().localPosition};
        slot_[0] = slotDisplay->FindChild("Ingr1");
        slot_[1] = slotDisplay->FindChild("Ingr2");
    }
    Look look;
    look.slotsShown = slotDisplay->activeSelf();
    look.blocksShown = blockDisplay->activeSelf();
    for (int i = 0; i < 2; ++i)
        if (const GameObject* slot = slot_[i].get(); slot && slot->activeSelf()) {
            look.slotShown[i] = true;
            look.slotAt[i] = slot->transform().localPosition.x;
        }
    if (laid_ == look) return;
    laid_ = look;
    Lay(look);
}

void GoalRow::Lay(const Look& look) {
    GameObject& slotDisplay = *slots.get();
    GameObject& blockDisplay = *blocks.get();
    std::vector<float> shown;  // where the shown slots stand in their display, left to right
    for (int i = 0; i < 2; ++i)
        if (look.slotShown[i]) shown.push_back(look.slotAt[i]);
    std::sort(shown.begin(), shown.end());
    if (!look.slotsShown || !look.blocksShown || shown.empty()) {
        Place(slotDisplay, home_->slots, 1);
        Place(blockDisplay, home_->blocks, 1);
        return;
    }
    // The slots first, the blocks after them, a slot's pitch apart, the row's middle where the two
    // slots have theirs; narrowed as a whole when it is wider than the room, so no count covers
    // another and the row stays inside the display.
    const float pitch = slotX.y - slotX.x;
    const float gaps = float(shown.size());
    const float scale = std::min(1.0f, room / (gaps * pitch + goalWidth));
    const float first = (slotX.x + slotX.y) / 2 - gaps * pitch * scale / 2;
    Vec3 slotsAt = home_->slots, blocksAt = home_->blocks;
    slotsAt.x = first - shown.front() * scale;
    blocksAt.x = first + gaps * pitch * scale;
    Place(slotDisplay, slotsAt, scale);
    Place(blockDisplay, blocksAt, scale);
}

GoalRow& LayGoalsInARow(GameObject& goals, GameObject& slots, GameObject& blocks, Vec2 slotX, float goalWidth,
                        float room) {
    auto& row = goals.AddComponent<GoalRow>();
    row.slots = &slots;
    row.blocks = &blocks;
    row.slotX = slotX;
    row.goalWidth = goalWidth;
    row.room = room;
    return row;
}

}  // namespace tessera
