/*
 * Ties one target context to one published record for as long as the component lives. Start
 * collects the services, settles the target and reads the reference or unique id to follow, and
 * only then registers a handler. From there control comes from the data center, which calls the
 * On...Changed method that Subscribe picked. These methods share the members filled by Start and
 * write nothing when a piece they need is absent. OnDestroy undoes the registration through the
 * same Subscribe, so both sides have to agree on record type, key and handler.
 */
#include "binding/context/UIModelContextKeepUpdated.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "core/IDataCenter.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "log/Debug.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {

void UIModelContextKeepUpdated::RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(targetContext, pMap); }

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
  // A target set beforehand wins; the component looked up here is only the fallback.
  if (!targetContext.Get()) targetContext = GetComponent<UIModelContextBase>();
  UIModelContextBase* target = targetContext.Get();
  // Leaving here keeps registered false, so OnDestroy has nothing to undo.
  if (target == nullptr || !dataCenter) return;
  switch (updateType) {
    case UpdateType::Gear: {
      // With an alternate key the gear reference is not asked for, since the piece then sits below
      // that key and not at the top of the target.
      if (alternateContextKey.empty() && !target->Blackboard().contains(kGearReferenceKey)) return;
      // An alternateContextKey of "Equipped" gives the search key "Equipped/UniqueId"; an empty
      // one gives plain "UniqueId".
      const std::string key = alternateContextKey.empty() ? std::string(kUniqueIdKey)
                                                          : fmt::format("{}/{}", alternateContextKey, kUniqueIdKey);
      target->SearchWithKey(key, uniqueId, true);  // 0 when not found
      break;
    }
    case UpdateType::Mercenary:
      if (!target->Blackboard().contains(kMercenaryReferenceKey)) return;
      target->SearchWithKey(std::string(kMercenaryReferenceKey), gameDataReference, true);
      break;
    case UpdateType::StoreGeneric:
      if (!target->Blackboard().contains(kStoreReferenceKey)) return;
      target->SearchWithKey(std::string(kStoreReferenceKey), gameDataReference, true);
      break;
  }
  // Both members are set before Subscribe because it switches on subscribedType. The copy is kept
  // because updateType is public and may be changed later, while removal must address the record
  // that was registered.
  registered = true;
  subscribedType = updateType;
  Subscribe(true);
}

// The flag is cleared before the handler is removed, so a second call does nothing.
void UIModelContextKeepUpdated::OnDestroy() {
  if (!registered || !dataCenter) return;
  registered = false;
  Subscribe(false);
}

namespace {
// Registration and removal share one path so that the key and handler cannot drift apart between
// them.
template <class Record>
void Follow(library::IDataCenter& pDataCenter, std::string_view pKey, bool pSubscribe,
            const library::Delegate<void(std::shared_ptr<Record>)>& pHandler) {
  if (pSubscribe) {
    pDataCenter.RegisterOnDataChanged<Record>(pKey, pHandler);
  } else {
    pDataCenter.UnregisterOnDataChanged<Record>(pKey, pHandler);
  }
}
}  // namespace

// The delegate is built anew on each call, so removal relies on it matching the earlier one by
// object and method, not by identity.
void UIModelContextKeepUpdated::Subscribe(bool pSubscribe) {
  using Self = UIModelContextKeepUpdated;
  switch (subscribedType) {
    case UpdateType::Gear:
      Follow<GearSharedData>(*dataCenter, GearSharedData::KEY, pSubscribe,
                             library::Delegate<void(std::shared_ptr<GearSharedData>)>::From(this, &Self::OnGearChanged));
      break;
    case UpdateType::Mercenary:
      Follow<MercenarySharedData>(*dataCenter, MercenarySharedData::KEY, pSubscribe,
                                  library::Delegate<void(std::shared_ptr<MercenarySharedData>)>::From(this, &Self::OnMercenariesChanged));
      break;
    case UpdateType::StoreGeneric:
      Follow<StoreGenericSharedData>(*dataCenter, StoreGenericSharedData::KEY, pSubscribe,
                                     library::Delegate<void(std::shared_ptr<StoreGenericSharedData>)>::From(this, &Self::OnStoreChanged));
      break;
  }
}

// The published record serves only as a signal: the values come from the store manager, asked by
// reference. A null answer leaves the target as it was.
void UIModelContextKeepUpdated::OnStoreChanged(std::shared_ptr<StoreGenericSharedData>) {
  UIModelContextBase* target = targetContext.Get();
  if (target == nullptr || !storeGenericManager) return;
  if (const auto values = storeGenericManager->GetModelContextForStore(gameDataReference)) target->SetValues(values);
}

void UIModelContextKeepUpdated::OnMercenariesChanged(std::shared_ptr<MercenarySharedData> pRecord) {
  UIModelContextBase* target = targetContext.Get();
  if (target == nullptr || !pRecord || !gameData) return;
  int32_t id = 0;
  // The hash is computed on each change. Catching the zero hash here ends the failure in the log
  // instead of letting it travel up into the code that delivers the change.
  try {
    id = CSVToJSONUtil::GetStringHash(gameDataReference);
  } catch (const ZeroHashError& failure) {
    Debug::LogError(kFilter, fmt::format("The mercenary reference '{}' names no mercenary: {}", gameDataReference, failure.what()));
    return;
  }
  // The table pointer is held in a local because row is a plain pointer into that table and is
  // used until the end of the method.
  const auto mercenaries = gameData->Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(id) : nullptr;
  const auto instance = pRecord->GetMercenaryInstance(id);
  // Tested before the row, so a mercenary that is not held stays silent even when its row is
  // missing too; the error below is for a held mercenary without a row.
  if (!instance) return;
  if (row == nullptr) {
    Debug::LogError(kFilter, fmt::format("No mercenary row for the reference '{}' (id {}).", gameDataReference, id));
    return;
  }
  SimMercenary simulated(*row, instance->Level(), *gameData, instance.get(), false);
  target->SetValues(ModelContextExtensions::ToModelContext(simulated, gameData.get(), dataCenter.get(), nullptr, false));
}

void UIModelContextKeepUpdated::OnGearChanged(std::shared_ptr<GearSharedData> pRecord) {
  UIModelContextBase* target = targetContext.Get();
  // When the piece is gone from the record, nothing is cleared: the target keeps the values
  // written last.
  if (target == nullptr || !pRecord || !pRecord->HasGear(uniqueId)) return;
  const auto piece = pRecord->GetGear(uniqueId);
  if (!piece) return;
  // Game data may be null here and is passed on as a pointer, unlike in OnMercenariesChanged,
  // which dereferences it and so checks first.
  const auto values = ModelContextExtensions::ToModelContext(*piece, nullptr, gameData.get(), dataCenter.get());
  // Without an alternate key the piece's entries go straight into the target; with one, the whole
  // dictionary becomes a single value under that key.
  if (alternateContextKey.empty()) {
    target->SetValues(values);
  } else {
    target->SetValue(alternateContextKey, library::Value(values));
  }
}

}  // namespace vyk::quillon
