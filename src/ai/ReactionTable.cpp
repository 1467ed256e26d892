/*
 * Turns a reaction text into a lookup table from pattern numbers and guard habits to rows of
 * percent chances. Parse goes line by line: the chances between colon and bar fill one row, which
 * is then copied to each target named after the bar. Errors are gathered with their line numbers
 * instead of ending the parse, and a single one withholds the table. The lookups read the same
 * counters that Parse raises, so a slot holds a row only once some line has named it.
 */
#include "ai/ReactionTable.h"

#include "ai/AiText.h"

#include <string>

namespace qorn::Battle {
namespace {

// The order must match ChampionGuard, because HabitFromName casts the position to the enum: "Left"
// at 1 becomes ChampionGuard::Left.
constexpr std::string_view kHabitNames[] = {"Right", "Left", "Up", "Strong"};

std::optional<ChampionGuard> HabitFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kHabitNames); ++i) {
        if (kHabitNames[i] == name)
            return static_cast<ChampionGuard>(i);
    }
    return std::nullopt;
}

} // namespace

ReactionTable::ParseResult ReactionTable::Parse(std::string_view text) {
    auto table = std::make_shared<ReactionTable>();
    ParseResult result;
    int lineNumber = 0;
    auto fail = [&](std::string message) {
        result.errors.push_back({lineNumber, std::move(message)});
    };

    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = AiText::Trim(text.substr(0, end));
        // A last line without a newline empties the text and so ends the loop; otherwise one
        // newline is consumed, and blank lines still count in lineNumber.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;

        const std::size_t colon = line.find(':');
        const std::size_t bar = line.find('|');
        if (colon == std::string_view::npos || bar == std::string_view::npos || bar < colon) {
            fail("a row is written \"label: kind=percent ... | numbers\"");
            continue;
        }
        // Starts at zero for all six kinds, so a kind the line leaves out has no chance.
        ReactionRow row;
        bool good = true;
        AiText::Cursor kinds(AiText::Trim(line.substr(colon + 1, bar - colon - 1)));
        while (good && !kinds.AtEnd()) {
            std::optional<int> kind = kinds.Number<int>();
            std::optional<int> percent;
            if (kind && kinds.Take('='))
                percent = kinds.Number<int>();
            if (!kind || !percent || *kind < 1 || *kind > 6 || *percent < 0 || *percent > 100) {
                fail("a chance is written kind=percent with a kind 1 to 6 and a percent 0 to 100, found \"" +
                     std::string(kinds.Word()) + "\"");
                good = false;
                break;
            }
            // The checks above bound both casts: kind 6 goes to slot 5, and 100 fits in eight
            // bits.
            row.percent[static_cast<std::size_t>(*kind - 1)] = static_cast<std::uint8_t>(*percent);
            kinds.SkipSpace();
        }
        if (!good)
            continue;

        AiText::Cursor targets(AiText::Trim(line.substr(bar + 1)));
        if (targets.AtEnd())
            fail("a row names at least one pattern number or guard habit");
        while (!targets.AtEnd()) {
            if (std::optional<ChampionGuard> habit = HabitFromName(targets.Word())) {
                const auto index = static_cast<std::size_t>(*habit);
                targets.TakeWord(targets.Word());
                // The counter is tested before it rises, so the first naming passes and a second
                // one is an error.
                if (table->championNamed_[index]++ > 0)
                    fail("the guard habit " + std::string(kHabitNames[index]) + " has two rows");
                table->champions_[index] = row;
            } else {
                std::optional<int> first = targets.Number<int>();
                std::optional<int> last = first;
                if (first && targets.Take('-'))
                    last = targets.Number<int>();
                // The null tests come first because the comparisons read both values. A range must
                // ascend and end at a space or the row's end, so "31-33" passes while "33-31" and
                // "31x" fail.
                if (!first || !last || *first > *last || *first < kFirstNumber || *last > kLastNumber ||
                    !(targets.AtEnd() || AiText::IsSpace(targets.Peek()))) {
                    fail("rows name pattern numbers 31 to 150 (\"a\" or \"a-b\") or a guard habit, found \"" +
                         std::string(targets.Word()) + "\"");
                    break;
                }
                // Both ends are included: "31-33" fills slots 0 to 2, and 150 lands in slot 119,
                // the last.
                for (int number = *first; number <= *last; ++number) {
                    const auto index = static_cast<std::size_t>(number - kFirstNumber);
                    if (table->named_[index]++ > 0)
                        fail("pattern number " + std::to_string(number) + " has two rows");
                    table->rows_[index] = row;
                }
            }
            targets.SkipSpace();
        }
    }
    if (result.errors.empty())
        result.table = std::move(table);
    return result;
}

// The pointer leads into this table, so it is valid only while the table lives. A number in range
// that no row named gives null; Parse does not report such a gap as an error.
const ReactionRow* ReactionTable::Row(int number) const {
    if (number < kFirstNumber || number > kLastNumber)
        return nullptr;
    const auto index = static_cast<std::size_t>(number - kFirstNumber);
    return named_[index] ? &rows_[index] : nullptr;
}

const ReactionRow* ReactionTable::Champion(ChampionGuard habit) const {
    const auto index = static_cast<std::size_t>(habit);
    return championNamed_[index] ? &champions_[index] : nullptr;
}

int ReactionTable::TimesNamed(int number) const {
    if (number < kFirstNumber || number > kLastNumber)
        return 0;
    return named_[static_cast<std::size_t>(number - kFirstNumber)];
}

int ReactionTable::TimesNamed(ChampionGuard habit) const {
    return championNamed_[static_cast<std::size_t>(habit)];
}

} // namespace qorn::Battle
