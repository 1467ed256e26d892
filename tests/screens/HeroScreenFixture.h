/*
 * Gives hero-screen tests a lobby route they can observe and short ways to reach and read widgets.
 * SetUp swaps the shared route for a stub that names one fixed place and counts moves, and
 * TearDown puts the saved one back. Box is the base of the message box helpers: a hidden box
 * counts as no box, so BoxText, PressBoxOK and CloseBox agree on when one is showing.
 */
#pragma once

// The hero screens over the shipped templates: the screen fixture plus the message box on screen,
// children found by path, and the owned items a test starts from.

#include "ScreenFixture.h"

#include "engine/text/Localization.h"
#include "engine/ui/UIButton.h"
#include "state/CreateSystem.h"
#include "state/GameInfo.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/Utility.h"

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qorn::test {

class HeroScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        savedRoute = Utility::lobbyRoute();
        Utility::lobbyRoute() = {[] { return std::string("Checkpoint"); },
                                 [this] {
                                     ++lobbyMoves;
                                 }};
    }
    void TearDown() override {
        // The stub captures this fixture, so it must not stay in the shared route after the test
        // object is gone.
        Utility::lobbyRoute() = savedRoute;
        ScreenTest::TearDown();
    }

    static std::string_view Text(std::string_view key) { return engine::Localization::Main().Get(key); }
    template <class... Args>
    static std::string TextFormat(std::string_view key, const Args&... args) {
        return engine::Localization::Main().Format(key, args...);
    }

    // The object at a "/"-separated path of child names below root.
    static engine::GameObject& At(engine::GameObject& root, std::string_view path) {
        engine::GameObject* node = &root;
        std::stringstream parts{std::string(path)};
        for (std::string name; std::getline(parts, name, '/');) {
            engine::GameObject* next = nullptr;
            for (engine::Transform* child : node->transform().children())
                if (child->gameObject().name() == name) {
                    next = &child->gameObject();
                    break;
                }
            // The function returns a reference, so ASSERT cannot be used here. A missing step
            // fails the test and yields the deepest object found: for "A/B/C" without B, that is
            // A.
            EXPECT_NE(next, nullptr) << "no " << name << " in " << path;
            if (!next)
                return *node;
            node = next;
        }
        return *node;
    }
    template <class T>
    static engine::GameObject& At(T* panel, std::string_view path) {
        return At(panel->gameObject(), path);
    }

    UIPanelMessageBox* Box() const {
        auto* box = ui->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox);
        // Null covers both a box that was never created and one that exists but is hidden.
        return box && box->gameObject().activeSelf() ? box : nullptr;
    }
    // "title|message" of the box on screen, or empty.
    std::string BoxText() const {
        UIPanelMessageBox* box = Box();
        return box ? box->labelTitle->text() + "|" + box->labelMessage->text() : std::string();
    }
    // Taps the box's OK and lets its hide run.
    void PressBoxOK() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(Box(), nullptr);
        Tap(*Box()->buttonOK);
        Frames(20);
    }
    void CloseBox() {
        if (UIPanelMessageBox* box = Box())
            box->gameObject().SetActive(false);
    }
    static bool Shown(const engine::GameObject& object) { return object.activeInHierarchy(); }
    template <class W>
    static bool Shown(const engine::Handle<W>& widget) {
        // A GameObject handle is asked directly, while a component handle goes through its owner.
        // An empty handle counts as not shown.
        if constexpr (std::is_same_v<W, engine::GameObject>)
            return widget && widget->activeInHierarchy();
        else
            return widget && widget->gameObject().activeInHierarchy();
    }
    template <class W>
    static std::string TextOf(const engine::Handle<W>& label) {
        // The marker keeps a missing label apart from one whose text is empty.
        return label ? label->text() : std::string("<none>");
    }

    static void OwnGold(int gold) { GameInfo::IncreaseCurrency(CurrencyType::Gold, gold); }
    static void OwnMaterial(int id, int count) {
        GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(id, count));
    }

    Utility::LobbyRoute savedRoute;
    int lobbyMoves = 0;
};

} // namespace qorn::test
