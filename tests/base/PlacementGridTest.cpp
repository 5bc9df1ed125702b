// The layout editor's placement grid and footprints on small hand-built grounds: which cells get
// nodes, which nodes link, the area walk, the free-spot scan, the snap offset and the overlap test.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/editor/BaseBuilderCollider.h"
#include "base/editor/GraphMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {
namespace {

// Builds box colliders as ground, lays a GraphMap over them and checks the resulting nodes, ids
// and footprints against numbers worked out by hand. The ground comes first, then the graph, then
// the footprints, because the graph probes the ground when it is generated and a footprint binds
// to the graph under it when it is enabled. Ids run along z first: id = column * Height + row, so
// the next row is 1 away and the next column is Height away. Copies made with Instantiate and the
// debug shapes are checked on the same kind of scene.
constexpr int GROUND = 9;

class PlacementGrid : public ::testing::Test {
 protected:
  void SetUp() override { engine::LayerMask::SetLayerName(GROUND, "Ground"); }
  void TearDown() override { engine::LayerMask::SetLayerName(GROUND, ""); }

  // A flat ground of the given size whose top face is y = 0, from the origin along +X and +Z.
  engine::GameObject* Ground(float pSizeX, float pSizeZ, float pTop = 0.0f) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(GROUND);
    // The box is 1 high, so its centre sits half a unit below the top: a top of 0.5 gives a centre
    // at y 0. Half the size along x and z makes the box start at the origin.
    ground->transform()->SetPosition({pSizeX / 2.0f, pTop - 0.5f, pSizeZ / 2.0f});
    ground->AddComponent<engine::BoxShapeCollider>()->size = {pSizeX, 1.0f, pSizeZ};
    return ground;
  }
  GraphMap* Graph(engine::Vector3 pArea, engine::Vector3 pCell = {1, 1, 1}, float pThreshold = 0.0f) {
    engine::GameObject* object = engine::GameObject::Create("Graph");
    // The graph's box hangs down from its object: at y 1 with a height of 2 it reaches from y 1 to
    // -1, centred on a ground top of 0.
    object->transform()->SetPosition({0, 1, 0});
    auto* graph = object->AddComponent<GraphMap>();
    graph->Area = pArea;
    graph->CellSize = pCell;
    graph->GroundLayerMask = 1 << GROUND;
    graph->ConnectionAngleThreshold = pThreshold;
    graph->GenerateGraph();
    return graph;
  }
  engine::Engine engine;
};

TEST_F(PlacementGrid, NodesStandOnlyWhereTheGroundIs) {
  Ground(3, 2);
  GraphMap* graph = Graph({4, 2, 3});
  // Columns over x 0..3 (the fourth lies off the ground), rows over z 0..2 (the third too).
  EXPECT_EQ(graph->Width(), 4);
  EXPECT_EQ(graph->Height(), 3);
  // Three columns of two rows have ground, 3 * 2 = 6 of the 12 slots. The other slots keep their
  // ids but answer null.
  EXPECT_EQ(graph->ActiveNodeInstances.size(), 6u);
  const GraphMap::Node* corner = graph->TryGetNodeInstance(0);
  ASSERT_NE(corner, nullptr);
  EXPECT_FLOAT_EQ(graph->NodeWorldPosition(*corner).x, 0.5f);
  EXPECT_FLOAT_EQ(graph->NodeWorldPosition(*corner).y, 0.0f) << "the node stands on the probed ground";
  EXPECT_EQ(graph->TryGetNodeInstance(2), nullptr) << "row 2 of column 0 has no ground";
  // Cells as deep as the box or deeper: no row at all; narrower than a cell: still column 0.
  EXPECT_TRUE(Graph({3, 2, 1}, {1, 1, 1})->ActiveNodeInstances.empty());
  EXPECT_EQ(Graph({0.6f, 2, 2}, {1, 1, 1})->ActiveNodeInstances.size(), 2u);
  EXPECT_TRUE(Graph({0.5f, 2, 2}, {1, 1, 1})->ActiveNodeInstances.empty()) << "half a cell rounds to no column";
}

