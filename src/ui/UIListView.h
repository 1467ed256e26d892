#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITooltip.h"
#include "engine/ui/UITween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <list>
#include <memory>
#include <vector>

namespace qorn {

// A virtualised grid list: the slots that fit the view plus addRowORColumn rows (or columns) beyond
// it, made from one item template, recycled from one end to the other as the clipped panel scrolls.
class UIListView {
public:
    struct ListViewItem {
        int index = 0;
        engine::Handle<engine::GameObject> itemObj;
    };

    int itemType = 0;
    engine::Handle<engine::GameObject> itemList;
    // Copied once per slot.
    std::shared_ptr<const engine::Template> item;
    engine::Handle<engine::UISlider> scrollbar;
    engine::Handle<engine::UIPanel> panel;
    engine::Handle<engine::UIScrollView> scrollView;
    int addRowORColumn = 2;
    glm::vec2 itemPadding{0.0f};
    // Measured from the item's bounds when left at zero.
    glm::vec2 itemSize{0.0f};
    glm::vec2 totalItemSize{0.0f};
    std::list<ListViewItem> listItem;
    glm::vec3 initPosition{0.0f};
    float initBound = 0.0f;
    int rowCount = 0, columnCount = 0, maxItemCountInView = 0, maxItemCount = 0;
    float extentX = 0.0f, extentY = 0.0f, extentX2 = 0.0f, extentY2 = 0.0f;
    bool isHorizontal = false;
    glm::vec2 firstPosition{0.0f};
    // Fills a slot: (item type, entry index, slot object). Counts the entries of an item type.
    engine::Callback<int, int, engine::GameObject&> OnUpdateItem;
    engine::Function<int(int)> OnGetItemCount;

    ~UIListView();
    void Init();
    void Clear();
    void Reset();
    void OnMove(engine::UIPanel& clipped);
    void OnScrollBar() {}
    void UpdateScrollBars();
    float GetContentsSize() const;
    void Refresh();
    void SetFocus(int index);
    const std::list<ListViewItem>& GetList() const { return listItem; }
    // The slot showing that entry, or null (also for an entry past the count).
    engine::GameObject* GetItem(int index) const;
    int GetMaxItemCountInView() const { return maxItemCountInView; }
    void SetActive(bool active);
    // The slot position of the n-th slot in layout order.
    glm::vec3 SlotPosition(int n) const;

private:
    int Count() const { return OnGetItemCount ? OnGetItemCount(itemType) : 0; }
    void Fill(ListViewItem& slot, int count);
    float ViewLength() const;
};

// The base of a tab head: a button with a caption, a tween and a mark for new content.
class UIToggleBase : public engine::Component {
public:
    static constexpr std::string_view kSelectedSprite = "bax_button_01";
    static constexpr std::string_view kDefaultSprite = "bax_button_00";

    engine::Handle<engine::UISprite> sprtieUp;
    engine::Handle<engine::UILabel> label;
    engine::Handle<engine::UIButton> button;
    engine::Handle<engine::UITweener> tween;
    engine::Function<bool()> onUpCheck;
    engine::Callback<> onSelect;

    // The mark shows what onUpCheck answers.
    void UpCheck();
    void Select();
    void SelectClear();
    bool isSelect() const;

protected:
    void Awake() override;
};

class UITabListViewContainer;

// A tab head that asks its container for its tab.
class UITabListViewHeadButton : public UIToggleBase {
public:
    int TabType = 0;
    engine::Handle<UITabListViewContainer> tabContainer;
    void OnTabClick();
};

// A row of tab heads, each with its list view: one tab is shown at a time.
class UITabListViewContainer : public engine::Component {
public:
    struct TabPariInfo {
        engine::Handle<UITabListViewHeadButton> tabButton;
        std::shared_ptr<UIListView> listView;
        engine::Callback<int> OnCallbackSelect;
    };

    int curTab = -1;
    std::vector<TabPariInfo> tabPairInfos;

    void InitSetting(int index, int tabType, engine::Function<bool()> upCheck, engine::Callback<int> select,
                     engine::Function<int(int)> count, engine::Callback<int, int, engine::GameObject&> fill);
    // With checking, a click on the open tab does nothing.
    virtual void OnTabClick(int _tabType, bool _tabChecking);
    int GetCurrentTabIndex() const { return curTab; }
    void Invisible() { curTab = -1; }
    UIListView* GetListViewFromIndex(int index) const;
    UIListView* GetListViewFromTabType(int tabType) const;
    void TabUpCheck();

protected:
    void Awake() override;
};

// A tooltip that sits beside the last touch, keeps its box on screen and frames its text with its
// background; it may hand its box to a bounding volume that moves it.
class UITooltipEx : public engine::UITooltip {
public:
    glm::vec2 _backgroundBorderExtend{1.0f, 1.0f};
    engine::Handle<engine::UIWidget> _textWidget;
    engine::Handle<engine::UISprite> background;
    glm::vec2 _tooltipOffsetPos{0.0f};
    // The bounding volume (the in-bound volume widget's SetItemInfo): takes the tooltip's position and
    // box size, answers the position to take.
    engine::Function<glm::vec3(const glm::vec3&, const glm::vec2&)> _externBoundVolume;

    void SetText(std::string_view tooltipText) override;
    void SetText(std::string_view a_text, glm::vec2 a_offsetPos,
                 engine::Function<glm::vec3(const glm::vec3&, const glm::vec2&)> a_boundVolume);
    static void Show(std::string_view a_text, glm::vec2 a_offsetPos,
                     engine::Function<glm::vec3(const glm::vec3&, const glm::vec2&)> a_boundVolume);
    static void Show(std::string_view a_text, int a_type);
    void OnCallbackAdjustPos(glm::vec2) {}

protected:
    void Awake() override;

private:
    glm::vec2 lastTextSize_{-1.0f};
    glm::vec3 startPosition_{0.0f};
};

} // namespace qorn
