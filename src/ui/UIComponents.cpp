/*
 * Binds the UI component types to the names that templates use, so a template can create them and
 * fill their members from JSON. Field entries tie a JSON key to a member pointer, and Message
 * entries tie a text name to a method. Members that need more than a plain read go through the
 * small factories at the top, which return a reader taking the component, the JSON value and the
 * load context. RegisterUIFrameworkComponents is the way in: it registers the engine's types
 * first, then runs the four local groups.
 */
#include "ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/UI.h"
#include "ui/TweenExtensionSlider.h"
#include "ui/UIBlockScreenController.h"
#include "ui/UIColorSetting.h"
#include "ui/UIListView.h"
#include "ui/UIMenuList.h"
#include "ui/UIPanelBase.h"
#include "ui/UIPanelConnecting.h"
#include "ui/UIPanelLoading.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UIPanelTooltip.h"
#include "ui/UISystem.h"
#include "ui/UIToggleExtension.h"
#include "ui/UIWrapContentExtension.h"

#include <array>
#include <string>
#include <string_view>

namespace qorn {

namespace {

using engine::Json;
using engine::LoadContext;

// Both the member pointer and the names are captured by value, because the returned reader is kept
// by the registry after this call ends. The string views copied with the array still point at the
// caller's text, so names must be literals or live as long as the reader. E is deduced from the
// member pointer, which lets one factory serve both enum fields below.
template <class T, class E, std::size_t N>
auto Named(E T::*member, std::array<std::string_view, N> names) {
    return [member, names](T& component, const Json& value, LoadContext&) {
        return engine::ReadUINamed(value, component.*member, names);
    };
}

// The reader needs the load context to resolve a color, so a color member is bound through this
// factory instead of by its bare member pointer.
template <class T>
auto Color(glm::vec4 T::*member) {
    return [member](T& component, const Json& value, LoadContext& ctx) {
        return engine::ReadUIColor(value, component.*member, ctx);
    };
}

// Reads a whole list or leaves the member as it was. With three entries of which the second fails,
// the reader returns false and the component keeps its earlier colors. An empty array succeeds and
// clears the list.
template <class T>
auto Colors(std::vector<glm::vec4> T::*member) {
    return [member](T& component, const Json& value, LoadContext& ctx) {
        if (!value.is_array()) {
            return false;
        }
        // The entries are sized up front, so each color is read straight into its place. The
        // result is collected in a local list so that a failure halfway does not leave the
        // component with a partly read one.
        std::vector<glm::vec4> colors(value.size(), glm::vec4(1.0f));
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!engine::ReadUIColor(value[i], colors[i], ctx)) {
                return false;
            }
        }
        component.*member = std::move(colors);
        return true;
    };
}

// Used for members that hold a list of callbacks. The context goes along with the value, as it
// does for colors.
template <class T>
auto Delegates(std::vector<engine::UIEventDelegate> T::*member) {
    return [member](T& component, const Json& value, LoadContext& ctx) {
        return engine::ReadUIDelegates(value, component.*member, ctx);
    };
}

// These are the spellings that templates must use, so changing one means changing the templates
// that contain it. The size is part of the type: a seventh name does not compile until the 6 is
// raised, and removing one without lowering it leaves an empty name at the end.
constexpr std::array<std::string_view, 6> kPanelTypes{"None", "Main", "Popup", "ToolTip", "MainLobby", "Max"};
constexpr std::array<std::string_view, 2> kManageTypes{"None", "DontDestory"};

