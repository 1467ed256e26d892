#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The top of a UI hierarchy. It scales its object so that `activeHeight` UI units fill the screen's
// height (a UI camera of orthographic size 1 then shows the whole UI), and converts screen pixels into
// UI units with pixelSizeAdjustment.
class UIRoot : public Component {
public:
    enum class Scaling : std::uint8_t {
        PixelPerfect, // one UI unit per screen pixel, within minimumHeight..maximumHeight
        FixedSize,    // manualHeight UI units whatever the screen
    };

    Scaling scalingStyle = Scaling::FixedSize;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;

    // The UI height in units the screen shows.
    int activeHeight() const;
    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    // That of the root above an object, or 1 when it has none.
    static float GetPixelSizeAdjustment(const GameObject& object);

    static const std::vector<UIRoot*>& list();

    // Applies the scale now (it is applied each frame as the screen may change size).
    void UpdateScale();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace engine
