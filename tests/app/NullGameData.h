#pragma once
// NullGameData: a game data service with no tables, loaded at once; test fakes derive from it and
// answer the look-ups they need.

#include <string>
#include <string_view>
#include <vector>

#include "app/services/IGameData.h"

namespace vyk::quillon::testing {

class NullGameData : public IGameData {
 public:
  engine::Routine Load() override { co_return; }
#define VYK_NULL_TABLE(Property, Type, File) \
  std::shared_ptr<const Type> Property() const override { return nullptr; }
  VYK_GAME_DATA_TABLES(VYK_NULL_TABLE)
#undef VYK_NULL_TABLE
  bool AreMainDataLoaded() const override { return true; }
  bool AreMapDataLoaded() const override { return true; }
  void SubscribeAllFilesLoaded(const AllFilesLoadedCallback&) override {}
  void UnsubscribeAllFilesLoaded(const AllFilesLoadedCallback&) override {}
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>&,
                                                     int32_t) const override {
    return {};
  }
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityChanceData>&,
                                                     int32_t) const override {
    return {};
  }
  data::Obtainable GenerateObtainable(std::string_view, std::string_view, int64_t) const override { return {}; }
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string&) const override { return nullptr; }
  std::shared_ptr<const data::TechData> GetTech(const std::string&) const override { return nullptr; }
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string&) const override { return nullptr; }
};

// A game data service answering the building and research tables a test gives it.
class BuildingAndTechGameData : public NullGameData {
 public:
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const TechGameData> Tech() const override { return techTable; }

 protected:
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const TechGameData> techTable;
};

}  // namespace vyk::quillon::testing
