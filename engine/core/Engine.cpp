/*
 * Runs the object world frame by frame. Activation puts components into per-hook lists and a start
 * queue; Step walks these, resumes sequences and then carries out queued destroys and scene loads.
 * Hooks can change the lists while a walk is going on, so entries are nulled or flagged and the
 * gaps closed after the pass, and destroyed objects are kept until the frame guard frees them.
 * Objects and components store their own index, which has to change together with the list. The
 * Time functions read the current engine's clock.
 */
#include "engine/core/Engine.h"

#include "engine/base/Paths.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Engines nest: a constructor saves the old value in previous_, and the destructor puts it back.
Engine* gCurrent = nullptr;

// The engine made for code that runs with none current. It is built in place and never torn down:
// torn down among the static destructors at exit, its objects would report to registries (pools, the
// text table) that may already be gone.
void MakeFallbackEngine() {
    // Only the bytes are static, so no destructor is registered for exit. The Engine constructor
    // sets gCurrent itself, which is what Current() then returns.
    alignas(Engine) static unsigned char storage[sizeof(Engine)];
    static bool made = false;
    if (!made) {
        made = true;
        new (storage) Engine(DefaultContentRoot());
    }
}

// Lists parents before their children and includes inactive objects, since a destroy has to reach
// the whole subtree.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        CollectTree(child->gameObject(), out);
}

// Skips an inactive object with everything below it. The result is a snapshot, so callers test
// destroyed_ again before each call: an earlier hook may have destroyed a later entry.
void CollectLive(const GameObject& object, std::vector<Component*>& out) {
    if (!object.activeInHierarchy())
        return;
    for (const auto& c : object.components())
        if (c->alive())
            out.push_back(c.get());
    for (Transform* child : object.transform().children())
        CollectLive(child->gameObject(), out);
}
} // namespace

// ---- life cycle ----

Engine::Engine(std::filesystem::path contentRoot)
    : previous_(gCurrent)
    , contentRoot_(std::move(contentRoot)) {
    persistent_ = std::make_unique<Scene>(Scene::Token{}, "DontDestroyOnLoad", "");
    persistent_->loaded_ = true;
    auto first = std::make_unique<Scene>(Scene::Token{}, "Untitled", "");
    first->loaded_ = true;
    // There is an active scene from the start, so CreateObject without a scene has a place for its
    // object.
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
    RebuildOrder();
    // Set last, so a constructor that throws leaves the former engine current.
    gCurrent = this;
}

Engine::~Engine() {
    Engine* outer = gCurrent;
    gCurrent = this; // hooks run during shutdown see this engine
    Shutdown();
    // If another engine was current it stays so; only an engine that was current itself hands back
    // to previous_.
    gCurrent = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        MakeFallbackEngine();
    }
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::Shutdown() {
    shuttingDown_ = true;
    // Each DestroyNow takes its root out of roots_, which is what moves these loops on. Testing
    // for empty each time also picks up roots that a hook adds to the scene being emptied.
    for (auto& scene : scenes_)
        while (!scene->roots_.empty())
            DestroyNow(*scene->roots_.front());
    while (!persistent_->roots_.empty())
        DestroyNow(*persistent_->roots_.front());
    for (auto& state : sequences_)
        if (!state->finished)
            FinishSequence(*state);
    sequences_.clear();
    startQueue_.clear();
    startBatch_.clear();
    pendingLoads_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    assets_.clear();
    shuttingDown_ = false;
}

void Engine::RebuildOrder() {
    sceneOrder_.clear();
    for (auto& scene : scenes_)
        sceneOrder_.push_back(scene.get());
    // The persistent scene comes last, so LiveComponents visits its objects after those of the
    // other scenes.
    sceneOrder_.push_back(persistent_.get());
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, Scene* scene) {
    auto object = std::make_unique<GameObject>(GameObject::Token{}, std::move(name));
    GameObject& created = *object;
    // The slot is the object's index in objects_. It lets DestroyNow take the object out without a
    // search.
    created.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    created.scene_ = scene ? scene : activeScene_;
    created.scene_->roots_.push_back(&created);
    // A new root has no parent to ask, so its own flag decides. No hooks run here.
    created.activeInHierarchy_ = created.activeSelf_;
    return created;
}

