/*
 * Checks which script names the factory knows and when a known name yields an object. A name has
 * to be listed in the table that is asked and also have a class bound to it there; without the
 * binding, creation answers null. Bindings are reached through static calls and outlive a single
 * test, so the test that binds classes does it through scoped holders and compares the
 * registration before and after.
 */
#include "BattleFixture.h"

namespace qorn::test {
namespace {

using Battle::Script;

// The callbacks stay empty because the tests run none of them: they look only at whether an object
// was made and at its address.
class FactoryState final : public Battle::ActorStateScript {
public:
    void Enter(const ScriptParams&) override {}
    void Exit() override {}
    void Update(float) override {}
    void OnAnimationEvent(int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

class FactoryActor final : public Battle::ActorScript {
public:
    void Update(float) override {}
    void OnStartBattle() override {}
    void OnFinishBattle() override {}
    void OnHitDamage(DamageType, int) override {}
    void OnTakeDamage(DamageType, int) override {}
};

TEST(ScriptFactory, KnowsExactlyTheNamesOfItsThreeTables) {
    // These counts are exact, so a name added to or removed from a table has to change the number
    // here even if all the samples below still pass.
    EXPECT_EQ(Script::Names(Script::Table::Actor).size(), 10u);
    EXPECT_EQ(Script::Names(Script::Table::State).size(), 164u);
    EXPECT_EQ(Script::Names(Script::Table::Effect).size(), 21u);

    struct Case {
        Script::Table table;
        const char* name;
        bool known;
    };
    // Most refused names are near misses: a state name asked of the actor table, a lower-case
    // copy, a trailing space, a name without its last part. Lookup is therefore exact and separate
    // for each table. Numbering may have gaps too: idle_tutorial_7 is listed, idle_tutorial_4 is
    // not.
    const Case cases[] = {
        {Script::Table::Actor, "Battle.Player.OnehandSword.actor", true},
        {Script::Table::Actor, "Battle.Monster.Polearm_NonDefence.actor", true},
        {Script::Table::Actor, "Battle.Player.None.actor", false},
        {Script::Table::Actor, "Battle.Player.Sword.idle", false},
        {Script::Table::State, "Battle.Player.Sword.idle", true},
        {Script::Table::State, "Battle.Skill.Sword.block_up", true},
        {Script::Table::State, "Battle.Monster.Sword.idle_tutorial_7", true},
        {Script::Table::State, "Battle.Monster.Sword.idle_tutorial_4", false},
        {Script::Table::State, "Battle.Monster.Axe_NonDefence.stun", true},
        {Script::Table::State, "Battle.Monster.Axe.attack_left", false},
        {Script::Table::State, "battle.player.sword.idle", false},
        {Script::Table::State, "Battle.Player.Sword.idle ", false},
        {Script::Table::State, "Battle.Player.Sword", false},
        {Script::Table::Effect, "Battle.Effect.stun", true},
        {Script::Table::Effect, "Battle.Effect.Stun", false},
        {Script::Table::Effect, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Script::IsKnown(c.table, c.name), c.known) << c.name;
}

TEST(ScriptFactory, AKnownNameWithoutItsClassAnswersNothing) {
    // The name stays listed after this; only its class is gone. The null below thus comes from the
    // missing binding, whether or not a class was bound before.
    Script::Unregister(Script::Table::Effect, "Battle.Effect.stun");
    EXPECT_EQ(Script::CreateActorEffectScript("Battle.Effect.stun"), nullptr);
    EXPECT_EQ(Script::CreateActorStateScript(""), nullptr);
}

TEST(ScriptFactory, RegisteredClassesMakeANewInstancePerCallInTheirOwnTableOnly) {
    // Real scripts may already be bound under these names: the scope must restore whatever was there.
    const bool stateBefore = Script::IsRegistered(Script::Table::State, "Battle.Skill.Sword.block_up");
    const bool actorBefore = Script::IsRegistered(Script::Table::Actor, "Battle.Player.Axe.actor");
    {
        // Both holders live until the inner block closes. Their destruction undoes the bindings,
        // so the checks after the brace must stay outside it.
        auto state = Battle::ScopedScript::State<FactoryState>("Battle.Skill.Sword.block_up");
        auto actor = Battle::ScopedScript::Actor<FactoryActor>("Battle.Player.Axe.actor");
        ASSERT_TRUE(state.registered());
        auto first = Script::CreateActorStateScript("Battle.Skill.Sword.block_up");
        auto second = Script::CreateActorStateScript("Battle.Skill.Sword.block_up");
        ASSERT_NE(first, nullptr);
        // The first object is still held while the second is made, so its address cannot be reused
        // and different addresses prove two instances.
        EXPECT_NE(first.get(), second.get());
        EXPECT_NE(Script::CreateActorScript("Battle.Player.Axe.actor"), nullptr);
        // Each name is bound in one table and asked of the other, so a binding must not leak
        // across.
        EXPECT_EQ(Script::CreateActorScript("Battle.Skill.Sword.block_up"), nullptr);
        EXPECT_EQ(Script::CreateActorStateScript("Battle.Player.Axe.actor"), nullptr);
    }
    // The scoped registrations are gone again.
    EXPECT_EQ(Script::IsRegistered(Script::Table::State, "Battle.Skill.Sword.block_up"), stateBefore);
    EXPECT_EQ(Script::IsRegistered(Script::Table::Actor, "Battle.Player.Axe.actor"), actorBefore);
}

TEST(ScriptFactory, RefusesToRegisterANameItDoesNotList) {
    // The first name is in no state table row; the second is listed, but as a state and not as an
    // actor. The null below shows that a refused registration leaves no binding behind.
    EXPECT_FALSE(Script::RegisterActorStateScript<FactoryState>("Battle.Monster.Sword.idle_tutorial_4"));
    EXPECT_FALSE(Script::RegisterActorScript<FactoryActor>("Battle.Player.Sword.idle"));
    EXPECT_EQ(Script::CreateActorStateScript("Battle.Monster.Sword.idle_tutorial_4"), nullptr);
}

} // namespace
} // namespace qorn::test
