// The shipped templates of the panel framework: each builds with no content report, carries the kind,
// lifetime and block flag its behaviour needs, and uses only localisation keys the table has and
// sprites the placeholder atlas holds.

#include "PanelFixture.h"

#include "engine/base/Files.h"
#include "engine/core/Resources.h"
#include "screens/UIRewardWidgets.h"
#include "ui/UIColorSetting.h"
#include "ui/UIListView.h"
#include "ui/UIMenuList.h"
#include "ui/UIPanelConnecting.h"
#include "ui/UIPanelLoading.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UIPanelTooltip.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace qorn::test {
namespace {

// Builds the shipped UI templates from the source assets and compares the live objects with what
// the code expects of them. One group of tests instantiates templates and reads their panel
// settings, palette, tab handlers and tooltip placement, then checks that no content issue was
// reported. The other group reads the template files as plain JSON, gathers the values of one
// field name, and looks them up in the localisation table or the atlas. This list feeds only that
// second group, so a template left out of it has its keys and sprites unchecked there.
const std::vector<std::string> kTemplates = {
    "UI/UISystem",      "UI/Panel MessageBox", "UI/Panel Connecting", "UI/Panel BlockScreen",
    "UI/Panel Tooltip", "UI/Panel Loading",    "UI/Lobby Menu"};

class FrameworkAssetsTest : public PanelTest {
protected:
    FrameworkAssetsTest()
        : PanelTest(QORN_SOURCE_ASSETS) {}