// Changes the root list and nothing else; scene_ and parent_ are left to the caller. Adding does
// not look for duplicates, so an object must be off the list before it is added.
void Engine::SetRootOf(GameObject& object, Scene* scene, bool root) {
    if (!scene)
        return;
    auto& roots = scene->roots_;
    if (root) {
        roots.push_back(&object);
    } else if (auto it = std::find(roots.begin(), roots.end(), &object); it != roots.end()) {
        roots.erase(it);
    }
}

// Relabels the whole subtree but leaves the root lists alone, so a move of a root also needs
// SetRootOf on both scenes.
void Engine::MoveToScene(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_)
        MoveToScene(*child->gameObject_, scene);
}

void Engine::MoveRoot(GameObject& object, int index) {
    if (!object.scene_)
        return;
    auto& roots = object.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (it == roots.end())
        return;
    roots.erase(it);
    // The index counts places after the object was taken out. With roots A, B, C, moving A to 2
    // leaves B, C and inserts at the end, giving B, C, A. An index past either end is clamped to
    // it.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &object);
}

void Engine::MakePersistent(GameObject& root) {
    if (root.destroyed_ || root.scene_ == persistent_.get() || root.transform_.parent_)
        return;
    // The order matters: the object has to leave the old list while scene_ still names the old
    // scene.
    SetRootOf(root, root.scene_, false);
    MoveToScene(root, persistent_.get());
    SetRootOf(root, persistent_.get(), true);
}

// Works out the state the object should have and starts a walk only when it differs from the
// current one, so a repeated call runs no hooks. An object being built or destroyed counts as
// inactive whatever its own flag says.
void Engine::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_.parent_;
    bool should = object.activeSelf_ && !object.building_ && !object.destroyed_ &&
                  (!parent || parent->gameObject_->activeInHierarchy_);
    if (should && !object.activeInHierarchy_)
        ActivateTree(object);
    else if (!should && object.activeInHierarchy_)
        DeactivateTree(object);
}

void Engine::FinishBuild(GameObject& top) {
    top.building_ = false;
    RefreshActive(top);
}

void Engine::Activate(GameObject& object, bool active) {
    object.activeSelf_ = active;
    RefreshActive(object);
}

// Hooks may add, destroy or move components and children, or flip the object back: both walks work on
// a snapshot (kept in scratch lists reused across calls, so pooling objects does not allocate) and
// stop as soon as the object's state changed under them.
void Engine::ActivateTree(GameObject& object) {
    // Set before any hook runs, so a component added by a hook is woken by ComponentAttached and
    // the children below see an active parent.
    object.activeInHierarchy_ = true;
    // The scratch list works as a stack. A nested walk appends above this range and cuts back to
    // its own start, so this range stays intact. Entries are read by index because growth can move
    // the storage.
    const std::size_t firstComponent = componentScratch_.size();
    for (const auto& c : object.components_)
        componentScratch_.push_back(c.get());
    const std::size_t lastComponent = componentScratch_.size();
    for (std::size_t i = firstComponent; i < lastComponent && object.activeInHierarchy_; ++i) {
        Component& c = *componentScratch_[i];
        if (c.destroyed_ || c.gameObject_ != &object)
            continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
            // Awake may have destroyed the component or switched the object off, and OnEnable must
            // not follow then.
            if (c.destroyed_ || !object.activeInHierarchy_)
                continue;
        }
        if (c.enabled_)
            EnableComponent(c);
    }
    componentScratch_.resize(firstComponent);

    const std::size_t firstChild = objectScratch_.size();
    for (Transform* child : object.transform_.children_)
        objectScratch_.push_back(child->gameObject_);
    const std::size_t lastChild = objectScratch_.size();
    for (std::size_t i = firstChild; i < lastChild && object.activeInHierarchy_; ++i) {
        GameObject& child = *objectScratch_[i];
        // A hook may have moved the child to another parent since the snapshot. RefreshActive also
        // leaves out children whose own flag is off.
        if (!child.destroyed_ && child.transform_.parent_ == &object.transform_)
            RefreshActive(child);
    }
    objectScratch_.resize(firstChild);
}

