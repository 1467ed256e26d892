/*
 * Runs the presented side of one battle actor: hp, effects, movement, model and HUD pieces. Create
 * makes the scene object and Initialize then builds the state machine, the skill controller and
 * the link the battle holds; damage, model and weapon changes need that state machine. StartBattle
 * and FinishBattle switch isPlayBattle, without which damage and heals are ignored. Step counts
 * down the hit stop, advances rage, effects, skills and turning while in battle, and then runs the
 * script and the state machine. The model, animation driver and status block sit behind handles
 * that may be empty, and calls to them are then skipped.
 */
#include "battle/ClientActor.h"

#include "battle/AnimationController.h"
#include "battle/AvatarController.h"
#include "battle/BattleHooks.h"
#include "battle/ClientNames.h"
#include "battle/ClientSimulator.h"
#include "battle/EffectListWalk.h"
#include "battle/FollowPosition.h"
#include "battle/HudViews.h"
#include "battle/Script.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "foundation/GameHelper.h"
#include "foundation/GlobalValues.h"
#include "foundation/PoolSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace qorn {

namespace {

// The presented actor as the local battle holds it. The component belongs to its scene object, so
// the battle holds this handle instead; it reads as gone once the object is destroyed.
class ClientActorLink final : public PresentedActor {
public:
    explicit ClientActorLink(ClientActor& actor)
        : actor_(&actor) {}
    ClientActor* Get() const { return actor_.Get(); }

