#pragma once
// MapDebugMenu: the "Map Tile State" page of the developer debug menu: asks the server what stands
// on a cell of a realm. Its fields: "KingdomId" (valid when 0 or more; "0" at first) and the cell's
// x and y (valid when 0 <= value < MAP_SIZE). "Retrieve State" with all three valid sets the
// result to "..." and sends the tile-state request; the answer's state type (or an error reply's
// message) becomes the result. An invalid field sends nothing.
//
// Also here: MapBuildingDebugGUI::PanelPosition, where the selected-base panel of the map's
// developer tools stands: x = clamp(screen x - 75, 0, width - 150), y = clamp(height - screen y
// - 60, 0, height - 120) (the screen position measured from the bottom, the panel from the top).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "app/devtools/DebugMenuController.h"
#include "app/devtools/IntFieldHelper.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "map/model/MapSelectionSharedData.h"
#include "net/IQuillonServerConnection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon::network::servermessages {
class DebugRetrieveMapTileStateNetResponse;
}

namespace vyk::quillon::map {

class MapBase;
class MapSelectionSharedData;

class MapDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Map Tile State";
  static constexpr const char* RETRIEVE_BUTTON = "Retrieve State";
  static constexpr int32_t MAP_SIZE = 768;

  // The page holds the connection weakly: the menu outlives the services.
  explicit MapDebugMenu(std::weak_ptr<network::IQuillonServerConnection> pServerConnection);
  ~MapDebugMenu() override;
  MapDebugMenu(const MapDebugMenu&) = delete;
  MapDebugMenu& operator=(const MapDebugMenu&) = delete;

  void Draw(float pScreenWidth) override;
  void Retrieve();
  const std::string& Result() const { return *result; }

  IntFieldHelper xCoord;
  IntFieldHelper yCoord;
  IntFieldHelper kingdomId;

 private:
  void OnTileState(const std::shared_ptr<network::servermessages::DebugRetrieveMapTileStateNetResponse>& pReply);

  std::weak_ptr<network::IQuillonServerConnection> serverConnection;
  // Shared with the error callback, which may outlive the page.
  std::shared_ptr<std::string> result = std::make_shared<std::string>("...");
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::DebugRetrieveMapTileStateNetResponse> listener;
};

// The selected-base panel of the map's developer tools: while a base is stored, each GUI pass
// draws "Id: ", "PlayerId: " and "Coord: " of it in a 150 x 120 panel at PanelPosition. From its
// start it follows the map selection record: a selected base is handed to
// BaseSelectedEventHandler at the screen point of its scene object (through the map camera, the
// screen's origin without one); any other selection, or none, to BaseDeselectedEventHandler.
class MapBuildingDebugGUI final : public engine::Cloneable<MapBuildingDebugGUI> {
 public:
  static constexpr float WIDTH = 150.0F;
  static constexpr float HEIGHT = 120.0F;
  static engine::Vector2 PanelPosition(engine::Vector2 pScreenPosition, float pScreenWidth, float pScreenHeight);

  void BaseSelectedEventHandler(std::shared_ptr<const MapBase> pBase, engine::Vector2 pScreenPosition);
  void BaseDeselectedEventHandler(std::shared_ptr<const MapBase> pBase, engine::Vector2 pScreenPosition);
  // Where the last pass drew the panel.
  engine::Vector2 LastPanelPosition() const { return lastPanelPosition; }

 protected:
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void OnSelectionChanged(const std::shared_ptr<MapSelectionSharedData>& pSelection);

  std::shared_ptr<library::IDataCenter> dataCenter;
  library::DataContainer<MapSelectionSharedData>::Callback listener;
  bool subscribed = false;
  std::shared_ptr<const MapBase> mapBase;
  engine::Vector2 screenPosition;
  engine::Vector2 lastPanelPosition;
};

// The troop-sending panel stub of the map's developer tools: while the ground is selected (the map
// selection record) a "Send Troops" button opens the panel, which stays until "Send" or "Cancel"
// (each only closes it; nothing is sent) and holds the bike and car counts (sliders 0 to 200,
// truncated).
class MapMarchCreationDebugGUI final : public engine::Cloneable<MapMarchCreationDebugGUI> {
 public:
  static constexpr const char* OPEN_BUTTON = "Send Troops";

  bool isShowingWindow = false;
  bool isGroundSelected = false;
  int32_t bikeQuantity = 0;
  int32_t carQuantity = 0;

 protected:
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<library::IDataCenter> dataCenter;
  library::DataContainer<MapSelectionSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace vyk::quillon::map

#endif  // VYK_DEBUG
