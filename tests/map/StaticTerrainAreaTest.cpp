/*
 * Checks which map cells a scenery piece covers, using rectangle, polygon and scaffold specifiers
 * on small engine objects and comparing the returned cell lists, order included. The tests keep an
 * engine alive for their whole length and build most pieces through MakePiece, whose mesh bounds
 * limit the cells that can count. Polygon pieces hand back a list shared by the class, so the
 * tests also fix what one call does to the result of another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "map/scenery/StaticTerrainAreaShapes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

using library::Point2D;
using Cells = std::vector<Point2D>;

// An object whose mesh spans [pMin, pMax] on local x and z, with the specifier added after it.
template <class T>
T* MakePiece(float pMin, float pMax, engine::Vector3 pPosition = {}) {
  engine::GameObject* object = engine::GameObject::Create("piece");
  object->transform()->SetPosition(pPosition);
  auto* mesh = object->AddComponent<engine::MeshRenderer>();
  // Bounds takes a centre and a full size: a span of 0 to 3 gives centre 1.5 and size 3 on x and
  // z.
  mesh->localBounds = engine::Bounds({(pMin + pMax) * 0.5F, 0.0F, (pMin + pMax) * 0.5F}, {pMax - pMin, 1.0F, pMax - pMin});
  return object->AddComponent<T>();
}

TEST(StaticTerrainAreaTest, TheRectangleCoversCellsByCornersInVisitingOrder) {
  engine::Engine loop;
  struct Case {
    const char* name;
    float boundsMax;
    Cells cells;
  };
  // R spans [0, 2) on both axes; (0, 2), (2, 0), (2, 2) count because a corner of R meets their
  // lower-left corner, (1, 2) and (2, 1) do not.
  const Case cases[] = {
      {"bounds to 3", 3.0F, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 2}}},
      {"bounds to 2", 2.0F, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
  };
  for (const Case& c : cases) {
    auto* rect = MakePiece<StaticTerrainRectAreaSpecifier>(0.0F, c.boundsMax);
    // The offset is the rectangle's centre: (1, 1) with size (2, 2) spans 0 to 2 on a piece at the
    // origin.
    rect->offset = {1.0F, 1.0F};
    rect->size = {2.0F, 2.0F};
    // The comparison is order-sensitive: x is the outer loop and y the inner one. With the bounds
    // ending at 2, the cells that start at 2 drop out.
    EXPECT_EQ(c.cells, rect->GetOverlappedTiles()) << c.name;
  }
}

TEST(StaticTerrainAreaTest, NoRenderersOrTooFewPointsCoverNothing) {
  engine::Engine loop;
  auto* bare = engine::GameObject::Create("bare")->AddComponent<StaticTerrainRectAreaSpecifier>();
  EXPECT_EQ(engine::Vector3::zero(), bare->GetTotalBounds().center);
  EXPECT_EQ(engine::Vector3::zero(), bare->GetTotalBounds().extents);
  EXPECT_TRUE(bare->GetOverlappedTiles().empty());

  // Two points enclose no area, so the mesh bounds of 0 to 4 alone yield no cell.
  auto* line = MakePiece<StaticTerrainPolygonAreaSpecifier>(0.0F, 4.0F);
  *line->polygonPoints = {{0, 0}, {3, 3}};
  EXPECT_TRUE(line->GetOverlappedTiles().empty());
  auto* scaffold = MakePiece<Scaffolding>(0.0F, 4.0F);
  EXPECT_TRUE(scaffold->GetOverlappedTiles().empty());
}

TEST(StaticTerrainAreaTest, ThePolygonListIsSharedByTheClassAndTheMapDropsOutsideCells) {
  engine::Engine loop;
  auto* first = MakePiece<StaticTerrainPolygonAreaSpecifier>(-0.5F, 0.5F, {0.5F, 0.0F, 0.5F});
  auto* second = MakePiece<StaticTerrainPolygonAreaSpecifier>(-0.5F, 0.5F, {5.5F, 0.0F, 5.5F});
  const Cells& a = first->GetOverlappedTiles();
  const Cells& b = second->GetOverlappedTiles();
  // Both references name one list, so the second call has already replaced the first result. A
  // caller that needs a result beyond the next call must copy it.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ((Cells{{5, 5}}), b);

  // A 3 x 3 rectangle around the corner of the map.
  auto* corner = MakePiece<StaticTerrainRectAreaSpecifier>(-1.0F, 2.0F);
  // Centre 0.5 and size 3 span -1 to 2, so each axis has the cells -1, 0 and 1. Of these nine,
  // only the four without a negative coordinate survive the map size passed below.
  corner->offset = {0.5F, 0.5F};
  corner->size = {3.0F, 3.0F};
  corner->UpdateOverlappedTilesComponent({768, 768});
  auto* tiles = corner->GetComponent<StaticTerrainOverlappedTiles>();
  ASSERT_NE(nullptr, tiles);
  EXPECT_EQ((Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}), *tiles->overlappedTiles);
  corner->UpdateOverlappedTilesComponent();
  // The pointer from the first update sees the new list, so the component is refilled, not
  // replaced.
  EXPECT_EQ(9U, tiles->overlappedTiles->size()) << "the parameterless form drops nothing";
  EXPECT_EQ(Point2D(-1, -1), tiles->overlappedTiles->front());
}

TEST(StaticTerrainAreaTest, CopiesComeOnlyFromTheSameClass) {
  engine::Engine loop;
  auto* source = MakePiece<StaticTerrainPolygonAreaSpecifier>(0.0F, 1.0F);
  *source->polygonPoints = {{0, 0}, {0, 2}, {2, 2}};
  auto* target = MakePiece<StaticTerrainPolygonAreaSpecifier>(0.0F, 1.0F);
  auto* tiles = target->gameObject()->AddComponent<StaticTerrainOverlappedTiles>();
  tiles->overlappedTiles->push_back({7, 7});
  target->CopyFrom(tiles);
  // The target's points were never set here, so 4 is the count a new polygon starts with.
  EXPECT_EQ(4U, target->polygonPoints->size()) << "another class: nothing";
  tiles->CopyFrom(target);
  EXPECT_EQ(1U, tiles->overlappedTiles->size());
  target->CopyFrom(nullptr);
  target->CopyFrom(source);
  EXPECT_EQ(source->polygonPoints, target->polygonPoints) << "the array is shared";
}

}  // namespace
}  // namespace vyk::quillon::map
