#pragma once

// The store, mission and reward screens over the screens' fixture: the real meta systems (store,
// adverts, an in-memory preference store) on a local clock the test sets, and clicks delivered
// to buttons and toggles as the widget layer delivers them.

#include "ScreenFixture.h"
#include "data/DateTime.h"
#include "engine/base/Preferences.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AdService.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "meta/AdvertisementView.h"
#include "meta/PurchaseManager.h"
#include "support/PlayerStateFixture.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/UISystem.h"
#include "ui/UIToggleExtension.h"
#include "ui/Utility.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qorn::test {

inline DateTime screenNow;
inline DateTime ScreenClock() {
    return screenNow;
}

class MetaScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        engine::Preferences::Main().Open({});
        engine::ads::AdService::Instance().Reset();
        screenNow = *ParseDateTime("2026-03-02 15:00:00");
        SetLocalClock(&ScreenClock);
        ScreenTest::SetUp();
        PurchaseManager::Instance().ResetInfo();
    }
    void TearDown() override {
        PurchaseManager::Instance().ResetInfo();
        AdvertisementView::Instance().UnInit();
        AdvertisementView::Instance().ResetInfo();
        engine::ads::AdService::Instance().Reset();
        SetLocalClock(nullptr);
        engine::Localization::Main().Clear();
        ScreenTest::TearDown();
    }

    // The named object under root (depth first, inactive ones included), failing the test when missing.
    static engine::GameObject* Child(engine::GameObject* root, std::string_view name) {
        engine::GameObject* found = root ? Utility::Search(root, name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static engine::GameObject* Child(engine::Component* root, std::string_view name) {
        return Child(root ? &root->gameObject() : nullptr, name);
    }
    static std::string LabelOf(engine::GameObject* object) {
        auto* label = object ? object->GetComponentInChildren<engine::UILabel>(true) : nullptr;
        return label ? label->text() : std::string("<no label>");
    }
    static bool Shown(engine::GameObject* object) { return object && object->activeInHierarchy(); }
    // A click as the widget layer delivers it: a button runs its list, a toggle switches.
    static void Click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        if (auto* button = object->GetComponent<engine::UIButton>())
            button->OnClick();
        else if (auto* toggle = object->GetComponent<UIToggleExtension>())
            toggle->OnClick();
        else
            FAIL() << object->name() << " is neither a button nor a toggle";
    }
    template <class T>
    T* Panel(std::string_view name) {
        return ui->FindPanel<T>(name);
    }
    bool Active(std::string_view panel) const { return ui->IsActivePanel(panel); }
    UIPanelMessageBox* Box() {
        auto* box = ui->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox);
        return box && box->gameObject().activeSelf() ? box : nullptr;
    }
    // Answers the message box on screen with one of its buttons ("Button Yes", "Button OK", ...).
    void AnswerBox(std::string_view buttonName) {
        UIPanelMessageBox* box = Box();
        ASSERT_NE(box, nullptr) << "no message box";
        Click(Child(box, buttonName));
        Frames(20);
    }
    // Hides a panel at once, as its close button would after its tweens.
    void Close(std::string_view panel) {
        ui->HidePanel(panel, true);
        Frames();
    }

    std::shared_ptr<ProductData> AddProduct(int32_t id, ProductType type, BuyType buyType, int32_t price,
                                            ItemData item = {}) {
        auto row = std::make_shared<ProductData>();
        row->id = id;
        row->type = type;
        row->buyType = buyType;
        row->price = price;
        if (item.type != ItemType::None)
            row->item = std::make_shared<const ItemData>(item);
        tables->productDatas.push_back(row);
        tables->productDatasByType.GetOrAdd(type).push_back(row);
        return row;
    }
    // Lets the advert service load, so the rewarded video can be shown.
    static void StartAdverts() {
        AdvertisementView& adverts = AdvertisementView::Instance();
        adverts.LoadFromAccountData();
        adverts.Init();
        adverts.Step(0);
        adverts.Step(1);
        adverts.Step(0);
    }
};

} // namespace qorn::test
