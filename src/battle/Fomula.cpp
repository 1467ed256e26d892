/*
 * Squeezes stats toward a common level for PvP and the daily dungeon, and boils stats down to
 * single figures for attacking and surviving strength. The rescaling overwrites the stats it
 * reads, so a second call on the same actor squeezes them again. The power functions only read,
 * and their server and client forms share the same arithmetic, so equal stats rate alike on both
 * sides.
 */
#include "battle/Fomula.h"

#include "battle/ClientActor.h"
#include "battle/ServerActor.h"

#include <cmath>

namespace qorn::Battle {

namespace {

// Keeps a tenth of the value on top of a fixed share, so gaps shrink tenfold: with addend 2691,
// 1000 and 5000 become 2791 and 3191.
int Rescale(double value, double addend) {
    return static_cast<int>(value * 0.1 + addend); // toward zero
}

// Moves the value halfway to twice the addend: with 500, 1000 stays 1000, 400 rises to 700 and
// 3000 falls to 2000.
int Halve(int value, double addend) {
    return static_cast<int>(value * 0.5 + addend);
}

// Every 100 defence multiplies the weight by 1.1; evasion and critical defence count half and need
// 200 for the same step. With all three at 0 the weight is about 1.61, from the 50 in D.
double SurvivalWeight(double defence, double evasion, double criticalDefence) {
    const double D = defence / 10.0 + 50.0;
    const double E = evasion / 10.0;
    const double K = criticalDefence / 10.0;
    return (std::pow(1.1, D / 10.0) * std::pow(1.1, E * 0.5 / 10.0)) * std::pow(1.1, K * 0.5 / 10.0);
}

} // namespace

// Hp and max hp share one addend, so a full actor stays full, but a wounded one changes its ratio:
// 50000 of 100000 becomes 58814 of 63814.
void Fomula::CalculatePvpStats(ServerActor& actor) {
    actor.SetMaxHp(Rescale(actor.maxHp(), 53814.0));
    actor.SetHp(Rescale(actor.hp(), 53814.0));
    actor.SetAttackPower(Rescale(actor.attackPower(), 2691.0));
    actor.SetDefence(Rescale(actor.defence(), 6419.0));
    actor.SetPenetration(Rescale(actor.penetration(), 6419.0));
    actor.SetAccuracy(Rescale(actor.accuracy(), 6419.0));
    actor.SetEvasion(Rescale(actor.evasion(), 6419.0));
    actor.SetCritical(Rescale(actor.critical(), 6419.0));
    actor.SetCriticalDefence(Rescale(actor.criticalDefence(), 6419.0));
}

void Fomula::CalculateDailyDungeonStats(CharacterStats& stats) {
    stats.attackPower = Halve(stats.attackPower, 500.0);
    stats.penetration = Halve(stats.penetration, 1000.0);
    stats.critical = Halve(stats.critical, 1000.0);
    stats.accuracy = Halve(stats.accuracy, 1000.0);
    stats.hp = Halve(stats.hp, 5000.0);
    stats.defence = Halve(stats.defence, 1000.0);
    stats.criticalDefence = Halve(stats.criticalDefence, 1000.0);
    stats.evasion = Halve(stats.evasion, 1000.0);
}

double Fomula::BattlePower(const ServerActor& actor) {
    return BattlePowerByStats(actor.attackPower(), actor.penetration(), actor.accuracy(), actor.critical());
}

// Attack power counts linearly, the rest as powers of 1.1. 1000 attack with the other stats at 0
// gives 1689, since the added 90 and 20 alone make a factor of about 1.689.
double Fomula::BattlePowerByStats(double attackPower, double penetration, double accuracy, double critical) {
    const double P = penetration / 10.0;
    const double A = accuracy / 10.0 + 90.0;
    const double C = critical / 10.0 + 20.0;
    return std::floor(((std::pow(1.1, P / 10.0) * attackPower) * std::pow(1.1, A * 0.5 / 10.0)) *
                      std::pow(1.1, C * 0.5 / 10.0));
}

double Fomula::SurvivalPower(const ServerActor& actor) {
    const double W = SurvivalWeight(actor.defence(), actor.evasion(), actor.criticalDefence());
    return std::floor(W * static_cast<double>(actor.maxHp() / 10));
}

// Takes hp / 3.33 where SurvivalPower takes a tenth of max hp, so the same stats give roughly
// three times the figure here.
double Fomula::SurvivalPowerByStats(double hp, double defence, double evasion, double criticalDefence) {
    return std::floor((hp / 3.33) * SurvivalWeight(defence, evasion, criticalDefence));
}

// The addends must match those of the ServerActor overload, or the two sides of a pair would show
// and use different stats.
void Fomula::CalculatePvpStats(ClientActor& actor) {
    using L = ClientActor::Layer;
    using S = ClientActor::Stat;
    actor.maxHp = Rescale(actor.maxHp, 53814.0);
    actor.hp = Rescale(actor.hp, 53814.0);
    actor.SetStat(L::Base, S::AttackPower, Rescale(actor.attackPower(), 2691.0));
    actor.SetStat(L::Base, S::Defence, Rescale(actor.defence(), 6419.0));
    actor.SetStat(L::Base, S::Penetration, Rescale(actor.penetration(), 6419.0));
    actor.SetStat(L::Base, S::Accuracy, Rescale(actor.accuracy(), 6419.0));
    actor.SetStat(L::Base, S::Evasion, Rescale(actor.evasion(), 6419.0));
    actor.SetStat(L::Base, S::Critical, Rescale(actor.critical(), 6419.0));
    actor.SetStat(L::Base, S::CriticalDefence, Rescale(actor.criticalDefence(), 6419.0));
}

double Fomula::BattlePower(const ClientActor& actor) {
    return BattlePowerByStats(actor.attackPower(), actor.penetration(), actor.accuracy(), actor.critical());
}

double Fomula::SurvivalPower(const ClientActor& actor) {
    const double W = SurvivalWeight(actor.defence(), actor.evasion(), actor.criticalDefence());
    return std::floor(W * static_cast<double>(actor.maxHp / 10));
}

} // namespace qorn::Battle
