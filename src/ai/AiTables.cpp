/*
 * Builds the monster AI's table set from two texts and keeps the one that new decision states
 * share. Load reads the texts from files and FromText takes them directly; both hand them to
 * Build, which parses them, checks that they are complete and adds each problem to the caller's
 * list. A table set comes back even when there are errors. Current and Replace work on the single
 * pointer kept in Held, which stays null until the first Current fills it.
 */
#include "ai/AiTables.h"

#include "engine/base/Paths.h"
#include "engine/core/ContentLog.h"
#include "foundation/ResourceSystem.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace qorn::Battle {
namespace {

// Why a table file could not be had, in the words of the load's errors.
std::string Unread(engine::PathFault fault) {
    // A missing file gets its own wording here; the other faults use the engine's description.
    return fault == engine::PathFault::Missing ? std::string("the file is missing")
                                               : std::string(engine::DescribePathFault(fault));
}

std::shared_ptr<const AiTables>& Held() {
    static std::shared_ptr<const AiTables> tables;
    return tables;
}

// An absent text means the file could not be had, while an empty text is parsed like any other.
// New errors go after those already in the list, which is not cleared. The fault arguments count
// only for an absent text.
std::shared_ptr<AiTables> Build(std::optional<std::string_view> patternText,
                                std::optional<std::string_view> reactionText,
                                std::vector<AiTables::LoadError>& errors,
                                engine::PathFault patternFault = engine::PathFault::Missing,
                                engine::PathFault reactionFault = engine::PathFault::Missing) {
    const std::string patternFile = std::string(AiTables::kPatternPath) + ".txt";
    const std::string reactionFile = std::string(AiTables::kReactionPath) + ".txt";
    auto tables = std::make_shared<AiTables>();

    if (!patternText) {
        errors.push_back({patternFile, {0, Unread(patternFault)}});
    } else {
        PatternTable::ParseResult parsed = PatternTable::Parse(*patternText);
        for (AiParseError& error : parsed.errors)
            errors.push_back({patternFile, std::move(error)});
        if (parsed.table) {
            // A table that parsed is still turned down when numbers are absent. If 7 and 12 are
            // missing, the message ends in "7, 12" and the patterns stay unset until the fallback
            // below.
            std::vector<int> missing = parsed.table->MissingNumbers();
            if (missing.empty()) {
                tables->patterns = parsed.table;
            } else {
                std::string list;
                for (int number : missing)
                    list += (list.empty() ? "" : ", ") + std::to_string(number);
                errors.push_back({patternFile, {0, "no entry for the pattern numbers " + list}});
            }
        }
    }

    // The reactions are judged apart from the patterns, so a fault in one file does not empty the
    // other table.
    if (!reactionText) {
        errors.push_back({reactionFile, {0, Unread(reactionFault)}});
    } else {
        ReactionTable::ParseResult parsed = ReactionTable::Parse(*reactionText);
        for (AiParseError& error : parsed.errors)
            errors.push_back({reactionFile, std::move(error)});
        if (parsed.table) {
            std::string list;
            auto add = [&list](const std::string& item) {
                list += (list.empty() ? "" : ", ") + item;
            };
            // Numbers and guard habits gather in one list, so a single error names every gap: with
            // 31 and the left habit absent it reads "no row for 31, guard habit Left".
            for (int number = ReactionTable::kFirstNumber; number <= ReactionTable::kLastNumber; ++number) {
                if (parsed.table->TimesNamed(number) == 0)
                    add(std::to_string(number));
            }
            const std::pair<ChampionGuard, const char*> habits[] = {{ChampionGuard::Right, "Right"},
                                                                    {ChampionGuard::Left, "Left"},
                                                                    {ChampionGuard::Up, "Up"},
                                                                    {ChampionGuard::Strong, "Strong"}};
            for (const auto& [habit, name] : habits) {
                if (parsed.table->TimesNamed(habit) == 0)
                    add(std::string("guard habit ") + name);
            }
            if (list.empty())
                tables->reactions = parsed.table;
            else
                errors.push_back({reactionFile, {0, "no row for " + list}});
        }
    }

    // A table with errors is left empty rather than half used.
    if (!tables->patterns)
        tables->patterns = PatternTable::Parse("").table;
    // FSM follows both pointers without a null test, so each must point to a table even after a
    // failed load.
    if (!tables->reactions)
        tables->reactions = ReactionTable::Parse("").table;
    return tables;
}

} // namespace

std::shared_ptr<const AiTables> AiTables::Load(const std::filesystem::path& root,
                                               std::vector<LoadError>& errors) {
    engine::PathFault patternFault = engine::PathFault::None, reactionFault = engine::PathFault::None;
    std::optional<std::string> patterns =
        engine::ReadFileInside(root, std::string(kPatternPath) + ".txt", &patternFault);
    std::optional<std::string> reactions =
        engine::ReadFileInside(root, std::string(kReactionPath) + ".txt", &reactionFault);
    // The views point into the two local strings, which live until Build returns. An unread file
    // is passed as nullopt to keep it apart from a file that is there but empty.
    return Build(patterns ? std::optional<std::string_view>(*patterns) : std::nullopt,
                 reactions ? std::optional<std::string_view>(*reactions) : std::nullopt, errors, patternFault,
                 reactionFault);
}

std::shared_ptr<const AiTables> AiTables::FromText(std::string_view patternText,
                                                   std::string_view reactionText,
                                                   std::vector<LoadError>& errors) {
    return Build(patternText, reactionText, errors);
}

std::shared_ptr<const AiTables> AiTables::Current() {
    std::shared_ptr<const AiTables>& held = Held();
    if (!held) {
        std::vector<LoadError> errors;
        // The result is kept even when there were errors, so a faulty file is read and reported
        // once, not for every new decision state.
        held = Load(ResourceSystem::GetContentRoot(), errors);
        for (const LoadError& error : errors) {
            const std::string where = error.error.line > 0 ? "line " + std::to_string(error.error.line) : "";
            engine::ContentLog::Report(error.file, where, error.error.message);
        }
    }
    return held;
}

void AiTables::Replace(std::shared_ptr<const AiTables> tables) {
    // A decision state holds its own shared pointer, so one that already exists keeps its old
    // tables and only those made later with the default constructor see the new ones.
    Held() = std::move(tables);
}

} // namespace qorn::Battle
