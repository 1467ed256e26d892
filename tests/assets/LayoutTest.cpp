// What a player sees against what a touch hits, over every shipped UI template at 1280 x 720 and at
// 960 x 540: a touch target's picture and label are drawn above whatever else covers its touch box
// (the draw order agrees with the hit order), a target sits wholly on the box it is drawn on, a label
// fits its box, its button and the screen, and a label's colour stands out from what is drawn under it
// (a contrast ratio of 4.5 to 1 where both colours are known from the atlas), as does the fill of a bar
// the player sets from its track; a sliced picture keeps unstretched only the sides its atlas picture
// keeps.
//
// Labels are measured with a stand-in of the desktop font (the headless metrics give every Latin
// glyph half an em, which would hide text that the window shows too wide).

#include "Game.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Screen.h"
#include "engine/text/Localization.h"
#include "engine/ui/UI.h"
#include "support/PlayerStateFixture.h"
#include "ui/UIBattleOverlays.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qorn {
namespace {

namespace fs = std::filesystem;

// Advances near those of the desktop's sans font: narrow, wide and capital letters differ.
class DesktopLikeMetrics final : public engine::UITextMetrics {
public:
    float Advance(char32_t cp, int fontSize) const override {
        const float base = engine::UITextMetrics::Advance(cp, fontSize);
        const float em = static_cast<float>(fontSize);
        if (base >= em) {
            return base; // wide scripts: one em
        }
        if (cp == U' ' || cp == U'i' || cp == U'l' || cp == U'j' || cp == U'.' || cp == U',' || cp == U':' ||
            cp == U';' || cp == U'\'' || cp == U'!' || cp == U'|' || cp == U'I') {
            return 0.32f * em;
        }
        if (cp == U'f' || cp == U't' || cp == U'r' || cp == U'(' || cp == U')' || cp == U'/' || cp == U'-') {
            return 0.4f * em;
        }
        if (cp == U'm' || cp == U'w' || cp == U'M' || cp == U'W' || cp == U'%') {
            return 0.92f * em;
        }
        if (cp >= U'A' && cp <= U'Z') {
            return 0.7f * em;
        }
        return 0.6f * em;
    }
    float LineHeight(int fontSize) const override { return 1.17f * static_cast<float>(fontSize); }
};

using Rect = engine::UIScreenRect;
using Drawn = engine::UIDrawOrder::Drawn;

std::string Describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f..%.0f,%.0f]", r.x0, r.y0, r.x1, r.y1);
    return text;
}

// What the layout reads of each atlas sprite, as the atlas file lists it: its base colour (the middle of
// the picture), where the file gives one, and its unstretched border in pixels (left, bottom, right, top).
struct AtlasSprites {
    std::map<std::string, glm::vec4> fills;
    std::map<std::string, glm::vec4> borders;
};

