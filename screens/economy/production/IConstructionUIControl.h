#pragma once
// IConstructionUIControl: what the construction carousel asks of the building it builds for:
// whether something is under way, the costs of a quantity, and how to build. The target is the
// carousel's selected item context, whose context data is the selected thing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/Value.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class UIArray;
class UIModelContextBase;

class IConstructionUIControl {
 public:
  virtual ~IConstructionUIControl() = default;
  virtual int64_t BuildingID() const = 0;
  virtual bool IsConstructionInProgress() const = 0;
  // The running job of the building as a record whose public members the screen shows (a
  // queue record for manufacturing), or null.
  virtual library::Value GetConstructionInstance() const = 0;
  virtual const library::ElapsedTime* GetConstructionTimeRemaining(UIModelContextBase* pTarget) const = 0;
  // The normal costs (and requirements) of the target times the quantity are met.
  virtual bool DoesMeetRequirements(UIModelContextBase* pTarget, int32_t pQuantity) const = 0;
  // The instant (gold) cost of the target times the quantity is covered.
  virtual bool CanConstructInstant(UIModelContextBase* pTarget, int32_t pQuantity) const = 0;
  // Fills the list with one row per cost of the target times the quantity.
  virtual void SetupRequirementUI(UIModelContextBase* pTarget, UIArray* pRequirementsArrayUI, int32_t pQuantity) = 0;
  virtual std::optional<std::vector<data::Obtainable>> GetCosts(UIModelContextBase* pTarget, bool pInstant,
                                                                int32_t pQuantity) const = 0;
  virtual bool TryBuild(UIModelContextBase* pTarget, bool pInstant, int32_t pQuantity) = 0;
  virtual void SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) = 0;
  virtual UIModelContextBase* GetHandleRequirementContext(UIModelContextBase* pTarget) const = 0;
  virtual bool CloseWindowOnBuildSuccess() const = 0;
  virtual void HandleBuildSuccess() = 0;
};

}  // namespace vyk::quillon
