#pragma once

#include "data/CharacterData.h"
#include "data/CharacterStats.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string_view>

namespace qorn {

class ClientActor;
class ClientSimulator;

// The model driver on every avatar model template: hit flash, the shadow height of its materials,
// showing and hiding the meshes, and the weapon models on its two mounts.
class AvatarController : public engine::Component {
public:
    static inline std::shared_ptr<engine::Material> matHitFlash; // shared by every model, loaded once
    static constexpr float kHitFlashTime = 0.1f;

    // Set in the model template.
    engine::Handle<engine::GameObject> body;
    engine::Handle<engine::GameObject> weaponLeft;
    engine::Handle<engine::GameObject> weaponRight;
    bool isRage = false; // a model that never flashes

    engine::Handle<engine::Renderer> rendererBody;
    engine::Handle<engine::Renderer> rendererWeaponLeft;
    engine::Handle<engine::Renderer> rendererWeaponRight;
    std::shared_ptr<engine::Material> matBody;
    std::shared_ptr<engine::Material> matWeaponLeft;
    std::shared_ptr<engine::Material> matWeaponRight;
    float hitFlashTime = 0.0f;

    void PlayHitFlash();
    void ChangeMaterial(const std::shared_ptr<engine::Material>& material);
    void RevertMaterial();
    void ActiveMesh(bool value);
    void ChangeWeapon(std::string_view resourceName);
    void RemoveWeaponModel();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ForgetWeaponRenderers();
};

// Builds presented actors from their assets, for battles (with a presentation side) and for the hub,
// lobby and avatar screens (without one).
class ActorFactory {
public:
    ActorFactory() = delete;

    // A new object "Actor" with the presented actor, its model, weapon, stats and hp. Never null.
    static ClientActor* CreateActor(ClientSimulator* simulator, std::string_view avatarPath,
                                    const CharacterStats& stats, int weaponId);
    static ClientActor* CreateActor(ClientSimulator* simulator, std::string_view avatarPath,
                                    const CharacterStats& stats, WeaponType weaponType,
                                    std::string_view weaponResourceName);
    // The hero; null (and no object made) without an avatar or weapon record.
    static ClientActor* CreatePlayer(ClientSimulator* simulator, int weaponId, int avatarId,
                                     const CharacterStats& stats);
    static ClientActor* CreateMonster(ClientSimulator* simulator, TeamType teamType, const MonsterData& data);
    static ClientActor* CreateMonster(ClientSimulator* simulator, TeamType teamType, const MonsterData& data,
                                      const CharacterStats& stats);
};

// Registers the presentation components under their type names for templates (once).
void RegisterBattlePresentationComponents();

} // namespace qorn
