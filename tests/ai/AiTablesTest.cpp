/*
 * Checks how the AI's pattern and reaction tables are parsed and loaded, from the shipped files
 * down to empty ones. The shipped texts must parse without errors and cover their whole number
 * range, while faulty snippets must yield no table and an error with the right line and wording.
 * Loading is tested through FromText and Load, which collect errors in a list the caller passes in
 * and still return tables. The last test puts such empty tables into an FSM and expects the
 * monster to stay idle. The shipped files must be reachable under the content root.
 */
#include "AiFixture.h"

#include <filesystem>
#include <fstream>

namespace qorn::test {
namespace {

using Battle::AiTables;
using Battle::ChampionGuard;
using Battle::PatternShape;
using Battle::PatternStep;
using Battle::PatternTable;
using Battle::ReactionTable;

// The asset path carries no extension, so it is added here. Binary mode hands the parser the bytes
// without newline translation. A file that cannot be opened gives an empty string, and the failure
// shows up only in the checks that follow.
std::string ReadAsset(std::string_view path) {
    std::ifstream in(ResourceSystem::GetContentRoot() / (std::string(path) + ".txt"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AiTablesTest, TheShippedPatternsParseForEveryNumber) {
    PatternTable::ParseResult parsed = PatternTable::Parse(ReadAsset(AiTables::kPatternPath));
    // Errors are listed before the assertion below, so a broken file shows each message and not
    // just a missing table.
    for (const auto& error : parsed.errors)
        ADD_FAILURE() << error.ToString();
    ASSERT_TRUE(parsed.table);
    const PatternTable& table = *parsed.table;
    EXPECT_TRUE(table.MissingNumbers().empty());
    // Both ends belong to the range, which makes 151 patterns. Aliased numbers go through the same
    // checks and must have bands as well.
    for (int number = 0; number <= 150; ++number) {
        const auto& pattern = table.pattern(number);
        EXPECT_TRUE(pattern.defined) << number;
        EXPECT_GE(pattern.bandCount, 1) << number;
        for (const auto& band : table.Bands(pattern))
            EXPECT_GE(band.stepCount, 1) << number;
    }

    // The shapes the notation cannot tell by itself, and a few entries read back.
    EXPECT_EQ(table.pattern(101).shape, PatternShape::SelfAdvance);
    EXPECT_EQ(table.pattern(104).shape, PatternShape::SelfAdvance);
    EXPECT_EQ(table.pattern(105).shape, PatternShape::NoCounter);
    EXPECT_EQ(table.pattern(107).shape, PatternShape::Runner);
    EXPECT_EQ(table.pattern(22).alias, 12);
    EXPECT_EQ(table.pattern(111).alias, 31);
    // An alias refers to the same bands as its target: 111 points at 31, and both begin at the
    // same band index.
    EXPECT_EQ(table.pattern(111).firstBand, table.pattern(31).firstBand);
    const auto bands = table.Bands(table.pattern(143));
    ASSERT_EQ(bands.size(), 2u);
    // Exact comparison works here because 0.5 has an exact binary form.
    EXPECT_EQ(bands[0].threshold, 0.5f);
    EXPECT_EQ(bands[0].slot, 1);
    // Index 6 is the seventh step of the first band. Its kind is asserted before its actions are
    // read.
    const PatternStep& drawn = table.Steps(bands[0])[6];
    ASSERT_EQ(drawn.kind, PatternStep::Kind::Draw);
    const auto actions = table.Actions(drawn);
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].code, 2);
    EXPECT_EQ(actions[1].wait, 2.0);
    const auto last = table.Bands(table.pattern(134))[3];
    EXPECT_TRUE(table.Actions(table.Steps(last)[6])[0].seconds);
    EXPECT_EQ(table.Actions(table.Steps(last)[6])[0].wait, 21.0);
}

TEST(AiTablesTest, EachReactionNumberHasExactlyOneRow) {
    ReactionTable::ParseResult parsed = ReactionTable::Parse(ReadAsset(AiTables::kReactionPath));
    for (const auto& error : parsed.errors)
        ADD_FAILURE() << error.ToString();
    ASSERT_TRUE(parsed.table);
    // A count of 0 would mean a gap and 2 a duplicate, so exactly 1 tests both faults at once.
    for (int number = ReactionTable::kFirstNumber; number <= ReactionTable::kLastNumber; ++number)
        EXPECT_EQ(parsed.table->TimesNamed(number), 1) << number;
    // Guard habits are named in rows as well but lie outside the number range, so they need their
    // own loop.
    for (ChampionGuard habit :
         {ChampionGuard::Right, ChampionGuard::Left, ChampionGuard::Up, ChampionGuard::Strong})
        EXPECT_EQ(parsed.table->TimesNamed(habit), 1) << static_cast<int>(habit);
    // 30 lies just below the lowest reaction number, 31, and must have no row.
    EXPECT_EQ(parsed.table->Row(30), nullptr);

    // Loading through the content root finds both files whole.
    std::vector<AiTables::LoadError> errors;
    // Only the error list matters here; the returned tables are dropped.
    AiTables::Load(ResourceSystem::GetContentRoot(), errors);
    EXPECT_TRUE(errors.empty());
}

TEST(AiTablesTest, BadPatternTextSaysWhereAndWhat) {
    struct Case {
        const char* text;
        // Lines count from 1, and comment and blank lines count too, as the third case shows. The
        // value 0 marks errors found across entries, such as an alias without a target or a loop
        // of aliases, which belong to no single line.
        int line;
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {"5 >0[1] 1/1", 1, "pattern number and a colon"},
        {"151: >0[1] 1/1", 1, "outside 0 to 150"},
        {"3: >0[1] 1/1\n3: >0[1] 2/1", 2, "given twice"},
        {"# note\n\n4: >0[9] 1/1", 3, "[0] to [3]"},
        {"4: >0[1]", 1, "at least one step"},
        {"4: >0[1] 1-1", 1, "code/delay"},
        {"4: >0[1] 1/-1", 1, "0 or more"},
        {"4: >0[1] {1/1 2/1", 1, "closed by '}'"},
        {"4: >0[1] rnd(1/1", 1, "closed by ')'"},
        {"4: >0.5[1] 1/1 >0[3] 1/1", 1, "code/delay"},
        {"4: >0.5[1] 1/1 | >0 rnd(1/1)", 1, "every band"},
        {"4: >0 1/1", 1, "random bands"},
        {"4: <0[1] 1/1", 1, ">T[p] or any[p]"},
        {"4: any 1/1", 1, "any[1]"},
        {"4: >0[1] 1/1 ; fast", 1, "unknown option"},
        {"4: any[1] rnd(1/1) ; self", 1, "self-advancing"},
        {"22: >0[1] 1/1", 1, "N: as M"},
        {"4: as 4", 1, "names no other pattern"},
        {"4: as 7 2", 1, "one pattern number"},
        {"4: as 7", 0, "has no entry"},
        {"4: as 5\n5: as 4", 0, "loop"},
    };
    for (const Case& c : cases) {
        PatternTable::ParseResult parsed = PatternTable::Parse(c.text);
        EXPECT_FALSE(parsed.table) << c.text;
        // The assertion protects the front() calls below. When it fails it leaves the whole test,
        // so later cases do not run.
        ASSERT_FALSE(parsed.errors.empty()) << c.text;
        // Only the first error is compared; a text may produce more.
        EXPECT_EQ(parsed.errors.front().line, c.line) << c.text;
        EXPECT_NE(parsed.errors.front().message.find(c.message), std::string::npos)
            << c.text << " -> " << parsed.errors.front().message;
    }
}

TEST(AiTablesTest, BadReactionTextSaysWhereAndWhat) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"row: 5=50 31-50", 1, "label: kind=percent"},
        {"row: 7=50 | 31", 1, "kind 1 to 6"},
        {"row: 5=101 | 31", 1, "percent 0 to 100"},
        {"row: 5 | 31", 1, "kind=percent"},
        {"row: 5=50 | 30", 1, "31 to 150"},
        {"row: 5=50 | 40-35", 1, "31 to 150"},
        {"row: 5=50 | 31x", 1, "31 to 150"},
        {"row: 5=50 |", 1, "at least one"},
        {"a: 5=50 | 31-40\n# b\nb: 4=10 | 35", 3, "35 has two rows"},
        {"a: 5=50 | Right\nb: 5=50 | Right", 2, "two rows"},
        {"a: 5=50 | Sideways", 1, "guard habit"},
    };
    for (const Case& c : cases) {
        ReactionTable::ParseResult parsed = ReactionTable::Parse(c.text);
        EXPECT_FALSE(parsed.table) << c.text;
        ASSERT_FALSE(parsed.errors.empty()) << c.text;
        EXPECT_EQ(parsed.errors.front().line, c.line) << c.text;
        EXPECT_NE(parsed.errors.front().message.find(c.message), std::string::npos)
            << c.text << " -> " << parsed.errors.front().message;
    }
}