    // A destroyed actor answers -1 here and false in IsPlayer, and the setters do nothing, so a
    // holder of the link needs no check of its own.
    int GetRemoteId() const override { return actor_ ? actor_->remoteId : -1; }
    void SetRemoteId(int value) override {
        if (actor_)
            actor_->remoteId = value;
    }
    bool IsPlayer() const override { return actor_ && actor_->isPlayer(); }
    void SetTag(std::string_view tag) override {
        if (actor_)
            actor_->gameObject().SetTag(std::string(tag));
    }
    void SetEnableRage(bool value) override {
        if (actor_)
            actor_->isEnableRage = value;
    }
    void FaceBackward() override {
        if (actor_)
            actor_->transform().SetRotation(engine::LookRotation({0.0f, 0.0f, -1.0f}));
    }

private:
    engine::Handle<ClientActor> actor_;
};

// True when the two values share at least one bit, so a hit can match several flags at once.
constexpr bool HasFlag(DamageType value, DamageType flag) {
    return (value & flag) != DamageType::None;
}

// Decimal text without allocating for the short numbers a hit shows.
std::string_view Decimal(int value, std::array<char, 16>& buffer) {
    // The view points into the caller's buffer and must not outlive it. The error code can be
    // ignored because the longest int, -2147483648, takes 11 of the 16 characters.
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

std::string_view DamageText(DamageType damageType) {
    using N = std::pair<DamageType, std::string_view>;
    // The order is the precedence: the first flag found picks the text, so a hit that is both
    // Critical and Physics shows the critical text. A value with none of these flags gives an
    // empty name, and TakeDamage then spawns no text.
    static constexpr std::array<N, 8> order = {{
        {DamageType::Penetration, ClientNames::kTextPenetration},
        {DamageType::PerfectDefence, ClientNames::kTextPerfectDefence},
        {DamageType::Defence, ClientNames::kTextDefence},
        {DamageType::Critical, ClientNames::kTextCritical},
        {DamageType::Miss, ClientNames::kTextMiss},
        {DamageType::Physics, ClientNames::kTextPhysics},
        {DamageType::Pure, ClientNames::kTextPure},
        {DamageType::Dot, ClientNames::kTextDot},
    }};
    for (const N& entry : order) {
        if (HasFlag(damageType, entry.first))
            return entry.second;
    }
    return {};
}

const Battle::InternedName kDeath("death");
const Battle::InternedName kReady("ready");

} // namespace

// The scene object owns the component, so the returned pointer is for use only and must not be
// deleted. Initialize still has to be called before the actor takes part in anything.
ClientActor* ClientActor::Create() {
    engine::GameObject& object = engine::GameObject::Create(std::string(ClientNames::kActorObject));
    ClientActor& actor = object.AddComponent<ClientActor>();
    // The presented actor needs both on its own object.
    GameHelper::AddComponent<AnimationController>(&object);
    GameHelper::AddComponent<engine::CharacterController>(&object);
    return &actor;
}

ClientActor::ClientActor() {
    // One decision machine per actor, made as the simulated twin makes its own.
    if (ServerActor::fsmMaker)
        fsm = ServerActor::fsmMaker();
}

ClientActor::~ClientActor() = default;

// Gives null for an empty pointer, for another kind of PresentedActor and for a link whose actor
// has been destroyed.
ClientActor* ClientActor::From(const std::shared_ptr<PresentedActor>& actor) {
    auto* link = dynamic_cast<ClientActorLink*>(actor.get());
    return link ? link->Get() : nullptr;
}

// Looks up the two components added by Create and builds the controllers around them. The
// simulator may be null, as it is for actors shown outside a battle.
void ClientActor::Initialize(ClientSimulator* clientSimulator) {
    simulator = clientSimulator;
    characterController =
        engine::Handle<engine::CharacterController>(GetComponent<engine::CharacterController>());
    animationController = engine::Handle<AnimationController>(GetComponent<AnimationController>());
    stateMachine = std::make_unique<ClientStateMachine>(*this);
    skillController = std::make_unique<ClientSkillController>(*this);
    // Made once, so a repeated Initialize leaves existing holders of the link connected to this
    // actor.
    if (!presented_)
        presented_ = std::make_shared<ClientActorLink>(*this);
    // The callback keeps a raw pointer to the state machine made just above, so it has to be bound
    // again whenever stateMachine is replaced.
    if (AnimationController* driver = animationController.Get()) {
        ClientStateMachine* machine = stateMachine.get();
        driver->onAnimationEvent = [machine](int frame) {
            machine->OnAnimationEvent(frame);
        };
    }
}

void ClientActor::InitializeState(std::string_view scriptName) {
    std::unique_ptr<Battle::ActorScript> made = Battle::Script::CreateActorScript(scriptName);
    // Stored before Init runs, so calls that Init makes back into the actor already reach the new
    // script. A null result leaves the actor without a script.
    script_ = std::move(made);
    if (script_)
        script_->Init(*this);
}

// ---- battle life ----

void ClientActor::StartBattle() {
    // Starts from the present facing; otherwise Step would begin turning the actor towards a
    // rotation left from earlier.
    targetRotation = transform().rotation();
    isPlayBattle = true;
    // The local copy keeps the script alive during its own call, even if that call replaces
    // script_ through InitializeState. The other script calls hold it the same way.
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnStartBattle();
}

void ClientActor::FinishBattle() {
    isPlayBattle = false;
    if (hp <= 0) {
        DetachEffectAll();
    } else {
        // A surviving actor keeps the effects it cast on itself and loses those of others,
        // including effects whose caster no longer exists, since an empty handle differs from
        // this.
        Battle::VisitEffectsBackward(effectList_, effectWalks_, effectHoles_, [this](ClientEffect& effect) {
            if (effect.caster.Get() != this) {
                // Holds the record while its name is used as the key, because DetachEffect takes
                // the effect out of the list before it returns.
                const EffectDataPtr record = effect.data;
                DetachEffect(record->name);
            }
        });
    }
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnFinishBattle();
}

// Applies the hit, shows it, then reports it to the scripts and the state machine, and only after
// that checks for death. Fake and Invincible hits skip the hp change but still go through the
// reports.
void ClientActor::TakeDamage(DamageType damageType, int amount) {
    if (!isPlayBattle)
        return;
    if (HasFlag(damageType, DamageType::Fake)) {
        // announced only: nothing changes, nothing shows
    } else if (HasFlag(damageType, DamageType::Invincible)) {
        SpawnText(ClientNames::kTextInvincible,
                  engine::Localization::Main().Get(ClientNames::kInvincibleKey));
    } else {
        // Damage over time leaves at least 1 hp: an actor with 5 hp hit for 8 ends at 1 with the
        // Dot flag and at 0 without it. The subtraction is done in long long so that extreme
        // amounts cannot overflow an int.
        const int floor = HasFlag(damageType, DamageType::Dot) ? 1 : 0;
        hp = static_cast<int>(std::max<long long>(static_cast<long long>(hp) - amount, floor));
        // The damage overlay belongs to the player alone and stays away when the hit was defended,
        // perfectly or not.
        if (isPlayer() && !HasFlag(damageType, DamageType::Defence) &&
            !HasFlag(damageType, DamageType::PerfectDefence))
            Battle::Hooks::showPanel(ClientNames::kDamagePanel, true);
        // The number shown is the amount of the hit, not the hp really lost, so a hit of 8 on 5 hp
        // still reads 8.
        if (std::string_view text = DamageText(damageType); !text.empty()) {
            std::array<char, 16> buffer;
            SpawnText(text, Decimal(amount, buffer));
        }
        if (!HasFlag(damageType, DamageType::Dot) && amount >= 1)
            PlayHitFlash();
        if (Battle::ActorStatusView* block = statusUI.Get())
            block->UpdateHealth(*this);
    }
    // No attacker is passed in, so the script of this actor's current target is the one told about
    // the hit.
    if (ClientActor* attacker = target.Get()) {
        if (std::shared_ptr<Battle::ActorScript> held = attacker->script_)
            held->OnHitDamage(damageType, amount);
    }
    stateMachine->OnTakeDamage(damageType, amount);
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnTakeDamage(damageType, amount);
    // Checked after the reports, so a script that heals the actor in OnTakeDamage can still bring
    // hp above 0 and avoid the death state.
    if (hp <= 0) {
        stateMachine->ChangeStateForce(kDeath.view(), Battle::ScriptParams());
        if (AnimationController* driver = animationController.Get())
            driver->SetPlayAutomatically(false);
    }
}

void ClientActor::TakeHeal(int amount) {
    if (!isPlayBattle)
        return;
    // The sum is widened before it is capped at maxHp. With 90 of 100 hp a heal of 30 ends at 100,
    // while the text below still shows 30.
    hp = static_cast<int>(std::min<long long>(static_cast<long long>(hp) + amount, maxHp));
    std::array<char, 16> buffer;
    SpawnText(ClientNames::kTextHeal, Decimal(amount, buffer));
    if (Battle::ActorStatusView* block = statusUI.Get())
        block->UpdateHealth(*this);
}

void ClientActor::OnHitDamage(DamageType damageType, int amount) {
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnHitDamage(damageType, amount);
}

void ClientActor::PlayHitStop() {
    // A further hit during the stop restarts the countdown instead of adding to it. Step counts it
    // down and sets the animation speed back to 1.
    hitStopTime = kHitStopTime;
    if (AnimationController* driver = animationController.Get())
        driver->SetSpeed(0.0f);
}

void ClientActor::PlayHitFlash() {
    if (AvatarController* model = avatarController.Get())
        model->PlayHitFlash();
}

// ---- effects ----

std::shared_ptr<ClientEffect> ClientActor::FindEffectShared(std::string_view key) const {
    return Battle::FindEffectIn(effectList_, key);
}

// The raw pointer does not keep the effect alive; use FindEffectShared when the effect may be
// detached while it is in use.
ClientEffect* ClientActor::FindEffect(std::string_view key) const {
    return FindEffectShared(key).get();
}

std::size_t ClientActor::EffectCount() const {
    return Battle::CountEffects(effectList_);
}

void ClientActor::AttachEffect(ClientActor& caster, std::string_view key,
                               const Battle::ScriptParams& parameters) {
    if (hp <= 0)
        return;
    // Tested before the immunity checks below, so an effect already on the actor is reapplied even
    // while invincibleCount would refuse a new one. It also keeps a key from being added a second
    // time.
    if (std::shared_ptr<ClientEffect> existing = FindEffectShared(key)) {
        existing->Reapply(parameters);
        return;
    }
    EffectDataPtr record = GameData::instance().GetEffectDataByName(key);
    // An unknown key is ignored. Any non-zero invincibleCount refuses every new effect, while
    // ignoreDebuffCount refuses debuffs only.
    if (!record || invincibleCount != 0 || (ignoreDebuffCount >= 1 && record->type == EffectType::Debuff))
        return;
    auto effect = std::make_shared<ClientEffect>();
    effect->Initialize(caster, *this, record);
    // Enter runs before the effect joins the list, so FindEffect does not return it during that
    // call.
    effect->Enter(parameters);
    effectList_.push_back(effect);
    if (Battle::ActorStatusView* block = statusUI.Get(); block && effect->isVisible())
        block->AttachEffect(effect);
}

void ClientActor::RemoveEffectEntry(const ClientEffect* effect) {
    Battle::RemoveEffectEntry(effectList_, effect, effectWalks_, effectHoles_);
}

void ClientActor::CompactEffects() {
    Battle::CompactEffectList(effectList_, effectHoles_);
}

void ClientActor::DetachEffect(std::string_view key) {
    // Shared ownership keeps the effect alive past its removal from the list, as the status block
    // still needs it at the end.
    std::shared_ptr<ClientEffect> effect = FindEffectShared(key);
    if (!effect || effect->isDetaching)
        return;
    // Set before Exit, so that an Exit which detaches the same key again returns at the check
    // above instead of recursing.
    effect->isDetaching = true;
    effect->Exit();
    RemoveEffectEntry(effect.get());
    if (Battle::ActorStatusView* block = statusUI.Get(); block && effect->isVisible())
        block->DetachEffect(*effect);
}

void ClientActor::DetachEffectAll() {
    Battle::ExitEveryEffect(effectList_, effectWalks_, effectHoles_);
    if (Battle::ActorStatusView* block = statusUI.Get())
        block->DetachEffectAll();
}

void ClientActor::UpdateEffects(float deltaTime) {
    Battle::UpdateEveryEffect(effectList_, effectWalks_, effectHoles_, deltaTime);
}

// ---- animation ----

void ClientActor::PlayAnimation(std::string_view name) {
    if (AnimationController* driver = animationController.Get())
        driver->Play(name);
}

void ClientActor::PlayAnimationFade(std::string_view name, float fadeLength) {
    if (AnimationController* driver = animationController.Get())
        driver->CrossFade(name, fadeLength);
}

void ClientActor::StopAnimation() {
    if (AnimationController* driver = animationController.Get())
        driver->Stop();
}

bool ClientActor::IsPlayingAnimation() const {
    AnimationController* driver = animationController.Get();
    return driver && driver->isPlaying();
}

void ClientActor::SetAnimationEvent(std::span<const int> frames) {
    if (AnimationController* driver = animationController.Get())
        driver->SetAnimationEvent(frames);
}

// Without a driver the readers give neutral values: speed 1, time 0 and length 0.
float ClientActor::animationSpeed() const {
    AnimationController* driver = animationController.Get();
    return driver ? driver->animationSpeed : 1.0f;
}

void ClientActor::SetAnimationSpeed(float value) {
    if (AnimationController* driver = animationController.Get())
        driver->SetSpeed(value);
}

float ClientActor::animationTime() const {
    AnimationController* driver = animationController.Get();
    return driver ? driver->time() : 0.0f;
}

float ClientActor::animationLength() const {
    AnimationController* driver = animationController.Get();
    return driver ? driver->length() : 0.0f;
}

// ---- context ----

bool ClientActor::isGamePlayBattle() const {
    return simulator && simulator->isPlayBattle;
}

GameMode ClientActor::gameMode() const {
    return simulator ? simulator->gameMode : GameMode::None;
}

float ClientActor::battleTime() const {
    return simulator ? simulator->battleTime : 0.0f;
}

// ---- stats ----

int ClientActor::attackPower() const {
    // The product is cut towards zero, not rounded: a sum of 15 with a factor of 1.5 gives 22.
    const float sum = static_cast<float>(GetStatSum(Stat::AttackPower));
    return static_cast<int>(consumableFactorAttack * sum);
}

// ---- abilities ----

void ClientActor::AddAbility(const AbilityInfoPtr& info) {
    // An ability whose id is already listed is left as it is; use UpdateAbility to change it.
    if (!info || GetAbility(info->id))
        return;
    if (std::shared_ptr<AbilityStats> stats = info->GetAbilityStats())
        abilityStatsList.push_back(*stats);
}

void ClientActor::UpdateAbility(const AbilityInfoPtr& info) {
    if (!info)
        return;
    // The list holds copies made by AddAbility, so a new level or grade has to be carried over
    // here. An id that was never added is ignored.
    for (AbilityStats& stats : abilityStatsList) {
        if (stats.id == info->id) {
            stats.level = info->level;
            stats.grade = info->grade;
            return;
        }
    }
}

// ---- placement and movement ----

void ClientActor::SetSpawnPosition(const glm::vec3& position) {
    transform().SetPosition(position);
}

void ClientActor::SetSpawnLocalPosition(const glm::vec3& position) {
    transform().SetLocalPosition(position);
}

void ClientActor::SetSpawnRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
}

