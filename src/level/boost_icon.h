#pragma once
// A boost button, in the pre-level window and on the level screen. It shows how many of its boost
// the player owns, a check mark once chosen before a level, a lock while another boost is chosen,
// and a plus sign when none is owned; a press then opens the boost shop instead.
//
// Children it looks for: "Indicator" (with "Image/Check", the check mark, "Image/Count", the count
// badge, and "Plus", the plus sign) and "Lock".
#include <cstdint>

#include "board/boost_type.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace tessera {

class Text;

class BoostIcon : public Behaviour {
public:
    /// Scene data: the boost of this button, and the label that shows the owned count.
    BoostType type = BoostType::None;
    Ref<Text> boostCount;
    /// Chosen as a pre-level boost; presses are ignored until the window resets it.
    bool check = false;

    void OnEnable() override;
    /// Keeps the count label and the plus sign up to date with the store.
    void Update() override;

    /// The button's press.
    void ActivateBoost();
    /// Clears the chosen boost without spending it, and unlocks every button.
    void UnCheckBoost();
    /// Forgets the pre-level choices when the pre-level window opens.
    void InitBoost();
    void Check();
    void LockBoost();
    void UnLockBoost();
    bool IsLocked() const;
    /// How many of this boost the player owns (what the label shows).
    int32_t BoostCount() const;
    void OpenBoostShop(BoostType boostType);
    /// Raised when a button asks for the shop of a boost the player has none of; the boost shop
    /// window hears it.
    static inline Event<BoostIcon&, BoostType> OnShopWanted;
    void ShowPlus(bool show);

private:
    /// The count last read from the store, at its revision, for the boost then set.
    mutable int32_t readCount_ = 0;
    mutable uint64_t readRevision_ = 0;
    mutable BoostType readType_ = BoostType::None;
    /// What the label was last set to show, so an unchanged count leaves its text alone.
    const Text* shownOn_ = nullptr;
    int32_t shownCount_ = 0;
    float countSize_ = 0;  ///< the count label's own font size, which a big stock shrinks from
    Ref<GameObject> plus_;
};

}  // namespace tessera
