/*
 * Turns the pattern text into the flat arrays of a PatternTable and looks entries up by number.
 * Parse feeds the text line by line to a PatternParser, whose methods descend from line to band,
 * step and action and append to the table's lists, so each level refers to the one below by a
 * first index and a count. Aliases are resolved after the last line. Errors are collected rather
 * than ending the run, and a single one leaves the caller without a table.
 */
#include "ai/PatternTable.h"

#include "ai/AiText.h"

#include <limits>

namespace qorn::Battle {

std::string AiParseError::ToString() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

namespace {

using AiText::Cursor;

constexpr int kFirstRouted = 21; // 21 to 30 have no runner state of their own and must be "as M"
constexpr int kLastRouted = 30;

bool TakesRoute(int number) {
    return number >= kFirstRouted && number <= kLastRouted;
}

} // namespace

// Writes straight into the table's private lists as a friend. A line that fails midway leaves its
// appended bands, steps and actions behind; no pattern refers to them, and Parse drops the table
// anyway.
class PatternParser {
public:
    explicit PatternParser(PatternTable& table)
        : table_(table) {}

    std::vector<AiParseError> errors;

    // One line; an entry with an error stays undefined (the whole table is dropped then).
    void Line(int lineNumber, std::string_view text) {
        line_ = lineNumber;
        text = AiText::Trim(text);
        if (text.empty() || text.front() == '#')
            return;
        Cursor cursor(text);
        std::optional<int> number = cursor.Number<int>();
        if (!number || !cursor.Take(':'))
            return Fail("an entry begins with its pattern number and a colon (\"12: ...\")");
        if (*number < 0 || *number >= PatternTable::kCount)
            return Fail("pattern number " + std::to_string(*number) + " is outside 0 to 150");
        Pattern& pattern = table_.patterns_[static_cast<std::size_t>(*number)];
        // Only entries parsed to the end count as defined, so a repeat of a number whose first
        // line failed is parsed as new rather than reported as a duplicate.
        if (pattern.defined)
            return Fail("pattern " + std::to_string(*number) + " is given twice");
        number_ = *number;

        std::string_view rest = AiText::Trim(text.substr(text.find(':') + 1));
        bool selfAdvance = false;
        if (std::size_t semicolon = rest.find(';'); semicolon != std::string_view::npos) {
            std::string_view option = AiText::Trim(rest.substr(semicolon + 1));
            if (option != "self")
                return Fail("unknown option \"" + std::string(option) + "\" after ';' (only \"self\")");
            selfAdvance = true;
            rest = AiText::Trim(rest.substr(0, semicolon));
        }

        Cursor body(rest);
        if (body.TakeWord("as ")) {
            body.SkipSpace();
            std::optional<int> target = body.Number<int>();
            body.SkipSpace();
            // An alias takes its shape from its target, so it cannot carry an option.
            if (!target || !body.AtEnd() || selfAdvance)
                return Fail("\"as\" takes one pattern number and nothing else");
            if (*target < 0 || *target >= PatternTable::kCount || *target == number_)
                return Fail("\"as " + std::to_string(*target) + "\" names no other pattern 0 to 150");
            // The target may stand further down in the text, so only its number is kept here and
            // ResolveAliases fills in the bands.
            pattern.alias = static_cast<std::int16_t>(*target);
            pattern.defined = true;
            return;
        }
        if (TakesRoute(number_))
            return Fail("patterns 21 to 30 run another pattern and are written \"N: as M\"");

        const std::size_t firstBand = table_.bands_.size();
        while (true) {
            if (!Band(body))
                return;
            body.SkipSpace();
            if (body.AtEnd())
                break;
            if (!body.Take('|')) {
                Fail("expected '|' between bands, found \"" + std::string(body.Word()) + "\"");
                return;
            }
        }
        const std::size_t bandCount = table_.bands_.size() - firstBand;
        if (bandCount > 8) {
            Fail("a pattern has at most eight bands");
            return;
        }
        std::size_t withSlot = 0;
        bool allRandom = true;
        for (std::size_t i = firstBand; i < table_.bands_.size(); ++i) {
            withSlot += table_.bands_[i].slot >= 0 ? 1 : 0;
            allRandom = allRandom && table_.bands_[i].random;
        }
        PatternShape shape = PatternShape::Runner;
        // The slots decide the shape. With three bands, a withSlot of 0 gives NoCounter if all are
        // random and there is no option, 3 gives Runner, or SelfAdvance with "self", and 1 or 2 is
        // an error.
        if (withSlot == 0) {
            if (!allRandom || selfAdvance) {
                Fail("bands without a slot must all be random bands (rnd(...)) and take no option");
                return;
            }
            shape = PatternShape::NoCounter;
        } else if (withSlot != bandCount) {
            Fail("either every band of a pattern has a slot or none has");
            return;
        } else if (selfAdvance) {
            for (std::size_t i = firstBand; i < table_.bands_.size(); ++i) {
                if (table_.bands_[i].random) {
                    Fail("a self-advancing band reads its counter, so it cannot be a random band");
                    return;
                }
            }
            shape = PatternShape::SelfAdvance;
        }
        pattern.defined = true;
        pattern.shape = shape;
        // The 16-bit index fits: a stored band has at least one step, and Step keeps the step list
        // to 65535 entries.
        pattern.firstBand = static_cast<std::uint16_t>(firstBand);
        pattern.bandCount = static_cast<std::uint8_t>(bandCount);
    }

