// Scene objects: hook order, destroy semantics, weak handles, hierarchy searches and messages.
#include "CoreSupport.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <functional>
#include <utility>
#include <vector>

using coretest::Log;
using coretest::Probe;
using engine::GameObject;
using engine::Handle;
using ::testing::ElementsAre;

namespace {

class CoreObjects : public coretest::CoreTest {};

// Follows one probe from creation to destruction and clears the log between stages, so each
// expected list holds only the calls of its own stage.
TEST_F(CoreObjects, HooksRunInLifeCycleOrder) {
    GameObject& object = GameObject::Create("Hero");
    Probe& probe = object.AddComponent<Probe>();
    probe.label = "p";
    // Awake and OnEnable run inside AddComponent, before the label was set.
    EXPECT_THAT(Log(), ElementsAre("Awake probe", "OnEnable probe"));
    Log().clear();

    probe.logFrames = true;
    Frames(2);
    // Start comes once, before the first fixed step. Each of the two frames then runs one fixed
    // step, one Update and one LateUpdate.
    EXPECT_THAT(Log(), ElementsAre("Start p", "FixedUpdate p", "Update p", "LateUpdate p", "FixedUpdate p",
                                   "Update p", "LateUpdate p"));
    Log().clear();

    // The frame run while the probe is disabled must leave no entry, even though frame logging is
    // on.
    probe.SetEnabled(false);
    Frames(1);
    probe.SetEnabled(true);
    object.SetActive(false);
    engine.SetPaused(true); // inactive objects hear nothing
    object.SetActive(true);
    // The object was inactive when the pause began and active when it ended, so the log below has
    // a Resume without a Pause before it.
    engine.SetPaused(false);
    engine::Destroy(object);
    EXPECT_TRUE(object.alive()); // removed at the end of the frame
    EXPECT_THAT(Log(), ElementsAre("OnDisable p", "OnEnable p", "OnDisable p", "OnEnable p", "Resume p"));
    Log().clear();
    // An object marked for destruction still gets its full last frame. OnDisable and OnDestroy
    // follow after LateUpdate.
    Frames(1);
    EXPECT_THAT(Log(),
                ElementsAre("FixedUpdate p", "Update p", "LateUpdate p", "OnDisable p", "OnDestroy p"));
}

TEST_F(CoreObjects, InactiveObjectsWaitForAwakeUntilFirstActivated) {
    GameObject& object = GameObject::Create();
    // Switched off before the probe is added; on an active object AddComponent would run Awake at
    // once.
    object.SetActive(false);
    object.AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(Log().empty());
    object.SetActive(true);
    EXPECT_THAT(Log(), ElementsAre("Awake probe", "OnEnable probe"));
    // Activation alone ran Awake and OnEnable. Start waits for the next frame, and the frame hooks
    // stay silent because logFrames was not set.
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("Awake probe", "OnEnable probe", "Start probe"));

    // Destroying a never-activated object runs no OnDestroy: its Awake never ran either.
    Log().clear();
    GameObject& dormant = GameObject::Create();
    dormant.SetActive(false);
    dormant.AddComponent<Probe>();
    // Immediate destruction needs no frame, so the log can be checked straight away.
    engine::DestroyImmediate(&dormant);
    EXPECT_TRUE(Log().empty());
}

// Adds a probe to its own object during Update; the new one starts next frame.
class Spawner : public engine::Component {
public:
    Handle<Probe> spawned;

protected:
    void Update() override {
        // The handle is empty until the first Update, so only one probe is ever added, however
        // many frames run.
        if (!spawned) {
            spawned = &gameObject().AddComponent<Probe>();
            spawned->logFrames = true;
        }
    }
};

TEST_F(CoreObjects, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& object = GameObject::Create();
    object.AddComponent<Spawner>();
    Frames(1);
    // LateUpdate of this same frame comes after the probe was added, yet it is not in the log
    // although logFrames is already set. A component joins the frame hooks only after its Start.
    EXPECT_THAT(Log(), ElementsAre("Awake probe", "OnEnable probe"));
    Log().clear();
    Frames(1);
    EXPECT_THAT(Log(), ElementsAre("Start probe", "FixedUpdate probe", "Update probe", "LateUpdate probe"));
}

