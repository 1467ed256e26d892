/*
 * Shows long lists through a fixed set of cell objects, and adds tab heads, a tab container and a
 * tooltip. Init builds enough cells for the view plus spare lines, and OnMove carries cells that
 * left one end to the other and refills them. That recycling relies on listItem staying in index
 * order, which Reset establishes. InitSetting gives a tab's list its count and fill callbacks; a
 * tab click then selects the matching head and resets its list. The tooltip measures its text,
 * keeps the box on screen and fits the background round it.
 */
#include "ui/UIListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIToggle.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qorn {

namespace {

// Under the default rounding mode a half goes to the even number: 2.5 gives 2 and 3.5 gives 4.
int Nearest(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// Counts lines including a last partial one: 10 items in 4 columns need (10 + 3) / 4 = 3. A
// divisor of 0, as before Init has run, gives 0 instead of dividing by it.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

} // namespace

// ---- UIListView

UIListView::~UIListView() {
    // The panel may outlive this list, and its callback captures the list.
    if (panel) {
        panel->onClipMove = {};
    }
}

void UIListView::Clear() {
    for (ListViewItem& slot : listItem) {
        if (slot.itemObj) {
            engine::DestroyImmediate(slot.itemObj.Get());
        }
    }
    listItem.clear();
}

// A vertical list fills across and then down, a horizontal one down and then across. With 3
// columns, n = 7 is row 2, column 1; in a horizontal list with 3 rows it is column 2, row 1. Rows
// are subtracted because y grows upward.
glm::vec3 UIListView::SlotPosition(int n) const {
    int row = 0;
    int column = 0;
    if (isHorizontal) {
        column = rowCount > 0 ? n / rowCount : 0;
        row = rowCount > 0 ? n % rowCount : 0;
    } else {
        row = columnCount > 0 ? n / columnCount : 0;
        column = columnCount > 0 ? n % columnCount : 0;
    }
    return {firstPosition.x + totalItemSize.x * static_cast<float>(column),
            firstPosition.y - totalItemSize.y * static_cast<float>(row), 0.0f};
}

// Builds the cells anew, so it can follow a change of view or item size. Without its item, parent,
// scroll view or panel, the list stays empty.
void UIListView::Init() {
    Clear();
    if (!itemList || !item || !scrollView || !panel) {
        return;
    }
    panel->onClipMove = [this](engine::UIPanel& clipped) {
        OnMove(clipped);
    };
    if (scrollbar) {
        scrollbar->onChange.emplace_back([this] { OnScrollBar(); });
    }
    // The rest position from which scrolling is measured later. Init therefore expects the panel
    // to be unscrolled at this point.
    initPosition = panel->transform().localPosition();

    const glm::vec2 view = panel->GetViewSize();
    if (itemSize.x <= 0.0f || itemSize.y <= 0.0f) {
        // Measured on a first copy, which then becomes slot 0.
        if (engine::GameObject* probe = engine::Instantiate(item, &itemList->transform())) {
            const engine::UIBounds bounds =
                engine::UIWidget::CalculateRelativeWidgetBounds(probe->transform(), probe->transform(), true);
            itemSize = glm::vec2(bounds.size());
            // The index is a placeholder; Reset numbers the cells at the end.
            listItem.push_back({0, probe});
        }
    }
    totalItemSize = itemSize + itemPadding;
    // Both sizes are divisors below. Clear also removes the measured copy.
    if (totalItemSize.x <= 0.0f || totalItemSize.y <= 0.0f) {
        Clear();
        return;
    }
    // Rounds to the nearest count, with at least one line. A view of 640 by 960 and steps of 200
    // by 110 give 3 columns (3.2) and 9 rows (8.7).
    int columns = std::max(1, Nearest(view.x / totalItemSize.x));
    int rows = std::max(1, Nearest(view.y / totalItemSize.y));
    maxItemCountInView = rows * columns;
    isHorizontal = scrollView->movement == engine::UIScrollView::Movement::Horizontal;
    if (!isHorizontal) {
        // Spare lines are added along the scroll direction only, after maxItemCountInView has been
        // taken. With 2 spares the example has 11 rows and 33 cells.
        rows += addRowORColumn;
        // The columns are centered on x = 0: three of width 200 stand at -200, 0 and 200. The
        // first row's center lies half a step below the top edge, at 480 - 55 = 425.
        firstPosition = {-static_cast<float>(columns - 1) * totalItemSize.x / 2.0f,
                         view.y / 2.0f - totalItemSize.y / 2.0f};
        initBound = (view.y - itemPadding.y) / 2.0f;
    } else {
        columns += addRowORColumn;
        // The same layout turned round: half a step in from the left edge, with the rows centered
        // on y = 0.
        firstPosition = {totalItemSize.x / 2.0f - view.x / 2.0f,
                         totalItemSize.y * static_cast<float>(rows - 1) / 2.0f};
        initBound = -(view.x + itemPadding.x) / 2.0f;
    }
    rowCount = rows;
    columnCount = columns;
    // The full extents are the length of the whole block of cells, which is how far OnMove shifts
    // a recycled cell. The halves are how far a cell may be from the view's center before that
    // happens. In the example these are 1210 and 605.
    extentX2 = totalItemSize.x * static_cast<float>(columns);
    extentY2 = totalItemSize.y * static_cast<float>(rows);
    extentX = extentX2 / 2.0f;
    extentY = extentY2 / 2.0f;
    maxItemCount = rows * columns;
    // Starts from the present size, so a measured copy counts as the first cell.
    while (static_cast<int>(listItem.size()) < maxItemCount) {
        engine::GameObject* slot = engine::Instantiate(item, &itemList->transform());
        if (slot == nullptr) {
            break;
        }
        listItem.push_back({0, slot});
    }
    Reset();
}

void UIListView::Fill(ListViewItem& slot, int count) {
    engine::GameObject* object = slot.itemObj.Get();
    if (object == nullptr) {
        return;
    }
    object->SetName(std::to_string(slot.index));
    if (slot.index >= 0 && slot.index < count) {
        // The content is filled in before the cell is switched on, so it does not appear with its
        // previous item. An index outside the list hides the cell without calling the owner.
        OnUpdateItem(itemType, slot.index, *object);
        object->SetActive(true);
    } else {
        object->SetActive(false);
    }
}

float UIListView::ViewLength() const {
    const glm::vec2 view = panel ? panel->GetViewSize() : glm::vec2(0.0f);
    return isHorizontal ? view.x : view.y;
}

// Recycling leaves listItem turned round, so the cells are numbered afresh from whichever is in
// front and laid out again from the start.
void UIListView::Reset() {
    const int count = Count();
    int n = 0;
    for (ListViewItem& slot : listItem) {
        slot.index = n;
        Fill(slot, count);
        if (slot.itemObj) {
            slot.itemObj->transform().SetLocalPosition(SlotPosition(n));
        }
        ++n;
    }
    if (!scrollView) {
        return;
    }
    if (GetContentsSize() > ViewLength()) {
        // A list refilled long again drags fully, whatever a short fill set before.
        scrollView->dragAmount = glm::vec2(1.0f);
        scrollView->SetEnabled(true);
    } else {
        // Everything fits, so the view goes back to its start and scrolling is switched off.
        scrollView->ResetPosition();
        const float view = ViewLength();
        // The remaining drag is the padding's share of the view along the scroll axis: a padding
        // of 10 in a view of 500 gives 0.02.
        const float share = view > 0.0f ? (isHorizontal ? itemPadding.x : itemPadding.y) / view : 0.0f;
        (isHorizontal ? scrollView->dragAmount.x : scrollView->dragAmount.y) = share;
        scrollView->SetEnabled(false);
    }
}

float UIListView::GetContentsSize() const {
    const int count = Count();
    if (isHorizontal) {
        return static_cast<float>(CeilDiv(count, rowCount)) * totalItemSize.x;
    }
    // The last row has no gap after it, so one padding comes off. 35 items in 3 columns are 12
    // rows, and 12 * 110 - 10 = 1310.
    return static_cast<float>(CeilDiv(count, columnCount)) * totalItemSize.y - itemPadding.y;
}

// Recycles cells as the panel's view moves. At most two loops do work in turn: the first carries
// front lines to the back, the second back lines to the front.
void UIListView::OnMove(engine::UIPanel& clipped) {
    if (listItem.empty() || !itemList) {
        return;
    }
    const int count = Count();
    std::array<glm::vec3, 4> corners = clipped.worldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the view's center, here taken into
    // the space the cells are placed in.
    const glm::vec3 center = itemList->transform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const int axis = isHorizontal ? 0 : 1;
    // Vertical lists run down (the front is above the centre), horizontal ones right.
    const float sign = isHorizontal ? -1.0f : 1.0f;
    const float extent = isHorizontal ? extentX : extentY;
    const float span = isHorizontal ? extentX2 : extentY2;
    const int group = isHorizontal ? rowCount : columnCount;
    // Signed so that a positive result lies toward the front of the list in both directions, which
    // lets one pair of loops serve both layouts.
    auto offset = [&](const ListViewItem& slot) {
        return sign * (slot.itemObj->transform().localPosition()[axis] - center[axis]);
    };
    auto move = [&](ListViewItem& slot, int index, float by) {
        glm::vec3 p = slot.itemObj->transform().localPosition();
        p[axis] += by;
        slot.itemObj->transform().SetLocalPosition(p);
        slot.index = index;
        Fill(slot, count);
    };
    bool moving = true;
    // Repeats because one fast drag can pass several lines. A front cell more than 605 above the
    // center moves down by 1210.
    while (moving && listItem.front().itemObj && offset(listItem.front()) > extent) {
        for (int g = 0; g < group && moving; ++g) {
            ListViewItem& slot = listItem.front();
            const int next = slot.index + maxItemCount;
            // Tested for the first cell of a line only, so a started line moves as a whole. With
            // 33 cells and 35 items, 0, 1 and 2 become 33, 34 and 35; the last has no item, so
            // Fill hides it, but the line stays aligned.
            if (g == 0 && next >= count) {
                moving = false;
                break;
            }
            move(slot, next, -sign * span);
            // Splicing relinks the node without copying it and keeps the list in index order.
            listItem.splice(listItem.end(), listItem, listItem.begin());
        }
    }
    moving = true;
    while (moving && listItem.back().itemObj && offset(listItem.back()) < -extent) {
        for (int g = 0; g < group && moving; ++g) {
            ListViewItem& slot = listItem.back();
            const int previous = slot.index - maxItemCount;
            // Lines are taken from their last cell: 35, 34 and 33 become 2, 1 and 0, each put in
            // front of the one before, which restores the order. Index 0 has nothing before it, so
            // a list at its start stops here. The upper test covers a list that has since become
            // shorter.
            if (previous < 0 || previous >= count) {
                moving = false;
                break;
            }
            move(slot, previous, sign * span);
            listItem.splice(listItem.begin(), listItem, std::prev(listItem.end()));
        }
    }
    if (scrollbar) {
        UpdateScrollBars();
    }
}

void UIListView::UpdateScrollBars() {
    if (!scrollbar || !panel) {
        return;
    }
    const float content = GetContentsSize();
    const float view = ViewLength();
    // With nothing to scroll the thumb fills the bar. Returning here also keeps the divisor below
    // above zero.
    if (content <= view) {
        scrollbar->barSize = 1.0f;
        scrollbar->SetValue(0.0f);
        return;
    }
    // The thumb covers the view's share of the content, and stands where the view's start is.
    scrollbar->barSize = std::clamp(view / content, 0.0f, 1.0f);
    const glm::vec3 moved = panel->transform().localPosition() - initPosition;
    // Scrolling on moves the panel up in a vertical list and left in a horizontal one, hence the
    // opposite signs.
    const float travelled = isHorizontal ? -moved.x : moved.y;
    // With a content of 1000, a view of 400 and 300 travelled, the thumb size is 0.4 and the value
    // 300 / 600 = 0.5.
    scrollbar->SetValue(std::clamp(travelled / (content - view), 0.0f, 1.0f));
}

// Fills the cells again under the indexes they hold, so changed data shows without losing the
// reader's place, unlike Reset.
void UIListView::Refresh() {
    const int count = Count();
    for (ListViewItem& slot : listItem) {
        Fill(slot, count);
    }
    if (!scrollView) {
        return;
    }
    const float content = GetContentsSize();
    const float view = ViewLength();
    if (panel) {
        const glm::vec3 moved = panel->transform().localPosition() - initPosition;
        const float travelled = isHorizontal ? -moved.x : moved.y;
        // Happens when the list has shrunk. With a content of 500, a view of 400 and 200
        // travelled, the panel springs back to 100; content shorter than the view sends it to the
        // start.
        if (travelled + view > content) {
            // The view's far edge is past the end: spring back to the last full view.
            glm::vec3 target = initPosition;
            const float back = std::max(0.0f, content - view);
            target[isHorizontal ? 0 : 1] += isHorizontal ? -back : back;
            engine::UISpringPanel::Begin(panel->gameObject(), target, 8.0f);
        }
    }
    scrollView->SetEnabled(content >= view);
}

void UIListView::SetFocus(int index) {
    if (!panel || index < 0 || index >= Count()) {
        return;
    }
    const int line = isHorizontal ? index / std::max(rowCount, 1) : index / std::max(columnCount, 1);
    const float step = isHorizontal ? totalItemSize.x : totalItemSize.y;
    const float travel =
        std::clamp(static_cast<float>(line) * step, 0.0f, std::max(0.0f, GetContentsSize() - ViewLength()));
    glm::vec3 target = initPosition;
    if (isHorizontal) {
        target.x -= travel;
    } else {
        target.y += travel;
    }
    engine::UISpringPanel::Begin(panel->gameObject(), target, 8.0f);
}

// Finds an item only while a cell holds it, so the result is null for one scrolled out of reach.
// The pointer is good until the cell is recycled. The test uses the cell's own flag, so hiding the
// whole list through SetActive does not change the answer.
engine::GameObject* UIListView::GetItem(int index) const {
    for (const ListViewItem& slot : listItem) {
        if (slot.index == index && slot.itemObj && slot.itemObj->activeSelf()) {
            return slot.itemObj.Get();
        }
    }
    return nullptr;
}

void UIListView::SetActive(bool active) {
    if (panel) {
        panel->gameObject().SetActive(active);
    }
    if (itemList) {
        itemList->SetActive(active);
    }
}

// ---- tab heads

void UIToggleBase::Awake() {
    // The mark stays hidden until UpCheck asks the owner's callback.
    if (sprtieUp) {
        sprtieUp->gameObject().SetActive(false);
    }
}

void UIToggleBase::UpCheck() {
    if (sprtieUp && onUpCheck) {
        sprtieUp->gameObject().SetActive(onUpCheck());
    }
}

namespace {
// The member pointer picks the palette entry. While there is no UI system or palette, the caption
// keeps its color.
void Caption(const engine::Handle<engine::UILabel>& label, glm::vec4 UIColorSetting::*color) {
    UISystem* ui = UISystem::instance();
    UIColorSetting* palette = ui != nullptr ? ui->GetColorSetting() : nullptr;
    if (label && palette != nullptr) {
        label->SetColor(palette->*color);
    }
}
} // namespace

void UIToggleBase::Select() {
    onSelect();
    if (tween) {
        tween->PlayForward();
    }
    if (button) {
        // The sprite also records the state: isSelect compares against it, so giving the button
        // another normal sprite makes the head count as not selected. A head without a button does
        // not report itself selected.
        button->SetNormalSprite(kSelectedSprite);
    }
    Caption(label, &UIColorSetting::tabButtonSelect);
}

void UIToggleBase::SelectClear() {
    if (tween) {
        tween->PlayReverse();
    }
    if (button) {
        button->SetNormalSprite(kDefaultSprite);
    }
    Caption(label, &UIColorSetting::tabButtonDefault);
}

bool UIToggleBase::isSelect() const {
    return button && button->normalSprite() == kSelectedSprite;
}

void UITabListViewHeadButton::OnTabClick() {
    if (tabContainer) {
        // Passing true makes a click on the open tab do nothing.
        tabContainer->OnTabClick(TabType, true);
    }
}

// ---- UITabListViewContainer

void UITabListViewContainer::Awake() {
    for (TabPariInfo& pair : tabPairInfos) {
        if (pair.tabButton && pair.listView) {
            // The head needs this link to pass its clicks on; pairs lacking a head or a list are
            // left unlinked.
            pair.tabButton->tabContainer = this;
        }
    }
}

// The index is the pair's place in the container, while tabType is the value that clicks and
// lookups use; the two may differ. The lists are not refilled here, so new callbacks show at the
// next Reset or Refresh.
void UITabListViewContainer::InitSetting(int index, int tabType, engine::Function<bool()> upCheck,
                                         engine::Callback<int> select, engine::Function<int(int)> count,
                                         engine::Callback<int, int, engine::GameObject&> fill) {
    if (index < 0 || index >= static_cast<int>(tabPairInfos.size())) {
        return;
    }
    TabPariInfo& pair = tabPairInfos[static_cast<std::size_t>(index)];
    pair.OnCallbackSelect = std::move(select);
    if (pair.tabButton) {
        pair.tabButton->onUpCheck = std::move(upCheck);
        pair.tabButton->TabType = tabType;
    }
    if (pair.listView) {
        pair.listView->itemType = tabType;
        pair.listView->OnGetItemCount = std::move(count);
        pair.listView->OnUpdateItem = std::move(fill);
    }
}

void UITabListViewContainer::OnTabClick(int _tabType, bool _tabChecking) {
    // Passing false for the check selects the open tab again, which rebuilds its list.
    if (_tabChecking && _tabType == curTab) {
        return;
    }
    // Stored before the callbacks run, so a selection handler already sees the new tab.
    curTab = _tabType;
    for (TabPariInfo& pair : tabPairInfos) {
        if (!pair.tabButton) {
            continue;
        }
        if (pair.tabButton->TabType == _tabType) {
            UITabListViewHeadButton* head = pair.tabButton.Get();
            head->Select();
            // Runs ahead of the list's Reset, so the owner can prepare the data that the count and
            // fill callbacks will read.
            pair.OnCallbackSelect(_tabType);
            // The head may be destroyed during the wait, so the coroutine holds a handle and tests
            // it afterward. The handle is passed as a parameter because parameters are kept in the
            // coroutine's frame, while captures would vanish with the temporary lambda.
            engine::Handle<UITabListViewHeadButton> later(head);
            StartCoroutine([](engine::Handle<UITabListViewHeadButton> target) -> engine::Sequence {
                co_await engine::WaitForSeconds(1.0f);
                if (target) {
                    target->UpCheck();
                }
            }(later));
            if (pair.listView) {
                pair.listView->SetActive(true);
                pair.listView->Reset();
            }
        } else {
            pair.tabButton->SelectClear();
            if (pair.listView) {
                pair.listView->SetActive(false);
            }
        }
    }
}

UIListView* UITabListViewContainer::GetListViewFromIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(tabPairInfos.size())) {
        return nullptr;
    }
    return tabPairInfos[static_cast<std::size_t>(index)].listView.get();
}

