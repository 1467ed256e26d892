/*
 * Gives each test a running engine, a log of component hooks and a list of content problems. Probe
 * writes its hooks to the shared log, tests move time on with Frames, and then compare the log or
 * the collected issues with what they expect. The log is one static list for the whole process, so
 * the fixture empties it both before and after a test.
 */
#pragma once

// Shared by the engine-core tests: an engine on the core fixtures, and a component that writes its
// hooks to a log.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> lines;
    return lines;
}

// The label ends each log line, telling probes apart: "Awake alpha".
class Probe : public engine::Component {
public:
    std::string label = "probe";
    float speed = 0.0f;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Probe> buddy;
    bool logFrames = false; // per-frame hooks are logged only when asked
    int hits = 0;
    int lastHit = 0;

    void Hit() { ++hits; }
    void HitBy(int amount) { lastHit = amount; }

protected:
    void Note(const char* hook) { Log().push_back(std::string(hook) + " " + label); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logFrames)
            Note("FixedUpdate");
    }
    void Update() override {
        if (logFrames)
            Note("Update");
    }
    void LateUpdate() override {
        if (logFrames)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

// A component with no hooks of its own.
class Plain : public engine::Component {};

// Content files refer to components and fields by these strings, so renaming one breaks the
// fixtures that use it.
inline void RegisterTestComponents() {
    engine::RegisterComponent<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("speed", &Probe::speed)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Message("Hit", &Probe::Hit)
        .Message("HitBy", &Probe::HitBy);
    engine::RegisterComponent<Plain>("Plain");
}

// A fresh engine on tests/fixtures/core with content problems collected instead of printed.
class CoreTest : public ::testing::Test {
protected:
    CoreTest()
        : engine(std::string(QORN_TEST_DATA) + "/core") {
        RegisterTestComponents();
        Log().clear();
        previousSink = engine::ContentLog::SetSink(
            [this](const engine::ContentIssue& issue) { issues.push_back(issue); });
    }
    // Shutdown runs while the sink is still in place. The sink captures `this`, so it must be
    // replaced before the fixture goes; the log is cleared last because hooks run by the shutdown
    // may write to it.
    ~CoreTest() override {
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
        Log().clear();
    }

    // Steps are a fixed 1/60 s, so 30 frames make half a second whatever the machine's speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 60.0f);
    }

    engine::Engine engine;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

} // namespace coretest
