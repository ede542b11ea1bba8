/*
 * Drives a scene of game objects frame by frame and checks which behaviour callbacks run, in what
 * order, and what lookups return meanwhile. The recording behaviours append to one shared list,
 * which the fixture empties before each test and which tests empty again before the step they
 * judge. Expectations mostly compare the whole list, so a missing, extra or reordered call fails
 * alike. Frames(n) moves the scene on, and destroyed objects are gone once it returns. Other tests
 * question transforms, tags and component lookups directly, without the list.
 */
#include "platform/scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tessera {
namespace {

using testing::EngineTest;

// Outlives each test, so entries of one test would leak into the next if the fixture did not clear
// it.
std::vector<std::string> g_calls;

// Logs each callback as id and name, and Start also with the value of `pending`, as in
// "root.Start7", so a test can tell what had been set by the time Start ran.
struct Lifecycle : Behaviour {
    std::string id;
    int pending = 0;  // set right after creation; Start must see it
    explicit Lifecycle(std::string i = "x") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start" + std::to_string(pending)); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class SceneTest : public EngineTest {
protected:
    // The base constructor has finished by now, so anything logged while it ran is dropped too.
    SceneTest() { g_calls.clear(); }
};

// Behaviours added inside the builder sleep until it returns, which is why "built" comes before
// the first Awake. Waking then goes from the root down, and each object gets Awake and OnEnable
// together before its child gets either.
TEST_F(SceneTest, TemplateWakesWholeHierarchyAtOnceAndStartsNextFrame) {
    engine.scene().RegisterTemplate("Prefabs/Thing", [](GameObject& root) {
        root.AddComponent<Lifecycle>("root");
        GameObject::Create("Child", &root)->AddComponent<Lifecycle>("child");
        g_calls.push_back("built");
    });
    GameObject* thing = GameObject::Instantiate("Prefabs/Thing", {1, 2, 0});
    ASSERT_TRUE(thing);
    // Set after waking but before the first frame: the root's Start logs 7, while the child keeps
    // its default and logs 0.
    thing->GetComponent<Lifecycle>()->pending = 7;
    EXPECT_EQ(thing->name, "Thing(Clone)");
    EXPECT_EQ(thing->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake",
                                                  "child.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // Every Start of the frame comes before the first Update, not each object's Start and Update
    // in turn.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Start7", "child.Start0", "root.Update", "child.Update"}));
    // A path nobody registered gives null, so callers have to check the result.
    EXPECT_EQ(GameObject::Instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(SceneTest, DeactivatingReachesActiveChildrenOnlyAndAwakeWaitsForFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Lifecycle>("p");
    GameObject* on = GameObject::Create("On", parent);
    on->AddComponent<Lifecycle>("on");
    GameObject* off = GameObject::Create("Off", parent);
    // Switched off before the behaviour is added, so adding it does not wake it. That leaves its
    // Awake still due when the object first becomes active below.
    off->SetActive(false);
    off->AddComponent<Lifecycle>("off");
    g_calls.clear();
    parent->SetActive(false);
    // "off" is absent: it was already inactive, so its parent going inactive changes nothing for
    // it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "on.OnDisable"}));
    g_calls.clear();
    off->SetActive(true);  // parent still inactive: nothing wakes yet
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // The first two woke earlier and get OnEnable alone. The third gets its one Awake here, as its
    // own switch and its parent's are now both on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "on.OnEnable", "off.Awake", "off.OnEnable"}));
}

TEST_F(SceneTest, DestroyedObjectsStayFindableUntilFrameEndAndRefsTurnFalseAfter) {
    GameObject* a = GameObject::Create("Piece");
    a->tag = "Item";
    GameObject* b = GameObject::Create("Piece");
    b->tag = "Item";
    GameObject* child = GameObject::Create("Part", a);
    child->AddComponent<Lifecycle>("part");
    // References to the destroyed object, to its child and to the child's behaviour: all three
    // must turn false though only the parent is destroyed.
    Ref<GameObject> ra(a), rchild(child);
    Ref<Lifecycle> rpart(child->GetComponent<Lifecycle>());

    struct DestroyInUpdate : Behaviour {
        GameObject* target = nullptr;
        std::vector<size_t>* seen = nullptr;
        void Update() override {
            // Marks the target and counts in the same Update, so the count falls between the mark
            // and the removal. Clearing `target` keeps later frames from destroying it again.
            if (target) GameObject::Destroy(target);
            target = nullptr;
            seen->push_back(GameObject::FindGameObjectsWithTag("Item").size());
        }
    };
    std::vector<size_t> seen;
    auto& killer = GameObject::Create("K")->AddComponent<DestroyInUpdate>();
    killer.target = a;
    // Update writes through this pointer without a null check, so it has to be set before the
    // first frame runs.
    killer.seen = &seen;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<size_t>{2}));  // marked, still found in its frame
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rchild);
    EXPECT_FALSE(rpart);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{b}));
    // The child's behaviour still gets its OnDestroy when an object above it is destroyed.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "part.OnDestroy"), g_calls.end());
    // A new object reusing the slot is not reachable through the old reference.
    GameObject::Create("New");
    EXPECT_FALSE(ra);
}

