/*
 * Fills two steps of an import run from the data bag. TechGraphsStep first loads the graph files
 * that the tree table names, then builds techs from them, and its serializing methods only forward
 * to techs. TextsStep queues finished files in outputs, the language list first and then one file
 * per language. Both steps therefore need Populate before their results are read.
 */
#include "tools/import/ImportSteps.h"

#include <filesystem>
#include <set>

#include "app/services/GameColorDefinition.h"
#include "core/FileSystem.h"
#include "tools/import/importers/TechTreeJSONData.h"
#include "tools/import/importers/TextJSONData.h"
#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {

namespace fs = std::filesystem;

// LoadTechGraphs reads the tree table, so its name joins the tables that techs reports for itself.
std::vector<std::string> TechGraphsStep::RelevantImportedData() const {
  std::vector<std::string> names = techs.RelevantImportedData();
  names.emplace_back(TechTreeJSONData::DEFINITION_SOURCE);
  return names;
}

std::vector<XgmlData> TechGraphsStep::LoadTechGraphs(CSVDataBag& pDataBag) {
  const CSVData& trees = pDataBag.TechTreeDefinitions();
  std::vector<XgmlData> graphs;
  std::set<std::string, std::less<>> loaded;
  for (int32_t row = 1; row < trees.height(); ++row) {
    const std::string name = trees.GetCell(TechTreeJSONData::COLUMN_XGMLFILENAME, row);
    // Rows naming A, B, A give the graphs A, B: the first row of a name sets its place.
    if (loaded.contains(name)) continue;
    std::string path;
    try {
      path = XgmlData::FindByName(name, pDataBag.DataFolder());
    } catch (const std::exception& failure) {
      // A failed lookup is thrown again as a fault of the tree row's cell, keeping the original
      // message. LoadByPath runs outside the try, so its own exceptions pass through unchanged.
      throw trees.Fault(TechTreeJSONData::COLUMN_XGMLFILENAME, row, std::string(failure.what()),
                      "the name of a graph file in the data folder");
    }
    graphs.emplace_back().LoadByPath(path);
    loaded.insert(name);
  }
  return graphs;
}

void TechGraphsStep::Populate(CSVDataBag& pDataBag) {
  const std::vector<XgmlData> graphs = LoadTechGraphs(pDataBag);
  techs = TechsJSONData(pDataBag, graphs);
}

std::vector<std::string> TextsStep::RelevantImportedData() const {
  return {std::string(LanguagesJSONData::LANGUAGE_SOURCE), std::string(TextJSONData::LOCALIZATION_TEXT_SOURCE)};
}

std::shared_ptr<quillon::GameColorDefinition> TextsStep::LoadColors(const std::string& pDataFolder) {
  const std::string path = (fs::path(pDataFolder) / COLOR_DEFINITION_FILE).string();
  const auto text = library::FileSystem::ReadAllBytes(path);
  if (!text) throw FormatError("No colour definitions [" + path + "]: the texts' colour ids cannot be replaced");
  try {
    auto colors = quillon::GameColorDefinition::LoadFromJson(*text);
    colors->Init();
    return colors;
  } catch (const std::exception& failure) {
    // Parsing and Init share this handler, so a failure in either one carries the path of the
    // colour file.
    throw FormatError("Bad colour definitions [" + path + "]: " + failure.what());
  }
}

void TextsStep::Populate(CSVDataBag& pDataBag) {
  const LanguagesJSONData languages(pDataBag.Language());
  outputs.emplace_back("json/Resources", "LanguageData.json", languages.SerializeJson());
  // The language list is already queued here, so a run without languages still writes it and needs
  // no colour file.
  if (languages.GetData().empty()) return;
  const auto colors = LoadColors(pDataBag.DataFolder());
  const std::vector<const CSVData*> tables = {&pDataBag.LocalizationText()};
  for (const auto& language : languages.GetData()) {
    const TextJSONData texts(language, tables, *colors);
    outputs.emplace_back("game_data", texts.ProtobufFileName(), texts.SerializeProtobuf());
  }
}

}  // namespace vyk::import
