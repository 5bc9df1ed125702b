/*
 * Shares the parking slots of one vehicle role among its units and fills them with models.
 * UpdateInfo clears the old models, totals the amounts, lets CalculateUnitByModelAmount turn them
 * into a count per unit, merges the counts by template name and walks the slots once.
 * instantiatedObjects links one update to the next: it is how the following ClearObjects finds
 * what to destroy.
 */
#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/services/IGameData.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "base/ambience/vehicles/VehicleModelPart.h"
#include "core/SaturatingCast.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

void ParkingLotVehicleGroup::ClearObjects() {
  // Models already gone give null and are skipped; the list is emptied in either case.
  for (const auto& placed : instantiatedObjects) {
    if (engine::GameObject* model = placed.Get()) engine::Destroy(model);
  }
  instantiatedObjects.clear();
}

// Expects a total above 0, as it divides by it; UpdateInfo returns before the call when the total
// is 0. Example with 5 slots, ratio 1000 and amounts 4000, 4000, 1, 1: the first two have a share
// of 2.5, truncated to 2, and the third gets 1. The fourth finds no slot and takes one from the
// first unit, giving 1, 2, 1, 1.
library::OrderedMap<int32_t, int32_t> ParkingLotVehicleGroup::CalculateUnitByModelAmount(int64_t totalAmountOfUnits,
                                                                                         const UnitAmounts& allUnits) const {
  library::OrderedMap<int32_t, int32_t> result;
  const int32_t slots = static_cast<int32_t>(transformList.size());
  const int32_t count = static_cast<int32_t>(allUnits.size());
  int32_t left = slots;
  for (const auto& [id, amount] : allUnits) {
    // 1.
    const float share = std::max(1.0F, (static_cast<float>(amount) / static_cast<float>(totalAmountOfUnits)) * static_cast<float>(slots));
    // 2.
    const int32_t byRatio = library::SaturatingCast<int32_t>(std::ceil(static_cast<float>(amount) / modelPerVehicleRatio));
    // 3.
    int32_t models = std::min(byRatio, library::SaturatingCast<int32_t>(share));
    // 4.
    models = std::max(1, std::min(models, slots - count + 1));
    // 5.
    int32_t take = std::min(models, left);
    // A unit asks for at least 1 model, so take is 0 only once left has reached 0. A model given
    // up below just changes hands and leaves this value alone.
    left = std::clamp(left - take, 0, slots);
    // 6. No slot left: the unit with the most models gives one up (none when nothing was placed).
    if (take <= 0) {
      take = 0;
      auto donor = result.end();
      for (auto entry = result.begin(); entry != result.end(); ++entry) {
        if (donor == result.end() || entry->second > donor->second) donor = entry;
      }
      if (donor != result.end() && donor->second > 0) {
        --donor->second;
        take = 1;
      }
    }
    // 7.
    result.insert_or_assign(id, take);
  }
  return result;
}

void ParkingLotVehicleGroup::UpdateInfo(const UnitAmounts& pContent, const IGameData* gameData) {
  // 1.
  ClearObjects();
  // 2.
  int64_t total = 0;
  for (const auto& [id, amount] : pContent) {
    // A sum beyond 64 bits is held at the largest value instead of wrapping to a negative total.
    if (__builtin_add_overflow(total, amount, &total)) total = INT64_MAX;
  }
  // 3.
  if (UIModelContextBase* context = contextBase.Get()) {
    context->SetValue("AmountOwned", library::Value(GameText::GetAmountStringOf(total)));
    context->SetValue("HaveAny", library::Value(std::string(total > 0 ? "True" : "False")));
  }
  // 4.
  if (total == 0) return;
  // 5.
  const auto counts = CalculateUnitByModelAmount(total, pContent);
  // 6.
  const auto units = gameData != nullptr ? gameData->Unit() : nullptr;
  library::OrderedMap<std::string, int32_t> templates;
  for (const auto& [id, amount] : pContent) {
    const data::UnitData* unit = units ? units->GetUnitData(id) : nullptr;
    const std::string name = unit != nullptr && unit->DisplayPackage ? unit->DisplayPackage->Get(TEMPLATE_KEY) : std::string();
    const auto found = counts.find(id);
    const int32_t models = found != counts.end() ? found->second : 0;
    // An existing entry keeps its count: units with 2 and 3 models of one template end as a single
    // entry of 5, loaded once.
    auto [entry, added] = templates.try_emplace(name, 0);
    entry->second += models;
  }
  // 7.
  size_t cursor = 0;
  for (const auto& [name, models] : templates) {
    engine::GameObject* original = engine::Resources::LoadTemplate(name);
    if (original == nullptr) continue;
    for (int32_t i = 0; i < models && cursor + static_cast<size_t>(i) < transformList.size(); ++i) {
      engine::Transform* slot = transformList[cursor + static_cast<size_t>(i)].Get();
      // A missing slot still uses up one of the models, so a list with gaps shows fewer of them.
      if (slot == nullptr) continue;
      engine::GameObject* model = engine::Instantiate(original, slot, false);
      if (model == nullptr) continue;
      model->SetActive(true);
      if (model->GetComponentInChildren<VehicleModelPropeller>(true) != nullptr) {
        // A propeller's Update does nothing while IsMoving is false, so it would stand still on a
        // parked model.
        if (auto* controller = model->GetComponent<VehicleModelController>()) controller->SetMoving(true);
      }
      // Puts the model on the slot's origin, whatever offset the template had.
      model->transform()->SetLocalPosition(engine::Vector3());
      instantiatedObjects.emplace_back(model);
    }
    cursor += static_cast<size_t>(std::max(models, 0));
  }
}

}  // namespace vyk::quillon
