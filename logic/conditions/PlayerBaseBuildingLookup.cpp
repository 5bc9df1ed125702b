/*
 * Resolves the data centre, the base record and the building afresh on each call, preferring the
 * data centre given at construction over the container's, and writes both outputs only after all
 * three are found, so a false return leaves them untouched.
 */
#include "logic/conditions/PlayerBaseBuildingLookup.h"

#include "app/runtime/GameContainer.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

bool PlayerBaseBuildingLookup::FindBuilding(int64_t pUniqueId, int32_t& pBuildingType, library::Value& pBuilding) const {
  const auto center = dataCenter ? dataCenter : library::GameContainer::Resolve<library::IDataCenter>();
  if (!center) return false;
  const auto base = center->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  if (!base) return false;
  const auto building = base->GetBuilding(pUniqueId);
  if (!building) return false;
  pBuildingType = building->BuildingType();
  pBuilding = library::Value::Record(building);
  return true;
}

}  // namespace vyk::quillon
