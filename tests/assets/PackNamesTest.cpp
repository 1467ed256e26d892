// The shipped content pack against the names the code and the design tables ask for: a missing template,
// clip or material is no error in play (the actor shows no model, the state plays nothing, the event frame
// never fires), so the pack is checked here. Names come from the code's name lists (battle/ClientNames.h,
// the scripts' clip tables in ScriptClipUses.h) and from the design tables; extend those lists, not this
// file, when new names appear.

#include "ScriptClipUses.h"

#include "Game.h"
#include "battle/AvatarController.h"
#include "battle/ClientNames.h"
#include "data/EnumNames.h"
#include "data/GameData.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/ResourceSystem.h"
#include "scripts/effects/EffectScripts.h"
#include "scripts/monster/MonsterScripts.h"
#include "scripts/player/PlayerWeapons.h"
#include "scripts/skills/SkillRows.h"
#include "stages/SceneBehaviours.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qorn {
namespace {

using packtest::ClipRule;
using packtest::ClipUse;

// Names every fault of one check, so that a failing check lists all of them at once.
struct Faults {
    std::vector<std::string> list;
    void Check(bool ok, const std::string& text) {
        if (!ok)
            list.push_back(text);
    }
    std::string Text() const {
        std::string out;
        for (const auto& f : list)
            out += "  " + f + "\n";
        return out;
    }
};

std::string Str(std::string_view text) {
    return std::string(text);
}

class PackNamesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto store = std::make_shared<GameData>();
        const std::filesystem::path root = QORN_SOURCE_ASSETS;
        loaded =
            store->Initialize([root](std::string_view name) { return ResourceSystem::ReadCSV(root, name); });
        data = store;
    }
    static void TearDownTestSuite() { data.reset(); }

    PackNamesTest()
        : engine(QORN_SOURCE_ASSETS) {
        RegisterGameComponents();
        RegisterBattlePresentationComponents();
        previousSink = engine::ContentLog::SetSink(
            [this](const engine::ContentIssue& issue) { issues.push_back(issue); });
    }
    ~PackNamesTest() override {
        engine.Shutdown();
        engine::ContentLog::SetSink(std::move(previousSink));
    }

    // The content problems reported since the last call, as text.
    std::string TakeIssues() {
        std::string out;
        for (const auto& issue : issues)
            out += issue.file + ": " + issue.path + ": " + issue.message + "; ";
        issues.clear();
        return out;
    }

    // Actor models by template path: the avatars' and the monsters' (the design tables name them).
    static std::set<std::string> ActorPaths() {
        std::set<std::string> paths;
        for (const auto& [id, avatar] : data->avatarDatas)
            paths.insert(Str(ClientNames::kCharacterPrefix) + avatar->resourceName);
        for (const auto& [id, monster] : data->monsterDatas)
            paths.insert(Str(ClientNames::kCharacterPrefix) + monster->prefab);
        return paths;
    }
    // Weapon resource names of the weapon table and of the monsters' weapons.
    static std::set<std::string> WeaponNames() {
        std::set<std::string> names;
        for (const auto& [id, weapon] : data->weaponDatas)
            names.insert(weapon->resourceName);
        for (const auto& [id, monster] : data->monsterDatas)
            names.insert(monster->weaponResorceName);
        return names;
    }
    static std::set<std::string> ClipSetPaths() {
        std::set<std::string> paths;
        for (WeaponType type : kWeaponTypes)
            paths.insert(Str(ClientNames::kAnimationPrefix) + Str(EnumName(type)));
        for (const auto& [id, monster] : data->monsterDatas)
            paths.insert(Str(ClientNames::kAnimationPrefix) + Str(EnumName(monster->weaponType)));
        return paths;
    }
    static std::set<std::string> UiPoolPaths() {
        std::set<std::string> paths;
        for (std::string_view text : ClientNames::kFloatingTexts)
            paths.insert("UI/" + Str(text));
        paths.insert("UI/" + Str(ClientNames::kAttackTimer));
        return paths;
    }

    // The registered type names of an object's components.
    static std::set<std::string> ComponentTypes(const engine::GameObject& object) {
        std::set<std::string> names;
        for (const auto& component : object.components())
            if (const engine::ComponentType* type =
                    engine::ComponentRegistry::Instance().Find(typeid(*component)))
                names.insert(type->name);
        return names;
    }

    static inline std::shared_ptr<const GameData> data;
    static inline bool loaded = false;

    engine::Engine engine;
    std::vector<engine::ContentIssue> issues;
    engine::Callback<const engine::ContentIssue&> previousSink;
};

