#pragma once
// MapSelectionGraphicHandler: shows which ground cell is selected by moving the ground marker onto
// that cell (its centre plus offset) whenever the map selection changes; the marker is shown
// exactly while a ground cell is selected and stays where it was when hidden. The entity marker is
// hidden at creation. The selection listener ends with the handler.
//
// Main thread only.

#include <memory>

#include "assets/loaders/IMapGridMapper.h"
#include "assets/loaders/IMapGridMapperReceiver.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "map/model/MapSelectionSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon::map {

class MapSelectionGraphicHandler final : public engine::Component, public IMapGridMapperReceiver {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Injection: subscribes to the selection record and applies it when it is already there.
  void Inject(std::shared_ptr<library::IDataCenter> pDataCenter);
  engine::Transform* GroundSelectionTransform() const;
  void SetGridMapper(const IMapGridMapper* pGridMapper) override { GridMapper = pGridMapper; }
  bool IsInjected() const { return container != nullptr; }

  const IMapGridMapper* GridMapper = nullptr;
  engine::Vector3 offset;
  engine::Ref<engine::Renderer> groundSelectionRenderer;
  engine::Ref<engine::Renderer> entitySelectionRenderer;

 private:
  void OnSelectionChanged(std::shared_ptr<MapSelectionSharedData> pSelection);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::DataContainer<MapSelectionSharedData>> container;
  library::DataContainer<MapSelectionSharedData>::Callback listener;
};

}  // namespace vyk::quillon::map