TEST_F(PlacementGrid, OnlyLevelNeighboursLink) {
  Ground(2, 1);
  // A step: the second column's ground is 0.5 higher.
  engine::GameObject* step = Ground(1, 1, 0.5f);
  // Ground built the step over x 0..1. This moves it to x 1..2, on top of the flat ground, where a
  // centre at y 0 keeps its top at 0.5.
  step->transform()->SetPosition({1.5f, 0.0f, 0.5f});
  // The depth of 1.5 gives two rows, of which only the first has ground. A depth of 1 with cells
  // of 1 would give no row at all.
  GraphMap* flat = Graph({2, 2, 1.5f}, {1, 1, 1}, 0.0f);
  ASSERT_EQ(flat->ActiveNodeInstances.size(), 2u);
  EXPECT_TRUE(flat->TryGetNodeInstance(0)->connections.empty()) << "threshold 0: only equal heights link";
  GraphMap* tolerant = Graph({2, 2, 1.5f}, {1, 1, 1}, 0.6f);
  // With Height 2 the second column starts at id 2. The 0.5 step stays within the threshold of
  // 0.6.
  EXPECT_EQ(tolerant->TryGetNodeInstance(0)->connections, std::vector<int32_t>{2}) << "the next column: id + Height";
}

TEST_F(PlacementGrid, TheAreaWalkGoesColumnByColumn) {
  Ground(4, 4);
  GraphMap* graph = Graph({4, 2, 4});
  // Height is 4: the walk takes three rows of column 0 (0, 1, 2), then the same rows 4 further on
  // (4, 5, 6). Negative directions mirror this from 15. Both results are copied into vectors of
  // their own, so later walks cannot change them.
  const std::vector<int32_t> forward = graph->GetPositionIds(0, {2, 3}, {1, 0, 1});
  EXPECT_EQ(forward, (std::vector<int32_t>{0, 1, 2, 4, 5, 6}));
  const std::vector<int32_t> backward = graph->GetPositionIds(15, {2, 3}, {-1, 0, -1});
  EXPECT_EQ(backward, (std::vector<int32_t>{15, 14, 13, 11, 10, 9}));
  EXPECT_EQ(graph->GetPositionIds(0, {3, 3}, {1, 0, 0}), (std::vector<int32_t>{0, 4, 8})) << "no z: one id per column";
  // Id 4 is the next number after 3 but belongs to row 0 of the next column, so the walk stops
  // there and an area of two rows yields a single id.
  EXPECT_EQ(graph->GetPositionIds(3, {1, 2}, {1, 0, 1}), (std::vector<int32_t>{3})) << "the last row links to no next row";
  // The result is the graph's own list: the next walk refills it.
  const std::vector<int32_t>& held = graph->GetPositionIds(0, {1, 1}, {1, 0, 1});
  graph->GetPositionIds(5, {1, 1}, {1, 0, 1});
  EXPECT_EQ(held, std::vector<int32_t>{5});
}

TEST_F(PlacementGrid, TheSpotScanStartsAtTheGivenSlot) {
  Ground(4, 4);
  GraphMap* graph = Graph({4, 2, 4});
  engine::Vector3 spot;
  int32_t index = 5;
  ASSERT_TRUE(graph->GetValidSpot({2, 2}, spot, index));
  EXPECT_EQ(index, 5);
  // Slot 5 is column 1, row 1, with its node at 1.5, 1.5. For a 2 x 2 footprint the spot lies one
  // cell further along both axes, at 2.5, 2.5.
  EXPECT_FLOAT_EQ(spot.x, 2.5f);
  EXPECT_FLOAT_EQ(spot.z, 2.5f);
  index = 15;
  // A 2 x 2 would fit at earlier slots, so the miss also shows that the scan does not wrap round
  // to them.
  EXPECT_FALSE(graph->GetValidSpot({2, 2}, spot, index)) << "no 2 x 2 fits from the far corner";
  EXPECT_EQ(index, 15) << "not written on a miss";
}

