/*
 * Implements three developer displays: a page that asks the server for the state of a tile, and
 * two components that follow the map selection record. The page sends from Retrieve and gets its
 * answer later through a listener or an error callback, both writing to the same text that Draw
 * shows. The two components subscribe in Start and unsubscribe in OnDestroy; in between, the
 * selection callback stores state and OnGUI draws from it on each pass.
 */
#include "map/tools/MapDebugMenu.h"

#include <stdexcept>

#if defined(VYK_DEBUG)

#include <algorithm>

#include "net/messages/DeveloperMessages.h"
#include "app/runtime/GameContainer.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "data/core/GameUtil.h"
#include "map/model/MapBase.h"
#include "platform/di/Container.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::map {

namespace sm = network::servermessages;

MapDebugMenu::MapDebugMenu(std::weak_ptr<network::IQuillonServerConnection> pServerConnection)
    : serverConnection(std::move(pServerConnection)) {
  xCoord.Validator = [](int32_t pValue) { return pValue >= 0 && pValue < MAP_SIZE; };
  yCoord.Validator = xCoord.Validator;
  kingdomId.Validator = [](int32_t pValue) { return pValue >= 0; };
  kingdomId.Set(0);
  // The listener calls back into this object, so the destructor has to unregister the same one; it
  // is kept as a member for that.
  listener = decltype(listener)::From(this, &MapDebugMenu::OnTileState);
  if (const auto connection = serverConnection.lock()) {
    connection->RegisterMessageListener<sm::DebugRetrieveMapTileStateNetResponse>(listener);
  }
}

MapDebugMenu::~MapDebugMenu() {
  if (const auto connection = serverConnection.lock()) {
    connection->UnregisterMessageListener<sm::DebugRetrieveMapTileStateNetResponse>(listener);
  }
}

void MapDebugMenu::OnTileState(const std::shared_ptr<sm::DebugRetrieveMapTileStateNetResponse>& pReply) {
  // A reply without a state leaves the earlier text standing.
  if (pReply && pReply->State) *result = pReply->State->Type;
}

void MapDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  GUI::Label(TITLE, pScreenWidth);
  GUI::Space(20);
  GUI::Label("KingdomId:");
  kingdomId.Draw(50);
  GUI::Label("Position:");
  xCoord.Draw(50);
  GUI::Label("x");
  GUI::Space(10);
  yCoord.Draw(50);
  GUI::Label("y");
  if (GUI::Button(RETRIEVE_BUTTON, 350)) Retrieve();
  GUI::Label("Result:");
  GUI::Label(*result, 350);
}

void MapDebugMenu::Retrieve() {
  const auto connection = serverConnection.lock();
  // All checks come before the text changes, so an invalid field, or a connection already gone,
  // leaves the previous result on show.
  if (!xCoord.IsValid() || !yCoord.IsValid() || !kingdomId.IsValid() || !connection) return;
  *result = "...";
  // The callback holds the text weakly and does not capture this: once the page is gone, lock
  // gives null and a late error is dropped.
  std::weak_ptr<std::string> shown = result;
  connection->SendMessage(std::make_shared<sm::DebugRetrieveMapTileStateNetRequest>(kingdomId.Value, xCoord.Value, yCoord.Value),
                                network::ErrorCallback([shown](const std::shared_ptr<sm::ErrorNetResponse>& pError) {
                                  if (const auto text = shown.lock(); text && pError) *text = pError->ErrorMsg;
                                }));
}

// The inner max keeps the upper bound from falling below 0 on a screen smaller than the panel,
// which std::clamp does not allow. On an 800 x 600 screen, (400, 300) gives (325, 240), while (10,
// 590) gives -65 and -50, both raised to 0.
engine::Vector2 MapBuildingDebugGUI::PanelPosition(engine::Vector2 pScreenPosition, float pScreenWidth, float pScreenHeight) {
  return engine::Vector2(std::clamp(pScreenPosition.x - WIDTH / 2.0F, 0.0F, std::max(0.0F, pScreenWidth - WIDTH)),
                         std::clamp(pScreenHeight - pScreenPosition.y - 60.0F, 0.0F, std::max(0.0F, pScreenHeight - HEIGHT)));
}

void MapBuildingDebugGUI::BaseSelectedEventHandler(std::shared_ptr<const MapBase> pBase, engine::Vector2 pScreenPosition) {
  mapBase = std::move(pBase);
  screenPosition = pScreenPosition;
}

void MapBuildingDebugGUI::BaseDeselectedEventHandler(std::shared_ptr<const MapBase>, engine::Vector2) { mapBase.reset(); }

