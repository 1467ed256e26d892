#pragma once

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/UITween.h"
#include "ui/LayeredProp.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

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

void RegisterLayeredPrefab();

} // namespace qorn
