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
    if (!home_) home_ = Home{slotDisplay->transform().localPosition, blockDisplay->transform().localPosition};

    std::vector<float> shown;  // where the shown slots stand in their display, left to right
    for (const char* name : {"Ingr1", "Ingr2"})
        if (const GameObject* slot = slotDisplay->FindChild(name); slot && slot->activeSelf())
            shown.push_back(slot->transform().localPosition.x);
    std::sort(shown.begin(), shown.end());
    if (!slotDisplay->activeSelf() || !blockDisplay->activeSelf() || shown.empty()) {
        Place(*slotDisplay, home_->slots, 1);
        Place(*blockDisplay, home_->blocks, 1);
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
    Place(*slotDisplay, slotsAt, scale);
    Place(*blockDisplay, blocksAt, scale);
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
