/*
 * Checks the builder that brings singleton services to life from templates and settles which
 * instance stays when there are several. Each test gets its own content root with three templates,
 * two holding a service and one holding none, and an engine started on it. Adding the builder
 * component does the work at once, so the tests look at the live objects right after Build without
 * stepping a frame. Age is decided by a creation stamp on the service, and the oldest instance
 * wins. The last test covers a separate kind of singleton that needs neither template nor builder.
 */
#include "foundation/SingletonBuilder.h"
#include "foundation/MonoSingleton.h"
#include "foundation/SingletonSceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qorn::Util {
namespace {

namespace fs = std::filesystem;

class StampedService : public MonoSingleton<StampedService> {
public:
    int resets = 0;
    // Sets the creation stamp directly, so a test can choose the ages instead of depending on the
    // clock.
    void Stamp(int64_t ticks) { create_time_ = ticks; }
    void ResetInfo() override { ++resets; }
};

class OtherService : public MonoSingleton<OtherService> {
public:
    int resets = 0;
    void ResetInfo() override { ++resets; }
};

// An ordinary component, used to show that templates and parents without a service are treated
// differently.
class PlainPart : public engine::Component {};

class Gadget : public engine::Component {};

// A content root of the test's own with templates in "Singletons".
class SingletonBuilderTest : public ::testing::Test {
protected:
    SingletonBuilderTest()
        : root(fs::temp_directory_path() / ("qorn-singletons-" + std::to_string(::getpid()))) {
        // The names registered here are the ones the templates below give as "type", so they have
        // to match exactly.
        RegisterMonoSingleton<StampedService>("Test.StampedService");
        RegisterMonoSingleton<OtherService>("Test.OtherService");
        engine::RegisterComponent<PlainPart>("Test.PlainPart");
        fs::create_directories(root / "Singletons");
        // The service comes second in this template, which covers an object whose first component
        // is not a singleton.
        Write("A Stamped",
              R"({"components": [{"type": "Test.PlainPart"}, {"type": "Test.StampedService"}]})");
        Write("B Plain", R"({"components": [{"type": "Test.PlainPart"}]})");
        Write("C Other", R"({"components": [{"type": "Test.OtherService"}]})");
        engine = std::make_unique<engine::Engine>(root);
    }
    ~SingletonBuilderTest() override {
        // The engine goes first and the folder last, so the content root exists for as long as the
        // engine does.
        engine->Shutdown();
        engine.reset();
        fs::remove_all(root);
    }

    void Write(const std::string& name, const std::string& json) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the engine is created.
        std::ofstream(root / "Singletons" / (name + ".template.json")) << json;
    }

    static SingletonBuilder& Build() {
        return engine::GameObject::Create("CI builder").AddComponent<SingletonBuilder>();
    }

    fs::path root;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(SingletonBuilderTest, CopiesATemplateOnceAndSkipsOthers) {
    Build();
    auto live = engine::FindObjectsOfType<StampedService>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->gameObject().name(), "A Stamped");
    EXPECT_TRUE(live[0]->IsVailedCreateTIme());
    EXPECT_TRUE(StampedService::IsValid());
    EXPECT_EQ(&StampedService::Instance(), live[0]);
    EXPECT_EQ(engine::FindObjectsOfType<OtherService>().size(), 1u);
    // "A Stamped" brings one PlainPart along with its service. Had "B Plain" been copied too,
    // there would be two.
    EXPECT_EQ(engine::FindObjectsOfType<PlainPart>().size(), 1u); // the plain template made nothing

    Build(); // entering the start-up scene again
    EXPECT_EQ(engine::FindObjectsOfType<StampedService>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<OtherService>().size(), 1u);
}

