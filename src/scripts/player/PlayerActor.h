#pragma once

#include "battle/ScriptBase.h"
#include "scripts/player/PlayerWeapons.h"

namespace qorn::Battle::Player {

// The actor script of a player, one class over the weapon rows: registers the player's states, seeds
// its numbers, opens the fight with the rush strike and keeps the passive buffs' timers in step with
// the hits it lands and takes.
class PlayerActor final : public ActorScript {
public:
    explicit PlayerActor(const WeaponRow& row)
        : row_(row) {}

    void Init(ClientActor& owner) override;
    void Init(ServerActor& owner) override;
    void Update(float) override {}
    void OnStartBattle() override;
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType damageType, int amount) override;
    void OnTakeDamage(DamageType damageType, int amount) override;

    const WeaponRow& row() const { return row_; }

private:
    template <class A>
    void InitOn(A& actor);
    template <class A>
    void StartOn(A& actor);
    template <class A>
    void HitOn(A& actor, DamageType damageType);
    template <class A>
    void TakeOn(A& actor, DamageType damageType);

    const WeaponRow& row_;
};

} // namespace qorn::Battle::Player
