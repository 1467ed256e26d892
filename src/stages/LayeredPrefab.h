#pragma once

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/UITween.h"
#include "ui/LayeredProp.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// A HUD prop made from a template on its first show, shown in the scene layers of its view mask and
// hidden in the others, with its tween in the layers of its tween mask.
class LayeredPrefab : public LayeredProp {
public:
    SceneLayerType viewLayer = SceneLayerType::None;
    SceneLayerType tweenLayer = SceneLayerType::None;
    std::string prefab; // template path
    std::string rename;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 scale{1.0f};
    bool removeOnSceneLoad = true;
    bool ignoreDeactive = false;
    bool deactiveOnFinish = false;

    engine::GameObject* go() const { return go_.Get(); }
    engine::UITweener* tween() const { return tween_.Get(); }

    void ChangeLayer(SceneLayerType newLayer, bool skipTween) override;
    void Deactive() override;
    void RemoveOnSceneLoad() override;
    void Clear();
    void DeactiveFromTween();

private:
    static constexpr float kFullyIn = 0.99f;
    void Show(SceneLayerType newLayer, bool skipTween);
    void Hide(bool skipTween);
    bool Create();

    engine::Handle<engine::GameObject> go_;
    engine::Handle<engine::UITweener> tween_;
};

// Places a copy of the object template at `prefab` under `parent` when the scene starts, then removes
// itself from its object.
class DynamicPrefab : public engine::Component {
public:
    std::string prefab;
    std::string rename;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 scale{1.0f};

protected:
    void Awake() override;
};

// A node of a walking graph.
class Waypoint : public engine::Component {
public:
    engine::Transform* cachedTransform = nullptr;
    std::vector<engine::Handle<Waypoint>> nextPoints;

    // A uniformly drawn next node; null when there is none.
    Waypoint* GetNext() const;

protected:
    void Awake() override { cachedTransform = &transform(); }
};

// A copy of the template at `path` made a child of `parent` with that local placement, renamed when a
// name is given, in the parent's layer with all its descendants; null when the template is missing.
engine::GameObject* PlaceTemplate(std::string_view path, engine::GameObject& parent, std::string_view rename,
                                  const glm::vec3& position, const glm::vec3& rotation,
                                  const glm::vec3& scale);

void RegisterLayeredPrefab();

} // namespace qorn