void MapBuildingDebugGUI::Start() {
  if (di::Container* container = library::GameContainer::Container()) dataCenter = container->TryResolve<library::IDataCenter>();
  // Without a data centre nothing is registered, and subscribed stays false so that OnDestroy has
  // nothing to undo.
  if (!dataCenter) return;
  listener = decltype(listener)::From(this, &MapBuildingDebugGUI::OnSelectionChanged);
  subscribed = true;
  GameUtil::RegisterOnDataChanged<MapSelectionSharedData>(MapSelectionSharedData::KEY, listener, true, dataCenter.get());
}

void MapBuildingDebugGUI::OnDestroy() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  try {
    GameUtil::UnregisterOnDataChanged<MapSelectionSharedData>(MapSelectionSharedData::KEY, listener, dataCenter.get());
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

void MapBuildingDebugGUI::OnSelectionChanged(const std::shared_ptr<MapSelectionSharedData>& pSelection) {
  const MapEntityPtr selected = pSelection ? pSelection->SelectedEntity() : nullptr;
  // The result is null both for no selection and for an entity that is not a base, so either one
  // clears the panel.
  auto base = std::dynamic_pointer_cast<const MapBase>(selected);
  if (!base) {
    if (mapBase) BaseDeselectedEventHandler(mapBase, screenPosition);
    return;
  }
  // The screen point is taken when the selection changes, not on each pass, so camera movement
  // alone does not update it.
  engine::Vector2 at;
  const auto cameras = dataCenter ? dataCenter->GetData<CameraSharedData>(CameraSharedData::MAP_KEY) : nullptr;
  engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (engine::GameObject* object = base->SceneObject(); object != nullptr && camera != nullptr) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform()->position());
    at = engine::Vector2(screen.x, screen.y);
  }
  BaseSelectedEventHandler(std::move(base), at);
}

void MapBuildingDebugGUI::OnGUI() {
  if (!mapBase) return;
  using engine::GUI;
  // Computed anew on each pass, so a changed screen size is taken into account without a new
  // selection.
  lastPanelPosition = PanelPosition(screenPosition, static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()));
  GUI::Label("Map Building", WIDTH);
  GUI::Label("Id: " + std::to_string(mapBase->Id().Id));
  GUI::Label("PlayerId: " + std::to_string(mapBase->PlayerId()));
  GUI::Label("Coord: " + mapBase->Location().ToString());
}

void MapMarchCreationDebugGUI::Start() {
  if (di::Container* container = library::GameContainer::Container()) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!dataCenter) return;
  // The lambda captures this, so the registration must not outlast the component; OnDestroy
  // removes it with the same stored listener.
  listener = decltype(listener)([this](const std::shared_ptr<MapSelectionSharedData>& pSelection) {
    isGroundSelected = pSelection && pSelection->IsGroundSelected();
  });
  subscribed = true;
  GameUtil::RegisterOnDataChanged<MapSelectionSharedData>(MapSelectionSharedData::KEY, listener, true, dataCenter.get());
}

void MapMarchCreationDebugGUI::OnDestroy() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  try {
    GameUtil::UnregisterOnDataChanged<MapSelectionSharedData>(MapSelectionSharedData::KEY, listener, dataCenter.get());
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
}

void MapMarchCreationDebugGUI::OnGUI() {
  using engine::GUI;
  // The button is evaluated only while the panel is closed, and a press shows the panel within the
  // same pass. Losing the ground selection hides the button but leaves an open panel standing.
  if (isGroundSelected && !isShowingWindow && GUI::Button(OPEN_BUTTON, 100)) isShowingWindow = true;
  if (!isShowingWindow) return;
  GUI::Label("Send Troops", static_cast<float>(engine::Screen::width()) - 50.0F);
  GUI::Space(20);
  GUI::Label("Bikes: ", 100);
  // The slider works in floats and the cast drops the fraction: 57.9 is stored as 57, and the next
  // pass starts from 57.
  bikeQuantity = static_cast<int32_t>(GUI::HorizontalSlider(static_cast<float>(bikeQuantity), 0.0F, 200.0F, 200));
  GUI::Label(std::to_string(bikeQuantity), 30);
  GUI::Space(30);
  GUI::Label("Cars: ", 100);
  carQuantity = static_cast<int32_t>(GUI::HorizontalSlider(static_cast<float>(carQuantity), 0.0F, 200.0F, 200));
  GUI::Label(std::to_string(carQuantity), 30);
  GUI::Space(50);
  // Closing does not reset the counts, so the panel reopens with the last values.
  if (GUI::Button("Send", 100)) isShowingWindow = false;
  if (GUI::Button("Cancel", 100)) isShowingWindow = false;
}

}  // namespace vyk::quillon::map

#endif  // VYK_DEBUG