TEST_F(PlacementGrid, FootprintsSnapAndOverlapByTheirShrunkBoxes) {
  Ground(8, 8);
  GraphMap* graph = Graph({8, 2, 8});
  engine::GameObject* a = engine::GameObject::Create("A");
  // Placed before the collider is added, because adding it enables it and binds it to the graph at
  // that position.
  a->transform()->SetPosition({2, 0, 2});
  auto* first = a->AddComponent<BaseBuilderCollider>();
  first->SetDimensions({2, 0, 2});
  engine::GameObject* b = engine::GameObject::Create("B");
  b->transform()->SetPosition({4, 0, 2});
  auto* second = b->AddComponent<BaseBuilderCollider>();
  second->SetDimensions({2, 0, 2});
  ASSERT_EQ(first->GraphTarget(), graph) << "bound to the graph under it when enabled";
  EXPECT_FALSE(first->Intersects(*second)) << "sharing an edge";
  // The centres may come as close as about 1.9 before the shrunk boxes overlap, not the full 2: 4
  // - 2.09 = 1.91 is clear, 4 - 2.11 = 1.89 is not. The position passed in replaces the first
  // footprint's own for the test; the object stays at x 2.
  EXPECT_FALSE(first->Intersects(*second, {2.09f, 0, 2}));
  EXPECT_TRUE(first->Intersects(*second, {2.11f, 0, 2}));
  EXPECT_TRUE(first->DoesPositionColliderWithOthers(BaseBuilderCollider::GetInstances(), {2.5f, 0, 2}));

  // Sizes use the cell's own size along each axis.
  engine::GameObject* c = engine::GameObject::Create("C");
  auto* wide = c->AddComponent<BaseBuilderCollider>();
  wide->SetDimensions({3, 0, 1});
  // Cells of 2 along x and 3 along z make a mix-up of the axes visible: 3 cells by 1 must come out
  // as 6 by 3 units.
  GraphMap* coarse = Graph({8, 2, 8}, {2, 1, 3});
  wide->SetGraph(coarse);
  const engine::Vector3 offset = wide->GetSnapOffset();
  EXPECT_FLOAT_EQ(offset.x, 2.0f);
  EXPECT_FLOAT_EQ(offset.z, 0.0f);
  EXPECT_FLOAT_EQ(wide->GetSize().x, 6.0f);
  EXPECT_FLOAT_EQ(wide->GetSize().z, 3.0f) << "depth from the cell's z size";
  wide->SetDimensions({0.5f, 0, 1});
  EXPECT_FLOAT_EQ(wide->GetSnapOffset().magnitude(), 0.0f);
}

TEST_F(PlacementGrid, RecoveryMovesAnObjectToTheFirstFreeSpot) {
  Ground(6, 2);
  Graph({6, 2, 2});
  engine::GameObject* taken = engine::GameObject::Create("Taken");
  taken->transform()->SetPosition({1, 0, 1});
  taken->AddComponent<BaseBuilderCollider>()->SetDimensions({2, 0, 2});
  engine::GameObject* lost = engine::GameObject::Create("Lost");
  lost->transform()->SetPosition({50, 0, 50});
  auto* collider = lost->AddComponent<BaseBuilderCollider>();
  collider->SetDimensions({2, 0, 2});
  collider->RecoverFromOutsideGrid();
  const engine::Vector3 placed = lost->transform()->position();
  // The spots at x 1.5 and 2.5 overlap the taken footprint; 3.5 is the first free one.
  EXPECT_FLOAT_EQ(placed.x, 3.5f) << "the first spot is taken: the next valid one";
  EXPECT_FLOAT_EQ(placed.z, 1.5f);
  EXPECT_NE(collider->GraphTarget(), nullptr);
}

