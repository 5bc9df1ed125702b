#pragma once
// MercenariesGameData ("Mercenaries.bytes"): every mercenary definition (identity, level
// progression, the vehicles it leads, squad positions, rarity, presentation, acquisition, gear
// slots and skills), the level rows of each progression and the named enemy parties.
//
// Guarantees:
//   - The index holds the first row of each id in file order; rows of id 0 are never indexed.
//     Every enumeration over it (GetMercenaries, GetAllTribeIDs) runs in that order.
//   - Look-ups of an id, progression or party the table lacks answer null or false.
//   - GetLevelDataForMercenary, GetTroopLimitForLevel, GetMaxUnitCapacityForMercenary and
//     GetMaxLevelFromMerc(int) need the mercenary, GetMaxLevelFromProgression the progression:
//     a miss throws GameDataKeyNotFoundError naming the table and the key.
//     GetMaxUnitCapacityForMercenary of a level the progression lacks answers 0.
//   - The sorts are strict weak orders (higher rarity, level and id first); a player mercenary
//     whose definition is missing goes after every known one, the unknown ones by descending id.
//   - Create and CreateFromJson fail with GameDataLoadError (the codec's or the JSON reader's
//     reason) for input that does not read.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/MercenariesData.h"

namespace vyk::quillon {

class IGameData;
class IPlayerMercenary;
class GameVariablesGameData;

class MercenariesGameData {
 public:
  static constexpr const char* TABLE_NAME = "MercenariesGameData";
  using LevelRows = data::Map<int32_t, std::optional<data::MercenaryLevelData>>;
  using Filter = std::function<bool(int32_t, const data::MercenaryData&)>;

  explicit MercenariesGameData(data::MercenariesData pRoot);
  MercenariesGameData(const MercenariesGameData&) = delete;
  MercenariesGameData& operator=(const MercenariesGameData&) = delete;
  static std::shared_ptr<const MercenariesGameData> Create(const std::string& pBinaryData);
  static std::shared_ptr<const MercenariesGameData> CreateFromJson(const std::string& pJsonData);
  // Rebuilds the index by id.
  void Initialize();

  const data::MercenariesData& Root() const { return root; }

  const data::MercenaryData* GetMercenaryFromId(int32_t pId, bool error = false) const;
  bool DoesMercenaryExist(int32_t pMercID) const { return mercenariesByID.contains(pMercID); }
  std::vector<const data::MercenaryData*> GetMercenaries(const Filter& pFilter = nullptr) const;
  std::vector<std::string> GetAllTribeIDs() const;
  bool GetLevelDataForMercenary(int32_t pMercID, int32_t pLevel, const data::MercenaryLevelData*& pLevelData) const;
  int64_t GetMaxUnitCapacityForMercenary(int32_t pMercID, int32_t pLevel) const;
  int64_t GetMinUnitCapacityForMercenary(int32_t pMercID, int32_t pLevel,
                                         const GameVariablesGameData* pGlobalVariablesGameData = nullptr) const;
  int64_t GetTroopLimitForLevel(int32_t pMercId, int32_t pLevel) const;
  const data::MercenaryLevelData* GetLevelDataFromProgessionId(int32_t pId, int32_t pLevel) const;
  const LevelRows* GetLevelDataFromProgessionId(int32_t pId) const;
  int32_t GetMaxLevelFromProgression(int32_t pProgressionId) const;
  int32_t GetMaxLevelFromMerc(const data::MercenaryData& pMerc) const;
  int32_t GetMaxLevelFromMerc(int32_t pMercId) const;
  const data::MercenaryPartyData* GetParty(std::string_view pPartyName) const;
  size_t RowCount() const { return root.mercenaries.size(); }

  // Negative when x goes first.
  static int32_t RaritySort(const data::MercenaryData& x, const data::MercenaryData& y);
  static int32_t LevelSort(const data::MercenaryData& x, const data::MercenaryData& y) { return RaritySort(x, y); }
  int32_t RaritySort(const IPlayerMercenary& x, const IPlayerMercenary& y) const;
  static int32_t LevelSort(const IPlayerMercenary& x, const IPlayerMercenary& y);

 private:
  const data::MercenaryData& RequireMercenary(int32_t pId) const;

  data::MercenariesData root;
  std::unordered_map<int32_t, const data::MercenaryData*> mercenariesByID;
  std::vector<const data::MercenaryData*> indexOrder;
};

}  // namespace vyk::quillon
