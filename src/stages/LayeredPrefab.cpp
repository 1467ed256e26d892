/*
 * Shows and hides template copies as the scene layer changes. ChangeLayer picks Show or Hide; the
 * first Show builds the copy through PlaceTemplate and keeps handles to it and its tween, which
 * later calls reuse until Clear drops them. A tween that ends calls back into DeactiveFromTween,
 * where deactiveOnFinish tells a finished hide from a finished show, so that flag must be set
 * before the tween is played. DynamicPrefab places its copy through the same helper, but once and
 * without tracking it.
 */
#include "stages/LayeredPrefab.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventDelegate.h"
#include "engine/ui/UIWidget.h"
#include "ui/Utility.h"

namespace qorn {

namespace {

// Reads into a local first, so a malformed or negative value fails and leaves `out` as it was.
bool ReadLayer(SceneLayerType& out, const engine::Json& value, engine::LoadContext& ctx) {
    int flags = 0;
    if (!engine::ReadField(value, flags, ctx) || flags < 0)
        return false;
    out = static_cast<SceneLayerType>(flags);
    return true;
}

} // namespace

// None hides the prop whatever the view mask holds, since it is tested before the mask.
void LayeredPrefab::ChangeLayer(SceneLayerType newLayer, bool skipTween) {
    if (newLayer != SceneLayerType::None && CoversLayer(viewLayer, newLayer))
        Show(newLayer, skipTween);
    else
        Hide(skipTween);
}

engine::GameObject* PlaceTemplate(std::string_view path, engine::GameObject& parent, std::string_view rename,
                                  const glm::vec3& position, const glm::vec3& rotation,
                                  const glm::vec3& scale) {
    std::shared_ptr<const engine::Template> made = engine::Resources::LoadTemplate(path);
    engine::GameObject* object = made ? engine::Instantiate(made, &parent.transform()) : nullptr;
    if (!object)
        return nullptr;
    if (!rename.empty())
        object->SetName(std::string(rename));
    // Set after the copy has its parent, so the three values are relative to that parent.
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(rotation);
    object->transform().SetLocalScale(scale);
    engine::UIWidget::MarkParentAsChanged(*object);
    Utility::ChangeLayersRecursively(object, parent.layer());
    return object;
}

void DynamicPrefab::Awake() {
    if (!prefab.empty())
        PlaceTemplate(prefab, gameObject(), rename, position, rotation, scale);
    // Runs with an empty path or a failed placement too: there is one attempt, and only this
    // component goes, not its object.
    engine::Destroy(this);
}

Waypoint* Waypoint::GetNext() const {
    if (nextPoints.empty())
        return nullptr;
    // One generator with a fixed seed serves all waypoints, so the same order of calls draws the
    // same numbers in each run.
    static engine::Random random{0x3a7f};
    return nextPoints[static_cast<std::size_t>(random.Range(0, static_cast<int>(nextPoints.size())))].Get();
}

// The handles are stored only on success, so after a failed load the next Show tries again.
bool LayeredPrefab::Create() {
    engine::GameObject* object = PlaceTemplate(prefab, gameObject(), rename, position, rotation, scale);
    if (!object)
        return false;
    go_ = object;
    tween_ = object->GetComponent<engine::UITweener>();
    if (engine::UITweener* t = tween_.Get()) {
        // The callback lives on the copy's tween and may fire after this component is gone, so it
        // holds a handle and not `this`.
        engine::Handle<LayeredPrefab> self(this);
        engine::UIEventDelegate::Add(t->onFinished, [self] {
            if (LayeredPrefab* prop = self.Get())
                prop->DeactiveFromTween();
        });
    }
    return true;
}

void LayeredPrefab::Show(SceneLayerType newLayer, bool skipTween) {
    engine::GameObject* object = go_.Get();
    if (object && object->activeSelf()) {
        engine::UITweener* t = tween_.Get();
        if (ignoreDeactive || !t)
            return;
        // The copy stays active here: it was tweened in, and the new layer shows it without the
        // tween, so it plays back out with the flag cleared and is not deactivated at the end.
        if (t->tweenFactor() > kFullyIn && !CoversLayer(tweenLayer, newLayer)) {
            deactiveOnFinish = false;
            t->SetTweenFactor(1.0f);
            t->PlayReverse();
        }
        return;
    }
    if (!object) {
        if (!Create())
            return;
    } else {
        object->SetActive(true);
    }
    // Fetched after Create, which is what fills the handle on a first show.
    engine::UITweener* t = tween_.Get();
    if (!t || !CoversLayer(tweenLayer, newLayer))
        return;
    // An earlier Hide may have left this set, and the end of the show tween would then deactivate
    // the copy.
    deactiveOnFinish = false;
    if (skipTween) {
        // The delay is zero only around the play call and is put back for later plays.
        const float delay = t->delay;
        t->delay = 0.0f;
        t->SetTweenFactor(1.0f);
        t->PlayForward();
        t->delay = delay;
    } else {
        // Forward first: the start is the start of the current direction, and a hide left it reversed.
        t->PlayForward();
        t->ResetToBeginning();
    }
}

void LayeredPrefab::Hide(bool skipTween) {
    engine::GameObject* object = go_.Get();
    if (!object)
        return;
    engine::UITweener* t = tween_.Get();
    // Only a tween past 0.99 plays back. At a factor of 0.5, or without a tween, the copy is
    // switched off at once below, and ignoreDeactive is not consulted there.
    if (t && t->tweenFactor() > kFullyIn && object->activeSelf()) {
        deactiveOnFinish = true;
        const float delay = t->delay;
        if (skipTween) {
            t->delay = 0.0f;
            t->SetTweenFactor(0.0f);
        }
        t->PlayReverse();
        t->delay = delay;
        return;
    }
    object->SetActive(false);
}

void LayeredPrefab::DeactiveFromTween() {
    if (deactiveOnFinish)
        Deactive();
}

void LayeredPrefab::Deactive() {
    if (engine::GameObject* object = go_.Get(); object && !ignoreDeactive)
        object->SetActive(false);
}

void LayeredPrefab::RemoveOnSceneLoad() {
    if (!removeOnSceneLoad)
        return;
    Clear();
}

// With both handles reset, the next Show builds a new copy.
void LayeredPrefab::Clear() {
    if (engine::GameObject* object = go_.Get())
        engine::DestroyImmediate(object);
    go_.Reset();
    tween_.Reset();
}

void RegisterLayeredPrefab() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The two masks go through ReadLayer for its range check. deactiveOnFinish is run-time state
    // and is not loaded.
    engine::RegisterComponent<LayeredPrefab>("LayeredPrefab")
        .Field("viewLayer", [](LayeredPrefab& p, const engine::Json& v,
                               engine::LoadContext& ctx) { return ReadLayer(p.viewLayer, v, ctx); })
        .Field("tweenLayer", [](LayeredPrefab& p, const engine::Json& v,
                                engine::LoadContext& ctx) { return ReadLayer(p.tweenLayer, v, ctx); })
        .Field("prefab", &LayeredPrefab::prefab)
        .Field("rename", &LayeredPrefab::rename)
        .Field("position", &LayeredPrefab::position)
        .Field("rotation", &LayeredPrefab::rotation)
        .Field("scale", &LayeredPrefab::scale)
        .Field("removeOnSceneLoad", &LayeredPrefab::removeOnSceneLoad)
        .Field("ignoreDeactive", &LayeredPrefab::ignoreDeactive)
        .Message("DeactiveFromTween", &LayeredPrefab::DeactiveFromTween);
    engine::RegisterComponent<DynamicPrefab>("DynamicPrefab")
        .Field("prefab", &DynamicPrefab::prefab)
        .Field("rename", &DynamicPrefab::rename)
        .Field("position", &DynamicPrefab::position)
        .Field("rotation", &DynamicPrefab::rotation)
        .Field("scale", &DynamicPrefab::scale);
    engine::RegisterComponent<Waypoint>("Waypoint").Field("nextPoints", &Waypoint::nextPoints);
}

} // namespace qorn
