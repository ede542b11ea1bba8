/*
 * Copies the result of value into the text each frame; without a function the text stays
 * untouched.
 */
#include "ui/flow_label.h"

#include "platform/game_object.h"
#include "platform/text.h"

namespace tessera {

void FlowLabel::LateUpdate() {
    if (!value) return;
    if (auto* text = gameObject().GetComponent<Text>()) text->text = value();
}

}  // namespace tessera
