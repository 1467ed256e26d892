/*
 * Computes the numbers of passive abilities by one set of formulas for server and client actors
 * alike. PassiveSkill finds the learned ability on the actor and hands its level and grade to
 * Ability::GetAbility, whose overloads here lead to the same template. Level and grade travel as
 * arguments, so a caller can also ask for values the actor has not reached.
 */
#include "battle/Ability.h"

#include "battle/ClientActor.h"
#include "battle/ServerActor.h"

#include <cmath>

namespace qorn {

namespace Battle {

namespace {

// Turns the -1 of an unlearned ability into 0, so that a missing partner adds nothing instead of
// lowering the sum in 101 and 200.
template <class A>
double OtherGrade(const A& actor, int id) {
    const int grade = actor.GetAbilityGrade(id);
    return grade < 0 ? 0.0 : grade;
}

int MaxHp(const ServerActor& actor) {
    return actor.maxHp();
}
int MaxHp(const ClientActor& actor) {
    return actor.maxHp;
}

// One table for both battle sides.
template <class A>
AbilityValues Values(const A* actor, int id, int level, int grade) {
    if (!actor)
        return {};
    const double L = level;
    const double G = grade;
    // Grade 10 gives exactly 1, so the factors of q below can be read as the values at grade 10:
    // 501 then gives 70 and 90.
    const double q = (G + 5.0) / 15.0;
    switch (id) {
    case 100:
        return {0.5, 4.0 * L + 50.0, 5.0 * G + 25.0};
    case 101:
        // With grade 5 here and grade 3 in 200 the second value is (3 + 5) * 2 + 5 = 21.
        return {G + 5.0, std::floor((OtherGrade(*actor, 200) + G) * 2.0 + 5.0)};
    case 200:
        return {G + 5.0, std::floor((OtherGrade(*actor, 101) + G) * 2.0 + 5.0)};
    case 201:
        // The written zero makes the size 3; index 2 of a pair reads as 0 too, so only size()
        // tells them apart.
        return {G + 5.0, q * 60.0, 0.0};
    case 300: {
        const float share = static_cast<float>(actor->attackPower()) * 0.1f;
        return {G + 3.0, 2.0 * L + static_cast<double>(share)};
    }
    case 301:
        return {(G - 1.0) * -10.0 + 100.0, 3.0 * L, G + 5.0};
    case 302:
        return {10.0 * G, 3.0 * L, G + 5.0};
    case 400:
        return {10.0 * G + 30.0, 50.0 * L + 250.0};
    case 500:
        return {q * 500.0, q * 2500.0};
    case 501:
        return {q * -30.0 + 100.0, q * 90.0, 0.0};
    case 503:
        // MaxHp / 10 is an integer division and drops the remainder first: 1239 hp at grade 5
        // gives 10 * 123 / 15 = 82.
        return {5.0 * G + 50.0, std::floor((G + 5.0) * static_cast<double>(MaxHp(*actor) / 10) / 15.0)};
    case 504:
    case 505:
    case 506:
        return {q * -10.0 + 20.0, q * 50.0, 0.0};
    case 600:
    case 601:
    case 602:
    case 603:
        return {q * 60.0, q * 90.0, 0.0};
    case 700:
    case 701:
    case 702:
    case 703:
        return {(G + 3.0) * 12.0 * 0.125, L};
    case 800:
        return {(G + 3.0) * 0.125 * 12.0, (L + 5.0) / 40.0 * 75.0, 0.0};
    case 801:
        return {(G + 3.0) * 0.125 * 12.0, L, 0.0};
    case 802:
        // Here the division is in floating point and only the end result is rounded down: 1000 hp
        // at level 5 gives 16.67, so 16.
        return {G + 5.0, std::floor((L + 15.0) / 40.0 * (static_cast<double>(MaxHp(*actor)) / 3.0 / 10.0))};
    default:
        return {};
    }
}

} // namespace

AbilityValues Ability::GetAbility(const ServerActor* actor, int id, int level, int grade) {
    return Values(actor, id, level, grade);
}

AbilityValues Ability::GetAbility(const ClientActor* actor, int id, int level, int grade) {
    return Values(actor, id, level, grade);
}

} // namespace Battle

bool PassiveSkill::IsExist(const ServerActor& actor, int id) {
    return actor.GetAbility(id) != nullptr;
}

int PassiveSkill::GetLevel(const ServerActor& actor, int id) {
    return actor.GetAbilityLevel(id);
}

int PassiveSkill::GetGrade(const ServerActor& actor, int id) {
    return actor.GetAbilityGrade(id);
}

Battle::AbilityValues PassiveSkill::GetAbilityStats(const ServerActor& actor, int id) {
    const AbilityStats* stats = actor.GetAbility(id);
    if (!stats)
        return {};
    return Battle::Ability::GetAbility(&actor, id, stats->level, stats->grade);
}

bool PassiveSkill::IsExist(const ClientActor& actor, int id) {
    return actor.GetAbility(id) != nullptr;
}

int PassiveSkill::GetLevel(const ClientActor& actor, int id) {
    return actor.GetAbilityLevel(id);
}

int PassiveSkill::GetGrade(const ClientActor& actor, int id) {
    return actor.GetAbilityGrade(id);
}

Battle::AbilityValues PassiveSkill::GetAbilityStats(const ClientActor& actor, int id) {
    const AbilityStats* stats = actor.GetAbility(id);
    if (!stats)
        return {};
    return Battle::Ability::GetAbility(&actor, id, stats->level, stats->grade);
}

// Only the ability asked for is raised; for 101 and 200 the partner's grade is still the one the
// actor holds now.
Battle::AbilityValues PassiveSkill::GetAbilityStats(const ClientActor& actor, int id, int level, int grade,
                                                    int increaseLevel, int increaseGrade) {
    return Battle::Ability::GetAbility(&actor, id, level + increaseLevel, grade + increaseGrade);
}

} // namespace qorn
