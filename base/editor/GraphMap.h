#pragma once
// GraphMap: a placement grid of the player base laid over an axis-aligned box of the scene. A node
// exists for every cell whose centre lies over ground (layer "Ground"); nodes are linked to their
// grid neighbours when the two are close and level enough. The layout editor snaps objects to the
// nodes, walks footprints of W x D cells along the links, looks for free spots and paints a
// translucent overlay of one quad per node.
//
// Guarantees:
//   - The box spans Area from the graph's position along +X and +Z and downwards along -Y. Width
//     and Height are Area.x / CellSize.x and Area.z / CellSize.z rounded half to even; the cell of
//     column c and row r has position id c * Height + r.
//   - Queries never throw on a miss: a missing node, graph or array gives false, null or an
//     empty list.
//   - GetPositionIds answers the graph's own list: the next area query on the same graph clears
//     and refills it, so a caller copies or counts it at once.
//   - Every live graph is listed in creation order (Instances()); a destroyed graph leaves it.
//   - The overlay's colours are rewritten into the cached colour array and assigned to the
//     holder's mesh; the geometry is built once (GenerateMesh).
//   - A copy of a graph (Instantiate) owns the copy of the overlay holder; its slots, cache and
//     area list are rebuilt from the stored nodes when it wakes.
//   - Developer builds draw the box (ShowArea) and the nodes (ShowNodes) in the debug-shape pass.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace vyk::quillon {

// A settings record listing named layers; nothing reads it.
struct GraphMapLayers {
  struct LayerData {
    std::string LayerName;
  };
  std::vector<LayerData> layers;
};

// The arrays of an overlay mesh, kept so that colours can be rewritten without rebuilding it.
struct MeshCache {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Vector2> uvs;
  std::vector<int32_t> triangles;
  std::vector<engine::Color> vertexColors;
  bool hasData = false;

  bool HasData() const { return hasData; }
  // Reads the mesh's arrays (an empty colour array becomes one white colour per vertex); a null
  // mesh leaves the cache as it is.
  MeshCache& Setup(const engine::Mesh* pMeshInstance);
  void Setup(std::vector<engine::Vector3> pVertices, std::vector<engine::Vector3> pNormals,
             std::vector<engine::Vector2> pUvs, std::vector<int32_t> pTriangles, std::vector<engine::Color> pVertexColors);
  // Writes vertices, colours, triangles, normals and uvs into the mesh (nothing for null).
  void ApplyTo(engine::Mesh* pMeshInstance) const;
};

class GraphMap final : public engine::Cloneable<GraphMap> {
 public:
  static constexpr engine::Color DEFAULT_VERTEX_COLOR{0.0F, 0.2F, 0.0F, 0.2F};
  static constexpr const char* GROUND_LAYER = "Ground";

  struct Node {
    struct Data {
      std::string key;
      float value = 0;
    };
    int32_t index = 0;
    bool active = true;
    engine::Vector3 localPosition;
    std::vector<int32_t> connections;
    engine::Color colour = DEFAULT_VERTEX_COLOR;
    // Kept with the stored nodes; no operation sets or reads it.
    const Node* parent = nullptr;
    std::vector<Data> data;
  };

  // Settings (scene data).
  std::string Id;
  engine::Vector3 ProjectionDirection{0.0F, -1.0F, 0.0F};
  engine::Vector3 Area{1.0F, 1.0F, 1.0F};
  engine::Vector3 CellSize{1.0F, 1.0F, 1.0F};
  bool AccurateGround = true;
  int32_t GroundLayerMask = 0;
  float ConnectionDistanceFactor = 1.1F;
  float ConnectionAngleThreshold = 0.0F;
  bool ShowArea = false;
  bool ShowNodes = false;
  bool ShowNodeConnections = false;
  engine::MeshFilter* MeshFilter = nullptr;
  std::vector<Node> ActiveNodeInstances;
  std::vector<Node> InActiveNodeInstances;

  ~GraphMap() override;

  // --- every live graph ---
  static const std::vector<GraphMap*>& Instances();
  static std::vector<GraphMap*> GetInstances() { return Instances(); }
  static void RunActionOnGraphs(const std::function<void(GraphMap*)>& pAction) {
    for (GraphMap* graph : GetInstances()) pAction(graph);
  }
  static GraphMap* GetGraph(const std::function<bool(const GraphMap*)>& pCondition) {
    for (GraphMap* graph : Instances()) {
      if (pCondition(graph)) return graph;
    }
    return nullptr;
  }
  static GraphMap* GetClosestActiveInstance(engine::Vector3 pPosition) { return GetClosestInstance(pPosition, true, true); }
  // The graph whose centre is closest to the point (strictly closer replaces; ties keep the earlier).
  static GraphMap* GetClosestInstance(engine::Vector3 pPosition, bool pActiveOnly, bool pMustContainPosition);
  // Among the given graphs: only active ones, and only those whose box holds the point.
  static GraphMap* GetClosestActiveInstance(engine::Vector3 pPoint, const std::vector<GraphMap*>* pGraphs);

