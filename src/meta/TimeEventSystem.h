#pragma once

#include "data/DateTime.h"
#include "foundation/MonoSingleton.h"

namespace qorn {

// The clock of the meta game. Once play has started it hands the local time, read once per frame, to the
// timed systems in a fixed order: the ranking season, stamina, missions, the flat passes, the free reward
// and the time-window rewards. A soft restart lets each of them drop its loaded state.
class TimeEventSystem : public Util::MonoSingleton<TimeEventSystem> {
public:
    // Starts the timers; starting them again changes nothing.
    void Init() { is_init_ = true; }
    // Stops the timers without resetting the systems.
    void UnInit() { is_init_ = false; }
    // The soft restart: every timed system drops its loaded state, whether the timers ran or not.
    void ResetInfo() override;

    void Update() override;
    // One frame of the timers at the given local time (the per-frame step reads the clock).
    void Tick(DateTime now);

    bool isInit() const { return is_init_; }
    bool refreshSeason() const { return refresh_season_; }

private:
    void UpdateRanking(DateTime now);
    static void UpdateFlatPasses(DateTime now);

    bool is_init_ = false;
    bool refresh_season_ = false;
};

} // namespace qorn
