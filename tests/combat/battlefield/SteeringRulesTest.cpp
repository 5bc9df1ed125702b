// The three steering rules on a mover's neighbour list: who counts in each rule's ring, what each
// adds to the velocity, and the source itself skipped wherever it appears in the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/battlefield/Flocking.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// A member at a place, with a velocity, of radius 1.
class Member final : public IBoid {
 public:
  // Writes straight into the fields inherited from IBoid, which is where the rules read place and
  // velocity.
  Member(Vector3 pPosition, Vector3 pVelocity = {}) {
    boidPosition = pPosition;
    boidVelocity = pVelocity;
  }
};

void ExpectNear(Vector3 pActual, Vector3 pExpected, const std::string& pWhat) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-5f) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-5f) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-5f) << pWhat;
}

class SteeringRulesTest : public ::testing::Test {
 protected:
  template <class R>
  R* Rule() {
    // Each call makes an object of its own, so several rules of the same type can stand side by
    // side with different settings.
    return GameObject::Create("rules")->AddComponent<R>();
  }
  engine::Engine loop;
  // At the origin and at rest, so a member's position is also its offset from the source.
  Member source{{0, 0, 0}, {0, 0, 0}};
};

TEST_F(SteeringRulesTest, AlignmentAndCohesionCountOnlyTheMembersInTheirRing) {
  // Members at 0.5, 1.5 and 2.5 along x: with the rings' initial bounds [1, 2] only the one at 1.5
  // counts. The list holds the source as a mover's list does.
  Member near({0.5f, 0, 0}, {10, 0, 0});
  // The three velocities lie on different axes, so a member counted by mistake shows up on its own
  // axis: near on x, far on z.
  Member inRing({1.5f, 0, 0}, {0, 2, 0});
  Member far({2.5f, 0, 0}, {0, 0, 40});
  const std::vector<IBoid*> neighbours{&source, &near, &inRing, &far};
  struct Case {
    const char* what;
    SteeringRule* rule;
    std::vector<IBoid*> list;
    Vector3 start;
    Vector3 expected;
  };
  auto* alignment = Rule<Alignment>();
  auto* cohesion = Rule<Cohesion>();
  auto* scaledAlignment = Rule<Alignment>();
  scaledAlignment->alignmentScaler = 3;
  auto* scaledCohesion = Rule<Cohesion>();
  scaledCohesion->cohesionScaler = 2;
  auto* wideCohesion = Rule<Cohesion>();
  // With an inner bound of 0 the source, at distance 0, falls inside the ring as well. Skipping it
  // gives the centre (0.5 + 1.5) / 2 = 1; counting it would give 0.67.
  wideCohesion->cohesionMinDist = 0;
  wideCohesion->cohesionMaxDist = 2;
  // Exactly at the inner bound of 1, which still counts. With inRing the mean velocity is (0, 1,
  // 1) and the centre is (0.75, -0.5, 0).
  Member alsoInRing({0, -1, 0}, {0, 0, 2});
  // The expected value is the start plus what the rule adds: (1, 0, 0) and the velocity (0, 2, 0)
  // give (1, 2, 0).
  const std::vector<Case> cases{
      {"alignment adds the velocity of the one member in its ring", alignment, neighbours, {1, 0, 0}, {1, 2, 0}},
      {"alignment averages the members in its ring", alignment, {&source, &inRing, &alsoInRing}, {}, {0, 1, 1}},
      {"alignment weighs each velocity by its scaler", scaledAlignment, neighbours, {}, {0, 6, 0}},
      {"alignment with nobody in its ring changes nothing", alignment, {&source, &near, &far}, {1, 1, 1}, {1, 1, 1}},
      {"cohesion pulls toward the one member in its ring", cohesion, neighbours, {}, {1.5f, 0, 0}},
      {"cohesion pulls toward the centre of its ring's members", cohesion, {&inRing, &alsoInRing, &source}, {},
       {0.75f, -0.5f, 0}},
      {"cohesion weighs the pull by its scaler", scaledCohesion, neighbours, {}, {3, 0, 0}},
      {"an inner bound of 0 takes the near member in", wideCohesion, neighbours, {}, {1, 0, 0}},
      {"cohesion with nobody in its ring changes nothing", cohesion, {&source, &near, &far}, {1, 1, 1}, {1, 1, 1}},
      {"the source alone steers nothing", cohesion, {&source}, {2, 0, 0}, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 velocity = c.start;
    c.rule->Influence(source, velocity, c.list);
    ExpectNear(velocity, c.expected, c.what);
  }
}

TEST_F(SteeringRulesTest, SeparationPushesNeighboursApartByTheClearanceLeft) {
  auto* separation = Rule<Seperation>();
  // Radii 1 + 1 and the initial clearance 1: neighbours closer than 3.
  Member half({0.5f, 0, 0});
  Member two({0, 0, -2});
  Member three({3, 0, 0});
  // There is no direction to push in when both stand on one spot; the expected push is zero and
  // not the result of dividing by a distance of 0.
  Member same({0, 0, 0});
  EXPECT_TRUE(separation->IsInfluencial(source, half));
  EXPECT_TRUE(separation->IsInfluencial(source, two));
  EXPECT_FALSE(separation->IsInfluencial(source, three)) << "at 3 or more no neighbour";
  struct Case {
    const char* what;
    std::vector<IBoid*> list;
    Vector3 expected;
  };
  // The push is 3 minus the distance, directed from the member to the source: 3 - 0.5 = 2.5 along
  // -x, and 3 - 2 = 1 along +z.
  const std::vector<Case> cases{
      {"a member at 0.5 pushes by 2.5, away from it", {&source, &half}, {-2.5f, 0, 0}},
      {"a member at 2 pushes by 1", {&two, &source}, {0, 0, 1}},
      {"the pushes add up", {&half, &two}, {-2.5f, 0, 1}},
      {"a member on the same spot gives no push", {&same, &source}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A start other than zero shows that the pushes are added to the velocity and do not replace
    // it.
    Vector3 velocity{0, 1, 0};
    separation->Influence(source, velocity, c.list);
    ExpectNear(velocity, c.expected + Vector3(0, 1, 0), c.what);
  }
  // The scaler acts on the distance and not on the finished push, so halving it makes the push
  // stronger: 2 instead of 1.
  separation->seperationScaler = 0.5f;
  Vector3 velocity;
  separation->Influence(source, velocity, {&two});
  ExpectNear(velocity, {0, 0, 2}, "the distance kept counts by the scaler: 3 - 2 x 0.5");
}

}  // namespace
}  // namespace vyk::quillon