  engine::Vector3 GetCellSize() const { return CellSize; }
  const std::string& GetId() const { return Id; }
  bool HasGraph() const { return !ActiveNodeInstances.empty() || !InActiveNodeInstances.empty(); }
  const std::vector<Node>& GetNodeArray(bool pActive) const { return pActive ? ActiveNodeInstances : InActiveNodeInstances; }

  // --- derived values ---
  engine::Vector3 Center() const;
  int32_t Width() const;
  int32_t Height() const;
  bool Contains(engine::Vector3 pPoint) const;
  // The node in that slot (active nodes only), or null; TryGetNodeInstance(x, y) takes the slot
  // x + y * Height.
  const Node* TryGetNodeInstance(int32_t pPositionId) const;
  Node* TryGetNodeInstance(int32_t pPositionId);
  const Node* TryGetNodeInstance(int32_t pX, int32_t pY) const { return TryGetNodeInstance(pX + pY * Height()); }
  engine::Vector3 NodeWorldPosition(const Node& pNode) const;
  int32_t SlotCount() const { return static_cast<int32_t>(graph.size()); }

  // --- look-ups ---
  // The closest node to the point (squared local distance strictly below the bound, which starts
  // at pMaxSquaredDistance); false when none.
  bool GetClosestNodeFromPoint(engine::Vector3 pPoint, const Node*& pNode, bool pActive = true,
                               float pMaxSquaredDistance = 3.4028235e38F) const;
  bool GetClosestGraphPositionFromPoint(engine::Vector3 pPoint, engine::Vector3& pPosition, int32_t& pPositionId) const;
  // The area walk from the node of pPositionId (see the .cpp); pArea is in cells (x along X, y along Z).
  const std::vector<int32_t>& GetPositionIds(int32_t pPositionId, engine::Vector2 pArea, engine::Vector3 pDirection);
  // The walk from the closest active node within the bound; null when there is none.
  const std::vector<int32_t>* GetPositionIds(engine::Vector3 pPoint, engine::Vector2 pArea, engine::Vector3 pDirection,
                                             float pMaxSquaredDistance);
  bool IsPositionValid(engine::Vector3 pReferenceCorner, engine::Vector3 pReferenceDirection, engine::Vector2 pArea);
  // Scans the slots from pIndex upwards for a spot where the area fits.
  bool GetValidSpot(engine::Vector2 pArea, engine::Vector3& pOut, int32_t& pIndex);
  // The first linked node lying in the direction (dot of the normalised offsets at least 0.9).
  const Node* GetConnection(const Node& pSource, engine::Vector3 pDirection) const;

  // --- overlay ---
  std::shared_ptr<engine::Mesh> GenerateMesh();
  std::shared_ptr<engine::Mesh> GetMesh() const;
  void PurgeMesh();
  void ShowMesh(bool pShow);
  void DrawColours();
  void ResetColours();
  void ColourPosition(int32_t pPositionId, engine::Color pColour);
  void ColourFillUsingLayers(engine::Vector3 pPosition, engine::Color pColor, int32_t pLayers);
  void RunActionOnLayers(engine::Vector3 pPosition, int32_t pLayers,
                         const std::function<void(int32_t, const std::vector<Node*>&)>& pAction);
  const MeshCache& Cache() const { return meshCache; }

  // --- authoring ---
  // Probes the ground cell by cell and stores the nodes; then links them.
  void GenerateGraph();
  void Purge();
  void ReconnectNodes();
  void ConnectNodes(int32_t pSource, int32_t pTarget);
  // What creation does: fills the slot array from the stored nodes, relinks them, reads the
  // overlay mesh into the cache, writes the colours and hides the overlay. Awake runs it; a scene
  // builder that sets the fields afterwards runs it again.
  void LoadGraph();

  void RemapCopiedParts(const engine::CloneRemap& pMap);

  static constexpr engine::Color AREA_COLOUR{0.0F, 1.0F, 1.0F, 1.0F};
  static constexpr engine::Color LINKED_NODE_COLOUR{0.0F, 0.0F, 1.0F, 1.0F};
  static constexpr engine::Color NODE_COLOUR{0.5F, 0.5F, 0.5F, 1.0F};

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnDrawGizmos() override;

 private:
  static std::vector<GraphMap*>& Registry();
  void Register();
  void Unregister();
  void BuildSlots();
  std::optional<Node> TryCreateNodeInstance(int32_t pPositionId, engine::Vector3 pCellCentre) const;
  void SetupMeshCache(engine::Mesh& pMesh, engine::Vector3 pOffset);

  // Slot -> index into ActiveNodeInstances, -1 where no node exists.
  std::vector<int32_t> graph;
  MeshCache meshCache;
  std::vector<int32_t> auxiliaryPositionIdsList;
};

}  // namespace vyk::quillon
