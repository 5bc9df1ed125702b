#pragma once
// ItemGameData ("ItemData.bytes"): every inventory item by id, with its kind of value, what
// using it does and its presentation, and the item collections (a collection reference to the
// global type names that belong to it).
//
// Guarantees:
//   - GetItem answers null for an id no item has. Every list answered is new, in file order;
//     the items themselves are shared and never changed.
//   - GetItemsForUses with a resource type keeps the Resource items that grant that resource
//     and every item of another value type. An item whose value type is Resource but whose
//     record is no resource item is a data error: the call throws GameDataRowError naming it
//     (never a blind cast).
//   - Create fails (GameDataLoadError naming the id) for two items of one id, and for a file
//     that does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/ItemGameDataStorage.h"

namespace vyk::quillon {

class IGameData;

class ItemGameData {
 public:
  static constexpr const char* TABLE_NAME = "ItemGameData";
  using Item = std::shared_ptr<const data::PlayerItemData>;

  explicit ItemGameData(data::ItemGameDataStorage pStorage);
  static std::shared_ptr<const ItemGameData> Create(const std::string& pBinaryData);

  Item GetItem(int32_t pId) const;
  bool ItemExists(int32_t pId) const { return itemsDictionary.contains(pId); }
  std::vector<int32_t> GetItemIds() const;
  std::vector<Item> GetAll() const;
  std::vector<Item> GetItemsForUses(std::span<const data::ItemUseCase> pUseCases) const;
  std::vector<Item> GetItemsForUses(int32_t pResourceType, std::span<const data::ItemUseCase> pUseCases) const;
  // The items of class T (or a class derived from it) whose use case is listed.
  template <class T>
  std::vector<std::shared_ptr<const T>> GetItemsForUsesOf(std::span<const data::ItemUseCase> pUseCases) const {
    std::vector<std::shared_ptr<const T>> items;
    for (const Item& item : GetItemsForUses(pUseCases)) {
      if (auto typed = std::dynamic_pointer_cast<const T>(item)) items.push_back(std::move(typed));
    }
    return items;
  }
  static bool IsUseForInList(data::ItemUseCase pUseCase, std::span<const data::ItemUseCase> pUseCases);
  // The collection references, in file order.
  std::vector<std::string> GetCollectionMap() const;
  // Clears pList, then appends the global type id of each type name of the collection.
  void GetCollectionMajorTypesList(const std::string& pReference, std::vector<int32_t>& pList,
                                   const IGameData& pGameData) const;
  size_t RowCount() const { return items.size(); }

  const data::ItemGameDataStorage& Storage() const { return storage; }

 private:
  data::ItemGameDataStorage storage;
  std::vector<Item> items;  // the present elements of the file's array, in order
  std::unordered_map<int32_t, Item> itemsDictionary;
};

}  // namespace vyk::quillon
