#pragma once
// PlayerBaseSelectionSharedData: the current selection in the base scene, published in the data
// centre under DATA_KEY ("VYK.Quillon.PlayerBaseSelectionSharedData"). At most one of the selected
// building, slot and rubble zone is set at a time (the typed setters clear the other two);
// Selected is a generic target that only SetSelected and ResetSelection write, and HasSelection
// does not consult it. SelectionInputData is the transform and camera of the click that made the
// selection (SceneObjectInputData::Empty() when there is none). The record holds its targets
// weakly: a target that is gone reads as no selection.
//
// The world windows read it as IBaseSelectionView: the selected building's unique id and the
// selected slot's id.
//
// PlayerBaseSelectionSharedDataInternal is the writable record the base creates.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/IPlayerBaseSlot.h"
#include "logic/conditions/ISelectableBaseData.h"
#include "logic/conditions/ISlotZoneRubble.h"
#include "logic/conditions/SceneObjectInputData.h"
#include "ui/game/IWorldSelections.h"

namespace vyk::quillon {

class PlayerBaseSelectionSharedData : public IBaseSelectionView {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSelectionSharedData";
  static constexpr const char* KEY = DATA_KEY;
  ~PlayerBaseSelectionSharedData() override = default;

  std::optional<int64_t> SelectedBuildingUniqueID() const override {
    if (const auto building = SelectedBuilding()) return building->UniqueId();
    return std::nullopt;
  }
  std::optional<int32_t> SelectedSlotID() const override {
    if (const auto slot = SelectedSlot()) return slot->SlotId();
    return std::nullopt;
  }

  std::shared_ptr<ISelectableBaseData> Selected() const { return selected.lock(); }
  std::shared_ptr<IPlayerBaseBuilding> SelectedBuilding() const { return selectedBuilding.lock(); }
  std::shared_ptr<IPlayerBaseSlot> SelectedSlot() const { return selectedSlot.lock(); }
  std::shared_ptr<ISlotZoneRubble> SelectedRubble() const { return selectedRubble.lock(); }
  SceneObjectInputData SelectionInputData() const { return selectionInputData; }

  virtual bool HasSelection() const { return SelectedSlot() || SelectedRubble() || SelectedBuilding(); }
  virtual void ResetSelection() = 0;
  virtual void SetSelected(const std::shared_ptr<ISelectableBaseData>& pTarget, SceneObjectInputData pInputData,
                           bool pSelected) = 0;
  virtual void SetSlotSelection(const std::shared_ptr<IPlayerBaseSlot>& pSlot, SceneObjectInputData pInputData,
                                bool pSelected) = 0;
  virtual void SetBuildingSelection(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, SceneObjectInputData pInputData,
                                    bool pSelected) = 0;
  virtual void SetRubbleSelection(const std::shared_ptr<ISlotZoneRubble>& pRubble, SceneObjectInputData pInputData,
                                  bool pSelected) = 0;
  // With a selected building: its unique id equals the id; else with a selected slot: its slot id
  // does; else false.
  virtual bool IsBuildingSelected(int64_t pID) const {
    if (const auto building = SelectedBuilding()) return building->UniqueId() == pID;
    if (const auto slot = SelectedSlot()) return int64_t{slot->SlotId()} == pID;
    return false;
  }

 protected:
  std::weak_ptr<ISelectableBaseData> selected;
  std::weak_ptr<IPlayerBaseBuilding> selectedBuilding;
  std::weak_ptr<IPlayerBaseSlot> selectedSlot;
  std::weak_ptr<ISlotZoneRubble> selectedRubble;
  SceneObjectInputData selectionInputData;
};
VYK_TYPE_NAME(PlayerBaseSelectionSharedData, "VYK.Quillon.PlayerBaseSelectionSharedData")

class PlayerBaseSelectionSharedDataInternal final : public PlayerBaseSelectionSharedData {
 public:
  void ResetSelection() override {
    ClearTyped();
    selected.reset();
    selectionInputData = SceneObjectInputData::Empty();
  }
  void SetSelected(const std::shared_ptr<ISelectableBaseData>& pTarget, SceneObjectInputData pInputData,
                   bool pSelected) override {
    if (pSelected) {
      selected = pTarget;
      selectionInputData = pInputData;
    } else {
      selected.reset();
      selectionInputData = SceneObjectInputData::Empty();
    }
  }
  void SetSlotSelection(const std::shared_ptr<IPlayerBaseSlot>& pSlot, SceneObjectInputData pInputData,
                        bool pSelected) override {
    ClearTyped();
    if (pSelected) selectedSlot = pSlot;
    selectionInputData = pSelected ? pInputData : SceneObjectInputData::Empty();
  }
  void SetBuildingSelection(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, SceneObjectInputData pInputData,
                            bool pSelected) override {
    ClearTyped();
    if (pSelected) selectedBuilding = pBuilding;
    selectionInputData = pSelected ? pInputData : SceneObjectInputData::Empty();
  }
  void SetRubbleSelection(const std::shared_ptr<ISlotZoneRubble>& pRubble, SceneObjectInputData pInputData,
                          bool pSelected) override {
    ClearTyped();
    if (pSelected) selectedRubble = pRubble;
    selectionInputData = pSelected ? pInputData : SceneObjectInputData::Empty();
  }
  // Kept for callers that only set the building.
  void SetSelectedBuilding(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding) {
    SetBuildingSelection(pBuilding, selectionInputData, pBuilding != nullptr);
  }

 private:
  void ClearTyped() {
    selectedBuilding.reset();
    selectedSlot.reset();
    selectedRubble.reset();
  }
};

}  // namespace vyk::quillon
