#include "stages/ColosseumDuel.h"

#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "stages/Colosseum.h"

#include <stdexcept>

namespace qorn {

ColosseumDuel::ColosseumDuel(engine::Engine& engine, const ArenaDuelOptions& options)
    : engine_(engine)
    , options_(ResolveArenaOptions(options))
    , fighter_(engine::EventBus::Global()) {
    if (!engine::SceneManager::LoadScene(kScene))
        throw std::runtime_error(std::string("no scene ") + kScene);
    Colosseum* stage = engine::FindObjectOfType<Colosseum>();
    if (!stage)
        throw std::runtime_error(std::string("the scene ") + kScene + " holds no test arena stage");
    stage_ = stage;
    // The stage starts in the first frame: the options' player and monster replace the scene's.
    const ColosseumPlayer player = ArenaPlayerSide(options_);
    stage->playerLevel = player.playerLevel;
    stage->avatarId = player.avatarId;
    stage->addHp = player.addHp;
    stage->addAttack = player.addAttack;
    stage->weaponType = player.weaponType;
    stage->weaponIdIndex = player.weaponIdIndex;
    stage->weaponGrade = player.weaponGrade;
    stage->weaponLevel = player.weaponLevel;
    stage->weaponEnhance = player.weaponEnhance;
    stage->monsterId = options_.monsterId;
    stage->localGame->serverSimulator->SeedRandom(options_.seed);
    // The stage itself sets no result hook: the end of the duel is this run's to watch.
    stage->localGame->onFinishBattle = [this](const std::shared_ptr<BattleResult>& result) {
        finished_ = true;
        winner_ = result ? result->winningTeam : TeamType::None;
    };
}

ColosseumDuel::~ColosseumDuel() {
    if (Colosseum* stage = stage_.Get())
        stage->localGame->onFinishBattle = {};
}

bool ColosseumDuel::BeforeFrame() {
    Colosseum* stage = stage_.Get();
    if (!stage || finished_ || static_cast<float>(sceneFrames_) * options_.stepTime >= options_.timeLimit)
        return false;
    ServerSimulator& simulation = *stage->localGame->serverSimulator;
    if (stage->isPlayingAppearance)
        stage->SkipAppearance(); // nobody watches: the appearance is skipped at once
    const std::shared_ptr<ServerActor> player = stage->localGame->GetServerActor(0);
    const std::shared_ptr<ServerActor> monster = stage->localGame->GetServerActor(1);
    if (options_.player == ArenaPlayer::Fighter && simulation.isPlayBattle && player && monster)
        fighter_.Play(simulation, *player, *monster);
    battleBeforeFrame_ = simulation.isPlayBattle;
    return true;
}

bool ColosseumDuel::AfterFrame() {
    ++sceneFrames_;
    if (battleBeforeFrame_) // the frames the battle was stepped in, as the scene-less duel counts them
        ++frames_;
    battleBeforeFrame_ = false;
    return stage_ && !finished_ && static_cast<float>(sceneFrames_) * options_.stepTime < options_.timeLimit;
}

bool ColosseumDuel::Step() {
    if (!BeforeFrame())
        return false;
    engine_.Step(options_.stepTime);
    return AfterFrame();
}

ArenaDuelResult ColosseumDuel::Run() {
    while (Step()) {
    }
    return Result();
}

ArenaDuelResult ColosseumDuel::Result() const {
    ArenaDuelResult result;
    result.finished = finished_;
    result.winner = winner_;
    result.frames = frames_;
    result.time = static_cast<float>(static_cast<double>(frames_) * options_.stepTime);
    if (Colosseum* stage = stage_.Get()) {
        if (const std::shared_ptr<ServerActor> player = stage->localGame->GetServerActor(0)) {
            result.playerHp = player->hp();
            result.playerMaxHp = player->maxHp();
        }
        if (const std::shared_ptr<ServerActor> monster = stage->localGame->GetServerActor(1)) {
            result.monsterHp = monster->hp();
            result.monsterMaxHp = monster->maxHp();
        }
    }
    return result;
}

namespace {
// Far longer than any charge (a few metres at a run); a duel ending closer to the limit than this may
// have run out of time in the scene.
constexpr float kChargeBound = 20.0f;
} // namespace

ArenaDuelResult SceneDuelOnTheSimulation(const ArenaDuelOptions& options, const DuelRunner& scene) {
    const ArenaDuelResult simulated = ArenaDuel(options).Run();
    if (simulated.finished && simulated.time + kChargeBound < options.timeLimit)
        return simulated;
    return scene(options);
}

} // namespace qorn
