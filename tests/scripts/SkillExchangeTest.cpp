#include "SkillFixture.h"

#include "battle/Function.h"
#include "data/QornEnum.h"

namespace qorn::test {
namespace {

using Battle::Skills::StrongAttack;

class SkillExchangeTest : public WeaponSkillTest {
protected:
    std::string Name(int id) const { return id == player->remoteId ? "player " : "monster "; }
    static std::string TypeName(DamageType type) {
        if (type == DamageType::Fake)
            return "Fake";
        if (type == DamageType::Defence)
            return "Defence";
        if (QornEnum::Has(type, DamageType::Hit))
            return "Hit";
        return std::to_string(static_cast<int>(type));
    }
    void Record() {
        simulation.onChangeState = [this](int id, std::string_view key, const ScriptParams& p) {
            std::string line = Name(id) + std::string(key);
            if (!p.empty())
                line += p.Is(0, ScriptValue::Kind::Weapon) ? " (slot)" : " " + std::to_string(p.ToInt(0));
            log.push_back(line);
        };
        simulation.onDamage = [this](int id, DamageType type, int amount) {
            log.push_back("hit " + Name(id) + TypeName(type) + " " + std::to_string(amount));
        };
    }
    std::vector<std::string> log;
};

// The monster strikes right at the player standing left: the feint raises the player's guard, the
// guarded hit is parried, the player counters from the slot, the monster's recoil ends in "idle".
TEST_P(SkillExchangeTest, FeintGuardParryCounterAndBackToIdle) {
    player->SetAttackPower(1000);
    opponent->SetAttackPower(1000);
    Stand(*player, 1);
    Stand(*opponent, 3);
    player->ragePoint = 1500.0f;
    Record();
    opponent->ChangeState("attack_right");
    Settle();
    // Up to the parry: the player holds the parry branch with the counter in slot 0.
    const std::string parryHold =
        std::string(row().kind == WeaponType::Sword ? "sword_" : "") + "block_left_loop2";
    for (int n = 0; n < 120 && player->currentAnimation != parryHold; ++n)
        Frames(1.001f);
    ASSERT_EQ(player->currentAnimation, parryHold);
    EXPECT_FLOAT_EQ(player->ragePoint, 500.0f) << "one parry costs 1000";
    player->skillController.ReserveSkill(0);
    StepsUntil(*opponent, "idle");
    StepsUntil(*player, "idle");
    const std::vector<std::string> expected = {
        "monster attack_right",
        "hit player Fake 0",
        "player block_left",
        "hit player Defence 50", // 1000 x 520/519 through the guard's 0.05
        "monster attack_blocked_right_loop",
        "player block_left 10",
        "player counter_left (slot)",
        "monster attack_blocked_right_end",
        "hit monster Hit 831", // 1000 x 570/519, critical, half through the monster's defence
        "monster idle",        // the monster's AI does not strike back
        "player idle",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(player->skillController.GetSlot(0)->skill->data->name, "attack_left");
}

INSTANTIATE_TEST_SUITE_P(Weapons, SkillExchangeTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test