    // Gives a live copy of the template, or null when it does not load, so a caller asserts on the
    // result before using it.
    engine::GameObject* Build(const std::string& path) {
        auto original = engine::Resources::LoadTemplate(path);
        return original ? engine::Instantiate(original) : nullptr;
    }
    // Every value of a field name in a template file, at any depth.
    static void Collect(const nlohmann::json& node, const std::string& field, std::set<std::string>& out) {
        if (node.is_object()) {
            for (const auto& [name, value] : node.items()) {
                if (name == field && value.is_string()) {
                    out.insert(value.get<std::string>());
                }
                // The walk goes on into every value, including one whose name matched but which is
                // an object or an array, so nested fields are found too. The set keeps a repeated
                // value once.
                Collect(value, field, out);
            }
        } else if (node.is_array()) {
            for (const auto& value : node) {
                Collect(value, field, out);
            }
        }
    }
    static std::set<std::string> Field(const std::string& field) {
        std::set<std::string> out;
        for (const std::string& path : kTemplates) {
            // A template that cannot be opened makes the parse throw, which fails the test instead
            // of quietly giving an empty set.
            std::ifstream file(std::filesystem::path(QORN_SOURCE_ASSETS) / (path + ".template.json"));
            Collect(nlohmann::json::parse(file), field, out);
        }
        return out;
    }
};

TEST_F(FrameworkAssetsTest, EveryTemplateBuildsCleanWithItsKindAndLifetime) {
    struct Case {
        const char* path;
        std::optional<PanelType> kind; // none: a plain object
        PanelManageType lifetime;
        bool block;
        bool tweens;
    };
    // Each row is one template with its expected kind, lifetime, block flag and whether it has
    // tweens. The block screen row has no kind, so its last three values are never compared.
    const std::vector<Case> cases = {
        {"UI/Panel MessageBox", PanelType::Popup, PanelManageType::DontDestory, true, true},
        {"UI/Panel Connecting", PanelType::None, PanelManageType::None, true, true},
        {"UI/Panel BlockScreen", std::nullopt, PanelManageType::None, false, false},
        {"UI/Panel Tooltip", PanelType::ToolTip, PanelManageType::DontDestory, false, false},
        {"UI/Panel Loading", PanelType::None, PanelManageType::DontDestory, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::GameObject* object = Build(c.path);
        ASSERT_NE(object, nullptr);
        auto* panel = object->GetComponent<UIPanelBase>();
        // Checked in both directions: a panel component that is missing fails, and so does one on
        // an object that should be plain.
        ASSERT_EQ(panel != nullptr, c.kind.has_value());
        if (panel != nullptr) {
            EXPECT_EQ(panel->type, *c.kind);
            EXPECT_EQ(panel->manageType, c.lifetime);
            EXPECT_EQ(panel->blockScreenOn, c.block);
            EXPECT_EQ(!panel->tweeners.empty(), c.tweens);
        }
    }
    // The loop sees only the base panel class, so the concrete component and the references wired
    // inside the templates are checked here.
    EXPECT_NE(Build("UI/Panel Connecting")->GetComponent<UIPanelConnecting>(), nullptr);
    EXPECT_TRUE(Build("UI/Panel Tooltip")->GetComponent<UIPanelTooltip>()->tooltip);
    EXPECT_TRUE(Build("UI/Panel Loading")->GetComponent<UIPanelLoading>()->image);
    // Read last, so that it covers every template built above.
    EXPECT_EQ(Issues(), "");
}

TEST_F(FrameworkAssetsTest, TheManagerCarriesThePaletteOfEveryGradeAndTier) {
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    UIColorSetting* palette = ui->GetColorSetting();
    ASSERT_NE(palette, nullptr);
    // Fixes the size of the palette: a grade or tier added to or dropped from the shipped setting
    // has to be matched here.
    EXPECT_EQ(palette->gradeColors.size(), 10u);
    EXPECT_EQ(palette->tierColors.size(), 4u);
    EXPECT_NE(palette->GetTierColor(4), glm::vec4(1.0f));
    EXPECT_TRUE(ui->blockScreen);
    EXPECT_EQ(ui->uiCameras.size(), 1u);
    EXPECT_TRUE(engine::Localization::Main().IsLoaded()) << "the manager loads the table at start";
    EXPECT_EQ(Issues(), "");
}

TEST_F(FrameworkAssetsTest, TheLobbyBarBindsEachTabToItsHandler) {
    // Done before the build, because the template uses these components while it is being
    // instantiated.
    RegisterRewardWidgets(); // the tabs' red dots
    engine::GameObject* bar = Build("UI/Lobby Menu");
    ASSERT_NE(bar, nullptr);
    auto* menu = bar->GetComponent<UIMenuList>();
    ASSERT_NE(menu, nullptr);
    // Fatal on a mismatch, because the loop below indexes eight toggles directly.
    ASSERT_EQ(menu->toggles.size(), 8u);
    // In the order of the toggles: index 2 is the inventory tab, which is the one clicked further
    // down.
    const char* handlers[] = {"ShowCharacter", "ShowAbility", "ShowInventory", "ShowShop",
                              "ShowMission",   "ShowRanking", "ShowWaypoint",  "ShowArena"};
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(menu->toggles[i]) << i;
        // All tabs have to share one group.
        EXPECT_EQ(menu->toggles[i]->group, menu->toggles[0]->group);
        ASSERT_EQ(menu->toggles[i]->onSelect.size(), 1u);
        EXPECT_EQ(menu->toggles[i]->onSelect[0].method, handlers[i]);
        EXPECT_EQ(menu->toggles[i]->tweens.size(), 1u);
    }
    // Declared before the subscription, whose listener writes to it. Locals are destroyed in
    // reverse order, so the list outlives the handle.
    std::vector<LobbyCameraViewType> views;
    engine::EventSubscription heard(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<LobbyCameraViewType>(
            UIMenuList::kChangeLobbyCamera,
            [&views](const LobbyCameraViewType& view) { views.push_back(view); }));
    Frames();
    // The bar itself builds clean; the screens the tabs open belong to a later layer.
    EXPECT_EQ(Issues(), "");
    menu->toggles[2]->OnClick();
    // Comparing the whole list also proves that the click announced one view and that nothing was
    // announced in the frames before it.
    EXPECT_EQ(views, (std::vector<LobbyCameraViewType>{LobbyCameraViewType::Inventory})) << "bound by name";
    EXPECT_TRUE(menu->toggles[2]->value());
}

TEST_F(FrameworkAssetsTest, EveryKeyIsInTheTable) {
    auto text = engine::Resources::LoadText("Localization/Localization");
    ASSERT_TRUE(text);
    // A table of its own, so the result does not depend on what the manager has already loaded
    // into the shared one.
    engine::Localization table;
    std::string message;
    // Loading can succeed and still leave a message, so the return value and the message are
    // checked separately.
    ASSERT_TRUE(table.Load(text->text(), &message));
    // Rows appended on two branches must not leave a key twice (the later row would never be read).
    EXPECT_EQ(message, "");
    for (const std::string& key : Field("key")) {
        EXPECT_TRUE(table.Exists(key)) << key;
        EXPECT_NE(table.Get(key), "") << key;
    }
}

// This template is not in the list at the top, so it is built here by its own path.
TEST_F(FrameworkAssetsTest, TheTabHeadSwapsItsSprite) {
    engine::GameObject* head = Build("UI/Button Tab Head");
    ASSERT_NE(head, nullptr);
    auto* button = head->GetComponent<UITabListViewHeadButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->sprtieUp->gameObject().activeSelf()) << "the new-content mark starts hidden";
    button->Select();
    EXPECT_TRUE(button->isSelect());
    button->SelectClear();
    EXPECT_FALSE(button->isSelect());
    EXPECT_EQ(Issues(), "");
}

