/*
 * Resolves a duel's open options against the loaded tables, builds a local battle of one player
 * and one monster, and advances it in fixed steps until the battle reports its end or the time
 * limit is reached. The battle's finish callback sets the flag and winner that Step and Result
 * read. RunDuels repeats this over a repeatable sequence of monsters, weapons and seeds and
 * tallies the outcomes, so a series can be split and its parts added up. The content tables have
 * to be in place before a duel is built, because the constructor reads GameData's current
 * instance.
 */
#include "stages/ArenaDuel.h"
#include "stages/Colosseum.h"
#include "stages/ScriptedFighter.h"

#include "ai/AiTables.h"
#include "battle/ServerActor.h"
#include "battle/SkillInfo.h"
#include "data/GameData.h"
#include "foundation/GlobalValues.h"
#include "foundation/ResourceSystem.h"
#include "state/CreateSystem.h"
#include "state/ItemInfo.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qorn {

ArenaDuelOptions ResolveArenaOptions(const ArenaDuelOptions& options) {
    const GameData& data = GameData::instance();
    ArenaDuelOptions resolved = options;
    // With an empty monster table the id stays 0 and the lookup below decides, as it does for an
    // unknown id given by the caller.
    if (resolved.monsterId == 0 && data.monsterDatas.begin() != data.monsterDatas.end())
        resolved.monsterId = data.monsterDatas.begin()->second->id;
    const MonsterDataPtr monster = data.GetMonsterData(resolved.monsterId);
    if (!monster)
        throw std::runtime_error("no monster record " + std::to_string(resolved.monsterId));
    if (resolved.avatarId == 0) {
        const std::vector<int32_t> avatars = data.GetAvatarIdList();
        if (!avatars.empty())
            resolved.avatarId = avatars.front();
    }
    // An empty avatar list leaves the id at 0, so this check covers that case too.
    if (!data.GetAvatarData(resolved.avatarId))
        throw std::runtime_error("no avatar record " + std::to_string(resolved.avatarId));
    if (!data.GetWeaponData(data.GetWeaponId(resolved.weaponType, resolved.weaponIdIndex)))
        throw std::runtime_error("no weapon record for that weapon kind");
    // The monster has to be known by now, because its level fills in for a player level of 0 or
    // less. Against a level 12 monster the player becomes level 12; a monster whose own level is 0
    // or less gives level 1.
    if (resolved.playerLevel <= 0)
        resolved.playerLevel = monster->level > 0 ? monster->level : 1;
    return resolved;
}

// The values are matched by position, so their order has to follow the fields of ColosseumPlayer.
ColosseumPlayer ArenaPlayerSide(const ArenaDuelOptions& options) {
    return {options.playerLevel, options.avatarId,    options.addHp,
            options.addAttack,   options.weaponType,  options.weaponIdIndex,
            options.weaponGrade, options.weaponLevel, options.weaponEnhance};
}

ArenaDuel::ArenaDuel(const ArenaDuelOptions& options, std::shared_ptr<PresentationSide> presentation)
    : options_(ResolveArenaOptions(options)) {
    const MonsterDataPtr monster = GameData::instance().GetMonsterData(options_.monsterId);
    ColosseumArmors armors;
    const ColosseumLoadout kit = BuildColosseumLoadout(ArenaPlayerSide(options_), armors);

    game_ = std::make_unique<LocalGame>(std::move(presentation), eventBus_);
    game_->Initialize(GameMode::PVE);
    // Seeding comes before the actors are made and the battle starts, so that the simulator's
    // draws from here on repeat for the same seed.
    game_->serverSimulator->SeedRandom(options.seed);
    if (!game_->CreatePlayer(TeamType::Red, options_.playerLevel, kit.weapon->id, options_.avatarId,
                             kit.stats, kit.skills, kit.abilities, {}))
        throw std::runtime_error("the arena's player could not be made");
    if (!game_->CreateMonster(TeamType::Blue, monster))
        throw std::runtime_error("the arena's monster could not be made");
    // The player is addressed as actor 0 and the monster as actor 1, here and again in Step and
    // Result.
    const std::shared_ptr<ServerActor> player = game_->GetServerActor(0);
    player->isPlayer = true;
    player->AddRagePoint(GlobalValues::rageMax);
    // The callback is set before the battle starts, so that an early end is not missed. It keeps
    // this object's address, which stays valid because a duel can be neither copied nor moved. A
    // null result still ends the duel, with no winner.
    game_->onFinishBattle = [this](const std::shared_ptr<BattleResult>& result) {
        finished_ = true;
        winner_ = result ? result->winningTeam : TeamType::None;
    };
    game_->OnEnable();
    game_->SetupTarget();
    game_->ReadyBattle();
    game_->StartBattle();
}

