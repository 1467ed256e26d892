#pragma once

// The running engine: its object table, scenes, frame clock and sequences. One engine is current at a
// time (the last one made); the static services (GameObject::Find, SceneManager, Resources, Time)
// work on it. Tests make their own; the game makes one in RunGame.
//
// One frame (Step):
//   Start of components enabled since the last frame
//   FixedUpdate for each fixed step that fits in the scaled time (at most a few per frame)
//   Update, then sequences waiting for the next frame, seconds or a condition
//   LateUpdate, then sequences waiting for the end of the frame
//   queued destroys, then queued scene loads and unloads (their loaded notice and Awake/OnEnable)

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset;
class LoadContext;

// Points of the frame where services that are not components (physics, rendering, input) do their
// part, in this order: FrameStart before the Start hooks; AfterFixedStep after each fixed step's
// FixedUpdate; AfterUpdate after Update and its sequences; AfterLateUpdate after LateUpdate and the
// end-of-frame sequences, before destroys; FrameEnd after destroys and scene loads.
enum class FramePhase { FrameStart, AfterFixedStep, AfterUpdate, AfterLateUpdate, FrameEnd };

class Engine {
public:
    explicit Engine(std::filesystem::path contentRoot);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine. Made on first use (on the default content root) when none exists.
    static Engine& Current();
    static bool HasCurrent();

    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    // Runs one frame of `unscaledDelta` seconds (clamped to 0..maxDeltaTime).
    void Step(float unscaledDelta);
    bool inFrame() const { return inFrame_; }
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // Adds a listener called at `phase` of every frame, in the order added. Adding or removing one
    // during a frame is safe (an added one first runs at its phase's next pass).
    std::uint64_t AddPhaseListener(FramePhase phase, Callback<> listener);
    void RemovePhaseListener(std::uint64_t id);

    // App notices: pause or resume (OnApplicationPause on every live component), quit.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void Quit(); // OnApplicationQuit everywhere, then the driver stops
    bool quitRequested() const { return quitRequested_; }

    // Destroys every scene and object (OnDisable/OnDestroy run), as at shutdown.
    void Shutdown();

    // Internal services used by the object model.
    struct Clock {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 1.0f / 60.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedAccumulator = 0.0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }

    GameObject& CreateObject(std::string name, Scene* scene);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void Activate(GameObject& object, bool active);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    void MakePersistent(GameObject& object);
    // Hierarchy bookkeeping for Transform: root lists, scene membership, active state after a move.
    void SetRootOf(GameObject& object, Scene* scene, bool root);
    void MoveToScene(GameObject& object, Scene* scene);
    void MoveRoot(GameObject& object, int index);
    void RefreshActive(GameObject& object);
    // Builds objects (with their components and children) from one template or scene file.
    // The returned top object is still marked as being built (inactive); FinishBuild ends that and runs
    // the activation hooks.
    GameObject* Build(const nlohmann::json& node, LoadContext& ctx, const std::string& path, Scene* scene,
                      Transform* parent);
    void FinishBuild(GameObject& top);

    Scene* activeScene() const { return activeScene_; }
    Scene& persistentScene() { return *persistent_; }
    const std::vector<Scene*>& scenesInOrder() const { return sceneOrder_; }
    Scene* FindScene(std::string_view name) const;
    bool SetActiveScene(Scene& scene);
    std::filesystem::path SceneFile(std::string_view name) const;
    bool RequestLoad(std::string_view name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
    bool RequestUnload(std::string_view name);
    std::uint64_t AddLoadedListener(SceneManager::LoadedListener listener);
    void RemoveLoadedListener(std::uint64_t id);
    std::uint64_t AddUnloadedListener(SceneManager::UnloadedListener listener);
    void RemoveUnloadedListener(std::uint64_t id);

    std::shared_ptr<detail::SequenceState>
    StartSequence(Component& owner, std::coroutine_handle<detail::SequencePromise> coroutine);
    void StopSequence(detail::SequenceState& state);
    void StopSequencesOf(Component& owner);

    // The asset cache of Resources.
    std::map<std::string, std::shared_ptr<const Asset>, std::less<>>& assetCache() { return assets_; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
    };

    void LoadNow(const PendingLoad& load);
    void UnloadNow(Scene& scene);
    void DestroyScene(Scene& scene);
    void RunStarts();
    void RunList(int slot);
    void ResumeSequences(bool endOfFrame);
    void Resume(detail::SequenceState& state);
    void ProcessPendingLoads();
    void RebuildOrder();
    void DropFromStartQueue(Component& c);
    void FinishSequence(detail::SequenceState& state);
    void CompactSequences();
    void ProcessDestroys();
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void DestroyTree(GameObject& object);
    void FreeObject(GameObject& object);
    std::vector<Component*> LiveComponents() const;

    Engine* previous_ = nullptr;
    std::filesystem::path contentRoot_;
    Clock clock_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    int sceneWork_ = 0; // loads and unloads in progress: requests from their hooks wait their turn

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Destroyed but not yet freed: a hook may still be running on them. Freed at the end of a frame.
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Scene*> sceneOrder_;
    Scene* activeScene_ = nullptr;

    std::vector<Component*> lists_[3];
    bool listHoles_[3] = {false, false, false};
    std::vector<Component*> componentScratch_;
    std::vector<GameObject*> objectScratch_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<PendingLoad> pendingLoads_;

    std::vector<std::shared_ptr<detail::SequenceState>> sequences_;
    bool sequenceHoles_ = false;

    struct PhaseListener {
        std::uint64_t id;
        Callback<> call;
        bool removed = false;
    };
    static constexpr int kPhaseCount = 5;
    void RunPhase(FramePhase phase);
    // Boxed so a listener can add others while it runs.
    std::vector<std::unique_ptr<PhaseListener>> phaseListeners_[kPhaseCount];
    bool phaseHoles_[kPhaseCount] = {};

    std::uint64_t nextListenerId_ = 1;
    std::vector<std::pair<std::uint64_t, SceneManager::LoadedListener>> loadedListeners_;
    std::vector<std::pair<std::uint64_t, SceneManager::UnloadedListener>> unloadedListeners_;

    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> assets_;
};

// Runs frames with a fixed step of 1/60 s, as headless runs and tests do.
class HeadlessDriver {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    explicit HeadlessDriver(Engine& engine)
        : engine_(engine) {}
    // Runs `frames` frames, or fewer when the engine is asked to quit. Answers the frames run.
    long Run(long frames);

private:
    Engine& engine_;
};

} // namespace engine
