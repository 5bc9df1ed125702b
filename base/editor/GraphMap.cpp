/*
 * Builds a grid of nodes by casting rays at the ground, links neighbours and answers look-ups
 * about them, and shows the nodes as a coloured overlay mesh. GenerateGraph fills the node lists,
 * BuildSlots maps position ids to active nodes, and ReconnectNodes derives the links through that
 * map, so these steps run in this order. Look-ups start from the nearest node and area walks
 * follow its links. Colours are stored in the nodes first and reach the mesh through DrawColours,
 * which relies on the mesh having four vertices per active node in list order.
 */
#include "base/editor/GraphMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
constexpr float MAX_FLOAT = std::numeric_limits<float>::max();

// Halves go to the even neighbour in the default rounding mode: 4.5 gives 4 and 5.5 gives 6.
int32_t RoundHalfEven(float pValue) { return static_cast<int32_t>(std::nearbyint(pValue)); }

// Of the graphs, the one whose centre is closest to the point (strictly closer replaces; ties
// keep the earlier); null entries are skipped.
GraphMap* ClosestOf(const std::vector<GraphMap*>& pGraphs, engine::Vector3 pPoint, bool pOnlyActive, bool pMustContainPoint) {
  GraphMap* chosen = nullptr;
  float best = 0.0F;
  for (GraphMap* graph : pGraphs) {
    if (graph == nullptr || (pOnlyActive && !graph->gameObject()->activeInHierarchy())) continue;
    const float distance = (graph->Center() - pPoint).sqrMagnitude();
    if (chosen != nullptr && !(distance < best)) continue;
    // Tested before the graph is chosen, so a closer graph whose box misses the point does not
    // shut out a farther one that holds it. It follows the distance test because a graph that is
    // no closer need not be checked.
    if (pMustContainPoint && !graph->Contains(pPoint)) continue;
    chosen = graph;
    best = distance;
  }
  return chosen;
}

constexpr engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};
}  // namespace

// --- MeshCache ------------------------------------------------------------------------------------

MeshCache& MeshCache::Setup(const engine::Mesh* pMeshInstance) {
  // A null mesh leaves the cached data as it was.
  if (pMeshInstance == nullptr) return *this;
  Setup(pMeshInstance->vertices, pMeshInstance->normals, pMeshInstance->uv, pMeshInstance->triangles,
        pMeshInstance->colors);
  return *this;
}

void MeshCache::Setup(std::vector<engine::Vector3> pVertices, std::vector<engine::Vector3> pNormals,
                      std::vector<engine::Vector2> pUvs, std::vector<int32_t> pTriangles,
                      std::vector<engine::Color> pVertexColors) {
  vertices = std::move(pVertices);
  normals = std::move(pNormals);
  uvs = std::move(pUvs);
  triangles = std::move(pTriangles);
  vertexColors = std::move(pVertexColors);
  // One white entry per vertex, so that DrawColours has places to write the node colours into when
  // the mesh came without any.
  if (vertexColors.empty()) vertexColors.assign(vertices.size(), WHITE);
  hasData = true;
}

void MeshCache::ApplyTo(engine::Mesh* pMeshInstance) const {
  if (pMeshInstance == nullptr) return;
  pMeshInstance->SetVertices(vertices);
  pMeshInstance->colors = vertexColors;
  pMeshInstance->triangles = triangles;
  pMeshInstance->normals = normals;
  pMeshInstance->uv = uvs;
}

// --- registry -------------------------------------------------------------------------------------

std::vector<GraphMap*>& GraphMap::Registry() {
  static std::vector<GraphMap*> instances;
  return instances;
}

// This is the live list, not a copy. Registering or destroying a graph while looping over it
// invalidates the loop, so take a copy when the loop body may do that.
const std::vector<GraphMap*>& GraphMap::Instances() { return Registry(); }

void GraphMap::Register() {
  auto& instances = Registry();
  if (std::find(instances.begin(), instances.end(), this) == instances.end()) instances.push_back(this);
}

