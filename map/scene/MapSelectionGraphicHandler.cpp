/*
 * Follows the shared selection record and places the ground marker on the selected cell. Inject
 * ties the handler to the record's container and applies a record that already exists; later
 * changes come in through the listener until OnDestroy removes it.
 */
#include "map/scene/MapSelectionGraphicHandler.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

void MapSelectionGraphicHandler::Awake() {
  if (engine::Renderer* entityMarker = entitySelectionRenderer.Get()) entityMarker->gameObject()->SetActive(false);
}

void MapSelectionGraphicHandler::Inject(std::shared_ptr<library::IDataCenter> pDataCenter) {
  // A further injection while a container is held is ignored, so the listener is not subscribed
  // twice.
  if (container || !pDataCenter) return;
  // Also covers a renderer that was assigned after Awake had run.
  if (engine::Renderer* entityMarker = entitySelectionRenderer.Get()) entityMarker->gameObject()->SetActive(false);
  dataCenter = std::move(pDataCenter);
  container = dataCenter->GetDataContainer<MapSelectionSharedData>(MapSelectionSharedData::KEY);
  listener = library::DataContainer<MapSelectionSharedData>::Callback::From(this, &MapSelectionGraphicHandler::OnSelectionChanged);
  container->SubscribeOnDataChanged(listener);
  if (container->IsInitialized()) OnSelectionChanged(container->Data());
}

void MapSelectionGraphicHandler::OnDestroy() {
  if (container) container->UnsubscribeOnDataChanged(listener);
  container.reset();
}

engine::Transform* MapSelectionGraphicHandler::GroundSelectionTransform() const {
  engine::Renderer* marker = groundSelectionRenderer.Get();
  return marker ? marker->transform() : nullptr;
}

void MapSelectionGraphicHandler::OnSelectionChanged(std::shared_ptr<MapSelectionSharedData> pSelection) {
  if (!pSelection) return;
  engine::Renderer* marker = groundSelectionRenderer.Get();
  // Visibility is set before the grid mapper is tested, so a deselection hides the marker even
  // when no mapper is set.
  if (marker != nullptr) marker->SetEnabled(pSelection->IsGroundSelected());
  if (GridMapper == nullptr || marker == nullptr || !pSelection->IsGroundSelected()) return;
  marker->transform()->SetPosition(GridMapper->GetCellCenterPosition(pSelection->SelectedCell()) + offset);
}

}  // namespace vyk::quillon::map
