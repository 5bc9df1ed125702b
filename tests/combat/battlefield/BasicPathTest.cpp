// Authored waypoint paths: curve points, one-unit samples, normalised points and closest points.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

// The engine member is built before a test body runs and lasts until after it, so a test can call
// MakePath at any point. It returns a raw pointer to a component on an engine object, which tests
// do not delete.
class Paths : public ::testing::Test {
 protected:
  // A path under an object at pOrigin, with waypoints at the given world points, each facing +z.
  BasicPath* MakePath(std::vector<Vector3> pPoints, Vector3 pOrigin = Vector3::zero()) {
    engine::GameObject* root = engine::GameObject::Create("Path");
    root->transform()->SetPosition(pOrigin);
    BasicPath* path = root->AddComponent<BasicPath>();
    for (const Vector3& point : pPoints) {
      engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
      // Parenting comes before placing: the world position is set last, so the given point holds
      // whatever the parent's origin is. The other order would leave the waypoint offset by that
      // origin.
      waypoint->transform()->SetParent(root->transform(), false);
      waypoint->transform()->SetPosition(point);
      // The path follows this list, not its child objects. Here both have the same order, but a
      // test may change one without the other.
      path->Waypoints.push_back(waypoint->transform());
    }
    return path;
  }
  engine::Engine engine;
};

// Compares each axis on its own with a tolerance of 0.0001. The checks are non-fatal, so one call
// can report several wrong axes.
void ExpectNear(Vector3 pActual, Vector3 pExpected, const char* pWhat) {
  EXPECT_NEAR(pActual.x, pExpected.x, 1e-4) << pWhat;
  EXPECT_NEAR(pActual.y, pExpected.y, 1e-4) << pWhat;
  EXPECT_NEAR(pActual.z, pExpected.z, 1e-4) << pWhat;
}

TEST_F(Paths, CurvePointsAtWaypointPositions) {
  BasicPath* empty = MakePath({}, Vector3(4, 0, 4));
  ExpectNear(empty->EvaluatePosition(0.5f), Vector3(4, 0, 4), "no waypoints: the path's own position");
  BasicPath* single = MakePath({Vector3(1, 2, 3)});
  // With a single waypoint there is no segment to move along, so negative, fractional and too
  // large positions all give that waypoint.
  for (float pos : {-1.0f, 0.0f, 0.7f, 5.0f}) ExpectNear(single->EvaluatePosition(pos), Vector3(1, 2, 3), "one waypoint");

  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(0, 0, 20)});
  // Positions count segments, so three waypoints run from 0 to 2 and 1.25 means a quarter of the
  // way from the second waypoint to the third.
  EXPECT_EQ(path->MaxPos(), 2.0f);
  // Handles one unit along +z: P0 0, P1 1, P2 9, P3 10; at t = 0.5: 0.375 + 3.375 + 1.25 = 5.
  ExpectNear(path->EvaluatePosition(0.5f), Vector3(0, 0, 5), "mid segment");
  // t = 0.25 on 10, 11, 19, 20 (python3): 11.84375.
  ExpectNear(path->EvaluatePosition(1.25f), Vector3(0, 0, 11.84375f), "second segment");
  // The tolerance is tight enough to show the snap. The curve leaves a waypoint at three units per
  // position here, so 0.00005 further on would give z 10.00015, outside the 0.0001 that ExpectNear
  // allows.
  ExpectNear(path->EvaluatePosition(1.00005f), Vector3(0, 0, 10), "within 0.0001 of a waypoint");
  ExpectNear(path->EvaluatePosition(7), Vector3(0, 0, 20), "clamped to the last waypoint");
  engine::Transform* first = nullptr;
  engine::Transform* second = nullptr;
  path->EvaluatePosition(1.5f, first, second);
  EXPECT_EQ(first, path->Waypoints[1]);
  EXPECT_EQ(second, path->Waypoints[2]);
  // Both pointers still hold the waypoints of the previous call, so this shows that a position
  // exactly on a waypoint clears them instead of leaving them untouched.
  path->EvaluatePosition(1.0f, first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
}