glm::vec3 ClientActor::forward() const {
    return transform().forward();
}

glm::vec3 ClientActor::right() const {
    return transform().right();
}

glm::vec2 ClientActor::positionXZ() const {
    const glm::vec3 p = transform().position();
    return {p.x, p.z};
}

void ClientActor::SetPositionXZ(const glm::vec2& value) {
    const glm::vec3 p = transform().position();
    // The y of the flat vector is the world z; the actor's height is kept.
    transform().SetPosition({value.x, p.y, value.y});
}

// Measured on the ground plane, so a difference in height does not count. Without a target it is
// 0, the same as standing on the same spot.
float ClientActor::targetDistance() const {
    ClientActor* other = target.Get();
    return other ? glm::length(other->positionXZ() - positionXZ()) : 0.0f;
}

float ClientActor::targetCollisionDistance() const {
    ClientActor* other = target.Get();
    // The free gap between the two colliders: centres 3 apart with radii 0.5 and 0.75 leave 1.75.
    // It is negative when they overlap.
    return other ? targetDistance() - collisionRadius() - other->collisionRadius() : 0.0f;
}

float ClientActor::collisionRadius() const {
    engine::CharacterController* controller = characterController.Get();
    return controller ? controller->radius : 0.0f;
}

float ClientActor::collisionHeight() const {
    engine::CharacterController* controller = characterController.Get();
    return controller ? controller->height : 0.0f;
}

