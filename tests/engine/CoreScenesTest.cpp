// Scenes, templates and resources: loads by name, persistent objects, searches across scenes, the
// loaded notice, template fields and references, and content problems reported with file and path.
#include "CoreSupport.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Presentation.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <unistd.h>

using coretest::Log;
using coretest::Probe;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Resources;
using engine::SceneManager;
using ::testing::ElementsAre;

namespace {

// Helpers turn search results into plain strings, so a single ElementsAre checks both which
// objects came back and in what order.
class CoreScenes : public coretest::CoreTest {
protected:
    // Accepts any range whose elements convert to `const Probe*`. Each pointer is followed without
    // a null check.
    template <class Objects>
    static std::vector<std::string> Labels(const Objects& probes) {
        std::vector<std::string> out;
        for (const Probe* p : probes)
            out.push_back(p->label);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (const GameObject* o : objects)
            out.push_back(o->name());
        return out;
    }
    // File and path must match exactly, while the message need only contain `part`. An empty path
    // therefore matches only an issue with an empty path, not every issue in the file. One match
    // is enough, so duplicates show up only where a test also checks `issues.size()`.
    bool Reported(const std::string& file, const std::string& path, const std::string& part) const {
        for (const auto& issue : issues)
            if (issue.file == file && issue.path == path && issue.message.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(CoreScenes, SingleAndAdditiveLoadsWithSearchesAcrossScenes) {
    GameObject& keeper = GameObject::Create("Keeper");
    // Shares its tag with objects in the scene files, so the tag searches below have to place a
    // persistent object among them.
    keeper.SetTag("Enemy");
    keeper.AddComponent<Probe>().label = "keeper";
    engine::DontDestroyOnLoad(keeper);
    GameObject& scratch = GameObject::Create("Scratch");
    // The load destroys Scratch, so a raw pointer would dangle; the handle can still be tested
    // afterwards.
    engine::Handle<GameObject> scratchHandle(scratch);

    ASSERT_TRUE(SceneManager::LoadScene("Alpha"));
    EXPECT_FALSE(scratchHandle); // the start-up scene went with the single load
    ASSERT_TRUE(SceneManager::LoadScene("Beta", LoadSceneMode::Additive));
    // Alpha and Beta make two; the persistent scene that holds Keeper is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
    EXPECT_EQ(GameObject::Find("Camera")->transform().position(), glm::vec3(0, 2, -5));

    // Active objects only, scenes in load order, the persistent scene last.
    EXPECT_EQ(GameObject::FindWithTag("Enemy")->name(), "Enemy A");
    EXPECT_THAT(Names(GameObject::FindGameObjectsWithTag("Enemy")),
                ElementsAre("Enemy A", "Enemy B", "Keeper"));
    // Keeper was created before either load and still comes last, so the order follows the scenes
    // and not the time of creation.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Probe>()), ElementsAre("alpha", "beta", "knight", "keeper"));
    // Passing true adds the probes on inactive objects, each at its place within its own scene:
    // "asleep" among Alpha's, "shield" after the knight in Beta.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Probe>(true)),
                ElementsAre("alpha", "asleep", "beta", "knight", "shield", "keeper"));
    EXPECT_EQ(engine::FindObjectOfType<Probe>()->label, "alpha");

    ASSERT_TRUE(SceneManager::UnloadScene("Beta"));
    EXPECT_EQ(GameObject::Find("Enemy B"), nullptr);
    // With Beta gone, Alpha is the only counted scene; Keeper's persistent scene does not make it
    // removable.
    EXPECT_FALSE(SceneManager::UnloadScene("Alpha")); // the last scene stays

    // A single load may replace the last scene, which UnloadScene would not remove. Alpha's "Enemy
    // A" goes with it, and only Keeper still answers to the tag.
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    EXPECT_THAT(Names(GameObject::FindGameObjectsWithTag("Enemy")), ElementsAre("Keeper"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "Empty");
}

TEST_F(CoreScenes, LoadedNoticeComesAfterEnableAndBeforeStart) {
    auto id = SceneManager::AddSceneLoaded([](engine::Scene& scene, LoadSceneMode mode) {
        Log().push_back("loaded " + scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene("Alpha");
    Frames(1);
    // Removed before the second load, so no "loaded Beta additive" line may appear. No frame runs
    // after that load either, which is why the log ends without a Start for beta or knight.
    SceneManager::RemoveSceneLoaded(id);
    SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    EXPECT_THAT(Log(), ElementsAre("Awake alpha", "OnEnable alpha", "loaded Alpha single", "Start alpha",
                                   "Awake beta", "OnEnable beta", "Awake knight", "OnEnable knight"));
}

// Asks for a scene from its Update.
class Loader : public engine::Component {
public:
    // Outlives the loader, which the load destroys.
    static inline std::shared_ptr<engine::AsyncOperation> op;

protected:
    // Only the first Update asks for the load; the operation is still pending when the log line is
    // written, so the load did not run inside the call.
    void Update() override {
        if (!op)
            op = SceneManager::LoadSceneAsync("Alpha");
        Log().push_back(op->isDone() ? "done" : "waiting");
    }
    void OnDestroy() override { Log().push_back("OnDestroy loader"); }
};

TEST_F(CoreScenes, LoadsAskedForDuringAFrameHappenAtItsEnd) {
    // The operation is static and would carry over from an earlier run in the same process; Update
    // would then find it set and never ask for the scene.
    Loader::op.reset();
    GameObject::Create("Loader").AddComponent<Loader>();
    Frames(1);
    // Takes the operation out of the static, so nothing outlives this test.
    auto op = std::exchange(Loader::op, nullptr);
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->isDone());
    // The old scene is torn down before the new one wakes. Start alpha is absent because the load
    // came at the end of the only frame.
    EXPECT_THAT(Log(), ElementsAre("waiting", "OnDestroy loader", "Awake alpha", "OnEnable alpha"));
}

TEST_F(CoreScenes, MissingOrUnsafeScenesAreRefusedAndBrokenFilesReported) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    // Joined to the Scenes folder this would lead back to Alpha's own file, yet a name that steps
    // through a parent folder is refused.
    EXPECT_FALSE(SceneManager::LoadScene("../Scenes/Alpha"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(Reported("Scenes/Nope.json", "", "no such scene"));
    GameObject& survivor = GameObject::Create("Survivor");
    engine::Handle<GameObject> handle(survivor);
    // True means only that the scene file was found. A failure to read its content is reported
    // through the content log instead.
    EXPECT_TRUE(SceneManager::LoadScene("Broken")); // exists, but is not JSON
    EXPECT_TRUE(Reported("Scenes/Broken.json", "", "not a JSON object"));
    EXPECT_TRUE(handle); // nothing was replaced
}

TEST_F(CoreScenes, TemplateFieldsAndReferencesAreBuiltBeforeAwake) {
    auto knightTemplate = Resources::LoadTemplate("Units/Knight");
    ASSERT_TRUE(knightTemplate);
    GameObject* knight = engine::Instantiate(knightTemplate, {10, 0, 0}, engine::kIdentity);
    ASSERT_TRUE(knight);
    EXPECT_TRUE(issues.empty());
    EXPECT_THAT(Log(), ElementsAre("Awake knight", "OnEnable knight")); // the shield is inactive
    EXPECT_EQ(knight->tag(), "Player");
    EXPECT_EQ(knight->layer(), engine::Layers::NameToLayer("Characters"));

    Probe* probe = knight->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    GameObject* sword = knight->FindChild("Sword");
    ASSERT_TRUE(sword);
    // The reference in the template names an object by id; after building, it points at this
    // instance's own child.
    EXPECT_EQ(probe->target.Get(), sword);
    // A component reference also resolves when its owner is inactive, as the shield is.
    ASSERT_TRUE(probe->buddy);
    EXPECT_EQ(probe->buddy->label, "shield");
    glm::vec3 swordAt = sword->transform().position();
    // World position: the root stands unrotated at x = 10, so the sword lies 0.5 along x and 1 up
    // from it.
    EXPECT_NEAR(swordAt.x, 10.5f, 1e-5f);
    EXPECT_NEAR(swordAt.y, 1.0f, 1e-5f);
    EXPECT_NEAR(sword->transform().eulerAngles().y, 90.0f, 1e-3f);

    // Each instance is a fresh copy with its own references.
    GameObject* second = engine::Instantiate(*knightTemplate, &knight->transform());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform().parent(), &knight->transform());
    // Were references shared between copies, this would give the first knight's sword.
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), second->FindChild("Sword"));
    // A template that cannot be loaded gives a null object rather than an error.
    EXPECT_EQ(engine::Instantiate(Resources::LoadTemplate("Units/Missing")), nullptr);
}

TEST_F(CoreScenes, UnknownTypesAndFieldsAreReportedWithFileAndPathAndLoadingGoesOn) {
    GameObject* bad = engine::Instantiate(Resources::LoadTemplate("Units/Bad"));
    ASSERT_TRUE(bad);
    const std::string file = "Units/Bad.template.json";
    // Indices count entries as written in the file, so the skipped unknown type at 1 still leaves
    // the next Probe at 2.
    EXPECT_TRUE(Reported(file, "/components/1/type", "unknown component type 'Flamethrower'"));
    EXPECT_TRUE(Reported(file, "/components/2/colour", "unknown field 'colour' of Probe"));
    EXPECT_TRUE(Reported(file, "/components/2/speed", "bad value for field 'speed'"));
    EXPECT_TRUE(Reported(file, "/children/0/components/0/target", "no object with id 'nowhere'"));
    // The exact count shows that nothing was reported twice and that no sound field was complained
    // about.
    EXPECT_EQ(issues.size(), 4u);
    EXPECT_THAT(Labels(bad->GetComponents<Probe>()), ElementsAre("first", "second"));
    GameObject* child = bad->FindChild("Still Built");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetComponent<Probe>()->label, "child");

    // The same goes for scene files.
    issues.clear();
    // The process id in the name keeps test runs going on side by side out of each other's
    // folders.
    std::filesystem::path scenes =
        std::filesystem::temp_directory_path() / ("qorn-core-scenes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scenes / "Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(scenes / "Scenes" / "Odd.json")
        << R"({ "objects": [ { "name": "Half", "colour": 1, "components": [ { "type": "Nope" }, { "type": "Probe" } ] } ], "extra": 1 })";
    {
        // This engine is current only within the block. Its problems still land in `issues`, as
        // the fixture's sink stays set, and the test components registered earlier are known here
        // too.
        engine::Engine other(scenes);
        ASSERT_TRUE(SceneManager::LoadScene("Odd"));
        EXPECT_TRUE(
            Reported("Scenes/Odd.json", "/objects/0/components/0/type", "unknown component type 'Nope'"));
        EXPECT_TRUE(Reported("Scenes/Odd.json", "/objects/0/colour", "unknown key"));
        EXPECT_TRUE(Reported("Scenes/Odd.json", "/extra", "unknown key"));
        ASSERT_TRUE(GameObject::Find("Half"));
        EXPECT_TRUE(GameObject::Find("Half")->GetComponent<Probe>());
    }
    EXPECT_EQ(&engine::Engine::Current(), &engine); // the outer engine is current again
    std::filesystem::remove_all(scenes);
}

TEST_F(CoreScenes, FieldValuesOutsideTheirSenseAreReportedAndLeftAlone) {
    // Component types are looked up by name while a scene loads, so registration has to come
    // first.
    engine::RegisterPresentationComponents();
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qorn-core-ranges-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Scenes");
    // The two large heights fail differently. 1e308 is beyond what a float can hold (about
    // 3.4e38), so it is a bad value; 1e30 fits a float but breaks the 0 to 10000 range.
    // `stepOffset` and `nearClipPlane` are acceptable and must raise nothing.
    std::ofstream(root / "Scenes" / "Sizes.json") << R"({ "objects": [ { "name": "Body", "components": [
        { "type": "CapsuleCollider", "radius": -1, "height": 1e308 },
        { "type": "CharacterController", "slopeLimit": 120, "stepOffset": 0.25, "height": 1e30 },
        { "type": "Camera", "fieldOfView": 0, "nearClipPlane": 0.5 } ] } ] })";
    {
        engine::Engine other(root);
        ASSERT_TRUE(SceneManager::LoadScene("Sizes"));
        const std::string file = "Scenes/Sizes.json";
        EXPECT_TRUE(Reported(file, "/objects/0/components/0/radius",
                             "'radius' of CapsuleCollider must lie from 0 to 10000, not -1"));
        EXPECT_TRUE(Reported(file, "/objects/0/components/0/height", "bad value for field 'height'"));
        EXPECT_TRUE(
            Reported(file, "/objects/0/components/1/slopeLimit", "'slopeLimit' of CharacterController"));
        EXPECT_TRUE(Reported(file, "/objects/0/components/1/height", "must lie from 0 to 10000, not 1e+30"));
        EXPECT_TRUE(Reported(file, "/objects/0/components/2/fieldOfView", "'fieldOfView' of Camera"));
        EXPECT_EQ(issues.size(), 5u);
        GameObject* body = GameObject::Find("Body");
        ASSERT_TRUE(body);
        const engine::CharacterController* controller = body->GetComponent<engine::CharacterController>();
        ASSERT_TRUE(controller);
        EXPECT_FLOAT_EQ(controller->slopeLimit, 45.0f) << "a value out of sense leaves the field alone";
        EXPECT_FLOAT_EQ(controller->stepOffset, 0.25f);
        EXPECT_GE(body->GetComponent<engine::CapsuleCollider>()->radius, 0.0f);
    }
    std::filesystem::remove_all(root);
}