// Generates samples for paths of different shapes and checks three rules: the first sample is on
// the first waypoint, neighbours are one unit apart, and the last is near the end. The coincident
// case has no length at all, so generation must still stop and leave at least one sample.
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
    // Samples are stored relative to the path's transform, so they are turned into world points
    // before being compared with waypoints. The moved origin case would fail without this.
    ExpectNear(path->transform()->TransformPoint(samples.front()), c.points.front(), c.name);
    for (size_t i = 1; i < samples.size(); ++i) {
      // The unit is the straight distance between neighbours, not the length along the curve,
      // which matters on the bends of the zigzag. Local points will do, since these paths are only
      // moved, not scaled.
      EXPECT_NEAR(Vector3::Distance(samples[i - 1], samples[i]), 1.0f, 1e-4) << c.name << " sample " << i;
    }
    // Only whole steps are stored, so the last sample may stop short of the end by less than one
    // unit. For the short case, samples at z 0 and 1 leave 0.5 of the 1.5 uncovered.
    if (path->CachedPathLength > 1) {
      EXPECT_LT(Vector3::Distance(path->transform()->TransformPoint(samples.back()), c.points.back()), 1.0f + 1e-4)
          << c.name << ": the samples reach the end";
    }
  }
}

TEST_F(Paths, NormalisedPointsAndClosestPoints) {
  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 4)}, Vector3(0, 0, 0));
  // Samples are written by hand, so the results below rest on four known points and not on
  // generation. With n = 4, t = 0.625 gives index 2.5, halfway between z 2 and z 3.
  path->CachedNormalizePath = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3)};
  ExpectNear(path->EvaluateNormalizedPosition(0.5f), Vector3(0, 0, 2), "t = i / n is sample i");
  ExpectNear(path->EvaluateNormalizedPosition(0.625f), Vector3(0, 0, 2.5f), "between samples");
  // Here t * n is 4, one past the last index, so the lookup has to stay on sample 3.
  ExpectNear(path->EvaluateNormalizedPosition(1.0f), Vector3(0, 0, 3), "t = 1 holds the last sample");
  ExpectNear(path->EvaluateNormalizedPosition(-3.0f), Vector3(0, 0, 0), "below 0: the first sample");
  // The nearest sample is z 2 at index 2, and 2 / 4 = 0.5. The result uses the same scale as
  // EvaluateNormalizedPosition, so it can be passed straight back to it.
  EXPECT_EQ(path->GetClosestNormalizedPosFromPoint(Vector3(1, 0, 2.2f)), 0.5f);
  EXPECT_EQ(path->GetClosestNormalizedPosFromPoint(Vector3(0, 0, 1.5f)), 0.25f) << "a tie keeps the earlier sample";
  // This search walks the curve itself and not the samples. The curve is symmetrical, so its
  // middle, position 0.5, lies at z 2.
  EXPECT_EQ(path->GetClosestPosFromPoint(Vector3(0, 0, 2), 4), 0.5f);
  EXPECT_EQ(path->GetClosestPosFromPoint(Vector3(0, 0, -5), 4), 0.0f);
  // NaN is listed apart from zero and the negative value because it fails every ordered
  // comparison, so a test for steps <= 0 alone would let it through.
  for (float steps : {0.0f, -1.0f, std::nanf("")}) {
    EXPECT_THROW(path->GetClosestPosFromPoint(Vector3::zero(), steps), std::invalid_argument) << steps;
  }
  // A step count past what floats can tell apart is bounded: it ends, and still finds the point.
  for (float steps : {1e12f, 1e30f, INFINITY}) {
    // Near 0.5 a float cannot hold a change as small as 1e-12, and an infinite count makes the
    // step zero, so a loop that adds the step to its position would never advance.
    EXPECT_NEAR(path->GetClosestPosFromPoint(Vector3(0, 0, 2), steps), 0.5f, 1e-5) << steps;
  }
  // GenerateCacheData is not called here, so there are no samples. The closest lookup falls back
  // to 0 even for a point near the far end, while evaluation still works from the waypoints.
  BasicPath* unsampled = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10)});
  EXPECT_EQ(unsampled->GetClosestNormalizedPosFromPoint(Vector3(0, 0, 9)), 0.0f);
  ExpectNear(unsampled->EvaluateNormalizedPosition(1.0f), Vector3(0, 0, 10), "no samples: the curve at MaxPos x t");
}

