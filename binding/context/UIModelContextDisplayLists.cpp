// The list converters of the display conversion: one display dictionary per skill, gear
// piece, mercenary, scanned mercenary, property combination or package, and the state text of
// a mercenary.
#include <cmath>
#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "core/PublicMembers.h"
#include "records/CSVToJSONUtil.h"
#include "records/DisplayPackageData.h"
#include "records/GearGameDataStorage.h"
#include "records/SkillDataRoot.h"
#include "records/UnitGameDataStorage.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/ObtainableProductionData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/ScanArmyData.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueListPtr;

// The caller's own game data goes before the shared one, and with neither the conversion throws,
// so the result needs no null check. The reference owns nothing: the game data must outlive its
// use.
const IGameData& UIModelContextBase::SharedGameDataOr(const IGameData* pGameData) {
  if (pGameData != nullptr) return *pGameData;
  if (ModelContextGameSystems* systems = GameSystems()) {
    if (const auto& shared = systems->GameData()) return *shared;
  }
  throw library::NullReferenceError("The display conversion has no game data.");
}

// Same order of choice as SharedGameDataOr, but a missing data center gives null instead of an
// exception, so the caller has to test the result. The pointer does not own the data center.
library::IDataCenter* UIModelContextBase::SharedDataCenterOr(library::IDataCenter* pDataCenter) {
  if (pDataCenter != nullptr) return pDataCenter;
  ModelContextGameSystems* systems = GameSystems();
  return systems != nullptr ? systems->DataCenter().get() : nullptr;
}