AtlasSprites ReadAtlas() {
    AtlasSprites sprites;
    std::ifstream file(fs::path(QORN_SOURCE_ASSETS) / "UI" / "Atlas" / "Common.json");
    const auto atlas = nlohmann::json::parse(file);
    auto vec4 = [](const nlohmann::json& v) {
        return glm::vec4(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
    };
    for (const auto& [name, entry] : atlas.at("sprites").items()) {
        if (entry.contains("fill"))
            sprites.fills[name] = vec4(entry["fill"]);
        sprites.borders[name] = vec4(entry.value("border", nlohmann::json::array({0, 0, 0, 0})));
    }
    return sprites;
}

float Luminance(glm::vec3 c) {
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A layout fault the check accepts, with the reason it is right.
struct Accepted {
    const char* templ;
    const char* object; // the object's path inside the template
    const char* rule;
    const char* why;
};

// Kept short: each entry says why the layout is right although the rule reads otherwise.
const std::vector<Accepted> kAccepted = {};

// States a panel's own code puts it in, beyond the one it is built in: each is checked too.
struct State {
    const char* templ;
    const char* name;
    std::function<void(engine::GameObject&)> enter;
    int frames = 2;
};

// The message box in one of its button layouts (the hub's quit question is the Yes and No one).
State MessageBox(const char* name, MessageBoxType type) {
    return {"UI/Panel MessageBox", name, [type](engine::GameObject& o) {
                o.GetComponent<UIPanelMessageBox>()->Setup("Quit the game?", "A message of two lines or so.",
                                                           type);
            }};
}

const std::vector<State>& States() {
    static const std::vector<State> states = {
        {"UI/Panel Tutorial", "page",
         [](engine::GameObject& o) { o.GetComponent<UIPanelTutorial>()->SetupExplantion(0); }, 90},
        {"UI/Panel Tutorial", "lesson",
         [](engine::GameObject& o) {
             auto* tutorial = o.GetComponent<UIPanelTutorial>();
             tutorial->OnOK(); // the page before is closed
             tutorial->SetupTopMessage("Defeat the training dummy");
             tutorial->SetupNextTutorial("Next");
         }},
        MessageBox("ok", MessageBoxType::OK),
        MessageBox("ok cancel", MessageBoxType::OKCANCEL),
        MessageBox("yes no", MessageBoxType::YESNO),
        MessageBox("yes no cancel", MessageBoxType::YESNOCANCEL),
        {"UI/Panel MessageBox", "custom",
         [](engine::GameObject& o) {
             o.GetComponent<UIPanelMessageBox>()->SetupCustom("Title", "Message", "Watch an advert",
                                                              "Pay 100 cubes");
         }},
    };
    return states;
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::UITextMetrics::Install(&metrics);
        RegisterGameComponents();
        previousSink = engine::ContentLog::SetSink([](const engine::ContentIssue&) {});
    }
    ~LayoutTest() override {
        test::ResetPlayerState();
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
        engine::Localization::Main().Clear();
        engine::UITextMetrics::Install(nullptr);
    }

    static std::vector<std::string> Templates() {
        std::vector<std::string> out;
        const fs::path root = fs::path(QORN_SOURCE_ASSETS);
        for (const auto& entry : fs::recursive_directory_iterator(root / "UI")) {
            const std::string file = entry.path().filename().string();
            const std::string suffix = ".template.json";
            if (!entry.is_regular_file() || !file.ends_with(suffix)) {
                continue;
            }
            std::string path = fs::relative(entry.path(), root).generic_string();
            path.resize(path.size() - suffix.size());
            if (path != UISystem::kTemplate) {
                out.push_back(path);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
        std::string path = object.name();
        for (const engine::Transform* t = object.transform().parent();
             t != nullptr && &t->gameObject() != &root; t = t->parent()) {
            path = t->gameObject().name() + "/" + path;
        }
        return path;
    }

    Rect ScreenRect(const std::array<glm::vec3, 4>& world) const {
        Rect r{1e9f, 1e9f, -1e9f, -1e9f};
        for (const glm::vec3& corner : world) {
            const glm::vec2 s = camera->WorldToScreenPoint(corner);
            r.x0 = std::min(r.x0, s.x);
            r.y0 = std::min(r.y0, s.y);
            r.x1 = std::max(r.x1, s.x);
            r.y1 = std::max(r.y1, s.y);
        }
        return r;
    }
    Rect ColliderRect(const engine::UIBoxCollider& box) const {
        const glm::vec3 c = box.center, h = box.size * 0.5f;
        const engine::Transform& t = box.transform();
        return ScreenRect(
            {t.TransformPoint({c.x - h.x, c.y - h.y, c.z}), t.TransformPoint({c.x - h.x, c.y + h.y, c.z}),
             t.TransformPoint({c.x + h.x, c.y + h.y, c.z}), t.TransformPoint({c.x + h.x, c.y - h.y, c.z})});
    }
    // Where a label's text is drawn: the printed text placed by the pivot, shrunk into the box when the
    // label shrinks its content, and spilling out of it otherwise.
    Rect TextRect(const engine::UILabel& label) const {
        const Rect box = ScreenRect(label.worldCorners());
        const float sx = box.Width() / static_cast<float>(label.width());
        const float sy = box.Height() / static_cast<float>(label.height());
        glm::vec2 printed = label.printedSize() * glm::vec2(sx, sy);
        if (label.overflow() == engine::UILabel::Overflow::ShrinkContent && printed.x > 0 && printed.y > 0) {
            printed *= std::min(1.0f, std::min(box.Width() / printed.x, box.Height() / printed.y));
        }
        const glm::vec2 pivot = engine::PivotOffset(label.pivot());
        const float x0 = box.x0 + (box.Width() - printed.x) * pivot.x;
        const float y0 = box.y0 + (box.Height() - printed.y) * pivot.y;
        return {x0, y0, x0 + printed.x, y0 + printed.y};
    }
    // What a widget really covers: a label its text, anything else its rectangle.
    Rect InkRect(const Drawn& d) const {
        if (const auto* label = dynamic_cast<const engine::UILabel*>(d.widget)) {
            return TextRect(*label);
        }
        return d.rect;
    }

    // The base colour under a screen point from the widgets drawn before `order`: known when opaque
    // sprites of known colour make it up.
    std::optional<glm::vec3> ColourUnder(const std::vector<Drawn>& drawn, int order, glm::vec2 p) const {
        glm::vec3 sum(0.0f);
        float left = 1.0f; // the share of the colour still to find, front to back
        for (int i = order - 1; i >= 0 && left > 0.01f; --i) {
            const Drawn& d = drawn[static_cast<std::size_t>(i)];
            if (!d.rect.Contains(p) || dynamic_cast<const engine::UILabel*>(d.widget) != nullptr) {
                continue;
            }
            const auto* sprite = dynamic_cast<const engine::UISprite*>(d.widget);
            if (sprite == nullptr) {
                return std::nullopt; // a picture: its colour is not known here
            }
            if (sprite->type() == engine::UISprite::Type::Filled) {
                const float fill = std::clamp(sprite->fillAmount(), 0.0f, 1.0f);
                const bool across = sprite->fillDirection() == engine::UISprite::FillDirection::Horizontal;
                const float edge =
                    across ? d.rect.x0 + d.rect.Width() * fill : d.rect.y0 + d.rect.Height() * fill;
                if ((across ? p.x : p.y) > edge) {
                    continue;
                }
            }
            const auto found = fills.find(sprite->spriteName());
            if (found == fills.end()) {
                return std::nullopt;
            }
            const glm::vec4 tint = sprite->color();
            const glm::vec3 colour = glm::vec3(found->second) * glm::vec3(tint);
            const float alpha = found->second.a * sprite->finalAlpha();
            sum += colour * alpha * left;
            left *= 1.0f - alpha;
        }
        if (left > 0.05f) {
            return std::nullopt; // the scene behind shows through
        }
        return sum / (1.0f - left);
    }

    void CheckTemplate(const std::string& path, engine::GameObject& instance, const std::string& where,
                       std::vector<std::string>& faults) {
        const engine::UIDrawOrder order;
        const std::vector<Drawn>& drawn = order.drawn();
        const engine::Screen& screen = engine::Screen::Instance();
        const Rect screenRect{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
        auto fault = [&](const engine::GameObject& object, const char* rule, const std::string& text) {
            const std::string objectPath = PathOf(object, instance);
            for (const Accepted& a : kAccepted) {
                if (path == a.templ && objectPath == a.object && std::string(rule) == a.rule) {
                    return;
                }
            }
            faults.push_back(path + " " + where + ": " + objectPath + ": " + rule + ": " + text);
        };

        // Touch targets.
        for (const engine::UIBoxCollider* box : instance.GetComponentsInChildren<engine::UIBoxCollider>()) {
            if (!box->isActiveAndEnabled()) {
                continue;
            }
            const engine::GameObject& object = box->gameObject();
            const auto own = engine::UIDrawOrder::TargetWidgets(object);
            const int firstOwn = order.FirstDrawn(own);
            const bool answers =
                std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
                    return dynamic_cast<const engine::UIEventHandler*>(c.get()) != nullptr;
                });
            if (firstOwn < 0 || !answers) {
                continue; // nothing drawn, or nothing answers: a cover that only keeps touches from what is
                          // under it
            }
            const Rect touch = ColliderRect(*box);
            if (!screenRect.Holds(touch) && touch.Width() < screenRect.Width()) {
                fault(object, "target off screen", Describe(touch));
            }
            // Sampled over the touch box: where this target takes the touch, nothing else is drawn above it.
            std::set<const engine::UIWidget*> reported;
            for (int iy = 0; iy < 5; ++iy) {
                for (int ix = 0; ix < 7; ++ix) {
                    const glm::vec2 p{touch.x0 + touch.Width() * (0.5f + static_cast<float>(ix)) / 7.0f,
                                      touch.y0 + touch.Height() * (0.5f + static_cast<float>(iy)) / 5.0f};
                    if (engine::UICamera::Raycast(p) != &object) {
                        continue;
                    }
                    const Drawn* cover = order.CoverAt(own, firstOwn, p);
                    if (cover != nullptr && reported.insert(cover->widget).second) {
                        fault(object, "covered",
                              "drawn under " + PathOf(cover->widget->gameObject(), instance) + " at " +
                                  std::to_string(static_cast<int>(p.x)) + "," +
                                  std::to_string(static_cast<int>(p.y)));
                    }
                }
            }
            // The target sits wholly on whatever box its middle is drawn on (a window, a bar).
            const Rect picture = ScreenRect(drawn[static_cast<std::size_t>(firstOwn)].widget->worldCorners());
            for (int i = firstOwn - 1; i >= 0; --i) {
                const Drawn& d = drawn[static_cast<std::size_t>(i)];
                const auto* sprite = dynamic_cast<const engine::UISprite*>(d.widget);
                if (sprite == nullptr || !d.rect.Contains(picture.Center())) {
                    continue;
                }
                if (!d.rect.Holds(picture)) {
                    fault(object, "sticks out of its box",
                          Describe(picture) + " on " + PathOf(d.widget->gameObject(), instance) + " " +
                              Describe(d.rect));
                }
                break;
            }
        }

        // Sliced pictures: a side the widget keeps unstretched must be one the picture keeps too, or the
        // picture's last row or column of pixels (a rounded end's faint edge) is stretched over it.
        for (const engine::UISprite* sprite : instance.GetComponentsInChildren<engine::UISprite>()) {
            const auto atlasBorder = borders.find(sprite->spriteName());
            if (order.Find(*sprite) == nullptr || atlasBorder == borders.end() ||
                sprite->border == glm::vec4(0.0f)) {
                continue;
            }
            const glm::vec4& picture = atlasBorder->second;
            const bool sliced =
                sprite->type() == engine::UISprite::Type::Sliced ||
                (sprite->type() == engine::UISprite::Type::Filled && picture != glm::vec4(0.0f));
            for (int side = 0; sliced && side < 4; ++side) {
                if (sprite->border[side] > 0.0f && picture[side] == 0.0f) {
                    fault(sprite->gameObject(), "stretches its picture's edge",
                          "\"" + sprite->spriteName() + "\" has no border on side " + std::to_string(side));
                    break;
                }
            }
        }

        // A bar the player sets shows where it stands: its fill stands out from its track.
        for (const engine::UISlider* slider : instance.GetComponentsInChildren<engine::UISlider>()) {
            const auto* fill = dynamic_cast<const engine::UISprite*>(slider->foregroundWidget.Get());
            const Drawn* drawnFill = fill != nullptr ? order.Find(*fill) : nullptr;
            const auto known = fill != nullptr ? fills.find(fill->spriteName()) : fills.end();
            if (slider->GetComponent<engine::UIBoxCollider>() == nullptr || drawnFill == nullptr ||
                known == fills.end()) {
                continue;
            }
            const glm::vec3 colour = glm::vec3(known->second) * glm::vec3(fill->color());
            if (const auto under = ColourUnder(drawn, drawnFill->order, drawnFill->rect.Center())) {
                const float ratio = Contrast(colour, *under);
                if (ratio < 4.5f) {
                    char text[64];
                    std::snprintf(text, sizeof text, "contrast %.2f with its track", ratio);
                    fault(fill->gameObject(), "fill hard to see", text);
                }
            }
        }

        // Labels.
        for (const engine::UILabel* label : instance.GetComponentsInChildren<engine::UILabel>()) {
            const Drawn* it = order.Find(*label);
            if (it == nullptr || label->processedText().empty()) {
                continue;
            }
            const engine::GameObject& object = label->gameObject();
            const glm::vec2 printed = label->printedSize();
            const bool shrinks = label->overflow() == engine::UILabel::Overflow::ShrinkContent;
            const bool resizes = label->overflow() == engine::UILabel::Overflow::ResizeFreely;
            if (!shrinks && !resizes &&
                (printed.x > static_cast<float>(label->width()) + 1.0f ||
                 printed.y > static_cast<float>(label->height()) + 1.0f)) {
                fault(object, "text outside its box",
                      "\"" + label->processedText() + "\" needs " +
                          std::to_string(static_cast<int>(printed.x)) + "x" +
                          std::to_string(static_cast<int>(printed.y)) + " in " +
                          std::to_string(label->width()) + "x" + std::to_string(label->height()));
            }
            const Rect text = TextRect(*label);
            if (!screenRect.Holds(text)) {
                fault(object, "text off screen", "\"" + label->processedText() + "\" " + Describe(text));
            }
            if (const engine::UIPanel* panel = label->panel(); panel != nullptr && panel->hasClipping()) {
                const Rect clip = ScreenRect(panel->worldCorners());
                if (!clip.Holds(text)) {
                    fault(object, "text clipped", "\"" + label->processedText() + "\" " + Describe(text));
                }
            }
            // Nothing drawn after the text lies over it (a frame, an item slot, another panel's bar).
            for (std::size_t i = static_cast<std::size_t>(it->order) + 1; i < drawn.size(); ++i) {
                const Rect over = InkRect(drawn[i]);
                const float w = std::min(over.x1, text.x1) - std::max(over.x0, text.x0);
                const float h = std::min(over.y1, text.y1) - std::max(over.y0, text.y0);
                if (w > 2.0f && h > 2.0f) {
                    fault(object, "text covered",
                          "\"" + label->processedText() + "\" under " +
                              PathOf(drawn[i].widget->gameObject(), instance));
                    break;
                }
            }
            if (const auto* target = object.GetComponentInParent<engine::UIBoxCollider>()) {
                if (target->isActiveAndEnabled() && !ColliderRect(*target).Holds(text)) {
                    fault(object, "text outside its button", "\"" + label->processedText() + "\"");
                }
            }
            // Contrast in the middle of the text, for the label's colour and each of its coloured runs. A
            // disabled button's caption is dimmed with it on purpose: it says the button takes no touch.
            const auto* button = object.GetComponentInParent<engine::UIButton>();
            if (button != nullptr && !button->isEnabled()) {
                continue;
            }
            if (const auto under = ColourUnder(drawn, it->order, text.Center())) {
                std::vector<glm::vec4> colours{label->color()};
                for (const engine::UIColorRun& run : label->colorRuns()) {
                    colours.push_back(run.color);
                }
                for (const glm::vec4& colour : colours) {
                    const float ratio = Contrast(glm::vec3(colour), *under);
                    if (ratio < 4.5f) {
                        char text2[64];
                        std::snprintf(text2, sizeof text2, " contrast %.2f", ratio);
                        fault(object, "hard to read", "\"" + label->processedText() + "\"" + text2);
                        break;
                    }
                }
            }
        }
    }

    DesktopLikeMetrics metrics;
    engine::Engine engine;
    engine::Callback<const engine::ContentIssue&> previousSink;
    AtlasSprites atlas = ReadAtlas();
    const std::map<std::string, glm::vec4>& fills = atlas.fills;
    const std::map<std::string, glm::vec4>& borders = atlas.borders;
    engine::UICamera* camera = nullptr;
};

TEST_F(LayoutTest, EveryTemplateShowsWhatItsTouchesHitAndItsTextReads) {
    std::vector<std::string> faults;
    std::size_t checked = 0;
    UISystem* system = UISystem::instance();
    ASSERT_NE(system, nullptr);
    camera = engine::UICamera::mainCamera();
    ASSERT_NE(camera, nullptr);
    const auto templates = Templates();
    ASSERT_GT(templates.size(), 50u);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        engine::Screen::Instance().SetSize(width, height);
        engine.Step(1.0f / 60.0f);
        const std::string where = std::to_string(width) + "x" + std::to_string(height);
        for (const std::string& path : templates) {
            SCOPED_TRACE(path);
            auto original = engine::Resources::LoadTemplate(path);
            ASSERT_NE(original, nullptr);
            // A part with no panel of its own is drawn by the panel it is put under, as in play.
            engine::GameObject& host = engine::GameObject::Create("Layout Host");
            host.SetLayer(engine::Layers::NameToLayer("UI"));
            host.transform().SetParent(&system->transform(), false);
            host.AddComponent<engine::UIPanel>().SetDepth(1);
            engine::GameObject* instance = engine::Instantiate(original, &host.transform());
            ASSERT_NE(instance, nullptr);
            engine.Step(1.0f / 60.0f);
            engine.Step(1.0f / 60.0f);
            // A panel built hidden is checked as its manager shows it.
            if (!instance->activeSelf()) {
                instance->SetActive(true);
                engine.Step(1.0f / 60.0f);
            }
            CheckTemplate(path, *instance, where, faults);
            for (const State& state : States()) {
                if (path == state.templ) {
                    state.enter(*instance);
                    for (int i = 0; i < state.frames; ++i) {
                        engine.Step(1.0f / 60.0f);
                    }
                    CheckTemplate(path, *instance, where + " " + state.name, faults);
                }
            }
            ++checked;
            engine::DestroyImmediate(&host);
        }
    }
    std::string text;
    for (const std::string& f : faults) {
        text += "  " + f + "\n";
    }
    EXPECT_EQ(checked, templates.size() * 2);
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << text;
}

} // namespace
} // namespace qorn
