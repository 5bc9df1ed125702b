#pragma once
// BaseBuilderCollider: the footprint of whole cells of an object the layout editor places (a
// building, a slot, a prop) on a placement graph (GraphMap). It binds itself to the graph under
// it, keeps the position ids its footprint covers (for painting the overlay), tells whether it
// overlaps another placed object on the same graph, snaps its object to the grid and moves an
// object that lies off the grid to the first free spot.
//
// Guarantees:
//   - The footprint's centre is the collider's object position; a snapped object has the node
//     nearest the pointer at the centre of its +X+Z corner cell.
//   - The overlap test works on axis-aligned world boxes shrunk by 0.1 on each axis (touching
//     faces count), so footprints that share an edge never overlap.
//   - Every enabled collider is listed in enabling order; an enabled collider binds at once to
//     the closest active graph whose box holds it (a copy too: it keeps no binding of its original).
//   - GetSize uses the cell's size along each axis (x with CellSize.x, z with CellSize.z).
//   - Developer builds draw the footprint in the debug-shape pass when DebugDrawEnabled is set or
//     the object is selected: green alone, red with every footprint of its graph it overlaps
//     (each joined to it by a magenta line).
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/editor/GraphMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class BaseBuilderCollider final : public engine::Cloneable<BaseBuilderCollider> {
 public:
  BaseBuilderCollider() = default;
  // A copy takes the settings only: it binds to the graph under its own place when enabled and
  // computes its cells and corners afresh.
  BaseBuilderCollider(const BaseBuilderCollider& pOther)
      : engine::Cloneable<BaseBuilderCollider>(pOther),
        Dimensions(pOther.Dimensions),
        UpdateEveryFrame(pOther.UpdateEveryFrame),
        DebugDrawEnabled(pOther.DebugDrawEnabled) {}
  BaseBuilderCollider& operator=(const BaseBuilderCollider&) = delete;

  engine::Vector3 Dimensions{5.0F, 0.0F, 5.0F};
  bool UpdateEveryFrame = false;
  bool DebugDrawEnabled = false;

  GraphMap* GraphTarget() const { return graphTarget; }
  const std::vector<int32_t>& CachedPositionIds() const { return cachedPositionIds; }

  // --- every enabled collider ---
  static std::vector<BaseBuilderCollider*> GetInstances(const std::function<bool(BaseBuilderCollider*)>& pFilter = {});
  static void SetupInstances();
  static void RunActionOnInstance(const std::function<void(BaseBuilderCollider*)>& pAction);
  static void ColourAllInstancesToGraph(engine::Color pColour);
  static void ClearGraphTargets();
  // True, with the graph's Id, when the object itself carries a collider bound to a graph.
  static bool TryGetPositionInformation(const engine::GameObject* pTarget, std::string& pGraphId);

  void BindToNearestGraph();
  BaseBuilderCollider* SetGraph(GraphMap* pGraph);
  void UpdateGraphPositionDisplay();
  void ColourToGraph(engine::Color pColor);
  void SnapToGrid();
  void RecoverFromOutsideGrid();
  bool DoesPositionColliderWithOthers(const std::vector<BaseBuilderCollider*>& pOthers, engine::Vector3 pPosition) const;
  bool Intersects(const BaseBuilderCollider& pOther) const;
  bool Intersects(const BaseBuilderCollider& pOther, engine::Vector3 pTestPosition) const;
  engine::Vector3 GetSnapOffset() const;
  const std::array<engine::Vector3, 4>& GetLocalCornerPositions();
  engine::Vector3 GetSize() const;
  engine::Vector3 GetDimensions() const { return Dimensions; }
  // Editing the dimensions while the game runs drops the cached corners.
  void SetDimensions(engine::Vector3 pDimensions);
  // Developer builds: the footprint's cells as wire and half-transparent boxes of the colour
  // (cells of the bound graph, unit cells without one) and a magenta dot at each corner cell's
  // centre. Release builds draw nothing.
  void DebugDraw(engine::Color pColor);

  static constexpr engine::Color FREE_COLOUR{0.0F, 1.0F, 0.0F, 1.0F};
  static constexpr engine::Color OVERLAP_COLOUR{1.0F, 0.0F, 0.0F, 1.0F};
  static constexpr engine::Color MARK_COLOUR{1.0F, 0.0F, 1.0F, 1.0F};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  static std::vector<BaseBuilderCollider*>& Registry();
  // The overlaps on the collider's graph in red, joined to it, then itself.
  void DrawOverlaps();

  GraphMap* graphTarget = nullptr;
  std::vector<int32_t> cachedPositionIds;
  std::optional<std::array<engine::Vector3, 4>> cachedCornerPositions;
};

}  // namespace vyk::quillon
