/*
 * Turns an object's place and its size in cells into graph position ids, and tests and moves that
 * place. The static calls work on a copy of one shared list that OnEnable and OnDisable maintain.
 * Binding, snapping and recovering first settle graphTarget, then call UpdateGraphPositionDisplay,
 * which walks the graph from the footprint's corners and stores the ids that ColourToGraph later
 * paints. The cached ids describe the last refresh, so code that moves the object has to refresh
 * them afterwards, or set UpdateEveryFrame.
 */
#include "base/editor/BaseBuilderCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
constexpr float MAX_FLOAT = std::numeric_limits<float>::max();
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
float RoundHalfEven(float pValue) { return std::nearbyint(pValue); }
}  // namespace

std::vector<BaseBuilderCollider*>& BaseBuilderCollider::Registry() {
  static std::vector<BaseBuilderCollider*> instances;
  return instances;
}

void BaseBuilderCollider::OnEnable() {
  auto& instances = Registry();
  // The search keeps a collider from being listed twice, which would make the bulk calls visit it
  // twice.
  if (std::find(instances.begin(), instances.end(), this) == instances.end()) instances.push_back(this);
  BindToNearestGraph();
}

void BaseBuilderCollider::OnDisable() {
  auto& instances = Registry();
  // graphTarget is left as it is, so a collider enabled again stays with its earlier graph:
  // BindToNearestGraph returns at once while one is set.
  instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

void BaseBuilderCollider::Update() {
  if (UpdateEveryFrame) UpdateGraphPositionDisplay();
}

// Returns a copy of the list, so a callback may enable or disable colliders without upsetting the
// loop that called it. An empty filter accepts every entry.
std::vector<BaseBuilderCollider*> BaseBuilderCollider::GetInstances(const std::function<bool(BaseBuilderCollider*)>& pFilter) {
  std::vector<BaseBuilderCollider*> result;
  for (BaseBuilderCollider* collider : Registry()) {
    if (!pFilter || pFilter(collider)) result.push_back(collider);
  }
  return result;
}

void BaseBuilderCollider::SetupInstances() {
  for (BaseBuilderCollider* collider : GetInstances()) collider->BindToNearestGraph();
}

void BaseBuilderCollider::RunActionOnInstance(const std::function<void(BaseBuilderCollider*)>& pAction) {
  if (!pAction) return;
  for (BaseBuilderCollider* collider : GetInstances()) pAction(collider);
}

void BaseBuilderCollider::ColourAllInstancesToGraph(engine::Color pColour) {
  for (BaseBuilderCollider* collider : GetInstances()) collider->ColourToGraph(pColour);
}

void BaseBuilderCollider::ClearGraphTargets() {
  for (BaseBuilderCollider* collider : GetInstances()) {
    collider->graphTarget = nullptr;
    collider->UpdateGraphPositionDisplay();
  }
}

bool BaseBuilderCollider::TryGetPositionInformation(const engine::GameObject* pTarget, std::string& pGraphId) {
  const auto* collider = pTarget != nullptr ? pTarget->GetComponent<BaseBuilderCollider>() : nullptr;
  // On failure pGraphId keeps whatever the caller had in it.
  if (collider == nullptr || collider->graphTarget == nullptr) return false;
  pGraphId = collider->graphTarget->Id;
  return true;
}

void BaseBuilderCollider::BindToNearestGraph() {
  if (graphTarget != nullptr) return;
  // The search takes active graphs whose box contains the position; if there is none, the collider
  // stays unbound and a later call can try again.
  if (GraphMap* graph = GraphMap::GetClosestActiveInstance(transform()->position(), &GraphMap::Instances())) {
    graphTarget = graph;
    UpdateGraphPositionDisplay();
  }
}

// Replaces an existing binding, unlike BindToNearestGraph. Null unbinds, and the refresh then
// returns without touching the cached ids. Returns the collider itself so that calls can be
// chained.
BaseBuilderCollider* BaseBuilderCollider::SetGraph(GraphMap* pGraph) {
  graphTarget = pGraph;
  UpdateGraphPositionDisplay();
  return this;
}

void BaseBuilderCollider::SetDimensions(engine::Vector3 pDimensions) {
  Dimensions = pDimensions;
  // The corners are derived from the dimensions and are computed once, so a new size has to drop
  // them here. Writing the Dimensions field directly skips this step.
  cachedCornerPositions.reset();
}

engine::Vector3 BaseBuilderCollider::GetSnapOffset() const {
  if (graphTarget == nullptr || Dimensions.x < 1.0F || Dimensions.z < 1.0F) return engine::Vector3::zero();
  const engine::Vector3 c = graphTarget->CellSize;
  // Distance from the footprint's centre to the centre of its outermost cell on each axis. Five
  // cells of size 1 give 5 / 2 - 1 / 2 = 2, four give 1.5, and a single cell gives 0.
  return {RoundHalfEven(Dimensions.x) * c.x / 2.0F - c.x / 2.0F, 0.0F, RoundHalfEven(Dimensions.z) * c.z / 2.0F - c.z / 2.0F};
}

const std::array<engine::Vector3, 4>& BaseBuilderCollider::GetLocalCornerPositions() {
  if (!cachedCornerPositions) {
    const engine::Vector3 s = GetSnapOffset();
    cachedCornerPositions = std::array<engine::Vector3, 4>{
        engine::Vector3{s.x, 0.0F, s.z}, engine::Vector3{-s.x, 0.0F, s.z}, engine::Vector3{s.x, 0.0F, -s.z},
        engine::Vector3{-s.x, 0.0F, -s.z}};
  }
  return *cachedCornerPositions;
}

engine::Vector3 BaseBuilderCollider::GetSize() const {
  if (graphTarget == nullptr) return Dimensions;
  const engine::Vector3 c = graphTarget->CellSize;
  return {Dimensions.x * c.x, 1.0F, Dimensions.z * c.z};
}

void BaseBuilderCollider::UpdateGraphPositionDisplay() {
  if (graphTarget == nullptr) return;
  const engine::Vector3 position = transform()->position();
  const GraphMap::Node* nearest = nullptr;
  // The node found is not used; the call tells whether the graph has an active node at all.
  // Without one, the ids of the last refresh remain.
  if (!graphTarget->GetClosestNodeFromPoint(position, nearest, true, MAX_FLOAT)) return;
  cachedPositionIds.clear();
  const engine::Vector2 area{Dimensions.x, Dimensions.z};
  // The look-up compares squared distances, so this bound is one too. With cells of 1 x 1 x 1 it
  // is 0.2 * 1.73 = 0.35, which accepts a node up to about 0.59 away from the corner.
  const float bound = 0.2F * graphTarget->CellSize.magnitude();
  for (const engine::Vector3& corner : GetLocalCornerPositions()) {
    // This vector points from the centre out to the corner. Subtracting a tenth of it draws the
    // start slightly towards the centre, and its negation below sends the walk across the
    // footprint to the opposite corner.
    const engine::Vector3 inwards = corner.normalized();
    const engine::Vector3 start = position + corner - inwards * 0.1F;
    if (const auto* ids = graphTarget->GetPositionIds(start, area, inwards * -1.0F, bound)) {
      // The returned ids live in a buffer of the graph that the next walk overwrites, so they are
      // copied at once. The four walks cover the same cells, so an id can be listed up to four
      // times; painting it again changes nothing.
      cachedPositionIds.insert(cachedPositionIds.end(), ids->begin(), ids->end());
    }
  }
}

void BaseBuilderCollider::ColourToGraph(engine::Color pColor) {
  if (graphTarget == nullptr) return;
  // Changes the colours stored in the nodes. The overlay mesh shows them after the graph's
  // DrawColours.
  for (int32_t id : cachedPositionIds) graphTarget->ColourPosition(id, pColor);
}

bool BaseBuilderCollider::Intersects(const BaseBuilderCollider& pOther) const {
  return Intersects(pOther, transform()->position());
}

bool BaseBuilderCollider::Intersects(const BaseBuilderCollider& pOther, engine::Vector3 pTestPosition) const {
  const engine::Vector3 shrink{0.1F, 0.1F, 0.1F};
  // Two footprints of five unit cells have half sizes of 2.45 each, 4.9 together: centres 5 apart
  // do not overlap, centres 4 apart do.
  const engine::Vector3 halfA = (GetSize() - shrink) * 0.5F;
  const engine::Vector3 halfB = (pOther.GetSize() - shrink) * 0.5F;
  const engine::Vector3 centreB = pOther.transform()->position();
  return std::fabs(pTestPosition.x - centreB.x) <= halfA.x + halfB.x &&
         std::fabs(pTestPosition.y - centreB.y) <= halfA.y + halfB.y &&
         std::fabs(pTestPosition.z - centreB.z) <= halfA.z + halfB.z;
}

bool BaseBuilderCollider::DoesPositionColliderWithOthers(const std::vector<BaseBuilderCollider*>& pOthers,
                                                         engine::Vector3 pPosition) const {
  for (const BaseBuilderCollider* other : pOthers) {
    // Skipping itself lets a caller pass the full list of instances. Colliders on other graphs do
    // not count, so graphTarget must be set before this is asked.
    if (other == nullptr || other == this || other->graphTarget != graphTarget) continue;
    if (Intersects(*other, pPosition)) return true;
  }
  return false;
}

void BaseBuilderCollider::SnapToGrid() {
  if (graphTarget != nullptr && Dimensions.x >= 1.0F && Dimensions.z >= 1.0F) {
    const GraphMap::Node* node = nullptr;
    if (graphTarget->GetClosestNodeFromPoint(transform()->position(), node, true, MAX_FLOAT)) {
      GraphMap* graph = graphTarget;
      SetGraph(graph);
      // The nearest node becomes the centre of the +X+Z corner cell. With 5 x 5 unit cells and a
      // node at x = 10.5 the object goes to 8.5, and its footprint spans 6 to 11.
      transform()->SetPosition(graph->NodeWorldPosition(*node) - GetSnapOffset());
    }
  }
  // Runs after the move, because the ids depend on the new position.
  UpdateGraphPositionDisplay();
}

void BaseBuilderCollider::RecoverFromOutsideGrid() {
  const engine::Vector2 area{Dimensions.x, Dimensions.z};
  const std::vector<BaseBuilderCollider*> others = GetInstances();
  // A copy of the graph list, so the search does not depend on the live registry staying
  // unchanged.
  const std::vector<GraphMap*> graphs = GraphMap::Instances();
  for (GraphMap* graph : graphs) {
    if (!graph->gameObject()->activeInHierarchy()) continue;
    // Set before the search, since DoesPositionColliderWithOthers compares against the colliders
    // of this graph.
    graphTarget = graph;
    engine::Vector3 spot;
    int32_t index = 0;
    while (graph->GetValidSpot(area, spot, index)) {
      if (!DoesPositionColliderWithOthers(others, spot)) {
        transform()->SetPosition(spot);
        UpdateGraphPositionDisplay();
        return;
      }
      // GetValidSpot leaves the slot it found in index; without the step forward it would return
      // the same occupied spot forever.
      ++index;
    }
  }
  // No free spot anywhere: onto the first graph's grid, wherever that lands. A scene without a
  // graph leaves the object where it stands.
  if (!graphs.empty()) {
    graphTarget = graphs.front();
    SnapToGrid();
  }
  UpdateGraphPositionDisplay();
}

// --- developer drawing ------------------------------------------------------------------------------

void BaseBuilderCollider::OnDrawGizmos() {
  if (DebugDrawEnabled) DrawOverlaps();
}

void BaseBuilderCollider::OnDrawGizmosSelected() {
  // Drawn once: a collider that draws itself anyway is not drawn again when selected.
  if (!DebugDrawEnabled) DrawOverlaps();
}

void BaseBuilderCollider::DrawOverlaps() {
#if defined(VYK_DEBUG)
  const engine::Color before = engine::Gizmos::color();
  const engine::Vector3 position = transform()->position();
  bool overlaps = false;
  for (BaseBuilderCollider* other : GetInstances()) {
    if (other == this || other->graphTarget != graphTarget || !Intersects(*other)) continue;
    overlaps = true;
    other->DebugDraw(OVERLAP_COLOUR);
    // Set after the other footprint is drawn, because DebugDraw puts back the colour it found.
    engine::Gizmos::SetColor(MARK_COLOUR);
    engine::Gizmos::DrawLine(position, other->transform()->position());
  }
  DebugDraw(overlaps ? OVERLAP_COLOUR : FREE_COLOUR);
  engine::Gizmos::SetColor(before);
#endif
}

void BaseBuilderCollider::DebugDraw([[maybe_unused]] engine::Color pColor) {
#if defined(VYK_DEBUG)
  const engine::Color before = engine::Gizmos::color();
  const engine::Vector3 c = graphTarget != nullptr ? graphTarget->CellSize : engine::Vector3{1.0F, 1.0F, 1.0F};
  const engine::Vector3 position = transform()->position();
  // Centre of the -X-Z corner cell, from which the loops below count towards +X and +Z.
  const engine::Vector3 first = position - GetSnapOffset();
  const engine::Vector3 size{c.x, 4.0F * c.y, c.z};
  engine::Color fill = pColor;
  fill.a = 0.5F;
  for (int32_t i = 0; static_cast<float>(i) < Dimensions.x; ++i) {
    for (int32_t j = 0; static_cast<float>(j) < Dimensions.z; ++j) {
      const engine::Vector3 centre = first + engine::Vector3{static_cast<float>(i) * c.x, 0.0F, static_cast<float>(j) * c.z};
      engine::Gizmos::SetColor(pColor);
      engine::Gizmos::DrawWireCube(centre, size);
      engine::Gizmos::SetColor(fill);
      engine::Gizmos::DrawCube(centre, size);
    }
  }
  engine::Gizmos::SetColor(MARK_COLOUR);
  for (const engine::Vector3& corner : GetLocalCornerPositions()) engine::Gizmos::DrawSphere(position + corner, 0.1F);
  engine::Gizmos::SetColor(before);
#endif
}

}  // namespace vyk::quillon
