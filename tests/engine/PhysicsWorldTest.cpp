// Physics: trigger enter and exit against controllers (teleports included), line casts against layer
// masks, and the character controller against walls, steps and the floor.
#include "PresentSupport.h"

#include <gmock/gmock.h>

#include "engine/core/Layers.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

using engine::BoxCollider;
using engine::CharacterController;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::SphereCollider;
using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

class Recorder : public engine::Component, public engine::TriggerListener {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        log->push_back(name() + " enter " + other.name());
    }
    void OnTriggerExit(engine::Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

class PhysicsWorldTest : public presenttest::PresentTest {
protected:
    // A solid box on the Default layer.
    GameObject& Block(const char* name, glm::vec3 center, glm::vec3 size) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(center);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }

    CharacterController& Walker(glm::vec3 feet) {
        GameObject& object = GameObject::Create("Walker");
        object.transform().SetPosition(feet);
        auto& controller = object.AddComponent<CharacterController>();
        controller.center = glm::vec3(0.0f, 1.0f, 0.0f);
        controller.radius = 0.4f;
        controller.height = 2.0f;
        controller.stepOffset = 0.3f;
        return controller;
    }

    std::vector<std::string> log;
};

TEST_F(PhysicsWorldTest, TriggersReportControllersEnteringAndLeavingAlsoByTeleport) {
    GameObject& portal = GameObject::Create("Portal");
    portal.transform().SetPosition(glm::vec3(10.0f, 1.0f, 0.0f));
    auto& volume = portal.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 1.0f;
    portal.AddComponent<Recorder>().log = &log;
    CharacterController& walker = Walker(glm::vec3(0.0f));
    walker.gameObject().AddComponent<Recorder>().log = &log;

    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Step();
    EXPECT_TRUE(log.empty());

    walker.SetPosition(glm::vec3(10.0f, 0.0f, 0.0f)); // a teleport into the volume
    world.Step();
    world.Step(); // staying inside says nothing more
    EXPECT_THAT(log, ElementsAre("Portal enter Walker", "Walker enter Portal"));

    log.clear();
    walker.SetPosition(glm::vec3(-5.0f, 0.0f, 0.0f)); // and out again
    world.Step();
    EXPECT_THAT(log, ElementsAre("Portal exit Walker", "Walker exit Portal"));

    // Walking in by Move is noticed the same way; a disabled volume drops the pair silently and
    // reports a fresh entry once enabled again.
    log.clear();
    walker.SetPosition(glm::vec3(8.0f, 0.0f, 0.0f));
    walker.Move(glm::vec3(1.5f, 0.0f, 0.0f));
    world.Step();
    volume.SetEnabled(false);
    world.Step();
    volume.SetEnabled(true);
    world.Step();
    EXPECT_THAT(log, ElementsAre("Portal enter Walker", "Walker enter Portal", "Portal enter Walker",
                                 "Walker enter Portal"));
    EXPECT_EQ(world.overlapCount(), 1);

    // A listener may destroy the volume during its notice.
    log.clear();
    walker.SetPosition(glm::vec3(-5.0f, 0.0f, 0.0f));
    world.Step();
    walker.SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    auto& destroyer = portal.AddComponent<Recorder>();
    destroyer.log = &log;
    struct Kill : engine::Component, engine::TriggerListener {
        void OnTriggerEnter(engine::Collider&) override { engine::DestroyImmediate(&gameObject()); }
    };
    portal.AddComponent<Kill>();
    world.Step();
    EXPECT_EQ(world.overlapCount(), 0);
}

