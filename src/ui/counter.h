#pragma once
// A label that shows one of the game's numbers, chosen by its object's name: "Score", "BestScore",
// "Limit", "TargetBlocks", "TargetIngr1", "TargetIngr2", "Lifes", "Gems", "TargetScore", "Level".
// The limit label also warns: it turns red and sounds when few moves or seconds are left.
#include "platform/behaviour.h"
#include <cstdint>
#include <string>
#include <string_view>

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
    enum class Shows {
        Nothing,
        Score,
        BestScore,
        Lifes,
        Gems,
        Level,
        Limit,
        TargetBlocks,
        TargetIngr1,
        TargetIngr2,
        TargetScore,
    };
    static Shows ShowsFor(std::string_view name);
    /// The number the label shows now, or false when there is none to show (no level running).
    bool Number(int32_t& number);
    /// A number the store holds: read again only after the store changed.
    int32_t Stored(int32_t (*read)());
    /// Shows `prefix` and `number`, shrunk to fit the label's rect once it outgrows it. The words
    /// are built only when the number or the label changed since they were last shown.
    void Show(std::string_view prefix, int32_t number);
    void ShowLimit();
    void Colours(bool warning);

    float largest_ = 0;  ///< the label's own font size, which a long number shrinks from
    std::string shownFor_;  ///< the object name `shows_` was read from
    Shows shows_ = Shows::Nothing;
    bool shown_ = false;           ///< shownNumber_ and shownWords_ hold what was shown last
    int32_t shownNumber_ = 0;
    std::string shownWords_;
    uint64_t storeRevision_ = 0;  ///< of the store `stored_` was read from; 0 before the first read
    int32_t stored_ = 0;
};

}  // namespace tessera
