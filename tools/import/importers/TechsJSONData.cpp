#include "tools/import/importers/TechsJSONData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

namespace {

using quillon::data::Boost;
using quillon::data::TechData;
using quillon::data::TechLevelData;

constexpr int32_t kResourceType = 1;

// A graph's number text, read the same under every locale: blanks around it and a leading '+'
// are allowed, nothing else.
template <class T>
std::optional<T> ParseNumber(std::string_view pText) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!pText.empty() && blank(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && blank(pText.back())) pText.remove_suffix(1);
  if (pText.size() > 1 && pText.front() == '+' && pText[1] != '-') pText.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
  if (pText.empty() || error != std::errc() || end != pText.data() + pText.size()) return std::nullopt;
  return value;
}

XgmlDataPath Path(std::initializer_list<std::pair<std::string, std::string>> pSteps) {
  XgmlDataPath path;
  for (const auto& [tag, name] : pSteps) path.Add(tag, tag == "section" ? "name" : "key", name);
  return path;
}

}  // namespace

TechsJSONData::TechsJSONData(CSVDataBag& pCSVBag, const std::vector<XgmlData>& pTechTreeDependencies) {
  quillon::data::Map<std::string, size_t> techByName;
  for (const XgmlData& graph : pTechTreeDependencies) AddGraphData(techByName, graph, pCSVBag);
}

std::string TechsJSONData::getValueOf(std::string_view pID, std::string_view pContents) {
  const std::string marker = "@" + std::string(pID) + ":";
  const size_t at = pContents.find(marker);
  if (at == std::string_view::npos) return {};
  std::string_view value = pContents.substr(at + marker.size());
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.remove_suffix(1);
  return std::string(value);
}

void TechsJSONData::AddGraphData(quillon::data::Map<std::string, size_t>& pTechDataMap,
                                 const XgmlData& pTechTreeDependency, CSVDataBag& pDataBag) {
  bool anyErrors = false;
  quillon::data::Map<int32_t, std::string> nameByNode;
  const XgmlData& graph = pTechTreeDependency;
  const pugi::xml_node root = graph.GetRootElement();
  const auto number = [&graph]<class T>(const pugi::xml_node& pNode, const std::string& pWhat, const std::string& pValue,
                                        T) {
    const auto parsed = ParseNumber<T>(pValue);
    if (!parsed) {
      throw FormatError(graph.Where(pNode) + ": the " + pWhat + " [" + pValue + "] is not a number");
    }
    return *parsed;
  };

  for (const pugi::xml_node& node : graph.GetElementsAtPath(root, Path({{"section", "graph"}, {"section", "node"}}))) {
    const int32_t id = number(node, "node id", graph.GetInnerValueAtPath(node, Path({{"attribute", "id"}})), int32_t{});
    const std::string name = getValueOf(NAME_MARKER, graph.GetInnerValueAtPath(node, Path({{"attribute", "label"}})));
    if (name.empty()) {
      throw FormatError(graph.Where(node) + ": node " + std::to_string(id) + " has no tech name (\"@" +
                        std::string(NAME_MARKER) + ":\" in its label)");
    }
    const std::string where = "node " + std::to_string(id) + " (" + name + ") ";
    const float x = number(node, where + "x",
                           graph.GetInnerValueAtPath(node, Path({{"section", "graphics"}, {"attribute", "x"}})), float{});
    const float y = number(node, where + "y",
                           graph.GetInnerValueAtPath(node, Path({{"section", "graphics"}, {"attribute", "y"}})), float{});
    auto known = pTechDataMap.find(name);
    size_t index = 0;
    if (known != pTechDataMap.end()) {
      index = known->second;
    } else {
      CreateTechData(pDataBag, name, anyErrors);
      index = techs.size() - 1;
      pTechDataMap.try_emplace(name, index);
    }
    if (!nameByNode.try_emplace(id, name).second) {
      throw FormatError(graph.Where(node) + ": the node id [" + std::to_string(id) + "] is used twice");
    }
    techs[index].X = x;
    techs[index].Y = y;
  }

  for (const pugi::xml_node& edge : graph.GetElementsAtPath(root, Path({{"section", "graph"}, {"section", "edge"}}))) {
    const auto end = [&](const char* pKey) -> const std::string& {
      const int32_t id = number(edge, std::string("edge ") + pKey, graph.GetInnerValueAtPath(edge, Path({{"attribute", pKey}})), int32_t{});
      const auto found = nameByNode.find(id);
      if (found == nameByNode.end()) {
        throw FormatError(graph.Where(edge) + ": the edge's " + pKey + " [" + std::to_string(id) + "] is no node");
      }
      return found->second;
    };
    const std::string& source = end("source");
    const std::string& target = end("target");
    const auto level = ParseNumber<int32_t>(getValueOf(LEVEL_MARKER, graph.GetInnerValueAtPath(edge, Path({{"attribute", "label"}}))));
    techs[pTechDataMap.at(target)].UnlockTechConditions.push_back({CSVToJSONUtil::GetStringHash(source), level.value_or(1)});
  }
  if (anyErrors) throw FormatError("XGML error. JSON not created, please see above errors.");
}

