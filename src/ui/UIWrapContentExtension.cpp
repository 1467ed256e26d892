/*
 * Lays a set of item objects out along a scroll view and reuses them as the view scrolls. Start
 * finds the panel and the scroll axis, creates and sorts the items, gives each its starting slot,
 * then hooks the panel's clip movement so that each move runs WrapContent. An item left too far
 * behind the view's centre jumps to the other end and is refilled. Its position is the only record
 * of the entry it shows, so the position is set before the fill is called.
 */
#include "ui/UIWrapContentExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "ui/Utility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qorn {

namespace {

// Nearest integer, halves to the even one.
int Nearest(float value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

int UIWrapContentExtension::ItemCountFor(float viewLength, int itemSize) {
    if (itemSize <= 0) {
        return 0;
    }
    // The fraction of the length is cut, then the division rounds up: a view of 250 with items of
    // 100 gives (250 + 99) / 100 = 3, doubled to 6.
    const int length = static_cast<int>(viewLength);
    return 2 * ((length + itemSize - 1) / itemSize);
}

int UIWrapContentExtension::RealIndex(const engine::Transform& item) const {
    if (itemSize == 0) {
        return 0;
    }
    const glm::vec3& p = item.localPosition();
    const float step = static_cast<float>(itemSize);
    // A vertical list runs towards negative y, so the sign is turned: y = -300 with a step of 100
    // is entry 3.
    return mHorizontal ? Nearest(p.x / step) : -Nearest(p.y / step);
}

void UIWrapContentExtension::Start() {
    // Must come first: it caches the panel and fills mChildren, both of which WrapContent reads.
    SortBasedOnScrollMovement();
    WrapContent();
    if (mScroll && mPanel) {
        mPanel->onClipMove = [this](engine::UIPanel& panel) {
            OnMove(panel);
        };
    }
    // Until here WrapContent also filled items that stayed in place; from now on it refills only
    // those it moves.
    mFirstTime = false;
}

void UIWrapContentExtension::OnDestroy() {
    // The hook captured a bare this, so it has to go with the component, or the next clip move
    // would call into a destroyed object.
    if (mScroll && mPanel) {
        mPanel->onClipMove = {};
    }
}

bool UIWrapContentExtension::CacheScrollView() {
    mTrans = &transform();
    mPanel = engine::UIPanel::Find(transform());
    mScroll = mPanel ? mPanel->GetComponent<engine::UIScrollView>() : nullptr;
    // A freely moving view has no single axis to wrap along. The handles above stay cached even
    // when this refuses.
    if (!mScroll || mScroll->movement == engine::UIScrollView::Movement::Unrestricted) {
        return false;
    }
    mHorizontal = mScroll->movement != engine::UIScrollView::Movement::Vertical;
    return true;
}

void UIWrapContentExtension::CreateItemList() {
    if (!onCreateItem || !mPanel) {
        return;
    }
    const glm::vec2 view = mPanel->GetViewSize();
    // Reads mHorizontal, so CacheScrollView must have run before. Each call adds a further batch
    // beside the children already there.
    const int count = ItemCountFor(mHorizontal ? view.x : view.y, itemSize);
    for (int i = 0; i < count; ++i) {
        if (engine::GameObject* item = onCreateItem()) {
            Utility::SetParent(&gameObject(), item, true);
        }
    }
}

void UIWrapContentExtension::SortByPosition() {
    if (mHorizontal) {
        std::stable_sort(mChildren.begin(), mChildren.end(), [](engine::Transform* a, engine::Transform* b) {
            return a->localPosition().x < b->localPosition().x;
        });
    } else {
        // The top of a vertical list comes first, hence the larger y; items at equal positions
        // keep their order.
        std::stable_sort(mChildren.begin(), mChildren.end(), [](engine::Transform* a, engine::Transform* b) {
            return a->localPosition().y > b->localPosition().y;
        });
    }
}

void UIWrapContentExtension::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) {
        return;
    }
    CreateItemList();
    mChildren = transform().children();
    SortByPosition();
    ResetChildPositions();
}