TEST_F(SceneTest, DelayedDestroyRemovesAtTheEndOfTheFrameThatReachesTheDelay) {
    GameObject* o = GameObject::Create("Layer");
    Ref<GameObject> r(o);
    GameObject::Destroy(o, 0.1f);
    Frames(5);
    // Five frames make 5/60 s, about 0.083 s, which is short of the delay.
    EXPECT_TRUE(r);
    Frames(1);  // 6/60 s = 0.1 s
    EXPECT_FALSE(r);
}

TEST_F(SceneTest, FindsByNamePathAndTagInCreationOrder) {
    GameObject* canvas = GameObject::Create("CanvasGlobal");
    GameObject* menu = GameObject::Create("MenuPlay", canvas);
    GameObject* image = GameObject::Create("Image", menu);
    GameObject* play = GameObject::Create("Play", image);
    EXPECT_EQ(GameObject::Find("CanvasGlobal/MenuPlay"), menu);
    // A bare name is found at any depth, here three levels down, without the names above it.
    EXPECT_EQ(GameObject::Find("Play"), play);
    // The path starts below the object asked, so the canvas itself is not named in it.
    EXPECT_EQ(canvas->FindChild("MenuPlay/Image/Play"), play);
    menu->SetActive(false);
    EXPECT_EQ(GameObject::Find("CanvasGlobal/MenuPlay"), nullptr);  // finds see active objects only
    EXPECT_EQ(canvas->FindChild("MenuPlay/Image/Play"), play);      // child paths see inactive ones
    std::vector<GameObject*> tagged;
    for (int i = 0; i < 3; ++i) {
        tagged.push_back(GameObject::Create("t" + std::to_string(i)));
        tagged.back()->tag = "Item";
    }
    // Comparing vectors also checks the order, which must be the order of creation.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), tagged);
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    GameObject* field = GameObject::Create("GameField");
    field->transform().localPosition = {-2, 3, 0};
    field->transform().localScale = {0.5f, 0.5f, 1};
    GameObject* cell = GameObject::Create("cell", field);
    cell->transform().localPosition = {2, -2, 0};
    // The field's scale halves (2, -2) to (1, -1), and its position (-2, 3) is then added: (-1,
    // 2).
    EXPECT_EQ(cell->transform().position(), Vec3(-1, 2, 0));
    field->transform().localRotation = 90;
    // The quarter turn counter-clockwise takes the scaled offset (1, -1) to (1, 1); adding (-2, 3)
    // gives (-1, 4). The turn goes through floating-point sines and cosines, hence the tolerance.
    Vec3 p = cell->transform().position();
    EXPECT_NEAR(p.x, -1, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    cell->SetParent(nullptr);  // keeps its world position
    // Without a parent, local and world values are the same, so the local x must now hold the old
    // world x.
    EXPECT_NEAR(cell->transform().localPosition.x, -1, 1e-5);
}

// World placements are kept between queries: every way a placement can change must still show.
TEST_F(SceneTest, CachedWorldTransformsFollowEveryChangeAboveThem) {
    GameObject* field = GameObject::Create("GameField");
    GameObject* cell = GameObject::Create("cell", field);
    GameObject* piece = GameObject::Create("piece", cell);
    piece->transform().localPosition = {1, 0, 0};
    // The queries between the changes matter: each settles the placement, so the next change has a
    // kept value to make stale rather than one not yet worked out.
    EXPECT_EQ(piece->transform().position(), Vec3(1, 0, 0));
    field->transform().localPosition = {0, 5, 0};  // two levels up
    EXPECT_EQ(piece->transform().position(), Vec3(1, 5, 0));
    cell->transform().localScale = {2, 2, 1};
    // The piece's own (1, 0) is doubled by the cell to (2, 0), then moved by the field's (0, 5).
    EXPECT_EQ(piece->transform().position(), Vec3(2, 5, 0));
    EXPECT_EQ(piece->transform().lossyScale(), Vec3(2, 2, 1));
    piece->transform().localRotation = 30;
    field->transform().localRotation = 60;
    // Turns add up along the chain: 30 of its own, none from the cell and 60 from the field.
    EXPECT_FLOAT_EQ(piece->transform().rotation(), 90);
    GameObject* other = GameObject::Create("other");
    other->transform().localPosition = {-4, 0, 0};
    piece->SetParent(other, false);  // a new parent: the local values stay, the world follows
    // The new parent's -4 plus the local 1 gives -3; the old field's turn and the cell's scale no
    // longer count.
    EXPECT_EQ(piece->transform().position(), Vec3(-3, 0, 0));
    piece->transform().SetPosition({7, 7, 0});
    // SetPosition takes a world point and stores it relative to the parent: 7 - (-4) = 11.
    EXPECT_EQ(piece->transform().localPosition, Vec3(11, 7, 0));
    EXPECT_EQ(piece->transform().position(), Vec3(7, 7, 0));
}

// Overrides nothing, so it serves both as a type to look up and as a behaviour with no work in a
// frame.
struct Marker : Behaviour {};

TEST_F(SceneTest, ComponentLookUpsSeeBehavioursAddedAfterAnEarlierAnswer) {
    GameObject* object = GameObject::Create("piece");
    object->AddComponent<Lifecycle>("a");
    // Asked before any Marker exists: if the answer "none" were kept, it must not outlast the
    // AddComponent below.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    Marker& marker = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), &marker);
    // Every behaviour matches the base type, so the answer is the one added first, the Lifecycle.
    EXPECT_EQ(object->GetComponent<Behaviour>(), object->components()[0].get());
    object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), &marker) << "the first of a type stays the answer";
    const GameObject* constant = object;
    EXPECT_EQ(constant->GetComponent<const Marker>(), &marker);
}

