#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "meta/AdvertisementView.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// The advert test harness (scene "Sample Advertisement"): a debug display of engine widgets with a log
// and buttons that ask the advert manager for the mediation suite, the video, the interstitial and the
// banner. A press only marks its request; the frame performs the marked ones in a fixed order. Every
// request and every advert result is logged: "{n}. [{h}:{m}:{s}] [{tag}] {text}".
class SampleAdvertisement : public engine::Component {
public:
    // The buttons in the order the frame performs their requests ("ClearLog" empties the log at once).
    static constexpr std::array<std::string_view, 5> kRequests = {
        "Show Mediation", "Show Reward AD", "Show Intertitial AD", "Show Banner AD", "Hide Banner AD"};
    static constexpr std::string_view kClearLog = "ClearLog";

    // What a press of the named button does; an unknown name does nothing.
    void Press(std::string_view button);
    const std::vector<std::string>& log() const { return log_; }
    // The text the display shows above the buttons: "Not yet" until the manager is initialised.
    std::string StatusText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildDisplay();
    void Log(std::string_view tag, std::string_view text);
    void Refresh();

    std::array<bool, kRequests.size()> pressed_{};
    std::vector<std::string> log_;
    int lineNumber_ = 0;
    bool started_ = false;
    AdvertisementView::ListenerId listener_ = 0;
    engine::Handle<engine::UILabel> status_;
    engine::Handle<engine::UILabel> logLabel_;
    engine::Handle<engine::GameObject> display_;
};

void RegisterSampleAdvertisement();

} // namespace qorn