// Destroys a target from its Update.
class Killer : public engine::Component {
public:
    // A weak handle, so once the victim is gone Get returns null and later Updates do nothing,
    // where a plain pointer would dangle.
    Handle<GameObject> victim;
    bool immediate = false;

protected:
    void Update() override {
        if (GameObject* v = victim.Get()) {
            // The immediate form removes the victim inside this call, while the engine is still
            // going through its Updates. The other form only marks it for the end of the frame.
            if (immediate)
                engine::DestroyImmediate(v);
            else
                engine::Destroy(v);
        }
    }
};

TEST_F(CoreObjects, DestroyTakesChildrenAndEmptiesHandles) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    // The child is given no destroy call of its own; being below the parent is what takes it
    // along.
    child.transform().SetParent(&parent.transform());
    Probe& parentProbe = parent.AddComponent<Probe>();
    Probe& childProbe = child.AddComponent<Probe>();
    parentProbe.label = "parent";
    childProbe.label = "child";
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Probe> probeHandle(childProbe);
    // A handle to a derived component converts to one of its base. Both refer to the same object
    // and must become empty together.
    Handle<engine::Component> asBase = probeHandle;
    EXPECT_TRUE(asBase == probeHandle.Get());

    GameObject& killerObject = GameObject::Create("Killer");
    auto& killer = killerObject.AddComponent<Killer>();
    killer.victim = parent;
    Log().clear();
    Frames(1);
    // The whole tree is disabled first and destroyed after, parent before child in both passes, so
    // no OnDestroy runs while a part of the tree is still enabled.
    EXPECT_THAT(Log(), ElementsAre("Start parent", "Start child", "OnDisable parent", "OnDisable child",
                                   "OnDestroy parent", "OnDestroy child"));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(probeHandle.Get(), nullptr);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(probeHandle == nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);

    // A component alone, at the end of the frame; its object stays.
    GameObject& holder = GameObject::Create("Holder");
    Probe& lone = holder.AddComponent<Probe>();
    Handle<Probe> loneHandle(lone);
    engine::Destroy(lone);
    // Until the frame ends the destroyed component can still be found on its object.
    EXPECT_EQ(holder.GetComponent<Probe>(), &lone);
    Frames(1);
    EXPECT_FALSE(loneHandle);
    EXPECT_EQ(holder.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(holder.alive());
}

TEST_F(CoreObjects, DestroyImmediateDuringUpdateIsSafe) {
    GameObject& victim = GameObject::Create("Victim");
    victim.AddComponent<Probe>().logFrames = true;
    GameObject& killerObject = GameObject::Create("Killer");
    auto& killer = killerObject.AddComponent<Killer>();
    killer.victim = victim;
    // The victim now disappears in the middle of the Update pass, not at the end of the frame.
    killer.immediate = true;
    Handle<GameObject> handle(victim);
    // The second frame shows that the removed victim gets no more calls and that the killer copes
    // with its emptied handle.
    Frames(2);
    EXPECT_FALSE(handle);
    // The victim updates before the killer (it was enabled first), then is gone before LateUpdate.
    EXPECT_THAT(Log(), ElementsAre("Awake probe", "OnEnable probe", "Start probe", "FixedUpdate probe",
                                   "Update probe", "OnDisable probe", "OnDestroy probe"));
}

