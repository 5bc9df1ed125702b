#pragma once
// TechGameData: the research table ("TechsData.bytes", the Tech table of IGameData): every
// technology with its levels, by id and by level. TechTreeGameData: the research trees
// ("TechTree.bytes", TechTrees), one per research type.
//
// Guarantees:
//   - Ids and levels index the last entry that names them (a later technology with the same
//     id, or a later level with the same level id, replaces the earlier one).
//   - Misses answer null, an empty list or false; GetMaxLevel of an unknown technology, or of
//     one without levels, is 0, so IsMaxTechLevel holds for it at every level from 0 up.
//   - GetInProgressPremiumCosts rounds up in single precision and saturates: a NaN interpolant
//     costs 0, an infinite one the largest amount.
//   - TechTreeGameData::GetTechTreeDataType answers the first tree of the type, null for none.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <cstdint>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedMap.h"
#include "records/Obtainable.h"
#include "records/TechDataStorage.h"
#include "records/TechTreeDataStorage.h"

namespace vyk::quillon {

class GlobalTypeGameData;
class IGameData;

class TechGameData {
 public:
  explicit TechGameData(data::TechDataStorage pStorage);
  static std::shared_ptr<const TechGameData> Create(const std::string& pBinaryData);
  // The same table from its JSON form (the developer scenes'); GameDataLoadError for bad text.
  static std::shared_ptr<const TechGameData> CreateFromJson(const std::string& pJsonData);

  // The research type ids of the tree type names; any other name is its reference hash.
  static int32_t GetTechIDFromName(std::string_view pTechTypeName);

  // Every technology, in file order.
  const std::vector<data::TechData>& Techs() const { return techs; }
  std::vector<const data::TechData*> GetTechOfType(int32_t pType) const;
  const data::TechData* GetTech(int32_t pID) const;
  // The first technology, in the order ids first appear, with that reference name.
  const data::TechData* GetTech(std::string_view pReferenceName) const;
  const data::TechLevelData* GetTechLevel(int32_t pID, int32_t pLevel) const;
  bool Exists(int32_t pID) const { return techsById.contains(pID); }
  int32_t GetMaxLevel(int32_t pID) const;
  bool IsMaxTechLevel(int32_t pID, int32_t pLevel) const { return pLevel >= GetMaxLevel(pID); }
  size_t RowCount() const { return techs.size(); }
  // The technology's description ("LocDescriptionReference" of its package, or empty) followed,
  // for each boost of the level in order, by "\n" and the boost package's description with
  // "{Boost:Additive}", "{Boost:Percentage}", "{Boost:AdditiveShowOperation}" and
  // "{Boost:PercentShowOperation}" substituted ("+" before a positive amount); a boost line
  // that comes out empty is left out. An id or level the table lacks gives the empty text; no
  // display packages (pGameData's) give no boost lines.
  std::string GetTechLocalizedDescription(int32_t pID, int32_t pLevel, const IGameData* pGameData) const;

  // The amount wildcards of a boost: "{Boost:Additive}" (the 64-bit additive amount's text) and
  // "{Boost:Percentage}" (the text of percent x 100, multiplied in single precision), replacing
  // what the map held under those keys.
  static void AddBoostAmountWildcards(const data::Boost& pBoost, library::OrderedMap<std::string, std::string>& pWildcards);

  // The gold price of finishing a level now with pInterpolant of its time left: none when the
  // level has no instant price.
  static std::vector<data::Obtainable> GetInProgressPremiumCosts(const data::TechLevelData& pLevel, float pInterpolant,
                                                                 const GlobalTypeGameData* pGlobalTypes);

 private:
  std::vector<data::TechData> techs;
  library::OrderedMap<int32_t, const data::TechData*> techsById;
  std::unordered_map<int32_t, std::unordered_map<int32_t, const data::TechLevelData*>> techsByIdThenLevel;
};

class TechTreeGameData {
 public:
  explicit TechTreeGameData(data::TechTreeDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const TechTreeGameData> Create(const std::string& pBinaryData);

  // Every tree, in file order.
  const std::vector<data::TechTreeData>& GetTechTrees() const { return storage.techTrees; }
  const data::TechTreeData* GetTechTreeDataType(int32_t pType) const;
  size_t RowCount() const { return storage.techTrees.size(); }

 private:
  data::TechTreeDataStorage storage;
};

}  // namespace vyk::quillon
