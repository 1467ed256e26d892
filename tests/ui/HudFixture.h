#pragma once

// A duel of the shipped pack with its presentation and the game's HUD bound to it, stepped headless:
// both battle sides and the engine frame (widgets, touches) advance together.

#include "Game.h"
#include "ai/AiTables.h"
#include "battle/ClientActor.h"
#include "battle/ClientSimulator.h"
#include "battle/ServerActor.h"
#include "data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Presentation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "stages/ArenaDuel.h"
#include "stages/ArenaHud.h"
#include "stages/PlayerCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qorn::test {

class HudTest : public ::testing::Test {
protected:
    HudTest()
        : engine(QORN_SOURCE_ASSETS) {
        engine::AttachPresentation(engine);
        RegisterGameComponents();
    }
    ~HudTest() override {
        hud.reset();
        duel.reset();
        engine.Shutdown();
        Battle::AiTables::Replace(nullptr);
        GameData::ReplaceInstance(nullptr);
        engine::Input::Instance().Reset();
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadArenaContent(QORN_SOURCE_ASSETS, error)) << error;
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        camera = &eye.AddComponent<PlayerCamera>();
        engine::GameObject::Create("GUI").AddComponent<engine::SpawnPool>();
        hud = std::make_unique<ArenaHud>();
    }

    // The duel of the options, bound to the HUD. The idle player acts only through the HUD.
    void StartDuel(ArenaDuelOptions options = {}) {
        presentation = std::make_shared<ClientSimulator>();
        duel = std::make_unique<ArenaDuel>(options, presentation);
        hud->Bind(*duel, *presentation, camera);
        engine.Step(1.0f / 60.0f); // the widgets' first frame
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (duel)
                duel->Step();
            engine.Step(1.0f / 60.0f);
        }
    }

    // The screen pixel of an object's origin, through the UI camera.
    static glm::vec2 ScreenOf(const engine::GameObject& object) {
        return engine::UICamera::mainCamera()->WorldToScreenPoint(object.transform().position());
    }
    // One touch: down on a point, optionally moved through more points, up at the last one.
    void Touch(std::initializer_list<glm::vec2> points) {
        engine::Input& input = engine::Input::Instance();
        auto at = points.begin();
        input.TouchDown(0, *at);
        Frames(1);
        for (++at; at != points.end(); ++at) {
            input.TouchMove(0, *at);
            Frames(1);
        }
        input.TouchUp(0, *(points.end() - 1));
        Frames(1);
    }

    ServerActor& Player() { return *duel->game().GetServerActor(0); }
    ServerActor& Monster() { return *duel->game().GetServerActor(1); }
    ClientActor& ShownPlayer() { return *presentation->FindActor(0); }
    ClientActor& ShownMonster() { return *presentation->FindActor(1); }

    engine::Engine engine;
    PlayerCamera* camera = nullptr;
    std::unique_ptr<ArenaHud> hud;
    std::shared_ptr<ClientSimulator> presentation;
    std::unique_ptr<ArenaDuel> duel;
};

} // namespace qorn::test
