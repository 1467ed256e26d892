#pragma once

#include "data/CharacterStats.h"

namespace qorn {
class ClientActor;
class ServerActor;
} // namespace qorn

namespace qorn::Battle {

// The stat formulas beside the attack roll: the percentages shown for each stat (the same terms the
// roll uses), the PvP and daily-dungeon rescaling, and combat and survival power. (The class name is
// spelled so.)
class Fomula {
public:
    Fomula() = delete;

    static constexpr double a = 10.0;

    static double GetDefenceRate(double defence) { return defence / a + 50.0; }
    static double GetPenetrationRate(double penetration) { return penetration / a; }
    static double GetAccuracyRate(double accuracy) { return accuracy / a + 90.0; }
    static double GetEvasionRate(double evasion) { return evasion / a; }
    static double GetCriticalRate(double critical) { return critical / a + 20.0; }
    static double GetCriticalEvasionRate(double criticalDefence) { return criticalDefence / a; }

    // Rescales the actor's stats for a PvP battle; the stat setters write the base layer.
    static void CalculatePvpStats(ServerActor& actor);
    static void CalculatePvpAIStats(ServerActor& actor) { CalculatePvpStats(actor); }
    static void CalculateDailyDungeonStats(CharacterStats& stats);

    static double BattlePower(const ServerActor& actor);
    static double BattlePowerByStats(double attackPower, double penetration, double accuracy,
                                     double critical);
    static double SurvivalPower(const ServerActor& actor);
    static double SurvivalPowerByStats(double hp, double defence, double evasion, double criticalDefence);

    // The same on a presented actor (the status screens read the hero outside battles).
    static void CalculatePvpStats(ClientActor& actor);
    static void CalculatePvpAIStats(ClientActor& actor) { CalculatePvpStats(actor); }
    static double BattlePower(const ClientActor& actor);
    static double SurvivalPower(const ClientActor& actor);
};

} // namespace qorn::Battle
