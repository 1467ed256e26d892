/*
 * Lets room objects answer the player's approach. Interaction objects compare distances each frame
 * and share one static `current`, whose holder has its InteractionElements glow and play their
 * clips. InteractionRoom leaves that contest and fires onEvent on entry, which TreasureBox uses to
 * roll and hand out its item, while HintInteraction shows a panel. Start must have prepared the
 * elements before a highlight, since that is when their own materials and clip names are recorded.
 */
#include "stages/Interactables.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UISystem.h"

#include <any>

#include <glm/geometric.hpp>

namespace qorn {

namespace {
// Tested at the moment of entry only; nothing here asks again while the player stays inside.
bool PlayerMayInteract(const engine::Collider& other) {
    return other.CompareTag("Player") && !Loading::isLoading && ScreenFade::isVisible();
}
} // namespace

// ---- the highlight ----

const std::string& InteractionElement::SocialClip::GetClip(std::string_view key) const {
    // The method returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const std::string none;
    if (key == "idle")
        return idle;
    if (key == "start")
        return start;
    if (key == "loop")
        return loop;
    if (key == "end")
        return end;
    return none;
}

// `target` is the interactable's object, not this element's, so the elements of one interactable
// share a single audio source.
void InteractionElement::Initialze(engine::GameObject& target) {
    if (soundInteraction || soundRelease) {
        engine::AudioSource* source = target.GetComponent<engine::AudioSource>();
        audioSource = source ? source : &target.AddComponent<engine::AudioSource>();
    }
    if (engine::Animation* player = animation.Get()) {
        for (const engine::AnimationState& state : player->states()) {
            const std::string& name = state.name();
            const auto has = [&name](std::string_view part) {
                return name.find(part) != std::string::npos;
            };
            // The order of the tests decides: "social_loop" becomes the loop because "loop" is
            // tried before "social", while a plain "social" becomes the start. When two clips
            // match the same kind, the later one wins.
            if (has("idle"))
                socialClip.idle = name;
            else if (has("loop"))
                socialClip.loop = name;
            else if (has("end"))
                socialClip.end = name;
            else if (has("start") || has("social"))
                socialClip.start = name;
        }
        if (socialClip.loop.empty())
            socialClip.loop = socialClip.idle;
    }
    // Entry i belongs to renderer i, so a missing renderer still gets a null entry. This must run
    // before the first highlight, or the highlight would be recorded as the renderer's own
    // material.
    oldMaterials.clear();
    for (const engine::Handle<engine::Renderer>& renderer : renderers)
        oldMaterials.push_back(renderer ? renderer->sharedMaterial() : nullptr);
}

// Without a first clip, or while it is already playing, the sound is skipped too.
void InteractionElement::Play(bool interaction) {
    engine::Animation* player = animation.Get();
    if (!player || !gameObject().activeInHierarchy())
        return;
    const std::string& first = socialClip.GetClip(interaction ? "start" : "end");
    const std::string& follow = socialClip.GetClip(interaction ? "loop" : "idle");
    if (first.empty() || player->IsPlaying(first))
        return;
    PlaySound(interaction);
    // An earlier action may still be waiting to fade to its follow clip, and would cut into the
    // new one if left running.
    animCoroutine.Stop();
    animCoroutine = StartCoroutine(PlayAction(first, follow));
}

// Both names are copies: Play passes references into socialClip, and the follow name is needed
// after the wait.
engine::Sequence InteractionElement::PlayAction(std::string first, std::string follow) {
    if (engine::Animation* player = animation.Get())
        player->CrossFade(first, 0.3f);
    // A named condition: a capturing lambda made inside the co_await expression is destroyed twice by
    // the compiler in use.
    auto playing = [this] {
        const engine::Animation* player = animation.Get();
        return player && player->isPlaying();
    };
    co_await engine::WaitWhile(playing);
    if (engine::Animation* player = animation.Get(); player && !follow.empty())
        player->CrossFade(follow, 0.3f);
}

// Restoring works even without a highlight material. Before Initialze has run, oldMaterials is
// empty and the size test leaves the renderers alone.
void InteractionElement::ChangeMaterial(bool change) {
    if (change && !highlightMaterial)
        return;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        engine::Renderer* renderer = renderers[i].Get();
        if (!renderer)
            continue;
        if (change)
            renderer->SetSharedMaterial(highlightMaterial);
        else if (i < oldMaterials.size())
            renderer->SetSharedMaterial(oldMaterials[i]);
    }
}

void InteractionElement::PlaySound(bool interaction) {
    engine::AudioSource* source = audioSource.Get();
    const std::shared_ptr<const engine::AudioClip>& clip = interaction ? soundInteraction : soundRelease;
    if (source && clip)
        source->PlayOneShot(clip);
}

void Interaction::Start() {
    col = GetComponent<engine::SphereCollider>();
    for (const engine::Handle<InteractionElement>& element : elementList)
        if (InteractionElement* live = element.Get())
            live->Initialze(gameObject());
}

void Interaction::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player"))
        targetTransform = &other.gameObject();
}

void Interaction::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player"))
        targetTransform.Reset();
}

