#include "Arena.h"

#include "CommandLine.h"

#include "Game.h"
#include "data/Enums.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/platform/Presentation.h"
#include "stages/ArenaDuel.h"
#include "stages/ColosseumDuel.h"

#include <cstdio>
#include <exception>
#include <limits>
#include <map>

namespace qorn {

ArenaCommand::ArenaCommand(CLI::App& app) {
    arena_ = app.add_subcommand("arena", "Run the test arena's duel (in the window, or with --headless "
                                         "to its end, printing the result)");
    arena_->add_option("--seed", seedText_, "Seed of the duel's draws (a series adds the duel's number)")
        ->type_name("N");
    arena_->add_option("--weapon", weapon_, "The player's weapon kind: Sword, OnehandSword, Axe, Polearm")
        ->check(CLI::IsMember({"Sword", "OnehandSword", "Axe", "Polearm"}));
    arena_->add_option("--monster", monsterText_, "Monster id (default: the first; a series runs every one)")
        ->type_name("ID");
    arena_->add_option("--duels", duelsText_, "With --headless: run N duels and print their summary")
        ->type_name("N");
    arena_->add_option("--player", player_, "The scripted player: idle or fighter (default: fighter)")
        ->check(CLI::IsMember({"idle", "fighter"}));
}

std::optional<std::string> ArenaCommand::Check(bool headless, bool framesGiven) {
    if (!seedText_.empty()) {
        if (auto error = ReadWholeNumber<std::uint64_t>("--seed", seedText_, 0,
                                                        std::numeric_limits<std::uint64_t>::max(), seed_))
            return error;
    }
    if (!monsterText_.empty()) {
        if (auto error =
                ReadWholeNumber<int>("--monster", monsterText_, 0, std::numeric_limits<int>::max(), monster_))
            return error;
    }
    if (!duelsText_.empty()) {
        if (auto error =
                ReadWholeNumber<int>("--duels", duelsText_, 1, std::numeric_limits<int>::max(), duels_))
            return error;
        if (!headless)
            return std::string("--duels needs --headless: the window shows one duel");
    }
    if (headless && framesGiven)
        return std::string("--frames is for the window: a headless duel runs to its end");
    return std::nullopt;
}

bool ArenaCommand::Parsed() const {
    return arena_->parsed();
}

int ArenaCommand::Run(const std::string& dataDir, bool headless) const {
    if (!headless) {
        std::fprintf(stderr, "qorn arena: only --headless runs are built; add --headless\n");
        return 2;
    }
    const std::filesystem::path root =
        dataDir.empty() ? engine::DefaultContentRoot() : std::filesystem::path(dataDir);
    std::string error;
    if (!LoadArenaContent(root, error)) {
        std::fprintf(stderr, "qorn arena: %s\n", error.c_str());
        return 1;
    }
    static const std::map<std::string, WeaponType> kWeapons = {{"Sword", WeaponType::Sword},
                                                               {"OnehandSword", WeaponType::OnehandSword},
                                                               {"Axe", WeaponType::Axe},
                                                               {"Polearm", WeaponType::Polearm}};
    ArenaDuelOptions options;
    options.seed = seed_;
    options.monsterId = monster_;
    options.player = player_ == "fighter" ? ArenaPlayer::Fighter : ArenaPlayer::Idle;
    // Each duel runs the test arena's scene on the null backends.
    engine::Engine engine(root);
    engine::AttachPresentation(engine);
    RegisterGameComponents();
    const DuelRunner runScene = [&engine](const ArenaDuelOptions& duelOptions) {
        return ColosseumDuel(engine, duelOptions).Run();
    };
    int status = 0;
    try {
        if (duels_ > 0) {
            options.weaponType = weapon_.empty() ? WeaponType::None : kWeapons.at(weapon_);
            std::printf("%s\n", FormatSummary(RunDuels(options, duels_, runScene)).c_str());
        } else {
            options.weaponType = weapon_.empty() ? WeaponType::Sword : kWeapons.at(weapon_);
            std::printf("%s\n", FormatDuel(runScene(options)).c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorn arena: %s\n", e.what());
        status = 1;
    }
    engine.Shutdown();
    return status;
}

} // namespace qorn
