#include "BattleFixture.h"

namespace qorn::test {
namespace {

class EffectTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (const char* name : {"shock", "stun", "bleeding", "main"})
            Effect(name);
        // The order of creation gives the ids seen in the notes: the carrier is 0 and the caster
        // is 1, so an attach reads "1>0".
        carrier = MakeActor(simulation, TeamType::Red, 100, true);
        caster = MakeActor(simulation, TeamType::Blue, 100, false);
        carrier->isPlayBattle = true;
        caster->isPlayBattle = true;
        simulation.onAttachEffect = [this](int from, int to, std::string_view key,
                                           const ScriptParams& parameters) {
            notes.push_back("attach " + std::to_string(from) + ">" + std::to_string(to) + " " +
                            std::string(key) + " " + Describe(parameters));
        };
        simulation.onDetachEffect = [this](int id, std::string_view key) {
            notes.push_back("detach " + std::to_string(id) + " " + std::string(key));
        };
        // "shock" lasts as long as its first parameter says; a re-apply restarts it and stacks.
        EffectBehaviour()["shock"].enter = [](TestEffect& effect, const ScriptParams& parameters) {
            effect.effect().durationTime = parameters.ToFloat(0);
        };
        EffectBehaviour()["shock"].reapply = [](TestEffect& effect, const ScriptParams&) {
            effect.effect().elapsedTime = 0.0f;
            ++effect.effect().count;
        };
    }

    ServerSimulator simulation;
    std::shared_ptr<ServerActor> carrier;
    std::shared_ptr<ServerActor> caster;
    std::vector<std::string> notes;
};

TEST_F(EffectTest, AnAttachEntersBeforeListingAndAnnouncesTheCallersList) {
    EffectBehaviour()["stun"].enter = [this](TestEffect& effect, const ScriptParams&) {
        // The checks in this callback count only if it runs, which the "EffectEnter stun" entry in
        // the log below confirms.
        EXPECT_EQ(effect.carrier().FindEffect("stun"), nullptr) << "not listed while it enters";
        EXPECT_EQ(&effect.caster(), caster.get());
        EXPECT_EQ(&effect.carrier(), carrier.get());
    };
    carrier->AttachEffect(*caster, "stun", {ScriptValue(2.5)});
    ASSERT_NE(carrier->FindEffect("stun"), nullptr);
    EXPECT_EQ(carrier->FindEffect("stun")->GetCaster(), caster);
    // The script receives one more value than the caller passed, a trailing 0, while the
    // announcement carries the caller's list unchanged.
    EXPECT_EQ(Log(), (std::vector<std::string>{"EffectEnter stun [" + std::to_string(2.5) + ",0]"}));
    EXPECT_EQ(notes, (std::vector<std::string>{"attach 1>0 stun [" + std::to_string(2.5) + "]"}));
}