TechData& TechsJSONData::CreateTechData(CSVDataBag& pDataBag, const std::string& pName, bool& pAnyErrors) {
  if (!packages) packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.TechDisplayPackage());

  quillon::data::Map<int32_t, std::vector<Boost>> boostsByLevel;
  const CSVData& boosts = pDataBag.TechBoosts();
  if (boosts.CellExistsUnderHeader(COLUMN_REFERENCE, pName, false)) {
    for (int32_t row : boosts.GetAllRowsOf(COLUMN_REFERENCE, pName)) {
      const int32_t level = boosts.GetCellAsInt(COLUMN_LEVEL, row);
      Boost boost(CSVToJSONUtil::GetStringHash(boosts.GetCell(COLUMN_BOOST, row)), boosts.GetCellAsLong(COLUMN_ADD, row),
                  boosts.GetCellAsPercent(COLUMN_PERCENT, row));
      boostsByLevel[level].push_back(boost);
    }
  }

  const CSVData& levels = pDataBag.TechLevel();
  if (!levels.CellExistsUnderHeader(COLUMN_REFERENCE, pName, false)) {
    ImportLog::Error("Tech: [" + pName + "] is missing all its level data, it needs at least 1 level defined");
    pAnyErrors = true;
  }
  std::vector<TechLevelData> levelList;
  for (int32_t row : levels.GetAllRowsOf(COLUMN_REFERENCE, pName)) {
    TechLevelData level;
    level.LevelId = levels.GetCellAsInt(COLUMN_LEVEL, row);
    level.DurationCost = levels.GetCellAsTimeInSeconds(COLUMN_TIME, row);
    level.Power = static_cast<int32_t>(std::clamp<int64_t>(levels.GetCellAsLong(COLUMN_POWER, row),
                                                           std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    const std::string condition = levels.GetCell(COLUMN_CONDITION, row);
    if (!condition.empty()) level.conditions.push_back(condition);
    level.InstantPremiumCost = levels.GetCellAsInt(COLUMN_INSTANTCOST, row);
    std::vector<quillon::data::requirement::Resource> costs;
    for (int32_t n = 1;; ++n) {
      const std::string suffix = std::to_string(n);
      const std::vector<std::string> headers = {std::string(COLUMN_COSTTYPE) + suffix,
                                                std::string(COLUMN_COSTSUBTYPE) + suffix,
                                                std::string(COLUMN_COSTAMOUNT) + suffix};
      if (!CSVToJSONUtil::HasValuesUnderHeaders(levels, headers, row)) break;
      const auto cost =
          CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, levels, row, headers[0], headers[1], headers[2]);
      if (cost.Type == kResourceType) costs.push_back({cost.SubType, cost.Amount});
    }
    level.ResourceRequirements = std::move(costs);
    const auto levelBoosts = boostsByLevel.find(level.LevelId);
    if (levelBoosts != boostsByLevel.end()) level.boosts = levelBoosts->second;
    levelList.push_back(std::move(level));
  }

  TechData tech;
  tech.TechId = CSVToJSONUtil::GetStringHash(pName);
  tech.TechName = pName;
  tech.Levels = std::move(levelList);
  const auto package = packages->find(pName);
  if (package == packages->end()) {
    ImportLog::Error("Tech: [" + pName + "] is missing Display Package Data. This is a critical miss for Tech");
    pAnyErrors = true;
  } else {
    std::string type;
    if (!package->second.TryGet("TechType", type)) {
      throw FormatError("Tech: [" + pName + "] has a Display Package without a TechType value");
    }
    tech.TechType = TechData::GetTechIDFromName(type);
    tech.DisplayPackage = package->second;
  }
  techs.push_back(std::move(tech));
  return techs.back();
}

int32_t TechsJSONData::GetRowForTechReference(const CSVData& pData, const std::string& pReferenceId) {
  int32_t found = -1;
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    if (pData.GetCell(COLUMN_REFERENCE, row) == pReferenceId) found = row;
  }
  return found;
}

int32_t TechsJSONData::GetTechIdForReference(const CSVData& pData, const std::string& pReferenceId) {
  const int32_t row = GetRowForTechReference(pData, pReferenceId);
  if (row < 0) throw FormatError("Could not find Tech with reference Id '" + pReferenceId + "'");
  return pData.GetCellAsInt("ID", row);
}

int32_t TechsJSONData::TryReadCellAsInt(const CSVData& pData, std::string_view pColumnName, int32_t pRowIndex,
                                        int32_t pDefaultValue) {
  if (pData.IsCellEmpty(pColumnName, pRowIndex)) return pDefaultValue;
  return pData.GetCellAsInt(pColumnName, pRowIndex);
}

int32_t TechsJSONData::GetResourceTypeID(const std::string& pResourceRef, CSVDataBag& pCSVBag) {
  return GlobalTypesJSONData::GetResourceTypeIDFromReference(pResourceRef, pCSVBag);
}

quillon::data::TechDataStorage TechsJSONData::GetProtobufSerializableObject() const {
  quillon::data::TechDataStorage storage;
  storage.techs.emplace(techs.begin(), techs.end());
  return storage;
}

std::string TechsJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

}  // namespace vyk::import
