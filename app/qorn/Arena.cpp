#include "Arena.h"

#include "data/Enums.h"
#include "engine/base/Paths.h"
#include "stages/ArenaDuel.h"

#include <cstdio>
#include <exception>
#include <map>

namespace qorn {

ArenaCommand::ArenaCommand(CLI::App& app) {
    arena_ = app.add_subcommand("arena", "Run the test arena's duel");
    arena_->add_flag("--headless", headless_,
                     "Run without a window and print the result (default: watch the duel in the window)");
    arena_->add_option("--seed", seed_, "Seed of the duel's draws (a series adds the duel's number)");
    arena_->add_option("--weapon", weapon_, "The player's weapon kind: Sword, OnehandSword, Axe, Polearm")
        ->check(CLI::IsMember({"Sword", "OnehandSword", "Axe", "Polearm"}));
    arena_->add_option("--monster", monster_, "Monster id (default: the first; a series runs every one)");
    arena_->add_option("--duels", duels_, "Run N duels and print their summary")->check(CLI::PositiveNumber);
    arena_->add_option("--player", player_, "The scripted player: idle or fighter")
        ->check(CLI::IsMember({"idle", "fighter"}));
}

bool ArenaCommand::Parsed() const {
    return arena_->parsed();
}

int ArenaCommand::Run(const std::string& dataDir) const {
    if (!headless_) {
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
    try {
        if (duels_ > 0) {
            options.weaponType = weapon_.empty() ? WeaponType::None : kWeapons.at(weapon_);
            std::printf("%s\n", FormatSummary(RunDuels(options, duels_)).c_str());
        } else {
            options.weaponType = weapon_.empty() ? WeaponType::Sword : kWeapons.at(weapon_);
            ArenaDuel duel(options);
            std::printf("%s\n", FormatDuel(duel.Run()).c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qorn arena: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace qorn
