/*
 * Loads the design tables through GameData, which asks for them by name and gets them from the
 * content root, and prints the row counts and the verdict. DataCommand is a thin layer over
 * CheckDataPack.
 */
#include "DataCheck.h"

#include "data/GameData.h"
#include "engine/base/Paths.h"
#include "foundation/ResourceSystem.h"

#include <cstdio>

namespace qorn {

DataCommand::DataCommand(CLI::App& app) {
    data_ = app.add_subcommand("data", "Tools for the design tables");
    // A bare "data" is refused by the parser, so Parsed can look at check_ alone.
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
    // The counts are printed after a failed load too.
    for (const auto& [table, rows] : data.GetTableRowCounts()) {
        std::printf("  %-24s %6d %s\n", table.c_str(), rows, rows == 1 ? "row" : "rows");
    }
    if (ok) {
        std::printf("ok\n");
        return 0;
    }
    // stdout may be buffered and stderr is not; flushing keeps the error below the table list.
    std::fflush(stdout);
    std::fprintf(stderr, "error: %s\n", data.GetFirstError()->ToString().c_str());
    return 1;
}

} // namespace qorn
