// Authored waypoint paths: curve points, one-unit samples, normalised points and closest points.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "combat/battlefield/BasicPath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

class Paths : public ::testing::Test {
 protected:
  // A path under an object at pOrigin, with waypoints at the given world points, each facing +z.
  BasicPath* MakePath(std::vector<Vector3> pPoints, Vector3 pOrigin = Vector3::zero()) {
    engine::GameObject* root = engine::GameObject::Create("Path");
    root->transform()->SetPosition(pOrigin);
    BasicPath* path = root->AddComponent<BasicPath>();
    for (const Vector3& point : pPoints) {
      engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
      waypoint->transform()->SetParent(root->transform(), false);
      waypoint->transform()->SetPosition(point);
      path->Waypoints.push_back(waypoint->transform());
    }
    return path;
  }
  engine::Engine engine;
};

void ExpectNear(Vector3 pActual, Vector3 pExpected, const char* pWhat) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-4) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-4) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-4) << pWhat;
}

TEST_F(Paths, CurvePointsAtWaypointPositions) {
  BasicPath* empty = MakePath({}, Vector3(4, 0, 4));
  ExpectNear(empty->EvaluatePosition(0.5f), Vector3(4, 0, 4), "no waypoints: the path's own position");
  BasicPath* single = MakePath({Vector3(1, 2, 3)});
  for (float pos : {-1.0f, 0.0f, 0.7f, 5.0f}) ExpectNear(single->EvaluatePosition(pos), Vector3(1, 2, 3), "one waypoint");

  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)});
  EXPECT_EQ(path->MaxPos(), 2.0f);
  // Handles one unit along +z: P0 0, P1 1, P2 9, P3 10; at t = 0.5: 0.375 + 3.375 + 1.25 = 5.
  ExpectNear(path->EvaluatePosition(0.5f), Vector3(0, 0, 5), "mid segment");
  // t = 0.25 on 10, 11, 19, 20 (python3): 11.84375.
  ExpectNear(path->EvaluatePosition(1.25f), Vector3(0, 0, 11.84375f), "second segment");
  ExpectNear(path->EvaluatePosition(1.00005f), Vector3(0, 0, 10), "within 0.0001 of a waypoint");
  ExpectNear(path->EvaluatePosition(7), Vector3(0, 0, 20), "clamped to the last waypoint");
  engine::Transform* first = nullptr;
  engine::Transform* second = nullptr;
  path->EvaluatePosition(1.5f, first, second);
  EXPECT_EQ(first, path->Waypoints[1]);
  EXPECT_EQ(second, path->Waypoints[2]);
  path->EvaluatePosition(1.0f, first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

TEST_F(Paths, SamplesAreOneUnitApartAndGenerationEnds) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    Vector3 origin;
  };
  const std::vector<Case> cases = {
      {"straight", {Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)}, Vector3::zero()},
      {"moved origin", {Vector3(5, 0, 5), Vector3(5, 0, 15)}, Vector3(5, 0, 5)},
      {"zigzag", {Vector3(0, 0, 0), Vector3(6, 0, 4), Vector3(0, 0, 8), Vector3(6, 0, 12)}, Vector3::zero()},
      {"short", {Vector3(0, 0, 0), Vector3(0, 0, 1.5f)}, Vector3::zero()},
      {"coincident", {Vector3(2, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, 2)}, Vector3::zero()},
  };
  for (const Case& c : cases) {
    BasicPath* path = MakePath(c.points, c.origin);
    path->GenerateCacheData();
    const auto& samples = path->CachedNormalizePath;
    ASSERT_FALSE(samples.empty()) << c.name;
    ExpectNear(path->transform()->TransformPoint(samples.front()), c.points.front(), c.name);
    for (size_t i = 1; i < samples.size(); ++i) {
      EXPECT_NEAR(Vector3::Distance(samples[i - 1], samples[i]), 1.0f, 1e-4) << c.name << " sample " << i;
    }
    if (path->CachedPathLength > 1) {
      EXPECT_LT(Vector3::Distance(path->transform()->TransformPoint(samples.back()), c.points.back()), 1.0f + 1e-4)
          << c.name << ": the samples reach the end";
    }
  }
}

TEST_F(Paths, NormalisedPointsAndClosestPoints) {
  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 4)}, Vector3(0, 0, 0));
  path->CachedNormalizePath = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3)};
  ExpectNear(path->EvaluateNormalizedPosition(0.5f), Vector3(0, 0, 2), "t = i / n is sample i");
  ExpectNear(path->EvaluateNormalizedPosition(0.625f), Vector3(0, 0, 2.5f), "between samples");
  ExpectNear(path->EvaluateNormalizedPosition(1.0f), Vector3(0, 0, 3), "t = 1 holds the last sample");
  ExpectNear(path->EvaluateNormalizedPosition(-3.0f), Vector3(0, 0, 0), "below 0: the first sample");
  EXPECT_EQ(path->GetClosestNormalizedPosFromPoint(Vector3(1, 0, 2.2f)), 0.5f);
  EXPECT_EQ(path->GetClosestNormalizedPosFromPoint(Vector3(0, 0, 1.5f)), 0.25f) << "a tie keeps the earlier sample";
  EXPECT_EQ(path->GetClosestPosFromPoint(Vector3(0, 0, 2), 4), 0.5f);
  EXPECT_EQ(path->GetClosestPosFromPoint(Vector3(0, 0, -5), 4), 0.0f);
  for (float steps : {0.0f, -1.0f, std::nanf("")}) {
    EXPECT_THROW(path->GetClosestPosFromPoint(Vector3::zero(), steps), std::invalid_argument) << steps;
  }
  BasicPath* unsampled = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10)});
  EXPECT_EQ(unsampled->GetClosestNormalizedPosFromPoint(Vector3(0, 0, 9)), 0.0f);
  ExpectNear(unsampled->EvaluateNormalizedPosition(1.0f), Vector3(0, 0, 10), "no samples: the curve at MaxPos x t");
}

}  // namespace
}  // namespace vyk::quillon::testing
