#pragma once

// The scene "Avatar Select": the hero alone on the character-select background, trying on owned
// weapons or avatars before one is equipped. AvatarSelectBase is shared with character creation.

#include "data/Enums.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "flow/GameEscape.h"
#include "stages/StageHud.h"
#include "state/ItemInfo.h"

#include <glm/vec2.hpp>

#include <vector>

namespace qorn {

class ClientActor;

class AvatarSelectBase : public engine::Component {
public:
    int currentWeaponId = 0, currentAvatarId = 0;
    engine::Handle<ClientActor> currentActor;
    std::shared_ptr<StageHud> mainPanel;
    GameEscape escape;

    virtual void SpawnPlayer(engine::Transform* spawn);
    // Dresses the preview in the weapon or avatar of that id; nothing for the one it wears.
    virtual void SelectAvatar(ItemType type, int id);
    virtual void SpawnUI();
    void OnCharacterRotation(glm::vec2 delta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::vector<engine::EventSubscription> listeners_;
};

// The avatar selection scene's own component: lists the main copies of the owned items of the kind
// the switch asked for; the back key leads to the lobby's character tab.
class AvatarSelectScene : public AvatarSelectBase {
public:
    static constexpr SceneLayerType kAvatarSelectLayer = SceneLayerType::AvatarSelect;
    std::vector<EquipmentInfoPtr> itemList; // what "Panel AvatarSelect" lists

    void SpawnUI() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override { escape.Update(); }
};

void RegisterAvatarSelectComponents();

} // namespace qorn
