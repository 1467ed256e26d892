#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: a named set of root objects. The engine owns scenes; a Scene* stays valid until
// the scene is unloaded (hold a Handle<Scene> to tell).
class Scene final : public Object {
public:
    const std::string& name() const { return name_; }
    // The scene file it came from (relative to the content root); empty for the persistent scene.
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in order (children hang below them).
    const std::vector<GameObject*>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    struct Token {};
    Scene(Token, std::string name, std::string path)
        : name_(std::move(name))
        , path_(std::move(path)) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::string path_;
    std::vector<GameObject*> roots_;
    bool loaded_ = false;
};

// A scene load that happens at the end of the frame. `isDone` turns true once the scene is loaded
// (its objects created and enabled, the loaded notice sent).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }

private:
    friend class Engine;
    bool done_ = false;
};

// Loads and unloads scenes by name from the scene files "Scenes/<name>.json" of the content root.
//
// A load asked for during a frame happens at the end of that frame (after the late hooks and the
// destroys); one asked for outside a frame happens at once. Single mode destroys every object that is
// not persistent (DontDestroyOnLoad) and unloads the other scenes first. The new scene's objects run
// Awake and OnEnable, then the loaded notice goes out, then their Start runs before their first Update.
class SceneManager {
public:
    // False (and nothing changes) when there is no scene file of that name.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, with an operation to wait on; nullptr when there is no such scene file.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects and drops it (at the end of the frame when asked during one).
    // False for a name that is not loaded, or the last loaded scene.
    static bool UnloadScene(std::string_view name);

    // The scene new objects go into: the last single-mode load, unless changed.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, without the persistent scene.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // Loaded scenes in load order, the persistent scene last: the order of every scene-wide search.
    static const std::vector<Scene*>& LoadedScenesInOrder();
    static bool SceneExists(std::string_view name);

    // The loaded notice: called for every scene load with the scene and the mode.
    using LoadedListener = Callback<Scene&, LoadSceneMode>;
    static std::uint64_t AddSceneLoaded(LoadedListener listener);
    static void RemoveSceneLoaded(std::uint64_t id);
    using UnloadedListener = Callback<Scene&>;
    static std::uint64_t AddSceneUnloaded(UnloadedListener listener);
    static void RemoveSceneUnloaded(std::uint64_t id);
};

} // namespace engine
