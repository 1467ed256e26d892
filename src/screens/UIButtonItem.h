#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "foundation/GameHelper.h"
#include "state/ItemData.h"
#include "state/ItemInfo.h"
#include "ui/ItemSlotButton.h"
#include "ui/Utility.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qorn {

// The item slot every screen shows an item in: an icon with a tier frame and up to eight marks and
// labels. Screens make buttons at run time from one template with the factories below and fill them
// through one of the Setup forms; each form sets its texts, then shows exactly the widgets it names
// and hides the rest. A widget the template lacks is skipped by every operation.
class UIButtonItemBase : public engine::Component, public engine::UIEventHandler, public IItemSlotButton {
public:
    static constexpr std::string_view kTemplate = "UI/Button Item";

    engine::Transform* cachedTransform = nullptr;
    // Run in order on a tap; screens add their own handler.
    std::vector<engine::UIEventDelegate> callbackList;

    engine::Handle<engine::UISprite> abilityBackground_1; // "Ability Background1"
    engine::Handle<engine::UISprite> abilityBackground_2; // "Ability Background2"
    engine::Handle<engine::UISprite> spriteUp;            // "Sprite Up": an upgrade is possible
    engine::Handle<engine::UITexture> spriteIcon;         // "Sprite Icon"
    engine::Handle<engine::UISprite> spriteEquip;         // "Sprite Equip"
    engine::Handle<engine::UISprite> spriteLock;          // "Sprite Lock": not owned
    engine::Handle<engine::UISprite> spriteTier;          // "Sprite Tier": "tier_" + tier
    engine::Handle<engine::UILabel> labelCount;           // "Label Count"
    engine::Handle<engine::UILabel> labelLevel;           // "Label Level": "Lv" + level
    engine::Handle<engine::UILabel> labelEnhance;         // "Label Enhance": "+" + enhance
    engine::Handle<engine::UILabel> labelGrade;           // "Label Grade"

    // Every item kind but None and Max has a slot look (Exp shows its icon and amount).
    static bool HasSlotLook(ItemType type);
    // The tier frame's sprite name.
    static std::string TierSprite(int tier);

    // Takes the transform and looks the eleven child widgets up by name, once.
    virtual void Initialize();

    // The form by kind. Hides the whole button and answers false for an id below 1 and for kinds
    // without a slot look (None, Max).
    virtual bool Setup(ItemType type, int id, int grade, int level, int enhance, int count, bool isEquipped);
    virtual void Setup(std::string_view iconName);
    virtual void Setup(std::string_view iconName, int tier, bool isLock);
    virtual void Setup(int id, ItemType type);
    // The icon and a count (shown when above 0).
    virtual void Setup(std::string_view iconName, int count);
    // The required count: "owned/required", red while short. Icon and count only for an id above 0.
    virtual void Setup(ItemType itemType, int itemId, int tier, int currenctCount, int maxCount);
    // The equipment form: tier frame, grade, level and enhance, each shown when above 0.
    virtual void Setup(std::string_view iconName, int tier, int grade, int level, int enhance);
    virtual void Setup(std::string_view iconName, int tier, int grade, int level, int enhance,
                       bool isEquipped);
    virtual void SetupUpgradeEquip(std::string_view iconName, int tier, int grade, int level, int enhance,
                                   bool upgradeable);
    // The ability form: both ability backgrounds, the lock while not owned.
    virtual void Setup(std::string_view iconName, int tier, int grade, int level, int count, bool isExist,
                       bool upgradeable);

    void SetupWeapon(int id, int tier, int grade, int level, int enhance, bool isEquipped);
    void SetupArmor(int id, int tier, int grade, int level, int enhance, bool isEquipped);
    void SetupAvatar(int id, int tier, int grade, int level, int enhance, bool isEquipped);
    void SetupCombinable(int id, int count);
    void SetupConsumable(int id, int count);
    void SetupCurrency(int id, int count);
    void SetupAbilityItem(int id, int count);
    void SetupExpItem(int count);
    void SetupAbilityItemStats(int id, int grade, int level, int count, bool isExist, bool upgradeable);

    static void SetActive(engine::Component* widget, bool active);
    static void SetActive(engine::GameObject* object, bool active);
    template <class W>
    static void SetActive(const engine::Handle<W>& widget, bool active) {
        SetActive(static_cast<engine::Component*>(widget.Get()), active);
    }

