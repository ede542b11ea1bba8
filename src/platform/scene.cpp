/*
 * Keeps the objects of a scene in numbered slots and takes their behaviours through waking,
 * starting, the passes of a frame and removal. An object is named by slot and generation, so the
 * lists held here can tell a freed one without touching its memory. Behaviours enter the pass
 * lists and the Start queue through Activate, and the walks drop those that no longer take part.
 * Destroying only marks; RemoveDestroyed later runs the last callbacks, frees the memory and then
 * builds a requested scene. Since callbacks may create, enable or destroy during a walk, loops
 * read by index and flags are set before the callback they guard.
 */
#include "platform/scene.h"

#include <algorithm>
#include <bit>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace tessera {

Scene::Scene(const TimeState& time, RoutineScheduler& routines) : time_(time), routines_(routines) {}

// Removal takes the ordinary path, so OnDisable and OnDestroy still run here. Teardown calls the
// routine scheduler, which must therefore outlive the scene.
Scene::~Scene() { RemoveAll(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    // A reused slot carries the generation Free has already raised. Slot 3 freed at generation 1
    // comes back as {3, 2}, so an old id {3, 1} still fails IsAlive.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
        generations_.push_back(1);
        // Growing generations_ can move its storage, which g_liveSlots points into, so the running
        // scene must publish it again.
        if (Engine* running = Engine::TryGet(); running && &running->scene() == this) PublishSlots();
    }
    slots_[index] = std::make_unique<GameObject>(*this, ObjectId{index, generations_[index]}, std::move(name));
    GameObject* object = slots_[index].get();
    // The position in objects_ lets Free blank the entry without a search, and it is the order the
    // tag lists are sorted by.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(object);
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    if (building_ > 0) built_.push_back(object);
    return object;
}

GameObject* Scene::Resolve(ObjectId id) const { return IsAlive(id) ? slots_[id.index].get() : nullptr; }

void Scene::PublishSlots() const { g_liveSlots = {generations_.data(), generations_.size()}; }

void Scene::RegisterTemplate(std::string name, TemplateFactory factory) {
    templates_[std::move(name)] = std::move(factory);
}

bool Scene::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Scene::Instantiate(std::string_view templateName, Vec3 position, float rotation, GameObject* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log("No template named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    // "Prefabs/Effects/ItemExpl" gives "ItemExpl" and in the end "ItemExpl(Clone)". The suffix,
    // position and rotation are applied after the factory, so they override the placement it gave
    // the root.
    size_t slash = templateName.rfind('/');
    std::string baseName(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
    // The whole hierarchy of a template is built before any of its behaviours wakes, so Awake sees
    // its children and components in place, as it would for an object loaded with the scene.
    ++building_;
    GameObject* root = CreateObject(baseName, parent);
    it->second(*root);
    root->name += "(Clone)";
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    // A factory may instantiate other templates; only the outermost call reaches zero and wakes
    // them all, in creation order. The list is moved out first because an Awake may instantiate
    // again and fill built_ anew. Objects that are inactive now are woken later by
    // OnActivationChanged.
    if (--building_ == 0) {
        auto built = std::move(built_);
        built_.clear();
        for (GameObject* object : built) {
            if (!object || !IsAlive(object->id()) || !object->activeInHierarchy()) continue;
            for (size_t i = 0; i < object->components_.size(); ++i) Activate(*object->components_[i]);
        }
    }
    return root;
}

// Serials only grow, so they give the creation order by which pass lists are sorted. While a
// template is being built, waking is left to Instantiate.
void Scene::OnAttached(Behaviour& b) {
    b.serial_ = nextSerial_++;
    behaviours_.push_back({&b, b.owner_->id(), b.serial_});
    if (building_ == 0 && b.owner_->activeInHierarchy()) Activate(b);
}

// Repeated calls do no harm: awoken_ limits Awake to once, and enableCalled_ bars a second
// OnEnable without an OnDisable between. Awake runs even when the behaviour itself is switched
// off.
void Scene::Activate(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        b.Awake();
    }
    // Tested after Awake, which may itself have switched the behaviour or its object off, or
    // already enabled it through a nested call.
    if (!b.enabled_ || b.enableCalled_ || !b.owner_->activeInHierarchy()) return;
    b.enableCalled_ = true;
    ListInPasses(b);
    b.OnEnable();
    if (!b.started_ && !b.awaitingStart_) {
        b.awaitingStart_ = true;
        if (b.firstEnabled_ == 0) b.firstEnabled_ = nextFirstEnabled_++;
        if (pendingStart_.empty() || pendingStart_.back()->firstEnabled_ < b.firstEnabled_) {
            pendingStart_.push_back(&b);
        } else {
            // A behaviour coming back takes its old place: with 1, 3 and 4 queued, number 2 goes
            // in at index 1. If RunStarts stands at index 2, it moves on to 3 and so stays at the
            // same entry; number 2 then gets its Start in the next run.
            auto at = std::lower_bound(pendingStart_.begin(), pendingStart_.end(), b.firstEnabled_,
                                       [](const Behaviour* e, uint64_t order) { return e->firstEnabled_ < order; });
            if (startIndex_ != SIZE_MAX && size_t(at - pendingStart_.begin()) <= startIndex_) ++startIndex_;
            pendingStart_.insert(at, &b);
        }
    }
}

// Routines are stopped even when the behaviour was already disabled, because disabling alone
// leaves them running. StopAll comes last, so it also catches one started by OnDisable.
void Scene::Deactivate(Behaviour& b) {
    if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.OnDisable();
    }
    routines_.StopAll(b);
}