    // Points every "as M" at M's bands, following chains; reports unknown targets and loops.
    void ResolveAliases() {
        for (int number = 0; number < PatternTable::kCount; ++number) {
            Pattern& pattern = table_.patterns_[static_cast<std::size_t>(number)];
            if (!pattern.defined || pattern.alias < 0)
                continue;
            int target = pattern.alias;
            int hops = 0;
            // A chain without a loop visits at most 150 other patterns, so a walk still going
            // after more than kCount hops is circling. With "21: as 22" and "22: as 7", number 21
            // takes two hops and ends on the bands of pattern 7.
            while (hops++ <= PatternTable::kCount) {
                const Pattern& next = table_.patterns_[static_cast<std::size_t>(target)];
                if (!next.defined) {
                    errors.push_back({0, "pattern " + std::to_string(number) + " is \"as " +
                                             std::to_string(target) + "\", which has no entry"});
                    break;
                }
                if (next.alias < 0) {
                    // The bands are shared, not copied, and alias stays set, so later numbers
                    // still follow the chain to its end whatever the order of the entries.
                    pattern.shape = next.shape;
                    pattern.firstBand = next.firstBand;
                    pattern.bandCount = next.bandCount;
                    break;
                }
                target = next.alias;
            }
            // A loop ends the walk through the while condition, which leaves hops at 153; both
            // breaks leave it at 150 or less. Patterns that merely lead into a loop are reported
            // too.
            if (hops > PatternTable::kCount)
                errors.push_back({0, "pattern " + std::to_string(number) + " is part of an \"as\" loop"});
        }
    }

private:
    void Fail(std::string message) { errors.push_back({line_, std::move(message)}); }

    // Stores the band only after its steps, whose range it then describes. For ">0.5[1] 3/0 -" it
    // stores threshold 0.5, slot 1 and two steps, the second of kind Nothing.
    bool Band(Cursor& cursor) {
        cursor.SkipSpace();
        PatternBand band;
        if (cursor.Take('>')) {
            std::optional<float> threshold = cursor.Number<float>();
            if (!threshold) {
                Fail("'>' is followed by the health threshold, found \"" + std::string(cursor.Word()) + "\"");
                return false;
            }
            band.threshold = *threshold;
        } else if (cursor.TakeWord("any")) {
            band.healthTest = false;
            if (cursor.Peek() != '[') {
                Fail("\"any\" is followed by its slot, as in any[1]");
                return false;
            }
        } else {
            Fail("a band begins with >T[p] or any[p], found \"" + std::string(cursor.Word()) + "\"");
            return false;
        }
        if (cursor.Take('[')) {
            std::optional<int> slot = cursor.Number<int>();
            if (!slot || !cursor.Take(']') || *slot < 0 || *slot > 3) {
                Fail("a band's slot is written [0] to [3]");
                return false;
            }
            band.slot = static_cast<std::int8_t>(*slot);
        }
        cursor.SkipSpace();
        band.firstStep = static_cast<std::uint16_t>(table_.steps_.size());
        if (cursor.TakeWord("rnd(")) {
            band.random = true;
            if (!Steps(cursor, ')'))
                return false;
            if (!cursor.Take(')')) {
                Fail("rnd( is closed by ')'");
                return false;
            }
        } else if (!Steps(cursor, '|')) {
            return false;
        }
        const std::size_t count = table_.steps_.size() - band.firstStep;
        if (count == 0) {
            Fail("a band needs at least one step");
            return false;
        }
        if (count > 255) {
            Fail("a band has at most 255 steps");
            return false;
        }
        band.stepCount = static_cast<std::uint16_t>(count);
        table_.bands_.push_back(band);
        return true;
    }