// Without a player inside, the holder gives up the highlight; `current` is emptied first, so
// isIntection() is already false in the callbacks.
void Interaction::Update() {
    engine::GameObject* target = targetTransform.Get();
    if (!target) {
        if (isIntection()) {
            current.Reset();
            InteractionDeActive();
        }
        return;
    }
    const glm::vec3 offset = target->transform().position() - transform().position();
    // The square saves a root and orders distances the same way: an offset of (3, 0, 4) gives 25.
    // The holder refreshes its value too, before returning, because the others compare theirs with
    // it: 25 does not displace a holder at 9.
    targetDistance = glm::dot(offset, offset);
    if (isIntection())
        return;
    Interaction* held = current.Get();
    if (held && targetDistance > held->targetDistance)
        return;
    // The nearest player-held interactable takes the highlight.
    if (held)
        held->InteractionDeActive();
    current = this;
    InteractionActive();
}

void Interaction::ChangeMaterial(bool change) {
    for (const engine::Handle<InteractionElement>& element : elementList)
        if (InteractionElement* live = element.Get())
            live->ChangeMaterial(change);
}

void Interaction::Highlight(bool on) {
    for (const engine::Handle<InteractionElement>& element : elementList)
        if (InteractionElement* live = element.Get()) {
            live->ChangeMaterial(on);
            live->Play(on);
        }
    (on ? onInteractionActive : onInteractionDeActive)();
}

// ---- room interactables ----

void InteractionRoom::Awake() {
    col = GetComponent<engine::SphereCollider>();
}

// The base version is not called, so targetTransform stays empty and Update never puts this object
// up for the highlight.
void InteractionRoom::OnTriggerEnter(engine::Collider& other) {
    if (PlayerMayInteract(other) && onEvent)
        onEvent();
}

// The base Awake has to run as well, because it finds the collider that OnEvent and opened()
// depend on.
void TreasureBox::Awake() {
    InteractionRoom::Awake();
    type = InteractionType::Treasure;
    if (openSequence)
        openSequence->SetActive(false);
}

// Until this has run, entering the trigger does nothing, as onEvent is still empty.
void TreasureBox::Setup(int rewardId) {
    id = rewardId;
    onEvent = [this] {
        OnEvent();
    };
}

// The enabled collider is the mark of a closed box. The roll comes before it is switched off, so a
// roll without an item leaves the box closed and the next entry rolls again.
void TreasureBox::OnEvent() {
    if (!col || !col->enabled())
        return;
    const std::vector<ItemInfoPtr> items = CreateSystem::GetRandomItemList(id);
    if (items.empty() || !items.front())
        return;
    // Only the first rolled item is given. It joins the run's treasures before "UpdateItem" goes
    // out, so listeners find it in the list.
    col->SetEnabled(false);
    GameInfo::treasureList.push_back(items.front());
    if (openSequence)
        openSequence->SetActive(true);
    InteractionDeActive();
    if (UISystem* ui = UISystem::instance())
        if (engine::Transform* popup = ui->ShowPanel("Panel Treasure Popup"))
            popup->gameObject().SendMessage("Setup", std::any(items.front()));
    engine::EventBus::Global().Broadcast<>("UpdateItem");
}

void HintInteraction::OnTriggerEnter(engine::Collider& other) {
    if (!PlayerMayInteract(other))
        return;
    UISystem* ui = UISystem::instance();
    if (!ui)
        return;
    UIPanelHint* hint = ui->ShowPanel<UIPanelHint>("Panel Hint");
    if (!hint)
        return;
    const DungeonRoomDataPtr room = GameData::instance().GetDungeonRoomData(GameInfo::dungeonRoomId);
    // The view points into the room's data, which `room` keeps alive for this call. Without room
    // data the panel still shows, with an empty key.
    hint->Setup(room ? std::string_view(room->hintKey) : std::string_view());
}

void HintInteraction::OnTriggerExit(engine::Collider&) {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel("Panel Hint");
}

namespace {

// A highlight colour in a template becomes the element's own highlight material.
bool ReadHighlightColor(InteractionElement& element, const engine::Json& value, engine::LoadContext& ctx) {
    glm::vec4 color;
    if (!engine::ReadField(value, color, ctx))
        return false;
    element.highlightMaterial = std::make_shared<engine::Material>("Standard");
    element.highlightMaterial->SetColor(color);
    return true;
}

} // namespace

// The strings are the names templates use, so renaming one breaks the templates that carry it.
// InteractionRoom and TreasureBox take over the fields of Interaction through Inherits.
void RegisterInteractableComponents() {
    engine::RegisterComponent<InteractionElement>("InteractionElement")
        .Field("renderers", &InteractionElement::renderers)
        .Field("animation", &InteractionElement::animation)
        .Field("highlightColor", &ReadHighlightColor);
    engine::RegisterComponent<Interaction>("Interaction")
        .Field("showInteractionUI", &Interaction::showInteractionUI)
        .Field("interactionType", &Interaction::type) // "type" names the component
        .Field("iconOffset", &Interaction::iconOffset)
        .Field("elementList", &Interaction::elementList);
    engine::RegisterComponent<InteractionRoom>("InteractionRoom").Inherits<Interaction>();
    engine::RegisterComponent<TreasureBox>("TreasureBox")
        .Inherits<InteractionRoom>()
        .Field("openSequence", &TreasureBox::openSequence);
    engine::RegisterComponent<HintInteraction>("HintInteraction");
}

} // namespace qorn