void Scene::OnActivationChanged(GameObject& object, bool nowActive) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& b = *object.components_[i];
        if (nowActive)
            Activate(b);
        else
            Deactivate(b);
    }
    // A child switched off by itself is passed over with everything below it, as its parent's
    // change does not make that branch active or inactive.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i];
        if (child->activeSelf_) OnActivationChanged(*child, nowActive);
    }
}

// Before Awake, or on an inactive object, only the flag matters: Activate reads it once the object
// wakes or turns on.
void Scene::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.awoken_ || !b.owner_->activeInHierarchy()) return;
    if (b.enabled_)
        Activate(b);
    else if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.OnDisable();
    }
}

void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }
void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

// A delay of zero or less marks at once. Otherwise the id is kept rather than the pointer, as the
// object may be gone before its time: at time 10, a delay of 2.5 falls due at 12.5.
void Scene::Destroy(GameObject* object, float delay) {
    if (!object || !IsAlive(object->id())) return;
    if (delay > 0)
        delayed_.push_back({object->id(), time_.time + double(delay)});
    else
        Mark(object);
}

// Only the top of a doomed branch is listed in marked_; its descendants just carry the flag, since
// Teardown and Free reach them from the top.
void Scene::Mark(GameObject* object) {
    if (object->destroyed_) return;
    object->destroyed_ = true;
    for (GameObject* child : object->children_) MarkWithParent(child);
    marked_.push_back(object);
}

void Scene::MarkWithParent(GameObject* child) {
    // One marked before on its own is removed with its parent now; its own children are marked
    // already, and none of them is listed.
    if (child->destroyed_) {
        // Left in the list, the child would be freed through its parent and then read again from
        // the same batch.
        std::erase(marked_, child);
        return;
    }
    child->destroyed_ = true;
    for (GameObject* grandchild : child->children_) MarkWithParent(grandchild);
}

