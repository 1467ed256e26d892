/*
 * Shows a test panel for adverts, with a status line, a log and a button for each request. Awake
 * builds the widgets; the first OnEnable subscribes to advert results and initializes the advert
 * view. A button press only marks its request, and the next Update logs the attempt and makes the
 * call. Results come back through the listener into the same log, and Refresh copies log and
 * status to the labels.
 */
#include "meta/SampleAdvertisement.h"

#include "data/DateTime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "ui/UISystem.h"

#include <chrono>

namespace qorn {

namespace {

// The tags of the requests, in the order of kRequests; results are logged under their advert's id.
constexpr std::array<std::string_view, 5> kTags = {"Mediation", "RewardAD", "IntertitialAD", "Banner1AD",
                                                   "Banner1AD"};

// A button of the display: its press goes to the harness by the button's name.
class SampleAdvertisementButton : public engine::Component, public engine::UIEventHandler {
public:
    // A handle rather than a pointer, so that a press after the harness is gone finds nothing and
    // is ignored.
    engine::Handle<SampleAdvertisement> owner;
    void OnClick() override {
        if (SampleAdvertisement* harness = owner.Get())
            harness->Press(gameObject().name());
    }
};

engine::GameObject& Child(engine::GameObject& parent, std::string_view name, glm::vec3 position) {
    engine::GameObject& object = engine::GameObject::Create(std::string(name));
    // The false keeps the local transform rather than the world one, so the position set next is
    // relative to the parent.
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(position);
    // On its parent's layer: the UI camera draws and touches only the widgets of its own.
    object.SetLayer(parent.layer());
    return object;
}

engine::UILabel& Label(engine::GameObject& parent, std::string_view name, glm::vec3 position, int width,
                       int height) {
    auto& label = Child(parent, name, position).AddComponent<engine::UILabel>();
    label.SetDimensions(width, height);
    label.SetOverflow(engine::UILabel::Overflow::ClampContent);
    // Above the button sprites, which use depth 1, so that captions are not covered.
    label.SetDepth(2);
    return label;
}

} // namespace

void SampleAdvertisement::Awake() {
    BuildDisplay();
}

void SampleAdvertisement::OnEnable() {
    // Enabling the component again must not add a second listener, which would log each result
    // twice.
    if (started_)
        return;
    started_ = true;
    engine::Handle<SampleAdvertisement> self(this);
    // Subscribed before Init, so a result reported during initialization is logged as well. The
    // callback holds a handle because it may outlive the harness.
    listener_ = AdvertisementView::Instance().AddResult([self](std::string_view id, bool success) {
        if (SampleAdvertisement* harness = self.Get())
            harness->Log(id, engine::Format("Result = {0}", success));
    });
    AdvertisementView::Instance().Init();
    Refresh();
}

void SampleAdvertisement::OnDestroy() {
    // Zero means OnEnable never subscribed, so there is nothing to remove.
    if (listener_ != 0)
        AdvertisementView::Instance().RemoveResult(listener_);
    // The display may hang under the persistent UI root: it goes with the harness.
    if (engine::GameObject* display = display_.Get())
        engine::Destroy(*display);
}

void SampleAdvertisement::BuildDisplay() {
    // 50 px of space at the top, then the log row, then a column of buttons 100 px high.
    // Drawn by the panel manager's UI root when there is one (the game's), else under the harness.
    UISystem* ui = UISystem::instance();
    engine::GameObject& parent = ui && ui->uiroot ? ui->uiroot->gameObject() : gameObject();
    engine::GameObject& panel = Child(parent, "Sample Advertisement Display", glm::vec3(0.0f));
    display_ = &panel;
    panel.AddComponent<engine::UIPanel>().SetDepth(50);
    // y is the top edge of the next row, while widgets are placed by their centre. It starts at
    // 310, so the 20 px status row is centred at 300. The log, 200 px high, is centred at 190 and
    // spans 290 to 90; the first button is centred at 30 and the next at -70.
    float y = 360.0f - 50.0f;
    status_ = &Label(panel, "Status", {-200.0f, y - 10.0f, 0.0f}, 500, 20);
    y -= 20.0f;
    Label(panel, "Log Title", {-450.0f, y - 10.0f, 0.0f}, 200, 20).SetText("Log");
    logLabel_ = &Label(panel, "Log", {0.0f, y - 100.0f, 0.0f}, 500, 200);
    y -= 210.0f;
    auto button = [&](std::string_view name) {
        engine::GameObject& object = Child(panel, name, {0.0f, y - 50.0f, 0.0f});
        auto& sprite = object.AddComponent<engine::UISprite>();
        // With 96 px in a step of 100, a gap of 4 px stays between buttons. The collider below has
        // the same size, so the touch area matches what is drawn.
        sprite.SetDimensions(500, 96);
        sprite.SetDepth(1);
        sprite.SetColor({0.25f, 0.3f, 0.4f, 1.0f});
        object.AddComponent<engine::UIBoxCollider>().size = glm::vec3(500.0f, 96.0f, 0.0f);
        // The object's name doubles as the request's identity: Press compares it with kClearLog
        // and kRequests.
        object.AddComponent<SampleAdvertisementButton>().owner = this;
        Label(object, "Label", glm::vec3(0.0f), 480, 40).SetText(name);
        y -= 100.0f;
    };
    button(kClearLog);
    for (std::string_view name : kRequests)
        button(name);
}

void SampleAdvertisement::Press(std::string_view button) {
    if (button == kClearLog) {
        // Line numbers are not reset, so lines logged after a clear carry on from the earlier
        // count.
        log_.clear();
        Refresh();
        return;
    }
    for (std::size_t i = 0; i < kRequests.size(); ++i) {
        // Only a mark for Update: several presses of one button before the next Update make a
        // single request.
        if (kRequests[i] == button)
            pressed_[i] = true;
    }
}

void SampleAdvertisement::Update() {
    AdvertisementView& view = AdvertisementView::Instance();
    using Request = void (AdvertisementView::*)();
    // Matched to kRequests and kTags by position, so the three must be kept in the same order.
    static constexpr std::array<Request, 5> kCalls = {
        &AdvertisementView::ShowMediation, &AdvertisementView::ShowVideo,
        &AdvertisementView::ShowInterstitialAD, &AdvertisementView::ShowBanner,
        &AdvertisementView::HideBanner};
    for (std::size_t i = 0; i < kRequests.size(); ++i) {
        if (!pressed_[i])
            continue;
        // Cleared before the call, so a press that arrives during it is kept for the next Update.
        pressed_[i] = false;
        // Logged before the call, so the attempt stands above a result that the call may report at
        // once. The last request is the one that hides the banner, hence its own text.
        Log(kTags[i], i + 1 == kRequests.size() ? "Try Hide" : "Try Show");
        (view.*kCalls[i])();
    }
    // Runs even without a press, because the status line has to change once the advert view is
    // initialized.
    Refresh();
}

std::string SampleAdvertisement::StatusText() const {
    return AdvertisementView::Instance().isInited() ? std::string() : std::string("Not yet");
}

void SampleAdvertisement::Log(std::string_view tag, std::string_view text) {
    const DateTime now = LocalNow();
    // Subtracting the start of the day leaves the time since midnight, which is then cut to whole
    // seconds.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss clock(std::chrono::floor<std::chrono::seconds>(now - day));
    log_.push_back(engine::Format("{0}. [{1}:{2}:{3}] [{4}] {5}", ++lineNumber_, clock.hours().count(),
                                  clock.minutes().count(), clock.seconds().count(), tag, text));
    Refresh();
}

void SampleAdvertisement::Refresh() {
    // Labels are set only when their text differs, as this runs on every Update. Either handle may
    // be empty, and that label is then skipped.
    if (engine::UILabel* status = status_.Get(); status && status->text() != StatusText())
        status->SetText(StatusText());
    if (engine::UILabel* label = logLabel_.Get()) {
        std::string text;
        for (const std::string& line : log_)
            text += (text.empty() ? "" : "\n") + line;
        if (label->text() != text)
            label->SetText(text);
    }
}

void RegisterSampleAdvertisement() {
    // The name given here has an underscore that the class name lacks.
    engine::RegisterComponent<SampleAdvertisement>("Sample_Advertisement");
    engine::RegisterComponent<SampleAdvertisementButton>("SampleAdvertisementButton");
}

} // namespace qorn