namespace {
const IGameData& GameDataOr(const IGameData* pGameData) { return UIModelContextBase::SharedGameDataOr(pGameData); }

// Turns a missing table into an exception that names it, so the converters can use the table
// without a check. The returned reference shares no ownership, so something else must hold the
// table while it is in use.
template <class Table>
const Table& Require(const std::shared_ptr<const Table>& pTable, std::string_view pName) {
  if (!pTable) throw library::NullReferenceError(fmt::format("The game data has no {} table.", pName));
  return *pTable;
}

// "Add": a key the dictionary holds already is an error.
void AddNew(ValueDictionary& pTarget, std::string_view pKey, Value pValue) {
  if (pTarget.contains(pKey)) {
    throw library::DuplicateKeyError(fmt::format("An item with the same key has already been added. Key: {}", pKey));
  }
  // The check above has ruled out an existing key, so this call can only insert.
  pTarget.insert_or_assign(std::string(pKey), std::move(pValue));
}

const data::DisplayPackageData& PackageOf(const std::optional<data::DisplayPackageData>& pPackage) {
  // Static because the function returns a reference: a local empty package would be gone before
  // the caller reads it.
  static const data::DisplayPackageData empty;
  return pPackage ? *pPackage : empty;
}

// The package of a name, converted; a name without one (the empty name included) gives an
// empty dictionary.
ValueDictionaryPtr PackageNamed(const IGameData& pGameData, const std::string& pName) {
  const auto packages = pGameData.DisplayPackages();
  if (!packages || pName.empty()) return std::make_shared<ValueDictionary>();
  try {
    return UIModelContextBase::ToDisplayableType(packages->GetFromName(pName));
  } catch (const ZeroHashError&) {
    // The empty name was dealt with above, so this covers a non-empty name that the look-up
    // rejects because its hash is 0.
    return std::make_shared<ValueDictionary>();
  }
}

// Converts a null row into KeyNotFoundError, so one unknown id ends the whole list conversion
// instead of leaving a gap in it. RequireUnit does the same for troop types.
const data::MercenaryData& RequireMercenary(const MercenariesGameData& pMercenaries, int32_t pId) {
  const data::MercenaryData* row = pMercenaries.GetMercenaryFromId(pId);
  if (row == nullptr) throw library::KeyNotFoundError(fmt::format("No mercenary row has the id {}.", pId));
  return *row;
}

const data::UnitData& RequireUnit(const UnitGameData& pUnits, int32_t pId) {
  const data::UnitData* row = pUnits.GetUnitData(pId);
  if (row == nullptr) throw library::KeyNotFoundError(fmt::format("No unit row has the id {}.", pId));
  return *row;
}

// The row as a record value that keeps its table alive.
template <class Row, class Table>
Value RowValue(const std::shared_ptr<const Table>& pTable, const Row& pRow) {
  // The aliasing constructor of shared_ptr points at the row but shares the count of the table.
  // This is right only for a row stored inside pTable, since nothing else keeps pRow alive.
  return Value::Record(std::shared_ptr<const Row>(pTable, &pRow));
}

// The keys the simulated and scanned mercenaries share.
void AddMercenaryRow(ValueDictionary& pEntry, const std::shared_ptr<const MercenariesGameData>& pTable,
                     const data::MercenaryData& pRow, int32_t pLevel, int32_t pPosition, const data::UnitData& pUnit,
                     int64_t pTroops) {
  // These keys go in through AddNew, so pEntry must not hold them yet. Both callers pass a fresh
  // dictionary and add their own keys afterwards.
  AddNew(pEntry, UIModelContextBase::CONTEXT_ID, RowValue(pTable, pRow));
  AddNew(pEntry, UIModelContextBase::DISPLAY_PACKAGE_KEY, Value(UIModelContextBase::ToDisplayableType(PackageOf(pRow.DisplayPackage))));
  AddNew(pEntry, "Level", Value(pLevel));
  AddNew(pEntry, "Position", Value(GameText::GetPositionLetterFromNumber(pPosition)));
  AddNew(pEntry, "TroopTier", Value(GameText::GetRomanNumeral(pUnit.Tier)));
  // Position, tier and amount are stored as display text. A reader that needs a number for the
  // troops takes the ratio the callers add under HealthPercentage.
  AddNew(pEntry, "TroopAmount", Value(GameText::GetAmountStringOf(pTroops)));
}

// Shared by both skill overloads. With pLevels null, pLevel applies to the whole list; otherwise
// the level comes from pLevels at the index of the skill and pLevel is ignored.
ValueListPtr SkillList(const std::vector<const data::SkillData*>& pSkills, const std::vector<int32_t>* pLevels,
                       int32_t pLevel) {
  // Checked before the loop because the levels are read there by unchecked index. Three skills
  // with two levels throw, while two skills with three levels pass and the third level is unused.
  if (pLevels != nullptr && pLevels->size() < pSkills.size()) {
    throw library::IndexOutOfRangeError(fmt::format("{} skills were given {} levels.", pSkills.size(), pLevels->size()));
  }
  const IGameData& gameData = GameDataOr(nullptr);
  const SkillGameData& skills = Require(gameData.Skills(), "skill");
  auto result = std::make_shared<library::ValueList>();
  for (size_t index = 0; index < pSkills.size(); ++index) {
    const data::SkillData* skill = pSkills[index];
    // A null skill is skipped but the index still moves on, which keeps levels and skills paired.
    // Skills {A, null, B} with levels {1, 5, 3} give two entries, A at level 1 and B at level 3.
    if (skill == nullptr) continue;
    const int32_t level = pLevels != nullptr ? (*pLevels)[index] : pLevel;
    auto entry = std::make_shared<ValueDictionary>();
    // The members of the record go in first, so a member named like one of the keys added below
    // raises DuplicateKeyError instead of being silently replaced.
    library::AppendPublicMembers(*skill, *entry);
    // Passes on the contents view of the package itself; no dictionary is built as the gear and
    // mercenary rows do for this key.
    AddNew(*entry, UIModelContextBase::DISPLAY_PACKAGE_KEY, Value(UIModelContextBase::RawContents(PackageOf(skill->DisplayPackage))));
    AddNew(*entry, "DescriptionText", Value(skills.GetSkillLocalizedDescription(skill->Id, level)));
    // The category list is added only when the caller gave levels per skill. The skill id selects
    // the overload that groups the effects of one skill, and passing gameData on saves a second
    // look-up of the shared one.
    if (pLevels != nullptr) AddNew(*entry, "Categories", Value(UIModelContextBase::ToDisplayableType(skill->Id, &gameData)));
    // This key is written in lower case, unlike the "Level" of the mercenary entries, so a shared
    // reader has to handle both spellings.
    AddNew(*entry, "level", Value(level));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}
}  // namespace

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<const data::SkillData*>& pSkills, int32_t pLevel) {
  return SkillList(pSkills, nullptr, pLevel);
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<const data::SkillData*>& pSkills,
                                                   const std::vector<int32_t>& pLevels) {
  // The 0 is a placeholder: SkillList does not read pLevel when it is given a list of levels.
  return SkillList(pSkills, &pLevels, 0);
}

