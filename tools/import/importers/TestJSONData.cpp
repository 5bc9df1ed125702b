#include "tools/import/importers/TestJSONData.h"

#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

TestJSONData::TestJSONData(const CSVData& pData) {
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.GetCell("ID", row).empty()) continue;
    Items.emplace_back(pData.GetCellAsInt("ID", row), pData.GetCellAsInt("IntNumber", row),
                       pData.GetCell("NameString", row), pData.GetCellAsTimeInSeconds("Time", row),
                       pData.GetCellAsBool("IsBool", row, "true", "false"),
                       pData.GetCellAsEnum<TestEnum>("MyEnum", row));
  }
}

std::string TestJSONData::SerializeJson() const {
  JsonView::Json items = JsonView::Json::array();
  for (const TestItem& item : Items) {
    JsonView::Json entry = JsonView::Json::object();
    entry["ID"] = item.ID;
    entry["Name"] = item.Name;
    entry["Number"] = item.Number;
    entry["ItemTime"] = item.ItemTime;
    entry["ItemBool"] = item.ItemBool;
    entry["ItemEnum"] = static_cast<int32_t>(item.ItemEnum);
    items.push_back(std::move(entry));
  }
  JsonView::Json root = JsonView::Json::object();
  root["Items"] = std::move(items);
  return JsonView::Text(root);
}

}  // namespace vyk::import
