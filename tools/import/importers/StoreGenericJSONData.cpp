/*
 * Builds the generic store records from five tables and encodes them as protobuf and JSON.
 * Populate first groups the obtainables rows into named lists, which the dynamic and static
 * readers then copy into their entries as goods and costs; randomized entries need no such lists.
 * Static and randomized entries are grouped by store reference and attached to the definitions
 * rows last, while dynamic lists are stored separately under their own names. One error collector
 * passes through the steps after the obtainables, and Populate raises what it gathered only after
 * the last definitions row. The Serialize methods read the filled storage, so Populate has to run
 * first.
 */
#include "tools/import/importers/StoreGenericJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

using Self = StoreGenericJSONData;

// What a static and a dynamic entry share: contents, costs, sale and display package.
struct Offer {
  std::vector<Obtainable> obtainables;
  std::vector<Obtainable> costs;
  std::string saleCalendar;
  float saleDiscount = 0.0F;
  std::string displayPackage;
};

// Shared by the dynamic and static readers so that both resolve lists and log errors alike. Apart
// from the name it holds only references, so a reader must not outlive the data bag, the lists or
// the collector passed to it. Its const methods can still log, because the collector is a
// reference member.
class OfferReader {
 public:
  // pName names the table in messages.
  OfferReader(std::string pName, CSVDataBag& pDataBag, const Self::ObtainableLists& pObtainables,
              CollectedErrors& pErrors)
      : name(std::move(pName)),
        calendars(pDataBag.Calendar()),
        conditions(pDataBag.Conditions()),
        obtainables(pObtainables),
        errors(pErrors) {}

  // The lists named by the row's obtainable and cost references; a bad reference is logged and
  // leaves its list empty.
  void ReadLists(const CSVData& pTable, int32_t pRow, Offer& pOffer) const {
    ReadList(pTable, pRow, Self::COLUMN_OBTAINABLES, pOffer.obtainables);
    ReadList(pTable, pRow, Self::COLUMN_COSTS, pOffer.costs);
  }
  // An empty condition passes because the column is optional. A bad one is only logged: the caller
  // still stores the text, and the import fails later in Populate. pOwner serves the message
  // alone.
  void CheckCondition(const CSVData& pTable, int32_t pRow, const std::string& pOwner, const std::string& pCondition) const {
    if (!pCondition.empty() &&
        !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, pCondition, false)) {
      errors.Add(name + " [" + pOwner + "] Error. Invalid <b>Condition</b> data: [" + pCondition + "] does not exist",
                 pTable, Self::COLUMN_CONDITION, pRow, CellExpectation::ConditionReference);
    }
  }
  void CheckSaleCalendar(const CSVData& pTable, int32_t pRow, const std::string& pCalendar) const {
    if (!pCalendar.empty() && !calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, pCalendar, false)) {
      errors.Add(name + " [" + pCalendar + "] Error. Invalid <b>Calendar</b> data: [" + pCalendar + "] does not exist",
                 pTable, Self::COLUMN_SALECALENDAR, pRow, CellExpectation::CalendarReference);
    }
  }

 private:
  // An empty reference gets no exemption here, unlike the condition and the sale calendar.
  // GenerateObtainables skips rows without a reference and so makes no list for it, which means an
  // entry must name both its goods and its costs.
  void ReadList(const CSVData& pTable, int32_t pRow, std::string_view pHeader, std::vector<Obtainable>& pList) const {
    const std::string reference = pTable.GetCell(pHeader, pRow);
    const auto found = obtainables.find(reference);
    if (found == obtainables.end()) {
      errors.Add(name + " has a bad " + std::string(pHeader) + ": [" + reference + "]", pTable, pHeader, pRow,
                 "the Reference of a row of the " + std::string(pHeader) + " table");
      return;
    }
    // This copies the list, since several entries may name the same one and the map is shared as
    // const.
    pList = found->second;
  }

  std::string name;
  const CSVData& calendars;
  const CSVData& conditions;
  const Self::ObtainableLists& obtainables;
  CollectedErrors& errors;
};

}  // namespace

void StoreGenericJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors anyErrors;
  // This has to come first: the dynamic and static entries and the refresh prices below are all
  // looked up in these lists.
  const ObtainableLists obtainables = GenerateObtainables(pDataBag);
  // An existing list of the same name is replaced, whereas a store id that is already present
  // stops the import further down. Populate therefore expects a storage that does not hold these
  // stores yet.
  for (auto& [name, list] : GenerateDynamicInventory(pDataBag, obtainables, anyErrors)) {
    dynamicInventoryByName.insert_or_assign(name, std::move(list));
  }
  auto staticByStore = GenerateStaticInventory(pDataBag, obtainables, anyErrors);
  auto randomByStore = GenerateRandomInventory(pDataBag, anyErrors);
  const CSVData& table = pDataBag.StoreGeneric();
  const CSVData& calendars = pDataBag.Calendar();
  const CSVData& conditions = pDataBag.Conditions();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    StoreGenericData store;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string calendar = table.GetCell(COLUMN_CALENDAR, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    const std::string refreshCost = table.GetCell(COLUMN_REFRESHCOST, row);
    const std::string where = "StoreGeneric [" + reference + "] Error. Invalid <b>";
    if (!condition.empty() && !conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      anyErrors.Add(where + "Condition</b> data: [" + condition + "] does not exist", table, COLUMN_CONDITION, row,
                    CellExpectation::ConditionReference);
    }
    if (!calendar.empty() && !calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      anyErrors.Add(where + "Calendar</b> data: [" + calendar + "] does not exist", table, COLUMN_CALENDAR, row,
                    CellExpectation::CalendarReference);
    }
    // The refresh price is a named obtainables list like any entry's costs. An empty cell is no
    // error and leaves the field at its default.
    if (!refreshCost.empty()) {
      if (const auto found = obtainables.find(refreshCost); found != obtainables.end()) {
        store.costToRefreshDynamicInventory = found->second;
      } else {
        anyErrors.Add(
            "Store Generic [" + reference + "] Error. Invalid costToRefreshDynamicInventory: [" + refreshCost + "]",
            table, COLUMN_REFRESHCOST, row, "the Reference of a cost");
      }
    }
    // A store without static or randomized rows is valid and keeps its default inventories. The
    // lookup runs from the definitions side, so entries under a store reference that has no
    // definitions row do not reach the output.
    if (auto found = staticByStore.find(reference); found != staticByStore.end()) store.staticInventory = found->second;
    if (auto found = randomByStore.find(reference); found != randomByStore.end()) store.randomInventory = found->second;
    store.Reference = reference;
    store.Id = CSVToJSONUtil::GetStringHash(reference);
    store.Calendar = calendar;
    store.Condition = condition;
    // The key is the hashed id, so a repeated reference is refused, and so would be two references
    // that hash to the same id. This throws at once, ahead of the closing ThrowIfAny.
    if (!storeGenericById.try_emplace(store.Id, std::move(store)).second) {
      CSVToJSONUtil::ThrowListedTwice("StoreGeneric [" + reference + "]", table, row);
    }
  }
  // By now the storage also holds the stores with bad references, so its content must not be used
  // when this throws.
  anyErrors.ThrowIfAny("StoreGeneric.json had Data Errors - Invalid JSON. Please see above errors and fix any found");
}

// Rows sharing a reference form one list in row order. For example, rows with the references A, B,
// A give A two obtainables and B one. No collector is passed in, so a failure while reading an
// obtainable is not gathered with the others.
StoreGenericJSONData::ObtainableLists StoreGenericJSONData::GenerateObtainables(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.StoreGenericObtainables();
  ObtainableLists lists;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    lists[reference].push_back(
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, table, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT));
  }
  return lists;
}

// The key is the list's own reference rather than a store's, and each entry carries it too.
// Repeated references are expected, as every such row appends one more entry to the list.
StoreGenericJSONData::ListsByName<StoreDynamicInventory> StoreGenericJSONData::GenerateDynamicInventory(
    CSVDataBag& pDataBag, const ObtainableLists& pObtainables, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.StoreGenericDynamicInventory();
  const OfferReader reader("StoreGeneric_DynamicInventory", pDataBag, pObtainables, anyErrors);
  ListsByName<StoreDynamicInventory> lists;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    StoreDynamicInventory entry;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string saleCalendar = table.GetCell(COLUMN_SALECALENDAR, row);
    entry.SalesDiscount = table.GetCellAsPercent(COLUMN_SALEDISCOUNT, row);
    const int64_t limit = table.GetCellAsLong(COLUMN_LIMIT, row);
    auto limitBoosts = CSVToJSONUtil::GetOptionalBoostIds(table, BOOST_LIMIT, row, pDataBag);
    entry.DisplayPackageRef = table.GetCell(COLUMN_DISPLAY_REF, row);
    // The reference into the map stays usable until the push_back below because nothing else is
    // inserted into the map during this row.
    auto& list = lists[reference];
    entry.BoostableLong = CSVToJSONUtil::MakeBoostable<BoostableLong>(limit, std::move(limitBoosts));
    Offer offer;
    // The call order sets the order of the logged errors for a row: obtainables, costs, then sale
    // calendar. The entry is kept in any case, so one run reports the bad references of all rows.
    reader.ReadLists(table, row, offer);
    reader.CheckSaleCalendar(table, row, saleCalendar);
    entry.Reference = reference;
    entry.obtainables = std::move(offer.obtainables);
    entry.costs = std::move(offer.costs);
    entry.SalesCalendar = saleCalendar;
    list.push_back(std::move(entry));
  }
  return lists;
}