// Groups the effects of a skill by category, in the order in which the categories first appear.
// Effects with the categories X, Y, X give two entries: X with CategoryWeight 2, then Y with 1.
// Null effects and those with a missing or empty category are not counted.
ValueListPtr UIModelContextBase::ToDisplayableType(int32_t pSkillId, const IGameData* pGameData) {
  const IGameData& gameData = GameDataOr(pGameData);
  const auto effects = Require(gameData.Skills(), "skill").GetAllEffectsFromSkill(pSkillId);
  auto result = std::make_shared<library::ValueList>();
  std::vector<std::string> seen;
  for (const data::EffectData* effect : effects) {
    if (effect == nullptr || !effect->Category || effect->Category->empty()) continue;
    const std::string& category = *effect->Category;
    // Without this test a category would get one entry per effect, since the weight is counted
    // over the full effect list at its first appearance.
    if (std::find(seen.begin(), seen.end(), category) != seen.end()) continue;
    seen.push_back(category);
    int32_t weight = 0;
    for (const data::EffectData* other : effects) {
      // Comparing an optional with a string is false when the optional is empty, so an effect
      // without a category needs no test of its own here.
      if (other != nullptr && other->Category == category) ++weight;
    }
    auto entry = std::make_shared<ValueDictionary>();
    // The category text doubles as the name of its display package. A category without a package
    // keeps its entry and weight, with an empty dictionary under this key.
    entry->insert_or_assign(std::string(DISPLAY_PACKAGE_KEY), Value(PackageNamed(gameData, category)));
    entry->insert_or_assign("CategoryWeight", Value(weight));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<std::shared_ptr<const data::GearData>>& pGear) {
  auto result = std::make_shared<library::ValueList>();
  for (const auto& gear : pGear) {
    // A null gear row ends the conversion with an exception, whereas SkillList passes over a null
    // skill.
    if (!gear) throw library::NullReferenceError("A gear row of the list to convert is null.");
    auto entry = std::make_shared<ValueDictionary>();
    library::AppendPublicMembers(*gear, *entry);
    AddNew(*entry, DISPLAY_PACKAGE_KEY, Value(ToDisplayableType(PackageOf(gear->DisplayPackage))));
    // The record shares ownership of the row, so the entry can outlive the list it was made from.
    AddNew(*entry, CONTEXT_ID, Value::Record(gear));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

// Builds one entry from two layers, the table row and then the data of the piece itself, so that a
// single dictionary describes the owned piece. A null piece or an unknown gear id throws and no
// partial list is returned.
ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<std::shared_ptr<const IGearData>>& pGear,
                                                   const IGameData* pGameData) {
  const GearGameData& table = Require(GameDataOr(pGameData).Gear(), "gear");
  auto result = std::make_shared<library::ValueList>();
  for (const auto& piece : pGear) {
    if (!piece) throw library::NullReferenceError("A gear piece of the list to convert is null.");
    const auto row = table.GetGearFromId(piece->GearId());
    if (!row) throw library::KeyNotFoundError(fmt::format("No gear row has the id {}.", piece->GearId()));
    auto entry = std::make_shared<ValueDictionary>();
    library::AppendPublicMembers(*row, *entry);
    if (const auto data = piece->GetData()) {
      // Values of the piece replace row members of the same name, and a null value leaves the
      // row's value standing. If the row has 1 under a key, a piece with 7 there gives 7 and a
      // piece with null gives 1. Reversing the two steps would hide the piece's own values.
      for (const auto& [key, value] : *data) {
        if (!value.IsNull()) entry->insert_or_assign(key, value);
      }
    }
    // Added after the merge through AddNew, so these three keys are reserved: a row member or a
    // piece value using one of them raises DuplicateKeyError.
    AddNew(*entry, DISPLAY_PACKAGE_KEY, Value(ToDisplayableType(PackageOf(row->DisplayPackage))));
    AddNew(*entry, CONTEXT_ID, Value::Record(row));
    // CONTEXT_ID carries the table row and this key the piece, so a reader can tell two pieces of
    // the same gear id apart.
    AddNew(*entry, CONTEXT_INSTANCE_ID, Value::Record(piece));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<SimMercenary>& pMercenaries,
                                                   const IGameData* pGameData) {
  const IGameData& gameData = GameDataOr(pGameData);
  // Kept as a shared pointer, not just as the reference below, because the row records put into
  // the entries share its ownership.
  const auto mercenaries = gameData.Mercenaries();
  const MercenariesGameData& mercenaryTable = Require(mercenaries, "mercenary");
  const UnitGameData& units = Require(gameData.Unit(), "unit");
  auto result = std::make_shared<library::ValueList>();
  for (const SimMercenary& mercenary : pMercenaries) {
    const data::MercenaryData& row = RequireMercenary(mercenaryTable, mercenary.mercenaryId);
    const data::UnitData& unit = RequireUnit(units, mercenary.unit.unitId);
    auto entry = std::make_shared<ValueDictionary>();
    AddMercenaryRow(*entry, mercenaries, row, mercenary.level, mercenary.position, unit, mercenary.unit.amount);
    // Converted to float before the division, since dividing the integers would cut the result to
    // a whole number. An amount of 250 with a capacity of 1000 gives 0.25, so despite its key the
    // value is a fraction and not 25.
    const auto capacity = static_cast<float>(mercenaryTable.GetMaxUnitCapacityForMercenary(row.Id, mercenary.level));
    AddNew(*entry, "HealthPercentage", Value(static_cast<float>(mercenary.unit.amount) / capacity));
    AddNew(*entry, "UnitDisplay", Value(RawContents(PackageOf(unit.DisplayPackage))));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<data::ScanAssignedMercenaryData>* pScanned,
                                                   const IGameData* pGameData) {
  auto result = std::make_shared<library::ValueList>();
  // Returns before the game data is resolved, so a null or empty scan gives an empty list even
  // when no game data is loaded.
  if (pScanned == nullptr || pScanned->empty()) return result;
  const IGameData& gameData = GameDataOr(pGameData);
  const auto mercenaries = gameData.Mercenaries();
  const MercenariesGameData& mercenaryTable = Require(mercenaries, "mercenary");
  const UnitGameData& units = Require(gameData.Unit(), "unit");
  for (const data::ScanAssignedMercenaryData& scanned : *pScanned) {
    const int32_t id = scanned.MercenaryInfo.Id;
    const int32_t level = scanned.MercenaryInfo.Level;
    const data::MercenaryData& row = RequireMercenary(mercenaryTable, id);
    const data::UnitData& unit = RequireUnit(units, scanned.TroopType);
    const int64_t capacity = mercenaryTable.GetMaxUnitCapacityForMercenary(id, level);
    auto entry = std::make_shared<ValueDictionary>();
    AddMercenaryRow(*entry, mercenaries, row, level, scanned.Slot, unit, scanned.TroopCount);
    // Both operands are cast, so 30 troops of 120 give 0.25 instead of the integer result 0.
    const float fullness = static_cast<float>(scanned.TroopCount) / static_cast<float>(capacity);
    AddNew(*entry, "TroopMax", Value(GameText::GetAmountStringOf(capacity)));
    AddNew(*entry, "TroopFullness", Value(fullness));
    // Dividing by a capacity of 0 gives infinity or NaN in floating point, so the health value
    // falls back to 0 for that case.
    AddNew(*entry, "HealthPercentage", Value(capacity == 0 ? 0.0f : fullness));
    AddNew(*entry, "UnitDisplay", Value(RawContents(PackageOf(unit.DisplayPackage))));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<data::GearPropertyComboData>& pCombos,
                                                   const IGameData* pGameData) {
  // A missing package table is accepted here, unlike a missing gear or unit table: the properties
  // keep their ids and get empty dictionaries. The local pointer also holds the table through both
  // loops.
  const auto packages = GameDataOr(pGameData).DisplayPackages();
  auto result = std::make_shared<library::ValueList>();
  for (const data::GearPropertyComboData& combo : pCombos) {
    auto properties = std::make_shared<library::ValueList>();
    // The nested list follows the order of combo.properties, and an id that occurs twice is listed
    // twice.
    for (const int32_t id : combo.properties) {
      auto property = std::make_shared<ValueDictionary>();
      property->insert_or_assign("Id", Value(id));
      property->insert_or_assign(std::string(DISPLAY_PACKAGE_KEY),
                                 Value(packages ? ToDisplayableType(packages->GetFromGearPropertyId(id))
                                                : std::make_shared<ValueDictionary>()));
      properties->push_back(Value(std::move(property)));
    }
    auto entry = std::make_shared<ValueDictionary>();
    entry->insert_or_assign("BonusPercentAdded", Value(combo.BonusPercentAdded));
    entry->insert_or_assign("Properties", Value(std::move(properties)));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<data::DisplayPackageData>& pPackages) {
  auto result = std::make_shared<library::ValueList>();
  // One dictionary per package, so the final size is known and the order of the input is kept.
  result->reserve(pPackages.size());
  for (const data::DisplayPackageData& package : pPackages) result->push_back(Value(ToDisplayableType(package)));
  return result;
}

ValueListPtr UIModelContextBase::ToDisplayableType(const std::vector<VolatileObtainable>& pItems) {
  auto result = std::make_shared<library::ValueList>();
  result->reserve(pItems.size());
  for (const VolatileObtainable& item : pItems) {
    // The view content is built from a temporary Obtainable made for this call, which is why the
    // volatile item itself has to be attached separately on the next line.
    auto entry = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(item.ToObtainable()), false, nullptr);
    // Uses insert_or_assign and not AddNew, so a CONTEXT_ID the view content may have set is
    // replaced without an error. The record holds a copy of the item and does not depend on pItems
    // staying alive.
    entry->insert_or_assign(std::string(CONTEXT_ID), Value::Record(std::make_shared<const VolatileObtainable>(item)));
    result->push_back(Value(entry));
  }
  return result;
}

// Returns one of four texts, decided first by whether the roster holds the mercenary. If not, the
// rescue test chooses between RescuableState and NotOwnedState; if so, the level is compared with
// the highest one. Game data is needed only for a held mercenary, the data center only for the
// rescue test.
std::string UIModelContextBase::GetMercenaryState(int32_t pMercenaryId, const MercenarySharedData& pMercenaries,
                                                  library::IDataCenter* pDataCenter, const IGameData* pGameData) {
  if (!pMercenaries.HasMercenary(pMercenaryId)) {
    return pMercenaries.IsMercenaryReadyToRescue(pMercenaryId, pDataCenter) ? "RescuableState" : "NotOwnedState";
  }
  const auto instance = pMercenaries.GetMercenaryInstance(pMercenaryId);
  if (!instance) throw library::NullReferenceError(fmt::format("The held mercenary {} has no instance.", pMercenaryId));
  const int32_t highest = Require(GameDataOr(pGameData).Mercenaries(), "mercenary").GetMaxLevelFromMerc(pMercenaryId);
  // With a highest level of 50, an instance at 50 is "Mastered" and one at 49 is "OwnedState". The
  // first text has no "State" ending, so callers must compare with it exactly as written.
  return instance->Level() == highest ? "Mastered" : "OwnedState";
}

}  // namespace vyk::quillon