TEST_F(EffectTest, ReapplyingKeepsTheFirstEffectAndSkipsTheRefusals) {
    carrier->AttachEffect(*caster, "shock", {ScriptValue(4.0f)});
    ServerEffect* first = carrier->FindEffect("shock");
    // Would refuse a new effect, but the carrier already has "shock", so the second attach is a
    // re-apply and still goes through.
    carrier->invincibleCount = 1;
    carrier->AttachEffect(*caster, "shock", {ScriptValue(9.0f)});
    EXPECT_EQ(carrier->FindEffect("shock"), first);
    // A re-apply does not call enter again, and enter is where "shock" takes its duration, so the
    // 9 is never stored as the duration.
    EXPECT_FLOAT_EQ(first->durationTime, 4.0f) << "the first amounts are kept";
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(carrier->EffectCount(), 1u);
    // Both the attach and the re-apply are announced.
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(EffectTest, RefusedAttachesAnnounceNothing) {
    struct Case {
        const char* name;
        const char* effect;
        std::function<void(ServerActor&)> setup;
    };
    const Case cases[] = {
        {"invincible", "stun",
         [](ServerActor& a) {
             a.invincibleCount = 1;
         }},
        {"debuff while ignoring debuffs", "stun",
         [](ServerActor& a) {
             a.ignoreDebuffCount = 2;
         }},
        {"no record", "no_such_effect",
         [](ServerActor&) {
         }},
        {"dead carrier", "shock",
         [](ServerActor& a) {
             a.SetHp(0);
         }},
    };
    for (const Case& c : cases) {
        // Undoes what the previous row set, so that each refusal has a single cause.
        carrier->invincibleCount = 0;
        carrier->ignoreDebuffCount = 0;
        carrier->SetHp(100);
        c.setup(*carrier);
        carrier->AttachEffect(*caster, c.effect);
        EXPECT_EQ(carrier->FindEffect(c.effect), nullptr) << c.name;
    }
    EXPECT_TRUE(notes.empty());
    carrier->SetHp(100);
    // The same count that refused "stun" above lets "shock" through, because it holds back debuffs
    // only.
    carrier->ignoreDebuffCount = 2;
    carrier->AttachEffect(*caster, "shock", {ScriptValue(1.0f)});
    EXPECT_NE(carrier->FindEffect("shock"), nullptr) << "a buff is attached";
    carrier->SetHp(0);
    carrier->AttachEffect(*caster, "shock");
    EXPECT_EQ(notes.size(), 1u) << "not even re-applied at hp 0";
}

TEST_F(EffectTest, ATimedEffectExpiresInTheStepAfterWhichItsTimeIsPast) {
    carrier->AttachEffect(*caster, "shock", {ScriptValue(0.5f)});
    Log().clear();
    // Steps of 0.25 are exact in binary, so the sum meets the duration of 0.5 exactly and really
    // tests the boundary.
    carrier->Update(0.25f);
    carrier->Update(0.25f); // elapsed 0.5: equal is not enough
    EXPECT_NE(carrier->FindEffect("shock"), nullptr);
    carrier->Update(0.25f);
    EXPECT_EQ(carrier->FindEffect("shock"), nullptr);
    // The third step, at 0.75, brings the exit without another update.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"EffectUpdate shock", "EffectUpdate shock", "EffectExit shock"}));
    EXPECT_EQ(notes.back(), "detach 0 shock");
}

TEST_F(EffectTest, AnEffectWithoutItsScriptIsAttachedAndNeverExpires) {
    // Puts an empty maker in place of the script of "bleeding". It is held in a named variable so
    // that it lasts for the whole test.
    auto scoped = Battle::ScopedScript::Effect("Battle.Effect.bleeding", Battle::Script::EffectScriptMaker());
    carrier->AttachEffect(*caster, "bleeding", {ScriptValue(1)});
    ASSERT_NE(carrier->FindEffect("bleeding"), nullptr);
    EXPECT_EQ(carrier->FindEffect("bleeding")->script, nullptr);
    // With no script there is nothing to set a duration, so even a step of 100 seconds leaves the
    // effect on.
    carrier->Update(100.0f);
    EXPECT_NE(carrier->FindEffect("bleeding"), nullptr);
    carrier->DetachEffect("bleeding");
    EXPECT_EQ(carrier->FindEffect("bleeding"), nullptr);
    // Detaching an effect that is no longer there is allowed and has no effect on the list.
    carrier->DetachEffect("bleeding");
    EXPECT_EQ(notes.back(), "detach 0 bleeding");
}

TEST_F(EffectTest, EffectsChangingTheListWhileItIsWalkedAreSafeAndInOrder) {
    // "stun" detaches itself in its first update and attaches "bleeding", which is updated in the same
    // pass; "main" after it still gets its update exactly once.
    EffectBehaviour()["stun"].update = [](TestEffect& effect, float) {
        // Taken before the detach, since the effect leaves the list there and the carrier is still
        // needed for the attach that follows.
        ServerActor& carrier = effect.carrier();
        carrier.DetachEffect("stun");
        carrier.AttachEffect(carrier, "bleeding");
    };
    // Attached without parameters, "shock" gets no duration from the caller and does not expire in
    // the step below.
    carrier->AttachEffect(*caster, "shock");
    carrier->AttachEffect(*caster, "stun");
    carrier->AttachEffect(*caster, "main");
    Log().clear();
    carrier->Update(0.1f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"EffectUpdate shock", "EffectUpdate stun", "EffectExit stun",
                                               "EffectEnter bleeding []", "EffectUpdate main",
                                               "EffectUpdate bleeding"}));
    std::vector<std::string> names;
    for (const auto& effect : carrier->effectList())
        names.push_back(std::string(effect->name()));
    // A removal keeps the order of the others and a new effect goes to the end, which is why
    // "bleeding" was also updated last.
    EXPECT_EQ(names, (std::vector<std::string>{"shock", "main", "bleeding"}));
}