// The key is the store's reference, which the entry itself does not carry; the map is the only
// link between an entry and its store until Populate attaches the list.
StoreGenericJSONData::ListsByName<StoreStaticInventory> StoreGenericJSONData::GenerateStaticInventory(
    CSVDataBag& pDataBag, const ObtainableLists& pObtainables, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.StoreGenericStaticInventory();
  const OfferReader reader("StoreGeneric_StaticInventory", pDataBag, pObtainables, anyErrors);
  ListsByName<StoreStaticInventory> lists;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_STOREREFERENCE, row)) continue;
    StoreStaticInventory entry;
    const std::string store = table.GetCell(COLUMN_STOREREFERENCE, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    const std::string saleCalendar = table.GetCell(COLUMN_SALECALENDAR, row);
    entry.SalesDiscount = table.GetCellAsPercent(COLUMN_SALEDISCOUNT, row);
    entry.DisplayPackageRef = table.GetCell(COLUMN_DISPLAY_REF, row);
    auto& list = lists[store];
    Offer offer;
    reader.ReadLists(table, row, offer);
    // Static entries have no reference of their own, so the store's reference identifies the row
    // in the message.
    reader.CheckCondition(table, row, store, condition);
    reader.CheckSaleCalendar(table, row, saleCalendar);
    entry.obtainables = std::move(offer.obtainables);
    entry.costs = std::move(offer.costs);
    entry.Condition = condition;
    entry.SalesCalendar = saleCalendar;
    list.push_back(std::move(entry));
  }
  return lists;
}

StoreGenericJSONData::ListsByName<StoreRandomInventory> StoreGenericJSONData::GenerateRandomInventory(
    CSVDataBag& pDataBag, CollectedErrors& anyErrors) {
  const CSVData& table = pDataBag.StoreGenericRandomInventory();
  const CSVData& trees = pDataBag.ProbabilityBranches();
  const CSVData& calendars = pDataBag.Calendar();
  ListsByName<StoreRandomInventory> lists;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_STOREREFERENCE, row)) continue;
    StoreRandomInventory entry;
    const std::string store = table.GetCell(COLUMN_STOREREFERENCE, row);
    const std::string tree = table.GetCell(COLUMN_RANDOMZIED_TREE, row);
    const std::string calendar = table.GetCell(COLUMN_RANDOMIZED_CALENDAR, row);
    // The tree and the calendar are looked up without first testing for an empty cell, because a
    // randomized inventory needs both. A row may log two errors, one for each.
    if (!trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, tree, false)) {
      anyErrors.Add("Bad StoreGeneric_RandomizedInventory <b>Reward Tree</b> reference: [" + tree + "]", table,
                    COLUMN_RANDOMZIED_TREE, row, CellExpectation::TreeReference);
    }
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      anyErrors.Add(
          "Energy Data: [" + store + "] has a bad <b>Calendar</b> reference, [" + calendar + "] does not exist", table,
          COLUMN_RANDOMIZED_CALENDAR, row, CellExpectation::CalendarReference);
    }
    entry.Calendar = calendar;
    entry.ProbabilityTree = tree;
    // The entry is added even after a logged error, which lets the remaining rows be checked in
    // the same run.
    lists[store].push_back(std::move(entry));
  }
  return lists;
}

// The argument is this object seen as its StoreGenericStorage base, so the encoder is given the
// record type and not the importer.
std::string StoreGenericJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

// The view is made from the same storage object as the protobuf, so both outputs describe the same
// stores.
std::string StoreGenericJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
