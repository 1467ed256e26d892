#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class SpawnPool;
} // namespace engine

namespace qorn {

// Short-lived scene objects (floating texts, timers, icons, particles, sounds, tutorial effects) come
// from the named pools of the engine's pool manager and go back to them.
class PoolSystem {
public:
    PoolSystem() = delete;

    // Nothing when the pool does not exist or the resource is missing.
    static engine::GameObject* SpawnUI(std::string_view name);       // pool "GUI", "UI/" + name
    static engine::GameObject* SpawnParticle(std::string_view name); // pool "Particle", "Particle/" + name
    static engine::GameObject* SpawnSound(std::string_view name);    // pool "Sound", "Sound/" + name
    static engine::GameObject* SpawnTutorialEffect(std::string_view name); // pool "TutorialEffect"

    static void DespawnUI(engine::GameObject* object) { DespawnPool("GUI", object); }
    static void DespawnParticle(engine::GameObject* object) { DespawnPool("Particle", object); }
    static void DespawnSound(engine::GameObject* object) { DespawnPool("Sound", object); }

    // Spawn and give back at once, so the pool holds a ready instance.
    static void LoadUI(std::string_view name);
    static void LoadParticle(std::string_view name);
    static void LoadSound(std::string_view name);

    // The pool is registered with the resource loader's weak list once per template, as what holds it.
    static engine::GameObject* Spawn(engine::SpawnPool* pool, std::string_view path);
    // Nothing for an absent or inactive object (already back) and for a pool name not registered.
    static void DespawnPool(std::string_view name, engine::GameObject* object);
};

} // namespace qorn
