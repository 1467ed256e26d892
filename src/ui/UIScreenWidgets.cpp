/*
 * Holds small, independent screen components: a blurred backdrop and a camera blur fade, objects
 * that follow the size of the screen or a widget, a shake, a fitted camera, a web picture and a
 * bounds check. Several run each frame but remember the last size or colour they handled, so an
 * unchanged frame does no layout work. The fade and the web picture are started by a call, advance
 * in Update and end by running a callback once. RegisterScreenWidgets ties the components to the
 * names, fields and messages that content uses.
 */
#include "ui/UIScreenWidgets.h"

#include "engine/base/Random.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRoot.h"
#include "ui/HudNames.h"
#include "ui/UISystem.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qorn {

// ---- blurred backdrop ----

bool BlurWindow(const glm::vec2& centre, const glm::vec2& size, const glm::vec2& total, ScreenWindow& out) {
    // A UI or a widget with no area has no part of the screen to show (and must not divide by zero).
    if (total.x <= 0.0f || total.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return false;
    // The window is the corner with the smallest x and y plus a size, both as fractions of the UI,
    // while centre is measured from the UI's middle. In a 1000 x 500 UI, a 200 x 100 widget
    // centred at (100, 50) gives offset (0.5, 0.5) and scale (0.2, 0.2). When the function returns
    // false, out is left untouched.
    out.offset = {(total.x / 2 + centre.x - size.x / 2) / total.x,
                  (total.y / 2 + centre.y - size.y / 2) / total.y};
    out.scale = {size.x / total.x, size.y / total.y};
    return true;
}

void UIBlurImage::Awake() {
    if (!uiTex)
        uiTex = GetComponent<engine::UIWidget>();
    const std::shared_ptr<engine::Material> shared = engine::Material::Load(kMaterial);
    if (!shared) {
        engine::ContentLog::Report(std::string(kMaterial) + ".material.json", "",
                                   "missing: a blurred backdrop has nothing to draw with");
        return;
    }
    // A copy of its own, because the offset, scale and colour set in Update belong to this image
    // alone and must not reach other users of the shared material.
    mat = engine::Material::CopyOf(*shared);
    // Asked for once, so blurTexture has to be set before the image wakes.
    if (blurTexture)
        mat->SetTexture("_MainTex", blurTexture());
    if (maskTexture)
        mat->SetTexture("_MaskTex", maskTexture);
    if (auto* texture = dynamic_cast<engine::UITexture*>(uiTex.Get()))
        texture->SetMaterial(mat);
}

void UIBlurImage::Update() {
    engine::UIWidget* widget = uiTex.Get();
    if (!widget)
        return;
    bool changed = false;
    const glm::vec2 size = widget->localSize();
    const glm::vec2 position(transform().localPosition().x, transform().localPosition().y);
    if (size != lastSize || position != lastPos) {
        lastSize = size;
        lastPos = position;
        UISystem* ui = UISystem::instance();
        const glm::vec2 total = ui ? ui->GetTotalSize() : glm::vec2(0.0f);
        glm::vec3 world = transform().position();
        if (ui)
            world = ui->transform().InverseTransformPoint(world);
        // The transform sits at the widget's pivot, so the pivot's offset is taken out to get the
        // centre. With a pivot offset of (0, 0.5) and a width of 200, the centre lies 100 to the
        // right of the transform.
        const glm::vec2 centre =
            glm::vec2(world.x, world.y) - (engine::PivotOffset(widget->pivot()) - glm::vec2(0.5f)) * size;
        // Without a UISystem total is zero and the call refuses, which leaves window at its last
        // value.
        BlurWindow(centre, size, total, window);
        if (mat) {
            mat->SetTextureOffset("_MainTex", window.offset);
            mat->SetTextureScale("_MainTex", window.scale);
        }
        changed = true;
    }
    if (widget->color() != lastColor) {
        lastColor = widget->color();
        if (mat)
            mat->SetColor("_Color", lastColor);
        changed = true;
    }
    if (changed) {
        // Raising and lowering the depth makes the toolkit draw it again.
        widget->SetDepth(widget->depth() + 1);
        widget->SetDepth(widget->depth() - 1);
        ++redraws;
    }
}

// ---- blur fade ----

void UIBlurEffectController::Awake() {
    // Update overwrites the public fields during a fade, so the configured values are kept here as
    // the start of each fade and for Reset.
    startDownsample_ = blurDownsample;
    startIterations_ = blurIterations;
    startSize_ = blurSize;
}

void UIBlurEffectController::OnEnable() {
    listener_ =
        engine::EventSubscription(engine::EventBus::Global(),
                                  engine::EventBus::Global().AddListener<engine::Callback<>>(
                                      HudNames::kPlayCameraBlur, [this](const engine::Callback<>& callback) {
                                          // A request that arrives during a fade replaces the
                                          // callback; the earlier one never runs.
                                          onFinish = callback;
                                          Play();
                                      }));
}

void UIBlurEffectController::OnDisable() {
    // The listener captures this, so it must not outlast the enabled time. isPlay and the times
    // stay as they are: a fade cut off here goes on when the component is enabled again.
    listener_.Reset();
    HandToCamera(false);
}

// Puts the configured values back and turns the blur off. onFinish is neither run nor cleared.
void UIBlurEffectController::Reset() {
    isPlay = false;
    elpasedTime = 0.0f;
    delayTime = 0.0f;
    blurDownsample = startDownsample_;
    blurIterations = startIterations_;
    blurSize = startSize_;
    HandToCamera(false);
}

// Works on the camera of the same object; without one the fade still counts its time and finishes.
void UIBlurEffectController::HandToCamera(bool on) const {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr)
        return;
    camera->blur.downsample = blurDownsample;
    camera->blur.iterations = blurIterations;
    camera->blur.size = blurSize;
    camera->blur.enabled = on;
}