    // Steps up to the closing character (not taken) or the end of the text.
    bool Steps(Cursor& cursor, char close) {
        while (true) {
            cursor.SkipSpace();
            // A '|' ends the list even inside rnd(, where Band then reports the missing ')'. A ')'
            // in a plain band is no end and fails in Step.
            if (cursor.AtEnd() || cursor.Peek() == close || cursor.Peek() == '|')
                return true;
            if (!Step(cursor))
                return false;
        }
    }

    bool Step(Cursor& cursor) {
        PatternStep step;
        // Taken before any action is appended, so the step's alternatives are the actions from
        // here on.
        step.first = static_cast<std::uint16_t>(table_.actions_.size());
        if (cursor.Take('-')) {
            step.kind = PatternStep::Kind::Nothing;
        } else if (cursor.Take('{')) {
            step.kind = PatternStep::Kind::Draw;
            while (true) {
                cursor.SkipSpace();
                if (cursor.Take('}'))
                    break;
                if (cursor.AtEnd()) {
                    Fail("'{' is closed by '}'");
                    return false;
                }
                if (!Action(cursor))
                    return false;
            }
            const std::size_t count = table_.actions_.size() - step.first;
            if (count < 1 || count > 9) {
                Fail("a drawn step {...} has one to nine alternatives");
                return false;
            }
            step.count = static_cast<std::uint8_t>(count);
        } else {
            if (!Action(cursor))
                return false;
            step.kind = PatternStep::Kind::Act;
            step.count = 1;
        }
        // Bands and steps hold 16-bit indices into the step and action lists, which would wrap
        // beyond 65535. The action list is checked after this step's actions were added, the step
        // list before the step itself is.
        if (table_.actions_.size() > std::numeric_limits<std::uint16_t>::max() ||
            table_.steps_.size() >= std::numeric_limits<std::uint16_t>::max()) {
            Fail("the pattern text is too large");
            return false;
        }
        table_.steps_.push_back(step);
        return true;
    }

    // "5/2" becomes code 5 with delay code 2, while "5/=1.5" becomes code 5 with seconds set and a
    // wait of 1.5.
    bool Action(Cursor& cursor) {
        PatternAction action;
        std::optional<int> code = cursor.Number<int>();
        if (!code || !cursor.Take('/')) {
            Fail("a step is written code/delay, code/=seconds, - or {...}, found \"" +
                 std::string(cursor.Word()) + "\"");
            return false;
        }
        action.code = *code;
        action.seconds = cursor.Take('=');
        std::optional<double> wait = cursor.Number<double>();
        if (!wait || *wait < 0.0) {
            Fail("the wait after code " + std::to_string(*code) + "/ is a number of 0 or more");
            return false;
        }
        action.wait = *wait;
        table_.actions_.push_back(action);
        return true;
    }

    PatternTable& table_;
    int line_ = 0;
    int number_ = 0;
};

PatternTable::ParseResult PatternTable::Parse(std::string_view text) {
    auto table = std::make_shared<PatternTable>();
    PatternParser parser(*table);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // An error does not end the loop, so one run reports the bad lines of the whole text, one
        // error for each. A last line without a newline has end at npos, and substr then takes all
        // that is left.
        parser.Line(lineNumber, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    parser.ResolveAliases();
    ParseResult result;
    result.errors = std::move(parser.errors);
    // Text without entries gives no errors and yields a table in which all numbers are undefined;
    // MissingNumbers lists such gaps.
    if (result.errors.empty())
        result.table = std::move(table);
    return result;
}

const Pattern& PatternTable::pattern(int number) const {
    // Static because the method returns a reference. It is undefined and has no bands, so Bands
    // gives an empty span for it.
    static const Pattern kNone{};
    if (number < 0 || number >= kCount)
        return kNone;
    return patterns_[static_cast<std::size_t>(number)];
}

std::vector<int> PatternTable::MissingNumbers() const {
    std::vector<int> missing;
    for (int number = 0; number < kCount; ++number) {
        if (!patterns_[static_cast<std::size_t>(number)].defined)
            missing.push_back(number);
    }
    return missing;
}

} // namespace qorn::Battle
