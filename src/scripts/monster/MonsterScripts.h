#pragma once

// The monsters' actor and state scripts: the four defending monsters (who borrow the player's shared
// states and fight with the player's skills), the two non-defending monsters with a state set of their
// own, and the tutorial's scripted idles. Both battle sides run every class.

#include "battle/ScriptBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qorn::Battle::Monster {

// Binds every monster class to its name in the script factory.
void RegisterMonsterScripts();

namespace Names {
// Pooled sounds ("Sound/" + name): the cries of a monster struck, and the swing of a non-defending
// monster's strong attack.
inline constexpr std::array<std::string_view, 3> kDamagedVoices = {"voice_damaged_03", "voice_damaged_05",
                                                                   "voice_damaged_06"};
inline constexpr std::string_view kStrongSwing = "QN_sword_attack_2";
inline constexpr std::array<std::string_view, 4> kSounds = {kDamagedVoices[0], kDamagedVoices[1],
                                                            kDamagedVoices[2], kStrongSwing};
} // namespace Names

// The idle's attack codes: the state an attack skill entered in the wrong stance comes back to start.
// Anything but the six codes means "no attack".
int NormaliseAttackCode(double value);
std::string_view AttackCodeState(int code); // empty for 0
// The looping clip of a stance (empty outside 1 to 3) and the clip between two stances (empty for a pair
// that has none).
std::string_view StanceClip(int stance);
std::string_view TransitionClip(int previousStance, int stance);
// The fake-hit guard rule shared by the monster idles: the guard that a feint from the opponent's state
// raises in this stance, and whether it is the row of the evade attack.
struct GuardAnswer {
    std::string_view guard;
    bool againstEvade = false;
};
std::optional<GuardAnswer> FakeHitGuard(int stance, std::string_view opponentState);

// ---- defending monsters ----

struct DefendingRow {
    std::string_view name; // "Battle.Monster.<name>.actor", and the player's states "Battle.Player.<name>.*"
    int skillPrefix = 0;   // skill ids prefix * 1000 + 110 ...
    std::string_view flag; // the weapon flag number
};
inline constexpr std::array<DefendingRow, 4> kDefendingRows = {{
    {"Sword", 100, "sword"},
    {"OnehandSword", 101, "onehand_sword"},
    {"Axe", 102, "axe"},
    {"Polearm", 103, "polearm"},
}};
inline constexpr std::array<int, 14> kDefendingSkillSuffixes = {110, 120, 130, 140, 150, 160, 210,
                                                                220, 230, 240, 250, 260, 320, 420};

class DefendingActor final : public ActorScript {
public:
    static constexpr float kEvadeTryPause = 4.0f;
    static constexpr float kBlockTryPause = 1.0f;
    static constexpr float kFirstBlockTryMax = 4.0f;
    static constexpr double kBlockWait = 2.0;
    static constexpr int kEvadeReaction = 4;

    explicit DefendingActor(const DefendingRow& row)
        : row_(row) {}

    void Init(ClientActor& owner) override;
    void Init(ServerActor& owner) override;
    void Update(float deltaTime) override;
    void OnStartBattle() override {}
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType damageType, int amount) override;

    float evadeTryTime = 0.0f;
    float blockTryTime = 0.0f;
    float time = 0.0f;

private:
    template <class A>
    void Setup(A& actor);

    const DefendingRow& row_;
};

class DefendingIdle final : public ActorStateScript {
public:
    static constexpr int kAttackFrame = 12;
    static constexpr float kFade = 0.1f;

    void Enter(const ScriptParams& parameters) override;
    void Exit() override;
    void Update(float deltaTime) override;
    void OnAnimationEvent(int frame) override;
    void OnTakeDamage(DamageType damageType, int amount) override;

    double Delay = 0.0;
    double stance = 0.0;
    double previousStance = 0.0;
    double attack = 0.0;

private:
    template <class A>
    void EnterOn(A& actor);
};

// ---- tutorial scripted idles ----

class TutorialIdle final : public ActorStateScript {
public:
    using OnEvent = void (TutorialIdle::*)();
    static constexpr int kTransitionFrame = 12;

    // number: 1, 2, 3, 7, 8 or 9 ("Battle.Monster.Sword.idle_tutorial_<number>")
    explicit TutorialIdle(int number);

    using ActorStateScript::Init;
    void Init(ClientActor& owner) override;
    void Init(ServerActor& owner) override;
    void Enter(const ScriptParams& parameters) override;
    void Exit() override {}
    void Update(float deltaTime) override;
    void OnAnimationEvent(int frame) override;
    void OnTakeDamage(DamageType damageType, int amount) override;

    void pattern_1();
    void attack(int V);
    bool coolTimeCheck(int i) const;

    const int number;
    double Delay = 0.0;
    double DefaultDelay = 0.5;
    double NoDelayAttackCount = 0.0;
    double transWait = 0.2;
    std::array<std::int32_t, 5> P{};
    std::array<double, 4> runTime{};
    std::array<double, 4> coolTime{};
    double stance = 0.0;
    double previousStance = 0.0;
    OnEvent event0 = nullptr;

private:
    template <class A>
    void EnterOn(A& actor, const ScriptParams& parameters);
};

} // namespace qorn::Battle::Monster