void UIBlurEffectController::Update() {
    if (!isPlay)
        return;
    const float delta = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // The frame that completes the delay does not count towards the fade. With a delay of 0.1 and
    // frames of 0.04, three frames wait (0.12 in all) and the fourth starts the fade.
    if (delayTime < startDelay) {
        delayTime += delta;
        return;
    }
    elpasedTime += delta;
    // A fade of no length is at its end at once.
    const float t = duration > 0.0f ? std::clamp(elpasedTime / duration, 0.0f, 1.0f) : 1.0f;
    auto blend = [t](float from, float to) {
        return from + (to - from) * t;
    };
    // The cast drops the fraction, so whole-number settings move in steps: from 1 to 4 at t = 0.5
    // the blend is 2.5 and gives 2. At t = 1 the target itself is reached.
    blurDownsample =
        static_cast<int>(blend(static_cast<float>(startDownsample_), static_cast<float>(ToDownsample)));
    blurSize = blend(startSize_, ToSize);
    blurIterations =
        static_cast<int>(blend(static_cast<float>(startIterations_), static_cast<float>(ToIterations)));
    // The blur stays at its target once the fade ends: the menu it lies behind is still open.
    HandToCamera(true);
    if (t >= 1.0f) {
        // The state is settled and onFinish emptied before the call, so the callback may start
        // another fade.
        isPlay = false;
        engine::Callback<> finished = std::move(onFinish);
        onFinish = nullptr;
        finished();
    }
}

// ---- stretch to screen ----

