/*
 * Sorts the inventory items that are on sale into one tab per store category and encodes the tabs
 * as protobuf and JSON. Populate walks the items table, finds each item's row in the store table
 * and puts the good into a bucket for its category; the buckets become tabs only after the last
 * item. Nothing is collected on failure, so the first error leaves Populate before the tabs are
 * replaced. GetAllItemsNameId stands apart from the storage and derives ids with the same hash as
 * the goods.
 */
#include "tools/import/importers/StoreJSONData.h"

#include "codec/tables/TableCodec.h"
#include "records/EnumerationNames.h"
#include "tools/import/importers/ItemJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

constexpr std::string_view kReference = "Reference";
// The position here is both the bucket index in Populate and the place of the tab in the output.
// Resource, for example, has index 2 and becomes the third tab. Reordering the array reorders the
// tabs.
constexpr StoreCategory kCategories[] = {StoreCategory::Account, StoreCategory::Speedups, StoreCategory::Resource,
                                         StoreCategory::War, StoreCategory::Currency};

}  // namespace

void StoreJSONData::Populate(CSVDataBag& pDataBag) {
  std::vector<std::vector<std::optional<StoreGood>>> goods(std::size(kCategories));
  const CSVData& items = pDataBag.Items();
  const CSVData& store = pDataBag.Store();
  for (int32_t itemRow = 1; itemRow < items.height(); ++itemRow) {
    if (items.IsCellEmpty(ItemJSONData::COLUMN_REF_NAME, itemRow)) continue;
    const std::string reference = items.GetCell(ItemJSONData::COLUMN_REF_NAME, itemRow);
    if (!store.CellExistsUnderHeader(kReference, reference, false)) continue;
    // The first row of the item (a repeat is logged and its later rows are ignored).
    const int32_t row = store.GetFirstRowOf(kReference, reference);
    StoreGood good;
    good.ItemId = CSVToJSONUtil::GetStringHash(reference);
    good.InMainStore = store.GetCellAsBool("InMainStore", row, "Y", "N");
    good.StoreTab = store.GetCellAsEnum<StoreCategory>("StoreCategory", row);
    good.Price = store.GetCellAsInt("price", row);
    // An empty cell is tested first because it stands for the factor 1 and must not be parsed as a
    // percentage.
    good.Discount = store.IsCellEmpty("Discount", row) ? 1.0F : store.GetCellAsPercent("Discount", row);
    good.StickerSpriteName = store.GetCell("Sticker", row);
    good.UnlockLevel = store.GetCellAsInt("UnlockLevel", row);
    size_t category = 0;
    while (category < std::size(kCategories) && kCategories[category] != good.StoreTab) ++category;
    // Reaching the array's size means that no tab matched. The check must precede the access to
    // goods below, which would otherwise be out of range.
    if (category == std::size(kCategories)) {
      const int32_t x = store.HeaderToXValue("StoreCategory");
      throw store.Fault(x, row, "Store item [" + reference + "] has the category Invalid, which no store tab lists",
                        "the category of a store tab");
    }
    goods[category].emplace_back(std::move(good));
  }
  // This starts a fresh list, so another Populate replaces the tabs instead of adding to them.
  Categories.emplace();
  for (size_t category = 0; category < std::size(kCategories); ++category) {
    StoreData tab;
    tab.CategoryType = kCategories[category];
    tab.Items = std::move(goods[category]);
    Categories->emplace_back(std::move(tab));
  }
}

Map<std::string, int32_t> StoreJSONData::GetAllItemsNameId(CSVDataBag& pDataBag) {
  const CSVData& items = pDataBag.Items();
  Map<std::string, int32_t> ids;
  for (int32_t row = 1; row < items.height(); ++row) {
    if (items.IsCellEmpty(ItemJSONData::COLUMN_REF_NAME, row)) continue;
    const std::string reference = items.GetCell(ItemJSONData::COLUMN_REF_NAME, row);
    // Repeats are detected by the reference text, not by the hashed id.
    if (!ids.try_emplace(reference, CSVToJSONUtil::GetStringHash(reference)).second) {
      CSVToJSONUtil::ThrowListedTwice("Item [" + reference + "]", items, row);
    }
  }
  return ids;
}

std::string StoreJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string StoreJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
