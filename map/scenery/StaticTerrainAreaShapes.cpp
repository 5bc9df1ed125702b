/*
 * Works out which unit cells of the map a piece of static terrain covers and stores them on its
 * object. ForEachCandidate walks the cells under the piece's total rectangle, and the rectangle
 * and polygon shapes each keep those that pass their own overlap test.
 * UpdateOverlappedTilesComponent copies the result into a StaticTerrainOverlappedTiles component.
 * World x and z serve as the two map axes throughout, with the ground at y = 0. The lists the
 * shapes fill are static, so a result must be copied before the next query of the same class.
 */
#include "map/scenery/StaticTerrainAreaShapes.h"

#include <cmath>
#include <typeinfo>

#include "core/GraphicsUtil.h"
#include "core/SceneObjectExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

// Scratch lists, one per class, reused by every call (main thread only).
std::vector<engine::Renderer*>& AuxiliarRendererList() {
  static std::vector<engine::Renderer*> list;
  return list;
}
// The upper edges are excluded so that neighbouring cells do not share a point: x = 3 belongs to
// the cell starting at 3 and not to the one starting at 2.
bool InRect(float pX, float pY, float pXMin, float pYMin, float pWidth, float pHeight) {
  return pXMin <= pX && pX < pXMin + pWidth && pYMin <= pY && pY < pYMin + pHeight;
}

// Whether a corner of pOther, carried into pRect's plane by pCarry (a point (X, 0, Z) to the
// point whose x and z are tested), lies in pRect; corners in the order (xMin, yMin), (xMax, yMin),
// (xMin, yMax), (xMax, yMax), the first inside answering. A corner test, half-open on both axes.
template <class Carry>
bool DoesTransformedRectCollide(const engine::Rect& pRect, Carry&& pCarry, const engine::Rect& pOther) {
  const engine::Vector2 corners[] = {{pOther.x, pOther.y},
                                     {pOther.x + pOther.width, pOther.y},
                                     {pOther.x, pOther.y + pOther.height},
                                     {pOther.x + pOther.width, pOther.y + pOther.height}};
  for (const engine::Vector2& corner : corners) {
    const engine::Vector3 carried = pCarry(engine::Vector3{corner.x, 0.0F, corner.y});
    if (InRect(carried.x, carried.z, pRect.x, pRect.y, pRect.width, pRect.height)) return true;
  }
  return false;
}

}  // namespace

// Shared by all instances of the class: GetOverlappedTiles returns a reference to it, and the next
// call on any instance clears what an earlier caller still refers to.
std::vector<library::Point2D> StaticTerrainRectAreaSpecifier::tileList;
std::vector<library::Point2D> StaticTerrainPolygonAreaSpecifier::tileList;

// The exact type comparison makes the static_cast valid; a null source or one of another type,
// even a derived one, changes nothing. The list itself is shared with the source, but a later
// update puts a new list in the holder, so it does not alter the other's cells.
void StaticTerrainOverlappedTiles::CopyFrom(const ICopyBehaviour* pSource) {
  if (pSource == nullptr || typeid(*pSource) != typeid(StaticTerrainOverlappedTiles)) return;
  overlappedTiles = static_cast<const StaticTerrainOverlappedTiles*>(pSource)->overlappedTiles;
}

void AbstractStaticTerrainAreaSpecifier::UpdateTotalBounds() {
  std::vector<engine::Renderer*>& renderers = AuxiliarRendererList();
  // The list still holds the renderers of the previous call, which would otherwise widen this
  // piece's bounds.
  renderers.clear();
  library::TransformExtensions::GetRenderersInChildren(transform(), renderers, library::RendererType::ParticleSystemRenderer,
                                                        false);
  cachedTotalBounds = GetTotalBounds(renderers);
}

