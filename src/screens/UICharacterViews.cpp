/*
 * Keeps a drag area over the hero on screen and fills small views for skills, effects and weapon
 * models. The panel is handed a transform and a camera, then re-projects the hero every Update. A
 * drag is not applied to the hero here: it goes out as a "CharacterRotation" broadcast carrying
 * the raw delta. The weapon view works as a cache, building a model pair the first time a kind and
 * grade are asked for and afterwards just switching pairs on and off.
 */
#include "screens/UICharacterViews.h"

#include "data/CharacterData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "foundation/GameHelper.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <cctype>
#include <cmath>
#include <string>

namespace qorn {

// ---- rotation panel ----

void UIPanelCharacterRotation::Setup(engine::Transform* tm, engine::Camera* camera) {
    // A null transform clears the target, and the next Update then hides the area.
    target = tm ? &tm->gameObject() : nullptr;
    cam = camera;
}

void UIPanelCharacterRotation::Update() {
    engine::UIWidget* area = widget.Get();
    if (!area)
        return;
    engine::GameObject& areaObject = area->gameObject();
    UISystem* ui = UISystem::instance();
    engine::UICamera* uiCamera = ui ? ui->mainCamera.Get() : nullptr;
    engine::GameObject* hero = target.Get();
    engine::Camera* camera = cam.Get();
    // Checked every frame, so the area comes back by itself once the hero, the camera and the UI
    // camera are all there again.
    if (!hero || !camera || !uiCamera) {
        if (areaObject.activeSelf())
            areaObject.SetActive(false);
        return;
    }
    if (!areaObject.activeSelf())
        areaObject.SetActive(true);
    engine::Transform& self = transform();
    // A world point as the UI shows it: through the hero's camera to the viewport, back out through
    // the UI camera, into this panel's space.
    auto toLocal = [&](const glm::vec3& world) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        return self.InverseTransformPoint(uiCamera->ViewportToWorldPoint(glm::vec2(viewport)));
    };
    const glm::vec3 centre = hero->transform().position();
    // The offset runs along the panel's right axis, not the hero's, so the measured width does not
    // change as the hero turns.
    const glm::vec3 side = self.right() * radius;
    const glm::vec3 middle = toLocal(centre);
    const glm::vec3 right = toLocal(centre + side);
    const glm::vec3 left = toLocal(centre - side);
    engine::Transform& areaTransform = areaObject.transform();
    const glm::vec3 at = areaTransform.localPosition();
    // The area follows the hero sideways; its own y and z are written back untouched.
    areaTransform.SetLocalPosition(glm::vec3(middle.x, at.y, at.z));
    const auto* root = GetComponentInParent<engine::UIRoot>();
    // The absolute value keeps the width positive if the projection swaps the two sides. Edges at
    // 20.1 and 140.4 give 120.3, rounded to 120.
    const int width = static_cast<int>(std::lround(std::abs(right.x - left.x)));
    // Converts the screen height to UI units and adds 2 before the fraction is cut off: an
    // adjustment of 0.5 on a 1080 pixel screen gives 542. Without a UIRoot above the panel the
    // height is 0.
    const int height =
        root ? static_cast<int>(root->pixelSizeAdjustment() * engine::Screen::Instance().height() + 2.0f) : 0;
    area->SetDimensions(width, height);
    // The collider takes the widget's new size, so the area that receives drags matches the area
    // laid out.
    if (auto* collider = areaObject.GetComponent<engine::UIBoxCollider>())
        collider->size = glm::vec3(static_cast<float>(width), static_cast<float>(height), 0.0f);
}

void UIDragCharacterRotation::OnDrag(glm::vec2 delta) {
    engine::EventBus::Global().Broadcast<glm::vec2>("CharacterRotation", delta);
}

// ---- small views ----

void UISkillIcon::Setup(std::shared_ptr<const SkillData> skill, bool enable) {
    // The parameter is empty after this move, so everything below reads the skill through data.
    data = std::move(skill);
    isEnable = enable;
    // With no skill the sprite and label keep what they showed before, although data and isEnable
    // have already changed.
    if (!data)
        return;
    const glm::vec4 tint = enable ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    if (engine::UISprite* sprite = icon.Get()) {
        sprite->SetSpriteName(Utility::GetSkillIcon(data->id));
        sprite->SetColor(tint);
    }
    if (engine::UILabel* text = label.Get()) {
        // The skill's name is a localization key, unlike the texts UISkillEffectInfo::Setup takes,
        // which go to their labels as given.
        text->SetText(engine::Localization::Main().Get(data->name));
        text->SetColor(tint);
    }
}

