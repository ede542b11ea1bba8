/*
 * Plays a local advert as a timed card and reports the result through a queue. Show either queues
 * a failure or records the start time and frame and builds the card. Update then moves the
 * countdown, swaps in the end card and closes it, while the card's buttons can close it earlier. A
 * shown card ends through Close, which queues the result, and Deliver at the end of Update runs
 * the callbacks. `showing_` admits one card at a time, and `ended_` tells the end card from the
 * countdown.
 */
#include "platform/adverts.h"

#include <cmath>
#include <string>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"

namespace tessera {

namespace {

// The card's own colours: an advert looks like none of the game's windows.
const Color kBackdrop = Color::Bytes(8, 8, 16, 245);
const Color kScreen = Color::Bytes(34, 40, 72);
const Color kBarBack = Color::Bytes(70, 70, 90);
const Color kBarFill = Color::Bytes(255, 200, 60);
const Color kDim = Color::Bytes(190, 190, 205);
const Color kButton = Color::Bytes(60, 60, 78, 230);

RectTransform& Hang(GameObject& object, Vec2 anchor, Vec2 size, Vec2 offset) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchor(anchor);
    // Pivot and anchor share one point, so `offset` runs from that point of the parent to the same
    // point of the box: anchor {1, 1} with {-30, -40} sets the corner 30 in from the side and 40
    // from the top.
    rect.pivot = anchor;
    rect.size = size;
    object.transform().localPosition = offset;
    return rect;
}

Image& AddBox(GameObject* parent, std::string name, Color color, Vec2 anchor, Vec2 size, Vec2 offset) {
    GameObject* box = GameObject::Create(std::move(name), parent);
    Hang(*box, anchor, size, offset);
    Image& image = box->AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddText(GameObject* parent, std::string name, std::string text, float fontSize, Color color = Color::White()) {
    Text& label = GameObject::Create(std::move(name), parent)->AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.outlineWidth = 3;
    return label;
}

/// A plain button with a caption, placed like Hang.
GameObject& AddButton(GameObject* parent, std::string name, std::string caption, Vec2 anchor, Vec2 size, Vec2 offset,
                      std::function<void()> onClick) {
    Image& face = AddBox(parent, std::move(name), kButton, anchor, size, offset);
    face.gameObject().AddComponent<Button>().onClick.push_back(std::move(onClick));
    // The caption is half as high as the button: a height of 64 gives font size 32.
    RectTransform::Of(AddText(&face.gameObject(), "Label", std::move(caption), size.y * 0.5f).gameObject()).FillParent();
    return face.gameObject();
}

// Rounded up, so 4.2 seconds reads "5"; negative times read "0".
std::string SecondsLeft(double seconds) { return std::to_string(int(std::ceil(std::max(seconds, 0.0)))); }

}  // namespace

AdvertService& AdvertService::Get() {
    Scene& scene = Engine::Get().scene();
    // A service already in the scene is preferred, so the local one is made only when the search
    // finds none.
    if (AdvertService* service = scene.FindObjectOfType<AdvertService>()) return *service;
    GameObject* host = GameObject::Create("Adverts");
    host->dontDestroyOnLoad = true;
    return host->AddComponent<LocalAdverts>();
}

bool LocalAdverts::IsReady(std::string_view placement) const {
    return !neverReady && !showing_ && !placement.empty();
}

void LocalAdverts::Show(std::string_view placement, Callback onResult) {
    const TimeState& time = Engine::Get().time();
    // Taken before the readiness check, so a script is used up even when this Show fails.
    std::optional<AdvertResult> script = std::exchange(scripted_, std::nullopt);
    if (!IsReady(placement) || script == AdvertResult::Failed) {
        if (placement.empty())
            Log("No advert shown: the placement name is empty");
        else if (showing_)
            Log("No advert shown for \"" + std::string(placement) + "\": another one is showing");
        else
            Log("No advert ready for \"" + std::string(placement) + "\"");
        // Queued, not called here: Deliver holds it until the frame count has moved on, so a
        // failure in frame 100 is heard in 101 at the earliest.
        pending_.push_back({std::move(onResult), AdvertResult::Failed, time.frameCount});
        return;
    }
    showing_ = true;
    ended_ = false;
    // A scripted Failed has already returned above, so this is Finished, Skipped or empty.
    playingScript_ = script;
    onResult_ = std::move(onResult);
    shownAt_ = time.unscaledTime;
    shownFrame_ = time.frameCount;
    BuildCard();
}

void LocalAdverts::Update() {
    const TimeState& time = Engine::Get().time();
    if (showing_ && time.frameCount > shownFrame_) {
        const double shownFor = time.unscaledTime - shownAt_;
        // A hair of slack: sixty frames of 1/60 s add up to a little less than one second.
        const double left = duration - shownFor + 1e-6;
        // The scripted skip is tested first and closes after one second, or after the whole
        // duration if that is shorter. The next branch closes a scripted Finished without an end
        // card; an unscripted advert keeps its end card up for endCardTime.
        if (playingScript_ == AdvertResult::Skipped && shownFor + 1e-6 >= std::min(1.0f, duration)) {
            Close(AdvertResult::Skipped);
        } else if (left <= 0 && (playingScript_ == AdvertResult::Finished || left <= -endCardTime)) {
            Close(AdvertResult::Finished);
        } else if (left <= 0) {
            if (!ended_) ShowEndCard();
        } else {
            if (Text* countdown = countdown_.get()) countdown->text = "Video ends in " + SecondsLeft(left);
            if (Image* bar = progress_.get()) bar->fillAmount = float(shownFor / duration);
        }
    }
    // Runs even with no card up, since failures are queued without one.
    Deliver();
}

void LocalAdverts::ShowEndCard() {
    ended_ = true;
    if (Text* countdown = countdown_.get()) countdown->text = "Thanks for watching!";
    if (Image* bar = progress_.get()) bar->fillAmount = 1;
    if (GameObject* card = card_.get()) {
        // Both buttons are found by the names BuildCard gives them, so the names must change
        // together.
        if (GameObject* skip = card->FindChild("Skip")) skip->SetActive(false);
        if (GameObject* close = card->FindChild("Close")) close->SetActive(true);
    }
}

void LocalAdverts::Close(AdvertResult result) {
    if (GameObject* card = card_.get()) {
        // Hidden first, so the card is out of sight before its callback runs, whenever Destroy
        // takes effect.
        card->SetActive(false);
        GameObject::Destroy(card);
    }
    // Cleared before the result is delivered, so the callback can show the next advert.
    showing_ = false;
    playingScript_.reset();
    // Stamped with the frame the card appeared in, not this one, so a close from Update is
    // delivered by the Deliver call that ends the same Update.
    pending_.push_back({std::move(onResult_), result, shownFrame_});
    // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
    onResult_ = nullptr;
}

void LocalAdverts::Deliver() {
    // Taken out first: a callback may show the next advert, which queues its own result.
    uint64_t now = Engine::Get().time().frameCount;
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.shownFrame >= now) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due)
        if (p.callback) p.callback(p.result);
}

