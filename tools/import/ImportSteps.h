#pragma once
// The steps of an import run that are not table importers of their own: the techs (which need
// the tech tree graphs), the texts (one file per language, and the language list) and the
// JSON-only views (made from the registry's tables). Each is a row of the driver's importer
// table like any importer.
//
//   - Tech graphs: the distinct "XGMLFileName" names of TechTreeDefinitions.tsv, in row order,
//     each loaded once from the one file of that name below the data folder; a name that is not
//     a plain file name or names no single file stops the step naming the tree row.
//   - Texts: the languages of Language.tsv ("Resources/LanguageData.json" below json/) and one
//     "Text_{Symbol}.bytes" per language. The colours of "{id}"s come from
//     DATA/Debug/GameColorDefinition.json; when there is a language, a missing or malformed
//     colour file stops the step.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tools/import/importers/TechsJSONData.h"
#include "tools/import/importers/XgmlData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::quillon {
class GameColorDefinition;
}

namespace vyk::import {

// A step that writes several files: (folder below OUT, file name, bytes) each.
class IManyOutputsProvider : public virtual IAshveldGameDataProvider {
 public:
  using Output = std::tuple<std::string, std::string, std::string>;
  virtual std::vector<Output> Outputs() const = 0;
};

class TechGraphsStep final : public IProtobufGameDataProvider {
 public:
  std::vector<std::string> RelevantImportedData() const override;
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return techs.ProtobufFileName(); }
  std::string SerializeProtobuf() const override { return techs.SerializeProtobuf(); }
  bool ShouldGenerateProtobuf() const override { return techs.ShouldGenerateProtobuf(); }

  // The graphs the tree table names, each once, in row order.
  static std::vector<XgmlData> LoadTechGraphs(CSVDataBag& pDataBag);

 private:
  TechsJSONData techs;
};

class TextsStep final : public IManyOutputsProvider {
 public:
  static constexpr std::string_view COLOR_DEFINITION_FILE = "Debug/GameColorDefinition.json";

  std::vector<std::string> RelevantImportedData() const override;
  void Populate(CSVDataBag& pDataBag) override;
  std::vector<Output> Outputs() const override { return outputs; }

  // The colour table of a data folder (see above).
  static std::shared_ptr<quillon::GameColorDefinition> LoadColors(const std::string& pDataFolder);

 private:
  std::vector<Output> outputs;
};

// A JSON-only view: its output name and how its text is made from the registry.
class JsonViewStep final : public IJSONDataProvider {
 public:
  using Make = std::function<std::string(CSVDataBag&)>;
  JsonViewStep(std::string_view pJsonFileName, Make pMake) : jsonFileName(pJsonFileName), make(std::move(pMake)) {}

  std::vector<std::string> RelevantImportedData() const override { return {}; }
  void Populate(CSVDataBag& pDataBag) override { text = make(pDataBag); }
  std::string JsonFileName() const override { return jsonFileName; }
  std::string SerializeJson() const override { return text; }
  bool ShouldGenerateJson() const override { return true; }

 private:
  std::string jsonFileName;
  Make make;
  std::string text;
};

}  // namespace vyk::import