void ClientActor::SetupStartPosition() {
    ClientActor* other = target.Get();
    if (!other)
        return;
    moveDirection = glm::vec3(0.0f);
    glm::vec2 away = positionXZ() - other->positionXZ();
    const float length = glm::length(away);
    // The length check avoids a division by zero when both actors stand on the same spot.
    away = length > 0.0f ? away / length : glm::vec2(0.0f);
    // Keeps the line between the two but leaves a gap of 1 between the colliders: radii 0.5 and
    // 0.75 put the centres 2.25 apart.
    SetPositionXZ(other->positionXZ() + away * (collisionRadius() + 1.0f + other->collisionRadius()));
    // UpdateMoveLeft and UpdateMoveRight measure their limits from this point, so it is stored
    // after the move.
    startPosition = transform().position();
}

void ClientActor::RotateToTarget() {
    ClientActor* other = target.Get();
    if (!other)
        return;
    glm::vec3 toward = other->transform().position() - transform().position();
    // Sets only the goal; Step turns the actor towards it over the following frames while a battle
    // is on. LookAtTarget turns at once.
    if (glm::length(toward) > 0.0f)
        targetRotation = engine::LookRotation(toward);
}

void ClientActor::LookAtTarget() {
    ClientActor* other = target.Get();
    if (!other)
        return;
    glm::vec3 toward = other->transform().position() - transform().position();
    if (glm::length(toward) > 0.0f)
        transform().SetRotation(engine::LookRotation(toward));
    // Brings the goal in line with the new facing, or Step would turn the actor back towards the
    // old one.
    targetRotation = transform().rotation();
}

