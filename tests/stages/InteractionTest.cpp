// The highlight of the nearest interactable: its parts take the highlight material and play their
// start clip, then their loop; the one it hands over to takes back its own look.

#include "StageFixture.h"

#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "stages/Interactables.h"

namespace qorn::test {
namespace {

// Builds two interactable props around a tagged player and follows the shared highlight as it
// passes between them. MakeProp wires each prop, then the test calls the trigger callbacks by hand
// and steps frames so that Interaction::current can settle on one of the props held. Materials,
// clips and the activation count are then read back to show which prop has the highlight.
class InteractionTest : public StageTest {
protected:
    struct Prop {
        Interaction* interaction = nullptr;
        InteractionElement* element = nullptr;
        engine::Renderer* renderer = nullptr;
        engine::Animation* animation = nullptr;
        // The initializer runs anew for each prop built, so comparing pointers tells this material
        // from another prop's and from glow, though all are made with the same name.
        std::shared_ptr<engine::Material> own = std::make_shared<engine::Material>("Standard");
    };

    Prop MakeProp(const char* name, glm::vec3 at) {
        Prop prop;
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(at);
        // The object stays inactive while its part, clips and lists are filled in. Switching it on
        // last means the components start with everything already set.
        object.SetActive(false);
        engine::GameObject& part = engine::GameObject::Create("Part");
        part.transform().SetParent(&object.transform(), false);
        prop.renderer = &part.AddComponent<engine::Renderer>();
        prop.renderer->SetSharedMaterial(prop.own);
        prop.animation = &part.AddComponent<engine::Animation>();
        prop.animation->AddClip(engine::AnimationClip::Make("chest_idle", 30, engine::WrapMode::Loop));
        prop.animation->AddClip(engine::AnimationClip::Make("chest_social", 12, engine::WrapMode::Once));
        prop.animation->AddClip(engine::AnimationClip::Make("chest_end", 12, engine::WrapMode::Once));
        prop.element = &part.AddComponent<InteractionElement>();
        prop.element->renderers = {prop.renderer};
        prop.element->animation = prop.animation;
        prop.element->highlightMaterial = glow;
        prop.interaction = &object.AddComponent<Interaction>();
        prop.interaction->elementList = {prop.element};
        prop.interaction->onInteractionActive = [this] {
            ++activations;
        };
        object.SetActive(true);
        return prop;
    }

    void SetUp() override {
        StageTest::SetUp();
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        hero.SetTag("Player");
        player = &hero.AddComponent<engine::SphereCollider>();
        Frames(1);
    }

    std::shared_ptr<engine::Material> glow = std::make_shared<engine::Material>("Standard");
    engine::SphereCollider* player = nullptr;
    int activations = 0;
};

TEST_F(InteractionTest, TheNearestHeldInteractableGlowsAndPlaysItsClips) {
    // The far prop stands 6 units along x and the near one 1 unit, and the hero is not moved from
    // where it was created.
    Prop far = MakeProp("Far", {6.0f, 0.0f, 0.0f});
    Prop near = MakeProp("Near", {1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(near.element->socialClip.start, "chest_social");
    EXPECT_EQ(near.element->socialClip.loop, "chest_idle") << "no loop clip: the idle loops";

    far.interaction->OnTriggerEnter(*player);
    Frames(1);
    EXPECT_EQ(Interaction::current.Get(), far.interaction);
    EXPECT_EQ(far.renderer->sharedMaterial(), glow);
    EXPECT_TRUE(far.animation->IsPlaying("chest_social"));

    near.interaction->OnTriggerEnter(*player);
    Frames(1);
    EXPECT_EQ(Interaction::current.Get(), near.interaction) << "the nearer one takes over";
    EXPECT_EQ(far.renderer->sharedMaterial(), far.own) << "and the other takes back its look";
    EXPECT_TRUE(far.animation->IsPlaying("chest_end"));
    EXPECT_EQ(near.renderer->sharedMaterial(), glow);
    Frames(40);
    EXPECT_TRUE(near.animation->IsPlaying("chest_idle")) << "the start clip is followed by the loop";
    // One call came when the far prop took the highlight and one when the near prop took it over.
    // The frames spent looping add none.
    EXPECT_EQ(activations, 2);

    // Leaving the near prop leaves only the far one held, so the highlight goes back to it despite
    // the distance.
    near.interaction->OnTriggerExit(*player);
    Frames(2);
    EXPECT_EQ(Interaction::current.Get(), far.interaction) << "still inside the far one";
    far.interaction->OnTriggerExit(*player);
    Frames(1);
    EXPECT_FALSE(Interaction::current);
    EXPECT_EQ(far.renderer->sharedMaterial(), far.own);
}

} // namespace
} // namespace qorn::test