void Engine::DeactivateTree(GameObject& object) {
    // Cleared first, so a hook that switches the object on again turns the loop conditions false
    // and ends this walk.
    object.activeInHierarchy_ = false;
    const std::size_t firstComponent = componentScratch_.size();
    for (const auto& c : object.components_)
        componentScratch_.push_back(c.get());
    const std::size_t lastComponent = componentScratch_.size();
    for (std::size_t i = firstComponent; i < lastComponent && !object.activeInHierarchy_; ++i) {
        Component& c = *componentScratch_[i];
        if (c.gameObject_ != &object)
            continue;
        DisableComponent(c);
        // Runs for disabled components too. Sequences end when the object is deactivated or the
        // component destroyed; switching off enabled_ alone leaves them running.
        StopSequencesOf(c);
    }
    componentScratch_.resize(firstComponent);

    const std::size_t firstChild = objectScratch_.size();
    for (Transform* child : object.transform_.children_)
        objectScratch_.push_back(child->gameObject_);
    const std::size_t lastChild = objectScratch_.size();
    for (std::size_t i = firstChild; i < lastChild && !object.activeInHierarchy_; ++i) {
        GameObject& child = *objectScratch_[i];
        if (child.alive() && child.transform_.parent_ == &object.transform_ && child.activeInHierarchy_)
            DeactivateTree(child);
    }
    objectScratch_.resize(firstChild);
}

// ---- components ----

void Engine::ComponentAttached(Component& c) {
    GameObject& object = *c.gameObject_;
    // On an inactive object nothing happens yet: ActivateTree calls Awake when the object first
    // becomes active.
    if (!object.activeInHierarchy_)
        return;
    // Set before the call, so an activation set off inside Awake does not call Awake a second
    // time.
    c.awoken_ = true;
    c.Awake();
    if (!c.destroyed_ && c.enabled_ && object.activeInHierarchy_)
        EnableComponent(c);
}

// Expects enabled_ to hold its new value already. A component that has not been awoken is left
// alone when enabled, because enabled_ is read again right after Awake.
void Engine::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.awoken_ && c.gameObject_->activeInHierarchy_)
            EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Engine::EnableComponent(Component& c) {
    if (c.live_ || c.destroyed_)
        return;
    // live_ marks a component whose OnEnable has been called with no OnDisable since. Testing it
    // on entry keeps the two hooks paired, however many paths lead here.
    c.live_ = true;
    c.OnEnable();
    // OnEnable may have disabled or destroyed the component. Going on would put it into lists that
    // DisableComponent has already taken it out of.
    if (c.destroyed_ || !c.live_)
        return;
    // started_ stays set when a component is disabled, so enabling it again does not bring a
    // second Start. startQueued_ keeps it from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    AddToLists(c);
}

void Engine::DisableComponent(Component& c) {
    if (!c.live_)
        return;
    // Cleared before the hook, so an OnDisable that disables the component again finds nothing to
    // do.
    c.live_ = false;
    RemoveFromLists(c);
    c.OnDisable();
}

void Engine::AddToLists(Component& c) {
    // Has to follow the order of the slot constants, because s indexes this table, slots_ and
    // lists_ alike. A slot of -1 means the component is not in that list.
    static constexpr std::uint8_t bits[Component::kSlotCount] = {
        Component::kHookUpdate, Component::kHookLateUpdate, Component::kHookFixedUpdate};
    for (int s = 0; s < Component::kSlotCount; ++s) {
        if ((c.hooks_ & bits[s]) && c.slots_[s] < 0) {
            c.slots_[s] = static_cast<std::int32_t>(lists_[s].size());
            lists_[s].push_back(&c);
        }
    }
}

void Engine::RemoveFromLists(Component& c) {
    for (int s = 0; s < Component::kSlotCount; ++s) {
        if (c.slots_[s] >= 0) {
            // Nulled rather than erased: RunList may be walking this list, and erasing would shift
            // later entries under it and make their stored slots wrong. RunList closes the gaps
            // after its pass.
            lists_[s][static_cast<std::size_t>(c.slots_[s])] = nullptr;
            c.slots_[s] = -1;
            listHoles_[s] = true;
        }
    }
}

void Engine::DropFromStartQueue(Component& c) {
    if (!c.startQueued_)
        return;
    c.startQueued_ = false;
    // Both lists are searched, because the component may sit in the batch that RunStarts is
    // walking right now.
    for (auto* list : {&startQueue_, &startBatch_})
        for (auto& entry : *list)
            if (entry == &c)
                entry = nullptr;
}

