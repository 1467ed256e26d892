// The game's named pools in a dungeon duel: floating texts and attack timers come from the UI pool
// under the UI root, and every pool outlives a scene change without keeping instances handed out.

#include "StageFixture.h"

#include "battle/ClientNames.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ParticleEffect.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "flow/SceneLoad.h"
#include "foundation/PoolSystem.h"
#include "foundation/ResourceSystem.h"
#include "scripts/player/PlayerWeapons.h"
#include "scripts/skills/SkillRows.h"
#include "ui/UIFloatingText.h"
#include "ui/UISystem.h"

#include <set>

namespace qorn::test {
namespace {

// Drives the GUI, Particle and Sound pools through spawns, engine frames and scene loads, and
// checks for each template how many instances are out and how many are kept back. The fixture sets
// up the stage first, then the scene pools, and keeps the GUI pool at hand for the tests. A pool
// is asked by template and not by name, so the tests load a template and use it as the key for
// both counts. Particle names are gathered from the skill and player tables, so a new row there is
// tested without a change here.
std::shared_ptr<const engine::Template> UiTemplate(std::string_view name) {
    return ResourceSystem::Load<engine::Template>("UI/" + std::string(name));
}

class GamePoolsTest : public StageTest {
protected:
    // The pools are made after the base set-up and before GUI is looked up. A failed ASSERT here
    // keeps the test body from running, so the tests use gui without checking it again.
    void SetUp() override {
        StageTest::SetUp();
        PoolSystem::CreateScenePools();
        ASSERT_TRUE(UISystem::instance());
        gui = engine::PoolManager::TryGet("GUI");
        ASSERT_TRUE(gui);
    }

    // Sums the instances now out over the floating text names; a name whose template does not load
    // adds nothing.
    int HandedOutTexts() const {
        int count = 0;
        for (std::string_view name : ClientNames::kFloatingTexts)
            if (auto text = UiTemplate(name))
                count += gui->SpawnedCount(*text);
        return count;
    }
    int HandedOutTimers() const { return gui->SpawnedCount(*UiTemplate(ClientNames::kAttackTimer)); }