void ClientActor::UpdateMove(const glm::vec3& direction, float amount) {
    if (engine::CharacterController* controller = characterController.Get())
        controller->Move(forward() * amount);
}

void ClientActor::UpdateRotate(const glm::vec3& direction, float amount) {
    const glm::vec3 turned = GameHelper::GetVectorRotate2D({0.0f, 0.0f, 1.0f}, camRotDirection, direction);
    // Without a direction there is nothing to face, so the present rotation stays.
    if (glm::length(turned) <= 0.0f)
        return;
    transform().SetRotation(engine::Lerp(transform().rotation(), engine::LookRotation(turned), amount));
}

// Sidesteps around the target and returns true once the limit is reached. The limit is a signed
// offset on the world x axis: with a start x of 2 and a limit of -3 the step is done at x -1 or
// less.
bool ClientActor::UpdateMoveLeft(float speed, float limit) {
    ClientActor* other = target.Get();
    if (!other)
        return false;
    const glm::vec3 point = transform().position() - right() * speed;
    const bool reached = point.x <= startPosition.x + limit;
    const glm::vec3 center = other->transform().position();
    glm::vec3 away = point - center;
    away.y = 0.0f;
    const float reach = collisionRadius() + other->collisionRadius() + 1.0f;
    // The step runs along a straight line and would drift outwards, so a point too far out is
    // pulled back to the spacing SetupStartPosition uses. A point closer in is left alone.
    if (glm::length(away) > reach)
        away = glm::normalize(away) * reach;
    transform().SetPosition({center.x + away.x, transform().position().y, center.z + away.z});
    RotateToTarget();
    return reached;
}

