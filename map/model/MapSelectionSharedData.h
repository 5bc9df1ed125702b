#pragma once
// MapSelectionSharedData: the map's published record of the current selection: a ground cell, an
// entity, or nothing (cell (-1, -1)). Its data-centre key is "VYK.Quillon.MapSelectionShareData".
// IsMapEntitySelected compares objects: another object with the same id is not selected. The
// world windows read it as IMapSelectionView.
//
// Main thread only.

#include <memory>

#include "core/Point2D.h"
#include "core/TypeName.h"
#include "map/model/IMapEntity.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/game/IWorldSelections.h"

namespace vyk::quillon::map {

class MapSelectionSharedData : public IMapSelectionView {
 public:
  static constexpr const char* KEY = "VYK.Quillon.MapSelectionShareData";

  ~MapSelectionSharedData() override = default;
  virtual bool HasSelection() const = 0;
  bool IsGroundSelected() const override = 0;
  // The ground marker's transform, none while the map scene is not set up.
  virtual engine::Transform* GroundSelection() const = 0;
  library::Point2D SelectedCell() const override = 0;
  virtual MapEntityPtr SelectedEntity() const = 0;
  const void* SelectedEntityObject() const override {
    const MapEntityPtr entity = SelectedEntity();
    return entity ? dynamic_cast<const void*>(entity.get()) : nullptr;
  }
  virtual bool IsMapEntitySelected(const IMapEntity* pEntity) const = 0;
  virtual bool IsGroundTileSelected(library::Point2D pCell) const = 0;
};

class MapSelectionShareDataInternal final : public MapSelectionSharedData {
 public:
  static constexpr library::Point2D DeselectedCellLocation{-1, -1};

  bool HasSelection() const override {
    return isGroundSelected || selectedEntity != nullptr || selectedCell != DeselectedCellLocation;
  }
  bool IsGroundSelected() const override { return isGroundSelected; }
  engine::Transform* GroundSelection() const override { return groundSelection.Get(); }
  library::Point2D SelectedCell() const override { return selectedCell; }
  MapEntityPtr SelectedEntity() const override { return selectedEntity; }
  bool IsMapEntitySelected(const IMapEntity* pEntity) const override {
    return selectedEntity != nullptr && selectedEntity.get() == pEntity;
  }
  bool IsGroundTileSelected(library::Point2D pCell) const override { return isGroundSelected && selectedCell == pCell; }

  void SetGroundSelection(engine::Transform* pTransform) { groundSelection = pTransform; }
  void SetSelectedGroundCell(library::Point2D pCell) {
    isGroundSelected = true;
    selectedCell = pCell;
    selectedEntity.reset();
  }
  void SetSelectedEntity(MapEntityPtr pEntity) {
    isGroundSelected = false;
    selectedCell = pEntity ? pEntity->Location() : DeselectedCellLocation;
    selectedEntity = std::move(pEntity);
  }
  void Reset() {
    isGroundSelected = false;
    selectedEntity.reset();
    selectedCell = DeselectedCellLocation;
  }

 private:
  bool isGroundSelected = false;
  library::Point2D selectedCell = DeselectedCellLocation;
  MapEntityPtr selectedEntity;
  engine::Ref<engine::Transform> groundSelection;
};

VYK_TYPE_NAME(MapSelectionSharedData, "VYK.Quillon.MapSelectionSharedData")

}  // namespace vyk::quillon::map