// Returns the names in sibling order, so one comparison checks both the naming and the order of
// the children.
std::vector<std::string> ChildNames(engine::Transform* pParent) {
  std::vector<std::string> names;
  for (int i = 0; i < pParent->childCount(); ++i) names.push_back(pParent->GetChild(i)->gameObject()->name());
  return names;
}

// Each operation is run by its menu name.
TEST_F(Paths, AuthoringOperationsRebuildTheWaypointList) {
  // The heights matter for the grounding step further down: the first waypoint is too high to find
  // the floor, the other two are close enough. The operations build on each other, so their order
  // here cannot be changed freely.
  BasicPath* path = MakePath({Vector3(0, 5, 0), Vector3(0, 0.5f, 10), Vector3(10, 0.5f, 10)});
  EXPECT_EQ(BasicPath::AuthoringOperations().size(), 5U);
  EXPECT_FALSE(path->RunAuthoringOperation("Inverse Path Order")) << "names are matched exactly";
  engine::Transform* root = path->transform();
  // A copy, because the list is overwritten below and the original transforms are needed to check
  // identity and order.
  std::vector<engine::Transform*> children = path->Waypoints;
  // A waypoint added under the path is not a waypoint until the children are taken.
  engine::GameObject* extra = engine::GameObject::Create("Extra");
  extra->transform()->SetParent(root, false);
  extra->transform()->SetPosition(Vector3(20, 0.5f, 10));
  // Cutting the list down to its last entry shows that the operation replaces it with all children
  // in sibling order, and does not merely append the new one.
  path->Waypoints = {children[2]};
  ASSERT_TRUE(path->RunAuthoringOperation("Use Children as Waypoints"));
  ASSERT_EQ(path->Waypoints.size(), 4u);
  EXPECT_EQ(path->Waypoints[0], children[0]);
  EXPECT_EQ(path->Waypoints[3], extra->transform());

  ASSERT_TRUE(path->RunAuthoringOperation("Rename Children as Index"));
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"0", "1", "2", "3"}));

  // Ground: a floor at y 0 is within two units below the waypoints half a unit up, not below the
  // one five units up, which stays where it is.
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  auto* box = floor->AddComponent<engine::BoxShapeCollider>();
  // Centre -0.5 with height 1 puts the top face at y 0.
  box->center = Vector3(0, -0.5f, 0);
  box->size = Vector3(100, 1, 100);
  ASSERT_TRUE(path->RunAuthoringOperation("Ground Waypoints"));
  ExpectNear(path->Waypoints[0]->position(), Vector3(0, 5, 0), "no hit: the waypoint stays");
  ExpectNear(path->Waypoints[1]->position(), Vector3(0, 0, 10), "grounded");
  ExpectNear(path->Waypoints[3]->position(), Vector3(20, 0, 10), "grounded");

  // Grounding has put waypoints 1 to 3 at the same height along x, so the direction to the next
  // one is exactly +x. The last has no next waypoint and keeps the +z it was created with.
  ASSERT_TRUE(path->RunAuthoringOperation("Inverse orientation"));
  ExpectNear(path->Waypoints[1]->rotation() * Vector3::forward(), Vector3(1, 0, 0), "looks at the next waypoint");
  ExpectNear(path->Waypoints[2]->rotation() * Vector3::forward(), Vector3(1, 0, 0), "looks at the next waypoint");
  ExpectNear(path->Waypoints[3]->rotation() * Vector3::forward(), Vector3::forward(), "the last keeps its turn");

  // Reverses the list and the sibling order together and then numbers the children again. Without
  // the new numbering the names would read 3, 2, 1, 0.
  ASSERT_TRUE(path->RunAuthoringOperation("Inverse path order"));
  EXPECT_EQ(path->Waypoints.front(), extra->transform());
  EXPECT_EQ(path->Waypoints.back(), children[0]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(root->GetChild(i), path->Waypoints[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(extra->name(), "0");
}

TEST_F(Paths, TagsAndCachedDataAtRunTime) {
  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10)});
  auto tags = std::make_shared<TagReference>(std::vector<std::string>{"Main", "Left"});
  path->SetTags(tags);
  EXPECT_EQ(path->GetTags(), tags);
  path->GenerateCacheData();
  // Taken by value, so it keeps the old size for comparison even if the path were to rebuild its
  // samples.
  const auto samples = path->CachedNormalizePath;
  // The path is now 30 long, so a rebuild would show up as a changed length and more samples.
  path->Waypoints[1]->SetPosition(Vector3(0, 0, 30));
  // At run time the samples are only read, even when they no longer fit the waypoints.
  EXPECT_FALSE(path->GenerateCachedDataIfNeeded());
  EXPECT_EQ(path->CachedPathLength, 10.0f);
  EXPECT_EQ(path->CachedNormalizePath.size(), samples.size());
}

