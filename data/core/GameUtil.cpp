/*
 * Sums boosts by id, and computes army power, unit carry capacity and scanned army power from game
 * data and published player state. Functions that take optional service pointers first pass them
 * through a resolver, which keeps a given pointer or fetches the container's service into a local
 * holder. Missing services lead to fallback results (an empty list, 0, -1 or an unboosted value)
 * rather than exceptions raised here. Power requests meet in one routine that builds a single army
 * and hands it to the bound calculator.
 */
#include "data/core/GameUtil.h"

#include <unordered_map>

#include "app/runtime/GameContainer.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "app/services/IGameData.h"
#include "core/INotificationCenter.h"
#include "core/SaturatingCast.h"
#include "core/UserSharedData.h"
#include "data/core/IScanData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SimMercenary.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

std::vector<data::Boost> GameUtil::GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts) {
  std::vector<data::Boost> aggregated;
  std::unordered_map<int32_t, size_t> indexById;
  for (const auto& boost : pBoosts) {
    // The candidate index is the current size, so it is right only if the entry is appended at
    // once. For ids 7, 3, 7 the first two get indexes 0 and 1; the third emplace fails and yields
    // the stored 0, so its parts join the first entry.
    auto [found, added] = indexById.emplace(boost.id, aggregated.size());
    if (added) aggregated.emplace_back(boost.id, 0, 0.0F);
    // Taken after the append, because growing the vector can move its elements and leave an
    // earlier reference dangling.
    data::Boost& sum = aggregated[found->second];
    // Added as unsigned so that an overflow wraps; signed overflow would be undefined behaviour.
    sum.additive = static_cast<int64_t>(static_cast<uint64_t>(sum.additive) + static_cast<uint64_t>(boost.additive));
    sum.percent += boost.percent;
  }
  return aggregated;
}

std::vector<data::Boost> GameUtil::GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter) {
  std::shared_ptr<library::IDataCenter> resolved;
  pDataCenter = ResolveDataCenter(pDataCenter, resolved);
  if (pDataCenter == nullptr) return {};
  auto boosts = BoostableUtil::GetBoostData(*pDataCenter);
  if (!boosts) return {};
  std::vector<data::Boost> all;
  boosts->GetAllAppliedBoosts(all);
  return GetAggregateAppliedBoosts(all);
}

GameUtil::DataAssets GameUtil::dataAssets() {
  return DataAssets{library::GameContainer::Resolve<library::IDataCenter>(), library::GameContainer::Resolve<IGameData>(),
                    library::GameContainer::Resolve<library::INotificationCenter>()};
}

// When the container supplies the service, pHolder shares ownership of it, so callers must keep
// the holder alive as long as they use the returned raw pointer. A given pointer leaves pHolder
// untouched and stays owned by the caller.
library::IDataCenter* GameUtil::ResolveDataCenter(library::IDataCenter* pDataCenter,
                                                 std::shared_ptr<library::IDataCenter>& pHolder) {
  if (pDataCenter != nullptr) return pDataCenter;
  pHolder = library::GameContainer::Resolve<library::IDataCenter>();
  return pHolder.get();
}

const IGameData* GameUtil::ResolveGameData(const IGameData* pGameData, std::shared_ptr<IGameData>& pHolder) {
  if (pGameData != nullptr) return pGameData;
  pHolder = library::GameContainer::Resolve<IGameData>();
  return pHolder.get();
}

double GameUtil::GetMercenaryPower(const SimMercenary& simMerc, library::IDataCenter* dataCenter,
                                   IArmyPowerCalculator* sharedScriptingManager) {
  // Passing false lets the calculation go on without a current user.
  return CalculateArmyPower({simMerc}, dataCenter, sharedScriptingManager, false);
}

// Takes the list by value so it can be moved into the army. A missing data centre alone is no
// failure: the army then simply has no boosts.
double GameUtil::CalculateArmyPower(std::vector<SimMercenary> pMercenaries, library::IDataCenter* dataCenter,
                                    IArmyPowerCalculator* sharedScriptingManager, bool pRequireUser) {
  std::shared_ptr<library::IDataCenter> heldCenter;
  dataCenter = ResolveDataCenter(dataCenter, heldCenter);
  std::shared_ptr<IArmyPowerCalculator> heldCalculator;
  if (sharedScriptingManager == nullptr) {
    if (auto* container = library::GameContainer::Container()) {
      heldCalculator = container->TryResolve<IArmyPowerCalculator>();
    }
    sharedScriptingManager = heldCalculator.get();
  }
  // Built before the list is moved into the army below, since the later error message still needs
  // its size and first id.
  const std::string what = pMercenaries.size() == 1 ? "mercenary " + std::to_string(pMercenaries.front().mercenaryId)
                                                    : std::to_string(pMercenaries.size()) + " mercenaries";
  if (sharedScriptingManager == nullptr) {
    Debug::LogError("GameUtil", "No power calculator is bound: the power of " + what + " is -1");
    return -1;
  }
  SimPlayerArmy army;
  army.mercenaries = std::move(pMercenaries);
  bool hasUser = false;
  if (dataCenter != nullptr) {
    if (auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY)) {
      if (auto info = user->CurrentUserInfo()) {
        army.playerId = info->Id();
        hasUser = true;
      }
    }
    // The boosts go in as listed, not summed by id.
    if (auto boosts = BoostableUtil::GetBoostData(*dataCenter)) boosts->GetAllAppliedBoosts(army.boosts);
  }
  if (pRequireUser && !hasUser) {
    Debug::LogError("GameUtil", "There is no current user: the power of " + what + " is -1");
    return -1;
  }
  return sharedScriptingManager->CalculatePower({army}).value_or(-1);
}

int64_t GameUtil::GetUnitCarryCapacity(int32_t pUnitType, int64_t pUnitQuantity, const IGameData* pGameData,
                                       library::IDataCenter* pDataCenter) {
  std::shared_ptr<IGameData> heldGameData;
  pGameData = ResolveGameData(pGameData, heldGameData);
  if (pGameData == nullptr || !pGameData->Unit()) return 0;
  const data::UnitData* unit = pGameData->Unit()->GetUnitDataById(pUnitType);
  if (unit == nullptr || !unit->Load) return 0;
  std::shared_ptr<library::IDataCenter> heldCenter;
  pDataCenter = ResolveDataCenter(pDataCenter, heldCenter);
  // The boost applies to one unit's load before the multiplication: a boosted load of 12 with 50
  // units gives 600. With no data centre at all the plain table value is used.
  const int64_t load = pDataCenter != nullptr ? BoostableUtil::GetValue(*unit->Load, *pDataCenter) : unit->Load->Value;
  return library::SaturatingMultiply(load, pUnitQuantity);
}

int64_t GameUtil::GetScannedTileArmiesPower(const IScanData& pScanData, std::string_view mainInfoKey) {
  int64_t power = 0;
  if (pScanData.HasData(mainInfoKey, "Power")) power = pScanData.GetData<int64_t>(mainInfoKey, "Power");
  for (const auto& army : pScanData.GetData<std::vector<data::ScanArmyData>>(mainInfoKey, "Reinforcements")) {
    power = library::SaturatingAdd(power, static_cast<int64_t>(army.Power));
  }
  return power;
}

}  // namespace vyk::quillon
