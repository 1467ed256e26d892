// No icon picture ships, so every icon the screens compute must find a sprite in the shipped UI atlas:
// its own, or the glyph of its family. A name with neither would draw nothing where an item should show.

#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIAtlas.h"
#include "foundation/ResourceSystem.h"
#include "ui/Utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qorn {
namespace {

class IconSpritesTest : public ::testing::Test {
protected:
    IconSpritesTest()
        : engine(QORN_SOURCE_ASSETS) {
        const std::filesystem::path root = QORN_SOURCE_ASSETS;
        auto store = std::make_shared<GameData>();
        loaded =
            store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); });
        GameData::ReplaceInstance(store);
        data = store;
        atlas = engine::UIAtlas::Find(Utility::kUiAtlas);
    }
    ~IconSpritesTest() override {
        GameData::ReplaceInstance(std::make_shared<GameData>());
        engine.Shutdown();
    }

    engine::Engine engine;
    bool loaded = false;
    std::shared_ptr<const GameData> data;
    std::shared_ptr<const engine::UIAtlas> atlas;
};

TEST_F(IconSpritesTest, NamesWithoutTheirOwnSpriteFallBackToTheirFamily) {
    ASSERT_TRUE(atlas);
    struct Case {
        std::string icon, sprite;
    };
    const std::vector<Case> cases = {
        {"Sword_01", "Sword_01"},     // a shipped weapon: its own sprite
        {"Sword_99", "glyph_weapon"}, // a weapon the atlas lacks
        {"Axe_77", "glyph_weapon"},
        {"skill_1", "glyph_skill"}, // the HUD's slot names
        {"abilityitem_4", "glyph_ability"},
        {"armor_cape", "glyph_armor"},
        {"Avatar_Nobody", "glyph_avatar"},
        {"Champion_9", "glyph_avatar"},
        {"currency_12345", "glyph_currency"},
        {"product_1", "glyph_product"},
        {"something_else", "glyph_item"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::GetIconSpriteName(c.icon), c.sprite) << c.icon;
        if (!c.sprite.empty()) {
            EXPECT_TRUE(atlas->Sprite(c.sprite)) << c.sprite;
        }
    }
}

TEST_F(IconSpritesTest, EveryShippedItemIconHasASprite) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(atlas);
    std::vector<std::string> icons;
    for (const auto& [id, row] : data->weaponDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Weapon));
    for (const auto& [id, row] : data->avatarDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Avatar));
    for (const auto& [id, row] : data->armorDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Armor));
    for (const auto& [id, row] : data->combinableDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Combinable));
    for (const auto& [id, row] : data->consumableDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Consumable));
    for (const auto& [id, row] : data->abilityDatas)
        icons.push_back(Utility::GetItemIcon(id, ItemType::Ability));
    for (const auto& [id, row] : data->skillDatas)
        icons.push_back(Utility::GetSkillIcon(id));
    for (const ProductDataPtr& row : data->GetProductDatas())
        icons.push_back(Utility::GetProductSpriteName(row->id));
    for (CurrencyType type :
         {CurrencyType::Gold, CurrencyType::Cube, CurrencyType::AdvancedTicket, CurrencyType::Stamina})
        icons.push_back(Utility::GetCurrencyIcon(type));
    icons.push_back(Utility::GetExpItemIcon());
    for (const std::string& icon : icons) {
        ASSERT_FALSE(icon.empty());
        // Every shipped id has its own sprite, not only its family's.
        EXPECT_EQ(Utility::GetIconSpriteName(icon), icon);
    }
}

} // namespace
} // namespace qorn