void Engine::RunStarts() {
    while (!startQueue_.empty()) {
        // The swap gives this pass its own batch. Components enabled by a Start hook land in the
        // emptied queue and get their Start in the next pass of the same call.
        startBatch_.swap(startQueue_);
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (!c)
                continue;
            c->startQueued_ = false;
            // Disabled again before its Start: it is queued anew when enabled.
            if (c->destroyed_ || !c->live_ || c->started_)
                continue;
            c->started_ = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

void Engine::RunList(int slot) {
    auto& list = lists_[slot];
    // Components that hooks add during the pass lie beyond count and wait for the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component enabled after the last RunStarts is already listed, but its Start has not
        // run, so it is passed over until then.
        if (!c || !c->started_)
            continue;
        std::uint8_t bit;
        switch (slot) {
        case Component::kSlotUpdate:
            bit = Component::kHookUpdate;
            c->Update();
            break;
        case Component::kSlotLate:
            bit = Component::kHookLateUpdate;
            c->LateUpdate();
            break;
        default:
            bit = Component::kHookFixedUpdate;
            c->FixedUpdate();
            break;
        }
        // The base hook clears its bit: a class that does not override it leaves the list for good.
        if (!c->destroyed_ && !(c->hooks_ & bit) && c->slots_[slot] >= 0) {
            // The index comes from the component and not from i: a hook that disabled and enabled
            // it again has moved its entry to the end of the list.
            list[static_cast<std::size_t>(c->slots_[slot])] = nullptr;
            c->slots_[slot] = -1;
            listHoles_[slot] = true;
        }
    }
    if (listHoles_[slot]) {
        // Closes the gaps and keeps the order. For A, null, C the last entry moves to index 1 and
        // its stored slot becomes 1.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                c->slots_[slot] = static_cast<std::int32_t>(kept);
                list[kept++] = c;
            }
        }
        list.resize(kept);
        listHoles_[slot] = false;
    }
}

std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> out;
    for (Scene* scene : sceneOrder_)
        for (GameObject* root : scene->roots_)
            CollectLive(*root, out);
    return out;
}

// ---- destroy ----

void Engine::QueueDestroy(GameObject& object) {
    if (object.destroyQueued_ || object.destroyed_)
        return;
    // ProcessDestroys does the work near the end of the frame. The flag keeps an object from being
    // queued twice.
    object.destroyQueued_ = true;
    destroyObjects_.push_back(&object);
}

void Engine::QueueDestroy(Component& component) {
    if (component.destroyQueued_ || component.destroyed_)
        return;
    component.destroyQueued_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::DestroyNow(Component& c) {
    if (c.destroyed_)
        return;
    DisableComponent(c);
    StopSequencesOf(c);
    c.destroyed_ = true;
    // OnDestroy pairs with Awake: a component whose object was never active gets neither.
    if (c.awoken_)
        c.OnDestroy();
    c.MarkDead();
    RemoveFromLists(c);
    DropFromStartQueue(c);
    auto& owned = c.gameObject_->components_;
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == &c) {
            deadComponents_.push_back(std::move(*it));
            owned.erase(it);
            break;
        }
    }
}

// Works in passes over the subtree: hooks first, then marking dead, then detaching, then leaving
// the object table. This call marks nothing dead until its OnDestroy pass is over, so a hook can
// still look at the rest of the tree.
void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_)
        return;
    // Set at once: OnDisable hooks below may destroy this object or its parent again.
    object.destroyed_ = true;
    if (object.activeInHierarchy_)
        DeactivateTree(object);
    if (!object.alive())
        return; // a hook destroyed an ancestor, and this object with it
    // Collected only now, since the OnDisable hooks above may have added or moved children.
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Marked before the hooks, so an OnDestroy that destroys another object of this tree makes a
    // nested call that returns at once.
    for (GameObject* g : tree)
        g->destroyed_ = true;
    for (GameObject* g : tree) {
        // Goes by index and reads the size each turn, because a hook may change the component
        // list.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            if (c.destroyed_)
                continue;
            DisableComponent(c);
            StopSequencesOf(c);
            c.destroyed_ = true;
            if (c.awoken_)
                c.OnDestroy();
        }
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            c->MarkDead();
            RemoveFromLists(*c);
            DropFromStartQueue(*c);
        }
        g->MarkDead();
    }
    // Detach the subtree from the hierarchy, then move it out of the object table.
    if (Transform* parent = object.transform_.parent_) {
        auto& siblings = parent->children_;
        // Relies on the rule that an object with a parent_ is in that parent's children_, so the
        // search finds it.
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
        object.transform_.parent_ = nullptr;
        object.transform_.Moved();
    } else {
        SetRootOf(object, object.scene_, false);
    }
    for (GameObject* g : tree) {
        std::size_t slot = g->slot_;
        if (slot >= objects_.size() || objects_[slot].get() != g)
            continue;
        deadObjects_.push_back(std::move(objects_[slot]));
        // Fills the gap with the last object instead of shifting the rest. With five objects,
        // freeing slot 1 moves the one from slot 4 there and sets its slot_ to 1. The table is
        // therefore not in creation order.
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    }
}

