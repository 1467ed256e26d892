// Scene loading: the queue of load and unload requests, the build of a scene file's objects, the
// loaded and unloaded notices, and the static SceneManager over the current engine.
#include "engine/base/Paths.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

// ---- scenes ----

Scene* Engine::FindScene(std::string_view name) const {
    // One scene can be loaded additively several times, and nothing makes names unique; the copy
    // loaded first is the one found.
    for (const auto& scene : scenes_)
        if (scene->name_ == name)
            return scene.get();
    return nullptr;
}

bool Engine::SetActiveScene(Scene& scene) {
    // UnloadNow clears loaded_ before its listeners run, so a listener cannot make the departing
    // scene active again. A scene being loaded is marked loaded before its objects are built, so
    // their hooks may choose it.
    if (!scene.loaded_ || &scene == persistent_.get())
        return false;
    activeScene_ = &scene;
    return true;
}

// An empty result means there is no such file or the path was refused. An empty name is turned
// away first, since it would look for "Scenes/.json".
std::filesystem::path Engine::SceneFile(std::string_view name) const {
    if (name.empty())
        return {};
    auto file = ResolveInside(contentRoot_, "Scenes/" + std::string(name) + ".json");
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return {};
    return *file;
}

bool Engine::RequestLoad(std::string_view name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
    if (shuttingDown_)
        return false;
    // Checked now so the caller learns at once about a missing scene. True means the request was
    // accepted, not that the load succeeded: the content is first parsed in LoadNow.
    if (SceneFile(name).empty()) {
        PathFault fault = PathFault::Missing;
        // SceneFile does not tell a refused path from a missing file, so the path is resolved
        // again just to get the fault for the report.
        if (!name.empty())
            ResolveInside(contentRoot_, "Scenes/" + std::string(name) + ".json", &fault);
        ContentLog::Report("Scenes/" + std::string(name) + ".json", "",
                           fault == PathFault::Refused ? DescribePathFault(fault) : "no such scene");
        return false;
    }
    PendingLoad load{std::string(name), mode, std::move(op)};
    pendingLoads_.push_back(std::move(load));
    // Runs at once only outside a frame and outside other scene work. A request made by a hook
    // during a load finds sceneWork_ above 0 and stays in the queue.
    if (!inFrame_ && sceneWork_ == 0)
        ProcessPendingLoads();
    return true;
}

bool Engine::RequestUnload(std::string_view name) {
    Scene* scene = FindScene(name);
    if (shuttingDown_ || !scene || scenes_.size() <= 1)
        return false;
    // The last field marks an unload; the mode is not read for one.
    pendingLoads_.push_back(PendingLoad{std::string(name), LoadSceneMode::Additive, nullptr, true});
    if (!inFrame_ && sceneWork_ == 0)
        ProcessPendingLoads();
    return true;
}

void Engine::ProcessPendingLoads() {
    // Hooks run by a load may ask for more: those join the queue and run after it, in order.
    ++sceneWork_;
    for (std::size_t i = 0; i < pendingLoads_.size() && !shuttingDown_; ++i) {
        // Taken by copy, since a hook may append to the queue and move its storage. The loop goes
        // by index and rereads the size for the same reason.
        PendingLoad load = pendingLoads_[i];
        if (load.unload) {
            // Both conditions are tested again because earlier entries may have changed them. With
            // two scenes loaded and an unload queued for each, the first runs and the second finds
            // one scene left and does nothing.
            if (Scene* scene = FindScene(load.name); scene && scenes_.size() > 1)
                UnloadNow(*scene);
        } else {
            LoadNow(load);
        }
    }
    pendingLoads_.clear();
    --sceneWork_;
}

// The front is read afresh each time because destroying one root may run hooks that add or destroy
// others. Roots added to this scene meanwhile are destroyed too.
void Engine::DestroyScene(Scene& scene) {
    while (!scene.roots_.empty())
        DestroyNow(*scene.roots_.front());
}

void Engine::UnloadNow(Scene& scene) {
    DestroyScene(scene);
    scene.loaded_ = false;
    // Listeners may add or remove listeners while being called, so a copy is walked. One removed
    // during the round is still called in that round.
    auto listeners = unloadedListeners_;
    for (auto& [id, listener] : listeners)
        listener(scene);
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership is taken out before the erase, which keeps the scene reference valid until the end
    // of the function.
    std::unique_ptr<Scene> dropped = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene)
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    // Leaves an active scene in place even when no other is loaded, using an empty one that has no
    // file.
    if (!activeScene_) {
        auto empty = std::make_unique<Scene>(Scene::Token{}, "Untitled", "");
        empty->loaded_ = true;
        activeScene_ = empty.get();
        scenes_.push_back(std::move(empty));
    }
    // Objects made by the unloaded listeners while it was active go to the next scene.
    for (GameObject* root : std::vector<GameObject*>(dropped->roots_)) {
        SetRootOf(*root, activeScene_, true);
        MoveToScene(*root, activeScene_);
    }
    // Handles to the scene read as empty from here, though its memory lasts until dropped goes out
    // of scope.
    dropped->MarkDead();
    RebuildOrder();
}

