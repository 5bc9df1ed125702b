/*
 * Builds an id index and an ordered list over one set of shared item records and answers item
 * queries from them. The constructor fills both from the decoded storage, so they hold the same
 * items: lookups by id use the index, while the filters walk the list and so keep file order.
 * Collections are read straight from the storage, and turning their type names into ids needs the
 * global types of the game data passed in.
 */
#include "data/core/ItemGameData.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

ItemGameData::ItemGameData(data::ItemGameDataStorage pStorage) : storage(std::move(pStorage)) {
  if (!storage.items) return;
  for (const auto& item : *storage.items) {
    // Null elements are left out here, so the other methods can dereference each entry of items
    // without a check.
    if (!item) continue;
    AddUnique(itemsDictionary, item->ItemId, Item(item), TABLE_NAME);
    items.push_back(item);
  }
}

std::shared_ptr<const ItemGameData> ItemGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const ItemGameData>(DecodeTableFile<data::ItemGameDataStorage>(pBinaryData));
}

ItemGameData::Item ItemGameData::GetItem(int32_t pId) const {
  auto found = itemsDictionary.find(pId);
  return found == itemsDictionary.end() ? nullptr : found->second;
}

std::vector<int32_t> ItemGameData::GetItemIds() const {
  std::vector<int32_t> ids;
  ids.reserve(items.size());
  for (const Item& item : items) ids.push_back(item->ItemId);
  return ids;
}

std::vector<ItemGameData::Item> ItemGameData::GetAll() const { return items; }

bool ItemGameData::IsUseForInList(data::ItemUseCase pUseCase, std::span<const data::ItemUseCase> pUseCases) {
  return std::find(pUseCases.begin(), pUseCases.end(), pUseCase) != pUseCases.end();
}

std::vector<ItemGameData::Item> ItemGameData::GetItemsForUses(std::span<const data::ItemUseCase> pUseCases) const {
  std::vector<Item> found;
  for (const Item& item : items) {
    if (IsUseForInList(item->UseCase(), pUseCases)) found.push_back(item);
  }
  return found;
}

std::vector<ItemGameData::Item> ItemGameData::GetItemsForUses(int32_t pResourceType,
                                                              std::span<const data::ItemUseCase> pUseCases) const {
  std::vector<Item> found = GetItemsForUses(pUseCases);
  // Only Resource items can be dropped here. With pResourceType 3, a Resource item granting 3
  // stays, one granting 5 or holding no resource goes, and an item of another value type stays.
  std::erase_if(found, [&](const Item& pItem) {
    if (pItem->DataValueType != data::ItemValueType::Resource) return false;
    const auto* resource = dynamic_cast<const data::PlayerResourceItemData*>(pItem.get());
    if (resource == nullptr) {
      throw GameDataRowError(std::string(TABLE_NAME) + ": the item " + std::to_string(pItem->ItemId) +
                             " has the value type Resource but is no resource item");
    }
    return !resource->Resource || resource->Resource->ResourceType != pResourceType;
  });
  return found;
}

std::vector<std::string> ItemGameData::GetCollectionMap() const {
  std::vector<std::string> references;
  if (!storage.CollectionMap) return references;
  for (const auto& [reference, types] : *storage.CollectionMap) references.push_back(reference);
  return references;
}

void ItemGameData::GetCollectionMajorTypesList(const std::string& pReference, std::vector<int32_t>& pList,
                                               const IGameData& pGameData) const {
  pList.clear();
  if (!storage.CollectionMap) return;
  auto found = storage.CollectionMap->find(pReference);
  if (found == storage.CollectionMap->end() || !found->second || found->second->empty()) return;
  // Asked for only once the collection is known to have names, so an unknown or empty collection
  // gives an empty list even while the global types are not loaded.
  const auto globalTypes = pGameData.GlobalTypeGameData();
  if (!globalTypes) throw GameDataLoadError(std::string(TABLE_NAME) + ": the global types are not loaded");
  for (const auto& typeName : *found->second) pList.push_back(globalTypes->GetIdFromTypeName(typeName));
}

}  // namespace vyk::quillon
