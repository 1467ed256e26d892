#pragma once

#include "engine/core/Component.h"

#include <cstdint>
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
    // Gives the object back to the pool above it in the hierarchy that spawned it; false when none did.
    static bool DespawnToOwner(engine::GameObject& object);

    // The pools of world effects ("Particle", "Sound", "TutorialEffect") under one object kept across
    // scene loads, made on the first call (later calls answer the same object). It sits at the origin
    // with no scale, so an effect placed in world space shows where it is put. The UI pools are not
    // here: "GUI" lives under the UI system's root, "SpawnExp" under the HUD's experience bar.
    static engine::GameObject& CreateScenePools();
};

// Gives back every active instance of the pools below its object whenever a scene is unloaded: an
// effect belongs to the scene it played in (a looping glow of a duel cut short must not show in the
// next scene), and the instances wait for the next one instead of piling up.
class ScenePools : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "Pools";

    void DespawnAll();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t unloadedListener_ = 0;
};

} // namespace qorn