void Engine::LoadNow(const PendingLoad& load) {
    std::string relative = "Scenes/" + load.name + ".json";
    std::filesystem::path file = SceneFile(load.name);
    nlohmann::json document;
    // Read through the checked folder again: a link changed since the request cannot lead outside.
    PathFault fault = PathFault::Missing;
    std::optional<std::string> text =
        file.empty() ? std::nullopt : ReadFileInside(contentRoot_, relative, &fault);
    if (text)
        document = nlohmann::json::parse(*text, nullptr, false);
    // All checks on the file come before any scene is touched, so a failed load in Single mode
    // leaves the current scenes as they were.
    if (!text || document.is_discarded() || !document.is_object()) {
        ContentLog::Report(relative, "",
                           !text ? (fault == PathFault::Missing ? std::string_view("no such scene")
                                                                : DescribePathFault(fault))
                                 : std::string_view("not a JSON object"));
        // A failed load is marked done as well, so code waiting on the operation does not wait
        // forever. Done therefore does not mean loaded.
        if (load.op)
            load.op->done_ = true;
        return;
    }

    auto created = std::make_unique<Scene>(Scene::Token{}, load.name, relative);
    Scene& scene = *created;
    scene.loaded_ = true;
    scenes_.push_back(std::move(created));
    if (load.mode == LoadSceneMode::Single) {
        // Objects made by OnDestroy hooks of the old scenes land in the new one.
        activeScene_ = &scene;
        // The new scene is already at the back, so removing from the front stops at it: A, B, New
        // becomes B, New and then New. Load requests from hooks are only queued meanwhile.
        while (scenes_.front().get() != &scene)
            UnloadNow(*scenes_.front());
    }
    RebuildOrder();

    // One context serves the whole file, so an object may refer to an id that belongs to a later
    // one. That is why deferred work waits until all the top objects are built.
    LoadContext ctx(relative);
    std::vector<GameObject*> tops;
    const auto objects = document.find("objects");
    if (objects != document.end() && objects->is_array()) {
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (GameObject* top = Build((*objects)[i], ctx, "/objects/" + std::to_string(i), &scene, nullptr))
                tops.push_back(top);
    } else if (objects != document.end()) {
        ContentLog::Report(relative, "/objects", "expected an array of objects");
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "objects")
            ContentLog::Report(relative, "/" + it.key(), "unknown key");
    ctx.RunDeferred();
    // Finishing one object can run hooks that destroy another still waiting in the list. Handles
    // let those be skipped.
    std::vector<Handle<GameObject>> handles(tops.begin(), tops.end());
    for (auto& top : handles)
        if (GameObject* object = top.Get())
            FinishBuild(*object);
    // The notice goes out after the scene's objects are finished, and from a copy, as listeners
    // may change the list.
    auto listeners = loadedListeners_;
    for (auto& [id, listener] : listeners)
        listener(scene, load.mode);
    if (load.op)
        load.op->done_ = true;
}

// Both listener lists draw ids from one counter, so an id passed to the wrong remove function
// matches nothing.
std::uint64_t Engine::AddLoadedListener(SceneManager::LoadedListener listener) {
    loadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveLoadedListener(std::uint64_t id) {
    std::erase_if(loadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

std::uint64_t Engine::AddUnloadedListener(SceneManager::UnloadedListener listener) {
    unloadedListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Engine::RemoveUnloadedListener(std::uint64_t id) {
    std::erase_if(unloadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

// ---- SceneManager ----

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return Engine::Current().RequestLoad(name, mode, nullptr);
}

// Null means the request was refused. Outside a frame the load may run within this call, so the
// operation can already be done when it is returned.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Engine::Current().RequestLoad(name, mode, op))
        return nullptr;
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    return Engine::Current().RequestUnload(name);
}
Scene* SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}
bool SceneManager::SetActiveScene(Scene& scene) {
    return Engine::Current().SetActiveScene(scene);
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
    return Engine::Current().FindScene(name);
}
// The last entry of the order is left out here and in GetSceneAt. With three entries the count is
// 2, indices 0 and 1 are valid, and 2 gives null.
int SceneManager::sceneCount() {
    return static_cast<int>(Engine::Current().scenesInOrder().size()) - 1;
}
Scene* SceneManager::GetSceneAt(int index) {
    const auto& order = Engine::Current().scenesInOrder();
    if (index < 0 || index + 1 >= static_cast<int>(order.size()))
        return nullptr;
    return order[static_cast<std::size_t>(index)];
}
const std::vector<Scene*>& SceneManager::LoadedScenesInOrder() {
    // Unlike the count and the index lookup, this list includes that last entry.
    return Engine::Current().scenesInOrder();
}
bool SceneManager::SceneExists(std::string_view name) {
    // Tells whether the scene has a file, not whether it is loaded or its content is valid.
    return !Engine::Current().SceneFile(name).empty();
}
std::uint64_t SceneManager::AddSceneLoaded(LoadedListener listener) {
    return Engine::Current().AddLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoaded(std::uint64_t id) {
    Engine::Current().RemoveLoadedListener(id);
}
std::uint64_t SceneManager::AddSceneUnloaded(UnloadedListener listener) {
    return Engine::Current().AddUnloadedListener(std::move(listener));
}
void SceneManager::RemoveSceneUnloaded(std::uint64_t id) {
    Engine::Current().RemoveUnloadedListener(id);
}

} // namespace engine