// The base panel is registered ahead of the four panels that name it in Inherits. Its fields are
// written once here, so a message box template can set panelType or blockScreenOn without those
// keys being repeated below.
void RegisterPanels() {
    // "type" belongs to the template loader, so the panel's kind is written "panelType".
    engine::RegisterComponent<UIPanelBase>("UIPanelBase")
        .Field("defaultGroup", &UIPanelBase::defaultGroup)
        .Field("panelType", Named(&UIPanelBase::type, kPanelTypes))
        .Field("manageType", Named(&UIPanelBase::manageType, kManageTypes))
        .Field("blockScreenOn", &UIPanelBase::blockScreenOn);

    // The key and the member pointer are separate, so renaming a member in C++ does not change the
    // template format as long as the string stays. The same goes for the message names, by which
    // the handlers are reached.
    engine::RegisterComponent<UIPanelMessageBox>("UIPanelMessageBox")
        .Inherits<UIPanelBase>()
        .Field("labelTitle", &UIPanelMessageBox::labelTitle)
        .Field("labelMessage", &UIPanelMessageBox::labelMessage)
        .Field("labelCustom_1", &UIPanelMessageBox::labelCustom_1)
        .Field("labelCustom_2", &UIPanelMessageBox::labelCustom_2)
        .Field("buttonOK", &UIPanelMessageBox::buttonOK)
        .Field("buttonCancel", &UIPanelMessageBox::buttonCancel)
        .Field("buttonYes", &UIPanelMessageBox::buttonYes)
        .Field("buttonNo", &UIPanelMessageBox::buttonNo)
        .Field("buttonCustom_1", &UIPanelMessageBox::buttonCustom_1)
        .Field("buttonCustom_2", &UIPanelMessageBox::buttonCustom_2)
        .Message("OnOK", &UIPanelMessageBox::OnOK)
        .Message("OnCancel", &UIPanelMessageBox::OnCancel)
        .Message("OnYes", &UIPanelMessageBox::OnYes)
        .Message("OnNo", &UIPanelMessageBox::OnNo)
        .Message("OnCustomButton_1", &UIPanelMessageBox::OnCustomButton_1)
        .Message("OnCustomButton_2", &UIPanelMessageBox::OnCustomButton_2)
        .Message("OnClose", &UIPanelMessageBox::OnClose);

    engine::RegisterComponent<UIPanelConnecting>("UIPanelConnecting")
        .Inherits<UIPanelBase>()
        .Field("autoDisable", &UIPanelConnecting::autoDisable)
        .Field("disableCount", &UIPanelConnecting::disableCount);
    engine::RegisterComponent<UIPanelTooltip>("UIPanelTooltip")
        .Inherits<UIPanelBase>()
        .Field("tooltip", &UIPanelTooltip::tooltip);
    engine::RegisterComponent<UIPanelLoading>("UIPanelLoading")
        .Inherits<UIPanelBase>()
        .Field("image", &UIPanelLoading::image)
        .Field("tooltip", &UIPanelLoading::tooltip)
        .Field("imageCount", &UIPanelLoading::imageCount)
        .Field("textCount", &UIPanelLoading::textCount);
}

// The toggles form a chain: UITogglePage and UIToggleLanguage build on UIToggleDefault, which
// builds on UIToggleExtension. A field added to UIToggleExtension therefore belongs to the
// template format of its four descendants too.
void RegisterToggles() {
    engine::RegisterComponent<UIToggleExtension>("UIToggleExtension")
        .Field("group", &UIToggleExtension::group)
        .Field("startsActive", &UIToggleExtension::startsActive)
        .Field("startsChecked", &UIToggleExtension::startsChecked)
        .Field("optionCanBeNone", &UIToggleExtension::optionCanBeNone)
        .Field("overlapClick", &UIToggleExtension::overlapClick)
        .Field("onChange", Delegates(&UIToggleExtension::onChange))
        .Field("eventReceiver", &UIToggleExtension::eventReceiver)
        .Field("functionName", &UIToggleExtension::functionName)
        .Message("OnClick", &UIToggleExtension::OnClick);
    // The tweens are bound directly, while the two callback lists need the Delegates reader.
    engine::RegisterComponent<UIToggleDefault>("UIToggleDefault")
        .Inherits<UIToggleExtension>()
        .Field("tweens", &UIToggleDefault::tweens)
        .Field("onSelect", Delegates(&UIToggleDefault::onSelect))
        .Field("onSelectClear", Delegates(&UIToggleDefault::onSelectClear));
    engine::RegisterComponent<UITogglePage>("UITogglePage")
        .Inherits<UIToggleDefault>()
        .Field("page", &UITogglePage::page);
    engine::RegisterComponent<UIToggleLanguage>("UIToggleLanguage")
        .Inherits<UIToggleDefault>()
        .Field("language", &UIToggleLanguage::language);
    engine::RegisterComponent<UIToggleNormal>("UIToggleNormal")
        .Inherits<UIToggleExtension>()
        .Field("checkMark", &UIToggleNormal::checkMark)
        .Field("onUpdateState", Delegates(&UIToggleNormal::onUpdateState));
    // Has no Inherits, so keys such as group or startsActive are not part of its format, and its
    // OnClick is bound to its own method instead of the one in UIToggleExtension.
    engine::RegisterComponent<UIToggleAuto>("UIToggleAuto")
        .Field("check", &UIToggleAuto::check)
        .Message("OnClick", &UIToggleAuto::OnClick)
        .Message("StopAutoMoving", &UIToggleAuto::StopAutoMoving);

    // The menu's entries are reached by message name, so a button in a template can open a page
    // without C++ code that connects the two.
    engine::RegisterComponent<UIMenuList>("UIMenuList")
        .Field("toggles", &UIMenuList::toggles)
        .Message("ShowCharacter", &UIMenuList::ShowCharacter)
        .Message("ShowAbility", &UIMenuList::ShowAbility)
        .Message("ShowInventory", &UIMenuList::ShowInventory)
        .Message("ShowShop", &UIMenuList::ShowShop)
        .Message("ShowMission", &UIMenuList::ShowMission)
        .Message("ShowRanking", &UIMenuList::ShowRanking)
        .Message("ShowWaypoint", &UIMenuList::ShowWaypoint)
        .Message("ShowArena", &UIMenuList::ShowArena)
        .Message("ResetTab", &UIMenuList::ResetTab);
}