TEST_F(FrameworkAssetsTest, EverySpriteIsInTheAtlas) {
    const std::filesystem::path atlas = std::filesystem::path(QORN_SOURCE_ASSETS) / "UI/Atlas/Common.json";
    if (!std::filesystem::exists(atlas)) {
        GTEST_SKIP() << "the placeholder atlas is generated on another branch";
    }
    // An unreadable atlas becomes an empty string, and then every sprite is reported as missing.
    const std::string names = engine::ReadWholeFile(atlas).value_or("");
    std::set<std::string> sprites = Field("spriteName");
    // The tab heads of the list kit swap between these two in code.
    sprites.insert(std::string(UIToggleBase::kSelectedSprite));
    sprites.insert(std::string(UIToggleBase::kDefaultSprite));
    for (const std::string& sprite : sprites) {
        // The quotes make the whole name match: a sprite called Box is not found inside "Box
        // Large".
        EXPECT_NE(names.find("\"" + sprite + "\""), std::string::npos) << sprite;
    }
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(FrameworkAssetsTest, TheTooltipStaysOnScreenBesideTheTouch) {
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    auto* panel = ui->ShowPanel<UIPanelTooltip>("Panel Tooltip");
    ASSERT_NE(panel, nullptr);
    // The panel holds its tooltip through another type, and the cast gives null if the template
    // carries a different kind.
    auto* tooltip = dynamic_cast<UITooltipEx*>(panel->tooltip.Get());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->uiCamera.Get(), ui->mainCamera.Get());
    struct Case {
        glm::vec2 touch; // screen pixels
    };
    // The centre and two opposite corners of a 1280 by 720 screen. The corners are where a box
    // hung straight from the touch could run off the edge.
    for (const Case& c : std::vector<Case>{{{640.0f, 360.0f}}, {{1279.0f, 1.0f}}, {{0.0f, 719.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        engine::UICamera::lastTouchPosition = c.touch;
        tooltip->SetText("A tooltip of some length");
        EXPECT_TRUE(tooltip->isVisible());
        // In the manager's UI units (origin at the screen's centre), the box hangs below and right.
        const glm::vec3 at = ui->transform().InverseTransformPoint(tooltip->transform().position());
        const glm::vec2 size = tooltip->text->printedSize();
        // Half the screen is 640 by 360 units, with 20 units of slack. Without a correction, a
        // touch at pixel 1279 would start the box near 639, and a text wider than about 21 units
        // would break this limit.
        EXPECT_LE(at.x + size.x, 640.0f + 20.0f);
        EXPECT_GE(at.y - size.y, -360.0f - 20.0f);
        // The background width is a whole number, so the fraction of the text width is dropped
        // before comparing.
        EXPECT_GE(tooltip->background->width(), static_cast<int>(size.x));
    }
    tooltip->SetText("");
    EXPECT_FALSE(tooltip->isVisible());
    EXPECT_EQ(Issues(), "");
}

} // namespace
} // namespace qorn::test
