// Scattering objects in a volume and pushing them apart: repeatable per seed, and every
// separation ends.

#include <gtest/gtest.h>

#include <vector>

#include "combat/battlefield/PositionRandomizer.h"
#include "core/VykRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

// Groups of objects are scattered with a seeded generator and then checked for pairs that remain
// too close. The randomizer places the objects around its own position, then pushes close pairs
// apart in passes whose number is bounded, and reports how many it took. Equal seeds must give
// equal positions, and the generator's state afterwards shows that separating draws nothing from
// it.
class Scattering : public ::testing::Test {
 protected:
  PositionRandomizer* MakeRandomizer(Vector3 pVolume, float pRadius, float pPadding) {
    engine::GameObject* root = engine::GameObject::Create("Volume");
    // The volume is kept away from the origin, so positions that ignored its transform would be
    // noticed.
    root->transform()->SetPosition(Vector3(10, 0, 20));
    auto* randomizer = root->AddComponent<PositionRandomizer>();
    randomizer->Volume = pVolume;
    randomizer->ObjectRadius = pRadius;
    randomizer->ObjectPositionPadding = pPadding;
    return randomizer;
  }
  std::vector<engine::GameObject*> Objects(int pCount) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < pCount; ++i) objects.push_back(engine::GameObject::Create("Unit"));
    return objects;
  }
  static std::vector<Vector3> Positions(const std::vector<engine::GameObject*>& pObjects) {
    std::vector<Vector3> positions;
    for (auto* object : pObjects) positions.push_back(object->transform()->position());
    return positions;
  }
  static bool AnyTooClose(const std::vector<engine::GameObject*>& pObjects, float pRadius) {
    for (size_t i = 0; i < pObjects.size(); ++i) {
      for (size_t j = i + 1; j < pObjects.size(); ++j) {
        const float d = (pObjects[i]->transform()->position() - pObjects[j]->transform()->position()).sqrMagnitude();
        // Squared distances are compared, so a pair counts as too close below radius x sqrt(2):
        // about 1.41 for a radius of 1. With radius 0 the limit is 0 and no pair falls below it.
        if (d < 2 * pRadius * pRadius) return true;
      }
    }
    return false;
  }
  engine::Engine engine;
};

TEST_F(Scattering, OneSeedScattersOneWayAndNoPairStaysTooClose) {
  auto* randomizer = MakeRandomizer(Vector3(8, 0, 8), 1, 1);
  auto first = Objects(6);
  library::VykRandom a(42);
  randomizer->RandomlyPositionObjects(first, a);
  EXPECT_EQ(first[0]->transform()->position(), Vector3(10, 0, 20)) << "the first object lands on the centre";
  EXPECT_FALSE(AnyTooClose(first, 1));
  auto second = Objects(6);
  library::VykRandom b(42);
  randomizer->RandomlyPositionObjects(second, b);
  EXPECT_EQ(Positions(first), Positions(second));
  // Three draws per object, whatever the separation did.
  library::VykRandom reference(42);
  // Six objects with three draws each make 18. If the separation had drawn as well, the next
  // values of the two generators would differ.
  for (int i = 0; i < 18; ++i) reference.Range(0.0f, 1.0f);
  EXPECT_EQ(a.Next(), reference.Next());
}

TEST_F(Scattering, EverySeparationEnds) {
  struct Case {
    const char* name;
    Vector3 volume;
    float radius;
    float padding;
    bool separated;  // whether the objects end apart
  };
  // Whether five objects end apart depends on padding and radius. Padding of 0 or less leaves them
  // too close, while radius 0 counts as apart even for objects on the same point.
  const std::vector<Case> cases = {
      {"all on one point", Vector3(0, 0, 0), 1, 1, true},
      // Pushes along one line cannot always part five objects: the passes stop at their bound.
      {"flat volume, tiny padding", Vector3(0.1f, 0, 0), 1, 0.05f, false},
      {"flat volume", Vector3(0.1f, 0, 0.1f), 1, 1, true},
      {"padding 0", Vector3(0, 0, 0), 1, 0, false},
      {"negative padding", Vector3(1, 0, 1), 1, -1, false},
      {"radius 0", Vector3(0, 0, 0), 0, 1, true},
  };
  for (const Case& c : cases) {
    auto* randomizer = MakeRandomizer(c.volume, c.radius, c.padding);
    auto objects = Objects(5);
    // A fresh generator with the same seed makes each case repeatable and independent of the order
    // of the table.
    library::VykRandom random(7);
    randomizer->RandomlyPositionObjects(objects, random);
    EXPECT_LE(randomizer->LastSeparationPasses(), PositionRandomizer::MAX_SEPARATION_PASSES) << c.name;
    EXPECT_EQ(!AnyTooClose(objects, c.radius), c.separated) << c.name;
    if (c.separated) {
      // Cases that can be solved must also finish quickly, not merely stop when the bound is
      // reached.
      EXPECT_LT(randomizer->LastSeparationPasses(), 100) << c.name;
    }
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