// A copied graph owns the copy of its overlay holder and answers from its own slots.
TEST_F(PlacementGrid, ACopiedGraphShowsItsOwnOverlay) {
  Ground(2, 2);
  GraphMap* graph = Graph({2, 2, 2});
  graph->GenerateMesh();
  graph->LoadGraph();
  ASSERT_NE(graph->MeshFilter, nullptr);
  // The copy brings its own overlay child, so its MeshFilter must point there. If it kept the
  // template's, showing the copy's overlay would switch on the template's instead.
  engine::GameObject* copy = engine::Instantiate(graph->gameObject());
  auto* copied = copy->GetComponent<GraphMap>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->MeshFilter, nullptr);
  EXPECT_NE(copied->MeshFilter, graph->MeshFilter);
  EXPECT_EQ(copied->MeshFilter->transform()->parent(), copy->transform());
  EXPECT_EQ(copied->Cache().vertices.size(), 16u) << "the copy reads its own holder's mesh";
  copied->ShowMesh(true);
  EXPECT_TRUE(copied->MeshFilter->gameObject()->activeSelf());
  EXPECT_FALSE(graph->MeshFilter->gameObject()->activeSelf()) << "the template's overlay stays hidden";
  EXPECT_NE(copied->TryGetNodeInstance(3), nullptr);
  const auto& instances = GraphMap::Instances();
  EXPECT_NE(std::find(instances.begin(), instances.end(), copied), instances.end());
}

// A copied footprint keeps its settings but not its original's graph or cells.
TEST_F(PlacementGrid, ACopiedFootprintBindsWhereItStands) {
  Ground(4, 4);
  GraphMap* graph = Graph({4, 2, 4});
  engine::GameObject* object = engine::GameObject::Create("Footprint");
  object->transform()->SetPosition({2, 0, 2});
  auto* original = object->AddComponent<BaseBuilderCollider>();
  original->SetDimensions({2, 0, 2});
  original->DebugDrawEnabled = true;
  original->UpdateGraphPositionDisplay();
  ASSERT_EQ(original->GraphTarget(), graph);
  ASSERT_FALSE(original->CachedPositionIds().empty());
  // Moved off the grid before copying: above the graph, a pointer carried over from the original
  // and a fresh binding would look the same.
  object->transform()->SetPosition({50, 0, 50});
  ASSERT_EQ(original->GraphTarget(), graph) << "the binding stays until changed";
  auto* copy = engine::Instantiate(object)->GetComponent<BaseBuilderCollider>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDimensions().x, 2.0f);
  EXPECT_TRUE(copy->DebugDrawEnabled);
  EXPECT_EQ(copy->GraphTarget(), nullptr) << "no graph under the copy";
  EXPECT_TRUE(copy->CachedPositionIds().empty());
}

#if defined(VYK_DEBUG)
using engine::GizmoShape;

// What a and b mean depends on the kind: centre and size for cubes, start and end for a line. For
// a sphere only the centre is compared, so callers pass an empty pB. Positions get a small
// tolerance, while colours, alpha included, must match exactly.
void ExpectShape(const GizmoShape& pShape, GizmoShape::Kind pKind, engine::Vector3 pA, engine::Vector3 pB, engine::Color pColour,
                 const char* pWhat) {
  EXPECT_EQ(pShape.kind, pKind) << pWhat;
  EXPECT_NEAR((pShape.a - pA).magnitude(), 0.0f, 1e-5f) << pWhat;
  if (pKind != GizmoShape::Kind::Sphere) {
    EXPECT_NEAR((pShape.b - pB).magnitude(), 0.0f, 1e-5f) << pWhat;
  }
  EXPECT_EQ(pShape.color, pColour) << pWhat;
}

engine::Color Alpha(engine::Color pColour, float pAlpha) {
  pColour.a = pAlpha;
  return pColour;
}

