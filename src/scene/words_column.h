#pragma once
// Words that wrap to as many lines as they need, stood one under another down a panel: each label
// as tall as its lines and the next right under it, so an aim of one line and one of three both
// read with their progress close under them. What stands beside a group of labels (a tick) keeps
// to the group's middle.
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;

/// Sits on the panel the labels are laid out on; the column as a whole stands centred on `middle`.
class WordsColumn : public Behaviour {
public:
    struct Group {
        std::vector<Ref<GameObject>> labels;  ///< top to bottom
        std::vector<Ref<GameObject>> beside;  ///< stand level with the labels' middle
    };
    /// Where the column's middle stands, and the room between one group and the next; reference
    /// pixels of the panel.
    float middle = 0, groupGap = 0;
    std::vector<Group> groups;

    void LateUpdate() override;
};

}  // namespace tessera
