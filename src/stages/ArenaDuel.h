#pragma once

// The test arena's duel, run without a scene: the arena's player (the test arena's kit, level, avatar
// and full rage) against one monster of the pack, stepped at 60 steps a second until one side falls or
// the time limit passes. The benchmarks and HUD tests drive it; a desktop view can hand it a
// presentation side of its own. The "arena" command runs the test arena's scene (ColosseumDuel).

#include "battle/LocalGame.h"
#include "battle/PresentationSide.h"
#include "data/Enums.h"
#include "stages/Colosseum.h"
#include "stages/ScriptedFighter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace qorn {

// Who holds the player's slots: "idle" stands still; "fighter" guards the mirrored feint, counters
// after a parry and attacks while its opponent is idle, through the HUD's skill requests.
enum class ArenaPlayer : std::uint8_t { Idle, Fighter };

struct ArenaDuelOptions {
    std::uint64_t seed = 1;
    WeaponType weaponType = WeaponType::Sword;
    int monsterId = 0; // 0: the first monster of the pack
    ArenaPlayer player = ArenaPlayer::Idle;
    float timeLimit = 600.0f; // simulated seconds before the duel counts as stuck
    float stepTime = 1.0f / 60.0f;
    int playerLevel = 0; // 0: the monster's level, so that every pairing can be fought to its end
    int avatarId = 0;    // 0: the first avatar of the pack
    int weaponIdIndex = 0;
    int weaponGrade = 1, weaponLevel = 1, weaponEnhance = 1;
    int addHp = 0, addAttack = 0;
};

struct ArenaDuelResult {
    bool finished = false; // a side fell before the time limit
    TeamType winner = TeamType::None;
    float time = 0.0f; // simulated seconds
    long frames = 0;
    int playerHp = 0, playerMaxHp = 0;
    int monsterHp = 0, monsterMaxHp = 0;
};

// The options with the open choices made (monster 0: the first of the pack; avatar 0: the first;
// player level 0: the monster's); throws std::runtime_error when the monster, avatar or weapon has no
// record.
ArenaDuelOptions ResolveArenaOptions(const ArenaDuelOptions& options);
// The test arena's player side of the options.
ColosseumPlayer ArenaPlayerSide(const ArenaDuelOptions& options);

class ArenaDuel {
public:
    // Builds the duel from the current design tables; throws std::runtime_error when the weapon kind,
    // avatar or monster has no record.
    explicit ArenaDuel(const ArenaDuelOptions& options,
                       std::shared_ptr<PresentationSide> presentation = nullptr);
    ArenaDuel(const ArenaDuel&) = delete;
    ArenaDuel& operator=(const ArenaDuel&) = delete;
    ~ArenaDuel();

    // One step of both sides and of the scripted player; false once the duel has ended.
    bool Step();
    ArenaDuelResult Run();
    ArenaDuelResult Result() const;

    LocalGame& game() { return *game_; }

private:
    void PlayFighter(ServerActor& player, const ServerActor& monster);

    ArenaDuelOptions options_;
    engine::EventBus eventBus_;
    std::unique_ptr<LocalGame> game_;
    ScriptedFighter fighter_{eventBus_};
    bool finished_ = false;
    TeamType winner_ = TeamType::None;
    long frames_ = 0;
    float time_ = 0.0f;
};

// The one line of a duel: "winner=<Red|Blue|None> time=<seconds> frames=<n> player_hp=<hp>/<max>
// monster_hp=<hp>/<max>".
std::string FormatDuel(const ArenaDuelResult& result);

// A series of duels: duel i takes the seed + i and, when the options leave the monster (0) or the weapon
// kind (None) open, the i-th combination of every monster of the pack and every weapon kind.
struct ArenaSummary {
    int duels = 0, finished = 0, stuck = 0, red = 0, blue = 0, none = 0;
    long frames = 0;
    friend bool operator==(const ArenaSummary&, const ArenaSummary&) = default;
};
// Each duel is run by `run` (the scene-less duel when empty).
using DuelRunner = std::function<ArenaDuelResult(const ArenaDuelOptions&)>;
ArenaSummary RunDuels(const ArenaDuelOptions& options, int count, const DuelRunner& run = {});
// The duels first, first + stride, ... below count of the same series (stride 1 or more): the part a
// worker runs. The parts of one stride, added up, are the whole series' summary.
ArenaSummary RunDuels(const ArenaDuelOptions& options, int count, int first, int stride,
                      const DuelRunner& run);
ArenaSummary& operator+=(ArenaSummary& total, const ArenaSummary& part);
// "duels=N finished=F stuck=S red=R blue=B none=Z frames=T".
std::string FormatSummary(const ArenaSummary& summary);

// Makes the design tables and the monster AI's tables of a content root the current ones; false with
// the first fault in error.
bool LoadArenaContent(const std::filesystem::path& root, std::string& error);

} // namespace qorn
