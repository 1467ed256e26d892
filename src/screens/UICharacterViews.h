#pragma once

// The drag area over the hero that turns it in the lobby and the avatar selection scene, and three
// small views for templates: a skill icon, an effect line and a weapon model pair.

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "stages/ScreenViews.h"
#include "ui/UIPanelBase.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

namespace qorn {

struct SkillData;

// "Panel CharacterRotation": each frame the drag area is laid over the hero as the camera shows it
// (its width the hero's width on screen, its height the whole screen); without a hero or a camera it
// hides.
class UIPanelCharacterRotation : public UIPanelBase, public ICharacterRotationView {
public:
    static constexpr std::string_view kName = "Panel CharacterRotation";
    engine::Handle<engine::UIWidget> widget;
    engine::Handle<engine::GameObject> target; // the hero's object; its transform is followed
    engine::Handle<engine::Camera> cam;
    float radius = 0.3f;

    void Setup(engine::Transform* tm, engine::Camera* camera) override;

protected:
    void Update() override;
};

// The drag area: a drag turns the hero through "CharacterRotation" (glm::vec2 delta).
class UIDragCharacterRotation : public engine::Component, public engine::UIEventHandler {
public:
    void OnDrag(glm::vec2 delta) override;
};

class UISkillIcon : public engine::Component {
public:
    engine::Handle<engine::UISprite> icon;
    engine::Handle<engine::UILabel> label;
    std::shared_ptr<const SkillData> data;
    bool isEnable = false;

    // Icon and name of the skill, white when enabled, grey otherwise.
    void Setup(std::shared_ptr<const SkillData> skill, bool enable);
    void OnClick() {}
};

class UISkillEffectInfo : public engine::Component {
public:
    engine::Handle<engine::UISprite> spriteIcon;
    engine::Handle<engine::UILabel> labelName;
    engine::Handle<engine::UILabel> labelDesc;

    void Setup(std::string_view spriteName, std::string_view name, std::string_view desc);
};

// A pair of weapon models ("Weapon/<kind>_<grade>_L" and "_R") placed by the setting of their kind
// and drawn on the layer "UIModel"; one pair per kind and grade, made on first use.
class UIWeaponView : public engine::Component {
public:
    static constexpr std::string_view kModelLayer = "UIModel";
    struct Setting {
        glm::vec3 posision{0.0f};
        glm::vec3 rotation{0.0f};
    };
    struct WeaponSetting {
        WeaponType type = WeaponType::None;
        Setting left, right;
    };
    struct WeaponContainer {
        std::pair<WeaponType, int> key{WeaponType::None, 0};
        engine::Handle<engine::GameObject> leftObj, rightObj;
        void OnActive(bool active);
    };

    std::vector<WeaponSetting> settings;
    std::vector<WeaponContainer> list;
    int current = -1; // index into list, -1 for none

    // Shows the pair of that kind and grade and hides the one shown before. A kind without a setting
    // makes no pair: the previous one stays hidden and nothing is shown.
    void Setup(WeaponType type, int grade);
    // The new container's index, or -1 when the kind has no setting.
    int CreateWeaponContainer(WeaponType type, int grade);
};

void RegisterCharacterViewComponents();

} // namespace qorn
