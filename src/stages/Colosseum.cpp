/*
 * Fights a single duel from values set on the stage object, with the player's levels and grades
 * read from saved preferences. Setup turns those values into a kit, creates the player and then
 * the monster in localGame, and connects the client and server sides of each to the HUD. Placement
 * comes last because the player's position is worked out from the monster's, and one coroutine,
 * the appearance or the battle event, then takes over. Update only advances localGame by the
 * frame's time. The registration at the end lets scene data fill the same fields, which must hold
 * their final values before Start runs.
 */
#include "stages/Colosseum.h"

#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "engine/base/Preferences.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/text/Localization.h"
#include "flow/GameTime.h"
#include "stages/DungeonRoom.h"
#include "stages/GameSettings.h"
#include "stages/PlayerCamera.h"
#include "state/CreateSystem.h"
#include "ui/UISystem.h"

#include <exception>
#include <string_view>

namespace qorn {

namespace {

int Preference(const std::string& key) {
    return engine::Preferences::Main().GetInt(key, 1);
}

} // namespace

// Skill 12 gives "colosseum_skill_12". Whatever stores a level for the arena has to build its key
// the same way, or the loadout falls back to 1.
std::string ColosseumSkillKey(int skillId) {
    return "colosseum_skill_" + std::to_string(skillId);
}

std::string ColosseumArmorKey(ArmorType type, std::string_view figure) {
    return "colosseum_armor_" + std::string(EnumName(type)) + "_" + std::string(figure);
}

// The figure comes before the id here, as in "colosseum_ability_level_7", while the armour key
// puts its figure last.
std::string ColosseumAbilityKey(std::string_view figure, int abilityId) {
    return "colosseum_ability_" + std::string(figure) + "_" + std::to_string(abilityId);
}

// The armour array is both input and output: ids already in the records are kept, while type,
// grade, level and enhance are overwritten in place. The records are shared pointers, so other
// holders of the same records see the change.
ColosseumLoadout BuildColosseumLoadout(const ColosseumPlayer& player, ColosseumArmors& armors) {
    const GameData& data = GameData::instance();
    ColosseumLoadout kit;
    for (const SkillDataPtr& skill : data.GetSkillList(player.weaponType))
        kit.skills.push_back(
            std::make_shared<SkillInfo>(skill->id, Preference(ColosseumSkillKey(skill->id))));

    kit.weapon = std::make_shared<WeaponInfo>();
    kit.weapon->id = data.GetWeaponId(player.weaponType, player.weaponIdIndex);
    kit.weapon->type = player.weaponType;
    kit.weapon->grade = player.weaponGrade;
    kit.weapon->level = player.weaponLevel;
    kit.weapon->enhance = player.weaponEnhance;

    for (int i = 0; i < kColosseumArmorSlots; ++i) {
        ArmorInfoPtr& armor = armors[static_cast<std::size_t>(i)];
        // An empty slot gets its record here because the lines below dereference it and the stats
        // are calculated from the whole array.
        if (!armor)
            armor = std::make_shared<ArmorInfo>();
        // The slot number is the enum value itself, so the order of ArmorType decides which slot
        // holds which kind. The preference keys use the enum's name instead.
        const auto type = static_cast<ArmorType>(i);
        armor->type = type;
        armor->grade = Preference(ColosseumArmorKey(type, "grade"));
        armor->level = Preference(ColosseumArmorKey(type, "level"));
        armor->enhance = Preference(ColosseumArmorKey(type, "enhance"));
    }

    kit.avatar = std::make_shared<AvatarInfo>();
    kit.avatar->id = player.avatarId;
    kit.avatar->grade = 1;
    kit.avatar->level = 1;

    // An ability for which no record can be made is left out, so the list may be shorter than the
    // table. The level is passed before the grade.
    for (const AbilityDataPtr& ability : data.GetAbilityDataList())
        if (AbilityInfoPtr info = CreateSystem::CreateAbility(
                ability->id, 0, Preference(ColosseumAbilityKey("level", ability->id)),
                Preference(ColosseumAbilityKey("grade", ability->id))))
            kit.abilities.push_back(std::move(info));

    // Weapon, avatar and armour go into the calculation, so their fields must be filled by now.
    // The extras are added to the finished figures: a calculated 500 hp with addHp 100 ends as
    // 600.
    kit.stats = data.CalculateStats(player.playerLevel, kit.weapon.get(), kit.avatar.get(), armors);
    kit.stats.hp += player.addHp;
    kit.stats.attackPower += player.addAttack;
    return kit;
}

// Each slot gets a record at construction because the "armors" field reader writes ids through
// these pointers without checking them.
Colosseum::Colosseum()
    : abilityStats(std::make_shared<AbilityInfo>()) {
    for (ArmorInfoPtr& armor : armors)
        armor = std::make_shared<ArmorInfo>();
}

Colosseum::~Colosseum() = default;

void Colosseum::Awake() {
    GameSettings::instance().Apply();
}

void Colosseum::Update() {
    // No back-key handler in the test arena: only the battle's tick.
    localGame->Update(GameTime::deltaTime());
}

void Colosseum::Start() {
    try {
        Setup();
    } catch (const std::exception&) {
        // The arena stays as far as it got.
    }
}

// Each step uses what earlier ones made: the kit before the player, both actors before the HUD,
// the monster's placement before PlaceFacing, and the targets only once both stand in place.
void Colosseum::Setup() {
    dungeonRoom = engine::FindObjectOfType<DungeonRoom>();

    const ColosseumPlayer player{playerLevel,   avatarId,    addHp,       addAttack,    weaponType,
                                 weaponIdIndex, weaponGrade, weaponLevel, weaponEnhance};
    // This also updates the stage's own armour records, since the member array is handed over by
    // reference.
    const ColosseumLoadout kit = BuildColosseumLoadout(player, armors);

    const std::shared_ptr<PresentedActor> actor =
        localGame->CreatePlayer(TeamType::Red, playerLevel, kit.weapon->id, avatarId, kit.stats, kit.skills,
                                kit.abilities, {}, isBot);
    // Without a player there is no duel, so camera, monster, HUD and coroutines are all skipped.
    if (!actor)
        return;
    actor->SetTag("Player");
    // One remote id finds both halves of the actor: the presented one and the one the simulation
    // works with.
    const int playerId = actor->GetRemoteId();
    clientPlayer = presentation->FindActor(playerId);
    serverPlayer = localGame->GetServerActor(playerId);
    if (serverPlayer && clientPlayer)
        serverPlayer->isPlayer = clientPlayer->isPlayer();
    // Both halves receive the same starting rage so that the shown value and the simulated one
    // begin equal.
    if (clientPlayer)
        clientPlayer->AddRagePoint(kStartRage);
    if (serverPlayer)
        serverPlayer->AddRagePoint(kStartRage);

    SpawnPlayerCamera(static_cast<int>(CameraViewType::Default));

    monsterData = GameData::instance().GetMonsterData(monsterId);
    const std::shared_ptr<PresentedActor> enemy = localGame->CreateMonster(TeamType::Blue, monsterData);
    // If no monster is made, clientEnemy stays null and PlaceFacing leaves the player where it is.
    if (enemy) {
        clientEnemy = presentation->FindActor(enemy->GetRemoteId());
        if (ClientActor* e = clientEnemy.Get()) {
            e->transform().SetPosition(dungeonRoom ? dungeonRoom->GetEnemySpawnPoint() : glm::vec3(0.0f));
            e->transform().SetRotation(dungeonRoom ? dungeonRoom->GetEnemySpawnRotation()
                                                   : engine::kIdentity);
            e->gameObject().SetTag("Enemy");
        }
    }

    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel("Panel InGame");
    SpawnUI();
    // The monster's row is required as well as the panel, because its name and level are read for
    // the enemy display.
    if (mainPanel && monsterData) {
        mainPanel->ChangeLayer(battleType, true);
        mainPanel->SetActiveChangeState(true);
        mainPanel->SetActiveTreasrueCount(false);
        mainPanel->SetupPlayer(clientPlayer.Get());
        mainPanel->SetupJoystick(clientPlayer.Get(), nullptr);
        mainPanel->SetupSkillController(clientPlayer.Get());
        mainPanel->SetupEnemy(engine::Localization::Main().Get(monsterData->name), monsterData->level, "",
                              clientEnemy.Get());
        mainPanel->SetupPlayerState(serverPlayer);
    }

    PlaceFacing();
    localGame->SetupTarget();
    // Exactly one of the two coroutines starts. A missing monster row takes the second path, like
    // a monster without an appearance.
    if (monsterData && monsterData->hasAppearance)
        battleAppearCoroutine = StartCoroutine(PlayAppearance(monsterData));
    else
        battleEventCoroutine = StartCoroutine(BattleEvent(battleMoveDirection()));
}

void Colosseum::PlaceFacing() {
    ClientActor* p = clientPlayer.Get();
    ClientActor* e = clientEnemy.Get();
    if (!p || !e)
        return;
    const engine::Transform& enemy = e->transform();
    // The radii keep 6 units free between the bodies: with radii 0.5 and 1.0 the centres stand 7.5
    // apart.
    const float gap = p->collisionRadius() + e->collisionRadius() + 6.0f;
    p->transform().SetPosition(enemy.position() + enemy.forward() * gap);
    // Looking against the enemy's forward turns the player back towards it, as the player stands
    // on that forward line.
    p->transform().SetRotation(engine::LookRotation(-enemy.forward()));
}

void RegisterColosseum() {
    static bool registered = false;
    // Repeated calls do nothing, so the component is registered once.
    if (registered)
        return;
    registered = true;
    engine::RegisterComponent<Colosseum>("Colosseum")
        .Field("playerLevel", &Colosseum::playerLevel)
        .Field("avatarId", &Colosseum::avatarId)
        .Field("isBot", &Colosseum::isBot)
        .Field("addHp", &Colosseum::addHp)
        .Field("addAttack", &Colosseum::addAttack)
        .Field("weaponType",
               [](Colosseum& c, const engine::Json& v, engine::LoadContext& ctx) {
                   // The scene gives the weapon kind by its enum name. An unreadable or unknown
                   // name is refused and leaves the current kind unchanged.
                   std::string name;
                   if (!engine::ReadField(v, name, ctx))
                       return false;
                   const std::optional<WeaponType> type = EnumFromName<WeaponType>(name);
                   if (!type)
                       return false;
                   c.weaponType = *type;
                   return true;
               })
        .Field("weaponIdIndex", &Colosseum::weaponIdIndex)
        .Field("weaponGrade", &Colosseum::weaponGrade)
        .Field("weaponLevel", &Colosseum::weaponLevel)
        .Field("weaponEnhance", &Colosseum::weaponEnhance)
        .Field("monsterId", &Colosseum::monsterId)
        .Field("armors", [](Colosseum& c, const engine::Json& v, engine::LoadContext& ctx) {
            // Armour ids by slot; slots past the list stay empty records.
            std::vector<int> ids;
            // A list longer than the slots is refused before any id is written, so there is no
            // partial result. Three ids fill slots 0 to 2.
            if (!engine::ReadField(v, ids, ctx) || ids.size() > c.armors.size())
                return false;
            for (std::size_t i = 0; i < ids.size(); ++i)
                c.armors[i]->id = ids[i];
            return true;
        });
}

} // namespace qorn
