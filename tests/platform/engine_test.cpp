#include "platform/engine.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine_fixture.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/ref.h"

namespace tessera {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, FixedStepsFollowScaledTimeAtFiftyASecond) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = GameObject::Create("c")->AddComponent<Counter>();
    Frames(60);
    EXPECT_EQ(c.fixed, 50);
    Time::SetTimeScale(0.5f);
    // At half speed these 60 frames add 0.5 s of scaled time, so 25 steps join the first 50, while
    // unscaled time gains a full second.
    Frames(60);
    EXPECT_EQ(c.fixed, 75);
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
}

TEST_F(EngineTest, PhasesRunInTheDocumentedOrder) {
    // A local class cannot use its function's automatic variables, so the list is static, and it
    // is cleared in case the test runs more than once in a process.
    static std::vector<std::string> order;
    order.clear();
    struct Phases : Behaviour {
        void FixedUpdate() override { order.push_back("fixed"); }
        void Update() override { order.push_back("update"); }
        void LateUpdate() override { order.push_back("late"); }
        void EngineAnimate(float) override { order.push_back("animate"); }
        Routine Waits() {
            for (;;) {
                co_await NextFrame();
                order.push_back("frame-wait");
                co_await WaitForEndOfFrame();
                order.push_back("end-wait");
            }
        }
        void Start() override {
            order.push_back("start");
            StartCoroutine(Waits());
        }
    };
    GameObject::Create("p")->AddComponent<Phases>();
    // One frame of 1/60 s is 0.0167 s, less than the 0.02 s step; two make 0.033 s, enough for one
    // step.
    Frames(2);  // frame 2 holds the first fixed step
    EXPECT_EQ(order, (std::vector<std::string>{"start", "update", "animate", "late", "fixed", "update",
                                                "frame-wait", "animate", "late", "end-wait"}));
}

struct CountedDraw : Behaviour {
    int draws = 0;
    // The method is const, so the counter is reached through a const_cast, which is allowed
    // because the components are created non-const. Each call adds one empty command, so the
    // command count equals the number of these components drawn.
    void EngineDraw(DrawList& out) const override {
        ++const_cast<CountedDraw*>(this)->draws;
        out.Add({});
    }
};

// Drawing costs most of a headless frame, so only a back end that shows frames gets a draw list
// every frame; the headless one collects it when somebody asks for the last frame.
TEST(EngineDrawing, OnlyABackEndThatPresentsCollectsEveryFrame) {
    struct Counting : Backend {
        int presented = 0;
        size_t commands = 0;
        void PumpEvents(Engine&) override {}
        void Present(const DrawList& frame) override {
            ++presented;
            commands = frame.commands().size();
        }
        double Now() override { return 0; }
    };
    auto owned = std::make_unique<Counting>();
    // Taken before the move, since the engine then owns the back end; the reference is good only
    // while that engine lives.
    Counting& window = *owned;
    {
        Engine shown({}, std::move(owned));
        CountedDraw& sprite = GameObject::Create("s")->AddComponent<CountedDraw>();
        for (int i = 0; i < 3; ++i) shown.Frame(1.0 / 60);
        EXPECT_EQ(window.presented, 3);
        EXPECT_EQ(window.commands, 1u);
        EXPECT_EQ(sprite.draws, 3);
    }
    Engine headless;
    CountedDraw& sprite = GameObject::Create("s")->AddComponent<CountedDraw>();
    for (int i = 0; i < 3; ++i) headless.Frame(1.0 / 60);
    EXPECT_EQ(sprite.draws, 0);
    // The first request collects the list and the second gets the same one, so two calls leave the
    // draw count at 1.
    EXPECT_EQ(headless.lastFrame().commands().size(), 1u);
    EXPECT_EQ(headless.lastFrame().commands().size(), 1u);
    EXPECT_EQ(sprite.draws, 1);
}

/// A back end that notes the sprites it is asked to prepare, in turn.
struct Preparing : Backend {
    std::vector<std::pair<std::string, Vec2>> asked;
    DrawList last;
    void PumpEvents(Engine&) override {}
    void Present(const DrawList& frame) override { last = frame; }
    double Now() override { return 0; }
    void PrepareSprite(const Sprite& sprite, Vec2 shownPixels, PrepareRoom) override {
        asked.emplace_back(sprite.name, shownPixels);
    }
};

/// An engine on that back end, with a camera and a screen not shown yet.
struct PreparingGame {
    std::unique_ptr<Preparing> owned = std::make_unique<Preparing>();
    Preparing& window = *owned;
    Engine engine{{}, std::move(owned)};
    GameObject* screen = nullptr;
    PreparingGame() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        screen = GameObject::Create("Screen");
        screen->SetActive(false);
    }
};

