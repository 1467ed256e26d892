/*
 * Checks the run-in before a battle, the strike that opens it, and the passives granted when the
 * strike is left. StartBattle() puts the player into charge_end, whether or not charge came first;
 * the strike hits at the row's hitFrame and returns to idle at endFrame. Passives, flags and
 * consumable numbers have to be set before the strike is left, since its exit reads them and
 * attaches the effects.
 */
#include "ScriptsFixture.h"

namespace qorn::test {
namespace {

// No duel is built in advance: each test calls MakeDuel() itself, and one rebuilds it for every
// case.
class PlayerRushTest : public WeaponDuelTest {};

bool AnySlotActive(const ServerActor& actor) {
    for (const ServerSkillSlot& slot : actor.skillController.slotList) {
        if (slot.isActive)
            return true;
    }
    return false;
}

TEST_P(PlayerRushTest, TheRunInLocksTheSkillsUntilItIsLeft) {
    MakeDuel(row());
    // Starts from 0 with every slot active, so the later 2 and the inactive slots can only come
    // from entering charge.
    player->SetNumber("chargeType", 0.0);
    player->skillController.ActiveSlotAll();
    player->ChangeState("charge");
    Settle();
    EXPECT_EQ(player->GetNumber("chargeType"), 2.0);
    EXPECT_EQ(player->currentAnimation, row().runLoopClip);
    EXPECT_TRUE(player->skillController.isLocked);
    EXPECT_FALSE(AnySlotActive(*player));
    StartBattle();
    Settle();
    EXPECT_EQ(State(*player), "charge_end");
    EXPECT_EQ(player->currentAnimation, row().strikeClip);
    EXPECT_TRUE(player->skillController.isLocked);
    // The one-handed sword's strike leaves the slots as the run-in left them (all active again).
    EXPECT_EQ(AnySlotActive(*player), row().onehand);
}

TEST_P(PlayerRushTest, TheStrikeKnocksBackAtItsHitFrameAndEndsInIdle) {
    MakeDuel(row());
    StartBattle();
    Settle();
    // The steps add up to half a frame on each side of both boundaries. With a hitFrame of 30 and
    // an endFrame of 70, for example, the checks would fall at 29.5, 30.5, 69.5 and 70.5.
    Frames(static_cast<float>(row().hitFrame) - 0.5f);
    EXPECT_EQ(State(*opponent), "");
    // Binds only the weapons other than the one-handed sword: their slots stay inactive up to the
    // hit frame and are active again just after it.
    EXPECT_FALSE(AnySlotActive(*player) && !row().onehand);
    Frames(1.0f);
    EXPECT_EQ(State(*opponent), "knockback");
    EXPECT_EQ(opponent->currentAnimation, row().knockbackClip);
    EXPECT_TRUE(AnySlotActive(*player) || row().onehand);
    Frames(static_cast<float>(row().endFrame - row().hitFrame) - 1.0f);
    EXPECT_EQ(State(*player), "charge_end");
    EXPECT_EQ(player->GetNumber("chargeType"), 2.0);
    Frames(1.0f);
    EXPECT_EQ(State(*player), "idle");
    EXPECT_EQ(player->GetNumber("chargeType"), 0.0);
    EXPECT_FALSE(player->skillController.isLocked);
}

// The opponent's weapon selects the knowledge passives: by its flag, or for the one-handed sword by
// its pattern number (3 sword, 2 axe, 1 polearm; the one-handed sword has none).
TEST_P(PlayerRushTest, LeavingTheStrikeGrantsTheKnowledgeOfTheOpponentsWeapon) {
    struct Case {
        const char* flag;
        int patternNumber;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"polearm", 1, "knowledge_battle_1_polearm", "knowledge_battle_2_polearm"},
        {"axe", 2, "knowledge_battle_1_axe", "knowledge_battle_2_axe"},
        {"sword", 3, "knowledge_battle_1_sword", "knowledge_battle_2_sword"},
        {"onehand_sword", 0, "knowledge_battle_1_onehand_sword", "knowledge_battle_2_onehand_sword"},
        {"none", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // MakeDuel() adds actors with the same ids 0 and 1 each time, so the pair of the previous
        // case has to leave the simulation first.
        simulation.actorList.clear();
        simulation.redList.clear();
        simulation.blueList.clear();
        MakeDuel(row());
        // The player owns all the knowledge passives, so the opponent's weapon alone decides which
        // pair is granted.
        for (int id : {600, 601, 602, 603, 700, 701, 702, 703})
            GiveAbility(*player, id); // level 10, grade 10
        // For an axe, a one-handed player's opponent gets type 2, while for the other rows it gets
        // the number "axe" set to 1.
        if (row().onehand)
            opponent->type = c.patternNumber;
        else
            opponent->SetNumber(c.flag, 1.0);
        StartBattle();
        Settle();
        Frames(static_cast<float>(row().endFrame) + 0.5f);
        ASSERT_EQ(State(*player), "idle");
        const bool recognised = c.first && (!row().onehand || c.patternNumber != 0);
        for (std::string_view name : {"knowledge_battle_1_polearm", "knowledge_battle_1_axe",
                                      "knowledge_battle_1_sword", "knowledge_battle_1_onehand_sword"}) {
            // recognised is false whenever c.first is null, so the comparison never builds a
            // string_view from a null pointer.
            EXPECT_EQ(player->FindEffect(name) != nullptr, recognised && name == c.first) << name;
        }
        if (!recognised) {
            EXPECT_EQ(player->attackPowerEffect(), 0);
            EXPECT_FLOAT_EQ(player->damageFactor, 1.0f);
            continue;
        }
        // Grade 10: 60 s and 90 attack power; the reduction lasts 19.5 s and takes level / 100.
        const ServerEffect* first = player->FindEffect(c.first);
        const ServerEffect* second = player->FindEffect(c.second);
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(first->durationTime, 60.0f);
        EXPECT_EQ(player->attackPowerEffect(), 90);
        EXPECT_FLOAT_EQ(second->durationTime, 19.5f);
        EXPECT_FLOAT_EQ(player->damageFactor, 0.9f);
    }
}

// Every weapon kind passes the consumables' passives the same values (the damage reduction as a
// fraction, the heal from two values).
TEST_P(PlayerRushTest, LeavingTheStrikeGrantsTheConsumablesUsed) {
    MakeDuel(row());
    for (int id : {800, 801, 802})
        GiveAbility(*player, id); // level 10, grade 10
    for (const char* key : {"consumable_attack", "consumable_defence", "consumable_healing"})
        player->SetNumber(key, 1.0);
    StartBattle();
    Settle();
    player->ChangeState("knockback"); // leaving early grants all the same
    Settle();
    EXPECT_EQ(player->GetNumber("chargeType"), 0.0);
    ASSERT_NE(player->FindEffect("reinforce_attack"), nullptr);
    EXPECT_EQ(player->attackPowerEffect(), 28); // (10 + 5) / 40 * 75, cut to a whole number
    ASSERT_NE(player->FindEffect("reinforce_defense"), nullptr);
    EXPECT_FLOAT_EQ(player->damageFactor, 0.9f);
    EXPECT_GT(player->damageFactor, 0.0f);
    const ServerEffect* recovery = player->FindEffect("reinforce_recovery");
    ASSERT_NE(recovery, nullptr);
    EXPECT_FLOAT_EQ(recovery->durationTime, 15.0f);

    // Leaves room below the 1000 hp set by MakeDuel(), so that a heal can show.
    player->SetHp(500);
    Seconds(1.0f);
    // 25 / 40 * 1000 is 625, and a thirtieth of that is 20.83, cut to 20: 500 becomes 520.
    EXPECT_EQ(player->hp(), 520) << "one heal of floor(25 / 40 * 1000 / 30)";
}

TEST_P(PlayerRushTest, ConsumablesWithoutTheirNumbersOrPassivesGrantNothing) {
    MakeDuel(row());
    // Each half is present alone: passive 800 without its consumable's number, and a defence
    // number without its passive.
    GiveAbility(*player, 800);
    player->SetNumber("consumable_defence", 1.0);
    StartBattle();
    Settle();
    // Runs past the end of the strike, so the exit that would grant the effects has already
    // happened.
    Frames(static_cast<float>(row().endFrame) + 0.5f);
    EXPECT_EQ(player->EffectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Weapons, PlayerRushTest, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace qorn::test