    // Not owned: it points at the pool that SetUp found, and the scene change test compares it
    // with a fresh lookup.
    engine::SpawnPool* gui = nullptr;
};

TEST_F(GamePoolsTest, ADungeonDuelShowsItsHitTextsAndAttackTimersFromTheUiPool) {
    const engine::UIRoot* root = UISystem::instance()->gameObject().GetComponent<engine::UIRoot>();
    ASSERT_TRUE(root);
    EXPECT_TRUE(gui->transform().IsChildOf(root->transform())) << "UI widgets place themselves in UI units";
    for (std::string_view name : {"Particle", "Sound", "TutorialEffect"}) {
        engine::SpawnPool* pool = engine::PoolManager::TryGet(name);
        ASSERT_TRUE(pool) << name;
        // The lossy scale takes in the parents' scales, so a pool hung under a scaled UI root
        // would fail here even with a local scale of 1.
        EXPECT_EQ(pool->transform().lossyScale(), glm::vec3(1.0f)) << name << " takes no UI scale";
    }

    int mostTexts = 0, mostTimers = 0;
    bool textOnScreen = false;
    // Texts and timers are back in the pool by the end of the test, so the peak has to be caught
    // while frames run. The listener is added before the dungeon is entered, so no frame of the
    // duel is missed.
    engine.AddPhaseListener(engine::FramePhase::AfterUpdate, [&] {
        mostTexts = std::max(mostTexts, HandedOutTexts());
        mostTimers = std::max(mostTimers, HandedOutTimers());
        for (engine::Transform* child : gui->transform().children()) {
            // World position, to match the camera's range: an active child at (0.5, 0.3) counts as
            // on screen, one at y 1.2 does not. Inactive children are passed over.
            const glm::vec3 at = child->position();
            // The UI camera shows [-aspect, aspect] x [-1, 1] of the root's world.
            if (child->gameObject().activeSelf() && std::abs(at.y) < 1.0f && std::abs(at.x) < 2.0f)
                textOnScreen = true;
        }
    });
    Enter(1001);
    // No flow of the game spawns the timer; it is offered to scripts, over the actor's head.
    ASSERT_TRUE(stage->clientEnemy);
    ASSERT_TRUE(stage->clientEnemy->SpawnAttackTimer(1.0f));
    ASSERT_TRUE(WinRoom());
    EXPECT_GT(mostTexts, 0) << "a landed hit shows its damage";
    EXPECT_GT(mostTimers, 0);
    EXPECT_TRUE(textOnScreen);

    // The texts fade and the timers fill, and both go back by themselves.
    Frames(180);
    EXPECT_EQ(HandedOutTexts(), 0);
    EXPECT_EQ(HandedOutTimers(), 0);
}

TEST_F(GamePoolsTest, ThePoolsOutliveASceneChangeAndHandOutTheirKeptInstancesAgain) {
    engine::SpawnPool* particle = engine::PoolManager::TryGet("Particle");
    const std::shared_ptr<const engine::Template> timer = UiTemplate(ClientNames::kAttackTimer);
    ASSERT_TRUE(timer);
    engine::GameObject* running = PoolSystem::SpawnUI(ClientNames::kAttackTimer);
    ASSERT_TRUE(running && running->GetComponent<UIAttackTimer>());
    running->GetComponent<UIAttackTimer>()->Setup(1.0f);
    PoolSystem::LoadUI(ClientNames::kAttackTimer); // a second one, kept back at once
    // The first timer is still out, so the second call could not take it: one out and one kept
    // make two instances, the number the last check counts on.
    EXPECT_EQ(gui->SpawnedCount(*timer), 1);
    EXPECT_EQ(gui->DespawnedCount(*timer), 1);

    GameInfo::dungeonId = 1001;
    GameInfo::dungeonRoomId = GameData::instance().GetDungeonData(1001)->enterRoomId;
    ASSERT_TRUE(engine::SceneManager::LoadScene(Scenes::kDungeon));
    Frames(2);
    // The same address shows that the pool itself lived on, not that a new one was made under the
    // old name.
    EXPECT_EQ(engine::PoolManager::TryGet("GUI"), gui);
    EXPECT_EQ(engine::PoolManager::TryGet("Particle"), particle);
    Frames(90); // the timer that ran over the change fills up and goes back
    EXPECT_EQ(gui->SpawnedCount(*timer), 0);
    // Each round needs one instance and gives it back before the next. Were a new one made each
    // time, the kept count would end at 5 and not 2.
    for (int i = 0; i < 3; ++i)
        PoolSystem::DespawnUI(PoolSystem::SpawnUI(ClientNames::kAttackTimer));
    EXPECT_EQ(gui->DespawnedCount(*timer), 2) << "kept instances are reused, none made anew";
}

// Every particle name the skills, the monsters and the heroes spawn or warm, read from their rows.
std::set<std::string> ParticleNamesInUse() {
    // A set, since several rows may share a particle; each name is then spawned once.
    std::set<std::string> names;
    auto add = [&names](std::string_view name) {
        // A row may leave a particle name empty, which means there is nothing to spawn.
        if (!name.empty())
            names.emplace(name);
    };
    for (std::string_view name : Battle::Skills::Names::kParticles)
        add(name);
    for (std::string_view name : Battle::Skills::Names::kMoreParticles)
        add(name);
    for (const auto& direction : Battle::Skills::kDirections)
        add(direction.hitParticle);
    for (const auto& row : Battle::Skills::kStrongAttackRows) {
        add(row.chargeParticle);
        add(row.trailParticle);
    }
    for (const auto& row : Battle::Skills::kEvadeAttackRows)
        add(row.dashParticle);
    for (std::string_view name : Battle::Player::Names::kParticles)
        add(name);
    return names;
}

TEST_F(GamePoolsTest, EveryParticleNameInUseHasAGlowingTemplate) {
    const std::set<std::string> names = ParticleNamesInUse();
    // The loop below would pass on an empty set, so this floor catches tables that have lost their
    // names.
    EXPECT_GE(names.size(), 18u);
    for (const std::string& name : names) {
        engine::GameObject* spawned = PoolSystem::SpawnParticle(name);
        ASSERT_TRUE(spawned) << name;
        // The effects may sit on the spawned object or below it, but each needs a renderer on its
        // own object.
        const auto effects = spawned->GetComponentsInChildren<engine::ParticleEffect>();
        EXPECT_FALSE(effects.empty()) << name;
        for (const engine::ParticleEffect* effect : effects) {
            const auto* renderer = effect->gameObject().GetComponent<engine::Renderer>();
            ASSERT_TRUE(renderer) << name;
            EXPECT_EQ(renderer->kind, engine::RendererKind::Particle) << name;
            // No frame has run since the spawn, so this is the alpha the effect starts with.
            EXPECT_GT(effect->alpha(), 0.0f) << name << " shows when spawned";
        }
        PoolSystem::DespawnParticle(spawned);
    }
}

TEST_F(GamePoolsTest, ASparkThatIsForgottenGoesBackByItselfAndAHeldGlowLeavesWithItsScene) {
    engine::SpawnPool* particle = engine::PoolManager::TryGet("Particle");
    const auto hit = ResourceSystem::Load<engine::Template>("Particle/HitFX_Left");
    const auto step = ResourceSystem::Load<engine::Template>("Particle/footstep");
    ASSERT_TRUE(hit && step);
    // Neither result is kept: the test never despawns these two, so whatever goes back does so
    // without its help.
    ASSERT_TRUE(PoolSystem::SpawnParticle("HitFX_Left"));
    ASSERT_TRUE(PoolSystem::SpawnParticle("footstep"));
    Frames(60);
    EXPECT_EQ(particle->SpawnedCount(*hit), 0) << "a hit's burst is over within a second";
    EXPECT_EQ(particle->SpawnedCount(*step), 1) << "the running puff stays while its runner holds it";

    GameInfo::dungeonId = 1001;
    GameInfo::dungeonRoomId = GameData::instance().GetDungeonData(1001)->enterRoomId;
    ASSERT_TRUE(engine::SceneManager::LoadScene(Scenes::kDungeon));
    // Counted right after the load with no frame between, so the change of scene itself must take
    // the puff back. The next check shows it was kept for reuse and not destroyed.
    EXPECT_EQ(particle->SpawnedCount(*step), 0) << "no effect of the last scene shows in the next";
    EXPECT_EQ(particle->DespawnedCount(*step), 1);
}

TEST_F(GamePoolsTest, ASoundGoesBackToTheSoundPoolOnceItHasPlayed) {
    engine::SpawnPool* sound = engine::PoolManager::TryGet("Sound");
    ASSERT_TRUE(sound);
    // Built in code, so the test needs no sound asset; the source has no clip named. The same
    // pointer serves for the spawn and for both counts.
    const auto beep = std::make_shared<const engine::Template>(
        "Sound/beep", "inline",
        nlohmann::json::parse(
            R"({"name": "beep", "components": [{"type": "AudioSource"}, {"type": "AutoDespawnSound"}]})"));
    ASSERT_TRUE(sound->Spawn(beep));
    Frames(2); // nothing plays on the null backend: it is over at once
    EXPECT_EQ(sound->SpawnedCount(*beep), 0);
    EXPECT_EQ(sound->DespawnedCount(*beep), 1);
}

} // namespace
} // namespace qorn::test