TEST_F(PhysicsWorldTest, LineCastsHitTheNearestColliderOnTheMasksLayers) {
    int wallLayer = engine::Layers::NameToLayer("Camera Collision");
    GameObject& wall = Block("Wall", glm::vec3(0.0f, 1.0f, 5.0f), glm::vec3(4.0f, 2.0f, 1.0f));
    wall.SetLayer(wallLayer);
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition(glm::vec3(0.0f, 1.0f, 3.0f));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& fog = GameObject::Create("Fog");
    fog.transform().SetPosition(glm::vec3(0.0f, 1.0f, 1.0f));
    auto& fogVolume = fog.AddComponent<SphereCollider>();
    fogVolume.isTrigger = true;
    fogVolume.radius = 0.5f;

    const std::uint32_t wallMask = engine::Layers::GetMask({"Camera Collision"});
    const std::uint32_t defaultMask = engine::Layers::GetMask({"Default"});
    struct Case {
        glm::vec3 from, to;
        std::uint32_t mask;
        const char* expected; // nullptr: no hit
        float hitZ;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 1, 10}, wallMask, "Wall", 4.5f},    // the ball in front is on another layer
        {{0, 1, 0}, {0, 1, 10}, defaultMask, "Ball", 2.5f}, // the trigger in front is ignored
        {{0, 1, 0}, {0, 1, 10}, PhysicsWorld::kAllLayers, "Ball", 2.5f},
        {{0, 1, 0}, {0, 1, 4.4f}, wallMask, nullptr, 0.0f}, // stops short of the wall
        {{0, 1, 10}, {0, 1, 0}, wallMask, "Wall", 5.5f},    // from the other side
        {{0, 1, 5}, {0, 1, 10}, wallMask, nullptr, 0.0f},   // starts inside the wall
        {{0, 1, 0}, {0, 1, 10}, 0u, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = PhysicsWorld::Instance().Linecast(c.from, c.to, c.mask, &hit);
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << "hit " << (found ? hit.collider->name() : "");
            continue;
        }
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_THAT(hit.point.z, FloatNear(c.hitZ, 1e-4f));
        EXPECT_THAT(hit.point.y, FloatNear(1.0f, 1e-4f));
    }
    RaycastHit withTriggers;
    ASSERT_TRUE(PhysicsWorld::Instance().Linecast(glm::vec3(0, 1, 0), glm::vec3(0, 1, 10), defaultMask,
                                                  &withTriggers, engine::QueryTriggers::Collide));
    EXPECT_EQ(withTriggers.collider->name(), "Fog");
}