GameObject* Scene::Find(std::string_view path) const {
    bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // For "A/B", each active A is tried in creation order until one has an active B, so an A
    // without it does not end the search.
    for (GameObject* o : objects_) {
        if (!o || o->name != first || !o->activeInHierarchy()) continue;
        if (fromRoot && o->parent_) continue;
        GameObject* found = rest.empty() ? o : o->FindChild(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == GameObjectTag::kNone) {
        for (GameObject* o : objects_)
            if (o && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    if (auto it = tagged_.find(tag); it != tagged_.end()) {
        // Most tagged objects are active (a board's pieces, asked for many times a cascade): one
        // allocation rather than one for each doubling.
        out.reserve(it->second.size());
        for (GameObject* o : it->second)
            if (o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

// The object must carry its new tag already, since that tag selects the list it joins.
void Scene::OnTagChanged(GameObject& object, std::string_view before) {
    if (before != GameObjectTag::kNone)
        if (auto it = tagged_.find(before); it != tagged_.end()) std::erase(it->second, &object);
    if (object.tag == GameObjectTag::kNone) return;
    auto it = tagged_.find(object.tag.str());
    if (it == tagged_.end()) it = tagged_.emplace(object.tag.str(), std::vector<GameObject*>{}).first;
    std::vector<GameObject*>& list = it->second;
    // Tags are mostly given to objects just made, which come last.
    auto later = [](const GameObject* a, const GameObject* b) { return a->sceneIndex_ < b->sceneIndex_; };
    // With positions 2, 5 and 9 listed, an object at 7 goes in before 9, while one at 12 is
    // appended without a search. Closing up objects_ renumbers positions but keeps their order, so
    // the lists stay sorted.
    list.insert(list.empty() || later(list.back(), &object) ? list.end()
                                                            : std::lower_bound(list.begin(), list.end(), &object, later),
                &object);
}

void Scene::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

// Nothing is built here: RemoveDestroyed runs the builder after the removals. A later call in the
// same frame replaces the name, so only the last scene is built. Only a root's dontDestroyOnLoad
// is consulted, and it keeps the whole branch.
bool Scene::LoadScene(std::string_view name) {
    if (scenes_.find(name) == scenes_.end()) {
        Log("No scene named \"" + std::string(name) + "\"");
        return false;
    }
    pendingScene_ = std::string(name);
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->dontDestroyOnLoad) Mark(root);
    return true;
}

void Scene::BuildSceneNow(std::string_view name) {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) it->second();
}

void Scene::RunStarts() {
    // Read by index: a Start may enable or make behaviours, which join this same walk.
    for (startIndex_ = 0; startIndex_ < pendingStart_.size(); ++startIndex_) {
        Behaviour* b = pendingStart_[startIndex_];
        // An earlier Start may have disabled or destroyed this behaviour since it was queued.
        if (b->started_ || !b->enableCalled_ || b->owner_->destroyed_) continue;
        b->started_ = true;
        b->Start();
    }
    startIndex_ = SIZE_MAX;
    // Switched-off ones wait outside the list; Activate puts them back in their place.
    std::erase_if(pendingStart_, [](Behaviour* b) {
        const bool leaves = b->started_ || !b->enableCalled_;
        if (leaves) b->awaitingStart_ = false;
        return leaves;
    });
}

template <class F>
void Scene::ForEachLiveBehaviour(F&& f) const {
    // Behaviours added during the pass wait for the next one; removals only happen at frame end.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied because the callback may attach behaviours and move the vector's storage. The
        // owner's id is checked before the behaviour pointer is followed, as that pointer dangles
        // once the object is freed.
        const Attached entry = behaviours_[i];
        if (!IsAlive(entry.owner)) continue;
        Behaviour* b = entry.behaviour;
        if (b->enableCalled_ && !b->owner_->destroyed_) f(*b);
    }
}

void Scene::ListInPasses(Behaviour& b) {
    for (int p = 0; p < Behaviour::kPassCount; ++p) {
        const auto bit = Behaviour::Pass(1u << p);
        // listed_ mirrors the lists that hold this behaviour. One disabled and enabled again
        // before a walk dropped it still has its entry and must not get a second.
        if (!b.InPass(bit) || (b.listed_ & bit)) continue;
        b.listed_ = uint8_t(b.listed_ | bit);
        auto& list = passLists_[size_t(p)];
        const Attached entry{&b, b.owner_->id(), b.serial_};
        if (list.empty() || list.back().serial < entry.serial) {
            list.push_back(entry);
            continue;
        }
        // An older behaviour enabled again goes back to its place in creation order. During a walk
        // of this pass it is then reached exactly when a walk of the whole list would reach it.
        auto at = std::lower_bound(list.begin(), list.end(), entry.serial,
                                   [](const Attached& e, uint64_t serial) { return e.serial < serial; });
        const size_t index = size_t(at - list.begin());
        list.insert(at, entry);
        // With serials 4, 9 and 12 and the walk at 9, a returning 6 lands at index 1 and pushes
        // the walk to 2, still at 9, so 6 waits for the next walk. A returning 10 lands ahead and
        // is reached in this one.
        if (walkingPass_ == p && index <= walkIndex_) ++walkIndex_;
    }
}

template <class F>
void Scene::ForEachInPass(Behaviour::Pass pass, F&& f) {
    // Same rules as ForEachLiveBehaviour: behaviours made during the pass wait for the next one,
    // and each is asked whether it is enabled when it is reached. The list is read by index
    // because `f` may add to it.
    const int p = std::countr_zero(unsigned(pass));
    auto& list = passLists_[size_t(p)];
    const uint64_t madeBefore = nextSerial_;
    bool dropped = false;
    walkingPass_ = p;
    for (walkIndex_ = 0; walkIndex_ < list.size(); ++walkIndex_) {
        const Attached entry = list[walkIndex_];
        if (!entry.behaviour) continue;
        // The list is sorted by serial, so the first entry made after the walk began ends it.
        if (entry.serial >= madeBefore) break;
        Behaviour* b = entry.behaviour;
        const bool alive = IsAlive(entry.owner);
        if (alive && b->enableCalled_ && !b->owner_->destroyed_) f(*b);
        // Asked again because the callback may have disabled the behaviour or changed its passes.
        // A leaving entry is only blanked, keeping its serial, so positions hold and insertions
        // during the walk still see a sorted list. Clearing the listed bit lets it join again.
        if (alive && b->enableCalled_ && b->InPass(pass)) continue;
        if (alive) b->listed_ = uint8_t(b->listed_ & ~pass);
        list[walkIndex_].behaviour = nullptr;
        dropped = true;
    }
    walkingPass_ = -1;
    if (dropped) std::erase_if(list, [](const Attached& e) { return !e.behaviour; });
}

void Scene::RunUpdates() {
    ForEachInPass(Behaviour::kUpdatePass, [](Behaviour& b) {
        // A behaviour enabled after this frame's RunStarts is in the pass already, but gets no
        // Update until its Start has run.
        if (b.started_) b.Update();
    });
}

void Scene::RunFixedUpdates(float dt) {
    ForEachInPass(Behaviour::kFixedUpdatePass, [](Behaviour& b) {
        if (b.started_) b.FixedUpdate();
    });
    // A separate walk, so every FixedUpdate has run before the first engine step. This step does
    // not wait for Start.
    ForEachInPass(Behaviour::kFixedStepPass, [dt](Behaviour& b) { b.EngineFixedStep(dt); });
}

void Scene::RunAnimations(float dt) {
    ForEachInPass(Behaviour::kAnimatePass, [dt](Behaviour& b) { b.EngineAnimate(dt); });
}

void Scene::RunLateUpdates() {
    ForEachInPass(Behaviour::kLateUpdatePass, [](Behaviour& b) {
        if (b.started_) b.LateUpdate();
    });
}

void Scene::CollectDraws(DrawList& out) const {
    ForEachLiveBehaviour([&out](Behaviour& b) { b.EngineDraw(out); });
}

void Scene::NotifyPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::NotifyQuit() {
    ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// Runs the last callbacks from the parent down, while the whole branch is still in memory.
// OnDestroy is called only where Awake ran, and removed_ keeps a behaviour from being torn down
// twice.
void Scene::Teardown(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Behaviour& b = *object->components_[i];
        if (b.removed_) continue;
        if (b.enableCalled_) {
            b.enableCalled_ = false;
            b.OnDisable();
        }
        routines_.StopAll(b);
        if (b.awoken_) b.OnDestroy();
        b.removed_ = true;
    }
    for (size_t i = 0; i < object->children_.size(); ++i) Teardown(object->children_[i]);
}

void Scene::Free(GameObject* object, bool withParent) {
    // Children go with their parent, whose list of them is cleared at once: none is looked for in
    // it, nor among the roots.
    for (GameObject* child : object->children_) {
        child->parent_ = nullptr;
        Free(child, true);
    }
    object->children_.clear();
    if (!withParent) std::erase(object->parent_ ? object->parent_->children_ : roots_, object);
    // These addresses are only compared in ForgetFreed, never followed.
    for (auto& c : object->components_) freed_.push_back(c.get());
    if (object->tag != GameObjectTag::kNone)
        if (auto it = tagged_.find(object->tag.str()); it != tagged_.end()) std::erase(it->second, object);
    objects_[object->sceneIndex_] = nullptr;
    ++objectGaps_;
    deadBehaviours_ += object->components_.size();
    const uint32_t index = object->id_.index;
    // The object lives until this function returns, so by the time its destructor runs, its id
    // already fails IsAlive and its slot is empty.
    auto doomed = std::move(slots_[index]);
    ++generations_[index];
    freeSlots_.push_back(index);
}

void Scene::RemoveDestroyed() {
    for (size_t i = 0; i < delayed_.size();) {
        if (time_.time + 1e-6 >= delayed_[i].at) {  // same slack as timed waits
            if (GameObject* o = Resolve(delayed_[i].id)) Mark(o);
            delayed_.erase(delayed_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy further objects; those go in the same frame.
    while (!marked_.empty()) {
        // Moved out because callbacks may mark more objects, which form the next batch. The whole
        // batch is torn down before any of it is freed, so one object's OnDestroy can still reach
        // another's.
        auto batch = std::move(marked_);
        marked_.clear();
        for (GameObject* o : batch)
            if (IsAlive(o->id())) Teardown(o);
        for (GameObject* o : batch)
            if (IsAlive(o->id())) Free(o);
        ForgetFreed();
    }
    // Walks skip dead entries anyway, so the clearing can wait: of 100 entries, 50 dead ones stay
    // and 51 trigger it.
    if (2 * deadBehaviours_ > behaviours_.size()) {
        std::erase_if(behaviours_, [this](const Attached& e) { return !IsAlive(e.owner); });
        deadBehaviours_ = 0;
    }
    if (!pendingScene_.empty()) {
        // Taken and cleared before building, so a LoadScene call made by the builder is kept for
        // the next removal.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        BuildSceneNow(name);
    }
}

void Scene::ForgetFreed() {
    // The Start queue holds bare pointers without ids, so freed behaviours must leave it before
    // RunStarts or Activate reads them.
    if (!freed_.empty() && !pendingStart_.empty()) {
        std::sort(freed_.begin(), freed_.end());
        std::erase_if(pendingStart_,
                      [this](const void* p) { return std::binary_search(freed_.begin(), freed_.end(), p); });
    }
    freed_.clear();
    // Closing up the list of objects walks all of it, so it waits until the gaps are many.
    if (4 * objectGaps_ <= objects_.size()) return;
    std::erase(objects_, nullptr);
    // Free writes through sceneIndex_, so each position must match the closed-up list. With 100
    // entries this happens from 26 gaps on.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
    objectGaps_ = 0;
}

void Scene::RemoveAll() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) Mark(root);
    delayed_.clear();
    RemoveDestroyed();
}

}  // namespace tessera