// Matches the type that InitSetting stored in the list, and returns the first match.
UIListView* UITabListViewContainer::GetListViewFromTabType(int tabType) const {
    for (const TabPariInfo& pair : tabPairInfos) {
        if (pair.listView && pair.listView->itemType == tabType) {
            return pair.listView.get();
        }
    }
    return nullptr;
}

void UITabListViewContainer::TabUpCheck() {
    for (const TabPariInfo& pair : tabPairInfos) {
        if (pair.tabButton) {
            pair.tabButton->UpCheck();
        }
    }
}

// ---- UITooltipEx

void UITooltipEx::Awake() {
    engine::UITooltip::Awake();
    if (background) {
        // SetText places the background by its center, so the pivot has to be there too.
        background->SetPivot(engine::UIPivot::Center);
        background->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    if (text) {
        text->transform().SetLocalPosition(glm::vec3(0.0f));
        _textWidget = static_cast<engine::UIWidget*>(text.Get());
    }
    startPosition_ = transform().localPosition();
    if (!uiCamera) {
        uiCamera = engine::UICamera::FindCameraForLayer(gameObject().layer());
    }
    // The tooltip starts invisible; from then on SetText sets the alpha to aim for.
    SetAlpha(0.0f);
}

void UITooltipEx::SetText(std::string_view tooltipText) {
    // An empty text is the way to hide the tooltip. Position and size are left alone, so the box
    // does not jump while it fades.
    if (!text || tooltipText.empty()) {
        targetAlpha_ = 0.0f;
        return;
    }
    targetAlpha_ = 1.0f;
    text->SetText(tooltipText);
    if (text->printedSize() != lastTextSize_) {
        text->SetDimensions(1, 1);
        text->MakePixelPerfect();
        lastTextSize_ = text->printedSize();
    }
    const glm::vec3 textScale = text->transform().localScale();
    glm::vec2 size = text->printedSize() * glm::vec2(textScale.x, textScale.y);

    const engine::Screen& screen = engine::Screen::Instance();
    // At least 1 in each direction, since the pointer position is divided by this.
    const glm::vec2 screenSize(static_cast<float>(std::max(screen.width(), 1)),
                               static_cast<float>(std::max(screen.height(), 1)));
    glm::vec3 position = transform().position();
    if (uiCamera) {
        glm::vec2 viewport = glm::clamp(engine::UICamera::lastTouchPosition / screenSize, 0.0f, 1.0f);
        const engine::Transform* parent = transform().parent();
        const float worldScale = parent != nullptr ? parent->lossyScale().y : 1.0f;
        // The orthographic size is half the view's height in world units; dividing by the parent's
        // scale turns it into local units. A size of 1 under a scale of 1/360 is 360 units, and
        // half of a 1080 pixel screen is 540, so one unit is 1.5 pixels.
        const float unitsToPixels = (screenSize.y / 2.0f) / (uiCamera->orthographicSize / worldScale);
        const glm::vec2 box = size * unitsToPixels / screenSize;
        // The box extends right and down from the pointer. One 0.15 wide at x = 0.95 is pulled
        // back to 0.85, and one 0.1 high at y = 0.02 is raised to 0.1.
        viewport.x = std::min(viewport.x, 1.0f - box.x);
        viewport.y = std::max(viewport.y, box.y);
        transform().SetPosition(uiCamera->ViewportToWorldPoint(viewport));
        glm::vec3 local = transform().localPosition();
        // The offset is added after the box was fitted to the screen, then rounded to whole units.
        local.x = std::nearbyint(local.x + _tooltipOffsetPos.x);
        local.y = std::nearbyint(local.y + _tooltipOffsetPos.y);
        transform().SetLocalPosition(local);
    } else {
        glm::vec2 p = engine::UICamera::lastTouchPosition;
        p.x = std::min(p.x, screenSize.x - size.x);
        p.y = std::max(p.y, size.y);
        // Without a camera the work is done in pixels, with the origin moved to the screen's
        // center: a pointer at (960, 540) on a 1920 by 1080 screen gives (0, 0).
        transform().SetLocalPosition(glm::vec3(p - screenSize * 0.5f, 0.0f));
    }

    if (background) {
        const glm::vec4& border = background->border; // left, bottom, right, top
        const glm::vec3 textAt = text->transform().localPosition();
        glm::vec2 framed = size;
        // The text's own inset counts on both sides. Borders of 8 and text at x = 8 add 16 to the
        // width; text at x = 0 adds 8 + 8 - 16 = 0, which leaves the margin to
        // _backgroundBorderExtend. The height works alike with y negated, since the text is inset
        // downward.
        framed.x += border.x + border.z + 2.0f * (textAt.x - border.x);
        framed.y += border.y + border.w + 2.0f * (-textAt.y - border.y);
        background->SetDimensions(static_cast<int>(std::lround(_backgroundBorderExtend.x + framed.x)),
                                  static_cast<int>(std::lround(_backgroundBorderExtend.y + framed.y)));
        const glm::vec2 half = text->printedSize() * 0.5f;
        glm::vec2 toCentre(0.0f);
        // The way from the text's pivot to its middle, so the background is centered on the text
        // whatever its pivot. A top left pivot on a text of 200 by 40 gives (100, -20).
        switch (text->pivot()) {
        case engine::UIPivot::TopLeft:
            toCentre = {half.x, -half.y};
            break;
        case engine::UIPivot::Top:
            toCentre = {0.0f, -half.y};
            break;
        case engine::UIPivot::TopRight:
            toCentre = {-half.x, -half.y};
            break;
        case engine::UIPivot::Left:
            toCentre = {half.x, 0.0f};
            break;
        case engine::UIPivot::Center:
            break;
        case engine::UIPivot::Right:
            toCentre = {-half.x, 0.0f};
            break;
        case engine::UIPivot::BottomLeft:
            toCentre = {half.x, half.y};
            break;
        case engine::UIPivot::Bottom:
            toCentre = {0.0f, half.y};
            break;
        case engine::UIPivot::BottomRight:
            toCentre = {-half.x, half.y};
            break;
        }
        background->transform().SetLocalPosition(
            glm::vec3(textAt.x + toCentre.x, textAt.y + toCentre.y, 0.0f));
        background->SetDepth(1);
        position = transform().position();
        if (_externBoundVolume) {
            const glm::vec3 bgAt = background->transform().localPosition();
            const glm::vec2 volumeSize(
                std::abs(transform().localPosition().x - bgAt.x) + static_cast<float>(background->width()),
                std::abs(transform().localPosition().y - bgAt.y) + static_cast<float>(background->height()));
            // The callback has the last word on the position, which is read again above because
            // the tooltip has moved since.
            transform().SetPosition(_externBoundVolume(position, volumeSize));
        }
    }
}

void UITooltipEx::SetText(std::string_view a_text, glm::vec2 a_offsetPos,
                          engine::Function<glm::vec3(const glm::vec3&, const glm::vec2&)> a_boundVolume) {
    // Offset and callback are kept, so later calls with just a text go on using them until they
    // are replaced.
    _tooltipOffsetPos = a_offsetPos;
    _externBoundVolume = std::move(a_boundVolume);
    SetText(a_text);
}

void UITooltipEx::Show(std::string_view a_text, glm::vec2 a_offsetPos,
                       engine::Function<glm::vec3(const glm::vec3&, const glm::vec2&)> a_boundVolume) {
    // Does nothing when there is no current tooltip or it is of another class, as the offset and
    // callback exist only here.
    if (auto* tooltip = dynamic_cast<UITooltipEx*>(engine::UITooltip::current)) {
        tooltip->SetText(a_text, a_offsetPos, std::move(a_boundVolume));
    }
}

// Works with whichever tooltip class is current, because it uses just the plain text call.
void UITooltipEx::Show(std::string_view a_text, int) {
    if (engine::UITooltip::current != nullptr) {
        engine::UITooltip::current->SetText(a_text);
    }
}

} // namespace qorn