TEST_F(SingletonBuilderTest, KeepsTheOldestOfSeveral) {
    auto& younger = engine::GameObject::Create("younger").AddComponent<StampedService>();
    auto& older = engine::GameObject::Create("older").AddComponent<StampedService>();
    auto& unstamped = engine::GameObject::Create("unstamped").AddComponent<StampedService>();
    // The younger one is created first but stamped 5 against 3, so the outcome shows that the
    // stamp counts and not the order of creation. The third has no stamp until the builder gives
    // it a current one, far above both.
    younger.Stamp(5);
    older.Stamp(3);
    engine::Handle<engine::GameObject> youngerObject(&younger.gameObject());
    engine::Handle<engine::GameObject> unstampedObject(&unstamped.gameObject());
    Build();
    EXPECT_FALSE(youngerObject);   // gone at once, not at the end of the frame
    EXPECT_FALSE(unstampedObject); // stamped now: the youngest
    auto live = engine::FindObjectsOfType<StampedService>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], &older);
    EXPECT_EQ(&StampedService::Instance(), &older);
}

// Asking for the instance creates and stamps one when none is live. The builder then has to accept
// it and must not add a copy from the "A Stamped" template.
TEST_F(SingletonBuilderTest, InstanceMadeBeforeTheBuilderIsKept) {
    StampedService& early = StampedService::Instance();
    EXPECT_EQ(early.gameObject().name(), "Util.StampedService");
    EXPECT_TRUE(early.IsVailedCreateTIme());
    EXPECT_EQ(&StampedService::Instance(), &early);
    Build();
    auto live = engine::FindObjectsOfType<StampedService>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], &early);
}

TEST_F(SingletonBuilderTest, ALoneInstanceLeavesAPlainParent) {
    engine::GameObject& plainParent = engine::GameObject::Create("holder");
    engine::GameObject& child = engine::GameObject::Create("stamped");
    child.transform().SetParent(&plainParent.transform());
    child.AddComponent<StampedService>();

    engine::GameObject& serviceParent = engine::GameObject::Create("other");
    serviceParent.AddComponent<OtherService>();
    engine::GameObject& nested = engine::GameObject::Create("nested");
    nested.transform().SetParent(&serviceParent.transform());
    nested.AddComponent<PlainPart>();

    Build();
    // The holder carries no singleton, so the service is moved out to the top level.
    EXPECT_EQ(child.transform().parent(), nullptr);
    // The service on "other" already counts as the live one, so template "C Other" is not copied.
    EXPECT_EQ(engine::FindObjectsOfType<OtherService>().size(), 1u);

    // A singleton nested under another singleton stays where it is.
    engine::GameObject& host = engine::GameObject::Create("host");
    host.AddComponent<OtherService>();
    engine::Handle<engine::GameObject> hostHandle(&host);
    // One StampedService is live here, the child that the first Build moved to the top level, so
    // front() is certain to be that one.
    StampedService* kept = engine::FindObjectsOfType<StampedService>().front();
    kept->transform().SetParent(&serviceParent.transform());
    Build();
    EXPECT_EQ(kept->transform().parent(), &serviceParent.transform());
    // The handle is empty because the whole host object is destroyed, not just its service
    // component.
    EXPECT_FALSE(hostHandle); // the younger of two
    EXPECT_EQ(engine::FindObjectsOfType<OtherService>().size(), 1u);
}

TEST_F(SingletonBuilderTest, ResetReachesEveryLiveService) {
    SingletonBuilder& builder = Build();
    builder.SendResetMessage();
    builder.SendResetMessage();
    // Build made both services from their templates, and each of the two messages reaches both,
    // hence 2 and 2.
    EXPECT_EQ(StampedService::Instance().resets, 2);
    EXPECT_EQ(OtherService::Instance().resets, 2);
}

TEST_F(SingletonBuilderTest, SceneObjectSingleton) {
    // The first call creates the object, named with an underscore before the type name, and later
    // calls return the same component.
    Gadget& gadget = SingletonSceneObject<Gadget>::instance();
    EXPECT_EQ(gadget.gameObject().name(), "_Gadget");
    EXPECT_EQ(&SingletonSceneObject<Gadget>::instance(), &gadget);
}

} // namespace
} // namespace qorn::Util
