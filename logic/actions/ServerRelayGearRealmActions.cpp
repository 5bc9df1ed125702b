// The server actions of the gear upgrade and the realm transfer.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/actions/ConditionFailedPrompt.h"
#include "logic/actions/IGearUpgrades.h"
#include "logic/actions/IRealmTransfers.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon {

namespace {

using TaskPtr = ServerRelayFunctionMap::TaskPtr;

// A junk table as a panel holds it: the map itself, or a dictionary of junk id texts to amounts.
// Anything else, or an entry that does not read, is no table.
std::optional<library::OrderedMap<int32_t, int64_t>> JunkOf(const library::Value& pValue) {
  if (const auto* map = pValue.Unbox<library::OrderedMap<int32_t, int64_t>>()) return *map;
  const auto& dictionary = pValue.AsDictionary();
  if (!dictionary) return std::nullopt;
  library::OrderedMap<int32_t, int64_t> junk;
  for (const auto& [key, amount] : *dictionary) {
    const auto id = library::TryParseInt32(key);
    const auto value = amount.TryToInt64();
    if (!id || !value) return std::nullopt;
    junk.insert_or_assign(*id, *value);
  }
  return junk;
}

}  // namespace

TaskPtr ServerRelayFunctionMap::UpgradeGear(UIModelContextBase* pContext) {
  if (!GearManager) throw library::InvalidOperationError("The gear actions need the gear service.");
  if (pContext == nullptr) return Completed();
  const auto instance = pContext->GetContextInstanceData<std::shared_ptr<const IGearData>>();
  const auto table = gameData ? gameData->Gear() : nullptr;
  const auto record = instance && table ? table->GetGearFromId(instance->GearId()) : nullptr;
  if (!record) return Completed();
  // The player's own copy gives the level; gear the player does not own sends nothing.
  const auto owned = dataCenter ? dataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  const auto own = owned ? owned->GetGear(instance->UniqueId()) : nullptr;
  if (!own) return Completed();
  const data::GearLevelData* level = table->GetLevelData(*record, own->Level());
  const std::string condition = level && level->condition ? *level->condition : std::string();
  if (conditionEvaluator && !conditionEvaluator->EvaluateCondition(condition, nullptr)) {
    if (IWindowUIStack* stack = CurrentGameStack()) ConditionFailedPrompt(*stack, condition, gameData.get());
    return Completed();
  }
  // A busy wearer: its own prompt, then the gear's.
  const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto wearer = roster ? roster->FindMercWithEquipped(instance->UniqueId()) : nullptr;
  if (wearer && !GameUtil::AbleToModifyMercenary(wearer.get(), true, gameData.get())) {
    GameUtil::AbleToModifyGear(instance->UniqueId(), gameData.get(), dataCenter.get());
    return Completed();
  }
  library::Value raw;
  if (!pContext->SearchWithKey("JunkMap", raw, true)) return Completed();
  const auto junk = JunkOf(raw);
  if (!junk) return Completed();
  auto sent = GearManager->UpgradeGear(instance->UniqueId(), *junk);
  if (!sent) return Completed();
  return sent->ThenRunInMainThread([](const std::vector<data::Obtainable>&) {});
}

TaskPtr ServerRelayFunctionMap::TransferRealm(UIModelContextBase* pContext) {
  if (!RealmManager) throw library::InvalidOperationError("The realm actions need the realm service.");
  int32_t realmId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("Id", realmId, true)) return Completed();
  return RealmManager->TransferRealms(realmId);
}

}  // namespace vyk::quillon