TEST_F(CoreObjects, HierarchyTransformsAndActivation) {
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm");
    root.transform().SetPosition({10, 0, 0});
    root.transform().SetEulerAngles({0, 90, 0});
    root.transform().SetLocalScale({2, 2, 2});
    // With false the local values are kept and the world place changes. The calls further down
    // that omit the argument are used only where the place does not matter.
    arm.transform().SetParent(&root.transform(), false);
    arm.transform().SetLocalPosition({0, 0, 1}); // one unit ahead of the root, scaled by 2
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and added
    // to the root's (10, 0, 0), which gives x = 12.
    glm::vec3 p = arm.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f); // yaw +90 turns forward into right
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);

    // Keeping the world place across a re-parent.
    arm.transform().SetParent(nullptr, true);
    EXPECT_NEAR(arm.transform().position().x, 12.0f, 1e-4f);
    // With no parent left, the root's scale of 2 and yaw of 90 must have moved into the arm's own
    // local values.
    EXPECT_NEAR(arm.transform().lossyScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(arm.transform().eulerAngles().y, 90.0f, 1e-3f);
    // A transform cannot be its own parent. SetParent reports the refusal by returning false.
    EXPECT_FALSE(root.transform().SetParent(&root.transform()));
    arm.transform().SetParent(&root.transform());
    EXPECT_FALSE(root.transform().SetParent(&arm.transform())); // no cycles

    // Active in hierarchy follows the parents; a component search skips inactive objects unless asked.
    Probe& armProbe = arm.AddComponent<Probe>();
    // Only the root's own flag changes. The arm keeps activeSelf, and its probe counts as inactive
    // because a parent is off.
    root.SetActive(false);
    EXPECT_TRUE(arm.activeSelf());
    EXPECT_FALSE(arm.activeInHierarchy());
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &armProbe);
    EXPECT_FALSE(armProbe.isActiveAndEnabled());
    root.SetActive(true);
    EXPECT_TRUE(armProbe.isActiveAndEnabled());
    // The search upwards starts at the object itself, so the arm finds its own probe.
    EXPECT_EQ(arm.GetComponentInParent<Probe>(), &armProbe);

    root.SetLayerRecursively("Characters");
    // The layer was set on the root by name; the arm has it because the call goes down the tree.
    EXPECT_EQ(arm.layer(), engine::Layers::NameToLayer("Characters"));
    EXPECT_EQ(engine::Layers::LayerToName(arm.layer()), "Characters");
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
}

