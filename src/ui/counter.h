#pragma once
// A label that shows one of the game's numbers, chosen by its object's name: "Score", "BestScore",
// "Limit", "TargetBlocks", "TargetIngr1", "TargetIngr2", "Lifes", "Gems", "TargetScore", "Level".
// The limit label also warns: it turns red and sounds when few moves or seconds are left.
#include "platform/behaviour.h"
#include <string>

#include "platform/math.h"

namespace tessera {

class Text;

class Counter_ : public Behaviour {
public:
    /// The text widget on the same object, found when first active.
    Text* txt = nullptr;
    /// Game clock (seconds) when the time-out warning last sounded.
    float lastTime = 0;
    /// The move warning has sounded since the moves last fell to five or fewer.
    bool alert = false;

    /// The limit label's colours: text and outline, in play and when the limit runs low.
    static constexpr Color kNormalText = Color::Bytes(255, 255, 255);
    static constexpr Color kNormalOutline = Color::Bytes(148, 61, 95);
    static constexpr Color kWarningText = Color::Bytes(216, 0, 0);
    static constexpr Color kWarningOutline = Color::Bytes(255, 255, 255);
    /// A time limit reads "mm:ss", which is wider than a move count: it is drawn smaller.
    static constexpr float kTimeScale = 0.68f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    /// Shows a number, shrunk to fit the label's rect once it outgrows it.
    void Show(std::string words);
    void ShowLimit();
    void Colours(bool warning);

    float largest_ = 0;  ///< the label's own font size, which a long number shrinks from
};

}  // namespace tessera
