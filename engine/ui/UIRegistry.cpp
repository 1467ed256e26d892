/*
 * Tells the loader which UI components a template may use, under which names their fields appear,
 * how each value is read from JSON and which messages they answer. RegisterUIComponents builds
 * those tables; the helpers before it supply readers for enumerations, colours, masks and
 * notification lists. A reader returns false when it cannot take the value. Plain members are
 * given by pointer, while values that need a conversion, a clamp or a setter have a small lambda.
 * Notification lists take two steps: ReadUIDelegates fills the list at once and defers the lookup
 * of its targets, which may be objects not built yet.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIText.h"

// Template fields of the toolkit. Enumerations are written by name ("Sliced") or number, colours as
// [r, g, b, a] or "RRGGBB" / "RRGGBBAA", layer masks as a number or a list of layer names, and
// notification lists as method names or {"method", "target": {"ref": id}, "component"} objects.

namespace engine {
namespace {

// Makes a reader for an enumeration member. ReadUINamed gets nothing but the names to go by, so
// they must stand in the order of the enumerators: "Clip" has index 1 in its list, as
// UIPanel::Clipping::Clip has the value 1.
template <class T, class E, std::size_t N>
auto NamedField(E T::*member, std::array<std::string_view, N> names) {
    // Captured by value, since the reader is used long after this call's parameters are gone. The
    // views inside point at string literals, which last as long as the program.
    return [member, names](T& component, const Json& value, LoadContext&) {
        return ReadUINamed(value, component.*member, names);
    };
}

// Row by row from the top, left to right: "TopLeft" is index 0, "Center" 4 and "BottomRight" 8.
// Widgets, scroll views and grids share this list, so a change of order changes what all three
// read.
constexpr std::array<std::string_view, 9> kPivots{"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                  "Right",   "BottomLeft", "Bottom",   "BottomRight"};

// Picks the reader by the JSON type: a string is parsed as hex digits, anything else is left to
// ReadField, whose result is passed on.
bool ReadColor(const Json& value, glm::vec4& out, LoadContext& ctx) {
    if (!value.is_string()) {
        return ReadField(value, out, ctx);
    }
    // A view into the JSON string itself, without a copy. It is valid as long as value is, which
    // covers this call.
    std::string_view text = value.get_ref<const std::string&>();
    // A leading '#' is accepted and dropped, so "#FF8000" and "FF8000" reach ParseHexColor as the
    // same text. The empty check comes first because text[0] needs a character.
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    }
    return ParseHexColor(text, out);
}

// Reads a layer mask from a whole number or an array of layer names. On failure out keeps its
// earlier value.
bool ReadMask(const Json& value, std::uint32_t& out) {
    if (value.is_number_integer()) {
        // Read as 64 bits and then cut to 32, so 4294967295 and -1 both give a mask with all 32
        // bits set.
        out = static_cast<std::uint32_t>(value.get<long long>());
        return true;
    }
    if (!value.is_array()) {
        return false;
    }
    // Gathered in a local, so that a bad name halfway through does not leave half a mask in the
    // component. An empty array ends as 0, a mask with no layers.
    std::uint32_t mask = 0;
    for (const auto& name : value) {
        if (!name.is_string()) {
            return false;
        }
        const int layer = Layers::NameToLayer(name.get<std::string>());
        // One unknown name refuses the whole list. It must not reach the shift below either, as
        // shifting by a negative count is undefined.
        if (layer < 0) {
            return false;
        }
        // Layers 5 and 8 give 32 + 256 = 288. A name listed twice changes nothing, as its bit is
        // already set.
        mask |= 1u << layer;
    }
    out = mask;
    return true;
}

// A notification list. Targets are resolved once the whole file is built.
template <class T>
auto DelegatesField(std::vector<UIEventDelegate> T::*member) {
    // Passes the component's own vector rather than a temporary: ReadUIDelegates keeps its address
    // for the deferred lookup.
    return [member](T& component, const Json& value, LoadContext& ctx) {
        return ReadUIDelegates(value, component.*member, ctx);
    };
}

} // namespace

// Works in two passes. The first parses the entries into a local list and returns false at the
// first malformed one, with out untouched. The second queues the target lookups; a bad target
// there is reported but does not fail the read, and its delegate stays in the list without a
// target. Both out and ctx must stay at the same address until the deferred steps have run.
bool ReadUIDelegates(const Json& value, std::vector<UIEventDelegate>& out, LoadContext& ctx) {
    if (!value.is_array()) {
        return false;
    }
    std::vector<UIEventDelegate> list;
    for (const auto& entry : value) {
        // The short form gives the method name alone, so target, component and arguments keep
        // their defaults.
        if (entry.is_string()) {
            list.emplace_back(entry.get<std::string>());
            continue;
        }
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            return false;
        }
        UIEventDelegate delegate(entry["method"].get<std::string>());
        if (entry.contains("component")) {
            if (!entry["component"].is_string()) {
                return false;
            }
            delegate.component = entry["component"].get<std::string>();
        }
        if (entry.contains("arguments")) {
            // Only the array itself is checked here. Its elements are stored as JSON, whatever
            // their types.
            if (!entry["arguments"].is_array()) {
                return false;
            }
            delegate.arguments = entry["arguments"];
        }
        list.push_back(std::move(delegate));
    }
    // Done before any lookup is queued, as the steps below write into out by index. The first pass
    // adds exactly one delegate per entry, so entry i of the JSON is delegate i of the list.
    out = std::move(list);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        // Entries without a target are skipped; a null target counts as none.
        if (!entry.is_object() || !entry.contains("target") || entry["target"].is_null()) {
            continue;
        }
        const auto& target = entry["target"];
        if (!target.is_object() || !target.contains("ref") || !target["ref"].is_string()) {
            ctx.Report("a notification's target must be {\"ref\": id}");
            continue;
        }
        std::string id = target["ref"].get<std::string>();
        // Built now, while ctx still stands at this field; when the step runs, the path may name
        // another place. The entry at index 2 gets "/2" after the field's path.
        std::string where = ctx.path() + "/" + std::to_string(i);
        std::vector<UIEventDelegate>* owner = &out;
        // The id and the path are copied into the step because these locals end with the loop
        // turn. The list is held by address, so the target lands in the component's own list; the
        // component must not move or be destroyed before then.
        ctx.Defer([owner, i, id, where, &ctx] {
            GameObject* found = ctx.Resolve(id);
            // An unknown id costs this one delegate its target. The other entries are still
            // resolved.
            if (found == nullptr) {
                ContentLog::Report(ctx.file(), where, "no object with id '" + id + "' in this file");
                return;
            }
            auto& delegates = *owner;
            // The list may have been replaced by a shorter one between the read and this step, so
            // the index is checked again.
            if (i < delegates.size()) {
                delegates[i].target = Handle<GameObject>(found);
            }
        });
    }
    return true;
}

// Lets code outside this file use the colour reader, which is local to it.
bool ReadUIColor(const Json& value, glm::vec4& out, LoadContext& ctx) {
    return ReadColor(value, out, ctx);
}

// The strings are the template format: renaming one breaks the templates that use it, while a
// member can be renamed freely as long as its line here follows. Each component that others
// inherit from is registered ahead of them.
void RegisterUIComponents() {
    // The heights are stored as written. UIRoot::activeHeight raises a manualHeight or
    // minimumHeight below 2 when it uses them, so there is no check here.
    RegisterComponent<UIRoot>("UIRoot")
        .Field("scalingStyle", NamedField(&UIRoot::scalingStyle,
                                          std::array<std::string_view, 2>{"PixelPerfect", "FixedSize"}))
        .Field("manualHeight", &UIRoot::manualHeight)
        .Field("minimumHeight", &UIRoot::minimumHeight)
        .Field("maximumHeight", &UIRoot::maximumHeight);

    // Both masks go through ReadMask, so a template can list layer names instead of working out
    // the bits.
    RegisterComponent<UICamera>("UICamera")
        .Field("cullingMask",
               [](UICamera& c, const Json& v, LoadContext&) { return ReadMask(v, c.cullingMask); })
        .Field("eventReceiverMask",
               [](UICamera& c, const Json& v, LoadContext&) { return ReadMask(v, c.eventReceiverMask); })
        .Field("orthographicSize", &UICamera::orthographicSize)
        .Field("depth", &UICamera::depth)
        .Field("useTouch", &UICamera::useTouch)
        .Field("useMouse", &UICamera::useMouse)
        .Field("useKeyboard", &UICamera::useKeyboard)
        .Field("touchDragThreshold", &UICamera::touchDragThreshold);

    // Depth, alpha, clip region and clip offset are private in UIPanel, so their readers go
    // through its setters. Clipping is a public member and is written directly.
    RegisterComponent<UIPanel>("UIPanel")
        .Field("depth",
               [](UIPanel& p, const Json& v, LoadContext& ctx) {
                   // Read into a local first, so the setter is called only with a value that was
                   // read successfully. The readers below that use a setter follow the same
                   // pattern.
                   int depth = 0;
                   if (!ReadField(v, depth, ctx)) {
                       return false;
                   }
                   p.SetDepth(depth);
                   return true;
               })
        .Field("alpha",
               [](UIPanel& p, const Json& v, LoadContext& ctx) {
                   float alpha = 1.0f;
                   if (!ReadField(v, alpha, ctx)) {
                       return false;
                   }
                   p.SetAlpha(alpha);
                   return true;
               })
        .Field("clipping", NamedField(&UIPanel::clipping, std::array<std::string_view, 2>{"None", "Clip"}))
        .Field("clipRegion",
               [](UIPanel& p, const Json& v, LoadContext& ctx) {
                   // In the order centre x, centre y, width, height: [0, 0, 300, 200] covers x
                   // from -150 to 150 and y from -100 to 100.
                   glm::vec4 region;
                   if (!ReadField(v, region, ctx)) {
                       return false;
                   }
                   p.SetBaseClipRegion(region);
                   return true;
               })
        .Field("clipOffset", [](UIPanel& p, const Json& v, LoadContext& ctx) {
            glm::vec2 offset;
            if (!ReadField(v, offset, ctx)) {
                return false;
            }
            // The setter also tells onClipMove, so anything already listening hears of the offset
            // during loading.
            p.SetClipOffset(offset);
            return true;
        });

    // "color" and "alpha" write to the same color_, the second to its fourth component alone. When
    // a template gives both, the order in which they are read can decide the final alpha.
    RegisterComponent<UIWidget>("UIWidget")
        .Field("width",
               [](UIWidget& w, const Json& v, LoadContext& ctx) {
                   int width = 0;
                   if (!ReadField(v, width, ctx)) {
                       return false;
                   }
                   // A size below 2 is raised rather than refused: 0 and -5 both become 2, and the
                   // read still succeeds.
                   w.width_ = std::max(width, 2);
                   return true;
               })
        .Field("height",
               [](UIWidget& w, const Json& v, LoadContext& ctx) {
                   int height = 0;
                   if (!ReadField(v, height, ctx)) {
                       return false;
                   }
                   w.height_ = std::max(height, 2);
                   return true;
               })
        .Field("pivot", NamedField(&UIWidget::pivot_, kPivots))
        .Field("depth",
               [](UIWidget& w, const Json& v, LoadContext& ctx) { return ReadField(v, w.depth_, ctx); })
        .Field("color",
               [](UIWidget& w, const Json& v, LoadContext& ctx) { return ReadColor(v, w.color_, ctx); })
        .Field("alpha",
               [](UIWidget& w, const Json& v, LoadContext& ctx) { return ReadField(v, w.color_.a, ctx); })
        .Message("MakePixelPerfect", &UIWidget::MakePixelPerfect);

    // Takes over the widget fields, so a label also accepts width, pivot, color and the rest. Its
    // own values are written straight into the members.
    RegisterComponent<UILabel>("UILabel")
        .Inherits<UIWidget>()
        .Field("text", [](UILabel& l, const Json& v, LoadContext& ctx) { return ReadField(v, l.text_, ctx); })
        .Field("key", [](UILabel& l, const Json& v, LoadContext& ctx) { return ReadField(v, l.key_, ctx); })
        .Field("fontSize",
               [](UILabel& l, const Json& v, LoadContext& ctx) { return ReadField(v, l.fontSize_, ctx); })
        .Field("multiLine",
               [](UILabel& l, const Json& v, LoadContext& ctx) { return ReadField(v, l.multiLine_, ctx); })
        .Field("maxLineCount",
               [](UILabel& l, const Json& v, LoadContext& ctx) { return ReadField(v, l.maxLineCount_, ctx); })
        .Field("overflow", NamedField(&UILabel::overflow_,
                                      std::array<std::string_view, 4>{"ShrinkContent", "ClampContent",
                                                                      "ResizeFreely", "ResizeHeight"}))
        .Field("spacingX", &UILabel::spacingX)
        .Field("spacingY", &UILabel::spacingY)
        .Field("supportEncoding", &UILabel::supportEncoding);

    // The names for spriteType and fillDirection must follow the order of their enumerators, as in
    // the other NamedField lists.
    RegisterComponent<UISprite>("UISprite")
        .Inherits<UIWidget>()
        .Field("atlas",
               [](UISprite& s, const Json& v, LoadContext& ctx) { return ReadField(v, s.atlas_, ctx); })
        .Field("spriteName",
               [](UISprite& s, const Json& v, LoadContext& ctx) { return ReadField(v, s.spriteName_, ctx); })
        .Field("spriteType",
               NamedField(&UISprite::type_, std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"}))
        .Field("fillDirection",
               NamedField(&UISprite::fillDirection_,
                          std::array<std::string_view, 5>{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                          "Radial360"}))
        .Field("fillAmount",
               [](UISprite& s, const Json& v, LoadContext& ctx) {
                   float amount = 1.0f;
                   if (!ReadField(v, amount, ctx)) {
                       return false;
                   }
                   // Through the setter, so a fill amount from a template is handled the same way
                   // as one set while running.
                   s.SetFillAmount(amount);
                   return true;
               })
        .Field("invert",
               [](UISprite& s, const Json& v, LoadContext& ctx) { return ReadField(v, s.invert_, ctx); })
        .Field("border", &UISprite::border);

    // The "texture" field only stores a path in texturePath_; this reader does not load the image.
    RegisterComponent<UITexture>("UITexture")
        .Inherits<UIWidget>()
        .Field("texture", [](UITexture& t, const Json& v,
                             LoadContext& ctx) { return ReadField(v, t.texturePath_, ctx); })
        .Field("uvRect", &UITexture::uvRect);

    // No fields of their own, but they must be registered for a template to name them.
    RegisterComponent<UIWidgetContainer>("UIWidgetContainer");
    RegisterComponent<UIEventListener>("UIEventListener");
    RegisterComponent<UIBoxCollider>("UIBoxCollider")
        .Field("center", &UIBoxCollider::center)
        .Field("size", &UIBoxCollider::size);

    // The three colours use ReadColor, so they may be hex strings as well as arrays.
    RegisterComponent<UIButtonColor>("UIButtonColor")
        .Field("tweenTarget", &UIButtonColor::tweenTarget)
        .Field("hover",
               [](UIButtonColor& b, const Json& v, LoadContext& ctx) { return ReadColor(v, b.hover, ctx); })
        .Field("pressed",
               [](UIButtonColor& b, const Json& v, LoadContext& ctx) { return ReadColor(v, b.pressed, ctx); })
        .Field("disabledColor", [](UIButtonColor& b, const Json& v,
                                   LoadContext& ctx) { return ReadColor(v, b.disabledColor, ctx); })
        .Field("duration", &UIButtonColor::duration);
    // "onClick" and "OnClick" differ only in case but are separate things: the first is the
    // notification list read from the template, the second the message that calls the method.
    RegisterComponent<UIButton>("UIButton")
        .Inherits<UIButtonColor>()
        .Field("onClick", DelegatesField(&UIButton::onClick))
        .Field("normalSprite", [](UIButton& b, const Json& v,
                                  LoadContext& ctx) { return ReadField(v, b.normalSprite_, ctx); })
        .Field("hoverSprite", &UIButton::hoverSprite)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("disabledSprite", &UIButton::disabledSprite)
        .Message("OnClick", &UIButton::OnClick);

    RegisterComponent<UIToggle>("UIToggle")
        .Field("group", &UIToggle::group)
        .Field("startsActive", &UIToggle::startsActive)
        .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
        .Field("activeSprite", &UIToggle::activeSprite)
        .Field("onChange", DelegatesField(&UIToggle::onChange))
        .Message("OnClick", &UIToggle::OnClick);

    // The value goes directly into value_, so loading a slider does not notify onChange. It is not
    // rounded to numberOfSteps here.
    RegisterComponent<UISlider>("UISlider")
        .Field("foregroundWidget", &UISlider::foregroundWidget)
        .Field("valueLabel", &UISlider::valueLabel)
        .Field("numberOfSteps", &UISlider::numberOfSteps)
        .Field("value",
               [](UISlider& s, const Json& v, LoadContext& ctx) { return ReadField(v, s.value_, ctx); })
        .Field("onChange", DelegatesField(&UISlider::onChange));

    RegisterComponent<UIInput>("UIInput")
        .Field("label", &UIInput::label)
        .Field("characterLimit", &UIInput::characterLimit)
        .Field("defaultText", &UIInput::defaultText)
        .Field("onChange", DelegatesField(&UIInput::onChange))
        .Field("onSubmit", DelegatesField(&UIInput::onSubmit))
        .Message("Submit", &UIInput::Submit);

    // The dragEffect names choose what follows a drag: None does not glide, Momentum glides on,
    // and MomentumAndSpring also springs back when the content has gone past its limit.
    RegisterComponent<UIScrollView>("UIScrollView")
        .Field("movement",
               NamedField(&UIScrollView::movement,
                          std::array<std::string_view, 3>{"Horizontal", "Vertical", "Unrestricted"}))
        .Field("dragEffect",
               NamedField(&UIScrollView::dragEffect,
                          std::array<std::string_view, 3>{"None", "Momentum", "MomentumAndSpring"}))
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("momentumAmount", &UIScrollView::momentumAmount)
        .Field("contentPivot", NamedField(&UIScrollView::contentPivot, kPivots))
        .Message("ResetPosition", &UIScrollView::ResetPosition);
    // The scrollView field may be left out: UIDragScrollView::Resolve then looks for one from the
    // parent upwards.
    RegisterComponent<UIDragScrollView>("UIDragScrollView")
        .Field("scrollView", &UIDragScrollView::scrollView);
    RegisterComponent<UISpringPanel>("UISpringPanel")
        .Field("target", &UISpringPanel::target)
        .Field("strength", &UISpringPanel::strength);
    // With maxPerLine at 0 or below, the grid never starts a second line.
    RegisterComponent<UIGrid>("UIGrid")
        .Field("arrangement",
               NamedField(&UIGrid::arrangement, std::array<std::string_view, 2>{"Horizontal", "Vertical"}))
        .Field("sorting",
               NamedField(&UIGrid::sorting,
                          std::array<std::string_view, 4>{"None", "Alphabetic", "Horizontal", "Vertical"}))
        .Field("pivot", NamedField(&UIGrid::pivot, kPivots))
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Message("Reposition", &UIGrid::Reposition);

    RegisterComponent<UITooltip>("UITooltip")
        .Field("uiCamera", &UITooltip::uiCamera)
        .Field("text", &UITooltip::text)
        .Field("appearSpeed", &UITooltip::appearSpeed);
    RegisterComponent<UITypewriterEffect>("UITypewriterEffect")
        .Field("charsPerSecond", &UITypewriterEffect::charsPerSecond)
        .Message("ResetToBeginning", &UITypewriterEffect::ResetToBeginning)
        .Message("Finish", &UITypewriterEffect::Finish);

    // Holds the timing, easing and end settings shared by the tweens below, which inherit them and
    // add just their own end values.
    RegisterComponent<UITweener>("UITweener")
        .Field("method",
               NamedField(&UITweener::method,
                          std::array<std::string_view, 4>{"Linear", "EaseIn", "EaseOut", "EaseInOut"}))
        .Field("style",
               NamedField(&UITweener::style, std::array<std::string_view, 3>{"Once", "Loop", "PingPong"}))
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("tweenGroup", &UITweener::tweenGroup)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("playOnEnable", &UITweener::playOnEnable)
        .Field("endAction", NamedField(&UITweener::endAction,
                                       std::array<std::string_view, 3>{"None", "Deactivate", "ReturnToPool"}))
        .Field("onFinished", DelegatesField(&UITweener::onFinished))
        .Message("PlayForward", &UITweener::PlayForward)
        .Message("PlayReverse", &UITweener::PlayReverse)
        .Message("ResetToBeginning", &UITweener::ResetToBeginning)
        .Message("Toggle", &UITweener::Toggle);
    RegisterComponent<TweenAlpha>("TweenAlpha")
        .Inherits<UITweener>()
        .Field("from", &TweenAlpha::from)
        .Field("to", &TweenAlpha::to);
    RegisterComponent<TweenPosition>("TweenPosition")
        .Inherits<UITweener>()
        .Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to)
        .Field("worldSpace", &TweenPosition::worldSpace);
    RegisterComponent<TweenScale>("TweenScale")
        .Inherits<UITweener>()
        .Field("from", &TweenScale::from)
        .Field("to", &TweenScale::to);
    RegisterComponent<TweenRotation>("TweenRotation")
        .Inherits<UITweener>()
        .Field("from", &TweenRotation::from)
        .Field("to", &TweenRotation::to);
    // Both ends use ReadColor, so a colour tween accepts the same hex strings as a widget's color.
    RegisterComponent<TweenColor>("TweenColor")
        .Inherits<UITweener>()
        .Field("from",
               [](TweenColor& t, const Json& v, LoadContext& ctx) { return ReadColor(v, t.from, ctx); })
        .Field("to", [](TweenColor& t, const Json& v, LoadContext& ctx) { return ReadColor(v, t.to, ctx); });
    // Adds no fields: a template can set only what UITweener offers.
    RegisterComponent<TweenCustom>("TweenCustom").Inherits<UITweener>();
}

} // namespace engine
