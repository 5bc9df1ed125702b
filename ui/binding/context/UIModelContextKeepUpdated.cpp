/*
 * Keeps a target model context in step with one kind of shared record: gear, mercenaries or the
 * generic store. Start reads from the target which item to follow, then registers the handler that
 * updateType selects. On each change that handler rebuilds the item's display values and writes
 * them back to the same target. The reference is read once in Start, so the handlers keep
 * following that item. OnDestroy removes the registration, which relies on updateType being
 * unchanged since Start.
 */
#include "ui/binding/context/UIModelContextKeepUpdated.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "core/IDataCenter.h"
#include "data/CSVToJSONUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "diag/Debug.h"
#include "ui/binding/context/UIModelContextBase.h"
#include "ui/binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "UI";
constexpr std::string_view kUniqueIdKey = "UniqueId";
constexpr std::string_view kGearReferenceKey = "GearReference";
constexpr std::string_view kMercenaryReferenceKey = "MercenaryReference";
constexpr std::string_view kStoreReferenceKey = "StoreReference";
}  // namespace

void UIModelContextKeepUpdated::Start() {
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) {
    dataCenter = systems->DataCenter();
    gameData = systems->GameData();
  }
  storeGenericManager = library::GameContainer::Resolve<IStoreGenericManager>();
  if (!targetContext.Get()) targetContext = GetComponent<UIModelContextBase>();
  UIModelContextBase* target = targetContext.Get();
  // Leaves before any registration, so registered stays false and OnDestroy has nothing to undo.
  if (target == nullptr || !dataCenter) return;
  switch (updateType) {
    case UpdateType::Gear: {
      // Without an alternate key the target itself must describe a piece of gear. With one, the
      // piece is nested and this check is skipped: for "Slot" the id is read from "Slot/UniqueId".
      if (alternateContextKey.empty() && !target->Blackboard().contains(kGearReferenceKey)) return;
      const std::string key = alternateContextKey.empty() ? std::string(kUniqueIdKey)
                                                          : fmt::format("{}/{}", alternateContextKey, kUniqueIdKey);
      target->SearchWithKey(key, uniqueId, true);  // 0 when not found
      // Registered after the id is read, because OnGearChanged picks its piece by uniqueId alone.
      dataCenter->RegisterOnDataChanged<GearSharedData>(
          GearSharedData::KEY, library::Delegate<void(std::shared_ptr<GearSharedData>)>::From(this, &UIModelContextKeepUpdated::OnGearChanged));
      break;
    }
    case UpdateType::Mercenary:
      // Returns from Start rather than leaving the switch, so a context without the reference is
      // never marked as registered.
      if (!target->Blackboard().contains(kMercenaryReferenceKey)) return;
      target->SearchWithKey(std::string(kMercenaryReferenceKey), gameDataReference, true);
      dataCenter->RegisterOnDataChanged<MercenarySharedData>(
          MercenarySharedData::KEY,
          library::Delegate<void(std::shared_ptr<MercenarySharedData>)>::From(this, &UIModelContextKeepUpdated::OnMercenariesChanged));
      break;
    case UpdateType::StoreGeneric:
      if (!target->Blackboard().contains(kStoreReferenceKey)) return;
      // The store case shares gameDataReference with the mercenary case; only one of them runs, as
      // updateType selects a single case.
      target->SearchWithKey(std::string(kStoreReferenceKey), gameDataReference, true);
      dataCenter->RegisterOnDataChanged<StoreGenericSharedData>(
          StoreGenericSharedData::KEY,
          library::Delegate<void(std::shared_ptr<StoreGenericSharedData>)>::From(this, &UIModelContextKeepUpdated::OnStoreChanged));
      break;
  }
  // Reached by leaving the switch; the early returns above skip it.
  registered = true;
}

