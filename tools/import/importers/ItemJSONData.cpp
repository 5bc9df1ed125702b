/*
 * Turns item rows into typed item records and groups major types by collection reference. For each
 * row Populate works out the id, refuses duplicates, has MakeItem create the record for its value
 * type, then fills in the fields common to all kinds. Duplicate ids are collected and thrown
 * together at the end, whereas a bad value cell stops at once. Both serializers start from the
 * same object, so the protobuf and JSON outputs describe the same data, and both need Populate to
 * have run.
 */
#include "tools/import/importers/ItemJSONData.h"

#include <algorithm>
#include <set>

#include "codec/tables/TableCodec.h"
#include "records/EnumerationNames.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

using namespace quillon::data;

// Creates the record and sets its kind tag in one step. The template argument and the tag must
// name the same kind, as nothing here compares them.
template <class Item>
std::shared_ptr<Item> Kind(ItemValueType pKind) {
  auto item = std::make_shared<Item>();
  item->DataValueType = pKind;
  return item;
}

}  // namespace

// Fills only the fields that depend on the value type; Populate sets the id, name, use case and
// display package afterwards. The same column changes meaning with the kind: ValueAmount1 is a
// condition for a consumable, a boost name for a boost and a percentage for a percent item.
std::shared_ptr<PlayerItemData> ItemJSONData::MakeItem(CSVDataBag& pDataBag, const CSVData& pItems, int32_t pRow,
                                                       const std::string& pReference, int32_t pId) {
  switch (CSVToJSONUtil::GetItemValueType(pItems, pRow)) {
    case ItemValueType::Consumable: {
      auto item = Kind<PlayerConsumableItemData>(ItemValueType::Consumable);
      const std::string condition = pItems.GetCell("ValueAmount1", pRow);
      // An unknown condition becomes an empty string instead of a fault. The probability tree case
      // below differs, storing its condition text as it stands.
      item->Condition = ConditionJSONData::Exists(pDataBag, condition) ? condition : std::string();
      return item;
    }
    case ItemValueType::Amount: {
      auto item = Kind<PlayerAmountItemData>(ItemValueType::Amount);
      item->Amount = CSVToJSONUtil::GetItemAmountValue(pItems, pRow);
      return item;
    }
    case ItemValueType::Resource: {
      auto item = Kind<PlayerResourceItemData>(ItemValueType::Resource);
      item->Resource = CSVToJSONUtil::GetItemResourceValue(pItems, pDataBag, pRow);
      return item;
    }
    case ItemValueType::Boost: {
      auto item = Kind<PlayerBoostItemData>(ItemValueType::Boost);
      Boost boost;
      boost.id = CSVToJSONUtil::GetStringHash(pItems.GetCell("ValueAmount1", pRow));
      // A blank cell gets its own message, apart from the one for an unrecognised word.
      if (pItems.IsCellEmpty("ValueType2", pRow)) {
        throw pItems.Fault("ValueType2", pRow,
                           "Bad Item Data. Boost has no ValueType2 defined, item name: [" + pReference + "]",
                           "Additive or Percent");
      }
      // The word decides how ValueAmount2 is read and which field receives it; the other field
      // keeps its default. Additive with 50 sets additive to 50 and leaves percent untouched. The
      // comparison is exact, so additive in lower case is a fault.
      const std::string application = pItems.GetCell("ValueType2", pRow);
      if (application == "Additive") {
        boost.additive = pItems.GetCellAsLong("ValueAmount2", pRow);
      } else if (application == "Percent") {
        boost.percent = pItems.GetCellAsPercent("ValueAmount2", pRow);
      } else {
        throw pItems.Fault("ValueType2", pRow,
                           "Bad Item [" + pReference + "] Data. Not a valid Boost application: [" + application + "]",
                           "Additive or Percent");
      }
      TempBoostData temporary;
      temporary.Boost = boost;
      temporary.DurationSeconds = pItems.GetCellAsTimeInSeconds("ValueAmount3", pRow);
      item->TemporaryBoost = temporary;
      return item;
    }
    case ItemValueType::Percent: {
      auto item = Kind<PlayerPercentItemData>(ItemValueType::Percent);
      item->Percent = pItems.GetCellAsPercent("ValueAmount1", pRow);
      return item;
    }
    case ItemValueType::ProbabilityTree: {
      auto item = Kind<ProbabilityTreeItemData>(ItemValueType::ProbabilityTree);
      item->ProbabilityTree = pItems.GetCell("ValueAmount1", pRow);
      item->Condition = pItems.GetCell("ValueAmount2", pRow);
      return item;
    }
    // Gear has no value data here and falls out to the fault below. There is no default label, so
    // a compiler that warns about unhandled enumerators will point here when a kind is added.
    case ItemValueType::Gear:
      break;
  }
  throw pItems.Fault(COLUMN_REF_NAME, pRow,
                     "item (" + std::to_string(pId) + " : " + pReference + ") does not have Value Data Specified",
                     "an item whose ValueType1 gives its value data");
}

