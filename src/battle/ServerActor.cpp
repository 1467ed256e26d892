/*
 * Runs a combatant through its battle: the timed step, damage and healing, and the attaching and
 * detaching of effects. Update advances the animation clock, fires due event frames into the state
 * machine, then steps effects, skills and script during battle, and the state machine last. Hits
 * and heals change hit points first and then inform the simulation. Calls into the actor script go
 * through a local shared pointer, so a script replaced during its own callback lives until that
 * callback returns.
 */
#include "battle/ServerActor.h"

#include "battle/EffectListWalk.h"
#include "battle/Script.h"
#include "battle/ServerSimulator.h"
#include "data/GameData.h"
#include "foundation/GlobalValues.h"

#include <algorithm>

namespace qorn {

namespace {
const Battle::InternedName kDeath("death");
}

std::shared_ptr<ServerActor> ServerActor::Create(ServerSimulator* serverSimulator) {
    // make_shared needs a public constructor; the private tag type keeps other code from naming
    // it, so actors come from here and shared_from_this works in TakeDamage.
    return std::make_shared<ServerActor>(Private{}, serverSimulator);
}

ServerActor::ServerActor(Private, ServerSimulator* serverSimulator)
    : simulator(serverSimulator)
    , stateMachine(*this)
    , skillController(*this) {
    Battle::Script::EnsureBuiltIns(); // installs fsmMaker among the built-ins
    if (fsmMaker)
        fsm = fsmMaker();
    eventFrameList.reserve(16);
}

ServerActor::~ServerActor() = default;

int ServerActor::attackPower() const {
    const float sum = static_cast<float>(GetStatSum(Stat::AttackPower));
    const float product = consumableFactorAttack_ * sum;
    return static_cast<int>(product);
}

bool ServerActor::isGamePlayBattle() const {
    return simulator && simulator->isPlayBattle;
}

GameMode ServerActor::gameMode() const {
    return simulator ? simulator->gameMode : GameMode::None;
}

float ServerActor::battleTime() const {
    return simulator ? simulator->battleTime : 0.0f;
}

bool ServerActor::canPlayAutoAttack() const {
    std::shared_ptr<ServerActor> opponent = target.lock();
    // An expired target counts as no target, and a state change already waiting holds the auto
    // attack back.
    return opponent && opponent->hp() > 0 && isAutoAttack && !stateMachine.hasNextState();
}

void ServerActor::Initialize(std::string_view scriptName) {
    // Stored before Init runs, so the script can already be reached through the actor while it
    // sets itself up.
    script_ = Battle::Script::CreateActorScript(scriptName);
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->Init(*this);
}

void ServerActor::UpdateHp(int value) {
    // The maximum goes first because the current value is copied from it after clamping: -5 leaves
    // both at 0.
    SetMaxHp(value);
    SetHp(maxHp_);
}

void ServerActor::Update(float deltaTime) {
    // PlayHitStop freezes the clock by setting the speed to 0. The step that uses up the timer
    // restores the speed before the clock advances, so its whole delta counts: with steps of 0.1,
    // the 0.15 stop ends in the second step, which moves the animation by 0.1.
    if (hitStopTime > 0.0f) {
        hitStopTime -= deltaTime;
        if (hitStopTime <= 0.0f)
            animationSpeed = 1.0f;
    }
    animationTime += animationSpeed * deltaTime;

    // Event frames count at 60 per second, so frame 30 is due at 0.5 seconds. One long step can
    // fire several frames in a row.
    while (eventIndex < eventFrameList.size() &&
           animationTime * 60.0f >= static_cast<float>(eventFrameList[eventIndex])) {
        // Reset before each call because PlayAnimation or ClearAnimationEvent may have set it
        // outside this loop; only a change made by this handler may stop the walk. On such a
        // change the index is already 0, and advancing it would skip the first new frame.
        changedEvent = false;
        stateMachine.OnAnimationEvent(eventFrameList[eventIndex]);
        if (changedEvent) {
            // The handler cleared, replaced or restarted the frames: stop until the next step.
            changedEvent = false;
            break;
        }
        ++eventIndex;
    }

    if (isPlayBattle) {
        // Rage recovers only in states whose name contains "idle" at any position, and stops at
        // kRageMax.
        if (isEnableRage && ragePoint < kRageMax && currentStateName().find("idle") != std::string_view::npos)
            ragePoint = std::min(ragePoint + GlobalValues::rageRecoveryAmount * deltaTime, kRageMax);
        UpdateEffects(deltaTime);
        skillController.Update(deltaTime);
        if (std::shared_ptr<Battle::ActorScript> held = script_)
            held->Update(deltaTime);
    }

    // Runs outside battle too, unlike effects, skills and the script.
    stateMachine.Update(deltaTime);
}

void ServerActor::UpdateEffects(float deltaTime) {
    Battle::UpdateEveryEffect(effectList_, effectWalks_, effectHoles_, deltaTime);
}

void ServerActor::StartBattle() {
    // Set before the callback, since TakeDamage and TakeHeal ignore calls while the flag is off.
    isPlayBattle = true;
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnStartBattle();
}

// A dead actor loses all effects. A survivor keeps those it cast on itself and loses those from
// other casters.
void ServerActor::FinishBattle() {
    isPlayBattle = false;
    if (hp_ <= 0) {
        DetachEffectAll();
    } else {
        Battle::VisitEffectsBackward(effectList_, effectWalks_, effectHoles_, [this](ServerEffect& effect) {
            if (effect.GetCaster().get() != this) {
                const EffectDataPtr record = effect.data;
                DetachEffect(record->name);
            }
        });
    }
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnFinishBattle();
}

// Asking for the animation already playing changes nothing; StopAnimation clears the name so that
// it can start again. A new animation drops the event frames, so SetAnimationEvent must come after
// this call.
void ServerActor::PlayAnimation(std::string_view name) {
    if (!currentAnimation.empty() && currentAnimation == name)
        return;
    currentAnimation.assign(name);
    animationTime = 0.0f;
    ClearAnimationEvent();
}

void ServerActor::StopAnimation() {
    animationTime = 0.0f;
    currentAnimation.clear();
    ClearAnimationEvent();
}

void ServerActor::ClearAnimationEvent() {
    eventFrameList.clear();
    eventIndex = 0;
    changedEvent = true;
}

// Frames are sorted because Update stops at the first one not yet due. The clock is not reset, so
// frames already passed fire on the next step. The span must not view eventFrameList, which is
// cleared before the copy.
void ServerActor::SetAnimationEvent(std::span<const int> frames) {
    ClearAnimationEvent();
    if (frames.empty())
        return;
    eventFrameList.insert(eventFrameList.end(), frames.begin(), frames.end());
    std::sort(eventFrameList.begin(), eventFrameList.end());
}

void ServerActor::PlayHitStop() {
    hitStopTime = 0.15f;
    animationSpeed = 0.0f;
}

// Without a simulation the request goes straight to this actor's own state machine.
void ServerActor::ChangeState(std::string_view key, const Battle::ScriptParams& parameters) {
    if (simulator)
        simulator->ChangeState(remoteId, key, parameters);
    else
        stateMachine.ChangeState(key, parameters);
}

void ServerActor::ChangeStance(int stanceNumber) {
    if (simulator)
        simulator->ChangeStance(remoteId, stanceNumber);
}

// Fake damage leaves hit points alone but still reaches the simulation and the listeners.
void ServerActor::TakeDamage(ServerActor& caster, DamageType damageType, int amount) {
    if (!isPlayBattle)
        return;
    // Held for the whole hit: a listener may drop this actor or its opponent from the battle.
    std::shared_ptr<ServerActor> self = shared_from_this();
    int lost = amount;
    if (damageType != DamageType::Fake) {
        const int before = hp_;
        const int rest = before - amount;
        // Damage over time stops at 1 hit point, other damage at 0. With 30 left and an amount of
        // 50, the first leaves 1 and logs 29 lost, the second leaves 0 and logs 30; Damage below
        // still receives 50.
        if ((damageType & DamageType::Dot) != DamageType::None) {
            SetHp(std::max(rest, 1));
            lost = rest <= 0 ? before - 1 : amount;
        } else {
            SetHp(std::max(rest, 0));
            lost = rest < 0 ? before : amount;
        }
    }
    if (simulator) {
        simulator->Damage(caster.remoteId, remoteId, damageType, amount);
        simulator->LogDamage(caster.remoteId, remoteId, lost);
    }
    // The script told of the hit is that of this actor's current target, whoever the caster is.
    if (std::shared_ptr<ServerActor> opponent = target.lock()) {
        if (std::shared_ptr<Battle::ActorScript> held = opponent->script_)
            held->OnHitDamage(damageType, amount);
    }
    stateMachine.OnTakeDamage(damageType, amount);
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnTakeDamage(damageType, amount);
    // Checked after the callbacks, so a script that heals the actor in OnTakeDamage averts the
    // death state.
    if (hp_ <= 0)
        stateMachine.ChangeStateForce(kDeath.view(), Battle::ScriptParams());
}

void ServerActor::TakeHeal(ServerActor& caster, int amount) {
    if (!isPlayBattle)
        return;
    // Added in 64 bits so that a large heal cannot overflow before the cap. The simulation gets
    // the full amount: 30 healed at 90 of 100 reports 30, though only 10 were gained.
    SetHp(static_cast<int>(std::min<long long>(static_cast<long long>(hp_) + amount, maxHp_)));
    if (simulator) {
        simulator->Heal(caster.remoteId, remoteId, amount);
        simulator->LogHeal(caster.remoteId, remoteId, amount);
    }
}

void ServerActor::OnHitDamage(DamageType damageType, int amount) {
    if (std::shared_ptr<Battle::ActorScript> held = script_)
        held->OnHitDamage(damageType, amount);
}

// ---- effects ----

std::shared_ptr<ServerEffect> ServerActor::FindEffectShared(std::string_view key) const {
    return Battle::FindEffectIn(effectList_, key);
}

// The pointer does not keep the effect alive; it is good only while the list or another owner
// holds it.
ServerEffect* ServerActor::FindEffect(std::string_view key) const {
    return FindEffectShared(key).get();
}

std::size_t ServerActor::EffectCount() const {
    return Battle::CountEffects(effectList_);
}

void ServerActor::NotifyAttach(ServerActor& caster, std::string_view key,
                               const Battle::ScriptParams& parameters) {
    if (simulator)
        simulator->onAttachEffect(caster.remoteId, remoteId, key, parameters);
}

void ServerActor::AttachEffect(ServerActor& caster, std::string_view key,
                               const Battle::ScriptParams& parameters) {
    if (hp_ <= 0)
        return;
    // An effect already attached is refreshed before the immunity tests, so those block new
    // effects only. Invincibility blocks every type, ignoreDebuffCount just debuffs.
    if (std::shared_ptr<ServerEffect> existing = FindEffectShared(key)) {
        existing->Reapply(parameters);
        NotifyAttach(caster, key, parameters);
        return;
    }
    EffectDataPtr record = GameData::instance().GetEffectDataByName(key);
    if (!record || invincibleCount != 0 || (ignoreDebuffCount > 0 && record->type == EffectType::Debuff))
        return;
    auto effect = std::make_shared<ServerEffect>();
    effect->Initialize(caster, *this, record);
    // Enter runs before the effect joins the list, so a lookup by key from inside it does not find
    // the new effect.
    effect->Enter(parameters);
    effectList_.push_back(effect);
    NotifyAttach(caster, key, parameters);
}

void ServerActor::RemoveEffectEntry(const ServerEffect* effect) {
    Battle::RemoveEffectEntry(effectList_, effect, effectWalks_, effectHoles_);
}

void ServerActor::CompactEffects() {
    Battle::CompactEffectList(effectList_, effectHoles_);
}

void ServerActor::DetachEffect(std::string_view key) {
    std::shared_ptr<ServerEffect> effect = FindEffectShared(key);
    if (!effect || effect->isDetaching)
        return;
    // The key may point into the effect's own record: keep the record while the effect goes.
    const EffectDataPtr record = effect->data;
    // Set before Exit so that an exit script detaching the same key returns at the test above
    // instead of running Exit again.
    effect->isDetaching = true;
    effect->Exit();
    RemoveEffectEntry(effect.get());
    if (simulator)
        simulator->onDetachEffect(remoteId, record->name);
}

void ServerActor::DetachEffectAll() {
    Battle::ExitEveryEffect(effectList_, effectWalks_, effectHoles_);
}

void ServerActor::DetachByType(EffectType effectType) {
    // Records are gathered first because detaching changes the list being walked. An effect that
    // an earlier exit already removed is simply not found by DetachEffect.
    std::vector<EffectDataPtr> gathered;
    for (const std::shared_ptr<ServerEffect>& effect : effectList_) {
        if (effect && effect->type() == effectType)
            gathered.push_back(effect->data);
    }
    for (const EffectDataPtr& record : gathered)
        DetachEffect(record->name);
}

} // namespace qorn