TEST_F(PackNamesTest, EveryTemplateTheCodeAndTheTablesNameExists) {
    ASSERT_TRUE(loaded) << data->GetFirstError()->ToString();
    std::set<std::string> paths = ActorPaths();
    for (const std::string& name : WeaponNames()) {
        paths.insert(Str(ClientNames::kWeaponPrefix) + name + Str(ClientNames::kWeaponLeftSuffix));
        paths.insert(Str(ClientNames::kWeaponPrefix) + name + Str(ClientNames::kWeaponRightSuffix));
    }
    paths.merge(ClipSetPaths());
    paths.merge(UiPoolPaths());
    paths.insert(Str(ClientNames::kTargetMark));

    Faults faults;
    for (const std::string& path : paths)
        faults.Check(engine::Resources::LoadTemplate(path) != nullptr, "no template " + path);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
    EXPECT_FALSE(paths.empty());
}

// Every pooled sound the code spawns or warms ("Sound/" + name) has a template that plays a clip of its
// own once and goes back to the pool; without one the pool answers nothing and the blow is silent.
TEST_F(PackNamesTest, EveryPooledSoundTheCodeNamesHasATemplateThatPlays) {
    std::set<std::string> names;
    auto add = [&](const auto& list) {
        for (std::string_view name : list)
            names.insert(Str(name));
    };
    add(ClientNames::kAttackSounds);
    add(ClientNames::kBeAttackedSounds);
    add(std::array{ClientNames::kBlockSound, ClientNames::kPushSound});
    add(ClientNames::kRunSounds);
    add(Battle::Player::Names::kSounds);
    add(Battle::Skills::Names::kSounds);
    add(Battle::Effects::Names::kSounds);
    add(Battle::Monster::Names::kSounds);

    Faults faults;
    std::map<std::string, std::string> clips; // clip path by sound name
    for (const std::string& name : names) {
        const auto original = engine::Resources::LoadTemplate("Sound/" + name);
        if (!original) {
            faults.Check(false, "no template Sound/" + name);
            continue;
        }
        engine::GameObject* object = engine::Instantiate(original);
        auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
        faults.Check(source && source->clip() && source->clip()->length() > 0.05f &&
                         !source->clip()->samples().empty(),
                     "Sound/" + name + " plays no clip of its own");
        faults.Check(source && source->playOnAwake, "Sound/" + name + " does not play when spawned");
        faults.Check(object && object->GetComponent<AutoDespawnSound>(),
                     "Sound/" + name + " never goes back to its pool");
        if (source && source->clip())
            clips[name] = source->clip()->path();
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
    EXPECT_EQ(TakeIssues(), "");
    // No two names share a clip: each can be told from the others.
    std::set<std::string> distinct;
    for (const auto& [name, clip] : clips)
        EXPECT_TRUE(distinct.insert(clip).second) << name << " shares " << clip;
}

// An actor model is what the model driver and the presented actor take apart: the driver's body and two
// mounts, an animation component for the clip set, a movement controller whose sizes the actor takes over,
// and the head point for floating texts and timers.
TEST_F(PackNamesTest, ActorModelsCarryWhatThePresentedActorTakesApart) {
    ASSERT_TRUE(loaded);
    Faults faults;
    for (const std::string& path : ActorPaths()) {
        auto original = engine::Resources::LoadTemplate(path);
        if (original == nullptr)
            continue; // reported by the existence check
        engine::GameObject* model = engine::Instantiate(original);
        if (model == nullptr) {
            faults.Check(false, path + ": builds no object");
            continue;
        }
        const std::set<std::string> types = ComponentTypes(*model);
        for (const char* type : {"Animation", "CharacterController"})
            faults.Check(types.contains(type), path + ": no " + type);
        faults.Check(model->FindChild(ClientNames::kUpperHeadPoint) != nullptr,
                     path + ": no descendant " + Str(ClientNames::kUpperHeadPoint));
        const auto* driver = model->GetComponent<AvatarController>();
        faults.Check(driver != nullptr, path + ": no " + Str(ClientNames::kAvatarControllerType));
        if (driver != nullptr) {
            faults.Check(driver->body && driver->weaponLeft && driver->weaponRight,
                         path + ": the model driver lacks its body or a weapon mount");
            // The body flashes and takes the shadow height: its first renderer has a material with it.
            const engine::Renderer* bodyRenderer =
                driver->body ? driver->body->GetComponentInChildren<engine::Renderer>(true) : nullptr;
            faults.Check(bodyRenderer != nullptr && bodyRenderer->sharedMaterial() != nullptr &&
                             bodyRenderer->sharedMaterial()->HasProperty(ClientNames::kShadowHeight),
                         path + ": the body has no renderer with " + Str(ClientNames::kShadowHeight));
        }
        const std::string problems = TakeIssues();
        faults.Check(problems.empty(), path + ": " + problems);
        engine::DestroyImmediate(model);
    }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackNamesTest, WeaponModelsBuildAndTheRightHandHoldsOne) {
    ASSERT_TRUE(loaded);
    Faults faults;
    for (const std::string& name : WeaponNames())
        for (std::string_view suffix : {ClientNames::kWeaponLeftSuffix, ClientNames::kWeaponRightSuffix}) {
            const std::string path = Str(ClientNames::kWeaponPrefix) + name + Str(suffix);
            engine::GameObject* weapon = engine::Instantiate(engine::Resources::LoadTemplate(path));
            if (weapon == nullptr)
                continue; // reported by the existence check
            if (suffix == ClientNames::kWeaponRightSuffix)
                faults.Check(weapon->GetComponentInChildren<engine::Renderer>(true) != nullptr,
                             path + ": draws nothing");
            const std::string problems = TakeIssues();
            faults.Check(problems.empty(), path + ": " + problems);
            engine::DestroyImmediate(weapon);
        }
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackNamesTest, UiPoolTemplatesCarryTheirComponent) {
    Faults faults;
    for (const std::string& path : UiPoolPaths()) {
        engine::GameObject* object = engine::Instantiate(engine::Resources::LoadTemplate(path));
        if (object == nullptr)
            continue; // reported by the existence check
        const std::string wanted =
            path == "UI/" + Str(ClientNames::kAttackTimer) ? "UIAttackTimer" : "UIFloatingText";
        faults.Check(ComponentTypes(*object).contains(wanted), path + ": no " + wanted);
        const std::string problems = TakeIssues();
        faults.Check(problems.empty(), path + ": " + problems);
        engine::DestroyImmediate(object);
    }
    engine::GameObject* marker =
        engine::Instantiate(engine::Resources::LoadTemplate(ClientNames::kTargetMark));
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->GetComponentInChildren<engine::Renderer>(true), nullptr);
    EXPECT_EQ(TakeIssues(), "");
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

TEST_F(PackNamesTest, HitFlashMaterialLoads) {
    std::shared_ptr<engine::Material> flash = engine::Material::Load(ClientNames::kHitFlashMaterial);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->HasProperty(ClientNames::kShadowHeight));
    EXPECT_EQ(TakeIssues(), "");
}

