#pragma once
// DisplayPackageJSONData: the import of "DisplayPackages.bytes" (and its JSON view
// "DisplayPackages.json"), the presentation data of every kind of entity gathered from the
// display package tables (see DisplayPackageReader for the table format).
//
//   obtainablePackages  by global type id, then subtype id: items, mercenaries (twice, for
//                       Mercenary and MercenaryIntel), gear, junk, units, marchless missions
//                       and generators, every generic type of Generic_Obtainable.tsv (an
//                       empty package for a subtype without a row), building props under 10,
//                       and resources under 1 keyed by their Id in ResourceIDs.tsv
//   buildingPackages    only the buildings named in BuildingInfo.tsv ("buildings")
//   17 single tables    bundle ... realm, each by the id of its references
//   generalPackages     21 tables merged into one id space (a reference may appear in one)
//   generalPackageGroups StaticTerrain_DisplayPackageGroups.tsv, rows of a reference as a list
//
// The first failure stops the import, naming the table and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/DisplayPackageDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class DisplayPackageJSONData : public quillon::data::DisplayPackageDataStorage,
                               public IProtobufGameDataProvider,
                               public IJSONDataProvider {
 public:
  static constexpr std::string_view PROTOBUF_FILE = "DisplayPackages.bytes";
  static constexpr std::string_view JSON_FILE = "DisplayPackages.json";
  static constexpr std::string_view SOURCE_FEED = "FeedUIDisplayData.tsv";
  static constexpr std::string_view SOURCE_MISC = "MiscUIDisplayData.tsv";
  static constexpr std::string_view SOURCE_RESOURCES = "Resources_DisplayPackage.tsv";
  static constexpr std::string_view SOURCE_ERRORCODES = "ErrorCode_DisplayPackage.tsv";
  static constexpr std::string_view SOURCE_INDEPENDENT_MENU_BUTTONS = "IndependentMenuButtonsDisplayPackage.tsv";
  static constexpr std::string_view SOURCE_STATICTERRAIN_DISPLAYPACKAGEGROUPS = "StaticTerrain_DisplayPackageGroups.tsv";
  static constexpr std::string_view SOURCE_REALM_DISPLAYPACKAGE = "Realm_DisplayPackage.tsv";
  static constexpr std::string_view SOURCE_ALLIANCE_RANK_DISPLAYPACKAGE = "Alliance_Rank_DisplayPackage.tsv";

  std::vector<std::string> RelevantImportedData() const override;
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  const quillon::data::DisplayPackageDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  void AppendStandardObtainable(CSVDataBag& pDataBag, const std::string& pGlobalName, const CSVData& pPackageData);
  void AppendGenericObtainables(CSVDataBag& pDataBag);
  void AppendObtainables(const CSVData& pData, int32_t pType);
  void AppendBuildings(CSVDataBag& pDataBag);
};

}  // namespace vyk::import