void Engine::ProcessDestroys() {
    // The size is read each turn, so component destroys queued by a hook during this loop are
    // still handled in it.
    for (std::size_t i = 0; i < destroyComponents_.size(); ++i)
        if (!destroyComponents_[i]->destroyed_)
            DestroyNow(*destroyComponents_[i]);
    destroyComponents_.clear();
    for (std::size_t i = 0; i < destroyObjects_.size(); ++i)
        if (!destroyObjects_[i]->destroyed_)
            DestroyNow(*destroyObjects_[i]);
    destroyObjects_.clear();
    // Components queued by OnDestroy hooks above.
    for (std::size_t i = 0; i < destroyComponents_.size(); ++i)
        if (!destroyComponents_[i]->destroyed_)
            DestroyNow(*destroyComponents_[i]);
    destroyComponents_.clear();
}

// ---- frame ----

void Engine::Step(float unscaledDelta) {
    // A stall of 2 s counts as 1/3 s, and a negative delta as 0.
    float dt = std::clamp(unscaledDelta, 0.0f, kMaxDeltaTime);
    inFrame_ = true;
    // A hook that throws ends the frame there; the next frame starts clean.
    struct FrameGuard {
        Engine& engine;
        ~FrameGuard() {
            engine.inFrame_ = false;
            engine.clock_.inFixedStep = false;
            // Destroyed objects wait until no hook of this frame can still be running on them.
            if (!engine.deadComponents_.empty())
                engine.deadComponents_.clear();
            if (!engine.deadObjects_.empty())
                engine.deadObjects_.clear();
            ++engine.clock_.frameCount;
        }
    } guard{*this};
    clock_.unscaledDeltaTime = dt;
    // With a timeScale of 0 the scaled time stands still while unscaledTime goes on.
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += dt;

    RunPhase(FramePhase::FrameStart);
    RunStarts();
    if (clock_.fixedDeltaTime > 0.0f) {
        clock_.fixedAccumulator += clock_.deltaTime;
        int steps = 0;
        // The small allowance lets a sum that rounding left just short count as a full step. With
        // 1/60 s steps, a 1/3 s frame owes 20: it runs 8, and the 12 left over are cut to one
        // below.
        while (clock_.fixedAccumulator + 1e-7 >= clock_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
            clock_.fixedAccumulator -= clock_.fixedDeltaTime;
            clock_.inFixedStep = true;
            RunList(Component::kSlotFixed);
            RunPhase(FramePhase::AfterFixedStep);
            clock_.inFixedStep = false;
            ++steps;
        }
        // A long stall does not owe a burst of fixed steps later.
        if (steps == kMaxFixedStepsPerFrame)
            clock_.fixedAccumulator = std::min<double>(clock_.fixedAccumulator, clock_.fixedDeltaTime);
    }
    // FixedUpdate hooks may have enabled components; this gives them their Start before the first
    // Update.
    RunStarts();
    RunList(Component::kSlotUpdate);
    ResumeSequences(false);
    RunPhase(FramePhase::AfterUpdate);
    RunList(Component::kSlotLate);
    ResumeSequences(true);
    RunPhase(FramePhase::AfterLateUpdate);
    ProcessDestroys();
    ProcessPendingLoads();
    // Scene loads and unloads run hooks that may queue destroys, which would otherwise wait for
    // the next frame.
    ProcessDestroys();
    RunPhase(FramePhase::FrameEnd);
}

// Ids come from one counter shared by the phases, so the id alone is enough to remove a listener.
std::uint64_t Engine::AddPhaseListener(FramePhase phase, Callback<> listener) {
    auto& list = phaseListeners_[static_cast<int>(phase)];
    list.push_back(std::make_unique<PhaseListener>(PhaseListener{nextListenerId_, std::move(listener)}));
    return nextListenerId_++;
}