void UISkillEffectInfo::Setup(std::string_view spriteName, std::string_view name, std::string_view desc) {
    if (engine::UISprite* sprite = spriteIcon.Get())
        sprite->SetSpriteName(spriteName);
    if (engine::UILabel* text = labelName.Get())
        text->SetText(name);
    if (engine::UILabel* text = labelDesc.Get())
        text->SetText(desc);
}

void UIWeaponView::WeaponContainer::OnActive(bool active) {
    // Either side may be empty, because a model that could not be instantiated is stored as null.
    for (const auto& model : {leftObj, rightObj})
        if (engine::GameObject* object = model.Get())
            object->SetActive(active);
}

void UIWeaponView::Setup(WeaponType type, int grade) {
    int found = -1;
    // At most one entry can match, since a container is added just when this search finds none.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].key == std::pair(type, grade))
            found = static_cast<int>(i);
    // This may grow the list and move its entries, which is why pairs are tracked by index and not
    // by pointer.
    if (found < 0)
        found = CreateWeaponContainer(type, grade);
    // Hiding has to come before showing. When the same kind and grade are asked for again, found
    // equals current, and the reverse order would leave the pair hidden.
    if (current >= 0 && current < static_cast<int>(list.size()))
        list[static_cast<std::size_t>(current)].OnActive(false);
    current = found;
    if (current >= 0)
        list[static_cast<std::size_t>(current)].OnActive(true);
}

// Builds both models of a pair and appends them to the list without activating them; Setup does
// that. If EnumName gives "Sword", grade 2 loads "Weapon/sword_2_L" and "Weapon/sword_2_R".
int UIWeaponView::CreateWeaponContainer(WeaponType type, int grade) {
    const WeaponSetting* setting = nullptr;
    for (const WeaponSetting& s : settings)
        if (s.type == type) {
            setting = &s;
            break;
        }
    if (!setting)
        return -1;
    std::string kind(EnumName(type));
    for (char& c : kind)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string stem = "Weapon/" + kind + "_" + std::to_string(grade);
    auto place = [&](const char* side, const Setting& where) -> engine::GameObject* {
        engine::GameObject* model = GameHelper::Instantiate(stem + side);
        if (!model)
            return nullptr;
        // Parented before the position and rotation are set, so that those values count relative
        // to this view.
        GameHelper::SetParent(&gameObject(), model, false);
        model->SetLayerRecursively(kModelLayer);
        model->transform().SetLocalPosition(where.posision);
        model->transform().SetLocalRotation(engine::Euler(where.rotation));
        return model;
    };
    WeaponContainer container;
    container.key = {type, grade};
    container.leftObj = place("_L", setting->left);
    container.rightObj = place("_R", setting->right);
    // Stored even if a model failed to load, so later calls find the entry and do not try the load
    // again.
    list.push_back(container);
    return static_cast<int>(list.size()) - 1;
}

void RegisterCharacterViewComponents() {
    // The strings must stay equal to the names used in the data. The fields target and cam are
    // left out because Setup supplies them at run time.
    engine::RegisterComponent<UIPanelCharacterRotation>("UIPanelCharacterRotation")
        .Inherits<UIPanelBase>()
        .Field("widget", &UIPanelCharacterRotation::widget)
        .Field("radius", &UIPanelCharacterRotation::radius);
    engine::RegisterComponent<UIDragCharacterRotation>("UIDragCharacterRotation");
    engine::RegisterComponent<UISkillIcon>("UISkillIcon")
        .Field("icon", &UISkillIcon::icon)
        .Field("label", &UISkillIcon::label)
        .Message("OnClick", &UISkillIcon::OnClick);
    engine::RegisterComponent<UISkillEffectInfo>("UISkillEffectInfo")
        .Field("spriteIcon", &UISkillEffectInfo::spriteIcon)
        .Field("labelName", &UISkillEffectInfo::labelName)
        .Field("labelDesc", &UISkillEffectInfo::labelDesc);
    engine::RegisterComponent<UIWeaponView>("UIWeaponView");
}

} // namespace qorn
