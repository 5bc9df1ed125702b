#pragma once
// The item store's offer as readers see it (StoreSharedData, under the bare key
// "StoreSharedData") and the item store's notifications, whose keys are "StoreNotifications."
// followed by the member name.
//
//   - One list per StoreCategory (Invalid, Account, Speedups, Resource, War, Currency), all six
//     present at all times; GetCategoryItems answers the list itself.
//   - AddItemToStore files a good under the category the item store table gives it (ids the table
//     lacks are skipped); ids are not de-duplicated.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "records/Enumerations.h"
#include "records/StoreGameDataStorage.h"

namespace vyk::quillon {

class IGameData;

struct StoreNotifications {
  static constexpr const char* PREFIX = "StoreNotifications.";
  // Item id, quantity: raised by a store entry right after it sends a purchase.
  static inline const library::NotificationKey<int32_t, int32_t> BUY_ITEM_REQUEST{"StoreNotifications.BUY_ITEM_REQUEST"};
  // Item id, quantity: a purchase succeeded.
  static inline const library::NotificationKey<int32_t, int32_t> BUY_ITEM_REQUEST_SUCCESS{
      "StoreNotifications.BUY_ITEM_REQUEST_SUCCESS"};
  // The offer is asked again.
  static inline const library::NotificationKey<> GET_STORE_ITEMS_REQUEST{"StoreNotifications.GET_STORE_ITEMS_REQUEST"};
};

class StoreSharedData {
 public:
  static constexpr const char* KEY = "StoreSharedData";
  virtual ~StoreSharedData() = default;
  virtual const std::vector<data::StoreGood>& GetCategoryItems(data::StoreCategory pCategory) const = 0;
};
VYK_TYPE_NAME(StoreSharedData, "StoreSharedData")

class StoreSharedDataInternal final : public StoreSharedData {
 public:
  explicit StoreSharedDataInternal(std::shared_ptr<IGameData> pGameData);
  static std::vector<data::StoreCategory> GetEnumValues();
  const std::vector<data::StoreGood>& GetCategoryItems(data::StoreCategory pCategory) const override;
  void AddItemToStore(int32_t pItemId);
  void Clear();
  const std::map<data::StoreCategory, std::vector<data::StoreGood>>& StoreItemMap() const { return storeItemMap; }

 private:
  std::shared_ptr<IGameData> gameData;
  std::map<data::StoreCategory, std::vector<data::StoreGood>> storeItemMap;
};

}  // namespace vyk::quillon