// A behaviour without its own Update leaves the update pass; one with it stays, also when it is
// switched off and on again, and one added during the pass waits for the next frame.
TEST_F(SceneTest, UpdatePassKeepsEveryBehaviourThatHasWorkInIt) {
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Marker>();
    object->AddComponent<Lifecycle>("a");
    Frames(2);
    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    Frames(1);
    struct Spawner : Behaviour {
        void Update() override {
            // The new object appears while the pass is being walked. `spawned` limits this to the
            // first Update, so there is a single "late".
            if (!spawned) GameObject::Create("late")->AddComponent<Lifecycle>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(3);
    std::vector<std::string> updates;
    for (const std::string& call : g_calls)
        if (call.ends_with(".Update")) updates.push_back(call);
    // Two frames, none while off, one after, then three with the spawner: "late" starts a frame after
    // it was made.
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "a.Update", "a.Update", "a.Update", "a.Update",
                                                 "late.Update", "a.Update", "late.Update"}));
}

// Work a behaviour inherits from a class between it and Behaviour is its own work: it runs.
TEST_F(SceneTest, InheritedFrameWorkRunsEveryFrame) {
    struct Heir : Lifecycle {
        using Lifecycle::Lifecycle;
    };
    GameObject::Create("o")->AddComponent<Heir>("heir");
    // Two frames, since a behaviour dropped after its first pass would still have logged once.
    Frames(2);
    std::vector<std::string> updates;
    for (const std::string& call : g_calls)
        if (call.ends_with(".Update")) updates.push_back(call);
    EXPECT_EQ(updates, (std::vector<std::string>{"heir.Update", "heir.Update"}));
}

// Leaves the update pass after each Update while `napping`; Wake puts it back.
struct Napper : Behaviour {
    std::string id;
    bool napping = false;
    std::function<void()> then;  ///< run after each Update
    explicit Napper(std::string i) : id(std::move(i)) {}
    void Update() override {
        g_calls.push_back(id);
        // Leaves from within its own Update, while the pass is being walked. The entry is already
        // logged, so the frame in which it leaves still shows one run.
        if (napping) LeavePass(kUpdatePass);
        if (then) then();
    }
    // `napping` is not reset here, so while it is set one Wake brings one more Update, after which
    // the behaviour leaves again.
    void Wake() { ReturnToPass(kUpdatePass); }
};