// The authoring view: the box with its probe ray, and the active nodes (blue with links, grey
// without) in the debug-shape pass of a developer build.
TEST_F(PlacementGrid, TheAuthoringViewDrawsTheBoxAndTheNodes) {
  using Kind = GizmoShape::Kind;
  Ground(2, 1);
  engine::GameObject* island = Ground(1, 1);
  // Covers x 3..4 with its top at 0, which leaves column 2 without ground and column 3 without a
  // neighbour.
  island->transform()->SetPosition({3.5f, -0.5f, 0.5f});
  GraphMap* graph = Graph({4, 2, 2});
  ASSERT_EQ(graph->ActiveNodeInstances.size(), 3u) << "columns 0, 1 and 3 of row 0";
  ASSERT_TRUE(graph->TryGetNodeInstance(6)->connections.empty()) << "the island has no neighbour";

  engine.DrawGizmos();
  EXPECT_TRUE(engine::Gizmos::LastPass().empty()) << "nothing is shown by default";

  graph->ShowArea = true;
  graph->ShowNodes = true;
  graph->ShowNodeConnections = true;
  engine.DrawGizmos();
  const std::vector<GizmoShape> shapes = engine::Gizmos::LastPass();
  // Three shapes for the box, then a filled and a wire cube per node: indices 3 and 4 for node 0,
  // 5 and 6 for node 2, 7 and 8 for node 6.
  ASSERT_EQ(shapes.size(), 3u + 3u * 2u);
  const engine::Color cyan{0, 1, 1, 1};
  const engine::Color blue{0, 0, 1, 1};
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  ExpectShape(shapes[0], Kind::WireCube, {2, 0, 1}, {4, 2, 2}, cyan, "the box around its centre");
  ExpectShape(shapes[1], Kind::Cube, {2, 0, 1}, {4, 2, 2}, Alpha(cyan, 0.2f), "the faint filled box");
  ExpectShape(shapes[2], Kind::Line, {2, 0, 1}, {2, -4, 1}, cyan, "the probe ray, twice the probe length");
  ExpectShape(shapes[3], Kind::Cube, {0.5f, 0, 0.5f}, {1, 1, 1}, Alpha(blue, 0.2f), "a linked node");
  ExpectShape(shapes[4], Kind::WireCube, {0.5f, 0, 0.5f}, {1, 1, 1}, Alpha(blue, 0.5f), "a linked node");
  ExpectShape(shapes[6], Kind::WireCube, {1.5f, 0, 0.5f}, {1, 1, 1}, Alpha(blue, 0.5f), "its neighbour");
  ExpectShape(shapes[7], Kind::Cube, {3.5f, 0, 0.5f}, {1, 1, 1}, Alpha(grey, 0.2f), "the island");
  ExpectShape(shapes[8], Kind::WireCube, {3.5f, 0, 0.5f}, {1, 1, 1}, Alpha(grey, 0.5f), "the island");

  graph->ShowArea = false;
  graph->ShowNodeConnections = false;
  engine.DrawGizmos();
  ASSERT_EQ(engine::Gizmos::LastPass().size(), 6u);
  // Fill and outline differ in alpha, so it is set to 1 before comparing with the opaque grey.
  for (const GizmoShape& shape : engine::Gizmos::LastPass()) EXPECT_EQ(Alpha(shape.color, 1), grey) << "links not shown";
}