void LocalAdverts::BuildCard() {
    GameObject* card = GameObject::Create("AdvertCard", &gameObject());
    card->AddComponent<Canvas>().sortingOrder = sortingOrder;
    card_ = card;

    GameObject* backdrop = GameObject::Create("Backdrop", card);
    RectTransform::Of(*backdrop).FillParent();
    backdrop->AddComponent<Image>().color = kBackdrop;

    Text& title = AddText(card, "Title", "Advertisement", 34, kDim);
    Hang(title.gameObject(), {0.5f, 1}, {560, 60}, {0, -70});

    // The "video": a screen with a play sign and a bar that fills as it plays.
    Image& screen = AddBox(card, "Screen", kScreen, {0.5f, 0.5f}, {660, 372}, {0, 80});
    Text& play = AddText(&screen.gameObject(), "Play", "\u25B6", 150, Color::Bytes(255, 255, 255, 200));
    RectTransform::Of(play.gameObject()).FillParent();
    AddBox(card, "ProgressBack", kBarBack, {0.5f, 0.5f}, {660, 14}, {0, -120});
    // Lies on exactly the same rectangle as its back, which stays visible where the bar is not yet
    // filled.
    Image& bar = AddBox(card, "Progress", kBarFill, {0.5f, 0.5f}, {660, 14}, {0, -120});
    bar.fillAmount = 0;
    progress_ = &bar;

    Text& countdown = AddText(card, "Countdown", "Video ends in " + SecondsLeft(duration), 44);
    Hang(countdown.gameObject(), {0.5f, 0.5f}, {640, 80}, {0, -200});
    countdown_ = &countdown;

    // The `showing_` test in both buttons ignores a press after closing, which would otherwise
    // queue a second result.
    AddButton(card, "Skip", "Skip", {1, 1}, {150, 64}, {-30, -40}, [this] {
        if (showing_ && !ended_) Close(AdvertResult::Skipped);
    });
    GameObject& close = AddButton(card, "Close", "\u2715", {1, 1}, {88, 88}, {-30, -30}, [this] {
        if (showing_ && ended_) Close(AdvertResult::Finished);
    });
    // Stays hidden until ShowEndCard swaps it with "Skip".
    close.SetActive(false);
}

}  // namespace tessera