void UIScaleToScreen::Update() {
    const engine::Screen& screen = engine::Screen::Instance();
    // The size is stored only at the end, so while no UIRoot is found the work is tried again each
    // frame.
    if (screen.width() == lastWidth && screen.height() == lastHeight)
        return;
    engine::UIRoot* root = GetComponentInParent<engine::UIRoot>();
    if (!root)
        return;
    const float adjust = root->pixelSizeAdjustment();
    // Turns screen pixels into UI units. The cast drops the fraction and the 2 extra units make up
    // for it: 1281 pixels at 1.5 give 1921.5, then 1921, then 1923.
    const int width = static_cast<int>(adjust * static_cast<float>(screen.width())) + 2;
    const int height = static_cast<int>(adjust * static_cast<float>(screen.height())) + 2;
    engine::UIWidget* widget = GetComponent<engine::UIWidget>();
    engine::UIBoxCollider* box = GetComponent<engine::UIBoxCollider>();
    // Each test excludes the opposite type, so Both passes the two of them.
    if (scaleType != ScaleType::Height) {
        if (widget)
            widget->SetWidth(width);
        if (box)
            box->size.x = static_cast<float>(width);
    }
    if (scaleType != ScaleType::Width) {
        if (widget)
            widget->SetHeight(height);
        if (box)
            box->size.y = static_cast<float>(height);
    }
    if (box)
        box->size.z = 1.0f;
    lastWidth = screen.width();
    lastHeight = screen.height();
}

// ---- proportional children ----

void UISavePosition::Initialize() {
    if (!widget)
        widget = GetComponent<engine::UIWidget>();
    engine::UIWidget* w = widget.Get();
    if (!w)
        return;
    // This size and the child positions below form one reference and must be taken together. Until
    // Initialize has run, children_ is empty and Update does nothing.
    initSize = lastSize = w->localSize();
    initPoses.clear();
    children_.clear();
    for (engine::Transform* child : transform().children()) {
        // children_ and initPoses are filled in step, because Update pairs them by index. Children
        // added later are not moved.
        children_.emplace_back(&child->gameObject());
        initPoses.push_back(child->localPosition());
    }
}

void UISavePosition::Update() {
    engine::UIWidget* w = widget.Get();
    // The initial size is a divisor below, so a widget that started without an area is left alone.
    if (!w || children_.empty() || initSize.x <= 0.0f || initSize.y <= 0.0f)
        return;
    const glm::vec2 size = w->localSize();
    if (size == lastSize)
        return;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (engine::GameObject* child = children_[i].Get()) {
            // Scaled from the initial position, not the current one, so repeated resizes gather no
            // rounding error, but any other move of the child is overwritten. A child at x = 30 in
            // a widget that grows from 100 to 200 wide goes to 60.
            const glm::vec3& at = initPoses[i];
            child->transform().SetLocalPosition(
                {at.x * size.x / initSize.x, at.y * size.y / initSize.y, at.z});
        }
    lastSize = size;
}

// ---- shake ----

void UIShakeTransform::Awake() {
    // The resting place: OnEnable and Stop return here, and each shake step is an offset from it.
    initPosition = transform().localPosition();
    UISystem* ui = UISystem::instance();
    const float managerScale = ui ? ui->transform().localScale().x : 1.0f;
    // Own scale relative to the UI's, which Update multiplies into the offset: an own scale of 1
    // under a UI scale of 0.5 gives 2. A UI scale of 0 falls back to 1 instead of dividing by it.
    worldToLocalScale = managerScale != 0.0f ? transform().localScale().x / managerScale : 1.0f;
}

void UIShakeTransform::OnEnable() {
    transform().SetLocalPosition(initPosition);
}

void UIShakeTransform::Setup(float shakeTime, float shakeStrength) {
    // Only stored: a shake already running keeps its strength and decay until the next Play.
    time = shakeTime;
    intensity = shakeStrength;
}

void UIShakeTransform::Play() {
    // The strength falls evenly to zero over time: an intensity of 2 over 0.5 seconds loses 4 per
    // second.
    shakeIntensity = intensity;
    // A shake of no length ends at its first step.
    shakeDecay = time > 0.0f ? intensity / time : intensity + 1.0f;
}

void UIShakeTransform::Stop() {
    shakeIntensity = 0.0f;
    transform().SetLocalPosition(initPosition);
}