// World values are kept between reads; each kind of change above or at a transform must show in its
// next read exactly as a computation from the local values gives it.
TEST_F(CoreObjects, KeptWorldValuesFollowEveryChangeAbove) {
    GameObject& top = GameObject::Create("Top");
    GameObject& mid = GameObject::Create("Mid");
    GameObject& leaf = GameObject::Create("Leaf");
    GameObject& other = GameObject::Create("Other");
    // Placed away from the origin so that moving mid under this parent, and later moving the
    // parent, gives world values that differ from those under top.
    other.transform().SetPosition({-3, 1, 2});
    mid.transform().SetParent(&top.transform(), false);
    leaf.transform().SetParent(&mid.transform(), false);
    top.transform().SetPosition({1, 2, 3});
    mid.transform().SetLocalEulerAngles({0, 30, 0});
    leaf.transform().SetLocalPosition({0, 0, 2});

    // Builds the local matrix: each column of the rotation is multiplied by the scale of its axis,
    // and the position goes into the last column. A point is therefore scaled first, then turned,
    // then moved.
    const auto local = [](const engine::Transform& t) {
        glm::mat4 m(glm::mat3_cast(t.localRotation()));
        m[0] *= t.localScale().x;
        m[1] *= t.localScale().y;
        m[2] *= t.localScale().z;
        m[3] = glm::vec4(t.localPosition(), 1.0f);
        return m;
    };
    const auto expected = [&](const engine::Transform& t) { // from the top down, as the parents compose
        std::vector<const engine::Transform*> chain;
        // Walks up to the root and inserts each ancestor at the front, so the chain runs from the
        // root down to t.
        for (const engine::Transform* at = &t; at != nullptr; at = at->parent())
            chain.insert(chain.begin(), at);
        // The multiplication order matters beyond the algebra. Float products change in their last
        // bits when grouped differently, and the checks below compare matrices exactly, so the
        // product is built from the root downwards.
        glm::mat4 world = local(*chain.front());
        glm::quat turn = chain.front()->localRotation();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            world = world * local(*chain[i]);
            turn = turn * chain[i]->localRotation();
        }
        return std::make_pair(world, turn);
    };
    // The changes run in this order and each builds on the state left by the one before. "another
    // moves", for example, only reaches mid and leaf because the step before it put mid under
    // other.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top moves",
         [&] {
             top.transform().SetPosition({4, 0, -1});
         }},
        {"top turns",
         [&] {
             top.transform().Rotate({0, 45, 10});
         }},
        {"top grows",
         [&] {
             top.transform().SetLocalScale({2, 1, 3});
         }},
        {"mid is moved in world space",
         [&] {
             mid.transform().Translate({1, 1, 1}, true);
         }},
        {"mid looks",
         [&] {
             mid.transform().LookAt(glm::vec3(5, 0, 5));
         }},
        {"mid turns round a point",
         [&] {
             mid.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 20);
         }},
        {"leaf turns",
         [&] {
             leaf.transform().SetRotation(engine::Euler({10, 0, 0}));
         }},
        {"mid goes under another",
         [&] {
             mid.transform().SetParent(&other.transform(), true);
         }},
        {"another moves",
         [&] {
             other.transform().SetLocalPosition({0, 5, 0});
         }},
        {"mid goes back, local kept",
         [&] {
             mid.transform().SetParent(&top.transform(), false);
         }},
        {"mid becomes a root",
         [&] {
             mid.transform().SetParent(nullptr, false);
         }},
    };
    for (const auto& [what, change] : changes) {
        // Without these reads there would be no kept values that could go stale, and the test
        // could pass with a missing invalidation.
        for (GameObject* object : {&top, &mid, &leaf}) { // read: the values are kept
            (void)object->transform().worldToLocalMatrix();
            (void)object->transform().rotation();
        }
        change();
        // All three are checked after each change, so a change at top must also show in leaf two
        // levels below, and a change at leaf must leave top and mid right.
        for (GameObject* object : {&top, &mid, &leaf}) {
            const engine::Transform& t = object->transform();
            const auto [world, turn] = expected(t);
            EXPECT_EQ(t.localToWorldMatrix(), world) << what << ": " << object->name();
            EXPECT_EQ(t.worldToLocalMatrix(), glm::inverse(world)) << what << ": " << object->name();
            EXPECT_EQ(t.rotation(), turn) << what << ": " << object->name();
            // The position alone is compared with a tolerance; the matrices and the rotation above
            // must match exactly.
            EXPECT_LT(glm::length(t.position() - glm::vec3(world[3])), 1e-4f)
                << what << ": " << object->name();
        }
    }
}

TEST_F(CoreObjects, ChildSearchIsDepthFirstNodeBeforeChildren) {
    // root -> a -> (target "x" deep) ; root -> b "x" shallow but later. Depth-first finds a's first.
    GameObject& root = GameObject::Create("root");
    // Children are appended in the order of these calls, and the search and GetChild results below
    // depend on that order.
    auto make = [](const char* name, GameObject& parent) -> GameObject& {
        GameObject& o = GameObject::Create(name);
        o.transform().SetParent(&parent.transform(), false);
        return o;
    };
    GameObject& a = make("a", root);
    GameObject& a1 = make("a1", a);
    GameObject& deep = make("x", a1);
    GameObject& b = make("x", root);
    EXPECT_EQ(root.FindChild("x"), &deep);
    a.SetActive(false);
    EXPECT_EQ(root.FindChild("x"), &deep);      // inactive branches included
    EXPECT_EQ(root.FindChild("x", false), &b);  // ... or skipped
    EXPECT_EQ(root.FindChild("root"), nullptr); // the node itself is not a candidate
    // The path is followed one name at a time from the children of the caller. A step that is not
    // found ends in null.
    EXPECT_EQ(root.transform().Find("a/a1/x"), &deep.transform());
    EXPECT_EQ(root.transform().Find("a/zz"), nullptr);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // Moving b to the front shifts a to second place, so index 0 now answers b.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
}

