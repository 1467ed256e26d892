/*
 * Lets a test build its own mission tables and fix the time. Rows are added first, LoadMissions
 * then builds the running missions and achievements from them, and the lookups fetch those by id.
 * The mission system and the local clock belong to the whole process, so the clock is given back
 * in the teardown.
 */
#pragma once

// The player-state fixture with mission and achievement rows, and the meta systems emptied around each
// test.

#include "data/DateTime.h"
#include "meta/MissionSystem.h"
#include "support/PlayerStateFixture.h"

#include <initializer_list>

namespace qorn::test {

// "2026-12-27 10:00:00" style local times.
inline DateTime At(const char* text) {
    // The text has to parse, as the result is dereferenced straight away.
    return *ParseDateTime(text);
}

class MetaTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        ClearMissions();
    }
    void TearDown() override {
        ClearMissions();
        SetLocalClock(nullptr);
        PlayerStateTest::TearDown();
    }
    static void ClearMissions() {
        MissionSystem& missions = MissionSystem::Instance();
        missions.clearQueue.clear();
        missions.connectList.clear();
        missions.isNotifyEnable = false;
        missions.ResetInfo();
    }

    void AddMission(int32_t id, MissionType type, CompleteType kind, int32_t goal) {
        auto row = std::make_shared<MissionData>();
        row->id = id;
        row->missionType = type;
        row->completeType = kind;
        row->completeValue = goal;
        tables->missionDatas.TryAdd(id, row);
        // The same row is reachable by id and by kind; a kind may have several missions, so its
        // list grows.
        tables->missionDatasByType.GetOrAdd(kind).push_back(row);
    }
    // One row per phase, with the goals in order.
    void AddAchievement(int32_t id, CompleteType kind, std::initializer_list<int32_t> goals) {
        auto phases = std::make_shared<std::vector<AchievementDataPtr>>();
        int32_t phase = 1;
        for (int32_t goal : goals) {
            auto row = std::make_shared<AchievementData>();
            row->id = id;
            row->completeType = kind;
            // Phases count from 1: goals {2, 5} give phase 1 with goal 2 and phase 2 with goal 5.
            row->phase = phase++;
            row->completeValue = goal;
            phases->push_back(row);
        }
        tables->achievementDatas.TryAdd(id, phases);
        tables->achievementDatasByType.TryAdd(kind, phases);
    }
    // Loads the missions from the (empty) account at the given local time.
    static void LoadMissions(DateTime now) {
        // Static, so the time outlives this call and the lambda needs no capture.
        static DateTime clock;
        clock = now;
        SetLocalClock([] { return clock; });
        MissionSystem::Instance().LoadFromAccountData();
    }
    static std::shared_ptr<MissionInfo> Mission(int32_t id) {
        // Looks in the loaded list, not in the tables: a row added after the load is not found and
        // gives null.
        for (const auto& mission : *MissionSystem::Instance().missionList) {
            if (mission->id == id)
                return mission;
        }
        return nullptr;
    }
    static std::shared_ptr<AchievementInfo> Achievement(int32_t id) {
        for (const auto& achievement : *MissionSystem::Instance().achievementList) {
            if (achievement->id == id)
                return achievement;
        }
        return nullptr;
    }
};

} // namespace qorn::test