TEST_F(SceneTest, ABehaviourBackInAPassKeepsItsPlaceInCreationOrder) {
    auto& a = GameObject::Create("a")->AddComponent<Napper>("a");
    auto& b = GameObject::Create("b")->AddComponent<Napper>("b");
    auto& c = GameObject::Create("c")->AddComponent<Napper>("c");
    b.napping = true;
    Frames(2);
    // "b" runs once and leaves during the first frame, so the second has only "a" and "c".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));

    // Woken by a later behaviour, it has been passed by this walk: it runs from the next frame on.
    g_calls.clear();
    // The callback removes itself after one run; otherwise it would wake "b" in the second frame
    // as well.
    c.then = [&] { b.Wake(), c.then = nullptr; };
    Frames(2);
    // The first frame is "a", "c"; in the second "b" is back between them, not at the end where a
    // plain append would put it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c", "a", "b", "c"}));

    // Woken by an earlier one, the walk still reaches it in this frame.
    g_calls.clear();
    a.then = [&] { b.Wake(), a.then = nullptr; };
    Frames(2);
    // "b" runs in the first frame, naps again at once, and is missing from the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));

    // Woken while switched off, it joins when switched on, like any behaviour.
    g_calls.clear();
    b.gameObject().SetActive(false);
    b.Wake();
    Frames(1);
    b.gameObject().SetActive(true);
    Frames(1);
    // Waking alone does not run it: the first frame logs "a" and "c", and the frame after the
    // switch logs all three.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a", "c", "a", "b", "c"}));
}

TEST_F(SceneTest, AChildDestroyedBeforeItsParentGoesWithItOnce) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Lifecycle>("p");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Lifecycle>("c");
    GameObject::Create("grandchild", child)->AddComponent<Lifecycle>("g");
    // Gets Start and the first Update out of the way, so that the list below holds the removal
    // alone.
    Frames(1);
    g_calls.clear();
    GameObject::Destroy(child);
    GameObject::Destroy(parent);
    // The child is now marked twice directly and once through its parent, yet each callback must
    // come once.
    GameObject::Destroy(child);
    Frames(1);
    // The order runs down the tree from the parent, not along the Destroy calls, and each object
    // gets both callbacks before the next one. No Update appears, as objects destroyed before a
    // frame do not run in it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy",
                                                 "g.OnDisable", "g.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(SceneTest, FindsByTagFollowEveryTagSetInCreationOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    c->tag = "Item";
    a->tag = "Item";  // tagged after a newer one, found before it
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{a, c}));
    // A new tag has to take the object out of the old tag's results as well as put it into the new
    // one's.
    a->tag = "Cell";
    b->tag = "Item";
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cell"), (std::vector<GameObject*>{a}));
    c->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{b}));
    c->SetActive(true);
    GameObject::Destroy(b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{b, c})) << "until the frame ends";
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{c}));
    c->tag = "Untagged";
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Item").empty());
    // Other objects, such as the fixture's own, may carry this tag too, so membership is checked
    // rather than the whole list.
    const auto untagged = GameObject::FindGameObjectsWithTag("Untagged");
    EXPECT_NE(std::find(untagged.begin(), untagged.end(), c), untagged.end());
    EXPECT_EQ(std::find(untagged.begin(), untagged.end(), a), untagged.end());
}

TEST_F(SceneTest, RemovedObjectsLeaveTheOthersInCreationOrder) {
    std::vector<Ref<GameObject>> kept;
    // Each round makes 40 objects, keeps the 14 whose index divides by 3 and removes 26. Later
    // rounds create after removals, so a new object put into a freed place ahead of older ones
    // would break the order.
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 40; ++i) made.push_back(GameObject::Create("o" + std::to_string(round) + "_" + std::to_string(i)));
        for (size_t i = 0; i < made.size(); ++i)
            if (i % 3 == 0) kept.push_back(made[i]);
            else GameObject::Destroy(made[i]);
        Frames(1);
    }
    std::vector<GameObject*> listed, expected;
    // Entries are checked for null before their names are read.
    for (GameObject* o : engine.scene().objects())
        if (o && o->name.find('_') != std::string::npos) listed.push_back(o);  // not the fixture's own
    for (const Ref<GameObject>& r : kept) {
        ASSERT_TRUE(r);
        expected.push_back(r.get());
        EXPECT_EQ(GameObject::Find(r->name), r.get());
    }
    EXPECT_EQ(listed, expected);
    // 1 does not divide by 3, so this one was destroyed in the second round.
    EXPECT_EQ(GameObject::Find("o1_1"), nullptr);
}

}  // namespace
}  // namespace tessera
