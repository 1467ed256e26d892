#pragma once

#include "data/Enums.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class GameObject;
}
namespace qorn {
class ClientActor;
class ServerActor;
} // namespace qorn

namespace qorn::Battle {

// The combat rules of the simulation side: the attack roll, damage and heal. Each ends in the target's
// TakeDamage or TakeHeal. Draws come from the simulation's own stream.
class Function {
public:
    Function() = delete;

    // Settles one blow; true when the damage passed on was above 0. amount is the raw amount.
    static bool AttackTarget(ServerActor& actor, ServerActor& target, AttackType attackType, double amount);
    // AttackTarget when the two depths add up to a value within [near, far]; else false.
    static bool AttackTargetRange(ServerActor& actor, ServerActor& target, AttackType attackType,
                                  double amount, double near, double far);
    static bool IsInRange(const ServerActor& actor, const ServerActor& target, double near, double far);
    // Applies a settled amount (rounded down; below 0 counts as 0), with the last stand of ability 503.
    static void Damage(ServerActor& actor, ServerActor& target, DamageType damageType, double amount);
    static void Heal(ServerActor& actor, ServerActor& target, double amount);

    // ---- presentation calls (sounds, particles, the player camera, stat snapshots) ----
    // Every camera call does nothing while the stage has no follow camera. The simulation forms do
    // nothing unless said; draws come from the presentation's own stream.
    static bool IsInRange(const ClientActor& actor, const ClientActor& target, double near, double far);
    static int attackSound();     // the sound drawn: 0 or 1
    static int beAttackedSound(); // 0, 1 or 2
    static void blockSound();
    static void pushSound();
    static int RunSound(); // 0 to 3
    static engine::GameObject* SpawnSound(std::string_view name);
    static engine::GameObject* SpawnParticle(ClientActor& actor, std::string_view name,
                                             std::string_view bone);
    static engine::GameObject* SpawnParticle(ServerActor&, std::string_view, std::string_view) {
        return nullptr;
    }
    static engine::GameObject* SpawnParticle(std::string_view name);
    static void DespawnParticle(engine::GameObject* object);
    // A held effect may be gone already (destroyed with the bone it hung on): nothing then.
    static void DespawnParticle(const engine::Handle<engine::GameObject>& object) {
        DespawnParticle(object.Get());
    }
    static engine::GameObject* SpawnUI(std::string_view name);
    static engine::GameObject* SpawnUI(ClientActor&, std::string_view name) { return SpawnUI(name); }
    static engine::GameObject* SpawnUI(ServerActor&, std::string_view) { return nullptr; }
    static void DespawnUI(engine::GameObject* object);
    static void DespawnSound(engine::GameObject* object);
    static void CameraShake(int level, float time, float intensity);
    static void CameraSet(float x, float y, float z);
    static void CameraSet(ClientActor& actor, float x, float y, float z);
    static void CameraSet(ServerActor&, float, float, float) {}
    static void CameraAngle(float x, float y, float z);
    static void CameraAngle(ClientActor& actor, float x, float y, float z);
    static void CameraAngle(ServerActor&, float, float, float) {}
    static void CameraSetAb(float x, float y, float z) { CameraSet(x, y, z); }
    static void CameraSetAb(ClientActor& actor, float x, float y, float z);
    static void CameraSetAb(ServerActor&, float, float, float) {}
    // Sets the added position, like CameraSetAb.
    static void CameraAngleAb(float x, float y, float z) { CameraSetAb(x, y, z); }
    static void CameraAngleAb(ClientActor& actor, float x, float y, float z) { CameraSetAb(actor, x, y, z); }
    static void CameraAngleAb(ServerActor&, float, float, float) {}
    static void CameraSpeed(float value);
    static void CameraSpeed(ClientActor& actor, float value);
    static void CameraSpeed(ServerActor&, float) {}
    static void EnableDrawLayer(std::string_view layerName);
    static void DisableDrawLayer(std::string_view layerName);
    static void RoateToTarget(ClientActor& actor);
    static void RoateToTarget(ServerActor&) {}
    static void ActiveMesh(ClientActor& actor, bool active);
    static void ActiveMesh(ServerActor&, bool) {}
    static void SaveStatusAll(ServerActor& owner);
    static void SaveStatusBase(ServerActor& owner);
    static void SaveStatusEffect(ServerActor& owner);
    static void SaveStatusAbility(ServerActor& owner);
    static void SaveStatusAll(ClientActor&) {}
    static void SaveStatusBase(ClientActor&) {}
    static void SaveStatusEffect(ClientActor&) {}
    static void SaveStatusAbility(ClientActor&) {}
    static void LoadStatusAll(ServerActor& owner);
    static void LoadStatusBase(ServerActor& owner);
    static void LoadStatusEffect(ServerActor& owner);
    static void LoadStatusAbility(ServerActor& owner);
    static void LoadStatusAll(ClientActor&) {}
    static void LoadStatusBase(ClientActor&) {}
    static void LoadStatusEffect(ClientActor&) {}
    static void LoadStatusAbility(ClientActor&) {}
};

} // namespace qorn::Battle
