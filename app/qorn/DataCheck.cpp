#include "DataCheck.h"

#include "data/GameData.h"
#include "data/PackRules.h"
#include "engine/base/Paths.h"
#include "foundation/ResourceSystem.h"

#include <cstdio>

namespace qorn {

DataCommand::DataCommand(CLI::App& app) {
    data_ = app.add_subcommand("data", "Tools for the design tables");
    data_->require_subcommand(1);
    check_ = data_->add_subcommand("check", "Load every design table and report the first fault "
                                            "(the content root is the game's --data)");
}

bool DataCommand::Parsed() const {
    return check_->parsed();
}

int DataCommand::Run(const std::filesystem::path& contentRoot) const {
    return CheckDataPack(contentRoot);
}

int CheckDataPack(const std::filesystem::path& contentRoot) {
    GameData data;
    bool ok =
        data.Initialize([&](std::string_view name) { return ResourceSystem::ReadCSV(contentRoot, name); });
    std::printf("design tables of %s\n", contentRoot.string().c_str());
    const auto& counts = data.GetTableRowCounts();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto& [table, rows] = counts[i];
        // The failing table is the last one read; its count is of the rows before the fault.
        const bool stopped = !ok && i + 1 == counts.size();
        std::printf("  %-24s %6d %s%s\n", table.c_str(), rows, rows == 1 ? "row" : "rows",
                    stopped ? " read before the fault; the load stopped here" : "");
    }
    if (!ok) {
        std::fflush(stdout);
        std::fprintf(stderr, "error: %s\n", data.GetFirstError()->ToString().c_str());
        return 1;
    }
    // A pack that loads may still be unplayable.
    const std::vector<PackFault> faults = CheckPackRules(data);
    if (faults.empty()) {
        std::printf("ok\n");
        return 0;
    }
    std::fflush(stdout);
    // One broken table can break a rule for every row that names it; the first ones show where to look.
    constexpr std::size_t kShown = 50;
    for (std::size_t i = 0; i < faults.size() && i < kShown; ++i)
        std::fprintf(stderr, "error: %s\n", faults[i].ToString().c_str());
    if (faults.size() > kShown)
        std::fprintf(stderr, "... and %zu more\n", faults.size() - kShown);
    std::fprintf(stderr, "%zu %s between the tables\n", faults.size(),
                 faults.size() == 1 ? "fault" : "faults");
    return 1;
}

} // namespace qorn