TEST(TagReferenceTest, CountsEveryGivenTagItHoldsAndIndexesItsTagsInOrder) {
  TagReference tags;
  EXPECT_EQ(tags.Count(), 0);
  EXPECT_EQ(tags.DebugColor, engine::Color::white());
  EXPECT_EQ(tags.GetMatchCount({"Main"}), 0);
  // Main is held twice on purpose. Asking for Main still gives 1, because the count runs over the
  // given tags; Left, Main, Left gives 3, because a repeated given tag counts each time. Matching
  // is case-sensitive.
  tags.Tags = {"Main", "Left", "Main"};
  struct Case {
    std::vector<std::string> given;
    int32_t matches;
  };
  for (const Case& test : {Case{{}, 0}, Case{{"Main"}, 1}, Case{{"Left", "Right"}, 1}, Case{{"Left", "Main", "Left"}, 3},
                           Case{{"main"}, 0}}) {
    EXPECT_EQ(tags.GetMatchCount(test.given), test.matches) << ::testing::PrintToString(test.given);
  }
  EXPECT_EQ(tags.Count(), 3);
  EXPECT_EQ(tags[1], "Left");
  // Indexing returns a reference into Tags, so the assignment changes the stored list. Valid
  // indexes are 0 to 2 here, and 3 throws.
  tags[1] = "Right";
  EXPECT_EQ(tags.Tags[1], "Right");
  EXPECT_THROW(tags[3], std::out_of_range);
}

// A path scores the number of requested tags it holds, and every path with the highest score is
// returned, provided that score is above zero. For Main and Flank the flank path scores 2 and the
// shared ones 1, so only flank remains.
TEST_F(Paths, ATileMatchesPathsThroughTheirSharedTagReferences) {
  engine::GameObject* tileObject = engine::GameObject::Create("Tile");
  auto* tile = tileObject->AddComponent<BattlefieldEnvironmentTile>();
  auto shared = std::make_shared<TagReference>(std::vector<std::string>{"Main"});
  BasicPath* first = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10)});
  BasicPath* second = MakePath({Vector3(1, 0, 0), Vector3(1, 0, 10)});
  BasicPath* untagged = MakePath({Vector3(2, 0, 0), Vector3(2, 0, 10)});
  BasicPath* flank = MakePath({Vector3(3, 0, 0), Vector3(3, 0, 10)});
  first->SetTags(shared);
  second->SetTags(shared);
  flank->SetTags(std::make_shared<TagReference>(std::vector<std::string>{"Main", "Flank"}));
  for (BasicPath* path : {first, second, untagged, flank}) tile->WeightedPaths.push_back({1, path});
  const auto paths = [&](const std::vector<std::string>& pTags) {
    std::vector<BasicPath*> found;
    for (const auto& entry : tile->GetBestMatchingPaths(pTags)) found.push_back(entry.path);
    return found;
  };
  EXPECT_EQ(paths({"Main"}), (std::vector<BasicPath*>{first, second, flank}));
  EXPECT_EQ(paths({"Main", "Flank"}), (std::vector<BasicPath*>{flank}));
  EXPECT_TRUE(paths({"Rear"}).empty()) << "a path without tags or sharing none is never picked";
  // One asset edited: every path referring to it follows.
  shared->Tags.push_back("Flank");
  EXPECT_EQ(paths({"Main", "Flank"}), (std::vector<BasicPath*>{first, second, flank}));
}