void GraphMap::Unregister() {
  auto& instances = Registry();
  instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

// Covers a graph destroyed without OnDestroy. Running both is harmless, since removing an entry
// that is not listed does nothing.
GraphMap::~GraphMap() { Unregister(); }

void GraphMap::Awake() { LoadGraph(); }

void GraphMap::OnDestroy() { Unregister(); }

void GraphMap::RemapCopiedParts(const engine::CloneRemap& pMap) {
  // Points the copy at its own overlay, so that painting it does not change the original's mesh.
  // The slot table and mesh cache are dropped, and LoadGraph builds them again from the copied
  // nodes.
  MeshFilter = pMap.CopyOfAs(MeshFilter);
  graph.clear();
  meshCache = MeshCache{};
  auxiliaryPositionIdsList.clear();
}

void GraphMap::OnDrawGizmos() {
#if defined(VYK_DEBUG)
  // The drawing colour is shared state, so it is put back at the end for whatever draws next.
  const engine::Color before = engine::Gizmos::color();
  auto faded = [](engine::Color pColour, float pAlpha) {
    pColour.a = pAlpha;
    return pColour;
  };
  if (ShowArea) {
    const engine::Vector3 centre = Center();
    engine::Gizmos::SetColor(AREA_COLOUR);
    engine::Gizmos::DrawWireCube(centre, Area);
    engine::Gizmos::SetColor(faded(AREA_COLOUR, 0.2F));
    engine::Gizmos::DrawCube(centre, Area);
    engine::Gizmos::SetColor(AREA_COLOUR);
    engine::Gizmos::DrawLine(centre, centre + ProjectionDirection.normalized() * (2.0F * Area.y));
  }
  if (ShowNodes) {
    for (const Node& node : ActiveNodeInstances) {
      const engine::Color colour = ShowNodeConnections && !node.connections.empty() ? LINKED_NODE_COLOUR : NODE_COLOUR;
      const engine::Vector3 at = NodeWorldPosition(node);
      engine::Gizmos::SetColor(faded(colour, 0.2F));
      engine::Gizmos::DrawCube(at, CellSize);
      engine::Gizmos::SetColor(faded(colour, 0.5F));
      engine::Gizmos::DrawWireCube(at, CellSize);
    }
  }
  engine::Gizmos::SetColor(before);
#endif
}

GraphMap* GraphMap::GetClosestInstance(engine::Vector3 pPoint, bool pOnlyActive, bool pMustContainPoint) {
  return ClosestOf(Registry(), pPoint, pOnlyActive, pMustContainPoint);
}

GraphMap* GraphMap::GetClosestActiveInstance(engine::Vector3 pPoint, const std::vector<GraphMap*>* pGraphs) {
  return pGraphs != nullptr ? ClosestOf(*pGraphs, pPoint, true, true) : nullptr;
}

// --- derived values -------------------------------------------------------------------------------

engine::Vector3 GraphMap::Center() const {
  // The object stands at the top of the box, at its lowest X and Z corner. At the origin with an
  // Area of 10 x 4 x 10 the centre is (5, -2, 5), and the box reaches from y = -4 up to 0.
  return transform()->position() + engine::Vector3{Area.x / 2.0F, -Area.y / 2.0F, Area.z / 2.0F};
}

// Number of columns. CellSize.x must not be zero, and an Area that is no multiple of it is
// rounded: 10.4 over cells of 1 gives 10.
int32_t GraphMap::Width() const { return RoundHalfEven(Area.x / CellSize.x); }

int32_t GraphMap::Height() const { return RoundHalfEven(Area.z / CellSize.z); }

// Points on a face count as inside. The box follows the object's position but not its rotation.
bool GraphMap::Contains(engine::Vector3 pPoint) const {
  const engine::Vector3 centre = Center();
  const engine::Vector3 half = Area * 0.5F;
  return std::fabs(pPoint.x - centre.x) <= half.x && std::fabs(pPoint.y - centre.y) <= half.y &&
         std::fabs(pPoint.z - centre.z) <= half.z;
}

const GraphMap::Node* GraphMap::TryGetNodeInstance(int32_t pPositionId) const {
  if (pPositionId < 0 || pPositionId >= SlotCount()) return nullptr;
  // The table holds an index into ActiveNodeInstances, or -1 for a position without an active
  // node. Adding, removing or reordering active nodes therefore requires BuildSlots before the
  // next look-up, and pointers obtained earlier may no longer be valid.
  const int32_t at = graph[static_cast<size_t>(pPositionId)];
  return at < 0 ? nullptr : &ActiveNodeInstances[static_cast<size_t>(at)];
}

GraphMap::Node* GraphMap::TryGetNodeInstance(int32_t pPositionId) {
  // Casting away const is allowed here because this overload runs on a graph that is not const.
  return const_cast<Node*>(static_cast<const GraphMap*>(this)->TryGetNodeInstance(pPositionId));
}

engine::Vector3 GraphMap::NodeWorldPosition(const Node& pNode) const { return transform()->TransformPoint(pNode.localPosition); }

// --- look-ups -------------------------------------------------------------------------------------

bool GraphMap::GetClosestNodeFromPoint(engine::Vector3 pPoint, const Node*& pNode, bool pActive,
                                       float pMaxSquaredDistance) const {
  // The point is brought into the graph's local space once, instead of moving every node into the
  // world. Distances, and with them pMaxSquaredDistance, are therefore in local units.
  const engine::Vector3 local = transform()->InverseTransformPoint(pPoint);
  const auto& nodes = pActive ? ActiveNodeInstances : InActiveNodeInstances;
  const Node* winner = nullptr;
  float bound = pMaxSquaredDistance;
  for (const Node& node : nodes) {
    const float distance = (node.localPosition - local).sqrMagnitude();
    // Strictly closer, so of two equally near nodes the earlier one wins, and a node exactly at
    // the limit is not accepted.
    if (distance < bound) {
      bound = distance;
      winner = &node;
    }
  }
  // pNode is left untouched when no node lies within the limit.
  if (winner == nullptr) return false;
  pNode = winner;
  return true;
}

bool GraphMap::GetClosestGraphPositionFromPoint(engine::Vector3 pPoint, engine::Vector3& pPosition,
                                                int32_t& pPositionId) const {
  // Failure leaves position zero and id 0. Id 0 can also be a real position, so the return value
  // has to be checked.
  pPosition = engine::Vector3::zero();
  pPositionId = 0;
  const Node* node = nullptr;
  if (!GetClosestNodeFromPoint(pPoint, node, true, MAX_FLOAT)) return false;
  pPosition = NodeWorldPosition(*node);
  pPositionId = node->index;
  return true;
}

const GraphMap::Node* GraphMap::GetConnection(const Node& pSource, engine::Vector3 pDirection) const {
  const engine::Vector3 direction = pDirection.normalized();
  for (int32_t id : pSource.connections) {
    const Node* next = TryGetNodeInstance(id);
    if (next == nullptr) continue;
    // A cosine of 0.9 allows about 26 degrees between link and direction, and height counts
    // towards it. Over a cell 1 wide, a step of 0.4 up gives 0.93 and passes, while 0.5 gives 0.89
    // and fails. The first matching link is returned, not the best one.
    if (engine::Vector3::Dot((next->localPosition - pSource.localPosition).normalized(), direction) >= 0.9F) return next;
  }
  return nullptr;
}

// The area walk: columns along the X link, each column along the Z link, at least one id per
// column.
const std::vector<int32_t>& GraphMap::GetPositionIds(int32_t pPositionId, engine::Vector2 pArea, engine::Vector3 pDirection) {
  // The result is one buffer shared by all walks of this graph: the next call overwrites it, so a
  // caller that needs the ids longer copies them.
  auxiliaryPositionIdsList.clear();
  const Node* columnFirst = TryGetNodeInstance(pPositionId);
  if (columnFirst == nullptr || !(pArea.x > 0.0F)) return auxiliaryPositionIdsList;
  // The direction is split into its X and Z parts, so a diagonal such as (1, 0, 1) walks +X from
  // column to column and +Z within one.
  const engine::Vector3 dx{pDirection.x, 0.0F, 0.0F};
  const engine::Vector3 dz{0.0F, 0.0F, pDirection.z};
  int32_t columns = 0;
  for (;;) {
    auxiliaryPositionIdsList.push_back(columnFirst->index);
    int32_t inColumn = 1;
    const Node* last = columnFirst;
    // pArea.y counts cells along Z. With a Height of 10, an area of 3 x 2 from id 0 towards +X+Z
    // gives 0, 1, 10, 11, 20, 21. A missing link ends the column early, and the walk goes on with
    // the next one.
    while (static_cast<float>(inColumn) < pArea.y) {
      const Node* next = GetConnection(*last, dz);
      if (next == nullptr) break;
      auxiliaryPositionIdsList.push_back(next->index);
      ++inColumn;
      last = next;
    }
    ++columns;
    if (!(static_cast<float>(columns) < pArea.x)) break;
    // Columns are linked through their first nodes, so a gap in that starting row ends the whole
    // walk, even where later rows continue.
    const Node* nextColumn = GetConnection(*columnFirst, dx);
    if (nextColumn == nullptr) break;
    columnFirst = nextColumn;
  }
  return auxiliaryPositionIdsList;
}

const std::vector<int32_t>* GraphMap::GetPositionIds(engine::Vector3 pPoint, engine::Vector2 pArea,
                                                     engine::Vector3 pDirection, float pMaxSquaredDistance) {
  const Node* node = nullptr;
  // Null means that no active node lies within the limit; otherwise the result has at least the
  // starting node when pArea.x is above zero.
  if (!GetClosestNodeFromPoint(pPoint, node, true, pMaxSquaredDistance)) return nullptr;
  return &GetPositionIds(node->index, pArea, pDirection);
}

bool GraphMap::IsPositionValid(engine::Vector3 pReferenceCorner, engine::Vector3 pReferenceDirection, engine::Vector2 pArea) {
  // A walk that meets a gap returns fewer ids than this. An area of 3 x 2 expects 6.
  const size_t expected = static_cast<size_t>(std::max(0, RoundHalfEven(pArea.x) * RoundHalfEven(pArea.y)));
  const engine::Vector3 half{pArea.x / 2.0F, 0.0F, pArea.y / 2.0F};
  const engine::Vector3 centre = pReferenceCorner + engine::Vector3::Scale(half, pReferenceDirection);
  static constexpr engine::Vector3 DIAGONALS[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  for (const engine::Vector3& diagonal : DIAGONALS) {
    const engine::Vector3 start = centre - engine::Vector3::Scale(half, diagonal);
    // Without a distance limit the start falls on the nearest active node even when the corner is
    // off the grid, so it is the count below that exposes missing cells.
    const auto* ids = GetPositionIds(start, pArea, diagonal, MAX_FLOAT);
    if ((ids == nullptr ? 0u : ids->size()) != expected) return false;
  }
  return true;
}

bool GraphMap::GetValidSpot(engine::Vector2 pArea, engine::Vector3& pOut, int32_t& pIndex) {
  // pIndex is both the slot to start at and, on success, the slot found. To continue a search the
  // caller passes the found slot plus one. Without a match, pOut and pIndex keep their values.
  for (int32_t slot = std::max(0, pIndex); slot < SlotCount(); ++slot) {
    const Node* node = TryGetNodeInstance(slot);
    if (node == nullptr) continue;
    const engine::Vector3 corner = NodeWorldPosition(*node);
    if (!IsPositionValid(corner, {1.0F, 0.0F, 1.0F}, pArea)) continue;
    pOut = corner + engine::Vector3{pArea.x / 2.0F, 0.0F, pArea.y / 2.0F};
    pIndex = slot;
    return true;
  }
  return false;
}

// --- authoring ------------------------------------------------------------------------------------

std::optional<GraphMap::Node> GraphMap::TryCreateNodeInstance(int32_t pPositionId, engine::Vector3 pCellCentre) const {
  engine::RaycastHit hit;
  // The ray is Area.y long, so ground farther than that from the cell's centre along
  // ProjectionDirection creates no node.
  if (!engine::Physics::Raycast(pCellCentre, ProjectionDirection.normalized(), hit, Area.y, GroundLayerMask)) {
    return std::nullopt;
  }
  engine::GameObject* hitObject = hit.collider != nullptr ? hit.collider->gameObject()
                                  : hit.sphere != nullptr ? hit.sphere->gameObject()
                                                          : nullptr;
  // GroundLayerMask may include more layers than the ground's own. When the ray meets something on
  // one of those first, the cell is blocked and gets no node.
  if (hitObject == nullptr || hitObject->layer() != engine::LayerMask::NameToLayer(GROUND_LAYER)) return std::nullopt;
  engine::Vector3 position = pCellCentre;
  if (AccurateGround) {
    position = hit.point;
    const engine::Vector3 c = CellSize;
    // The node sits on the surface that was hit, and the ground must also be met at four points
    // around it, each tested from 1 above to 1 below. One miss rejects the cell, which keeps nodes
    // away from ledges.
    const engine::Vector3 probes[] = {position + c / 2.0F, position - c / 2.0F,
                                      position + engine::Vector3{-c.x, c.y, 0.0F} / 2.0F,
                                      position + engine::Vector3{c.x, -c.y, 0.0F} / 2.0F};
    for (const engine::Vector3& probe : probes) {
      if (!engine::Physics::Linecast(probe + engine::Vector3::up(), probe - engine::Vector3::up(), GroundLayerMask)) {
        return std::nullopt;
      }
    }
  }
  Node node;
  node.index = pPositionId;
  // Stored in local space, so the nodes follow the graph's object when it moves.
  node.localPosition = transform()->InverseTransformPoint(position);
  return node;
}

void GraphMap::GenerateGraph() {
  const int32_t height = Height();
  // Sized before the loops because they check ids against SlotCount.
  graph.assign(static_cast<size_t>(std::max(0, Width() * height)), -1);
  std::vector<Node> created;
  const engine::Vector3 origin = transform()->position();
  const engine::Vector3 c = CellSize;
  if (c.z < Area.z) {
    for (int32_t row = 0; static_cast<float>(row) * c.z < Area.z; ++row) {
      const float z = origin.z + static_cast<float>(row) * c.z + c.z / 2.0F;
      const float y = origin.y + c.y / 2.0F;
      for (int32_t column = 0; column == 0 || static_cast<float>(column) * c.x < Area.x; ++column) {
        const float x = origin.x + static_cast<float>(column) * c.x + c.x / 2.0F;
        // Ids run along Z first. With a Height of 10, column 2 and row 3 give 23; its neighbours
        // along X are 13 and 33, along Z 22 and 24. ReconnectNodes depends on this layout.
        const int32_t id = column * height + row;
        // The loops can run past the rounded size. An Area.x of 10.4 with unit cells has a Width
        // of 10 but starts an eleventh column, whose ids from 100 on have no slot in a 10 x 10
        // grid.
        if (id >= SlotCount()) continue;
        if (auto node = TryCreateNodeInstance(id, {x, y, z})) created.push_back(std::move(*node));
      }
    }
  }
  ActiveNodeInstances.clear();
  InActiveNodeInstances.clear();
  for (Node& node : created) (node.active ? ActiveNodeInstances : InActiveNodeInstances).push_back(std::move(node));
  // The slots come first: ReconnectNodes finds its candidates through them.
  BuildSlots();
  ReconnectNodes();
}

void GraphMap::Purge() {
  ActiveNodeInstances.clear();
  InActiveNodeInstances.clear();
  // Keeps the table at the size of the grid and marks its positions as empty, so look-ups by id
  // return null.
  BuildSlots();
}

void GraphMap::BuildSlots() {
  graph.assign(static_cast<size_t>(std::max(0, Width() * Height())), -1);
  // Inactive nodes get no slot, so a look-up by id does not find them.
  for (size_t i = 0; i < ActiveNodeInstances.size(); ++i) {
    const int32_t index = ActiveNodeInstances[i].index;
    if (index >= 0 && index < SlotCount()) graph[static_cast<size_t>(index)] = static_cast<int32_t>(i);
  }
}

void GraphMap::ReconnectNodes() {
  const int32_t height = Height();
  // Squared length of the cell's diagonal, 3 for a unit cell. The distances below are squared as
  // well, so ConnectionDistanceFactor scales the square, and a factor above 1 has no effect
  // because of the second test.
  const float reach = CellSize.sqrMagnitude();
  for (Node& node : ActiveNodeInstances) {
    node.connections.clear();
    // One column on, one row on, one column back, one row back. At the end of a column the next id
    // belongs to the start of another: with a Height of 10, ids 9 and 10 lie 9 rows apart, and the
    // distance test rejects the pair.
    for (int32_t candidateId : {node.index + height, node.index + 1, node.index - height, node.index - 1}) {
      const Node* candidate = TryGetNodeInstance(candidateId);
      if (candidate == nullptr) continue;
      const engine::Vector3 d = candidate->localPosition - node.localPosition;
      const float length = d.sqrMagnitude();
      // ConnectionAngleThreshold is compared with the difference in local height, not with an
      // angle.
      if (length <= reach * ConnectionDistanceFactor && length <= reach && std::fabs(d.y) <= ConnectionAngleThreshold) {
        node.connections.push_back(candidateId);
      }
    }
  }
}

void GraphMap::ConnectNodes(int32_t pSource, int32_t pTarget) {
  Node* source = TryGetNodeInstance(pSource);
  // Adds a link in one direction and does not check whether it exists already. ReconnectNodes
  // clears the links, so one added here lasts until the graph is next loaded or generated.
  if (source != nullptr && TryGetNodeInstance(pTarget) != nullptr) source->connections.push_back(pTarget);
}

void GraphMap::LoadGraph() {
  Register();
  BuildSlots();
  ReconnectNodes();
  // The mesh has to be cached before DrawColours, which writes into the cached colours and does
  // nothing useful without them. The overlay then starts hidden.
  if (MeshFilter != nullptr) meshCache.Setup(MeshFilter->mesh().get());
  DrawColours();
  ShowMesh(false);
}

// --- overlay --------------------------------------------------------------------------------------

void GraphMap::SetupMeshCache(engine::Mesh& pMesh, engine::Vector3 pOffset) {
  const size_t count = ActiveNodeInstances.size();
  std::vector<engine::Vector3> vertices(count * 4);
  std::vector<engine::Vector3> normals(count * 4);
  std::vector<engine::Vector2> uvs(count * 4);
  std::vector<engine::Color> colours(count * 4);
  std::vector<int32_t> triangles(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const Node& node = ActiveNodeInstances[i];
    // The skipped quad stays at zero and has no area. Its place is kept so that quad i still
    // belongs to node i.
    if (!node.active) continue;
    // Lifted by 0.11 in total, so that the overlay does not coincide with the surface the node
    // lies on.
    const engine::Vector3 b = node.localPosition + engine::Vector3::up() * 0.1F + engine::Vector3::up() * 0.01F;
    const size_t v = i * 4;
    vertices[v] = b + engine::Vector3{-pOffset.x, 0.0F, -pOffset.z};
    vertices[v + 1] = b + engine::Vector3{pOffset.x, 0.0F, -pOffset.z};
    vertices[v + 2] = b + engine::Vector3{-pOffset.x, 0.0F, pOffset.z};
    vertices[v + 3] = b + engine::Vector3{pOffset.x, 0.0F, pOffset.z};
    const int32_t first = static_cast<int32_t>(v);
    // Two triangles sharing the edge between the second and third corner, both wound so that they
    // face up like the normals.
    const int32_t quad[] = {first, first + 2, first + 1, first + 2, first + 3, first + 1};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + static_cast<std::ptrdiff_t>(i * 6));
    for (size_t k = 0; k < 4; ++k) {
      normals[v + k] = engine::Vector3::up();
      colours[v + k] = node.colour;
    }
    uvs[v] = {0, 0};
    uvs[v + 1] = {1, 0};
    uvs[v + 2] = {0, 1};
    uvs[v + 3] = {1, 1};
  }
  meshCache.Setup(std::move(vertices), std::move(normals), std::move(uvs), std::move(triangles), std::move(colours));
  meshCache.ApplyTo(&pMesh);
}

std::shared_ptr<engine::Mesh> GraphMap::GenerateMesh() {
  PurgeMesh();
  if (MeshFilter == nullptr) {
    engine::GameObject* holder = engine::GameObject::Create("GraphMapMesh");
    MeshFilter = holder->AddComponent<engine::MeshFilter>();
    holder->AddComponent<engine::MeshRenderer>();
  }
  // The vertices are in the graph's local space, so the holder is attached to the graph and placed
  // at its position to line the quads up with the nodes.
  MeshFilter->transform()->SetParent(transform());
  MeshFilter->transform()->SetPosition(transform()->position());
  std::shared_ptr<engine::Mesh> mesh = MeshFilter->sharedMesh() ? MeshFilter->sharedMesh() : std::make_shared<engine::Mesh>();
  // Half a cell on both sides of the node makes neighbouring quads meet edge to edge.
  SetupMeshCache(*mesh, CellSize / 2.0F);
  MeshFilter->SetSharedMesh(mesh);
  return mesh;
}

std::shared_ptr<engine::Mesh> GraphMap::GetMesh() const { return MeshFilter ? MeshFilter->sharedMesh() : nullptr; }

void GraphMap::PurgeMesh() {
  if (MeshFilter != nullptr) MeshFilter->SetSharedMesh(nullptr);
}

void GraphMap::ShowMesh(bool pShow) {
  if (MeshFilter != nullptr) MeshFilter->gameObject()->SetActive(pShow);
}

void GraphMap::ResetColours() {
  // Resets the node colours; the mesh keeps showing the old ones until DrawColours.
  for (Node& node : ActiveNodeInstances) node.colour = DEFAULT_VERTEX_COLOR;
}

void GraphMap::ColourPosition(int32_t pPositionId, engine::Color pColour) {
  if (Node* node = TryGetNodeInstance(pPositionId)) node->colour = pColour;
}

void GraphMap::DrawColours() {
  auto& colours = meshCache.vertexColors;
  // The second condition stops at the end of the cached colours when the mesh was made for fewer
  // nodes than there are now.
  for (size_t i = 0; i < ActiveNodeInstances.size() && i * 4 + 3 < colours.size(); ++i) {
    for (size_t k = 0; k < 4; ++k) colours[i * 4 + k] = ActiveNodeInstances[i].colour;
  }
  // Without cached data the colour list is empty, and assigning it would wipe the colours of the
  // mesh.
  if (MeshFilter != nullptr && meshCache.HasData()) MeshFilter->mesh()->colors = colours;
}

void GraphMap::RunActionOnLayers(engine::Vector3 pPosition, int32_t pLayers,
                                 const std::function<void(int32_t, const std::vector<Node*>&)>& pAction) {
  const Node* found = nullptr;
  if (!GetClosestNodeFromPoint(pPosition, found, true, MAX_FLOAT)) return;
  // Looked up again by id because the search returns a const node and the action needs one it can
  // change.
  Node* start = TryGetNodeInstance(found->index);
  if (start == nullptr) return;
  std::vector<std::vector<Node*>> layers;
  layers.push_back({start});
  // Visited marks by slot: the walk stays linear in the nodes it reaches.
  std::vector<bool> visited(static_cast<size_t>(SlotCount()), false);
  visited[static_cast<size_t>(start->index)] = true;
  // The starting node is layer 0, so 3 layers reach two links out. On an open grid with its four
  // links per node they hold 1, 4 and 8 nodes.
  for (int32_t k = 1; k < pLayers; ++k) {
    std::vector<Node*> next;
    for (Node* node : layers.back()) {
      for (int32_t id : node->connections) {
        Node* linked = TryGetNodeInstance(id);
        if (linked == nullptr || visited[static_cast<size_t>(id)]) continue;
        // Marked when found rather than when expanded; otherwise a node reached from two
        // neighbours would enter the layer twice.
        visited[static_cast<size_t>(id)] = true;
        next.push_back(linked);
      }
    }
    layers.push_back(std::move(next));
  }
  // The action runs once the walk is complete, so changes it makes to colours or links do not
  // affect which nodes are reached. It must not alter the node list, as the layers hold pointers
  // into it. Layers past the reachable nodes are passed as empty lists.
  for (int32_t k = 0; k < pLayers && k < static_cast<int32_t>(layers.size()); ++k) {
    if (pAction) pAction(k, layers[static_cast<size_t>(k)]);
  }
}

void GraphMap::ColourFillUsingLayers(engine::Vector3 pPosition, engine::Color pColor, int32_t pLayers) {
  RunActionOnLayers(pPosition, pLayers, [&](int32_t pLayer, const std::vector<Node*>& pNodes) {
    // Full colour at the start, fading in equal steps: 4 layers get 1, 0.75, 0.5 and 0.25, so the
    // outermost still shows some of it. With zero layers the action is not called and nothing is
    // divided by zero.
    const float weight = 1.0F - static_cast<float>(pLayer) / static_cast<float>(pLayers);
    const engine::Color from = DEFAULT_VERTEX_COLOR;
    const engine::Color blended{from.r + (pColor.r - from.r) * weight, from.g + (pColor.g - from.g) * weight,
                                from.b + (pColor.b - from.b) * weight, from.a + (pColor.a - from.a) * weight};
    for (Node* node : pNodes) node->colour = blended;
  });
}

}  // namespace vyk::quillon
