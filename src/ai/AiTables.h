#pragma once

#include "ai/PatternTable.h"
#include "ai/ReactionTable.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qorn::Battle {

// The monster AI's data: the attack patterns and the reaction rows, shared read-only by every actor's
// decision state.
class AiTables {
public:
    // Resource paths under the content root (text assets, stored as "<path>.txt").
    static constexpr const char* kPatternPath = "AI/Patterns";
    static constexpr const char* kReactionPath = "AI/Reactions";

    // Never null: a table that failed to load is empty (no pattern acts, every question answers no).
    std::shared_ptr<const PatternTable> patterns;
    std::shared_ptr<const ReactionTable> reactions;

    struct LoadError {
        std::string file; // "AI/Patterns.txt"
        AiParseError error;
    };
    // Reads both tables from a content root. The pattern table must hold every number 0 to 150 and the
    // reaction text a row for each of 31 to 150 and each guard habit; what is missing is an error.
    static std::shared_ptr<const AiTables> Load(const std::filesystem::path& root,
                                                std::vector<LoadError>& errors);
    // Both tables from text (tests); the same completeness rules as Load.
    static std::shared_ptr<const AiTables>
    FromText(std::string_view patternText, std::string_view reactionText, std::vector<LoadError>& errors);

    // The tables every new decision state uses: loaded from the content root (ResourceSystem) on first
    // use, each error reported to the engine's content log.
    static std::shared_ptr<const AiTables> Current();
    // Puts other tables in place (tests); null makes the next Current() load again.
    static void Replace(std::shared_ptr<const AiTables> tables);
};

} // namespace qorn::Battle
