/*
 * Copies a callback's answer into the Text beside it in LateUpdate.
 */
#include "ui/flow_label.h"

#include "platform/game_object.h"
#include "platform/text.h"
#include "kit/fit_text.h"

namespace tessera {

void FlowLabel::LateUpdate() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!value) return;
    auto* text = gameObject().GetComponent<Text>();
    if (!text) return;
    if (fitFrom > 0) ShowFitted(*text, value(), fitFrom);
    else text->text = value();
}

}  // namespace tessera
