#pragma once

// A scored arena mode (challenge or champion fight) started on the shipped pack with a recording HUD;
// the scripted fighter plays the hero while a duel runs.

#include "StageFixture.h"

#include <string>

namespace qorn::test {

template <class Mode>
class ModeTest : public StageTest {
protected:
    // Makes the stage on a new object and lets it start.
    void Begin(const char* name) {
        GameInfo::dungeonResultInfo->Clear();
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);
        mode = &object.AddComponent<Mode>();
        mode->mainPanel = hud;
        mode->localGame->serverSimulator->SeedRandom(seed);
        object.SetActive(true);
        Frames(2);
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            ServerSimulator& sim = *mode->localGame->serverSimulator;
            if (fight && sim.isPlayBattle && mode->serverPlayer && mode->serverEnemy)
                fighter.Play(sim, *mode->serverPlayer, *mode->serverEnemy);
            engine.Step(1.0f / 60.0f);
        }
    }
    // Steps until the current duel has started and ended. False when it does not within five minutes.
    bool Duel() {
        bool started = false;
        for (int i = 0; i < 60 * 300; ++i) {
            Step(1);
            const bool playing = mode->localGame->serverSimulator->isPlayBattle;
            started = started || playing;
            if (started && !playing)
                return true;
        }
        return false;
    }
    // The mode takes the level rows off the hero's stats; a hero strong beyond them (as grades and
    // abilities make one) wins the first duels.
    static void StrongHero() {
        GameInfo::currentStats->hp += 20000;
        GameInfo::currentStats->attackPower += 1500;
    }

    Mode* mode = nullptr;
};

} // namespace qorn::test