void UIShakeTransform::Update() {
    if (shakeIntensity <= 0.0f)
        return;
    engine::Random& random = engine::GetRandom(engine::RandomStream::Presentation);
    glm::vec3 point;
    // Points of the cube that fall outside the unit sphere are drawn again, which spreads the
    // directions evenly. About half of the draws are kept, so two tries are usual.
    do {
        point = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(point, point) > 1.0f);
    // The strength bounds the offset: an intensity of 20 with a scale factor of 1 moves the object
    // at most 2 units, less as it decays.
    transform().SetLocalPosition(initPosition + point * shakeIntensity * 0.1f * worldToLocalScale);
    // Real time, so the shake also runs out while the game is paused.
    shakeIntensity -= shakeDecay * engine::Time::unscaledDeltaTime();
    if (shakeIntensity <= 0.0f)
        Stop();
}

// ---- video surface, version, ping ----

void UIVideoResize::Update() {
    if (!widget && !isGetComponent_) {
        // Marks the lookup as done even if it finds nothing, so it is not repeated each frame.
        isGetComponent_ = true;
        widget = GetComponent<engine::UIWidget>();
    }
    engine::UIWidget* w = widget.Get();
    if (!w || (w->width() == lastWidth && w->height() == lastHeight))
        return;
    lastWidth = w->width();
    lastHeight = w->height();
    // The widget's size becomes the target's scale, so a target one unit wide and high covers it:
    // 640 x 360 gives (640, 360, 1).
    if (engine::GameObject* surface = target.Get())
        surface->transform().SetLocalScale(
            {static_cast<float>(lastWidth), static_cast<float>(lastHeight), 1.0f});
}

void UIVersion::OnEnable() {
    if (engine::UILabel* label = label_version_.Get())
        label->SetText(engine::Format("{0} {1}", engine::Localization::Main().Get("setting_gamever"),
                                      engine::Device::version()));
}

void UILabelPing::Awake() {
    label_ = GetComponent<engine::UILabel>();
    // Without a label there is nothing to update, so the component turns itself off.
    if (!label_)
        SetEnabled(false);
}

void UILabelPing::Update() {
    remainTime -= engine::Time::unscaledDeltaTime();
    if (remainTime <= 0.0f)
        remainTime = 0.5f;
}

// ---- fitted camera ----

glm::vec4 UIAdjustViewport::ViewportOf(const glm::vec2& topLeftPixel, const glm::vec2& bottomRightPixel,
                                       const glm::vec2& screen) {
    // With no screen size to divide by, the full view is returned.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return {0.0f, 0.0f, 1.0f, 1.0f};
    // The result is left, bottom, width and height as fractions, with y counted upwards, so the
    // lower corner supplies the bottom edge. On a 1000 x 500 screen, corners (100, 400) and (600,
    // 100) give (0.1, 0.2, 0.5, 0.6).
    return {topLeftPixel.x / screen.x, bottomRightPixel.y / screen.y,
            (bottomRightPixel.x - topLeftPixel.x) / screen.x,
            (topLeftPixel.y - bottomRightPixel.y) / screen.y};
}

void UIAdjustViewport::Start() {
    mCam = GetComponent<engine::Camera>();
    if (!sourceCamera)
        sourceCamera = engine::UICamera::mainCamera();
}

// Does nothing until both corners, the source camera and the fitted camera are known, so it can be
// called before the setup is complete.
void UIAdjustViewport::Fit() {
    engine::UICamera* source = sourceCamera.Get();
    engine::Camera* camera = mCam.Get();
    engine::GameObject* a = topLeft.Get();
    engine::GameObject* b = bottomRight.Get();
    if (!source || !camera || !a || !b)
        return;
    const engine::Screen& screen = engine::Screen::Instance();
    const glm::vec4 view =
        ViewportOf(source->WorldToScreenPoint(a->transform().position()),
                   source->WorldToScreenPoint(b->transform().position()),
                   {static_cast<float>(screen.width()), static_cast<float>(screen.height())});
    if (camera->rect.x != view.x || camera->rect.y != view.y || camera->rect.width != view.z ||
        camera->rect.height != view.w)
        camera->rect = {view.x, view.y, view.z, view.w};
    // The orthographic size shrinks with the view's height, so things keep their size on screen: a
    // view 0.6 high uses 0.6 of fullSize.
    if (const float size = fullSize * view.w; camera->orthographicSize != size)
        camera->orthographicSize = size;
}

