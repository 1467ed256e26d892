#pragma once

#include "data/Enums.h"
#include "engine/core/Object.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UIPanelBase.h"

#include <string>
#include <vector>

namespace qorn {

struct AvatarSetting;

// "Panel CreateCharacter": pages stepped through with next and back, a name entry and two lists of
// choices (avatars, starting weapons). A choice tells the scene's preview through "SelectAvatar";
// confirming the name creates the hero and starts the game in the tutorial.
class UIPanelCreateCharacter : public UIPanelBase {
public:
    static constexpr const char* kName = "Panel CreateCharacter";
    static constexpr const char* kToggleTemplate = "UI/Toggle CreateAvatar";
    // Seconds a new page takes no taps: longer than a double click's second press takes.
    static constexpr float kPageSettleSeconds = 0.35f;

    struct CharacterSetting {
        std::string name;
        int avatarId = 0;
        int weaponId = 0;
    };

    std::vector<engine::Handle<engine::GameObject>> selectTaps;
    int tapIndex = 0;
    engine::Handle<engine::GameObject> buttonCancel;
    engine::Handle<engine::UIInput> nameInput;
    engine::Handle<engine::UIGrid> gridAvatar;
    engine::Handle<engine::UIGrid> gridWeapon;
    engine::Handle<engine::UIScrollView> scrollViewAvatar;
    engine::Handle<engine::UIScrollView> scrollViewWeapon;
    CharacterSetting settings;

    // The id of the entry at index; 0 (no choice) for an index outside the list.
    static int StartId(const std::vector<AvatarSetting>& entries, int index);

    void Init(int startWeaponIndex, int startAvatarIndex, const std::vector<AvatarSetting>& weaponIds,
              const std::vector<AvatarSetting>& avatarIds);
    // Shows page index; one past the last page confirms the name, and below 0 is page 0.
    void SelectTap(int index);
    void OnNext() { SelectTap(tapIndex + 1); }
    void OnBack() { SelectTap(tapIndex - 1); }
    void OnSelectName();
    void ChangeAvatar(ItemType type, int id);
    void InitButtonList(ItemType type, int startIndex, const std::vector<AvatarSetting>& avatarSettings,
                        engine::UIGrid* grid, engine::UIScrollView* scrollView);
    void SelectCharacter();

protected:
    // On the name page the keyboard stays on the name entry whenever nothing else is open: keys typed
    // once a refusal's box has closed still reach it.
    void Update() override;
};

void RegisterCreateCharacterPanel();

} // namespace qorn
