#pragma once

#include "ai/PatternTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qorn::Battle {

// The champions' guard habits; a champion number 1000 + 4 a + g takes habit g - 1.
enum class ChampionGuard : std::uint8_t { Right, Left, Up, Strong };

// A reaction row: the chance in percent of a yes for each reaction kind 1 to 6 (0: never).
struct ReactionRow {
    std::array<std::uint8_t, 6> percent{};
    // The percentage of a kind; 0 for a kind outside 1 to 6.
    int Percent(int kind) const {
        return kind >= 1 && kind <= 6 ? percent[static_cast<std::size_t>(kind - 1)] : 0;
    }
};

// The reaction rows of the pattern numbers 31 to 150 and of the four champion guard habits, parsed from
// the reaction text (see assets/AI/Reactions.txt for its form).
class ReactionTable {
public:
    static constexpr int kFirstNumber = 31;
    static constexpr int kLastNumber = 150;

    struct ParseResult {
        std::shared_ptr<const ReactionTable> table; // null when there were errors
        std::vector<AiParseError> errors;
    };
    static ParseResult Parse(std::string_view text);

    // The row of a pattern number, or nothing.
    const ReactionRow* Row(int number) const;
    // The row of a guard habit, or nothing when the text gave none.
    const ReactionRow* Champion(ChampionGuard habit) const;
    // How many rows name the number (each should be named exactly once).
    int TimesNamed(int number) const;
    int TimesNamed(ChampionGuard habit) const;

private:
    static constexpr std::size_t kNumbers = kLastNumber - kFirstNumber + 1;
    std::array<ReactionRow, kNumbers> rows_{};
    std::array<std::uint8_t, kNumbers> named_{};
    std::array<ReactionRow, 4> champions_{};
    std::array<std::uint8_t, 4> championNamed_{};
};

} // namespace qorn::Battle