engine::Bounds AbstractStaticTerrainAreaSpecifier::GetTotalBounds(const std::vector<engine::Renderer*>& pRenderers) {
  engine::Bounds total;
  bool first = true;
  for (const engine::Renderer* renderer : pRenderers) {
    if (renderer == nullptr) continue;
    // The first renderer replaces the default box instead of growing it, so the starting value
    // cannot affect the result: spans of 10 to 12 and 14 to 15 along x give 10 to 15. With no
    // renderers, or only null ones, the default box is returned.
    if (first) {
      total = renderer->bounds();
      first = false;
    } else {
      total.Encapsulate(renderer->bounds());
    }
  }
  return total;
}

// Drops the height and maps world z to the rectangle's y: centre (5, 2, 8) with extents (2, 1, 3)
// gives x 3, y 5, width 4 and height 6.
engine::Rect AbstractStaticTerrainAreaSpecifier::GetRectangle(const engine::Bounds& pBox) {
  const engine::Vector3 size = pBox.size();
  return {pBox.center.x - pBox.extents.x, pBox.center.z - pBox.extents.z, size.x, size.z};
}

template <class F>
void AbstractStaticTerrainAreaSpecifier::ForEachCandidate(F&& pVisit) const {
  const engine::Rect footprint = GetTotalRectangle();
  if (footprint.width <= 0.0F || footprint.height <= 0.0F) return;
  const auto xBegin = static_cast<int32_t>(std::floor(footprint.x));
  const auto xEnd = static_cast<int32_t>(std::ceil(footprint.x + footprint.width));
  const auto yBegin = static_cast<int32_t>(std::floor(footprint.y));
  const auto yEnd = static_cast<int32_t>(std::ceil(footprint.y + footprint.height));
  for (int32_t x = xBegin; x < xEnd; ++x) {
    for (int32_t y = yBegin; y < yEnd; ++y) pVisit(library::Point2D{x, y});
  }
}

void AbstractStaticTerrainAreaSpecifier::UpdateOverlappedTilesComponent(library::Point2D pMapSize) {
  // Taken by value because GetOverlappedTiles may return the class-wide scratch list; filtering
  // and moving then act on this copy alone.
  std::vector<library::Point2D> cells = GetOverlappedTiles();
  RemoveOutsideTiles(pMapSize, cells);
  auto* holder = GetComponent<StaticTerrainOverlappedTiles>();
  if (holder == nullptr) holder = gameObject()->AddComponent<StaticTerrainOverlappedTiles>();
  holder->overlappedTiles = std::make_shared<std::vector<library::Point2D>>(std::move(cells));
}

// Does the same without a map size, so cells with negative coordinates or beyond the map's edge
// stay in the list.
void AbstractStaticTerrainAreaSpecifier::UpdateOverlappedTilesComponent() {
  std::vector<library::Point2D> cells = GetOverlappedTiles();
  auto* holder = GetComponent<StaticTerrainOverlappedTiles>();
  if (holder == nullptr) holder = gameObject()->AddComponent<StaticTerrainOverlappedTiles>();
  holder->overlappedTiles = std::make_shared<std::vector<library::Point2D>>(std::move(cells));
}

void AbstractStaticTerrainAreaSpecifier::RemoveOutsideTiles(library::Point2D pMapSize, std::vector<library::Point2D>& pList) {
  std::erase_if(pList, [&](const library::Point2D& pCell) { return !IsTileInsideMap(pCell, pMapSize); });
}

// The size is an exclusive limit: on a 10 x 10 map, (9, 9) is inside and (10, 0) is not.
bool AbstractStaticTerrainAreaSpecifier::IsTileInsideMap(library::Point2D pPoint, library::Point2D pSize) {
  return pPoint.x >= 0 && pPoint.x < pSize.x && pPoint.y >= 0 && pPoint.y < pSize.y;
}

// The distance along the downward ray may be negative: from y = 3 it is 3, from y = -2 it is -2,
// and GetPoint reaches y = 0 in both cases. The result of Raycast is therefore not used as a
// condition.
engine::Vector3 AbstractStaticTerrainAreaSpecifier::GetPointProjectionOnGround(engine::Vector3 pPoint) {
  const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
  const engine::Ray down(pPoint, engine::Vector3::down());
  float enter = 0.0F;
  ground.Raycast(down, enter);  // signed: a point below the ground is lifted onto it
  return down.GetPoint(enter);
}