void UIWrapContentExtension::SortAlphabetically() {
    if (!CacheScrollView()) {
        return;
    }
    CreateItemList();
    mChildren = transform().children();
    // Names compare as text, so "item10" sorts before "item2" unless the numbers are padded.
    std::stable_sort(mChildren.begin(), mChildren.end(), [](engine::Transform* a, engine::Transform* b) {
        return a->gameObject().name() < b->gameObject().name();
    });
    ResetChildPositions();
}

void UIWrapContentExtension::ResetChildPositions() {
    const float step = static_cast<float>(itemSize);
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform& child = *mChildren[i];
        const float at = static_cast<float>(i) * step;
        child.SetLocalPosition(mHorizontal ? glm::vec3(at, 0.0f, 0.0f) : glm::vec3(0.0f, -at, 0.0f));
        // After the move, since the real index is read back from the position. Every item is
        // filled here, whatever minIndex and maxIndex say.
        UpdateItem(child, static_cast<int>(i));
    }
}

void UIWrapContentExtension::OnMove(engine::UIPanel&) {
    WrapContent();
}

void UIWrapContentExtension::UpdateItem(engine::Transform& item, int index) {
    if (onUpdateItem) {
        onUpdateItem(item.gameObject(), index, RealIndex(item));
    }
}

void UIWrapContentExtension::UpdateItemCount(int count) {
    const int previousMin = minIndex;
    // A count of 20 allows slots -20 to 0, which is y from -2000 to 0 at a step of 100. The
    // absolute value lets the overload without arguments pass the negative minIndex back in and
    // keep the same range.
    minIndex = -std::abs(count);
    maxIndex = 0;
    if (mScroll) {
        // Wrapping leaves mChildren out of screen order, so it is sorted again before the items
        // return to the first slots. Before the scroll view is cached, only the range is stored.
        SortByPosition();
        ResetChildPositions();
        if (minIndex != previousMin) {
            // The list changed under the finger: the drag in progress ends.
            mScroll->Press(false);
        }
    }
}

void UIWrapContentExtension::WrapContent() {
    if (!mPanel || mTrans == nullptr || itemSize == 0) {
        return;
    }
    const float step = static_cast<float>(itemSize);
    // Half the length of all items together. Six items of 100 give extents 300 and span 600, so an
    // item at -350 from the centre moves to +250.
    const float extents = step * static_cast<float>(mChildren.size()) * 0.5f;
    const float span = extents * 2.0f;
    std::array<glm::vec3, 4> corners = mPanel->worldCorners();
    for (glm::vec3& corner : corners) {
        // Brought into the list's own space, where they can be compared with the items' local
        // positions.
        corner = mTrans->InverseTransformPoint(corner);
    }
    const glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
    // Along the list's axis: x for horizontal lists, y for vertical ones.
    const int axis = mHorizontal ? 0 : 1;
    // Widened by one step at both ends, so an item partly over the edge stays active.
    const float low = corners[0][axis] - step;
    const float high = corners[2][axis] + step;
    const float clip = mPanel->clipOffset()[axis] - mTrans->localPosition()[axis];
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        engine::Transform& item = *mChildren[i];
        glm::vec3 position = item.localPosition();
        float distance = position[axis] - center[axis];
        const float move = distance < -extents ? span : (distance > extents ? -span : 0.0f);
        if (move != 0.0f) {
            position[axis] += move;
            distance = position[axis] - center[axis];
            // This slot keeps the sign of the axis, unlike RealIndex: y = -300 is slot -3. A slot
            // outside the range leaves the item where it was, which stops the list at its ends.
            const int positionIndex = Nearest(position[axis] / step);
            if (minIndex <= positionIndex && positionIndex <= maxIndex) {
                item.SetLocalPosition(position);
                UpdateItem(item, static_cast<int>(i));
            }
        } else if (mFirstTime) {
            UpdateItem(item, static_cast<int>(i));
        }
        if (cullContent) {
            distance += clip;
            engine::GameObject& object = item.gameObject();
            // A pressed item keeps its active state, so culling cannot switch it off under the
            // finger.
            if (!engine::UICamera::IsPressed(object)) {
                const bool visible = distance > low && distance < high;
                if (object.activeSelf() != visible) {
                    object.SetActive(visible);
                }
            }
        }
    }
    // The content's bounds are measured from the widgets as they stand, so the scroll view keeps the
    // moved items within the panel without being told.
}

} // namespace qorn
