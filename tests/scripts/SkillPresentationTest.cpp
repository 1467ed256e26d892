// The presentation branch of the skills on a presented hero outside any battle.

#include "battle/ClientFixture.h"

#include "battle/ClientStateMachine.h"
#include "scripts/skills/SkillScripts.h"

namespace qorn::test {
namespace {

using namespace Battle::Skills;

class SkillPresentationTest : public ClientTest {
protected:
    template <class T>
    T& Script(ClientActor& actor, std::string_view key) {
        RegisterSkillScripts(); // a stand-in an earlier test left bound must not take the real one's place
        auto state = actor.RegisterState(key, "Battle.Skill.Sword." + std::string(key));
        T* script = state ? dynamic_cast<T*>(state->script.get()) : nullptr;
        EXPECT_NE(script, nullptr) << key;
        return *script;
    }
};

// A particle a skill keeps is forgotten once returned and at the next entry, so that a later run never
// returns an object the pool has handed to someone else since.
TEST_F(SkillPresentationTest, KeptParticlesAreForgottenAfterTheirDespawnAndAtEntry) {
    ClientActor* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    engine::GameObject& spark = engine::GameObject::Create("Spark");

    Guard& guard = Script<Guard>(*hero, "block_left");
    guard.P = &spark;
    guard.P2 = &spark;
    guard.Exit();
    EXPECT_EQ(guard.P, nullptr);
    EXPECT_EQ(guard.P2, nullptr);
    guard.P = &spark;
    guard.P2 = &spark;
    guard.Enter(ScriptParams{});
    EXPECT_EQ(guard.P, nullptr);
    EXPECT_EQ(guard.P2, nullptr);
    guard.Exit();

    Counter& counter = Script<Counter>(*hero, "counter_left");
    counter.P2 = &spark;
    counter.Enter(ScriptParams{});
    EXPECT_EQ(counter.P2, nullptr);
    counter.P2 = &spark;
    counter.Exit();
    EXPECT_EQ(counter.P2, nullptr);

    StrongAttack& strong = Script<StrongAttack>(*hero, "strong_attack_up");
    strong.P = &spark;
    strong.P2 = &spark;
    strong.Enter(ScriptParams{});
    EXPECT_EQ(strong.P, nullptr);
    EXPECT_EQ(strong.P2, nullptr);
    strong.P = &spark;
    strong.P2 = &spark;
    strong.Exit();
    EXPECT_EQ(strong.P, nullptr);
    EXPECT_EQ(strong.P2, nullptr);
}

// The guard keeps its posture on the presented actor too, and its lower clip carries no event: the
// simulation's "idle" ends it there.
TEST_F(SkillPresentationTest, PresentedGuardRaisesAndLowersItsPosture) {
    ClientActor* hero = MakeHero();
    ASSERT_NE(hero, nullptr);
    Guard& guard = Script<Guard>(*hero, "block_up");
    guard.Enter(ScriptParams{});
    EXPECT_EQ(hero->defensivePostureCount, 1);
    EXPECT_DOUBLE_EQ(hero->GetNumber("previousStance"), 2.0);
    guard.OnAnimationEvent(guard.blockStartFrame);
    guard.OnAnimationEvent(guard.blockLoofFrame);
    EXPECT_EQ(hero->defensivePostureCount, 0);
    EXPECT_EQ(guard.event0, &Guard::eventBlock03);
    guard.Exit();
}

} // namespace
} // namespace qorn::test