bool ClientActor::UpdateMoveRight(float speed, float limit) {
    ClientActor* other = target.Get();
    if (!other)
        return false;
    const glm::vec3 point = transform().position() + right() * speed;
    // Mirrors UpdateMoveLeft with the comparison turned round, and like there it tests the point
    // before it is pulled back towards the target.
    const bool reached = point.x >= startPosition.x + limit;
    const glm::vec3 center = other->transform().position();
    glm::vec3 away = point - center;
    away.y = 0.0f;
    const float reach = collisionRadius() + other->collisionRadius() + 1.0f;
    if (glm::length(away) > reach)
        away = glm::normalize(away) * reach;
    transform().SetPosition({center.x + away.x, transform().position().y, center.z + away.z});
    RotateToTarget();
    return reached;
}

// ---- model ----

void ClientActor::ChangeAvatar(std::string_view resourceName) {
    // Created before the old model is destroyed, so a failed load leaves the actor with the model
    // it had.
    engine::GameObject* model = GameHelper::Instantiate(resourceName);
    if (!model)
        return;
    if (engine::GameObject* old = avatarModel.Get())
        engine::DestroyImmediate(old);
    avatarModel = engine::Handle<engine::GameObject>(model);
    GameHelper::SetParent(&gameObject(), model, true);
    stateMachine->Clear();
    // The model brings its own collider settings. They are copied to the controller on the actor,
    // which does the moving, and the model's controller is removed so that only one remains.
    if (auto* own = model->GetComponent<engine::CharacterController>()) {
        if (engine::CharacterController* controller = characterController.Get()) {
            controller->slopeLimit = own->slopeLimit;
            controller->stepOffset = own->stepOffset;
            controller->skinWidth = own->skinWidth;
            controller->center = own->center;
            controller->radius = own->radius;
            controller->height = own->height;
        }
        engine::DestroyImmediate(own);
    }
    // Has to be looked up again because the former handle belonged to the destroyed model. Hit
    // flash, mesh switching and weapon changes all go through it.
    avatarController = engine::Handle<AvatarController>(model->GetComponent<AvatarController>());
    if (AnimationController* driver = animationController.Get())
        driver->SetupAnimation();
}