void ItemJSONData::Populate(CSVDataBag& pDataBag) {
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.ItemsDisplayPackage());
  // Seeded with the resource ids because items and resources must not share an id.
  std::set<int32_t> usedIds;
  const CSVData& resources = pDataBag.ResourceIDs();
  for (int32_t row = 1; row < resources.height(); ++row) {
    if (!resources.IsCellEmpty("Id", row)) usedIds.insert(resources.GetCellAsInt("Id", row));
  }
  std::vector<std::shared_ptr<PlayerItemData>> list;
  CollectedErrors errors;
  const CSVData& table = pDataBag.Items();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REF_NAME, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REF_NAME, row);
    const int32_t id = CSVToJSONUtil::GetStringHash(reference);
    const auto useCase = table.GetCellAsEnum<ItemUseCase>("UseCase", row);
    const bool independent = table.GetCellAsBool("Independent", row, "Yes", "No");
    // The insert fails for a repeated reference, and equally when the hash matches a resource id
    // or the hash of another reference. The row is then skipped, and the loop goes on to find
    // further duplicates.
    if (!usedIds.insert(id).second) {
      errors.Add("Duplicate Items Detected. Reference: [" + reference + "]", table, COLUMN_REF_NAME, row,
                 "a Reference no other item has");
      continue;
    }
    auto package = packages.find(reference);
    // Only a warning: the item is still made, with a default display package.
    if (package == packages.end()) ImportLog::Warning("Item [" + reference + "] is missing a DisplayPackage");
    auto item = MakeItem(pDataBag, table, row, reference, id);
    item->ItemId = id;
    item->DebugName = reference;
    item->ObtainableType = 0;
    item->useCaseType = static_cast<int32_t>(useCase);
    item->IsIndependent = independent;
    item->DisplayPackage = package != packages.end() ? package->second : DisplayPackageData{};
    list.push_back(std::move(item));
  }

  // Replaces any former map with an empty one, so a second Populate does not add to old
  // collections. A table without usable rows leaves an empty map rather than an unset one.
  CollectionMap.emplace();
  const CSVData& collections = pDataBag.ObtainableCollecton();
  for (int32_t row = 1; row < collections.height(); ++row) {
    if (collections.IsCellEmpty("reference", row)) continue;
    // Finds the entry of this reference or adds an unset one, which the next line gives an empty
    // list.
    auto& types = CollectionMap->try_emplace(collections.GetCell("reference", row)).first->second;
    if (!types) types.emplace();
    std::string major = collections.GetCell("majorType", row);
    // Keeps each major type once, in the order first seen: Gold, Gem, Gold under one reference
    // gives Gold, Gem.
    if (std::find(types->begin(), types->end(), major) == types->end()) types->push_back(std::move(major));
  }
  errors.ThrowIfAny("Errors found in Item Generation - Please see above errors. JSON creation failed");
  // Reached only when no duplicate was recorded, so a failed run leaves the former items in place.
  items = std::move(list);
}

std::string ItemJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string ItemJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
