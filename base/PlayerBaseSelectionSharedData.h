#pragma once
// PlayerBaseSelectionSharedData: the player base's current selection, published in the data
// centre under "VYK.Quillon.PlayerBaseSelectionSharedData". SelectedBuilding is the selected
// building or null. PlayerBaseSelectionSharedDataInternal is the writable record; the selection
// holds the building weakly, so a building that is gone reads as no selection.
//
// Main thread only.

#include <memory>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class PlayerBaseSelectionSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.PlayerBaseSelectionSharedData";
  virtual ~PlayerBaseSelectionSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> SelectedBuilding() const = 0;
};
VYK_TYPE_NAME(PlayerBaseSelectionSharedData, "VYK.Quillon.PlayerBaseSelectionSharedData")

class PlayerBaseSelectionSharedDataInternal final : public PlayerBaseSelectionSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> SelectedBuilding() const override { return selected.lock(); }
  void SetSelectedBuilding(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding) { selected = pBuilding; }

 private:
  std::weak_ptr<IPlayerBaseBuilding> selected;
};

}  // namespace vyk::quillon