// Every clip a script plays is in its set and outlasts the event frames the script waits for: a clip that
// is missing plays nothing and stops the frame clock, and an event frame past a loop's end never fires.
TEST_F(PackNamesTest, ClipSetsHoldEveryClipTheScriptsPlayLongEnough) {
    ASSERT_TRUE(loaded);
    std::map<std::string, engine::GameObject*> sets;
    Faults faults;
    for (const std::string& path : ClipSetPaths()) {
        engine::GameObject* set = engine::Instantiate(engine::Resources::LoadTemplate(path));
        if (set == nullptr)
            continue; // reported by the existence check
        const auto* animation = set->GetComponent<engine::Animation>();
        faults.Check(animation != nullptr && animation->GetClipCount() > 0, path + ": no clips");
        if (animation != nullptr && animation->playAutomatically())
            faults.Check(animation->GetState(animation->defaultClip()) != nullptr,
                         path + ": no default clip " + animation->defaultClip());
        const std::string problems = TakeIssues();
        faults.Check(problems.empty(), path + ": " + problems);
        sets[path.substr(ClientNames::kAnimationPrefix.size())] = set;
    }

    const std::vector<ClipUse> uses = packtest::ClipUses();
    for (const ClipUse& use : uses) {
        const std::string where = "Animation/" + use.set + " " + use.clip;
        auto found = sets.find(use.set);
        if (found == sets.end()) {
            faults.Check(false, where + ": no such clip set");
            continue;
        }
        const auto* animation = found->second->GetComponent<engine::Animation>();
        const engine::AnimationState* state = animation ? animation->GetState(use.clip) : nullptr;
        if (state == nullptr) {
            faults.Check(false, where + ": missing");
            continue;
        }
        const engine::AnimationClip& clip = state->clip();
        const bool loops = state->wrapMode() == engine::WrapMode::Loop;
        // A loop must run past its last event frame, or the wrap comes first.
        faults.Check(loops ? clip.frames > use.lastEventFrame : clip.frames >= use.lastEventFrame,
                     where + ": " + std::to_string(clip.frames) + " frames, event frame " +
                         std::to_string(use.lastEventFrame));
        switch (use.rule) {
        case ClipRule::Loop:
            faults.Check(loops && clip.frames >= packtest::kLoopFrames,
                         where + ": not a loop of at least " + std::to_string(packtest::kLoopFrames) +
                             " frames");
            break;
        case ClipRule::Transition:
            faults.Check(!loops && clip.frames >= packtest::kTransitionFrame,
                         where + ": a transition plays once and reaches frame " +
                             std::to_string(packtest::kTransitionFrame));
            break;
        case ClipRule::Any:
            break;
        }
    }
    std::set<std::string> used;
    for (const ClipUse& use : uses)
        used.insert(use.set);
    for (WeaponType type : kWeaponTypes)
        EXPECT_TRUE(used.contains(Str(EnumName(type)))) << "no clip uses for " << EnumName(type);
    EXPECT_TRUE(faults.list.empty()) << faults.Text();
}

} // namespace
} // namespace qorn