void UIAdjustViewportCustom::Setup(engine::Camera& camera, float depth) {
    mCam = &camera;
    camera.depth = depth;
    // A source camera that is already set is kept.
    if (!sourceCamera)
        sourceCamera = engine::UICamera::mainCamera();
}

// ---- web texture ----

engine::UITexture* UIDownloadTexture::Widget() {
    // Looked up on first use, so callers do not depend on the component having woken.
    if (!_ut)
        _ut = GetComponent<engine::UITexture>();
    return _ut.Get();
}

void UIDownloadTexture::OnEnable() {
    if (engine::UITexture* widget = Widget())
        widget->SetEnabled(true);
}

void UIDownloadTexture::OnDisable() {
    if (engine::UITexture* widget = Widget())
        widget->SetEnabled(false);
}

void UIDownloadTexture::UpdateTexture(std::string_view url,
                                      engine::Callback<std::shared_ptr<const engine::Texture>> onFinish) {
    // The old picture goes first, so it is not shown while the new one loads. A call during a
    // download also drops that download's callback, which then never runs.
    UpdateTexture(nullptr);
    request_.reset(); // a download in progress is dropped
    onCallbackFinish = std::move(onFinish);
    // On an inactive object Update would not run to collect the download, so the call finishes at
    // once with null.
    if (url.empty() || !gameObject().activeInHierarchy()) {
        Finish(nullptr);
        return;
    }
    // Update polls the request, so the component must be enabled for the download to end.
    SetEnabled(true);
    if (pictureCache) {
        if (auto kept = pictureCache->GetData(url)) {
            UpdateTexture(kept);
            Finish(std::move(kept));
            return;
        }
    }
    // Kept as a copy, because the view passed in may be gone when Update needs the address as the
    // cache key.
    url_ = std::string(url);
    request_ = engine::WebRequest::Get(url_);
    if (!request_)
        Finish(nullptr);
}

void UIDownloadTexture::Update() {
    if (!request_ || !request_->done())
        return;
    std::shared_ptr<const engine::Texture> texture;
    // The cache turns the received bytes into the texture; a failed request, or no cache, finishes
    // with null.
    if (request_->ok() && pictureCache)
        texture = pictureCache->AddPicture(url_, request_->body());
    // Released before Finish, so a download started by the callback is not dropped here.
    request_.reset();
    if (texture)
        UpdateTexture(texture);
    Finish(std::move(texture));
}

void UIDownloadTexture::Finish(std::shared_ptr<const engine::Texture> texture) {
    // Moved out before the call, because the callback may call UpdateTexture and store a new one.
    engine::Callback<std::shared_ptr<const engine::Texture>> finished = std::move(onCallbackFinish);
    onCallbackFinish = nullptr;
    if (finished)
        finished(std::move(texture));
}

void UIDownloadTexture::UpdateTexture(std::shared_ptr<const engine::Texture> texture) {
    engine::UITexture* widget = Widget();
    if (!widget)
        return;
    // Read before the texture is moved away on the next line.
    const bool shown = texture != nullptr;
    widget->SetMainTexture(std::move(texture));
    if (shown && pixelPerfect)
        widget->MakePixelPerfect();
}

// ---- bound keeper ----

glm::vec2 UIInBoundVolume::ClampInto(const glm::vec2& position, const glm::vec2& centre,
                                     const glm::vec2& freeSize) {
    // An item larger than the bounds gives a negative free size; counted as zero, it puts the item
    // at the centre and keeps the lower limit from passing the upper one. With a centre of 0 and a
    // free size of 100, a position of 80 becomes 50.
    const glm::vec2 half = glm::max(freeSize, glm::vec2(0.0f)) * 0.5f;
    return glm::clamp(position, centre - half, centre + half);
}

