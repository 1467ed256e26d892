#pragma once

#include "engine/base/Callback.h"
#include "engine/base/EventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// Small components that fit UI elements to the screen or decorate them.

// The part of the screen behind a widget, as an offset and scale of the full screen (0..1 units).
struct ScreenWindow {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};
// The window of a widget of `size` centred at `centre`, over a UI of `total` size; false (and nothing
// to draw) when either size has no area.
bool BlurWindow(const glm::vec2& centre, const glm::vec2& size, const glm::vec2& total, ScreenWindow& out);

// A blurred backdrop: the widget shows the part of the blurred screen behind it. It redraws only when
// the widget moves, changes size or changes colour.
class UIBlurImage : public engine::Component {
public:
    static constexpr std::string_view kMaterial = "Material/m_blur_render";
    // The texture the blur camera draws the screen into (the menu cameras install it at start-up).
    static inline std::function<std::shared_ptr<engine::RenderTexture>()> blurTexture;
    std::shared_ptr<const engine::Texture> maskTexture;
    engine::Handle<engine::UIWidget> uiTex;
    std::shared_ptr<engine::Material> mat;
    glm::vec2 lastSize{0.0f};
    glm::vec2 lastPos{0.0f};
    glm::vec4 lastColor{0.0f};
    ScreenWindow window;
    int redraws = 0;

protected:
    void Awake() override;
    void Update() override;
};

// The blur of a camera that fades to target values on "PlayCameraBlur" (a callback run at the end).
// Its current values are handed each frame to the blur effect of the camera on its object, which the
// renderer draws; a reset hands back the values it started with and turns the effect off.
class UIBlurEffectController : public engine::Component {
public:
    float startDelay = 0.0f;
    float duration = 1.0f;
    bool ignoreTimeScale = true;
    int ToDownsample = 0;
    int ToIterations = 1;
    float ToSize = 0.0f;
    // The blur's current values (what the post-effect draws with) and those at creation.
    int blurDownsample = 0;
    int blurIterations = 1;
    float blurSize = 0.0f;
    float elpasedTime = 0.0f;
    float delayTime = 0.0f;
    bool isPlay = false;
    engine::Callback<> onFinish;

    void Play() { isPlay = true; }
    void Reset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandToCamera(bool on) const;

    int startDownsample_ = 0;
    int startIterations_ = 1;
    float startSize_ = 0.0f;
    engine::EventSubscription listener_;
};

// Stretches a widget (and its box collider) over the screen width, height or both.
class UIScaleToScreen : public engine::Component {
public:
    enum class ScaleType { Both, Width, Height };
    ScaleType scaleType = ScaleType::Both;
    int lastWidth = 0;
    int lastHeight = 0;

protected:
    void Update() override;
};

// Keeps children at positions proportional to the widget's size, once Initialize has recorded them.
class UISavePosition : public engine::Component {
public:
    engine::Handle<engine::UIWidget> widget;
    glm::vec2 initSize{1.0f};
    glm::vec2 lastSize{1.0f};
    std::vector<glm::vec3> initPoses;
    void Initialize();

protected:
    void Update() override;

private:
    std::vector<engine::Handle<engine::GameObject>> children_;
};

// Shakes its element around its recorded position, dying down over `time` seconds of real time.
class UIShakeTransform : public engine::Component {
public:
    glm::vec3 initPosition{0.0f};
    float intensity = 0.0f;
    float time = 0.0f;
    float shakeIntensity = 0.0f;
    float shakeDecay = 0.0f;
    float worldToLocalScale = 1.0f;

    void Setup(float shakeTime, float shakeStrength);
    void Play();
    void Stop();
    bool isPlaying() const { return shakeIntensity > 0.0f; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

// Scales its target to its widget's size (a video surface).
class UIVideoResize : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::UIWidget> widget;
    int lastWidth = -1;
    int lastHeight = -1;

protected:
    void Update() override;

private:
    bool isGetComponent_ = false;
};

// The version label: "setting_gamever" and the application's version.
class UIVersion : public engine::Component {
public:
    engine::Handle<engine::UILabel> label_version_;

protected:
    void OnEnable() override;
};

// An idle ping label: counts half seconds and changes no text.
class UILabelPing : public engine::Component {
public:
    float remainTime = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::UILabel> label_;
};

void RegisterScreenWidgets();

} // namespace qorn

namespace engine {
class Camera;
}

namespace qorn {

// Fits a scene camera's viewport to the rectangle between two UI corners, as the UI camera shows them.
class UIAdjustViewport : public engine::Component {
public:
    engine::Handle<engine::UICamera> sourceCamera;
    engine::Handle<engine::GameObject> topLeft;
    engine::Handle<engine::GameObject> bottomRight;
    float fullSize = 1.0f;
    engine::Handle<engine::Camera> mCam;

    // The viewport of two screen points over a screen of `screen` pixels: x, y, width, height (0..1).
    static glm::vec4 ViewportOf(const glm::vec2& topLeftPixel, const glm::vec2& bottomRightPixel,
                                const glm::vec2& screen);

protected:
    void Start() override;
    void LateUpdate() override { Fit(); }
    void Fit();
};

// The same for a camera given by Setup; nothing until one is given.
class UIAdjustViewportCustom : public UIAdjustViewport {
public:
    void Setup(engine::Camera& camera, float depth);

protected:
    void Start() override {}
};

} // namespace qorn

namespace qorn {

// Where pictures from web addresses are kept between requests and runs (the app services' picture
// cache, installed at start-up).
class IPictureCache {
public:
    virtual ~IPictureCache() = default;
    // The picture kept for the address, or null.
    virtual std::shared_ptr<const engine::Texture> GetData(std::string_view url) = 0;
    // Keeps a downloaded answer when it is a picture; null (and nothing kept) otherwise.
    virtual std::shared_ptr<const engine::Texture> AddPicture(std::string_view url,
                                                              std::string_view bytes) = 0;
};

// A texture from a web address: a kept picture at once, else a download that the frame polls (never
// waits for); the callback then gets the picture, or nothing when there is none to be had.
class UIDownloadTexture : public engine::Component {
public:
    static inline IPictureCache* pictureCache = nullptr; // not owned
    bool pixelPerfect = false;
    engine::Callback<std::shared_ptr<const engine::Texture>> onCallbackFinish;

    void UpdateTexture(std::string_view url,
                       engine::Callback<std::shared_ptr<const engine::Texture>> onFinish);
    void UpdateTexture(std::shared_ptr<const engine::Texture> texture);
    bool downloading() const { return request_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::UITexture* Widget();
    void Finish(std::shared_ptr<const engine::Texture> texture);
    engine::Handle<engine::UITexture> _ut;
    std::unique_ptr<engine::WebRequest> request_;
    std::string url_;
};

// Keeps an item (a tooltip) inside a bound: a position that would put the item past the bound's edge
// is moved back inside it and handed to the callback.
class UIInBoundVolume : public engine::Component {
public:
    glm::vec2 _boundCenter{0.0f};
    glm::vec2 _boundSize{0.0f};
    glm::vec2 _calculateSize{0.0f};
    glm::vec2 _itemPos{0.0f};
    glm::vec2 _itemSize{0.0f};
    engine::Callback<glm::vec2> _onCallbackAdjustPos;

    void SetItemInfo(const glm::vec2& position, const glm::vec2& size, engine::Callback<glm::vec2> callback);
    // The position inside the bound's free room (centre ± (bound - item) / 2 on each axis).
    static glm::vec2 ClampInto(const glm::vec2& position, const glm::vec2& centre, const glm::vec2& freeSize);
};

} // namespace qorn
