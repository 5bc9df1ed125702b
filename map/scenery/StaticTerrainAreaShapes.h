#pragma once
// Static terrain area shapes: the authoring components on static terrain templates that compute
// the map cells a piece covers from its geometry, and the component that stores those cells.
// World x is cell x and world z cell y; cell (x, y) is x <= X < x + 1, y <= Z < y + 1.
//
// What holds:
//   - A specifier measures its object's renderers (mesh and skinned mesh renderers of active
//     objects not tagged "IgnoreSelectionShaders") once, when created, into cachedTotalBounds:
//     the union of their world boxes, the empty box at the origin when there are none.
//   - Candidate cells are those of the footprint's floor(min) .. ceil(max) range, x outer, y inner;
//     a zero footprint has none.
//   - The rectangle specifier covers a candidate when a corner of the cell lies in its local
//     rectangle (offset - size / 2, size), or a corner of that rectangle, carried to the world,
//     lies in the cell: a corner test, half-open on both axes.
//   - The polygon specifier (fewer than 3 points: nothing) covers a candidate when a cell corner
//     lies in its world polygon (dropped onto the ground) or a polygon point lies in the cell.
//   - Scaffolding covers nothing.
//   - The returned list belongs to the class and is valid until the next call on any object of
//     it. UpdateOverlappedTilesComponent copies the cells (optionally dropping those off the map)
//     into the object's StaticTerrainOverlappedTiles, adding one when missing.
//   - CopyFrom copies only from an object of exactly the same class (the cell array is shared).
//   - While a specifier's object is selected in a debug-shape pass (developer builds),
//     DrawTotalBounds outlines the cached footprint as a flat blue wire box on the ground.
//
// Main thread only.

#include <memory>
#include <vector>

#include "core/Point2D.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

class ICopyBehaviour {
 public:
  virtual ~ICopyBehaviour() = default;
  virtual void CopyFrom(const ICopyBehaviour* pSource) = 0;
};

namespace vyk::engine {
class Renderer;
}

namespace vyk::quillon::map {

class StaticTerrainOverlappedTiles final : public engine::Cloneable<StaticTerrainOverlappedTiles>, public ICopyBehaviour {
 public:
  void CopyFrom(const ICopyBehaviour* pSource) override;
  std::shared_ptr<std::vector<library::Point2D>> overlappedTiles = std::make_shared<std::vector<library::Point2D>>();
};

class AbstractStaticTerrainAreaSpecifier : public engine::Component {
 public:
  virtual const std::vector<library::Point2D>& GetOverlappedTiles() = 0;

  void UpdateTotalBounds();
  const engine::Bounds& GetTotalBounds() const { return cachedTotalBounds; }
  static engine::Bounds GetTotalBounds(const std::vector<engine::Renderer*>& pRenderers);
  static engine::Rect GetRectangle(const engine::Bounds& pBox);
  engine::Rect GetTotalRectangle() const { return GetRectangle(cachedTotalBounds); }
  void UpdateOverlappedTilesComponent(library::Point2D pMapSize);
  void UpdateOverlappedTilesComponent();
  static void RemoveOutsideTiles(library::Point2D pMapSize, std::vector<library::Point2D>& pList);
  static bool IsTileInsideMap(library::Point2D pPoint, library::Point2D pSize);
  void DrawTotalBounds() const;

  bool keepUpdatingOverlappedTiles = false;
  bool keepUpdatingTotalBounds = false;

 protected:
  void Awake() override { UpdateTotalBounds(); }
  void OnDrawGizmosSelected() override { DrawTotalBounds(); }
  // The candidate cells of the cached footprint, x outer, y inner.
  template <class F>
  void ForEachCandidate(F&& pVisit) const;
  // Each local 2D point (u, v) as the world point of (u, 0, v), dropped onto the ground.
  std::vector<engine::Vector2> GetTransformedPolygon(const std::vector<engine::Vector2>& pPoints) const;
  static engine::Vector3 GetPointProjectionOnGround(engine::Vector3 pPoint);

  engine::Bounds cachedTotalBounds;
};

class StaticTerrainRectAreaSpecifier final : public engine::Cloneable<StaticTerrainRectAreaSpecifier, AbstractStaticTerrainAreaSpecifier> {
 public:
  const std::vector<library::Point2D>& GetOverlappedTiles() override;
  engine::Vector2 offset;
  engine::Vector2 size{1.0F, 1.0F};

 private:
  // The class's one list, cleared and refilled by every call.
  static std::vector<library::Point2D> tileList;
};

class StaticTerrainPolygonAreaSpecifier final
    : public engine::Cloneable<StaticTerrainPolygonAreaSpecifier, AbstractStaticTerrainAreaSpecifier>,
      public ICopyBehaviour {
 public:
  const std::vector<library::Point2D>& GetOverlappedTiles() override;
  void CopyFrom(const ICopyBehaviour* pSource) override;
  std::shared_ptr<std::vector<engine::Vector2>> polygonPoints = std::make_shared<std::vector<engine::Vector2>>(
      std::vector<engine::Vector2>{{-0.5F, -0.5F}, {-0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, -0.5F}});

 private:
  // The class's one list, cleared and refilled by every call.
  static std::vector<library::Point2D> tileList;
};

class Scaffolding final : public engine::Cloneable<Scaffolding, AbstractStaticTerrainAreaSpecifier> {
 public:
  const std::vector<library::Point2D>& GetOverlappedTiles() override;
  std::vector<engine::Vector2> GetTransformedPolygon() const {
    return AbstractStaticTerrainAreaSpecifier::GetTransformedPolygon(polygonPoints);
  }
  engine::Ref<engine::GameObject> scaffoldTemplate;
  std::vector<engine::Vector2> polygonPoints{{-1.0F, -1.0F}, {-1.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, -1.0F}};

 private:
  std::vector<library::Point2D> empty;
};

}  // namespace vyk::quillon::map
