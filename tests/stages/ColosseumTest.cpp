// The test arena: its scene runs the same duels as the scene-less duel, the stage's set-up (kit from
// the "colosseum_" keys, placement, HUD, charge), and a set-up fault that leaves the stage standing.

#include "StageFixture.h"

#include "engine/base/Preferences.h"
#include "stages/Colosseum.h"
#include "stages/ColosseumDuel.h"

namespace qorn::test {
namespace {

// Runs arena duels with and without the engine's scene and compares their formatted text, then
// looks closer at one stage: its first step, the kit built from preference keys, and what remains
// when the monster cannot be made. The duel tests drive the stage through ColosseumDuel, while the
// last test builds the Colosseum component by hand. Preferences are shared by the whole process,
// so the kit test's keys would outlive it if the fixture did not clear them.
class ColosseumTest : public StageTest {
protected:
    // The destructor runs after each test, even one an ASSERT cut short, so a stored level cannot
    // leak into a test that expects the unset default of 1.
    ~ColosseumTest() override { engine::Preferences::Main().DeleteAll(); }
};

TEST_F(ColosseumTest, TheSceneFightsTheSameDuelsAsTheScenelessDuel) {
    struct Case {
        std::uint64_t seed;
        int monsterId;
        WeaponType weapon;
        ArenaPlayer player;
    };
    const Case cases[] = {
        {1, 0, WeaponType::Sword, ArenaPlayer::Fighter},
        {5, 60001, WeaponType::Axe, ArenaPlayer::Fighter},
        {9, 0, WeaponType::Polearm, ArenaPlayer::Idle},
    };
    for (const Case& c : cases) {
        ArenaDuelOptions options;
        options.seed = c.seed;
        options.monsterId = c.monsterId;
        options.weaponType = c.weapon;
        options.player = c.player;
        // The scene-less text is the reference for both scene runs below. The second scene run
        // shares the engine with the first, so state left behind by the first would show up as a
        // difference.
        const std::string sceneless = FormatDuel(ArenaDuel(options).Run());
        const ArenaDuelResult first = ColosseumDuel(engine, options).Run();
        EXPECT_TRUE(first.finished) << c.seed;
        EXPECT_EQ(FormatDuel(first), sceneless) << c.seed;
        EXPECT_EQ(FormatDuel(ColosseumDuel(engine, options).Run()), sceneless) << "the same seed again";
    }
}

// The headless command's series runs on the simulation and only falls back to the scene: its summary
// is the scene's, duels that time out (whose frames the scene counts from before the charge) included,
// and parts of one stride add up to the whole.
TEST_F(ColosseumTest, ASeriesOnTheSimulationSumsUpAsTheScenesSeries) {
    const DuelRunner scene = [this](const ArenaDuelOptions& o) {
        return ColosseumDuel(engine, o).Run();
    };
    // Holds the scene runner by reference as its fallback, so that runner has to outlive this one.
    const DuelRunner onSimulation = [&scene](const ArenaDuelOptions& o) {
        return SceneDuelOnTheSimulation(o, scene);
    };
    struct Case {
        ArenaPlayer player;
        float timeLimit;
        int duels;
    };
    const Case cases[] = {
        {ArenaPlayer::Fighter, 600.0f, 30}, {ArenaPlayer::Idle, 600.0f, 10}, {ArenaPlayer::Fighter, 4.0f, 6}};
    for (const Case& c : cases) {
        ArenaDuelOptions options;
        options.seed = 11;
        // Set once for the whole series, so both runners start from identical options and only the
        // way of running differs.
        options.weaponType = WeaponType::None;
        options.player = c.player;
        options.timeLimit = c.timeLimit;
        const ArenaSummary expected = RunDuels(options, c.duels, scene);
        EXPECT_EQ(FormatSummary(RunDuels(options, c.duels, onSimulation)), FormatSummary(expected));
        ArenaSummary parts;
        // Four interleaved parts with uneven sizes: 30 duels split into 8, 8, 7 and 7, and 6 into
        // 2, 2, 1 and 1. The sum starts from a default summary, which therefore has to be neutral
        // under +=.
        for (int first = 0; first < 4; ++first)
            parts += RunDuels(options, c.duels, first, 4, onSimulation);
        EXPECT_EQ(FormatSummary(parts), FormatSummary(expected));
        if (c.timeLimit < 10.0f) {
            EXPECT_EQ(expected.stuck, c.duels) << "the short limit runs every duel out of time";
        }
    }
}

TEST_F(ColosseumTest, TheStagePlacesTheFightersBindsTheHudAndCharges) {
    ColosseumDuel duel(engine, ArenaDuelOptions{});
    Colosseum& arena = *duel.stage();
    // The recording HUD has to be in place before the first step, because the call list checked
    // below is what the set-up sends to it.
    arena.mainPanel = hud;
    ASSERT_TRUE(duel.Step());
    ClientActor* player = arena.clientPlayer.Get();
    ClientActor* enemy = arena.clientEnemy.Get();
    ASSERT_TRUE(player && enemy);
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_TRUE(enemy->CompareTag("Enemy"));
    EXPECT_TRUE(arena.serverPlayer && arena.serverPlayer->isPlayer);
    EXPECT_FALSE(arena.serverEnemy) << "the monster's simulated twin is not kept";
    const glm::vec3 enemyAt = enemy->transform().position();
    // Compared exactly and without the height: the monster must stand on its marker, not merely
    // near it, after one step.
    EXPECT_EQ(glm::vec2(enemyAt.x, enemyAt.z), glm::vec2(0, 6)) << "on the room's enemy marker";
    // In front of the monster with room for the charge, which has begun.
    const glm::vec3 gap = player->transform().position() - enemy->transform().position();
    // The gap points from the monster to the player, so a cosine above 0.99 puts the player within
    // about 8 degrees of straight ahead. The check on the two forward vectors below then makes
    // them face each other.
    EXPECT_GT(glm::dot(glm::normalize(gap), enemy->transform().forward()), 0.99f);
    EXPECT_NEAR(player->targetCollisionDistance(), 6.0f, 0.5f);
    EXPECT_GT(glm::dot(player->transform().forward(), -enemy->transform().forward()), 0.99f);
    EXPECT_TRUE(arena.battleEventCoroutine.running());
    const std::vector<std::string> calls = {
        "ChangeLayer 4", "SetActiveChangeState 1", "SetActiveTreasrueCount 0",
        "SetupPlayer",   "SetupJoystick",          "SetupSkillController",
        "SetupEnemy",    "SetupPlayerState",
    };
    // The whole list is compared, so an extra, missing or reordered call fails, as does any change
    // of spelling on one side only.
    EXPECT_EQ(hud->calls, calls);
    // Stops at the first step in which the battle plays, or after 600. The distance below is thus
    // read as the charge ends, before the fight can move anyone.
    for (int i = 0; i < 600 && !arena.localGame->serverSimulator->isPlayBattle; ++i)
        duel.Step();
    EXPECT_TRUE(arena.localGame->serverSimulator->isPlayBattle) << "the charge ends in the battle";
    EXPECT_LE(player->targetCollisionDistance(), GameStage::kChargeStopDistance);
}

TEST_F(ColosseumTest, TheKitTakesTheColosseumKeysAndTheExtras) {
    const GameData& data = GameData::instance();
    const std::vector<SkillDataPtr> skills = data.GetSkillList(WeaponType::Axe);
    const std::vector<AbilityDataPtr> abilities = data.GetAbilityDataList();
    ASSERT_GE(skills.size(), 2u);
    ASSERT_FALSE(abilities.empty());
    engine::Preferences& keys = engine::Preferences::Main();
    // Only the second skill gets a key, so the first one shows the default.
    keys.SetInt(ColosseumSkillKey(skills[1]->id), 3);
    keys.SetInt("colosseum_armor_Chest_grade", 2);
    keys.SetInt("colosseum_armor_Chest_enhance", 4);
    keys.SetInt(ColosseumAbilityKey("level", abilities[0]->id), 5);

    ColosseumPlayer player;
    player.playerLevel = 3;
    player.avatarId = data.GetAvatarIdList().front();
    player.weaponType = WeaponType::Axe;
    player.addHp = 100;
    player.addAttack = 7;
    ColosseumArmors armors;
    armors[1] = std::make_shared<ArmorInfo>();
    armors[1]->id = 4242; // an id set on the stage object stays
    // Fills the armor array in place: empty slots get an object, while the one made above keeps
    // its id.
    const ColosseumLoadout kit = BuildColosseumLoadout(player, armors);

    ASSERT_EQ(kit.skills.size(), skills.size());
    EXPECT_EQ(kit.skills[0]->level, 1) << "an unset key reads 1";
    EXPECT_EQ(kit.skills[1]->level, 3);
    EXPECT_EQ(kit.weapon->id, data.GetWeaponId(WeaponType::Axe, 0));
    for (int i = 0; i < kColosseumArmorSlots; ++i) {
        ASSERT_TRUE(armors[static_cast<std::size_t>(i)]) << "every slot is made";
        EXPECT_EQ(armors[static_cast<std::size_t>(i)]->type, static_cast<ArmorType>(i));
    }
    const ArmorInfo& chest = *armors[static_cast<std::size_t>(ArmorType::Chest)];
    EXPECT_EQ(chest.grade, 2);
    // No level key was stored for the chest, so it falls back to 1 while grade and enhance come
    // from their keys.
    EXPECT_EQ(chest.level, 1);
    EXPECT_EQ(chest.enhance, 4);
    EXPECT_EQ(armors[1]->id, 4242);
    ASSERT_FALSE(kit.abilities.empty());
    EXPECT_EQ(kit.abilities[0]->level, 5);
    EXPECT_EQ(kit.abilities[0]->grade, 1);
    // Recomputed from the finished kit and the filled armors at the same level 3, so the only
    // differences left are the extras, 100 hp and 7 attack.
    const CharacterStats plain = data.CalculateStats(3, kit.weapon.get(), kit.avatar.get(), armors);
    EXPECT_EQ(kit.stats.hp, plain.hp + 100);
    EXPECT_EQ(kit.stats.attackPower, plain.attackPower + 7);
}

TEST_F(ColosseumTest, AMonsterWithoutARecordLeavesThePlayerAlone) {
    engine::GameObject& object = engine::GameObject::Create("Colosseum");
    // Switched off before the component is added, so the avatar, monster and HUD are all set by
    // the time activation lets the stage start.
    object.SetActive(false);
    Colosseum& arena = object.AddComponent<Colosseum>();
    arena.avatarId = GameData::instance().GetAvatarIdList().front();
    arena.monsterId = 1;
    arena.mainPanel = hud;
    object.SetActive(true);
    Frames(3);
    EXPECT_TRUE(arena.clientPlayer);
    EXPECT_FALSE(arena.clientEnemy);
    // The local game is read without a check: it has to exist even though the monster's set-up
    // failed, and no battle may have begun.
    EXPECT_FALSE(arena.localGame->serverSimulator->isPlayBattle);
}

} // namespace
} // namespace qorn::test