#if defined(VYK_DEBUG)
// What an authored path draws in a debug-shape pass, unselected and selected.
TEST_F(Paths, DebugDrawingShowsTheCurveWaypointsAndWhenSelectedItsSamples) {
  using engine::GizmoShape;
  BasicPath* path = MakePath({Vector3(0, 0, 0), Vector3(0, 0, 10)});
  auto tags = std::make_shared<TagReference>();
  tags->DebugColor = engine::Color{0, 1, 0, 1};
  path->SetTags(tags);
  // Two pieces per waypoint position means steps of 0.5, so this single segment is drawn as 0 to
  // 0.5 and 0.5 to 1.
  path->DebugDrawSampling = 2;
  path->GenerateCacheData();
  const size_t samples = path->CachedNormalizePath.size();
  ASSERT_GE(samples, 2U);
  // The null goes in after the samples were generated, so they come from the two real waypoints.
  // Drawing has to remove it before it follows any pointer.
  path->Waypoints.insert(path->Waypoints.begin() + 1, nullptr);

  engine.DrawGizmos();
  std::vector<GizmoShape> shapes = engine::Gizmos::LastPass();
  EXPECT_EQ(path->Waypoints.size(), 2U) << "the missing waypoint is dropped";
  ASSERT_EQ(shapes.size(), 4U) << "two pieces at every half waypoint position and two waypoint spheres";
  ExpectNear(shapes[0].a, Vector3(0, 0, 0), "first piece");
  ExpectNear(shapes[0].b, Vector3(0, 0, 5), "first piece");
  ExpectNear(shapes[1].b, Vector3(0, 0, 10), "second piece");
  EXPECT_EQ(shapes[2].kind, GizmoShape::Kind::WireSphere);
  EXPECT_FLOAT_EQ(shapes[2].radius, 0.2f);
  for (const auto& shape : shapes) EXPECT_EQ(shape.color, (engine::Color{0, 1, 0, 0.2f})) << "faint tag colour";

  path->DebugShowNormalizedPath = true;
  path->DebugShowNormalizePathDirection = true;
  path->DebugNormalizedSamplePosition = 50;
  engine.DrawGizmos({path->gameObject()});
  shapes = engine::Gizmos::LastPass();
  // The selected pass keeps the faint shapes at 0 to 3, repeats them at full colour at 4 to 7,
  // then adds one line per sample from index 8 and the marker last. The indexes below depend on
  // this order.
  ASSERT_EQ(shapes.size(), 4U + 4U + samples + 1U);
  EXPECT_EQ(shapes[4].color, (engine::Color{0, 1, 0, 1})) << "selected: drawn again at full colour";
  const GizmoShape& firstSample = shapes[8];
  const GizmoShape& lastSample = shapes[8 + samples - 1];
  ExpectNear(firstSample.b - firstSample.a, Vector3(0, 3, 0), "a vertical line 3 high");
  EXPECT_EQ(firstSample.color, engine::Color::white()) << "white at the start";
  EXPECT_EQ(lastSample.color, (engine::Color{0, 1, 0, 1})) << "the path colour at the end";
  const GizmoShape& marker = shapes.back();
  EXPECT_EQ(marker.kind, GizmoShape::Kind::WireSphere);
  EXPECT_FLOAT_EQ(marker.radius, 1.0f);
  ExpectNear(marker.a, path->EvaluateNormalizedPosition(0.5f, 1), "the marker at 50 percent");

  // Bad sampling draws no curve but still the waypoints; one waypoint draws nothing.
  for (float sampling : {0.0f, -3.0f, std::nanf("")}) {
    path->DebugDrawSampling = sampling;
    // Nothing is selected in this pass, so the sample lines and the marker stay out although their
    // flags are still set. Only the two faint waypoint spheres remain.
    engine.DrawGizmos();
    EXPECT_EQ(engine::Gizmos::LastPass().size(), 2U) << sampling;
  }
  // One waypoint is left, and the path is drawn selected with the sample flags on, so the empty
  // result covers the samples and the marker as well.
  path->Waypoints.pop_back();
  engine.DrawGizmos({path->gameObject()});
  EXPECT_TRUE(engine::Gizmos::LastPass().empty());
}
#endif

}  // namespace
}  // namespace vyk::quillon::testing
