#pragma once

#include "battle/ScriptParams.h"
#include "data/Enums.h"

namespace qorn {

class ClientActor;
class ClientSkill;
class ClientEffect;
class ServerActor;
class ServerSkill;
class ServerEffect;

namespace Battle {

// The bases every combat script derives from. One script class serves both battle sides: an instance is
// initialised for a presented actor (Init(ClientActor&)) or for a simulated one (Init(ServerActor&)), and
// its operations branch on Client(). The side is whichever Init ran last; it is a flag, not a test of
// whether the presented actor still exists.
//
// Derived scripts that override one Init overload should bring the others in with
// `using ActorStateScript::Init;` (C++ hides overloads otherwise).

// The common base of state and effect scripts.
class ActorBaseScript {
public:
    ActorBaseScript() = default;
    ActorBaseScript(const ActorBaseScript&) = delete;
    ActorBaseScript& operator=(const ActorBaseScript&) = delete;
    virtual ~ActorBaseScript() = default;

    virtual void Init(ClientActor& owner) {
        client_owner_ = &owner;
        isClient_ = true;
    }
    virtual void Init(ServerActor& owner) {
        server_owner_ = &owner;
        isClient_ = false;
    }
    // Receives the caller's one to five values followed by an integer 0, or an empty list.
    virtual void Enter(const ScriptParams& parameters) = 0;
    virtual void Exit() = 0;
    virtual void Update(float deltaTime) = 0;

    bool Client() const { return isClient_; }

protected:
    // Non-owning: the actor owns its scripts, never the other way round.
    ClientActor* client_owner_ = nullptr;
    ServerActor* server_owner_ = nullptr; // for an effect script: the caster

private:
    bool isClient_ = false;
};

// State scripts, skill scripts included (a skill is a state registered under the skill's name).
class ActorStateScript : public ActorBaseScript {
public:
    using ActorBaseScript::Init;

    virtual void InitSkill(ClientSkill& skill) { client_skill_ = &skill; }
    // Skill scripts override this to read their cost row and call ServerSkill::Setup.
    virtual void InitSkill(ServerSkill& skill) { server_skill_ = &skill; }
    virtual void OnAnimationEvent(int frame) = 0;
    virtual void OnTakeDamage(DamageType damageType, int amount) = 0;

protected:
    ClientSkill* client_skill_ = nullptr;
    ServerSkill* server_skill_ = nullptr;
};

// Effect scripts. The owner is the caster, the target the carrier; a self-buff has one actor in both.
class ActorEffectScript : public ActorBaseScript {
public:
    using ActorBaseScript::Init;

    virtual void Init(ClientActor& owner, ClientActor& target, ClientEffect& effect) {
        Init(owner);
        client_target_ = &target;
        client_effect_ = &effect;
    }
    virtual void Init(ServerActor& owner, ServerActor& target, ServerEffect& effect) {
        Init(owner);
        server_target_ = &target;
        server_effect_ = &effect;
    }
    // A further attach of the same name: re-time and stack, keeping the first amounts.
    virtual void Reapply(const ScriptParams& parameters) = 0;

protected:
    ClientActor* client_target_ = nullptr;
    ClientEffect* client_effect_ = nullptr;
    ServerActor* server_target_ = nullptr;
    ServerEffect* server_effect_ = nullptr;
};

// Actor scripts, one per combatant.
class ActorScript {
public:
    ActorScript() = default;
    ActorScript(const ActorScript&) = delete;
    ActorScript& operator=(const ActorScript&) = delete;
    virtual ~ActorScript() = default;

    virtual void Init(ClientActor& owner) {
        client_owner_ = &owner;
        isClient_ = true;
    }
    virtual void Init(ServerActor& owner) {
        server_owner_ = &owner;
        isClient_ = false;
    }
    virtual void Update(float deltaTime) = 0;
    virtual void OnStartBattle() = 0;
    virtual void OnFinishBattle() = 0;
    // Its actor's target took damage (in a duel: this actor hit its opponent).
    virtual void OnHitDamage(DamageType damageType, int amount) = 0;
    virtual void OnTakeDamage(DamageType damageType, int amount) = 0;

    bool Client() const { return isClient_; }

protected:
    ClientActor* client_owner_ = nullptr;
    ServerActor* server_owner_ = nullptr;

private:
    bool isClient_ = false;
};

} // namespace Battle
} // namespace qorn
