/*
 * Puts a preview hero into the scene and changes its weapon or avatar as selection events arrive
 * on the global bus. The base class spawns the hero and the shared panels and handles selection
 * and rotation; the scene class supplies the starting ids and the list of owned items. The two
 * current ids record what the preview wears, and the handle to the actor is what the event
 * handlers work on. The ids have to be set before Start, which builds the hero from them.
 */
#include "stages/AvatarSelect.h"

#include "battle/AvatarController.h"
#include "battle/ClientActor.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "flow/SceneLoad.h"
#include "foundation/GameHelper.h"
#include "stages/GameStage.h"
#include "stages/ScreenViews.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <algorithm>

namespace qorn {

void AvatarSelectBase::OnEnable() {
    escape.OnAddListener();
    engine::EventBus& bus = engine::EventBus::Global();
    // The handlers capture this object, so the subscriptions may last only while it is enabled.
    // OnDisable clears them, which also keeps a second OnEnable from registering them twice.
    listeners_.emplace_back(bus, bus.AddListener<glm::vec2>("CharacterRotation",
                                                            [this](glm::vec2 d) { OnCharacterRotation(d); }));
    listeners_.emplace_back(
        bus, bus.AddListener<ItemType, int>("SelectAvatar",
                                            [this](ItemType type, int id) { SelectAvatar(type, id); }));
}

void AvatarSelectBase::OnDisable() {
    listeners_.clear();
    escape.OnRemoveListener();
}

void AvatarSelectBase::Start() {
    // Without a background the hero goes to this object's own transform. A background without a
    // "Spawn" marker gives null, and the hero is then left without a parent.
    engine::Transform* spawn = &transform();
    if (engine::GameObject* background = GameHelper::Instantiate("Background/BG_CharacterSelect")) {
        engine::GameObject* marker = background->FindChild("Spawn", true);
        spawn = marker ? &marker->transform() : nullptr;
    }
    // The hero comes before the UI, because SpawnUI hands its transform to the rotation view. Both
    // calls are virtual, so a derived scene's version runs here.
    SpawnPlayer(spawn);
    SpawnUI();
}

void AvatarSelectBase::SpawnPlayer(engine::Transform* spawn) {
    CharacterStats stats;
    for (int32_t* stat : {&stats.attackPower, &stats.penetration, &stats.critical, &stats.accuracy, &stats.hp,
                          &stats.defence, &stats.criticalDefence, &stats.evasion})
        *stat += 1;
    ClientActor* actor = ActorFactory::CreatePlayer(nullptr, currentWeaponId, currentAvatarId, stats);
    // Stored before the null check: if creation fails, the handle is empty and selection and
    // rotation do nothing.
    currentActor = actor;
    if (!actor)
        return;
    // The preview stands where it is put: the background has no floor to collide with, so a controller
    // under gravity would carry the hero out of the camera's view within a second.
    if (engine::CharacterController* controller = actor->characterController.Get())
        controller->SetEnabled(false);
    if (spawn)
        GameHelper::SetParent(&spawn->gameObject(), &actor->gameObject(), false);
    actor->gameObject().SetLayerRecursively("Default");
}

// Item types other than weapon and avatar are ignored.
void AvatarSelectBase::SelectAvatar(ItemType type, int id) {
    ClientActor* actor = currentActor.Get();
    if (!actor)
        return;
    if (type == ItemType::Weapon && id != currentWeaponId) {
        currentWeaponId = id;
        Utility::ChangeActorWeapon(actor, id);
    } else if (type == ItemType::Avatar && id != currentAvatarId) {
        currentAvatarId = id;
        // The avatar change is given the current weapon too, so a weapon tried on earlier is
        // passed along with the new avatar.
        Utility::ChangeActorAvatar(actor, id, currentWeaponId);
    }
}

void AvatarSelectBase::OnCharacterRotation(glm::vec2 delta) {
    // Only the horizontal part of the drag counts, with its sign reversed: a delta.x of 10 yaws by
    // -10. Multiplying on the right turns the hero about its own axis.
    if (ClientActor* actor = currentActor.Get(); actor && actor->gameObject().activeInHierarchy())
        actor->transform().SetRotation(actor->transform().rotation() * engine::Euler(0.0f, -delta.x, 0.0f));
}

void AvatarSelectBase::SpawnUI() {
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    // mainPanel stays empty when no HUD factory is set, so its users have to check it.
    if (engine::Transform* panel = ui->ShowPanel("Panel Main"); panel && StageBase::hudFactory)
        mainPanel = StageBase::hudFactory(*panel);
    if (auto* rotation = ui->ShowPanel<ICharacterRotationView>("Panel CharacterRotation")) {
        ClientActor* actor = currentActor.Get();
        rotation->Setup(actor ? &actor->transform() : nullptr, engine::Camera::main());
    }
}

void AvatarSelectScene::Awake() {
    // Runs ahead of Start, which needs these ids; 0 stands for nothing equipped.
    currentWeaponId = GameInfo::equipWeapon ? GameInfo::equipWeapon->id : 0;
    currentAvatarId = GameInfo::equipAvatar ? GameInfo::equipAvatar->id : 0;
}

void AvatarSelectScene::Start() {
    AvatarSelectBase::Start();
    // Opening the list of a kind clears that kind's "new" mark.
    if (AvatarSelect::itemType == ItemType::Avatar)
        GameInfo::newAvatar = false;
    else if (AvatarSelect::itemType == ItemType::Weapon)
        GameInfo::newWeapon = false;
    escape.Initailize(this, GameEscape::EscapeType::AvatarSelect);
}

namespace {
// The main copy of every owned id, once, in the order the list holds them.
template <class List, class Main>
void AddMainCopies(const List& owned, Main main, std::vector<EquipmentInfoPtr>& out) {
    // The test for duplicates searches the output, so it relies on a main copy having the id it
    // was asked for. Owned ids 5, 5, 7 give two entries, for 5 and 7; an id without a main copy
    // adds none.
    for (const auto& item : owned) {
        if (!item ||
            std::any_of(out.begin(), out.end(), [&](const EquipmentInfoPtr& e) { return e->id == item->id; }))
            continue;
        if (auto copy = main(item->id))
            out.push_back(copy);
    }
}
} // namespace

void AvatarSelectScene::SpawnUI() {
    AvatarSelectBase::SpawnUI();
    if (mainPanel)
        mainPanel->ChangeLayer(kAvatarSelectLayer, false);
    // Emptied first, so that a repeated call does not list the items twice.
    itemList.clear();
    UISystem* ui = UISystem::instance();
    auto* panel = ui ? ui->ShowPanel<IAvatarSelectView>("Panel AvatarSelect") : nullptr;
    if (AvatarSelect::itemType == ItemType::Weapon)
        AddMainCopies(*GameInfo::weaponList, &GameInfo::GetMainWeapon, itemList);
    else if (AvatarSelect::itemType == ItemType::Avatar)
        AddMainCopies(*GameInfo::avatarList, &GameInfo::GetMainAvatar, itemList);
    else
        return; // another kind of item has no list here, and the panel is left as it is
    // A negative result places the first item ahead; items that compare equal keep the order of
    // the owned list.
    std::stable_sort(itemList.begin(), itemList.end(),
                     [](const EquipmentInfoPtr& a, const EquipmentInfoPtr& b) {
                         return Utility::SortEqupment(a.get(), b.get()) < 0;
                     });
    // The panel is handed the list once it is up.
    if (panel)
        panel->Setup(itemList);
}

void RegisterAvatarSelectComponents() {
    // The component is registered as "AvatarSelect", which differs from the class name.
    engine::RegisterComponent<AvatarSelectScene>("AvatarSelect");
}

} // namespace qorn
