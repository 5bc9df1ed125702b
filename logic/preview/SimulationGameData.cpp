#include "logic/preview/SimulationGameData.h"

#include <filesystem>
#include <functional>

#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/TableCreation.h"
#include "diag/Debug.h"
#include "logic/preview/ProbabilityTreeJson.h"
#include "platform/engine/LocalFileRequest.h"

namespace vyk::quillon {

engine::Routine SimulationGameData::Load() {
  mainDataLoaded = false;
  failedFiles.clear();
  dataPath = dataFolder.empty() ? (std::filesystem::current_path() / GAME_DATA_FOLDER).string()
                                : std::filesystem::absolute(dataFolder).string();
  struct File {
    const char* name;
    std::function<void(const std::string&)> build;
  };
  const std::vector<File> files = {
      {"Mercenaries.bytes", [this](const std::string& p) { tables.Mercenaries = CreateTable<data::MercenariesData>(p); }},
      {"Gear.bytes", [this](const std::string& p) { tables.Gear = CreateTable<data::GearGameDataStorage>(p); }},
      {"Objectives.bytes", [this](const std::string& p) { tables.Objectives = CreateTable<data::ObjectiveGameDataStorage>(p); }},
      {"Marchless.bytes", [this](const std::string& p) { tables.Marchless = CreateTable<data::MarchlessPvEData>(p); }},
      {"GlobalType.bytes", [this](const std::string& p) { tables.GlobalTypeGameData = CreateTable<::vyk::quillon::GlobalTypeGameData>(p); }},
      {"ProbabilityTree.json", [this](const std::string& p) { tables.Probability = ProbabilityTreeJson::Read(p); }},
      {"Skills.bytes", [this](const std::string& p) { tables.Skills = CreateTable<data::SkillDataRoot>(p); }},
      {"ItemData.bytes", [this](const std::string& p) { tables.Items = CreateTable<data::ItemGameDataStorage>(p); }},
      {"Conditions.bytes", [this](const std::string& p) { tables.Conditions = CreateTable<ConditionGameData>(p); }},
      {"DisplayPackages.bytes", [this](const std::string& p) { tables.DisplayPackages = CreateTable<DisplayPackageGameData>(p); }},
      {"UnitStatsData.bytes", [this](const std::string& p) { tables.Unit = CreateTable<data::UnitGameDataStorage>(p); }},
      {"Gacha.bytes", [this](const std::string& p) { tables.GachaGameData = CreateTable<data::GachaDataStorage>(p); }},
      {"Recommended.bytes", [this](const std::string& p) { tables.Recommended = CreateTable<data::RecommendedGameDataStorage>(p); }},
  };
  for (const File& file : files) {
    auto request = engine::LocalFileRequest::Get((std::filesystem::path(dataPath) / file.name).string());
    while (!request->isDone()) co_await engine::WaitForNextFrame{};
    std::string failure = request->error();
    if (failure.empty()) {
      try {
        file.build(request->text());
      } catch (const std::exception& error) {
        failure = error.what();
      }
    }
    if (!failure.empty()) {
      failedFiles.emplace_back(file.name);
      Debug::LogError(DEBUG_FILTER, std::string("The simulation data file '") + file.name + "' could not be loaded: " + failure);
    }
  }
  mainDataLoaded = true;
  allFilesLoaded.Invoke();
  co_await engine::WaitForNextFrame{};
}

std::vector<data::Obtainable> SimulationGameData::ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                                       int32_t pLevel) const {
  return GameData::ConvertToObtainables(tables.GlobalTypeGameData.get(), pTreeData, pLevel);
}

std::vector<data::Obtainable> SimulationGameData::ConvertToObtainables(
    const std::vector<data::ProbabilityChanceData>& pTreeData, int32_t pLevel) const {
  return ConvertToObtainables(std::vector<data::ProbabilityData>(pTreeData.begin(), pTreeData.end()), pLevel);
}

data::Obtainable SimulationGameData::GenerateObtainable(std::string_view pType, std::string_view pSubType,
                                                        int64_t pAmount) const {
  return GameData::GenerateObtainable(tables.GlobalTypeGameData.get(), pType, pSubType, pAmount);
}

std::shared_ptr<const data::ConditionData> SimulationGameData::GetConditionData(const std::string& pReference) const {
  return tables.Conditions ? tables.Conditions->GetConditionData(pReference) : nullptr;
}

std::shared_ptr<const data::TechData> SimulationGameData::GetTech(const std::string& /*pReference*/) const {
  return nullptr;  // the technology table is not one of the holder's
}

std::shared_ptr<const data::ObjectiveData> SimulationGameData::GetObjectives(const std::string& pName) const {
  if (pName.empty() || !tables.Objectives) return nullptr;
  auto found = tables.Objectives->objectivesByName.find(pName);
  if (found == tables.Objectives->objectivesByName.end() || !found->second) return nullptr;
  return std::shared_ptr<const data::ObjectiveData>(tables.Objectives, &*found->second);
}

}  // namespace vyk::quillon