// Treats each point's y as local z and returns world x and z, so the outline of a rotated or
// tilted piece becomes its flat footprint. The order of the points is kept.
std::vector<engine::Vector2> AbstractStaticTerrainAreaSpecifier::GetTransformedPolygon(
    const std::vector<engine::Vector2>& pPoints) const {
  std::vector<engine::Vector2> world;
  world.reserve(pPoints.size());
  for (const engine::Vector2& point : pPoints) {
    const engine::Vector3 placed = GetPointProjectionOnGround(transform()->TransformPoint({point.x, 0.0F, point.y}));
    world.push_back({placed.x, placed.z});
  }
  return world;
}

const std::vector<library::Point2D>& StaticTerrainRectAreaSpecifier::GetOverlappedTiles() {
  tileList.clear();
  // The offset is the rectangle's centre in local space: offset (1, 0) with size (4, 2) gives a
  // lower corner of (-1, -1).
  const engine::Vector2 lower = offset - size * 0.5F;
  const engine::Rect local{lower.x, lower.y, size.x, size.y};
  const engine::Transform* own = transform();
  const auto toLocal = [own](engine::Vector3 pWorld) { return own->InverseTransformPoint(pWorld); };
  const auto toWorld = [own](engine::Vector3 pLocal) { return own->TransformPoint(pLocal); };
  ForEachCandidate([&](library::Point2D pCell) {
    const engine::Rect cell{static_cast<float>(pCell.x), static_cast<float>(pCell.y), 1.0F, 1.0F};
    // A corner of the cell in the local rectangle, or a corner of the rectangle in the cell.
    if (DoesTransformedRectCollide(local, toLocal, cell) || DoesTransformedRectCollide(cell, toWorld, local)) {
      tileList.push_back(pCell);
    }
  });
  return tileList;
}

const std::vector<library::Point2D>& StaticTerrainPolygonAreaSpecifier::GetOverlappedTiles() {
  std::vector<library::Point2D>& tiles = tileList;
  tiles.clear();
  // Fewer than three points enclose no area, so the piece covers no cells.
  if (!polygonPoints || polygonPoints->size() < 3) return tiles;
  // The outline is transformed once before the loop, since it is the same for every candidate
  // cell.
  const std::vector<engine::Vector2> polygon = GetTransformedPolygon(*polygonPoints);
  ForEachCandidate([&](library::Point2D pCell) {
    const engine::Rect cell{static_cast<float>(pCell.x), static_cast<float>(pCell.y), 1.0F, 1.0F};
    if (library::GraphicsUtil::DoesRectIntersectPolygon(cell, polygon)) tiles.push_back(pCell);
  });
  return tiles;
}

// Accepts only a source of exactly this class, which the cast relies on; otherwise the current
// points stay as they are.
void StaticTerrainPolygonAreaSpecifier::CopyFrom(const ICopyBehaviour* pSource) {
  if (pSource == nullptr || typeid(*pSource) != typeid(StaticTerrainPolygonAreaSpecifier)) return;
  polygonPoints = static_cast<const StaticTerrainPolygonAreaSpecifier*>(pSource)->polygonPoints;
}

// Covers no cells whatever its size. The list is a named object because the method returns a
// reference, which must outlive the call.
const std::vector<library::Point2D>& Scaffolding::GetOverlappedTiles() {
  empty.clear();
  return empty;
}

// Draws the cached bounds flattened to y = 0, so the outline shows the footprint on the ground. It
// shows the state of the last UpdateTotalBounds, and without VYK_DEBUG the body is empty.
void AbstractStaticTerrainAreaSpecifier::DrawTotalBounds() const {
#if defined(VYK_DEBUG)
  const engine::Vector3 size = cachedTotalBounds.size();
  engine::Gizmos::SetColor({0.0F, 0.0F, 1.0F, 1.0F});
  engine::Gizmos::DrawWireCube({cachedTotalBounds.center.x, 0.0F, cachedTotalBounds.center.z}, {size.x, 0.0F, size.z});
#endif
}

}  // namespace vyk::quillon::map