void UIInBoundVolume::SetItemInfo(const glm::vec2& position, const glm::vec2& size,
                                  engine::Callback<glm::vec2> callback) {
    _itemPos = position;
    _itemSize = size;
    _onCallbackAdjustPos = std::move(callback);
    // The room the item's centre has to move in: bounds of 300 and an item of 100 leave 200, so
    // 100 to each side of _boundCenter.
    _calculateSize = _boundSize - size;
    const glm::vec2 inside = ClampInto(position, _boundCenter, _calculateSize);
    // The callback hears only of a correction; an item already inside gets no call.
    if (inside != position)
        _onCallbackAdjustPos(inside);
}

void RegisterScreenWidgets() {
    engine::RegisterComponent<UIDownloadTexture>("UIDownloadTexture")
        .Field("pixelPerfect", &UIDownloadTexture::pixelPerfect);
    engine::RegisterComponent<UIInBoundVolume>("UIInBoundVolume")
        .Field("_boundCenter", &UIInBoundVolume::_boundCenter)
        .Field("_boundSize", &UIInBoundVolume::_boundSize);
    engine::RegisterComponent<UIAdjustViewport>("UIAdjustViewport")
        .Field("sourceCamera", &UIAdjustViewport::sourceCamera)
        .Field("topLeft", &UIAdjustViewport::topLeft)
        .Field("bottomRight", &UIAdjustViewport::bottomRight)
        .Field("fullSize", &UIAdjustViewport::fullSize);
    engine::RegisterComponent<UIAdjustViewportCustom>("UIAdjustViewportCustom").Inherits<UIAdjustViewport>();
    engine::RegisterComponent<UIBlurImage>("UIBlurImage")
        .Field("uiTex", &UIBlurImage::uiTex)
        .Field("maskTexture", [](UIBlurImage& image, const engine::Json& value, engine::LoadContext& ctx) {
            if (!value.is_string())
                return false;
            image.maskTexture = engine::Resources::LoadTexture(value.get<std::string>());
            // A texture that does not load is reported, but the field still counts as read, and
            // Awake then sets no mask.
            if (!image.maskTexture)
                ctx.Report("no texture '" + value.get<std::string>() + "'");
            return true;
        });
    engine::RegisterComponent<UIBlurEffectController>("UIBlurEffectController")
        .Field("startDelay", &UIBlurEffectController::startDelay)
        .Field("duration", &UIBlurEffectController::duration)
        .Field("ignoreTimeScale", &UIBlurEffectController::ignoreTimeScale)
        .Field("ToDownsample", &UIBlurEffectController::ToDownsample)
        .Field("ToIterations", &UIBlurEffectController::ToIterations)
        .Field("ToSize", &UIBlurEffectController::ToSize)
        .Field("blurDownsample", &UIBlurEffectController::blurDownsample)
        .Field("blurIterations", &UIBlurEffectController::blurIterations)
        .Field("blurSize", &UIBlurEffectController::blurSize)
        .Message("Play", &UIBlurEffectController::Play)
        .Message("Reset", &UIBlurEffectController::Reset);
    engine::RegisterComponent<UIScaleToScreen>("UIScaleToScreen")
        .Field("scaleType", [](UIScaleToScreen& c, const engine::Json& v, engine::LoadContext& ctx) {
            std::string name;
            if (!engine::ReadField(v, name, ctx))
                return false;
            // The type is written by name in content; an unknown name is refused and scaleType
            // keeps its value.
            if (name == "Both")
                c.scaleType = UIScaleToScreen::ScaleType::Both;
            else if (name == "Width")
                c.scaleType = UIScaleToScreen::ScaleType::Width;
            else if (name == "Height")
                c.scaleType = UIScaleToScreen::ScaleType::Height;
            else
                return false;
            return true;
        });
    engine::RegisterComponent<UISavePosition>("UISavePosition").Field("widget", &UISavePosition::widget);
    engine::RegisterComponent<UIShakeTransform>("UIShakeTransform");
    engine::RegisterComponent<UIVideoResize>("UIVideoResize")
        .Field("target", &UIVideoResize::target)
        .Field("widget", &UIVideoResize::widget);
    engine::RegisterComponent<UIVersion>("UIVersion").Field("label_version_", &UIVersion::label_version_);
    engine::RegisterComponent<UILabelPing>("UILabelPing");
}

} // namespace qorn
