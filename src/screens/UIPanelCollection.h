#pragma once

// "Panel Collection": every weapon and avatar design and every visible ability, owned or locked. A tap
// shows the design's description at its maximum; in preview mode a tap dresses the lobby hero in the
// weapon or avatar instead.

#include "data/Enums.h"
#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIScrollView.h"
#include "state/ItemInfo.h"
#include "ui/UIPanelBase.h"
#include "ui/UIToggleExtension.h"

#include <memory>
#include <string_view>
#include <vector>

namespace qorn {

class UIButtonItemData;

// One design of the collection list ("UI/Toggle Collection").
class UIToggleCollection : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "UI/Toggle Collection";
    engine::Handle<engine::GameObject> highLight;
    engine::Handle<UIButtonItemData> button;
    int id = 0;
    ItemType itemType = ItemType::None;
    // The design at its maximum, made on the first tap and kept until the next set-up.
    std::shared_ptr<EquipmentInfo> info;
    bool isPreviewMode = false;
    engine::Callback<UIToggleCollection*> onSelect;

    void Initialize(engine::Callback<UIToggleCollection*> select);
    void SetupWeapon(int designId, bool isLock);
    void SetupAvatar(int designId, bool isLock);
    void SetupAbility(int abilityId, bool isLock);
    void SetupPreviewMode(bool isPreview) { isPreviewMode = isPreview; }
    void Select(bool isSelect);
    void ShowItemPopup();

private:
    void Setup(int designId, ItemType type, std::string_view icon, int tier, bool isLock);
};

class UIPanelCollection : public UIPanelBase {
public:
    static constexpr std::string_view kName = "Panel Collection";
    // The back command that leaves the preview.
    static constexpr std::string_view kOffPreviewCommand = "UIPanelCollection.OffPreview";

    engine::Handle<engine::UIGrid> grid;
    engine::Handle<engine::UIScrollView> scroll;
    engine::Handle<UIToggleExtension> togglePreview;
    bool isPreviewMode = false;
    std::vector<engine::Handle<UIToggleCollection>> toggleList;
    engine::Handle<UIToggleCollection> currentToggle;
    int currentAvatarId = 0, currentWeaponId = 0;

    void ShowWeaponList();
    void ShowAvatarList();
    void ShowSkillList();
    void OnPreview();
    void OffPreview();
    void OnSelectToggle(UIToggleCollection* current);
    void ResetInfos();
    void ResetAvatar();
    void HideItems();
    UIToggleCollection* GetItem(int itemIndex);

    void OnActive() override;
    // Also leaves a running preview (quietly: the tab shown next turns the camera), so the lobby HUD,
    // the back key and the flags are back as they were.
    void OnDeactive() override;

private:
    void SetPreviewFlag(bool preview);
    void LeavePreview(bool turnCamera);
    void EndList();
};

void RegisterCollectionPanel();

} // namespace qorn