void Engine::RemovePhaseListener(std::uint64_t id) {
    for (int p = 0; p < kPhaseCount; ++p)
        for (auto& listener : phaseListeners_[p])
            if (listener->id == id && !listener->removed) {
                // Only flagged, because a listener may remove itself: erasing it would destroy the
                // callback while it runs. RunPhase erases it after its loop.
                listener->removed = true;
                phaseHoles_[p] = true;
            }
}

void Engine::RunPhase(FramePhase phase) {
    const int p = static_cast<int>(phase);
    auto& list = phaseListeners_[p];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        PhaseListener* listener = list[i].get();
        if (!listener->removed)
            listener->call();
    }
    if (phaseHoles_[p]) {
        std::erase_if(list, [](const auto& l) { return l->removed; });
        phaseHoles_[p] = false;
    }
}

void Engine::SetPaused(bool paused) {
    // Step does not look at this flag, so frames go on while paused. The hooks run on each call,
    // even when the value stays the same.
    paused_ = paused;
    for (Component* c : LiveComponents())
        if (!c->destroyed_)
            c->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_)
        return;
    // Set before the hooks, so an OnApplicationQuit that calls Quit returns at once. A frame in
    // progress runs to its end.
    quitRequested_ = true;
    for (Component* c : LiveComponents())
        if (!c->destroyed_)
            c->OnApplicationQuit();
}

long HeadlessDriver::Run(long frames) {
    long ran = 0;
    // A negative count runs until quit is requested. The test comes before each frame, so an
    // engine already asked to quit runs none.
    while ((frames < 0 || ran < frames) && !engine_.quitRequested()) {
        engine_.Step(kStep);
        ++ran;
    }
    return ran;
}

// ---- sequences ----

std::shared_ptr<detail::SequenceState>
Engine::StartSequence(Component& owner, std::coroutine_handle<detail::SequencePromise> coroutine) {
    auto state = std::make_shared<detail::SequenceState>();
    // For such an owner the body never runs. The coroutine is destroyed here, since no listed
    // state will do it, and the caller gets a finished state instead of null.
    if (owner.destroyed_ || !owner.gameObject_->activeInHierarchy()) {
        coroutine.destroy();
        state->finished = true;
        return state;
    }
    state->coroutine = coroutine;
    state->owner = &owner;
    state->self = state;
    coroutine.promise().state = state.get();
    // Listed and counted before Resume, because the body starts inside this call and may already
    // stop the sequences of its owner.
    sequences_.push_back(state);
    ++owner.sequenceCount_;
    Resume(*state);
    return state;
}

void Engine::Resume(detail::SequenceState& s) {
    s.wait = detail::WaitKind::Running;
    s.condition = nullptr;
    s.child.reset();
    // While this is set StopSequence only leaves a request, since a coroutine must not be
    // destroyed while its body is executing. The check after the resume acts on that request.
    s.running = true;
    s.coroutine.resume();
    s.running = false;
    // Outside a frame, the next frame counts as the one after the sleep.
    s.waitFrame = inFrame_ ? clock_.frameCount : clock_.frameCount - 1;
    if (s.coroutine.done() || s.stopRequested || s.error) {
        // The sequence is finished before the error goes on to the caller, so a body that threw
        // does not stay listed as waiting.
        std::exception_ptr error = s.error;
        FinishSequence(s);
        if (error)
            std::rethrow_exception(error);
    }
}

void Engine::FinishSequence(detail::SequenceState& s) {
    if (s.finished)
        return;
    // Set first: stopping the child below makes it look at its parent, and this flag keeps it from
    // resuming a sequence that is ending.
    s.finished = true;
    sequenceHoles_ = true;
    if (s.owner)
        --s.owner->sequenceCount_;
    std::shared_ptr<detail::SequenceState> child = std::move(s.child);
    if (child && !child->finished && child->parent.lock().get() == &s)
        StopSequence(*child);
    if (s.coroutine) {
        // The handle is emptied before the destroy, so destructors of the body's locals do not
        // meet a handle to a frame that is going away.
        auto frame = std::exchange(s.coroutine, {});
        frame.destroy();
    }
    // A parent waiting on this sequence goes on within the same call, whether the child ran to its
    // end or was stopped.
    if (auto parent = s.parent.lock();
        parent && !parent->finished && !parent->running && parent->wait == detail::WaitKind::Sequence) {
        Resume(*parent);
    }
}