TEST_F(PhysicsWorldTest, ControllerStandsOnTheFloorClimbsLowStepsAndStopsAtWalls) {
    Block("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f));
    Block("Step", glm::vec3(0.0f, 0.1f, 3.0f), glm::vec3(4.0f, 0.2f, 2.0f));   // top at 0.2: below the offset
    Block("Ledge", glm::vec3(3.0f, 0.25f, 0.0f), glm::vec3(2.0f, 0.5f, 4.0f)); // top at 0.5: above it
    Block("Wall", glm::vec3(-3.0f, 1.5f, 0.0f), glm::vec3(1.0f, 3.0f, 4.0f));  // face at x = -2.5
    CharacterController& walker = Walker(glm::vec3(0.0f, 0.5f, 0.0f));

    // Falling at the actors' constant 9.8 per second lands on the floor and stays there.
    for (int i = 0; i < 30; ++i) {
        walker.Move(glm::vec3(0.0f, -9.8f / 60.0f, 0.0f));
    }
    EXPECT_THAT(walker.transform().position().y, FloatNear(0.0f, 1e-3f));
    EXPECT_TRUE(walker.isGrounded());

    auto walk = [&](glm::vec3 direction, int frames) {
        std::uint8_t flags = 0;
        for (int i = 0; i < frames; ++i) {
            flags |= walker.Move(direction * (3.0f / 60.0f) + glm::vec3(0.0f, -9.8f / 60.0f, 0.0f));
        }
        return flags;
    };
    // Forward onto the low step.
    walk(glm::vec3(0.0f, 0.0f, 1.0f), 60);
    EXPECT_THAT(walker.transform().position().y, FloatNear(0.2f, 1e-3f));
    EXPECT_GT(walker.transform().position().z, 2.5f);

    // Back to the middle, then right into the high ledge: blocked at its face.
    walker.SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    std::uint8_t flags = walk(glm::vec3(1.0f, 0.0f, 0.0f), 60);
    EXPECT_NE(flags & engine::CollisionSides, 0);
    EXPECT_THAT(walker.transform().position().x, FloatNear(2.0f - 0.4f, 0.02f));
    EXPECT_THAT(walker.transform().position().y, FloatNear(0.0f, 1e-3f));

    // Left into the wall, at an angle: it slides along the face and never passes it.
    walker.SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    walk(glm::normalize(glm::vec3(-1.0f, 0.0f, 0.3f)), 90);
    EXPECT_THAT(walker.transform().position().x, FloatNear(-2.5f + 0.4f, 0.02f));
    EXPECT_GT(walker.transform().position().z, 0.5f);

    // A disabled controller does not move.
    walker.SetEnabled(false);
    glm::vec3 before = walker.transform().position();
    walker.Move(glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(walker.transform().position(), before);
}

TEST_F(PhysicsWorldTest, ControllerWalksUpGentleRampsButNotSteepOnes) {
    Block("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(60.0f, 1.0f, 60.0f));
    for (auto [angle, x] : {std::pair{20.0f, -10.0f}, std::pair{60.0f, 10.0f}}) {
        // A long plank tilted about x, rising toward +z from z = 2.
        GameObject& ramp =
            Block(angle < 45.0f ? "Gentle" : "Steep", glm::vec3(0.0f), glm::vec3(4.0f, 0.2f, 20.0f));
        glm::quat tilt = engine::Euler(-angle, 0.0f, 0.0f);
        glm::vec3 lowEnd = glm::vec3(x, 0.0f, 2.0f);
        ramp.transform().SetRotation(tilt);
        ramp.transform().SetPosition(lowEnd + tilt * glm::vec3(0.0f, -0.1f, 10.0f));
    }
    for (auto [x, climbs] : {std::pair{-10.0f, true}, std::pair{10.0f, false}}) {
        CharacterController& walker = Walker(glm::vec3(x, 0.0f, 0.0f));
        for (int i = 0; i < 120; ++i) {
            walker.Move(glm::vec3(0.0f, -9.8f / 60.0f, 3.0f / 60.0f));
        }
        if (climbs) {
            EXPECT_GT(walker.transform().position().y, 1.0f) << x;
        } else {
            EXPECT_LT(walker.transform().position().y, 0.35f) << x;
            EXPECT_LT(walker.transform().position().z, 2.5f) << x;
        }
        engine::DestroyImmediate(&walker.gameObject());
    }
}

} // namespace

namespace {

// A collider's world shape is kept between queries: moving, turning, resizing or re-parenting it is
// seen by the very next one.
TEST_F(PhysicsWorldTest, QueriesSeeAColliderAsItIsNow) {
    GameObject& wall = Block("Wall", glm::vec3(0.0f, 1.0f, 5.0f), glm::vec3(4.0f, 2.0f, 1.0f));
    auto hitZ = [] {
        RaycastHit hit;
        return PhysicsWorld::Instance().Linecast(glm::vec3(0, 1, 0), glm::vec3(0, 1, 20),
                                                 PhysicsWorld::kAllLayers, &hit)
                   ? hit.point.z
                   : -1.0f;
    };
    EXPECT_THAT(hitZ(), FloatNear(4.5f, 1e-4f));
    wall.transform().SetPosition(glm::vec3(0.0f, 1.0f, 8.0f));
    EXPECT_THAT(hitZ(), FloatNear(7.5f, 1e-4f));
    wall.GetComponent<BoxCollider>()->size = glm::vec3(4.0f, 2.0f, 3.0f);
    EXPECT_THAT(hitZ(), FloatNear(6.5f, 1e-4f));
    wall.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f)); // now 4 deep along z
    EXPECT_THAT(hitZ(), FloatNear(6.0f, 1e-3f));
    GameObject& holder = GameObject::Create("Holder");
    wall.transform().SetParent(&holder.transform(), false);
    holder.transform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    EXPECT_THAT(hitZ(), FloatNear(8.0f, 1e-3f));
}

} // namespace