TEST_F(EffectTest, AnEffectMayDetachItselfWhileItIsReapplied) {
    EffectBehaviour()["stun"].reapply = [](TestEffect& effect, const ScriptParams&) {
        // The running effect has to be kept alive by the code that calls it, because this detach
        // removes it from the carrier's list.
        effect.carrier().DetachEffect("stun");
        effect.effect().count = 7; // still alive while its own call runs
    };
    carrier->AttachEffect(*caster, "stun");
    carrier->AttachEffect(*caster, "stun");
    EXPECT_EQ(carrier->FindEffect("stun"), nullptr);
    // The attach is announced after the script's re-apply returns, so it follows the detach made
    // inside that call.
    EXPECT_EQ(notes.back(), "attach 1>0 stun []");
}

TEST_F(EffectTest, AnExitThatDetachesItselfOrOthersExitsEachEffectOnce) {
    EffectBehaviour()["stun"].exit = [](TestEffect& effect) {
        // The effect is already on its way out, so this call must do nothing; a second exit would
        // call this function again without end.
        effect.carrier().DetachEffect("stun");
        effect.carrier().DetachEffect("shock");
    };
    carrier->AttachEffect(*caster, "stun");
    carrier->AttachEffect(*caster, "shock");
    Log().clear();
    carrier->DetachEffect("stun");
    // The log entry for "stun" is written before its callback runs, so it comes ahead of the
    // "shock" exit that the callback causes.
    EXPECT_EQ(Log(), (std::vector<std::string>{"EffectExit stun", "EffectExit shock"}));
    EXPECT_EQ(carrier->EffectCount(), 0u);

    carrier->AttachEffect(*caster, "stun");
    carrier->AttachEffect(*caster, "shock");
    Log().clear();
    // Here the exit of "stun" removes "shock" while the whole list is being cleared, and "shock"
    // must not be exited a second time.
    carrier->DetachEffectAll();
    EXPECT_EQ(Log(), (std::vector<std::string>{"EffectExit stun", "EffectExit shock"}));
    EXPECT_EQ(carrier->EffectCount(), 0u);
}

TEST_F(EffectTest, AtTheEndOfABattleSurvivorsKeepTheirOwnEffectsAndTheFallenLoseAll) {
    carrier->AttachEffect(*carrier, "shock");
    carrier->AttachEffect(*caster, "stun");
    carrier->AttachEffect(*caster, "bleeding");
    caster->AttachEffect(*caster, "main");
    caster->AttachEffect(*carrier, "stun");
    // Set only after the attaches, because a carrier at hp 0 refuses them.
    caster->SetHp(0);
    notes.clear();
    Log().clear();
    carrier->FinishBattle();
    caster->FinishBattle();
    // Only the survivor's detaches appear here. The fallen actor's effects do exit, as the log
    // below shows, but are not announced.
    EXPECT_EQ(notes, (std::vector<std::string>{"detach 0 bleeding", "detach 0 stun"}))
        << "last attached first";
    EXPECT_EQ(carrier->EffectCount(), 1u);
    EXPECT_NE(carrier->FindEffect("shock"), nullptr);
    EXPECT_EQ(caster->EffectCount(), 0u);
    // The two actors differ in order as well: the survivor drops "bleeding" before "stun", the
    // last attached first, while the fallen one drops "main" before "stun", the first attached
    // first.
    EXPECT_EQ(Log(), (std::vector<std::string>{"EffectExit bleeding", "EffectExit stun", "EffectExit main",
                                               "EffectExit stun"}));
}

} // namespace
} // namespace qorn::test
