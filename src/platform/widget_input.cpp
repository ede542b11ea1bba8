#include "platform/widget_input.h"

#include <memory>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

// The press of this frame landed on a widget, as the overlay stood when it came: a tap's release
// in the same frame may click a button that closes its window, and what was under the window must
// not take that press too.
bool g_pressOnWidget = false;

// The button a press on `widget` goes to: the nearest enabled one on the widget's object or above it,
// within its canvas.
Button* ButtonFor(const Widget* widget) {
    for (GameObject* o = widget ? &widget->gameObject() : nullptr; o; o = o->parent()) {
        if (Button* button = o->GetComponent<Button>(); button && button->enabled()) return button;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

/// Follows the primary pointer from press to release. A click needs the release over the button
/// that was pressed, which must still be interactable, active and enabled by then.
class WidgetInput {
public:
    void Run() {
        const Input& input = Engine::Get().input();
        Vec2 pointer = input.pointer();
        g_pressOnWidget = false;
        if (input.pointerDown()) {
            LetGo();
            const Widget* pressed = RaycastWidgets(pointer);
            g_pressOnWidget = pressed != nullptr;
            Button* button = ButtonFor(pressed);
            if (button && button->interactable) {
                held_ = button;
                button->held_ = true;
            }
        }
        Button* button = held_.get();
        if (!button) return;
        if (!button->isActiveAndEnabled()) return LetGo();
        button->over_ = ButtonFor(RaycastWidgets(pointer)) == button;
        if (!input.pointerUp()) return;
        bool click = button->over_ && button->interactable;
        LetGo();
        if (click) button->Click();
    }

private:
    void LetGo() {
        if (Button* button = held_.get()) button->held_ = button->over_ = false;
        held_ = nullptr;
    }

    Ref<Button> held_;
};

void InstallWidgetInput(Engine& engine) {
    g_pressOnWidget = false;
    auto input = std::make_shared<WidgetInput>();
    engine.AddInputSystem([input] { input->Run(); });
}

bool IsPointerOverWidget() {
    return g_pressOnWidget || RaycastWidgets(Engine::Get().input().pointer()) != nullptr;
}

const Widget* RaycastWidgets(Vec2 screen) {
    for (const Canvas* canvas : Canvas::RaycastOrder())
        if (const Widget* top = canvas->Raycast(screen)) return top;
    return nullptr;
}

}  // namespace tessera