void RegisterLists() {
    engine::RegisterComponent<UIWrapContentExtension>("UIWrapContentExtension")
        .Field("itemSize", &UIWrapContentExtension::itemSize)
        .Field("cullContent", &UIWrapContentExtension::cullContent)
        .Field("minIndex", &UIWrapContentExtension::minIndex)
        .Field("maxIndex", &UIWrapContentExtension::maxIndex);
    // Inherits from an engine tweener, which is one reason why the engine's own UI types are
    // registered before this group.
    engine::RegisterComponent<TweenExtensionSlider>("TweenExtensionSlider")
        .Inherits<engine::UITweener>()
        .Field("from", &TweenExtensionSlider::from)
        .Field("to", &TweenExtensionSlider::to);
    // The keys follow the members' exact spelling, including sprtieUp. A template has to write
    // them the same way.
    engine::RegisterComponent<UIToggleBase>("UIToggleBase")
        .Field("sprtieUp", &UIToggleBase::sprtieUp)
        .Field("label", &UIToggleBase::label)
        .Field("button", &UIToggleBase::button)
        .Field("tween", &UIToggleBase::tween);
    engine::RegisterComponent<UITabListViewHeadButton>("UITabListViewHeadButton")
        .Inherits<UIToggleBase>()
        .Field("TabType", &UITabListViewHeadButton::TabType)
        .Field("tabContainer", &UITabListViewHeadButton::tabContainer)
        .Message("OnTabClick", &UITabListViewHeadButton::OnTabClick);
    // Registered without fields: a template can attach the container, but its list of tab pairs is
    // not among the keys it can set here.
    engine::RegisterComponent<UITabListViewContainer>("UITabListViewContainer");
    engine::RegisterComponent<UITooltipEx>("UITooltipEx")
        .Inherits<engine::UITooltip>()
        .Field("background", &UITooltipEx::background)
        .Field("_backgroundBorderExtend", &UITooltipEx::_backgroundBorderExtend)
        .Field("_tooltipOffsetPos", &UITooltipEx::_tooltipOffsetPos);
}

// The types that serve the whole UI rather than one widget.
void RegisterManager() {
    engine::RegisterComponent<UISystem>("UISystem");
    engine::RegisterComponent<UIBlockScreenController>("UIBlockScreenController")
        .Field("blockScreen", &UIBlockScreenController::blockScreen);
    // Single colors use Color, while the last two entries use Colors, so the template decides how
    // many grade and tier colors there are. The tab heads take tabButtonSelect and
    // tabButtonDefault from this component when they are selected or cleared, so those two keys
    // recolor the tab captions.
    engine::RegisterComponent<UIColorSetting>("UIColorSetting")
        .Field("lackAsset", Color(&UIColorSetting::lackAsset))
        .Field("abundanceAsset", Color(&UIColorSetting::abundanceAsset))
        .Field("lackChallengeAsset", Color(&UIColorSetting::lackChallengeAsset))
        .Field("abundanceChallengeAsset", Color(&UIColorSetting::abundanceChallengeAsset))
        .Field("lackPvpAsset", Color(&UIColorSetting::lackPvpAsset))
        .Field("abundancePvpAsset", Color(&UIColorSetting::abundancePvpAsset))
        .Field("lackGold", Color(&UIColorSetting::lackGold))
        .Field("abundanceGold", Color(&UIColorSetting::abundanceGold))
        .Field("lackCube", Color(&UIColorSetting::lackCube))
        .Field("abundanceCube", Color(&UIColorSetting::abundanceCube))
        .Field("lackStamina", Color(&UIColorSetting::lackStamina))
        .Field("abundanceStamina", Color(&UIColorSetting::abundanceStamina))
        .Field("lackDefault", Color(&UIColorSetting::lackDefault))
        .Field("abundanceDefault", Color(&UIColorSetting::abundanceDefault))
        .Field("buttomFieldTitleOpen", Color(&UIColorSetting::buttomFieldTitleOpen))
        .Field("buttomFieldTitleClose", Color(&UIColorSetting::buttomFieldTitleClose))
        .Field("tabButtonDefault", Color(&UIColorSetting::tabButtonDefault))
        .Field("tabButtonSelect", Color(&UIColorSetting::tabButtonSelect))
        .Field("gradeColors", Colors(&UIColorSetting::gradeColors))
        .Field("tierColors", Colors(&UIColorSetting::tierColors));
}

} // namespace

void RegisterUIFrameworkComponents() {
    // The order matters to the groups below: they inherit from engine types such as UITweener and
    // UITooltip, so those come first.
    engine::RegisterUIComponents();
    // The manager's template carries the UI pool.
    engine::RegisterPoolComponents();
    RegisterManager();
    RegisterPanels();
    RegisterToggles();
    RegisterLists();
}

} // namespace qorn
