#pragma once
// Video adverts. The game asks whether a placement has a video ready and shows it, and for rewarded
// videos learns how it ended. Results always arrive on the main thread in a later frame, never inside
// Show, and after the video has closed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Image;
class Text;

/// How a video ended, as the rewarded placements need it: only Finished earns the reward.
enum class AdvertResult { Finished, Skipped, Failed };

/// What the game asks of an advert network, so the local stand-in and a real network swap freely.
class AdvertService {
public:
    /// Hears once how a shown video ended.
    using Callback = std::function<void(AdvertResult)>;

    virtual ~AdvertService() = default;
    /// Whether `placement` has a video to show now; the game offers a video only then.
    virtual bool IsReady(std::string_view placement) const = 0;
    /// Shows a video whose ending nobody waits for (an interstitial between levels).
    void Show(std::string_view placement) { Show(placement, nullptr); }
    /// Shows a video; `onResult` hears exactly once how it ended (Failed when none could be shown).
    virtual void Show(std::string_view placement, Callback onResult) = 0;

    /// The running scene's service: a behaviour on some object, the local stand-in being made (and
    /// kept across scene loads) on first use when there is none.
    static AdvertService& Get();
};

/// Shows a full-screen card in place of a video: a dark backdrop that takes every press, a video
/// frame with a progress bar, the seconds left and a small "Skip" (closing early: Skipped). When the
/// seconds have run out a close button takes the place of "Skip" (Finished); the end card also
/// closes itself after a while, as real ones do. It plays on unscaled time, so it ends while the game
/// is paused too.
class LocalAdverts : public Behaviour, public AdvertService {
public:
    /// Keeps the one-argument Show of the service, which the override below would hide.
    using AdvertService::Show;

    /// Unscaled seconds of "video" before the close button shows.
    float duration = 5;
    /// Unscaled seconds the end card waits for its close button before it closes itself.
    float endCardTime = 3;
    /// Never has a video: every Show fails (in the next frame, as a real service would).
    bool neverReady = false;
    /// The card's canvas order: above every window of the game.
    int sortingOrder = 1000;

    /// How the next video shown ends, for tests and scenarios that choose: Finished plays it out and
    /// closes it at the end, Skipped closes it after a second, Failed shows nothing. Used once.
    void Script(AdvertResult result) { scripted_ = result; }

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
    /// The countdown has run out: "Skip" gives way to the close button.
    void ShowEndCard();
    void Close(AdvertResult result);
    void Deliver();

    bool showing_ = false;
    bool ended_ = false;  ///< the countdown has run out: the close button shows
    std::optional<AdvertResult> scripted_;
    std::optional<AdvertResult> playingScript_;
    Callback onResult_;
    Ref<GameObject> card_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    double shownAt_ = 0;
    uint64_t shownFrame_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace tessera
