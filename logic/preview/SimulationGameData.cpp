/*
 * Loads the simulation tables over several frames and answers lookups from whichever of them are
 * present. Load walks a list that pairs each file name with a closure building that file's table
 * into its slot, and it collects failures instead of stopping at them. The lookups are synchronous
 * and read the same slots, so they can be called before or during a load and must cope with a null
 * table. Callers learn of the end through the loaded flag or the delegate, and of gaps through the
 * list of failed files.
 */
#include "logic/preview/SimulationGameData.h"

#include <filesystem>
#include <functional>

#include "data/core/AchievementGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/HeroAndEconomyTables.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/TableCreation.h"
#include "log/Debug.h"
#include "logic/preview/ProbabilityTreeJson.h"
#include "platform/engine/LocalFileRequest.h"

namespace vyk::quillon {
namespace {
// The table class a slot of the holder keeps.
template <class Slot>
using TableOf = std::remove_const_t<typename Slot::element_type>;
}  // namespace

// The routine and its closures use this object across yields, so the holder must outlive the
// running load. Slots are not cleared at the start: during a second load a getter returns the
// earlier table until the new one is built.
engine::Routine SimulationGameData::Load() {
  mainDataLoaded = false;
  failedFiles.clear();
  // Resolved once to an absolute path, so a change of working folder between two frames cannot
  // split one load over two folders. With the working folder "/work", a setting of "Data" gives
  // "/work/Data".
  dataPath = dataFolder.empty() ? (std::filesystem::current_path() / GAME_DATA_FOLDER).string()
                                : std::filesystem::absolute(dataFolder).string();
  struct File {
    const char* name;
    std::function<void(const std::string&)> build;
  };
  // Each closure receives the file's contents, not its path. The table class is derived from the
  // slot, so the two cannot drift apart. A slot is assigned only after its table has been built,
  // so a throw leaves the slot as it was.
  const std::vector<File> files = {
      {"Mercenaries.bytes", [this](const std::string& p) { tables.Mercenaries = CreateTable<TableOf<decltype(tables.Mercenaries)>>(p); }},
      {"Gear.bytes", [this](const std::string& p) { tables.Gear = CreateTable<TableOf<decltype(tables.Gear)>>(p); }},
      {"Objectives.bytes", [this](const std::string& p) { tables.Objectives = CreateTable<TableOf<decltype(tables.Objectives)>>(p); }},
      {"Marchless.bytes", [this](const std::string& p) { tables.Marchless = CreateTable<TableOf<decltype(tables.Marchless)>>(p); }},
      {"GlobalType.bytes", [this](const std::string& p) { tables.GlobalTypeGameData = CreateTable<TableOf<decltype(tables.GlobalTypeGameData)>>(p); }},
      {"ProbabilityTree.json", [this](const std::string& p) { tables.Probability = ProbabilityTreeJson::Read(p); }},
      {"Skills.bytes", [this](const std::string& p) { tables.Skills = CreateTable<TableOf<decltype(tables.Skills)>>(p); }},
      {"ItemData.bytes", [this](const std::string& p) { tables.Items = CreateTable<TableOf<decltype(tables.Items)>>(p); }},
      {"Conditions.bytes", [this](const std::string& p) { tables.Conditions = CreateTable<TableOf<decltype(tables.Conditions)>>(p); }},
      {"DisplayPackages.bytes", [this](const std::string& p) { tables.DisplayPackages = CreateTable<TableOf<decltype(tables.DisplayPackages)>>(p); }},
      {"UnitStatsData.bytes", [this](const std::string& p) { tables.Unit = CreateTable<TableOf<decltype(tables.Unit)>>(p); }},
      {"Gacha.bytes", [this](const std::string& p) { tables.GachaGameData = CreateTable<TableOf<decltype(tables.GachaGameData)>>(p); }},
      {"Recommended.bytes", [this](const std::string& p) { tables.Recommended = CreateTable<TableOf<decltype(tables.Recommended)>>(p); }},
  };
  for (const File& file : files) {
    auto request = engine::LocalFileRequest::Get((std::filesystem::path(dataPath) / file.name).string());
    while (!request->isDone()) co_await engine::WaitForNextFrame{};
    // The error is read only after the request reports that it is done; an empty one means the
    // text can be used.
    std::string failure = request->error();
    if (failure.empty()) {
      try {
        file.build(request->text());
      } catch (const std::exception& error) {
        // A build error joins the read error's path, so both are recorded and logged alike. If it
        // escaped, the routine would end before the flag is set and the subscribers are told.
        failure = error.what();
      }
    }
    if (!failure.empty()) {
      failedFiles.emplace_back(file.name);
      Debug::LogError(DEBUG_FILTER, std::string("The simulation data file '") + file.name + "' could not be loaded: " + failure);
    }
  }
  // Set before the delegate is raised, so a subscriber that asks AreMainDataLoaded gets true. It
  // means the load has ended, not that each table is there.
  mainDataLoaded = true;
  allFilesLoaded.Invoke();
  co_await engine::WaitForNextFrame{};
}

std::vector<data::Obtainable> SimulationGameData::ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                                       int32_t pLevel) const {
  // The table goes on as a plain pointer, which is null as long as GlobalType has not been loaded.
  return GameData::ConvertToObtainables(tables.GlobalTypeGameData.get(), pTreeData, pLevel);
}

std::vector<data::Obtainable> SimulationGameData::ConvertToObtainables(
    const std::vector<data::ProbabilityChanceData>& pTreeData, int32_t pLevel) const {
  // Builds a ProbabilityData from each entry, in the same order, so that the overload above does
  // the conversion for both kinds of input.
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
  // An empty name or an absent table gives null without a lookup.
  const auto* objectives = pName.empty() || !tables.Objectives ? nullptr : tables.Objectives->GetObjectives(pName);
  // The row is a plain pointer into the table. This pointer shares ownership of the whole table,
  // so the row stays valid for its holder even after a new load replaces the slot.
  return objectives ? std::shared_ptr<const data::ObjectiveData>(tables.Objectives, objectives) : nullptr;
}

}  // namespace vyk::quillon
