#pragma once
// Video adverts. The game asks whether a placement has a video ready and shows it, and for rewarded
// videos learns how it ended. Results always arrive on the main thread in a later frame, never inside
// Show, and after the video has closed.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Text;

enum class AdvertResult { Finished, Skipped, Failed };

class AdvertService {
public:
    using Callback = std::function<void(AdvertResult)>;

    virtual ~AdvertService() = default;
    virtual bool IsReady(std::string_view placement) const = 0;
    void Show(std::string_view placement) { Show(placement, nullptr); }
    /// Shows a video; `onResult` hears exactly once how it ended (Failed when none could be shown).
    virtual void Show(std::string_view placement, Callback onResult) = 0;

    /// The running scene's service: a behaviour on some object, the local stand-in being made (and
    /// kept across scene loads) on first use when there is none.
    static AdvertService& Get();
};

/// Shows a full-screen card in place of a video: a dark backdrop that takes every press, the title
/// "Advertisement", the seconds left and a "Skip" button. It plays on unscaled time, so it ends while
/// the game is paused too.
class LocalAdverts : public Behaviour, public AdvertService {
public:
    using AdvertService::Show;

    /// Unscaled seconds until a shown card reports Finished.
    float duration = 5;
    /// Never has a video: every Show fails (in the next frame, as a real service would).
    bool neverReady = false;
    /// The card's canvas order: above every window of the game.
    int sortingOrder = 1000;

    /// Ready unless set never to be, or a card is up (one video plays at a time).
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, Callback onResult) override;

    void Update() override;

private:
    struct Pending {
        Callback callback;
        AdvertResult result;
        uint64_t shownFrame;
    };
    void BuildCard();
    void Close(AdvertResult result);
    void Deliver();

    bool showing_ = false;
    Callback onResult_;
    Ref<GameObject> card_;
    Ref<Text> countdown_;
    double shownAt_ = 0;
    uint64_t shownFrame_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace tessera
