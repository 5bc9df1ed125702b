#pragma once
// SimulationGameData: the game data holder of the tool and preview scenes that run without the
// game's start-up and without the game data bundle. Load reads thirteen tables straight from
// the game data folder into which the data import tool writes every table (a Protocol Buffers
// file and a JSON view each); every other table stays null.
//
//   Mercenaries, Marchless, Skills      "<Name>.bytes" (the client reads these tables from their
//                                       Protocol Buffers files only)
//   Gear, Objectives, GlobalType, ItemData, Conditions, DisplayPackages, UnitStatsData, Gacha,
//   Recommended                         "<Name>.bytes"
//   Probability                         "ProbabilityTree.json" (ProbabilityTreeJson.h)
//
// Load, a frame-stepped routine: one file at a time, each read through the engine's local file
// request and built once it is done; the next request starts after the previous table is built.
// Guarantees: a file that is missing, unreadable or does not build is logged with its name and
// reason and leaves its table null; the load goes on and ends as a load of every file does
// (AreMainDataLoaded true, AllFilesLoaded raised once, one more yield). A new load replaces the
// tables one by one. AreMapDataLoaded is always false.
//
// The folder is a setting: by default "Assets/GameData" below the process's working folder.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "app/services/IGameData.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class SimulationGameData final : public IGameData {
 public:
  static constexpr const char* GAME_DATA_FOLDER = "Assets/GameData";
  static constexpr const char* DEBUG_FILTER = "SimulationGameData";

  // pDataFolder: the folder to read; empty for GAME_DATA_FOLDER below the working folder.
  explicit SimulationGameData(std::string pDataFolder = "") : dataFolder(std::move(pDataFolder)) {}

  engine::Routine Load() override;

#define VYK_SIMULATION_TABLE_GETTER(Property, Type, File) \
  std::shared_ptr<const Type> Property() const override { return tables.Property; }
  VYK_GAME_DATA_TABLES(VYK_SIMULATION_TABLE_GETTER)
#undef VYK_SIMULATION_TABLE_GETTER

  bool AreMainDataLoaded() const override { return mainDataLoaded; }
  bool AreMapDataLoaded() const override { return false; }
  void SubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) override { allFilesLoaded.Subscribe(pCallback); }
  void UnsubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) override {
    allFilesLoaded.Unsubscribe(pCallback);
  }

  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                     int32_t pLevel) const override;
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityChanceData>& pTreeData,
                                                     int32_t pLevel) const override;
  data::Obtainable GenerateObtainable(std::string_view pType, std::string_view pSubType, int64_t pAmount) const override;

  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override;
  std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const override;
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override;

  // The folder read by the last Load (empty before one).
  const std::string& DataPath() const { return dataPath; }
  // The files that could not be read or built by the last Load.
  const std::vector<std::string>& FailedFiles() const { return failedFiles; }

 private:
  struct Tables {
#define VYK_SIMULATION_TABLE_FIELD(Property, Type, File) std::shared_ptr<const Type> Property;
    VYK_GAME_DATA_TABLES(VYK_SIMULATION_TABLE_FIELD)
#undef VYK_SIMULATION_TABLE_FIELD
  };

  std::string dataFolder;
  std::string dataPath;
  Tables tables;
  bool mainDataLoaded = false;
  std::vector<std::string> failedFiles;
  library::MulticastDelegate<> allFilesLoaded;
};

VYK_TYPE_NAME(SimulationGameData, "VYK.Quillon.Demo.SimulationGameData")

}  // namespace vyk::quillon