TEST_F(CoreScenes, ResourcesByPathInsideTheContentRoot) {
    auto hello = Resources::LoadText("Text/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text(), "hello from text\n");
    EXPECT_EQ(hello->name(), "hello");
    // Compares pointers, not contents: the second load hands out the same object.
    EXPECT_EQ(Resources::LoadText("Text/hello"), hello); // cached
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Text/table")->text(), "id,name\n1,one\n");
    auto icon = Resources::LoadTexture("Text/icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->height(), 32);
    // Two assets share this path. Without a type the template is found; asking for a TextAsset
    // picks the text.
    EXPECT_TRUE(std::dynamic_pointer_cast<const engine::Template>(Resources::Load("Mixed/Thing")));
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Mixed/Thing")->text(), "just text\n");

    // The content root is itself named core, so "../core/Text/hello" would end at a file that
    // exists inside it; it is refused all the same.
    for (const char* path :
         {"Text/missing", "", "../core/Text/hello", "Text/../../core/Text/hello", "/etc/passwd"})
        EXPECT_EQ(Resources::Load(path), nullptr) << path;

    std::vector<std::string> names;
    for (const auto& t : Resources::LoadAllTemplates("Units"))
        names.push_back(t->name());
    EXPECT_THAT(names, ElementsAre("Archer", "Bad", "Knight", "Zealot"));
    EXPECT_TRUE(Resources::LoadAllTemplates("../core").empty());

    // The weak pointer watches without keeping the asset alive. Once `hello` is reset no strong
    // reference is left in the test, so the unload must drop the cached one.
    std::weak_ptr<const engine::TextAsset> weak = hello;
    hello.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(weak.expired());
}

TEST_F(CoreScenes, LinksLeavingTheContentRootAreRefused) {
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / ("qorn-core-links-" + std::to_string(::getpid()));
    // Clears leftovers first, since create_symlink throws if the link already exists.
    fs::remove_all(base);
    fs::create_directories(base / "root" / "Text");
    std::ofstream(base / "outside.txt") << "secret";
    std::ofstream(base / "root" / "Text" / "inside.txt") << "fine";
    // By name the link lies inside the root, but its target sits beside it, so checking the path
    // text alone would not catch it.
    fs::create_symlink(base / "outside.txt", base / "root" / "Text" / "link.txt");
    {
        engine::Engine other(base / "root");
        EXPECT_EQ(Resources::LoadText("Text/link"), nullptr);
        // An ordinary file in the same folder loads, so the null above is due to the link and not
        // to the root or the path.
        ASSERT_TRUE(Resources::LoadText("Text/inside"));
    }
    fs::remove_all(base);
}

} // namespace
