#pragma once
// ParkingLotVehicleGroup: the parking slots of one vehicle role in the base's garage area and the
// standing models placed on them, with the role's owned amount in a small model context.
//
//   UpdateInfo   removes the models of the last update, writes "AmountOwned" (the total as short
//                text) and "HaveAny" ("True" / "False") and, for a total above 0, places the
//                models: per template name (the unit's display package "BattleReplayTemplate",
//                loaded from the built-in resources) its count of models on the next slots in
//                order; a template the resources lack places nothing and leaves its slots to the
//                next. Units that share a template name add their counts. Models are placed only
//                while slots remain. A model with a propeller below it is set moving.
//   CalculateUnitByModelAmount  models per unit: min(amount / modelPerVehicleRatio rounded up,
//                the unit's share of the slots truncated), at least 1 and leaving a slot for each
//                other unit; once the slots run out each further unit takes one model from the
//                unit with the most (the first such). Single precision, as the counts are shown
//                only. The counts never add up to more than the slots; with no slots every count
//                is 0.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/OrderedMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class IGameData;

class ParkingLotVehicleGroup final : public engine::Cloneable<ParkingLotVehicleGroup> {
 public:
  using UnitAmounts = library::OrderedMap<int32_t, int64_t>;
  static constexpr const char* TEMPLATE_KEY = "BattleReplayTemplate";

  std::vector<engine::Ref<engine::Transform>> transformList;
  engine::Ref<UIModelContextBase> contextBase;
  std::vector<engine::Ref<engine::GameObject>> instantiatedObjects;
  float modelPerVehicleRatio = 1000.0F;

  void UpdateInfo(const UnitAmounts& pContent, const IGameData* gameData);
  library::OrderedMap<int32_t, int32_t> CalculateUnitByModelAmount(int64_t totalAmountOfUnits, const UnitAmounts& allUnits) const;
  void ClearObjects();
};

}  // namespace vyk::quillon