void ClientActor::ChangeWeapon(int weaponId) {
    // An unknown weapon id leaves the present weapon in place.
    if (WeaponDataPtr weapon = GameData::instance().GetWeaponData(weaponId))
        ChangeWeapon(weapon->type, weapon->resourceName);
}

void ClientActor::ChangeWeapon(WeaponType weaponType, std::string_view resourceName) {
    stateMachine->Clear();
    // The weapon is mounted on the model that ChangeAvatar installed, so the avatar has to be set
    // first.
    if (AvatarController* model = avatarController.Get())
        model->ChangeWeapon(resourceName);
    if (AnimationController* driver = animationController.Get())
        driver->ChangeWeapon(weaponType, avatarModel.Get());
}

// Mesh and collider are switched together. With the collider off FixedUpdate no longer pulls the
// actor down, so a hidden actor keeps its height.
void ClientActor::ActiveMesh(bool active) {
    if (active)
        EnableMesh();
    else
        DisableMesh();
    if (active)
        EnableCollider();
    else
        DisableCollider();
}

void ClientActor::EnableMesh() {
    if (AvatarController* model = avatarController.Get())
        model->ActiveMesh(true);
}

void ClientActor::DisableMesh() {
    if (AvatarController* model = avatarController.Get())
        model->ActiveMesh(false);
}

void ClientActor::EnableCollider() {
    if (engine::CharacterController* controller = characterController.Get())
        controller->SetEnabled(true);
}

void ClientActor::DisableCollider() {
    if (engine::CharacterController* controller = characterController.Get())
        controller->SetEnabled(false);
}

void ClientActor::ActiveChild(std::string_view childName) {
    if (engine::GameObject* child = GameHelper::Search(&gameObject(), childName))
        child->SetActive(true);
}

void ClientActor::DeactiveChild(std::string_view childName) {
    if (engine::GameObject* child = GameHelper::Search(&gameObject(), childName))
        child->SetActive(false);
}

// ---- HUD and world objects ----

engine::GameObject* ClientActor::UpperHeadPoint() const {
    // Searched on each call, so no pointer is left over when ChangeAvatar replaces the model.
    return GameHelper::Search(&gameObject(), ClientNames::kUpperHeadPoint);
}

engine::GameObject* ClientActor::SpawnText(std::string_view name, std::string_view text) {
    // Checked before the pool is asked, so no object is taken out when there is no place to attach
    // it.
    engine::GameObject* point = UpperHeadPoint();
    if (!point)
        return nullptr;
    engine::GameObject* spawned = PoolSystem::SpawnUI(name);
    if (!spawned)
        return nullptr;
    if (auto* floating = spawned->GetComponent<Battle::FloatingTextView>())
        floating->SetupText(point->transform(), text);
    return spawned;
}

engine::GameObject* ClientActor::SpawnUI(std::string_view name) {
    engine::GameObject* point = UpperHeadPoint();
    if (!point)
        return nullptr;
    engine::GameObject* spawned = PoolSystem::SpawnUI(name);
    if (!spawned)
        return nullptr;
    // An object from the pool can still carry the offset and scale of its last use.
    spawned->transform().SetLocalPosition(glm::vec3(0.0f));
    spawned->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* follow = spawned->GetComponent<Battle::FollowPositionView>())
        follow->Follow(point->transform());
    return spawned;
}