TEST_F(CoreObjects, SendMessageReachesEveryReceiverAndSkipsOthers) {
    GameObject& object = GameObject::Create();
    Probe& first = object.AddComponent<Probe>();
    object.AddComponent<coretest::Plain>();
    Probe& second = object.AddComponent<Probe>();
    // Both probes on the object get the message, and the component between them that does not
    // handle it is passed over. A message nobody handles, as in the next line, is no error.
    object.SendMessage("Hit");
    object.SendMessage("NobodyListens");
    second.SendMessage("HitBy", std::any(7));
    // The receiver runs with 0 when the argument has another type, so the 7 sent just before must
    // be overwritten.
    object.SendMessage("HitBy", std::any(std::string("wrong type"))); // a default value
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(first.lastHit, 0);
    EXPECT_EQ(second.lastHit, 0);
    // Sending the right type again shows that the zeros above came from the wrong type and not
    // from a lost message.
    object.SendMessage("HitBy", std::any(7));
    EXPECT_EQ(first.lastHit, 7);
}

TEST_F(CoreObjects, ApplicationNoticesReachLiveComponents) {
    GameObject& object = GameObject::Create();
    object.AddComponent<Probe>().label = "a";
    Log().clear();
    // The notices are logged during these calls; no frame has to run in between.
    engine.SetPaused(true);
    engine.SetPaused(false);
    engine.Quit();
    EXPECT_THAT(Log(), ElementsAre("Pause a", "Resume a", "Quit a"));
    EXPECT_TRUE(engine.quitRequested());
    engine::HeadlessDriver driver(engine);
    // Run answers the number of frames it ran, which is 0 of the 10 asked for.
    EXPECT_EQ(driver.Run(10), 0); // a quit engine runs no more frames
}

TEST_F(CoreObjects, FrameClockScalesAndCounts) {
    // lastDelta starts at -1, a value no frame produces, so a later 0 proves that Update ran and
    // saw a zero delta.
    struct Counter : engine::Component {
        int fixed = 0;
        float lastDelta = -1.0f;
        void FixedUpdate() override { ++fixed; }
        void Update() override { lastDelta = engine::Time::deltaTime(); }
    };
    Counter& counter = GameObject::Create().AddComponent<Counter>();
    // 60 frames make one second of game time, with one fixed step in each.
    Frames(60);
    EXPECT_EQ(counter.fixed, 60);
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-4);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    // A scale of zero stops game time and fixed steps, but Update still runs and the unscaled
    // clock goes on: 60 + 30 frames at 1/60 second are 1.5 seconds.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(counter.fixed, 60); // paused: no fixed steps, no game time
    EXPECT_EQ(counter.lastDelta, 0.0f);
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.5, 1e-4);
    engine::Time::SetTimeScale(2.0f);
    Frames(1);
    // At double speed one frame covers 2/60 second of game time, which holds two fixed steps, so
    // the count goes from 60 to 62.
    EXPECT_EQ(counter.fixed, 62);
    EXPECT_NEAR(counter.lastDelta, 2.0f / 60.0f, 1e-6f);
    engine.Step(10.0f); // a stall is clamped
    // Only the maximum counts out of the 10 seconds passed in, so one long stall cannot trigger a
    // flood of fixed steps.
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), engine::Engine::kMaxDeltaTime, 1e-6f);
}

} // namespace

namespace {

TEST_F(CoreObjects, PhaseListenersRunAtTheirPointOfTheFrame) {
    coretest::Probe& probe = GameObject::Create().AddComponent<coretest::Probe>();
    probe.label = "p";
    probe.logFrames = true;
    // Declared before the listener because the listener removes itself by this id, which is known
    // only once AddPhaseListener has returned. The lambda captures it by reference and reads it
    // when it runs.
    std::uint64_t late = 0;
    auto note = [](const char* what) {
        return [what] {
            Log().push_back(what);
        };
    };
    // The end listener is added before the start listener, so the order in the log can only come
    // from the phases and not from the order of registration.
    engine.AddPhaseListener(engine::FramePhase::FrameEnd, note("end"));
    engine.AddPhaseListener(engine::FramePhase::FrameStart, note("start"));
    engine.AddPhaseListener(engine::FramePhase::AfterFixedStep, [] {
        // Logs "fixed 1" when deltaTime equals the fixed step at this point, and "fixed 0"
        // otherwise.
        Log().push_back("fixed " +
                        std::to_string(engine::Time::deltaTime() == engine::Time::fixedDeltaTime()));
    });
    engine.AddPhaseListener(engine::FramePhase::AfterUpdate, note("updated"));
    late = engine.AddPhaseListener(engine::FramePhase::AfterLateUpdate, [&] {
        Log().push_back("late");
        // A listener may remove itself while it is being called. "late" is therefore in the first
        // frame's entries and missing from the second's.
        engine.RemovePhaseListener(late); // once only
    });
    Log().clear();
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("start", "Start p", "FixedUpdate p", "fixed 1", "Update p", "updated",
                                   "LateUpdate p", "late", "end", "start", "FixedUpdate p", "fixed 1",
                                   "Update p", "updated", "LateUpdate p", "end"));
}

} // namespace

