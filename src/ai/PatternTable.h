#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Battle {

// One action of a pattern step: an action code and its wait.
struct PatternAction {
    std::int32_t code = 0;
    double wait = 0.0;    // a delay code, or seconds when `seconds` is set
    bool seconds = false; // "c/=S": the action without the decoder's wait, then "delay" := S seconds
};

// One step of a band: nothing, one action, or one drawn from its alternatives.
struct PatternStep {
    enum class Kind : std::uint8_t { Nothing, Act, Draw };
    Kind kind = Kind::Nothing;
    std::uint8_t count = 0;  // actions: 1 for Act, the alternatives for Draw
    std::uint16_t first = 0; // the first action in the table's action list
};

struct PatternBand {
    bool healthTest = true;
    float threshold = 0.0f; // taken when the health ratio is strictly above it
    std::int8_t slot = -1;  // the runner slot it stores and reads; -1 for a band without a slot
    bool random = false;    // performs one drawn step per tick and leaves its counter alone
    std::uint16_t firstStep = 0;
    std::uint16_t stepCount = 0;
};

enum class PatternShape : std::uint8_t {
    Runner,      // advances the previous slot's counter, then reads the band's slot
    SelfAdvance, // advances the band's own slot and never touches the previous slot
    NoCounter,   // bands without slots: no counter, no previous slot
};

struct Pattern {
    bool defined = false;
    PatternShape shape = PatternShape::Runner;
    std::int16_t alias = -1; // "N: as M": M (the bands below are M's), -1 otherwise
    std::uint16_t firstBand = 0;
    std::uint8_t bandCount = 0;
};

struct AiParseError {
    int line = 0; // 1-based; 0 for the whole text
    std::string message;
    std::string ToString() const;
};

// The monster attack patterns 0 to 150, parsed once into flat arrays so a decision tick only walks
// indices. Built by Parse from the pattern text (see assets/AI/Patterns.txt for the notation).
class PatternTable {
public:
    static constexpr int kCount = 151;
    static constexpr int kSlots = 5;

    struct ParseResult {
        std::shared_ptr<const PatternTable> table; // null when there were errors
        std::vector<AiParseError> errors;
    };
    // Parses the text; a partial table (some numbers without an entry) is allowed here.
    static ParseResult Parse(std::string_view text);

    // The entry of a number, or an undefined one for a number outside 0 to 150.
    const Pattern& pattern(int number) const;
    std::span<const PatternBand> Bands(const Pattern& pattern) const {
        return {bands_.data() + pattern.firstBand, pattern.bandCount};
    }
    std::span<const PatternStep> Steps(const PatternBand& band) const {
        return {steps_.data() + band.firstStep, band.stepCount};
    }
    std::span<const PatternAction> Actions(const PatternStep& step) const {
        return {actions_.data() + step.first, step.count};
    }
    // The numbers 0 to 150 that have no entry.
    std::vector<int> MissingNumbers() const;

private:
    friend class PatternParser;
    std::array<Pattern, kCount> patterns_{};
    std::vector<PatternBand> bands_;
    std::vector<PatternStep> steps_;
    std::vector<PatternAction> actions_;
};

} // namespace qorn::Battle
