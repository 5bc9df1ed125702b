#pragma once
// UIModelViewUtils: converters from game objects to the display dictionaries list items and
// panels put into their model contexts ("Context" the object, "Display" its presentation data),
// and small dictionary helpers.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/Obtainable.h"

namespace vyk::library {
class IDataCenter;
}  // namespace vyk::library

namespace vyk::quillon {

namespace data {
struct BoostableObtainable;
struct BuildingData;
struct GearData;
struct MercenaryData;
struct SkillData;
}  // namespace data
class DisplayPackageGameData;
class IGameData;
class IGearData;
class IPlayerMercenary;
class IPlayerSquad;
class ISquadRoster;
class MercenarySharedData;

struct UIModelViewUtils {
  // The obtainable's members, "Display" (the package of its type and subtype, converted) and
  // "Context" (the record). Without game data, no "Display".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                        const DisplayPackageGameData* pPackages);
  // As above with the shared game data's packages; with pGetCurrentInventoryAmount also
  // "InventoryCount", "PlayerHasAmount" (the player's quantity >= the amount) and
  // "VolatileObtainable" (the inventory's live handle on that entry, a record) from the
  // published inventory (the data centre's when pDataCenter is null; left out without one); an
  // item that draws from a probability tree adds "Tree" (the tree's name).
  // A null pGameData is the shared game data.
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                        bool pGetCurrentInventoryAmount, library::IDataCenter* pDataCenter,
                                                        const IGameData* pGameData = nullptr);
  // "Amount" (the boosted amount with the player's boosts), "Display" (the package of its type
  // and subtype, raw), "Context".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<const data::BoostableObtainable>& pObtainable);
  // The row's members, "Display" (converted), "Context".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<const data::BuildingData>& pBuilding);
  // "Context", "Display"; with the roster also "MercState", "IntelProgress", "IntelRequired",
  // "IntelProgressSlider" (unguarded), "BreadCrumbState" (GameUtil's rescue badge, which asks
  // the published roster) and "Selected".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<const data::MercenaryData>& pData,
                                                        const IGameData* pGameData, library::IDataCenter* pDataCenter,
                                                        const MercenarySharedData* pMercenaries, int32_t pSelectedId);
  // "Context" (the row), "ContextInstance", "Display", "MercState" (empty without the roster),
  // "MercMarchStatus" (the status name in lower case), "Level" (decimal text), "BreadCrumbState"
  // (GameUtil's mercenary badge), "Selected".
  static library::ValueDictionaryPtr ToModelViewContent(const std::shared_ptr<const IPlayerMercenary>& pMercenary,
                                                        library::IDataCenter* pDataCenter, const IGameData* pGameData,
                                                        const MercenarySharedData* pMercenaries, int32_t pSelectedId);
  static library::ValueListPtr ToModelViewContentList(const std::vector<const data::SkillData*>& pSkills, int32_t pLevel);
  static library::ValueListPtr ToModelViewContentList(const std::vector<const data::SkillData*>& pSkills,
                                                      const std::vector<int32_t>& pLevels);
  // With no game data and no selection; the roster from the shared data centre.
  static library::ValueListPtr ToModelViewContentList(const std::vector<std::shared_ptr<const IPlayerMercenary>>& pMercenaries);
  // The list overloads: one dictionary per element, in order.
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<data::Obtainable>>& pObtainables,
                                                 bool pGetCurrentInventoryAmount, library::IDataCenter* pDataCenter,
                                                 const std::function<void(library::ValueDictionary&)>& pPerItem,
                                                 const IGameData* pGameData = nullptr);
  // A null list gives an empty one.
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const data::BoostableObtainable>>* pObtainables);
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const IPlayerMercenary>>& pMercenaries,
                                                 const IGameData* pGameData, int32_t pSelectedId);
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const data::MercenaryData>>& pRows,
                                                 const IGameData* pGameData, int32_t pSelectedId);
  // Per squad: "Icon" (its emblem's image name, null without one), "Priority" (its defensive
  // priority in the roster published in the data centre) and "Mercs" (its members held by the
  // mercenary service, as the player-mercenary list with no selection). Throws
  // NullReferenceError when no roster is published.
  static library::ValueListPtr ToDisplayableType(const std::vector<std::shared_ptr<const IPlayerSquad>>& pSquads,
                                                 const ISquadRoster& pMercenaryManager, const IGameData* pGameData);
  // The rows of the ids, in order; a miss gives a null entry.
  static std::vector<const data::SkillData*> ToSkillDataList(const std::vector<int32_t>& pIds, const IGameData* pGameData);
  // The player's pieces of the unique ids (null for a piece the player lacks).
  static std::vector<std::shared_ptr<const IGearData>> ToGearDataList(const std::vector<int64_t>& pUniqueIds,
                                                                      library::IDataCenter* pDataCenter);
  static std::vector<std::shared_ptr<const data::GearData>> ToGearDataList(const std::vector<int32_t>& pIds,
                                                                           const IGameData* pGameData);

  // One entry per state: pStateKey + "/" + state -> state. The states must be distinct.
  static library::ValueDictionaryPtr ToAvailbleStatesContent(const std::string& pStateKey,
                                                             const std::vector<std::string>& pStates);
  // The value at a "/" path inside nested dictionaries (text dictionaries are read as their
  // entries); null when a part is missing or cannot be descended into.
  static library::Value GetValueFromContextWithNestedKey(const std::string& pKey, const library::ValueDictionary& pDictionary);
  // Copies every entry of pOther into pSource, replacing existing keys.
  static void Add(library::ValueDictionary& pSource, const library::ValueDictionary& pOther);

  // For each dictionary, its "Context" when that is an Obtainable; others are skipped.
  static std::vector<std::shared_ptr<data::Obtainable>> ExtractObtainablesFromDisplayableList(
      const library::ValueList& pList);
  // One dictionary per combat category in order: "Display" (the package of the category's
  // name, converted), "CategoryRatio" (64-bit), "SliderValue" (the square root as a 32-bit float).
  static library::ValueListPtr ToCategoryRatioList(const library::OrderedMap<std::string, double>& pRatios,
                                                   const DisplayPackageGameData* pPackages);
};

}  // namespace vyk::quillon