// Pairs with OnEnable in the constructor, whose own throws all come before that call. The event
// bus is declared before the game and therefore outlives it.
ArenaDuel::~ArenaDuel() {
    if (game_)
        game_->OnDisable();
}

void ArenaDuel::PlayFighter(ServerActor& player, const ServerActor& monster) {
    fighter_.Play(*game_->serverSimulator, player, monster);
}

bool ArenaDuel::Step() {
    // Once the duel is over, further calls change nothing, so the result stays as it was.
    if (finished_ || time_ >= options_.timeLimit)
        return false;
    // The scripted player acts before the update of the same step, and only while both actors
    // exist and the battle is in play.
    if (options_.player == ArenaPlayer::Fighter) {
        const std::shared_ptr<ServerActor> player = game_->GetServerActor(0);
        const std::shared_ptr<ServerActor> monster = game_->GetServerActor(1);
        if (player && monster && game_->serverSimulator->isPlayBattle)
            PlayFighter(*player, *monster);
    }
    game_->Update(options_.stepTime);
    ++frames_;
    // Time is computed from the frame count instead of being summed, so rounding errors do not
    // pile up: 600 frames of 1/60 s give 10 s.
    time_ = static_cast<float>(static_cast<double>(frames_) * options_.stepTime);
    return !finished_ && time_ < options_.timeLimit;
}

ArenaDuelResult ArenaDuel::Run() {
    // The loop relies on a positive stepTime: each step then brings time_ closer to the limit,
    // even if neither side falls.
    while (Step()) {
    }
    return Result();
}

// Can also be asked for in the middle of a duel. A missing actor leaves its hit points at 0/0.
ArenaDuelResult ArenaDuel::Result() const {
    ArenaDuelResult result;
    result.finished = finished_;
    result.winner = winner_;
    result.time = time_;
    result.frames = frames_;
    if (const std::shared_ptr<ServerActor> player = game_->GetServerActor(0)) {
        result.playerHp = player->hp();
        result.playerMaxHp = player->maxHp();
    }
    if (const std::shared_ptr<ServerActor> monster = game_->GetServerActor(1)) {
        result.monsterHp = monster->hp();
        result.monsterMaxHp = monster->maxHp();
    }
    return result;
}

std::string FormatDuel(const ArenaDuelResult& result) {
    const char* winner = result.winner == TeamType::Red    ? "Red"
                         : result.winner == TeamType::Blue ? "Blue"
                                                           : "None";
    char line[256];
    std::snprintf(line, sizeof line, "winner=%s time=%.2f frames=%ld player_hp=%d/%d monster_hp=%d/%d",
                  winner, static_cast<double>(result.time), result.frames, result.playerHp,
                  result.playerMaxHp, result.monsterHp, result.monsterMaxHp);
    return line;
}

ArenaSummary RunDuels(const ArenaDuelOptions& options, int count, const DuelRunner& run) {
    return RunDuels(options, count, 0, 1, run);
}