// A screen about to open has its pictures asked for at the sizes its first frame draws them at,
// though it is not active yet; parts switched off themselves, and those drawn at no size, are not
// asked for. A back end that draws nothing is asked nothing.
TEST(EngineDrawing, PreparingAScreenAsksForEachSpriteAtTheSizeItWillBeDrawn) {
    const Sprite shown{"shown", "shown.svg", {100, 50}}, off{"off", "off.svg", {100, 100}}, flat{"flat", "flat.svg", {10, 10}};
    PreparingGame game;
    Preparing& window = game.window;
    GameObject* screen = game.screen;
    GameObject* part = GameObject::Create("Part", screen);
    part->transform().localScale = {2, 3, 1};
    part->AddComponent<SpriteRenderer>().sprite = &shown;
    GameObject* hidden = GameObject::Create("Hidden", part);
    hidden->AddComponent<SpriteRenderer>().sprite = &off;
    hidden->SetActive(false);
    GameObject* squashed = GameObject::Create("Squashed", screen);
    squashed->transform().localScale = {0, 1, 1};
    squashed->AddComponent<SpriteRenderer>().sprite = &flat;

    game.engine.PrepareDrawingOf(*screen);
    screen->SetActive(true);
    game.engine.Frame(1.0 / 60);
    ASSERT_EQ(window.asked.size(), 1u);
    EXPECT_EQ(window.asked[0].first, "shown");
    const auto drawn = std::find_if(window.last.commands().begin(), window.last.commands().end(),
                                    [&](const DrawCommand& c) { return c.sprite == &shown; });
    ASSERT_NE(drawn, window.last.commands().end());
    EXPECT_EQ(window.asked[0].second, SettledWholeSize(*drawn));

    struct ShowingNothing : Preparing {
        bool presents() const override { return false; }
    };
    auto silent = std::make_unique<ShowingNothing>();
    const ShowingNothing& unseen = *silent;
    Engine headless({}, std::move(silent));
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* elsewhere = GameObject::Create("Screen");
    elsewhere->AddComponent<SpriteRenderer>().sprite = &shown;
    headless.PrepareDrawingOf(*elsewhere);
    EXPECT_TRUE(unseen.asked.empty());
}

// A screen made ahead within the budget's room asks for its small pictures first, whatever their
// order on the screen: the room there is makes the most of the screen sharp.
TEST(EngineDrawing, PreparingWithinTheBudgetAsksForTheSmallestPicturesFirst) {
    const Sprite big{"big", "big.svg", {100, 100}}, small{"small", "small.svg", {100, 100}};
    PreparingGame game;
    Preparing& window = game.window;
    GameObject* screen = game.screen;
    GameObject* backdrop = GameObject::Create("Backdrop", screen);
    backdrop->transform().localScale = {4, 4, 1};
    backdrop->AddComponent<SpriteRenderer>().sprite = &big;
    GameObject::Create("Icon", screen)->AddComponent<SpriteRenderer>().sprite = &small;

    game.engine.PrepareDrawingOf(*screen, PrepareRoom::WithinBudget);
    ASSERT_EQ(window.asked.size(), 2u);
    EXPECT_EQ(window.asked[0].first, "small");
    EXPECT_EQ(window.asked[1].first, "big");
}

TEST_F(EngineTest, AnObjectMadeInAFrameStartsBeforeItsFirstFixedStep) {
    // A routine that makes pieces and waits one fixed step must find them started: their first
    // activation is where they choose their colours.
    struct Piece : Behaviour {
        bool started = false;
        void Start() override { started = true; }
    };
    struct Maker : Behaviour {
        Ref<Piece> made;
        bool startedWhenTheWaitEnded = false;
        Routine MakeAndWait() {
            made = &GameObject::Create("piece")->AddComponent<Piece>();
            co_await WaitForFixedUpdate();
            startedWhenTheWaitEnded = made && made->started;
        }
    };
    auto& maker = GameObject::Create("maker")->AddComponent<Maker>();
    for (int phase = 0; phase < 5; ++phase) {  // every place of a frame in the fixed-step rhythm
        maker.startedWhenTheWaitEnded = false;
        maker.StartCoroutine(maker.MakeAndWait());
        // Three frames are 0.05 s, or two and a half fixed steps, so the wait has ended wherever
        // in the rhythm it began.
        Frames(3);
        EXPECT_TRUE(maker.startedWhenTheWaitEnded) << "phase " << phase;
        Frames(1);
    }
}

// References answer for the scene of the running engine: one made inside another takes over, and the
// outer one's objects answer again once it has gone.
TEST(EngineReferences, ReferencesAnswerForTheRunningEnginesScene) {
    Engine outer;
    Ref<GameObject> kept = GameObject::Create("kept");
    Ref<GameObject> doomed = GameObject::Create("doomed");
    {
        Engine inner;
        std::vector<Ref<GameObject>> many;
        for (int i = 0; i < 100; ++i) many.push_back(GameObject::Create("inner"));  // its slots grow
        EXPECT_TRUE(many.front() && many.back());
    }
    EXPECT_TRUE(kept);
    GameObject::Destroy(doomed.get());
    EXPECT_TRUE(doomed) << "until the end of the frame";
    outer.Frame(1.0 / 60);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
    Ref<GameObject> reused = GameObject::Create("reused");  // may take the freed slot
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(reused);
}

TEST(EngineStore, ValuesSurviveARestartInTheSameDataFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("tessera-engine-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        Engine engine(EngineConfig{.dataDir = dir});
        engine.store().SetInt("Gems", 42);
        engine.onBackground();  // what the back end calls when the app goes away
    }
    {
        // The first engine is gone by now, so the 42 can only come from the data folder.
        Engine engine(EngineConfig{.dataDir = dir});
        EXPECT_EQ(engine.store().GetInt("Gems"), 42);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessera
