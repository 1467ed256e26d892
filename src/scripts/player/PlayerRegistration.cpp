/*
 * Registers the player's scripts under names built from weapon row and state key, and lists the
 * clips those scripts play. RegisterPlayerScripts walks the weapon rows and stores one factory per
 * name; a factory builds a new script object over its row. The factories hold references to the
 * rows and recoil directions, which works because both tables have static storage.
 */
#include "scripts/player/ActorOps.h"
#include "scripts/player/PlayerActor.h"
#include "scripts/player/PlayerScripts.h"
#include "scripts/player/PlayerStates.h"

#include <memory>

namespace qorn::Battle::Player {

// The name part is row.name, not row.flag: the one-handed row gives
// "Battle.Player.OnehandSword.idle".
std::string ClassName(const WeaponRow& row, std::string_view key) {
    std::string name = "Battle.Player.";
    name += row.name;
    name += '.';
    name += key;
    return name;
}

std::vector<std::string> ClipNames(const WeaponRow& row) {
    std::vector<std::string> clips;
    for (std::string_view clip : Names::kIdleClips)
        clips.emplace_back(clip);
    for (std::string_view clip : Names::kTransitionClips)
        clips.emplace_back(clip);
    // A clip field added to WeaponRow has to be added here by hand, or the list misses it. One row
    // yields 25 names: 3 idle, 6 transition, these 10 and 6 recoil clips.
    for (std::string_view clip :
         {row.runLoopClip, row.strikeClip, row.readyClip, row.sheatheClip, row.runClip, row.standClip,
          row.standAltClip, row.knockbackClip, row.stunClip, row.deathClip}) {
        clips.emplace_back(clip);
    }
    for (const RecoilDirection& direction : kRecoilDirections) {
        for (std::string_view key : {direction.loopKey, direction.endKey}) {
            std::string clip(row.recoilClipPrefix);
            clip += key;
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

namespace {

// T must be constructible from the row alone; the recoil states also need a direction and are
// therefore registered separately below.
template <class T>
void RegisterState(const WeaponRow& row, std::string_view key) {
    Script::RegisterActorStateScript(ClassName(row, key),
                                     [&row] { return std::unique_ptr<ActorStateScript>(new T(row)); });
}

} // namespace

void RegisterPlayerScripts() {
    // The loop variable must stay a reference: the factories capture it and run after the loop, so
    // a copy would be gone by then. Each row makes 17 registrations, one actor and 16 states.
    for (const WeaponRow& row : kWeaponRows) {
        Script::RegisterActorScript(ClassName(row, "actor"),
                                    [&row] { return std::unique_ptr<ActorScript>(new PlayerActor(row)); });
        RegisterState<PlayerIdle>(row, "idle");
        RegisterState<PlayerCharge>(row, "charge");
        RegisterState<PlayerChargeEnd>(row, "charge_end");
        RegisterState<PlayerReady>(row, "ready");
        RegisterState<PlayerSheathe>(row, "sheathe");
        RegisterState<PlayerRun>(row, "run");
        RegisterState<PlayerNonBattleIdle>(row, "nonbattle_idle");
        RegisterState<PlayerKnockback>(row, "knockback");
        RegisterState<PlayerStun>(row, "stun");
        RegisterState<PlayerDeath>(row, "death");
        for (const RecoilDirection& direction : kRecoilDirections) {
            Script::RegisterActorStateScript(ClassName(row, direction.loopKey), [&row, &direction] {
                return std::unique_ptr<ActorStateScript>(new PlayerRecoilLoop(row, direction));
            });
            Script::RegisterActorStateScript(ClassName(row, direction.endKey), [&row, &direction] {
                return std::unique_ptr<ActorStateScript>(new PlayerRecoilEnd(row, direction));
            });
        }
    }
}

} // namespace qorn::Battle::Player