    // Runs the callbacks of callbackList.
    void OnClick() override;

    // The slot as the widgets below the screens see it.
    void SetupIconTier(std::string_view iconName, int tier) override { Setup(iconName, tier, false); }
    void AddClickCallback(engine::Callback<> callback) override {
        engine::UIEventDelegate::Add(callbackList, std::move(callback));
    }
    engine::Component& slotComponent() override { return *this; }

    // ---- factories ----

    template <class T>
    static T* CreateButton(engine::Transform* parent, float scale) {
        return CreateButton<T>(parent, kTemplate, scale);
    }
    // The template's copy with a new T on it, initialised and hung under parent; none when the template
    // cannot be made.
    template <class T>
    static T* CreateButton(engine::Transform* parent, std::string_view resourcePath, float scale) {
        static_assert(std::is_base_of_v<UIButtonItemBase, T>);
        engine::GameObject* object = GameHelper::Instantiate(resourcePath);
        if (object == nullptr) {
            return nullptr;
        }
        T& button = object->AddComponent<T>();
        button.Initialize();
        Attach(parent, *object, scale);
        return &button;
    }
    template <class T>
    static std::vector<T*> CreateButtonList(engine::Transform* parent, int count, float scale) {
        return CreateButtonList<T>(parent, kTemplate, count, scale);
    }
    // Buttons that cannot be made are left out.
    template <class T>
    static std::vector<T*> CreateButtonList(engine::Transform* parent, std::string_view resourcePath,
                                            int count, float scale) {
        std::vector<T*> list;
        for (int i = 0; i < count; ++i) {
            if (T* button = CreateButton<T>(parent, resourcePath, scale)) {
                list.push_back(button);
            }
        }
        return list;
    }
    // The T on the first object of that name, depth-first from the button's own object.
    template <class T>
    T* GetComponent(std::string_view name) {
        engine::GameObject* found = GameHelper::Search(&gameObject(), name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    using engine::Component::GetComponent;

protected:
    // Hangs a made button under parent (local scale `scale`, the parent's layer) and tells its widgets.
    static void Attach(engine::Transform* parent, engine::GameObject& object, float scale);
    // Lifts a made slot's widget depths above what its row paints before the anchor.
    static void RaiseAboveRow(engine::Transform* anchor, engine::GameObject& object);
    // Sets the shown widgets of the equipment form and its texts; the caller adds its own mark.
    void ShowEquipment(std::string_view iconName, int tier, int grade, int level, int enhance);
    void HideAll();
    void SetIcon(std::string_view iconName);
    void SetTier(int tier);
};

// A slot that remembers a copy of the item reference it shows; a tap on it without callbacks opens the
// item description popup for that reference.
class UIButtonItemData : public UIButtonItemBase {
public:
    // Its own record, never the caller's.
    ItemData data;

    using UIButtonItemBase::Setup;
    void Setup(const ItemData& item);
    void Setup(const ItemData& item, bool upgradeable);
    void Setup(ItemType itemType, int itemId, int tier, int currenctCount, int maxCount) override;

    void OnClick() override;
};

// A slot that shows an owned item of the player state; a tap on it without callbacks opens the item
// description popup for it. When shown again it checks the item is still owned (it may have been
// decomposed or upgraded while the slot was hidden): a lost item empties and hides the slot, a kept one
// is drawn again as it stands now.
class UIButtonItemInfo : public UIButtonItemBase {
public:
    // The owned item last shown (the player state owns it).
    ItemInfoPtr itemInfo;

    using UIButtonItemBase::Setup;
    using UIButtonItemBase::SetupUpgradeEquip;
    void Setup(const ItemInfoPtr& item);
    void SetupUpgradeEquip(const ItemInfoPtr& item, bool isUpgrade);

    void OnClick() override;

protected:
    void OnEnable() override;

private:
    enum class Form { None, ByKind, UpgradeEquip };
    Form form_ = Form::None;
    bool upgrade_ = false;
    // Whether the item was in the player state when it was shown (rewards and previews are not).
    bool owned_ = false;
};

// Registers the slot button types for templates.
void RegisterButtonItemComponents();

} // namespace qorn
