/*
 * Hands out render settings and lightmaps per scene, making an entry with default values the first
 * time a scene is asked about. Both kinds go through one template, whose static list and fallback
 * exist once per settings type. When no scene is active the fallback is returned, and it keeps
 * whatever is written to it.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Settings per loaded scene; entries of unloaded scenes are dropped when the next scene asks.
template <class Settings>
Settings& SettingsOf(const Scene* scene) {
    struct Entry {
        Handle<Scene> scene;
        Settings settings;
    };
    static std::vector<Entry> entries;
    static Settings fallback;
    if (scene == nullptr) {
        return fallback;
    }
    for (Entry& entry : entries) {
        if (entry.scene.Get() == scene) {
            return entry.settings;
        }
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.scene; });
    // Growing the list can move its entries, so a reference handed out earlier must not be held
    // across the first request for another scene.
    entries.push_back(Entry{Handle<Scene>(const_cast<Scene*>(scene)), Settings{}});
    return entries.back().settings;
}

} // namespace

RenderSettings& RenderSettings::current() {
    return SettingsOf<RenderSettings>(SceneManager::GetActiveScene());
}

RenderSettings& RenderSettings::ForScene(const Scene& scene) {
    return SettingsOf<RenderSettings>(&scene);
}

LightmapSettings& LightmapSettings::current() {
    return SettingsOf<LightmapSettings>(SceneManager::GetActiveScene());
}

LightmapSettings& LightmapSettings::ForScene(const Scene& scene) {
    return SettingsOf<LightmapSettings>(&scene);
}

} // namespace engine
