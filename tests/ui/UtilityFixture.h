#pragma once

// Tests of the Utility facade: the player-state fixture plus a localisation table of the test's own,
// emptied again afterwards. A key the table lacks reads as itself, so key-building rules can be checked
// without any table.

#include "engine/text/Localization.h"
#include "support/PlayerStateFixture.h"

#include <string>
#include <string_view>

namespace qorn::test {

class UtilityTest : public PlayerStateTest {
protected:
    void TearDown() override {
        engine::Localization::Main().Clear();
        PlayerStateTest::TearDown();
    }

    // Rows of "key,English text".
    static void LoadTexts(std::string_view rows) {
        std::string csv = "KEY,English\n";
        csv += rows;
        ASSERT_TRUE(engine::Localization::Main().Load(csv));
    }

    void AddWeaponRow(int32_t id, WeaponType type, int32_t tier, std::string resourceName = {}) {
        auto row = std::make_shared<WeaponData>();
        row->id = id;
        row->type = type;
        row->tier = tier;
        row->resourceName = std::move(resourceName);
        tables->weaponDatas.TryAdd(id, row);
    }
    void AddAvatarRow(int32_t id, int32_t tier, std::string resourceName = {}) {
        auto row = std::make_shared<AvatarData>();
        row->id = id;
        row->tier = tier;
        row->resourceName = std::move(resourceName);
        tables->avatarDatas.TryAdd(id, row);
    }
    void AddArmorRow(int32_t id, ArmorType type, int32_t resourceNumber) {
        auto row = std::make_shared<ArmorData>();
        row->id = id;
        row->type = type;
        row->resourceNumber = resourceNumber;
        tables->armorDatas.TryAdd(id, row);
    }
};

} // namespace qorn::test
