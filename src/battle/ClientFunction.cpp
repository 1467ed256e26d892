// The presentation forms of the static combat classes: the battle presentation calls of
// Battle::Function, the consumables on a presented actor, and the death state's layer hold.

#include "battle/ClientActor.h"
#include "battle/ClientDeathLayer.h"
#include "battle/ClientNames.h"
#include "battle/Consumable.h"
#include "battle/Function.h"
#include "battle/HudViews.h"
#include "battle/SaveStats.h"
#include "battle/ServerActor.h"
#include "engine/base/Random.h"
#include "foundation/PoolSystem.h"

#include <algorithm>
#include <cmath>

namespace qorn {

namespace {

// The result is used directly as an array index by the sound pickers, so it has to stay below
// count. Each picker passes the size of its own array, which lets a name be added to that array
// without touching the draw.
int Draw(int count) {
    // The presentation's own stream: a battle draws the same numbers with or without its presentation.
    return engine::GetRandom(engine::RandomStream::Presentation).Range(0, count);
}

// Looks the current view up on each call instead of keeping a pointer, and gives null while there
// is none. The camera calls below test for that, so a script may issue them with no camera present
// and they simply do nothing.
Battle::CameraView* Camera() {
    return Battle::CameraView::current.Get();
}

} // namespace

namespace Battle {

// The range test uses the sum of the two depths, not world positions, and both bounds are
// inclusive. Depths 2 and 3 give 5, which passes for near 5 and far 8 but fails for near 6.
bool Function::IsInRange(const ClientActor& actor, const ClientActor& target, double near, double far) {
    const double sum = static_cast<double>(actor.depth + target.depth);
    return near <= sum && sum <= far;
}

// Returns the index drawn, not the spawned object, so the caller learns which variant plays: 0 or
// 1 with the two attack sounds.
int Function::attackSound() {
    const int pick = Draw(static_cast<int>(ClientNames::kAttackSounds.size()));
    SpawnSound(ClientNames::kAttackSounds[static_cast<std::size_t>(pick)]);
    return pick;
}

int Function::beAttackedSound() {
    const int pick = Draw(static_cast<int>(ClientNames::kBeAttackedSounds.size()));
    SpawnSound(ClientNames::kBeAttackedSounds[static_cast<std::size_t>(pick)]);
    return pick;
}

void Function::blockSound() {
    SpawnSound(ClientNames::kBlockSound);
}

void Function::pushSound() {
    SpawnSound(ClientNames::kPushSound);
}

int Function::RunSound() {
    const int pick = Draw(static_cast<int>(ClientNames::kRunSounds.size()));
    SpawnSound(ClientNames::kRunSounds[static_cast<std::size_t>(pick)]);
    return pick;
}

engine::GameObject* Function::SpawnSound(std::string_view name) {
    return PoolSystem::SpawnSound(name);
}

// An empty bone name leaves the placement to the actor's own SpawnParticle; any other name
// attaches through that bone. The overload without an actor goes straight to the pool.
engine::GameObject* Function::SpawnParticle(ClientActor& actor, std::string_view name,
                                            std::string_view bone) {
    return bone.empty() ? actor.SpawnParticle(name) : actor.SpawnParticleBone(bone, name);
}

engine::GameObject* Function::SpawnParticle(std::string_view name) {
    return PoolSystem::SpawnParticle(name);
}

void Function::DespawnParticle(engine::GameObject* object) {
    PoolSystem::DespawnParticle(object);
}

engine::GameObject* Function::SpawnUI(std::string_view name) {
    return PoolSystem::SpawnUI(name);
}

void Function::DespawnUI(engine::GameObject* object) {
    PoolSystem::DespawnUI(object);
}

void Function::DespawnSound(engine::GameObject* object) {
    PoolSystem::DespawnSound(object);
}

void Function::CameraShake(int level, float time, float intensity) {
    if (CameraView* camera = Camera())
        camera->PlayShake(level, time, intensity);
}

void Function::CameraSet(float x, float y, float z) {
    if (CameraView* camera = Camera())
        camera->SetAddPosition(x, y, z);
}

// Presented actors of both kinds can run the same script, so the overloads taking an actor let
// only the player move the camera. The same call made for a monster is dropped here.
void Function::CameraSet(ClientActor& actor, float x, float y, float z) {
    if (actor.isPlayer())
        CameraSet(x, y, z);
}

void Function::CameraAngle(float x, float y, float z) {
    if (CameraView* camera = Camera())
        camera->SetAddAngle(x, y, z);
}

void Function::CameraAngle(ClientActor& actor, float x, float y, float z) {
    if (actor.isPlayer())
        CameraAngle(x, y, z);
}

void Function::CameraSetAb(ClientActor& actor, float x, float y, float z) {
    if (actor.isPlayer())
        CameraSetAb(x, y, z);
}

void Function::CameraSpeed(float value) {
    if (CameraView* camera = Camera())
        camera->SetAddSmooth(value);
}

void Function::CameraSpeed(ClientActor& actor, float value) {
    if (actor.isPlayer())
        CameraSpeed(value);
}

void Function::EnableDrawLayer(std::string_view layerName) {
    if (CameraView* camera = Camera())
        camera->EnableLayer(layerName);
}

void Function::DisableDrawLayer(std::string_view layerName) {
    if (CameraView* camera = Camera())
        camera->DisableLayer(layerName);
}

void Function::RoateToTarget(ClientActor& actor) {
    actor.RotateToTarget();
}

void Function::ActiveMesh(ClientActor& actor, bool active) {
    actor.ActiveMesh(active);
}

// The save and load calls take the simulated actor, unlike the presentation calls above, and hand
// its address straight to SaveStats. Each pair differs only in the part of the stats it covers.
void Function::SaveStatusAll(ServerActor& owner) {
    SaveStats::SaveAll(&owner);
}
void Function::SaveStatusBase(ServerActor& owner) {
    SaveStats::SaveBase(&owner);
}
void Function::SaveStatusEffect(ServerActor& owner) {
    SaveStats::SaveEffect(&owner);
}
void Function::SaveStatusAbility(ServerActor& owner) {
    SaveStats::SaveAbility(&owner);
}
void Function::LoadStatusAll(ServerActor& owner) {
    SaveStats::LoadAll(&owner);
}
void Function::LoadStatusBase(ServerActor& owner) {
    SaveStats::LoadBase(&owner);
}
void Function::LoadStatusEffect(ServerActor& owner) {
    SaveStats::LoadEffect(&owner);
}
void Function::LoadStatusAbility(ServerActor& owner) {
    SaveStats::LoadAbility(&owner);
}

// ---- consumables on a presented actor ----

void Consumable::Consume(ConsumableType consumableType, ClientActor* actor) {
    Apply(consumableType, actor);
}

// The bonus adds to the factor and does not multiply it: 1.0 becomes 1.2, and a second use gives
// about 1.4. The sum is made in double and narrowed to float once at the end.
void Consumable::consumable_attack(ClientActor& actor) {
    actor.consumableFactorAttack =
        static_cast<float>(static_cast<double>(actor.consumableFactorAttack) + 0.2);
    // The number is a flag, not a counter: a second use writes 1 again.
    actor.SetNumber("consumable_attack", 1.0);
}

void Consumable::consumable_defence(ClientActor& actor) {
    const double maxHp = actor.maxHp;
    // Raises the maximum by half, rounded down: 101 gives 151.5, stored as 151. The old value is
    // copied to a double first, so both terms read the maximum from before the change.
    actor.maxHp = static_cast<int>(std::floor(maxHp * 0.5 + maxHp));
    // Must follow the new maximum, since it fills hp to the raised value whatever hp was before.
    actor.hp = actor.maxHp;
    actor.SetNumber("consumable_defence", 1.0);
}

void Consumable::consumable_healing(ClientActor& actor) {
    // Heals a fifth of the maximum, rounding down after the current hp is added. With a maximum of
    // 1000, hp 500 becomes 700, while hp 900 would reach 1100 and is capped at 1000 by the next
    // line.
    const double healed = std::floor(static_cast<double>(actor.maxHp) * 0.2 + actor.hp);
    actor.hp = static_cast<int>(std::min(static_cast<double>(actor.maxHp), healed));
    actor.SetNumber("consumable_healing", 1.0);
}

} // namespace Battle

// ---- the death state's layer hold ----

void BackgroundLayerHold::Begin(const ClientActor& actor) {
    // Restarted on every Begin, so a second death gets its full time instead of the remainder of
    // the first.
    elapsedTime_ = 0.0f;
    if (!actor.isPlayer())
        return;
    Battle::Function::DisableDrawLayer(ClientNames::kBackgroundLayer);
    // Set only on the player's path. Update and Release both return early without it, so a hold
    // begun for a monster never switches the layer on.
    hidden_ = true;
}

void BackgroundLayerHold::Update(float deltaTime) {
    if (!hidden_)
        return;
    elapsedTime_ += deltaTime;
    // The comparison is strict: two frames of 0.5 reach exactly 1.0 and keep the layer hidden, and
    // the next frame with time in it shows it.
    if (elapsedTime_ > kHideTime)
        Release();
}

void BackgroundLayerHold::Release() {
    if (!hidden_)
        return;
    // Clearing the flag makes Release safe to repeat: when the timer has already shown the layer,
    // the later call from the state's exit does nothing.
    hidden_ = false;
    Battle::Function::EnableDrawLayer(ClientNames::kBackgroundLayer);
}

} // namespace qorn
