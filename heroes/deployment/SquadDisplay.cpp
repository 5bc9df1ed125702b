/*
 * Stateless helpers that turn game tables and the player's records into values the squad panels
 * can show or add up. A missing table or record is answered with an empty dictionary or map, null
 * or false, so callers need no checks of their own beforehand. The power functions build on one
 * another: SquadPower adds what MemberPowerPoints gives, and that truncates the answer of
 * MemberPower, which alone decides whether a member has a power.
 */
#include "heroes/deployment/SquadDisplay.h"

#include <cmath>

#include "core/SaturatingCast.h"

#include "binding/context/UIModelContextBase.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/UnitGameData.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon::squads {

namespace {
constexpr int32_t UNIT_OBTAINABLE_TYPE = 7;
}

library::ValueDictionaryPtr MercenaryDisplay(int32_t pMercenaryId, const IGameData* pGameData) {
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  if (!packages) return std::make_shared<library::ValueDictionary>();
  return UIModelContextBase::ToDisplayableType(packages->GetFromMercenaryId(pMercenaryId));
}

library::ValueDictionaryPtr UnitDisplay(int32_t pUnitId, const IGameData* pGameData) {
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  // A new empty dictionary rather than null, so that a caller can store the result in a model
  // value directly, as the troop display of the info panel does.
  if (!packages) return std::make_shared<library::ValueDictionary>();
  return UIModelContextBase::ToDisplayableType(packages->GetFromUnitId(pUnitId));
}

std::map<int32_t, int64_t> HeldUnits(library::IDataCenter* pDataCenter, const IGameData* pGameData) {
  std::map<int32_t, int64_t> held;
  const auto inventory = pDataCenter != nullptr ? pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (!inventory) return held;
  std::vector<data::Obtainable> units;
  inventory->GetObtainablesForType(UNIT_OBTAINABLE_TYPE, units);
  const auto table = pGameData != nullptr ? pGameData->Unit() : nullptr;
  for (const data::Obtainable& unit : units) {
    const data::UnitData* row = table ? table->GetUnitData(unit.SubType) : nullptr;
    // The map is keyed by the table row's unit id. Without a table or a row the obtainable's
    // subtype stands in as the key, so the units are still counted.
    const int32_t id = row != nullptr ? row->UnitId : unit.SubType;
    // The inventory is asked by subtype, its own key, and not by the unit id found above.
    held[id] = inventory->GetObtainableQuantity(UNIT_OBTAINABLE_TYPE, unit.SubType);
  }
  return held;
}

std::shared_ptr<SimMercenary> ConvertHeldMercenary(int32_t pMercId, const MercenarySharedData& pRoster,
                                                   const IGameData& pGameData, library::IDataCenter* pDataCenter) {
  const auto instance = pRoster.GetMercenaryInstance(pMercId);
  return instance ? ConvertHeldMercenary(*instance, pGameData, pDataCenter) : nullptr;
}

std::shared_ptr<SimMercenary> ConvertHeldMercenary(const IPlayerMercenary& pMercenary, const IGameData& pGameData,
                                                   library::IDataCenter* pDataCenter) {
  const auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercenary.MercenaryId()) : nullptr;
  if (row == nullptr) return nullptr;
  auto made = std::make_shared<SimMercenary>(*row, pMercenary.Level(), pGameData, &pMercenary, false);
  const auto gear = pDataCenter != nullptr ? pDataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  if (gear) made->EquipAllGear(pMercenary, pGameData, *gear);
  return made;
}

library::Value PositionValue(network::servermessages::HeroArmyPosition pPosition) {
  // Indexed by the enumeration's number, so the order must match it: 2 gives "Rear". A negative
  // number becomes a huge index through the unsigned cast, so the one comparison catches it too
  // and the name is left empty.
  static constexpr const char* names[] = {"Front", "Middle", "Rear", "Any"};
  const auto index = static_cast<size_t>(pPosition);
  return library::Value::FromEnum(pPosition, index < 4 ? names[index] : "");
}

bool CanCustomizePositions(const IGameData* pGameData, ISharedScriptingManager* pScripts) {
  const auto privileges = pGameData != nullptr ? pGameData->Privileges() : nullptr;
  const std::string condition = privileges ? privileges->GetCondition("CustomizeCombatPositions") : std::string();
  // The test for an empty condition comes first, so a privilege without one is refused and never
  // reaches the scripts.
  return !condition.empty() && pScripts != nullptr && pScripts->EvaluateCondition(condition);
}

// Tries the value as an enumeration member first and then as a plain number from 0 to 3: a 3 is
// accepted, a 4 refused. On false pOut keeps what the caller put there, so a default set
// beforehand survives.
bool ReadPosition(UIModelContextBase* pContext, const std::string& pKey, network::servermessages::HeroArmyPosition& pOut) {
  if (pContext == nullptr) return false;
  library::Value value;
  if (!pContext->SearchWithKey(pKey, value, true)) return false;
  if (const auto position = value.AsEnum<network::servermessages::HeroArmyPosition>()) {
    pOut = *position;
    return true;
  }
  int32_t number = -1;
  if (!UIModelContextBase::ConvertTo(value, number) || number < 0 || number > 3) return false;
  pOut = static_cast<network::servermessages::HeroArmyPosition>(number);
  return true;
}

std::optional<double> MemberPower(const SimMercenary& pMercenary, const IGameData& pGameData,
                                  library::IDataCenter& pDataCenter) {
  const double power = pMercenary.CalculatePower(pGameData, pDataCenter);
  // NaN compares false with everything, so it would pass the first test and spoil a sum; it needs
  // a test of its own. A power of 0 is a valid answer and is kept.
  if (power < 0 || std::isnan(power)) return std::nullopt;
  return power;
}

std::optional<int64_t> MemberPowerPoints(const SimMercenary& pMercenary, const IGameData& pGameData,
                                         library::IDataCenter& pDataCenter) {
  const auto power = MemberPower(pMercenary, pGameData, pDataCenter);
  if (!power) return std::nullopt;
  // A plain cast of a double beyond the range of int64_t is undefined in C++, hence the saturating
  // one.
  return library::SaturatingCast<int64_t>(*power);
}

// Adds whole points, so that the total equals the sum of the figures shown per member: 10.9 and
// 20.9 give 10 + 20 = 30, not 31.
int64_t SquadPower(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData,
                   library::IDataCenter& pDataCenter) {
  int64_t total = 0;
  for (const SimMercenary& mercenary : pMercenaries) {
    if (const auto power = MemberPowerPoints(mercenary, pGameData, pDataCenter)) total += *power;
  }
  return total;
}

int64_t SquadCarryCapacity(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData,
                           library::IDataCenter* pDataCenter) {
  int64_t total = 0;
  for (const SimMercenary& mercenary : pMercenaries) {
    // Counts the units actually assigned; the management panel instead uses the largest number a
    // mercenary can lead.
    total += GameUtil::GetUnitCarryCapacity(mercenary.unit.unitId, mercenary.unit.amount, &pGameData, pDataCenter);
  }
  return total;
}

}  // namespace vyk::quillon::squads
