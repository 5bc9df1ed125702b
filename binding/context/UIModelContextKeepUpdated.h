#pragma once
// UIModelContextKeepUpdated: keeps a target context in step with a published record: a generic
// store, a mercenary or a gear piece. At start it reads what to watch from the target
// ("StoreReference", "MercenaryReference", or the piece's "UniqueId", under alternateContextKey
// when set) and registers for the record's changes; nothing is written until the record next
// changes. Each change rebuilds the display dictionary and writes it: the store's dictionary
// from the store manager, the simulated mercenary's or the piece's dictionary
// (ModelContextExtensions); a piece's dictionary goes under alternateContextKey when that is set.
//
//   - A target without its reference key at start watches nothing (for gear: without
//     "GearReference" and with no alternateContextKey); a piece without "UniqueId" watches the
//     unique id 0.
//   - An empty mercenary reference (or one hashing to 0) is logged and writes nothing; so does a
//     mercenary the table lacks. A mercenary the player does not hold writes nothing.
//   - Destruction removes the handler registered at start.
//   - A copy made with its window or row (Instantiate) keeps the copied target context updated;
//     it takes the settings only and reads what to watch at its own start.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class UIModelContextBase;
class GearSharedData;
class MercenarySharedData;
class StoreGenericSharedData;
class IStoreGenericManager;
class IGameData;

class UIModelContextKeepUpdated : public engine::Cloneable<UIModelContextKeepUpdated> {
 public:
  enum class UpdateType : int32_t { StoreGeneric = 0, Mercenary = 1, Gear = 2 };

  UpdateType updateType = UpdateType::StoreGeneric;
  engine::Ref<UIModelContextBase> targetContext;
  std::string alternateContextKey;

  UIModelContextKeepUpdated() = default;
  UIModelContextKeepUpdated(const UIModelContextKeepUpdated& pOther)
      : Cloneable(pOther), updateType(pOther.updateType), targetContext(pOther.targetContext),
        alternateContextKey(pOther.alternateContextKey) {}
  UIModelContextKeepUpdated& operator=(const UIModelContextKeepUpdated&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  const std::string& GameDataReference() const { return gameDataReference; }
  int64_t WatchedUniqueId() const { return uniqueId; }

  void Start() override;
  void OnDestroy() override;

  void OnStoreChanged(std::shared_ptr<StoreGenericSharedData> pRecord);
  void OnMercenariesChanged(std::shared_ptr<MercenarySharedData> pRecord);
  void OnGearChanged(std::shared_ptr<GearSharedData> pRecord);

 private:
  void Subscribe(bool pSubscribe);  // registers or removes the handler of subscribedType

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IStoreGenericManager> storeGenericManager;
  std::shared_ptr<IGameData> gameData;
  std::string gameDataReference;
  int64_t uniqueId = -1;
  bool registered = false;
  UpdateType subscribedType = UpdateType::StoreGeneric;  // the record followed since Start
};

}  // namespace vyk::quillon
