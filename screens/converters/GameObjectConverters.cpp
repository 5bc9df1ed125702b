/*
 * Turns a record held in a generic value into the display dictionary of its kind, by asking the
 * value for one kind after another. The first kind that answers returns at once, so the order of
 * the tests decides for a record that answers to several. The object keeps no state between calls.
 */
#include "screens/converters/GameObjectConverters.h"

#include "data/core/TechSharedData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "map/armies/ArmyData.h"
#include "map/armies/RallyData.h"
#include "social/quests/objectives/IObjective.h"
#include "social/quests/objectives/SimObjective.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {

library::ValueDictionaryPtr GameObjectConverters::ToModelContext(const library::Value& pRecord) const {
  if (const auto tech = pRecord.AsRecordOfKind<UserTechInfo>()) {
    return ModelContextExtensions::ToModelContext(*tech, nullptr, nullptr, nullptr);
  }
  if (const auto building = pRecord.AsRecordOfKind<IPlayerBaseBuilding>()) {
    return ModelContextExtensions::ToModelContext(std::shared_ptr<const IPlayerBaseBuilding>(building), nullptr, nullptr);
  }
  if (const auto march = pRecord.AsRecordOfKind<army::IArmyData>()) {
    return ModelContextExtensions::ToModelContext(*march, nullptr, nullptr);
  }
  if (const auto rally = pRecord.AsRecordOfKind<IRallyData>()) {
    return ModelContextExtensions::ToModelContext(*rally, false, nullptr, nullptr);
  }
  // Asked before IObjective, so that a record answering to both kinds gets the simulated
  // conversion instead of the general one below.
  if (const auto simulated = pRecord.AsRecordOfKind<objectives::SimObjective>()) {
    return ModelContextExtensions::ToModelContext(simulated, nullptr);
  }
  if (const auto objective = pRecord.AsRecordOfKind<objectives::IObjective>()) {
    return ModelContextExtensions::ToModelContext(objective.get(), nullptr);
  }
  return nullptr;
}

}  // namespace vyk::quillon
