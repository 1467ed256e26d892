#pragma once

#include "engine/base/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

#include <vector>

namespace qorn {

// An endless list: a few item objects under the content of a scroll view, moved from one end to the
// other as the view scrolls, each refilled for the entry it then shows. Items step by itemSize; along a
// vertical list they go down (y = -index * itemSize), along a horizontal one right. UpdateItemCount(n)
// lets items take the positions 0 .. n (the real indices 0 .. n: the fill hides those past its count).
class UIWrapContentExtension : public engine::Component {
public:
    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    // Makes one item object; the list attaches it under its content.
    engine::Function<engine::GameObject*()> onCreateItem;
    // Fills an item: (item object, wrap index, real index).
    engine::Callback<engine::GameObject&, int, int> onUpdateItem;

    engine::Transform* mTrans = nullptr;
    engine::Handle<engine::UIPanel> mPanel;
    engine::Handle<engine::UIScrollView> mScroll;
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<engine::Transform*> mChildren;

    // The number of items a view of that length needs: two views' worth, whole items.
    static int ItemCountFor(float viewLength, int itemSize);
    // The entry an item at that position shows.
    int RealIndex(const engine::Transform& item) const;

    bool CacheScrollView();
    void CreateItemList();
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void ResetChildPositions();
    virtual void OnMove(engine::UIPanel& panel);
    virtual void UpdateItem(engine::Transform& item, int index);
    virtual void UpdateItemCount(int count);
    void UpdateItemCount() { UpdateItemCount(minIndex); }
    void WrapContent();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SortByPosition();
};

} // namespace qorn