ArenaSummary RunDuels(const ArenaDuelOptions& options, int count, int first, int stride,
                      const DuelRunner& run) {
    // A stride of 0 would keep the loop below on the same index for good, and a negative one would
    // walk away from count.
    if (stride < 1)
        throw std::invalid_argument("a series' stride is 1 or more");
    constexpr std::array<WeaponType, 4> kWeapons = {WeaponType::Sword, WeaponType::OnehandSword,
                                                    WeaponType::Axe, WeaponType::Polearm};
    std::vector<int> monsters;
    if (options.monsterId != 0) {
        monsters.push_back(options.monsterId);
    } else {
        for (const auto& entry : GameData::instance().monsterDatas)
            monsters.push_back(entry.first);
    }
    std::vector<WeaponType> weapons;
    if (options.weaponType != WeaponType::None)
        weapons.push_back(options.weaponType);
    else
        weapons.assign(kWeapons.begin(), kWeapons.end());
    // Keeps the remainder by monsters.size() below from dividing by zero.
    if (monsters.empty())
        throw std::runtime_error("the pack holds no monster");

    ArenaSummary summary;
    for (int i = first; i < count; i += stride) {
        ArenaDuelOptions duelOptions = options;
        const std::size_t pair = static_cast<std::size_t>(i);
        // Seed and pairing depend on the index alone, so a duel comes out the same whichever part
        // of a split series runs it.
        duelOptions.seed = options.seed + static_cast<std::uint64_t>(i);
        // The monster changes with each index and the weapon after a full round of monsters. With
        // 3 monsters and 4 weapons, index 7 takes monster 7 % 3 = 1 and weapon 7 / 3 = 2, the Axe;
        // from index 12 the pairings repeat under new seeds.
        duelOptions.monsterId = monsters[pair % monsters.size()];
        duelOptions.weaponType = weapons[(pair / monsters.size()) % weapons.size()];
        const ArenaDuelResult result = run ? run(duelOptions) : ArenaDuel(duelOptions).Run();
        ++summary.duels;
        summary.frames += result.frames;
        // A stuck duel still counts in duels and frames but in no winner column, so finished
        // equals red + blue + none.
        if (!result.finished) {
            ++summary.stuck;
            continue;
        }
        ++summary.finished;
        if (result.winner == TeamType::Red)
            ++summary.red;
        else if (result.winner == TeamType::Blue)
            ++summary.blue;
        else
            ++summary.none;
    }
    return summary;
}

// A counter added to ArenaSummary has to be added here as well, or the sum of a split series would
// lose it.
ArenaSummary& operator+=(ArenaSummary& total, const ArenaSummary& part) {
    total.duels += part.duels;
    total.finished += part.finished;
    total.stuck += part.stuck;
    total.red += part.red;
    total.blue += part.blue;
    total.none += part.none;
    total.frames += part.frames;
    return total;
}

std::string FormatSummary(const ArenaSummary& summary) {
    char line[256];
    std::snprintf(line, sizeof line, "duels=%d finished=%d stuck=%d red=%d blue=%d none=%d frames=%ld",
                  summary.duels, summary.finished, summary.stuck, summary.red, summary.blue, summary.none,
                  summary.frames);
    return line;
}

// Both sets of tables are loaded aside and swapped in only after both succeeded, so a failure
// leaves the current content in place.
bool LoadArenaContent(const std::filesystem::path& root, std::string& error) {
    auto data = std::make_shared<GameData>();
    if (!data->Initialize([&](std::string_view name) { return ResourceSystem::ReadCSV(root, name); })) {
        error = data->GetFirstError()->ToString();
        return false;
    }
    std::vector<Battle::AiTables::LoadError> errors;
    std::shared_ptr<const Battle::AiTables> tables = Battle::AiTables::Load(root, errors);
    // Tables that loaded with even one error are rejected.
    if (!tables || !errors.empty()) {
        error = errors.empty() ? std::string("the monster AI's tables could not be read")
                               : errors.front().file + ": " + errors.front().error.ToString();
        return false;
    }
    ResourceSystem::SetContentRoot(root);
    GameData::ReplaceInstance(std::move(data));
    Battle::AiTables::Replace(std::move(tables));
    return true;
}

} // namespace qorn
