#pragma once
// StoreItem: one entry of an item store list. SetData fills the entry from its store good: the
// price (price x discount, truncated), the item's use state ("State", the package's "isUsable"),
// the item as context data, its display package, "Price" and "Owned" (both "N0"). An independent
// item shows its use button only while one is owned; other items show neither use root.
//
//   - OnUseClicked uses one owned item, asking first when the package names a "confirmOnUse" text
//     (at most one prompt a second); nothing is used while none is owned.
//   - OnBuyClicked buys one for gold when the player can pay (else the insufficient-gold prompt)
//     and announces BUY_ITEM_REQUEST at once.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "records/DisplayPackageData.h"
#include "records/StoreGameDataStorage.h"

namespace vyk::library {
class IDataCenter;
class INotificationCenter;
}  // namespace vyk::library

namespace vyk::quillon {

class IGameData;
class IInventoryManager;
class IWindowUIManager;
class InventorySharedData;
class StoreManager;
class UIModelContextBase;

class StoreItem : public engine::Cloneable<StoreItem> {
 public:
  // Scene fields.
  engine::Ref<engine::GameObject> UseButtonRoot;
  engine::Ref<engine::GameObject> UseButtonInactiveRoot;

  StoreItem() = default;
  // A copy keeps the entry's two button roots and nothing of the good it showed.
  StoreItem(const StoreItem& pOther)
      : Cloneable(pOther), UseButtonRoot(pOther.UseButtonRoot), UseButtonInactiveRoot(pOther.UseButtonInactiveRoot) {}

  // A copy (Instantiate) shows and hides the copies of the roots that were copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(UseButtonRoot, pMap);
    engine::RemapToCopy(UseButtonInactiveRoot, pMap);
  }

  void SetData(const data::StoreGood& pStoreGood, std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
               std::shared_ptr<library::INotificationCenter> pNotificationCenter, std::shared_ptr<IInventoryManager> pInventoryManager,
               std::shared_ptr<StoreManager> pStoreManager);
  void SetOwned(int32_t pAmount);
  void OnInventoryUpdated(const std::shared_ptr<InventorySharedData>& pData);
  void OnUseClicked();
  void OnUseItemConfirmed();
  void OnBuyClicked();

  int32_t Price() const { return price; }
  int32_t OwnedAmount() const { return ownedAmount; }

 protected:
  void Awake() override;

 private:
  engine::Ref<UIModelContextBase> context;
  int32_t itemID = 0;
  int32_t ownedAmount = 0;
  int32_t price = 0;
  bool isIndependent = false;
  std::optional<std::string> isUseful;
  std::optional<std::string> confirmOnUseText;
  std::optional<data::DisplayPackageData> displayPackageData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IInventoryManager> inventoryManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<StoreManager> storeManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  float nextClickTimeStamp = -1.0F;
};

}  // namespace vyk::quillon
