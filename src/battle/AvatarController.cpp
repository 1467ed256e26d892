/*
 * Handles the look of a presented actor and assembles such actors. AvatarController keeps its own
 * material copies for the body and both weapons, made in Start; a hit puts one common flash
 * material on the renderers, and Update puts the copies back when the time is over. The factories
 * build an actor in steps, avatar, weapon, stats and hp, and those for players and monsters then
 * start its state script. A last function registers the component types with the engine.
 */
#include "battle/AvatarController.h"

#include "battle/AnimationController.h"
#include "battle/ClientActor.h"
#include "battle/ClientNames.h"
#include "battle/FollowPosition.h"
#include "data/EnumNames.h"
#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "foundation/GameHelper.h"

#include <string>
#include <vector>

namespace qorn {

namespace {

engine::Renderer* FirstRenderer(const engine::Handle<engine::GameObject>& root) {
    engine::GameObject* object = root.Get();
    return object ? object->GetComponentInChildren<engine::Renderer>(true) : nullptr;
}

// Gives the renderer a copy of its material, so that per-model changes touch no other model.
void OwnCopy(engine::Renderer* renderer, engine::Handle<engine::Renderer>& keptRenderer,
             std::shared_ptr<engine::Material>& keptMaterial) {
    if (!renderer)
        return;
    keptRenderer = engine::Handle<engine::Renderer>(renderer);
    if (std::shared_ptr<engine::Material> shared = renderer->sharedMaterial()) {
        keptMaterial = engine::Material::CopyOf(*shared);
        renderer->SetMaterial(keptMaterial);
    }
}

void MountWeapon(const engine::Handle<engine::GameObject>& mount, std::string_view resourceName,
                 std::string_view suffix) {
    engine::GameObject* parent = mount.Get();
    if (!parent)
        return;
    // The children are gathered first, because DestroyImmediate would change the child list while
    // it is being walked.
    std::vector<engine::GameObject*> children;
    for (engine::Transform* child : parent->transform().children())
        children.push_back(&child->gameObject());
    for (engine::GameObject* child : children)
        engine::DestroyImmediate(child);
    std::string path(ClientNames::kWeaponPrefix);
    path += resourceName;
    path += suffix;
    // When no model comes back the mount stays empty, so a weapon may have a model for one hand
    // only.
    if (engine::GameObject* weapon = GameHelper::Instantiate(path))
        GameHelper::SetParent(parent, weapon, true);
}

} // namespace

void AvatarController::Awake() {
    // A material assigned beforehand is kept.
    if (!matHitFlash)
        matHitFlash = engine::Material::Load(ClientNames::kHitFlashMaterial);
}

void AvatarController::Start() {
    OwnCopy(FirstRenderer(body), rendererBody, matBody);
    OwnCopy(FirstRenderer(weaponLeft), rendererWeaponLeft, matWeaponLeft);
    OwnCopy(FirstRenderer(weaponRight), rendererWeaponRight, matWeaponRight);
}

void AvatarController::Update() {
    if (hitFlashTime > 0.0f) {
        hitFlashTime -= engine::Time::deltaTime();
        // Runs once per flash: the time is now at or below zero, so the outer test fails until the
        // next hit.
        if (hitFlashTime <= 0.0f)
            RevertMaterial();
    }
}

// Writes to the kept copies, not to what the renderers show, so the height stays current during a
// flash and is right when the copies return. Before Start the copies are null and are skipped.
void AvatarController::FixedUpdate() {
    const float height = transform().position().y;
    for (engine::Material* material : {matBody.get(), matWeaponLeft.get(), matWeaponRight.get()}) {
        if (material)
            material->SetFloat(ClientNames::kShadowHeight, height);
    }
}

// A new hit during a flash starts the time again, so the flash is prolonged rather than stacked.
// Rage blocks only new flashes; one already running still ends through Update.
void AvatarController::PlayHitFlash() {
    if (isRage)
        return;
    hitFlashTime = kHitFlashTime;
    ChangeMaterial(matHitFlash);
}

void AvatarController::ChangeMaterial(const std::shared_ptr<engine::Material>& material) {
    for (engine::Renderer* renderer :
         {rendererBody.Get(), rendererWeaponLeft.Get(), rendererWeaponRight.Get()}) {
        // Set as shared, since the one flash material serves all three renderers; the mat fields
        // still hold the copies for RevertMaterial.
        if (renderer)
            renderer->SetSharedMaterial(material);
    }
}

void AvatarController::RevertMaterial() {
    if (engine::Renderer* renderer = rendererBody.Get())
        renderer->SetMaterial(matBody);
    if (engine::Renderer* renderer = rendererWeaponLeft.Get())
        renderer->SetMaterial(matWeaponLeft);
    if (engine::Renderer* renderer = rendererWeaponRight.Get())
        renderer->SetMaterial(matWeaponRight);
}

void AvatarController::ActiveMesh(bool value) {
    for (engine::GameObject* object : {body.Get(), weaponLeft.Get(), weaponRight.Get()}) {
        if (object)
            object->SetActive(value);
    }
}

// Goes with each replacement or removal of the weapon models, or the flash and shadow updates
// would go on using renderers and materials of models that are gone.
void AvatarController::ForgetWeaponRenderers() {
    rendererWeaponLeft.Reset();
    rendererWeaponRight.Reset();
    matWeaponLeft.reset();
    matWeaponRight.reset();
}

void AvatarController::ChangeWeapon(std::string_view resourceName) {
    ForgetWeaponRenderers();
    MountWeapon(weaponLeft, resourceName, ClientNames::kWeaponLeftSuffix);
    MountWeapon(weaponRight, resourceName, ClientNames::kWeaponRightSuffix);
}

void AvatarController::RemoveWeaponModel() {
    for (engine::GameObject* mount : {weaponLeft.Get(), weaponRight.Get()}) {
        if (!mount)
            continue;
        // Walks the live child list, which relies on Destroy not altering it during the loop;
        // DestroyImmediate would need the gathered list of MountWeapon.
        for (engine::Transform* child : mount->transform().children())
            engine::Destroy(&child->gameObject());
    }
    ForgetWeaponRenderers();
}

// ---- actor factories ----

ClientActor* ActorFactory::CreateActor(ClientSimulator* simulator, std::string_view avatarPath,
                                       const CharacterStats& stats, int weaponId) {
    ClientActor* actor = ClientActor::Create();
    actor->Initialize(simulator);
    // The avatar comes before the weapon, because a weapon's clips are added to the avatar's
    // model. No state script is started here; CreatePlayer does that afterwards.
    actor->ChangeAvatar(avatarPath);
    actor->ChangeWeapon(weaponId);
    actor->UpdateBaseStats(stats);
    actor->UpdateHp(stats.hp);
    return actor;
}

// Takes the weapon's type and model name directly, as monster data carries these instead of a
// weapon id.
ClientActor* ActorFactory::CreateActor(ClientSimulator* simulator, std::string_view avatarPath,
                                       const CharacterStats& stats, WeaponType weaponType,
                                       std::string_view weaponResourceName) {
    ClientActor* actor = ClientActor::Create();
    actor->Initialize(simulator);
    actor->ChangeAvatar(avatarPath);
    actor->ChangeWeapon(weaponType, weaponResourceName);
    actor->UpdateBaseStats(stats);
    actor->UpdateHp(stats.hp);
    return actor;
}

ClientActor* ActorFactory::CreatePlayer(ClientSimulator* simulator, int weaponId, int avatarId,
                                        const CharacterStats& stats) {
    const GameData& store = GameData::instance();
    AvatarDataPtr avatar = store.GetAvatarData(avatarId);
    WeaponDataPtr weapon = store.GetWeaponData(weaponId);
    // Tested before anything is created, so a null result leaves no half-built actor behind.
    if (!avatar || !weapon)
        return nullptr;
    std::string path(ClientNames::kCharacterPrefix);
    path += avatar->resourceName;
    ClientActor* actor = CreateActor(simulator, path, stats, weaponId);
    std::string script = "Battle.Player.";
    script += EnumName(weapon->type);
    script += ".actor";
    actor->InitializeState(script);
    // Comes after avatar and weapon are set up, so that the recursion can reach their objects;
    // models mounted later are not covered by this call.
    actor->gameObject().SetLayerRecursively(ClientNames::kPlayerLayer);
    return actor;
}

ClientActor* ActorFactory::CreateMonster(ClientSimulator* simulator, TeamType teamType,
                                         const MonsterData& data) {
    return CreateMonster(simulator, teamType, data, data.stats);
}

// The stats given here are used in place of data.stats, while difficulty, level and the rest still
// come from data.
ClientActor* ActorFactory::CreateMonster(ClientSimulator* simulator, TeamType teamType,
                                         const MonsterData& data, const CharacterStats& stats) {
    std::string path(ClientNames::kCharacterPrefix);
    path += data.prefab;
    ClientActor* actor = CreateActor(simulator, path, stats, data.weaponType, data.weaponResorceName);
    // These fields are set before InitializeState, so the script starts with team, type and level
    // already in place.
    actor->difficulty = data.difficulty;
    actor->team = teamType;
    actor->type = data.type;
    actor->level = data.level;
    actor->InitializeState(data.script);
    return actor;
}

void RegisterBattlePresentationComponents() {
    // Later calls do nothing, so each type is registered once.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    engine::RegisterComponent<AvatarController>(std::string(ClientNames::kAvatarControllerType))
        .Field("body", &AvatarController::body)
        .Field("weaponLeft", &AvatarController::weaponLeft)
        .Field("weaponRight", &AvatarController::weaponRight)
        .Field("isRage", &AvatarController::isRage);
    engine::RegisterComponent<AnimationController>(std::string(ClientNames::kAnimationControllerType));
    engine::RegisterComponent<ClientActor>(std::string(ClientNames::kClientActorType));
    engine::RegisterComponent<FollowPosition>("FollowPosition");
}

} // namespace qorn