// Unregisters with a delegate built from the same object and method as in Start. Without this the
// data center would keep a delegate bound to a destroyed component.
void UIModelContextKeepUpdated::OnDestroy() {
  if (!registered || !dataCenter) return;
  // Cleared first, so a second call returns at the check above.
  registered = false;
  switch (updateType) {
    case UpdateType::Gear:
      dataCenter->UnregisterOnDataChanged<GearSharedData>(
          GearSharedData::KEY, library::Delegate<void(std::shared_ptr<GearSharedData>)>::From(this, &UIModelContextKeepUpdated::OnGearChanged));
      break;
    case UpdateType::Mercenary:
      dataCenter->UnregisterOnDataChanged<MercenarySharedData>(
          MercenarySharedData::KEY,
          library::Delegate<void(std::shared_ptr<MercenarySharedData>)>::From(this, &UIModelContextKeepUpdated::OnMercenariesChanged));
      break;
    case UpdateType::StoreGeneric:
      dataCenter->UnregisterOnDataChanged<StoreGenericSharedData>(
          StoreGenericSharedData::KEY,
          library::Delegate<void(std::shared_ptr<StoreGenericSharedData>)>::From(this, &UIModelContextKeepUpdated::OnStoreChanged));
      break;
  }
}

// The record only signals that something changed; the values come from the store service, and a
// null answer leaves the target as it was.
void UIModelContextKeepUpdated::OnStoreChanged(std::shared_ptr<StoreGenericSharedData>) {
  UIModelContextBase* target = targetContext.Get();
  if (target == nullptr || !storeGenericManager) return;
  if (const auto values = storeGenericManager->GetModelContextForStore(gameDataReference)) target->SetValues(values);
}

void UIModelContextKeepUpdated::OnMercenariesChanged(std::shared_ptr<MercenarySharedData> pRecord) {
  UIModelContextBase* target = targetContext.Get();
  if (target == nullptr || !pRecord || !gameData) return;
  int32_t id = 0;
  try {
    // The reference is text while rows and instances are looked up by its hash. A reference that
    // hashes to 0 is logged and the target keeps its old values.
    id = CSVToJSONUtil::GetStringHash(gameDataReference);
  } catch (const ZeroHashError& failure) {
    Debug::LogError(kFilter, fmt::format("The mercenary reference '{}' names no mercenary: {}", gameDataReference, failure.what()));
    return;
  }
  const auto mercenaries = gameData->Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(id) : nullptr;
  const auto instance = pRecord->GetMercenaryInstance(id);
  // Checked before the row, so a mercenary the player does not hold is passed over silently and a
  // missing row is an error only for a held one.
  if (!instance) return;
  if (row == nullptr) {
    Debug::LogError(kFilter, fmt::format("No mercenary row for the reference '{}' (id {}).", gameDataReference, id));
    return;
  }
  // Simulates at the level of the player's instance. The local shared pointer keeps that instance
  // alive until the conversion below is done.
  const SimMercenary simulated(*row, instance->Level(), *gameData, instance.get(), false);
  target->SetValues(ModelContextExtensions::ToModelContext(simulated, gameData.get(), dataCenter.get(), nullptr, false));
}

void UIModelContextKeepUpdated::OnGearChanged(std::shared_ptr<GearSharedData> pRecord) {
  UIModelContextBase* target = targetContext.Get();
  // A record that lacks the piece leaves the last written values in place.
  if (target == nullptr || !pRecord || !pRecord->HasGear(uniqueId)) return;
  const auto piece = pRecord->GetGear(uniqueId);
  if (!piece) return;
  const auto values = ModelContextExtensions::ToModelContext(*piece, nullptr, gameData.get(), dataCenter.get());
  // Mirrors the lookup in Start: with no alternate key the values go into the target itself,
  // otherwise they go in as one nested dictionary under that key, such as "Slot".
  if (alternateContextKey.empty()) {
    target->SetValues(values);
  } else {
    target->SetValue(alternateContextKey, library::Value(values));
  }
}

}  // namespace vyk::quillon