// A footprint draws itself green alone; overlapping another on its graph, both red, joined by a
// magenta line; unflagged, only when its object is selected.
TEST_F(PlacementGrid, AFootprintDrawsItsCellsAndItsOverlaps) {
  using Kind = GizmoShape::Kind;
  Ground(8, 8);
  Graph({8, 2, 8});
  auto make = [](const char* pName, engine::Vector3 pAt, float pSize) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(pAt);
    auto* collider = object->AddComponent<BaseBuilderCollider>();
    collider->SetDimensions({pSize, 0, pSize});
    return collider;
  };
  BaseBuilderCollider* drawn = make("Drawn", {2, 0, 2}, 2);
  drawn->DebugDrawEnabled = true;
  BaseBuilderCollider* neighbour = make("Neighbour", {3, 0, 2}, 2);
  BaseBuilderCollider* quiet = make("Quiet", {6, 0, 6}, 1);
  const engine::Color red{1, 0, 0, 1};
  const engine::Color green{0, 1, 0, 1};
  const engine::Color magenta{1, 0, 1, 1};

  engine.DrawGizmos();
  std::vector<GizmoShape> shapes = engine::Gizmos::LastPass();
  // The neighbour's four cells (wire and filled) and corner dots, the line, then its own.
  ASSERT_EQ(shapes.size(), 12u + 1u + 12u);
  // A footprint of four cells gives 8 cubes, outline then fill for one cell after another, at
  // indices 0 to 7, and 4 dots at 8 to 11. The line is 12, and the flagged footprint's own shapes
  // run from 13 to 24. The neighbour is not flagged and appears only through the overlap.
  ExpectShape(shapes[0], Kind::WireCube, {2.5f, 0, 1.5f}, {1, 4, 1}, red, "the neighbour's first cell");
  ExpectShape(shapes[1], Kind::Cube, {2.5f, 0, 1.5f}, {1, 4, 1}, Alpha(red, 0.5f), "filled at half");
  ExpectShape(shapes[3], Kind::Cube, {2.5f, 0, 2.5f}, {1, 4, 1}, Alpha(red, 0.5f), "cells along z first");
  ExpectShape(shapes[6], Kind::WireCube, {3.5f, 0, 2.5f}, {1, 4, 1}, red, "the last cell");
  ExpectShape(shapes[8], Kind::Sphere, {3.5f, 0, 2.5f}, {}, magenta, "the +X+Z corner cell's dot");
  EXPECT_FLOAT_EQ(shapes[8].radius, 0.1f);
  ExpectShape(shapes[11], Kind::Sphere, {2.5f, 0, 1.5f}, {}, magenta, "the -X-Z corner cell's dot");
  ExpectShape(shapes[12], Kind::Line, {2, 0, 2}, {3, 0, 2}, magenta, "from itself to the overlap");
  ExpectShape(shapes[13], Kind::WireCube, {1.5f, 0, 1.5f}, {1, 4, 1}, red, "itself, overlapping");

  neighbour->transform()->SetPosition({6, 0, 2});
  engine.DrawGizmos({quiet->gameObject()});
  shapes = engine::Gizmos::LastPass();
  ASSERT_EQ(shapes.size(), 12u + 6u) << "alone it draws itself; the selected one draws its single cell";
  // Even indices hold the outlines at 0 to 6 and then dots, which are magenta and skipped. The
  // fills at odd indices carry half alpha and would not equal the opaque green.
  for (size_t i = 0; i < 12; i += 2) {
    if (shapes[i].kind != Kind::Sphere) {
      EXPECT_EQ(shapes[i].color, green) << i;
    }
  }
  ExpectShape(shapes[12], Kind::WireCube, {6, 0, 6}, {1, 4, 1}, green, "the selected footprint");
  ExpectShape(shapes[14], Kind::Sphere, {6, 0, 6}, {}, magenta, "a one-cell footprint's dots at its centre");

  quiet->DebugDrawEnabled = true;
  engine.DrawGizmos({quiet->gameObject()});
  EXPECT_EQ(engine::Gizmos::LastPass().size(), 12u + 6u) << "flagged and selected: drawn once";
  // The drawing colour is static state shared by whatever draws next, so a footprint must not
  // leave its own behind.
  EXPECT_EQ(engine::Gizmos::color(), engine::Color::white()) << "the colour is handed back";
}
#endif

}  // namespace
}  // namespace vyk::quillon