namespace {

// Runs a given action from its OnDisable or OnDestroy hook.
class Reactor : public engine::Component {
public:
    // The actions are set after AddComponent, so they cannot run while the component is being
    // added.
    std::function<void()> onDisable, onDestroy;

protected:
    void OnDisable() override {
        // The action is taken out of the field before it runs. If it triggers the same hook again,
        // the field is already empty and the action does not call itself without end.
        if (auto act = std::exchange(onDisable, nullptr))
            act();
    }
    void OnDestroy() override {
        if (auto act = std::exchange(onDestroy, nullptr))
            act();
    }
};

TEST_F(CoreObjects, HooksThatChangeTheHierarchyMidWalkKeepItWhole) {
    GameObject& parent = GameObject::Create("P");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetParent(&parent.transform());
    b.transform().SetParent(&parent.transform());
    // A leaves while the parent is being switched off: B must still go dark.
    a.AddComponent<Reactor>().onDisable = [&] {
        // This changes the parent's list of children while SetActive is walking it, so a walk by
        // plain index would skip B.
        a.transform().SetParent(nullptr);
    };
    parent.SetActive(false);
    // As a root of its own, A no longer depends on the parent and stays active.
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());

    // The parent switches itself back on from its own OnDisable: everything below is on again.
    parent.SetActive(true);
    parent.AddComponent<Reactor>().onDisable = [&] {
        parent.SetActive(true);
    };
    // The hook turns the parent on again inside this call. The outer walk must notice that and not
    // go on to switch the children off.
    parent.SetActive(false);
    EXPECT_TRUE(parent.activeInHierarchy());
    EXPECT_TRUE(b.activeInHierarchy());

    // A dying tree takes in nobody and lets nobody go.
    GameObject& outsider = GameObject::Create("Outsider");
    // Runs while the tree is being torn down, when b can still be reached but must refuse new
    // children. Accepting the outsider would destroy it along with the tree.
    b.AddComponent<Reactor>().onDestroy = [&] {
        EXPECT_FALSE(outsider.transform().SetParent(&b.transform()));
        engine::DestroyImmediate(&parent); // already dying: ignored
    };
    engine::DestroyImmediate(&parent);
    EXPECT_TRUE(outsider.alive());
    // The refused SetParent must leave no half-made link behind.
    EXPECT_EQ(outsider.transform().parent(), nullptr);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(CoreObjects, SceneRequestsFromUnloadHooksWaitTheirTurn) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Alpha"));
    // Additive keeps the scene already loaded, so two scenes are open when the last load begins.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Beta", engine::LoadSceneMode::Additive));
    GameObject* enemy = GameObject::Find("Enemy A");
    ASSERT_TRUE(enemy);
    enemy->AddComponent<Reactor>().onDestroy = [] {
        // Asks for an unload while the engine is already in the middle of unloading. The request
        // has to wait, and by its turn Beta is gone, so it must do no harm.
        engine::SceneManager::UnloadScene("Beta");
    };
    ASSERT_TRUE(engine::SceneManager::LoadScene("Empty")); // unloads both; Beta's unload was asked twice
    // Exactly one scene may be left: Beta must not survive, and the late request must not take
    // Empty with it.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetSceneAt(0)->name(), "Empty");
    EXPECT_EQ(GameObject::Find("Enemy B"), nullptr);
}

} // namespace
