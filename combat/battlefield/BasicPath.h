#pragma once
// BasicPath: an authored waypoint path of a battlefield tile. Between two waypoints the path is a
// cubic curve whose one-unit tangent handles point along each waypoint's forward direction; for
// even motion the path also keeps sample points exactly one unit apart (in its own local space),
// generated when the path is authored and only read at run time.
//
// Guarantees:
//   - Waypoint positions run from 0 to MaxPos (waypoints - 1, at least 0) and are clamped; a
//     position within 0.0001 of an integer is that waypoint exactly. Without waypoints, or with a
//     missing waypoint on the segment, a position evaluates to the path object's own position.
//   - A normalised t = i / n is sample i exactly; t = 1 is the last sample.
//   - Every loop ends: sample generation stops once the curve's end is within one unit of the
//     last sample (the authored rule would raise its limit for ever there); a step count of 0
//     or less (or not a number) for GetClosestPosFromPoint throws std::invalid_argument, and a
//     larger count than MAX_CLOSEST_STEPS (also infinity) is searched with MAX_CLOSEST_STEPS.
//
// The authoring operations (the component's menu entries in the editor) are plain calls:
//   UseChildrenAsWaypoints   the waypoints become the path object's direct children, in order;
//   GroundWaypoints          each waypoint drops onto what a ray from one unit above it, two
//                            units straight down, hits on the default raycast layers (no hit: it
//                            stays);
//   RenameChildrenAsIndex    each waypoint is named by its index ("0", "1", ...);
//   InverseOrientation       each waypoint but the last looks at the next one;
//   InversePathOrder         the list is reversed, each waypoint moves to the end of its parent's
//                            children in the new order and is named by its new index.
//
// Debug drawing (developer builds; Engine::DrawGizmos): every path with two waypoints or more
// (missing ones are dropped from the list first) draws its curve as straight pieces at each
// 1 / DebugDrawSampling of a waypoint position, and a sphere of radius 0.2 on each waypoint, in
// its tags' colour (white without) at alpha 0.2. Selected, it draws the curve again at full
// colour, and with DebugShowNormalizedPath a 3-unit vertical line on each sample (white to the
// path colour along the path with DebugShowNormalizePathDirection) and a sphere of radius 1 at
// DebugNormalizedSamplePosition percent. A sampling of 0 or less (or not a number) draws no
// curve; the pieces are capped at MAX_DRAW_PIECES.
//
// Main thread only.

#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "combat/replay/TagReference.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BasicPath : public engine::Component {
 public:
  static constexpr float WAYPOINT_SNAP = 0.0001f;
  // Curve points GetClosestPosFromPoint compares at most: far more than float positions along a
  // path of a few waypoints can tell apart, few enough to stay a short search.
  static constexpr float MAX_CLOSEST_STEPS = 1 << 20;
  static constexpr float MAX_DRAW_PIECES = 1 << 16;

  // The path's tags (an asset shared among paths), matched against a follower's preferred tags
  // by its tile; none matches nothing.
  std::shared_ptr<TagReference> Tags;
  float CachedPathLength = 0;
  std::vector<engine::Transform*> Waypoints;
  std::vector<engine::Vector3> CachedNormalizePath;
  // How the path is drawn while it is authored.
  float DebugDrawSampling = 20;
  bool DebugShowNormalizedPath = false;
  bool DebugShowNormalizePathDirection = false;
  float DebugNormalizedSamplePosition = 0;

  float MinPos() const { return 0; }
  float MaxPos() const;

  engine::Vector3 EvaluatePosition(float pPos) const;
  // The same point with the two waypoints of its segment; on a waypoint both are null, and with
  // a missing waypoint the point is zero and both are null.
  engine::Vector3 EvaluatePosition(float pPos, engine::Transform*& pFirst, engine::Transform*& pSecond) const;
  engine::Vector3 EvaluateNormalizedPosition(float pT, int pDirection = 1) const;
  float GetClosestNormalizedPosFromPoint(engine::Vector3 pPoint) const;
  float GetClosestPosFromPoint(engine::Vector3 pPoint, float pSteps) const;

  float GetPathLength() const { return CachedPathLength; }
  engine::Transform* GetStartWaypoint() const { return Waypoints.empty() ? nullptr : Waypoints.front(); }
  engine::Transform* GetEndWaypoint() const { return Waypoints.empty() ? nullptr : Waypoints.back(); }
  const std::shared_ptr<TagReference>& GetTags() const { return Tags; }
  void SetTags(std::shared_ptr<TagReference> pTags) { Tags = std::move(pTags); }

  void GenerateCacheData();
  // Outside play, a path that already has samples regenerates them when its waypoints no longer
  // give the cached length; returns whether it did. At run time samples are only read.
  bool GenerateCachedDataIfNeeded();
  void ClearCacheData();

  void UseChildrenAsWaypoints();
  void GroundWaypoints();
  void RenameChildrenAsIndex();
  void InverseOrientation();
  void InversePathOrder();

  // The authoring operations under their menu names, in menu order.
  struct AuthoringOperation {
    std::string_view name;
    void (BasicPath::*run)();
  };
  static const std::vector<AuthoringOperation>& AuthoringOperations();
  // Runs the operation of that menu name; false (and nothing done) for a name it does not have.
  bool RunAuthoringOperation(std::string_view pName);

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  // Drops missing waypoints; false when fewer than two are left (nothing is drawn then).
  bool PrepareDrawing();
  engine::Color DrawColor(bool pHighlighted) const;
  void DrawCurve(bool pHighlighted) const;
  engine::Vector3 Curve(size_t pA, size_t pB, float pT) const;
  engine::Vector3 OwnPosition() const;
  float WaypointLength() const;
};

}  // namespace vyk::quillon
