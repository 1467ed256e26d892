// The mode and result screens' templates as shipped: each builds without a content report, and every
// text key they name is in the localisation table.

#include "ModeScreenFixture.h"

#include "engine/core/ContentLog.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace qorn::test {
namespace {

const char* const kTemplates[] = {
    "Button Field",          "Panel Field Enter",         "ButtonDungeon 0",
    "ButtonDungeon 1",       "Panel Dungeon Scroll List", "Dungeon State",
    "Dungeon Skip Slot",     "Button Consumable",         "Panel Dungeon Enter",
    "Panel Challenge Enter", "Panel Select Mode",         "Champion Info",
    "Panel Select Champion", "Panel ChampionMode Enter",  "Panel Dungeon Victory",
    "Panel Dungeon Defeat",  "Panel Challenge Defeat",    "Panel ChampionMode Defeat",
    "Panel Challenge Clear", "Panel ChampionMode Clear",  "Panel Treasure Popup",
    "Panel Tutorial Result", "Panel Clear Popup"};

// Walks the whole JSON tree and appends the string value of each member called "key", at whatever
// depth it sits. A "key" that holds an object or array is not taken but searched like the other
// members. Repeated keys are kept, so a text used twice is checked twice.
void CollectKeys(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "key" && value.is_string())
                out.push_back(value.get<std::string>());
            CollectKeys(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectKeys(value, out);
    }
}

TEST_F(ModeScreenTest, EveryModeAndResultTemplateBuildsCleanWithKnownTexts) {
    std::vector<std::string> reports;
    auto previous = engine::ContentLog::SetSink(
        [&](const engine::ContentIssue& issue) { reports.push_back(issue.file + ": " + issue.message); });
    for (const char* name : kTemplates) {
        // The same name is used twice: as the resource path "UI/<name>" for the engine's loader,
        // and below as the file "<name>.template.json", read raw so that its text keys can be
        // collected.
        auto original = engine::Resources::LoadTemplate(std::string("UI/") + name);
        ASSERT_TRUE(original) << name;
        EXPECT_NE(engine::Instantiate(original), nullptr) << name;
        std::ifstream file(std::filesystem::path(QORN_SOURCE_ASSETS) / "UI" /
                           (std::string(name) + ".template.json"));
        std::vector<std::string> keys;
        CollectKeys(nlohmann::json::parse(file), keys);
        for (const std::string& key : keys)
            EXPECT_TRUE(engine::Localization::Main().Exists(key)) << name << ": " << key;
    }
    // One frame runs while the test's sink is still set, so reports raised by the new objects'
    // first update count too. The message below reads front() only when the check fails, which
    // means the list has an entry.
    Frames(1);
    engine::ContentLog::SetSink(std::move(previous));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

} // namespace
} // namespace qorn::test
