// The placeholder UI atlas: its description reads (and a broken one is refused), and it holds every
// sprite name the shipped templates, the scenes and the code use, the shared base names, and the icon
// names the item display rules compute from the design tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/CsvReader.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIAtlas.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string; no error is raised.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DesktopAtlas, ReadsRectsAndBordersAndRefusesBrokenOnes) {
    std::string error;
    auto atlas = engine::UIAtlas::Parse("UI/Atlas/T", R"({"name": "T", "texture": "UI/Atlas/T", "width": 64,
        "height": 32, "sprites": {"panel": {"x": 2, "y": 3, "w": 20, "h": 10, "border": [4, 3, 2, 1], "hollow": true},
        "dot": {"x": 30, "y": 0, "w": 8, "h": 8}}})",
                                        error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->texturePath(), "UI/Atlas/T");
    const engine::UIAtlasSprite* panel = atlas->Sprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, 2);
    EXPECT_EQ(panel->height, 10);
    // The four border numbers keep the order of the JSON array. A sprite that leaves out "border"
    // or "hollow", as "dot" does, gets zeros and false.
    EXPECT_EQ(panel->border, glm::vec4(4, 3, 2, 1));
    EXPECT_EQ(atlas->Sprite("dot")->border, glm::vec4(0.0f));
    EXPECT_TRUE(panel->hollow);
    EXPECT_FALSE(atlas->Sprite("dot")->hollow);
    EXPECT_EQ(atlas->Sprite("nothing"), nullptr);

    // Each text breaks one thing: the syntax, the missing texture, a sprite reaching 60 + 8 = 68
    // in a width of 64, a missing height, and a border with one number instead of four.
    const char* broken[] = {
        "not json",
        R"({"width": 64, "height": 32, "sprites": {}})", // no texture
        R"({"texture": "t", "width": 64, "height": 32, "sprites": {"a": {"x": 60, "y": 0, "w": 8, "h": 8}}})", // outside
        R"({"texture": "t", "width": 64, "height": 32, "sprites": {"a": {"x": 0, "y": 0, "w": 8}}})",
        R"({"texture": "t", "width": 64, "height": 32, "sprites": {"a": {"x": 0, "y": 0, "w": 8, "h": 8, "border": [1]}}})",
    };
    for (const char* text : broken) {
        // Cleared each time, so that the message of the previous text cannot satisfy the check for
        // this one.
        error.clear();
        EXPECT_EQ(engine::UIAtlas::Parse("x", text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Walks the JSON tree to any depth and gathers each non-empty string stored under "spriteName". An
// object that has a name is still searched further, since its children may name sprites too; plain
// values end the recursion.
void CollectSpriteNames(const nlohmann::json& value, std::set<std::string>& names) {
    if (value.is_object()) {
        if (auto it = value.find("spriteName");
            it != value.end() && it->is_string() && !it->get<std::string>().empty())
            names.insert(it->get<std::string>());
        for (const auto& item : value)
            CollectSpriteNames(item, names);
    } else if (value.is_array()) {
        for (const auto& item : value)
            CollectSpriteNames(item, names);
    }
}

// Each row of a design table as column name -> cell.
std::vector<std::map<std::string, std::string>> Rows(const fs::path& file) {
    // The first row supplies the keys for the rows after it. An empty file gives no rows at all.
    std::vector<std::map<std::string, std::string>> rows;
    engine::CsvReader reader(ReadFile(file));
    std::vector<std::string> header;
    if (reader.ReadRow())
        for (auto cell : reader.Cells())
            header.emplace_back(cell);
    while (reader.ReadRow()) {
        std::map<std::string, std::string> row;
        // Stops at the shorter of header and row: surplus cells are dropped, and a short row
        // simply lacks its last columns. Reading such a column with at() then throws, which fails
        // the test.
        for (std::size_t i = 0; i < header.size() && i < reader.Size(); ++i)
            row[header[i]] = std::string(reader[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold, hence the detour
    // through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(DesktopAtlas, TheShippedAtlasHoldsEveryNameInUse) {
    const fs::path assets = QORN_SOURCE_ASSETS;
    // The atlas is looked up by its bare name, so an engine rooted at the shipped assets has to be
    // running first.
    engine::Engine engine(assets);
    const std::shared_ptr<const engine::UIAtlas> atlas = engine::UIAtlas::Find("Common");
    ASSERT_TRUE(atlas)
        << "assets/UI/Atlas/Common.json is missing or broken: run tools/gen_placeholder_assets.py";
    EXPECT_TRUE(fs::is_regular_file(assets / (atlas->texturePath() + ".png")));
    // Frames are drawn without their empty inside; filled backgrounds keep theirs.
    EXPECT_TRUE(atlas->Sprite("frame")->hollow);
    EXPECT_FALSE(atlas->Sprite("panel")->hollow);

    // Collects every required name before any is checked. When several sources ask for one name
    // the last one written stays as its origin, which matters only for the failure message.
    std::map<std::string, std::string> wanted; // name -> where it comes from
    for (const char* name : {"panel",        "panel_dark",     "popup",
                             "button",       "button_blue",    "button_red",
                             "button_green", "button_grey",    "tab_on",
                             "tab_off",      "slot",           "frame",
                             "input",        "toggle_on",      "toggle_off",
                             "check",        "bar_back",       "bar_fill",
                             "bar_fill_red", "bar_fill_green", "bar_fill_yellow",
                             "white",        "circle",         "ring",
                             "gradient",     "dot_red",        "lock",
                             "close",        "arrow_left",     "arrow_right",
                             "arrow_up",     "arrow_down",     "star",
                             "star_empty"})
        wanted[name] = "the shared base names";
    for (int i = 1; i <= 10; ++i)
        wanted["frame_grade_" + std::to_string(i)] = "the shared base names";
    for (int i = 1; i <= 4; ++i)
        wanted["tier_" + std::to_string(i)] = "the shared base names";

    // Templates and scenes.
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        const std::string file = entry.path().string();
        // Templates are recognised by their ending in any folder, scenes only by lying directly in
        // a folder called Scenes.
        if (!entry.is_regular_file() ||
            !(file.ends_with(".template.json") || entry.path().parent_path().filename() == "Scenes"))
            continue;
        std::set<std::string> names;
        // Parsing runs with exceptions off: a broken file becomes a discarded value, which is
        // neither object nor array, so it adds no names.
        CollectSpriteNames(nlohmann::json::parse(ReadFile(entry.path()), nullptr, false), names);
        for (const auto& name : names)
            wanted[name] = fs::relative(entry.path(), assets).string();
    }
    // Names the code sets as they stand.
    const std::regex call(R"re(SetSpriteName\(\s*"([^"]+)")re");
    // Both folders are expected beside the assets folder; the directory iterator throws if one is
    // not there.
    for (const char* folder : {"src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(assets.parent_path() / folder)) {
            if (!entry.is_regular_file())
                continue;
            // The regex iterators point into this string, so it has to be a named local that
            // outlives the loop and not a temporary.
            const std::string text = ReadFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator();
                 ++it)
                wanted[(*it)[1]] = fs::relative(entry.path(), assets.parent_path()).string();
        }
    // The item display rules over the design tables.
    const fs::path csv = assets / "CSV";
    for (const char* type : {"sword", "onehandsword", "axe", "polearm"})
        wanted[std::string("weapon_type_") + type] = "the weapon kinds";
    for (const char* type :
         {"headgear", "shoulders", "chest", "gloves", "bracer", "belt", "leggings", "boots"})
        wanted[std::string("armor_") + type] = "the armour slots";
    // The type cell is lowered before the prefix goes on, so a cell reading "Chest" asks for
    // "armor_chest".
    for (const auto& row : Rows(csv / "ArmorItem.csv"))
        wanted["armor_" + Lower(row.at("type"))] = "ArmorItem.csv";
    // Weapons and avatars carry their sprite name in the table, so it is taken unchanged, with no
    // prefix.
    for (const auto& row : Rows(csv / "WeaponItem.csv"))
        wanted[row.at("resourceName")] = "WeaponItem.csv";
    for (const auto& row : Rows(csv / "Avatar.csv"))
        wanted[row.at("resourceName")] = "Avatar.csv";
    for (const char* id : {"0", "91000", "92000", "93000", "94000"})
        wanted[std::string("currency_") + id] = "the currencies";
    // In these tables the name is the prefix followed by the row's id: id 50001 in Consumable.csv
    // asks for "consumable_50001".
    const std::pair<const char*, const char*> byId[] = {
        {"Consumable.csv", "consumable_"}, {"Combinable.csv", "combinable_"}, {"Ability.csv", "abilityitem_"},
        {"Skill.csv", "skill_"},           {"Product.csv", "product_"},       {"Field.csv", "field_"}};
    for (const auto& [table, prefix] : byId)
        for (const auto& row : Rows(csv / table))
            wanted[prefix + row.at("id")] = table;
    wanted["icon_exp_point"] = "the experience item";

    // The fixed lists above supply only 66 names. Passing 150 shows that the files, the code and
    // the tables were really read; with nothing collected from them the loop below would prove
    // little.
    ASSERT_GT(wanted.size(), 150u);
    // Expectations, not assertions, so that one run lists every missing sprite with its origin.
    for (const auto& [name, from] : wanted)
        EXPECT_NE(atlas->Sprite(name), nullptr)
            << "\"" << name << "\" (from " << from << ") is not in the atlas";
    engine.Shutdown();
}

} // namespace