engine::GameObject* ClientActor::SpawnAttackTimer(float time) {
    engine::GameObject* spawned = SpawnUI(ClientNames::kAttackTimer);
    if (spawned)
        if (auto* timer = spawned->GetComponent<Battle::AttackTimerView>())
            timer->Setup(time);
    return spawned;
}

engine::GameObject* ClientActor::SpawnParticle(std::string_view name) {
    // Placed once in the world at the actor's position and facing; it does not move along, unlike
    // the one from SpawnParticleBone, which is parented to the bone.
    engine::GameObject* particle = PoolSystem::SpawnParticle(name);
    if (particle)
        particle->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    return particle;
}

engine::GameObject* ClientActor::SpawnParticleBone(std::string_view bone, std::string_view name) {
    engine::GameObject* point = GameHelper::Search(&gameObject(), bone);
    if (!point)
        return nullptr;
    engine::GameObject* particle = PoolSystem::SpawnParticle(name);
    if (particle)
        GameHelper::SetParent(point, particle, false);
    return particle;
}

void ClientActor::FollowMe(engine::Transform& follower) {
    GameHelper::AddComponent<FollowPosition>(&follower.gameObject())->target =
        engine::Handle<engine::GameObject>(&gameObject());
}

void ClientActor::SetTargetMark() {
    ClientActor* other = target.Get();
    if (!other) {
        if (engine::GameObject* mark = targetMark.Get())
            mark->SetActive(false);
        return;
    }
    // One mark is made on first use and then moved from target to target. If it was destroyed
    // along with the object it hung on, the handle reads empty and a new one is made.
    if (!targetMark) {
        if (engine::GameObject* made = GameHelper::Instantiate(ClientNames::kTargetMark))
            targetMark = engine::Handle<engine::GameObject>(made);
    }
    if (engine::GameObject* mark = targetMark.Get()) {
        mark->SetActive(true);
        GameHelper::SetParent(&other->gameObject(), mark, false);
    }
}

// ---- frame ----

void ClientActor::Update() {
    Step(engine::Time::deltaTime());
}

void ClientActor::Step(float deltaTime) {
    // Initialize makes the skill controller right after the state machine, so this test covers
    // both.
    if (!stateMachine)
        return; // not initialised yet
    if (hitStopTime > 0.0f) {
        hitStopTime -= deltaTime;
        if (hitStopTime <= 0.0f) {
            if (AnimationController* driver = animationController.Get())
                driver->SetSpeed(1.0f);
        }
    }
    if (isPlayBattle) {
        // Rage grows only in states whose name contains "idle", and the sum is capped at kRageMax.
        if (isEnableRage && ragePoint < kRageMax && currentStateName().find("idle") != std::string_view::npos)
            ragePoint = std::min(ragePoint + deltaTime * GlobalValues::rageRecoveryAmount, kRageMax);
        UpdateEffects(deltaTime);
        skillController->Update(deltaTime);
        // Covers a share of the remaining turn equal to the frame time: at 0.02 seconds about 2
        // percent, so the turn slows as it nears the goal.
        transform().SetRotation(engine::Lerp(transform().rotation(), targetRotation, deltaTime));
    }
    // The script and the state machine also run outside a battle, so they sit after the block
    // above.
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->Update(deltaTime);
    stateMachine->Update(deltaTime);
}

void ClientActor::FixedUpdate() {
    engine::CharacterController* controller = characterController.Get();
    // The fall has a constant speed and does not build up; a disabled controller is left where it
    // is.
    if (controller && controller->enabled())
        controller->Move(glm::vec3(0.0f, -kFallSpeed, 0.0f) * engine::Time::fixedDeltaTime());
}

void ClientActor::OnDestroy() {
    // The mark hangs on the target's object, not on this one, so it would otherwise stay behind
    // when this actor goes.
    if (engine::GameObject* mark = targetMark.Get())
        engine::Destroy(mark);
}

} // namespace qorn
