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

Text& AddText(GameObject* parent, std::string name, std::string text, float fontSize) {
    Text& label = GameObject::Create(std::move(name), parent)->AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.outlineWidth = 3;
    return label;
}

RectTransform& Hang(GameObject& object, Vec2 anchor, Vec2 size, Vec2 offset) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchor(anchor);
    rect.pivot = anchor;
    rect.size = size;
    object.transform().localPosition = offset;
    return rect;
}

std::string SecondsLeft(double seconds) {
    return std::to_string(int(std::ceil(std::max(seconds, 0.0))));
}

}  // namespace

AdvertService& AdvertService::Get() {
    Scene& scene = Engine::Get().scene();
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
    if (!IsReady(placement)) {
        if (placement.empty())
            Log("No advert shown: the placement name is empty");
        else if (showing_)
            Log("No advert shown for \"" + std::string(placement) + "\": another one is showing");
        else
            Log("No advert ready for \"" + std::string(placement) + "\"");
        pending_.push_back({std::move(onResult), AdvertResult::Failed, time.frameCount});
        return;
    }
    showing_ = true;
    onResult_ = std::move(onResult);
    shownAt_ = time.unscaledTime;
    shownFrame_ = time.frameCount;
    BuildCard();
}

void LocalAdverts::Update() {
    const TimeState& time = Engine::Get().time();
    if (showing_) {
        double left = duration - (time.unscaledTime - shownAt_);
        // A hair of slack: sixty frames of 1/60 s add up to a little less than one second.
        if (time.frameCount > shownFrame_ && left <= 1e-6)
            Close(AdvertResult::Finished);
        else if (Text* countdown = countdown_.get())
            countdown->text = SecondsLeft(left);
    }
    Deliver();
}

void LocalAdverts::Close(AdvertResult result) {
    if (GameObject* card = card_.get()) {
        card->SetActive(false);
        GameObject::Destroy(card);
    }
    showing_ = false;
    pending_.push_back({std::move(onResult_), result, shownFrame_});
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
    backdrop->AddComponent<Image>().color = Color::Bytes(8, 8, 16, 245);

    Text& title = AddText(card, "Title", "Advertisement", 56);
    Hang(title.gameObject(), {0.5f, 1}, {560, 100}, {0, -140});

    Text& countdown = AddText(card, "Countdown", SecondsLeft(duration), 180);
    Hang(countdown.gameObject(), {0.5f, 0.5f}, {400, 240}, {0, 0});
    countdown_ = &countdown;

    GameObject* skip = GameObject::Create("Skip", card);
    Hang(*skip, {0.5f, 0}, {260, 96}, {0, 140});
    skip->AddComponent<Image>().color = Color::Bytes(52, 120, 220);
    skip->AddComponent<Button>().onClick.push_back([this] {
        if (showing_) Close(AdvertResult::Skipped);
    });
    RectTransform::Of(AddText(skip, "Label", "Skip", 44).gameObject()).FillParent();
}

}  // namespace tessera