TEST(AiTablesTest, IncompleteOrMissingTablesAreReportedAndLeftEmpty) {
    std::vector<AiTables::LoadError> errors;
    // The pattern text gives only 0 and 1, so the missing list starts at 2. The reaction rows
    // cover 31 to 149 and Right, which leaves 150 and three habits.
    auto tables =
        AiTables::FromText("0: >0[1] 1/1\n1: >0[1] 2/1", "a: 5=50 | 31-149\nb: 3=100 | Right", errors);
    // All gaps of one file are gathered in a single message, hence two errors for two files.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "AI/Patterns.txt");
    EXPECT_NE(errors[0].error.message.find("no entry for the pattern numbers 2, 3, 4,"), std::string::npos);
    EXPECT_EQ(errors[1].file, "AI/Reactions.txt");
    EXPECT_NE(
        errors[1].error.message.find("no row for 150, guard habit Left, guard habit Up, guard habit Strong"),
        std::string::npos)
        << errors[1].error.message;
    ASSERT_TRUE(tables->patterns && tables->reactions);
    EXPECT_FALSE(tables->patterns->pattern(0).defined) << "a table with errors is not half used";

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "qorn-ai-no-tables";
    std::filesystem::create_directories(empty);
    // The list is reused, so it is emptied to make the next count speak for Load alone.
    errors.clear();
    tables = AiTables::Load(empty, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].error.message, "the file is missing");
    EXPECT_EQ(errors[1].error.message, "the file is missing");
    std::filesystem::remove_all(empty);
}

class EmptyTablesTest : public AiTest {};

TEST_F(EmptyTablesTest, AMonsterWithoutTablesDoesNothingAndNeverReacts) {
    std::vector<AiTables::LoadError> errors;
    // Replaces the FSM that SetUp built from the shipped tables. The errors are not checked, since
    // the empty texts are intended.
    fsm = std::make_shared<Battle::FSM>(AiTables::FromText("", "", errors));
    SetMonster(51);
    // An empty string per tick means no state change, no stance change and no delay written.
    EXPECT_EQ(Ticks(3), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(fsm->Fsm_defence(*monster, 3));
    // No draws are queued, so an integer draw answers the lower end of its range.
    SetMonster(1001);
    EXPECT_EQ(Tick(), "") << "slot 4 drew 0";
    EXPECT_FALSE(fsm->Fsm_defence(*monster, 3));
}

} // namespace
} // namespace qorn::test