void Engine::StopSequence(detail::SequenceState& s) {
    if (s.finished)
        return;
    if (s.running) {
        s.stopRequested = true; // ends at its next wait
        return;
    }
    FinishSequence(s);
}

void Engine::StopSequencesOf(Component& owner) {
    if (owner.sequenceCount_ == 0)
        return;
    // Goes by index, since finishing a sequence can resume its parent, which may start others and
    // grow the list.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        detail::SequenceState* s = sequences_[i].get();
        if (s->owner == &owner && !s->finished)
            StopSequence(*s);
    }
}

// Step calls this twice a frame: after Update for most waits, and after LateUpdate for the
// end-of-frame ones. Sequences started during a pass lie beyond count and are not looked at in it.
void Engine::ResumeSequences(bool endOfFrame) {
    const std::size_t count = sequences_.size();
    const long frame = clock_.frameCount;
    for (std::size_t i = 0; i < count; ++i) {
        // The state stays in the list until compaction below, so the raw pointer holds.
        detail::SequenceState* s = sequences_[i].get();
        if (s->finished || s->running)
            continue;
        bool due = false;
        // A wait begun in frame 10 has waitFrame 10 and is due from frame 11. Begun between the
        // two, with frameCount already 11, it also gets 10 and so ends in the coming frame.
        bool slept = s->waitFrame < frame;
        switch (s->wait) {
        case detail::WaitKind::EndOfFrame:
            // No test for slept here: a wait begun in this frame's Update ends in the same frame.
            due = endOfFrame;
            break;
        case detail::WaitKind::NextFrame:
            due = !endOfFrame && slept;
            break;
        case detail::WaitKind::Seconds:
            due = !endOfFrame && slept && clock_.time + 1e-6 >= s->until;
            break;
        case detail::WaitKind::RealSeconds:
            due = !endOfFrame && slept && clock_.unscaledTime + 1e-6 >= s->until;
            break;
        case detail::WaitKind::Condition:
            // slept is tested first, so the condition is not called in the frame in which the wait
            // began.
            due = !endOfFrame && slept && s->condition(s->conditionContext);
            break;
        case detail::WaitKind::Sequence:
            // FinishSequence normally resumes the parent itself; this covers a missing child and
            // one whose end did not do so.
            due = !endOfFrame && (!s->child || s->child->finished);
            break;
        case detail::WaitKind::Running:
            break;
        }
        if (due)
            Resume(*s);
    }
    CompactSequences();
}

void Engine::CompactSequences() {
    if (!sequenceHoles_)
        return;
    // Drops only the list's share of the state. A holder of the pointer from StartSequence can
    // still read finished.
    std::erase_if(sequences_, [](const auto& s) { return s->finished; });
    sequenceHoles_ = false;
}

namespace detail {
std::shared_ptr<SequenceState> StartSequence(Component& owner,
                                             std::coroutine_handle<SequencePromise> coroutine) {
    return Engine::Current().StartSequence(owner, coroutine);
}
SequenceState& CurrentState(SequencePromise& promise) {
    // StartSequence sets this pointer before the first resume, so it is valid from the start of
    // the body.
    return *promise.state;
}
double ScaledNow() {
    return Engine::Current().clock().time;
}
double UnscaledNow() {
    return Engine::Current().clock().unscaledTime;
}
} // namespace detail

// ---- Time ----

float Time::deltaTime() {
    const auto& c = Engine::Current().clock();
    // During a fixed step this answers the fixed length, so the same code works in Update and
    // FixedUpdate. AfterFixedStep listeners get it too.
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime;
}
float Time::timeScale() {
    return Engine::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative values and NaN become 0. The new scale shows in deltaTime from the next Step, which
    // computes it once at its start.
    Engine::Current().clock().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::fixedDeltaTime() {
    return Engine::Current().clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored and the old step kept; Step runs no fixed steps without a positive
    // length.
    if (seconds > 0.0f)
        Engine::Current().clock().fixedDeltaTime = seconds;
}
double Time::time() {
    return Engine::Current().clock().time;
}
double Time::unscaledTime() {
    return Engine::Current().clock().unscaledTime;
}
long Time::frameCount() {
    return Engine::Current().clock().frameCount;
}

} // namespace engine
