/*
 * Turns game objects into the dictionaries and lists that views bind to. The ToModelViewContent
 * overloads build one entry: they store the source object under CONTEXT_ID, add display data and,
 * depending on the overload, player state such as held amounts or status. The list functions run
 * them over a collection, fetching the mercenary roster once per list where it is needed. Services
 * passed as null are mostly replaced by the shared ones of UIModelContextBase. The remaining
 * functions go the other way or work on finished data: they walk nested keys, merge dictionaries
 * and recover obtainables from a list.
 */
#include "binding/context/UIModelViewUtils.h"

#include <array>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "platform/di/Container.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "core/PublicMembers.h"
#include "records/BoostableNumber.h"
#include "records/BuildingDataStorage.h"
#include "records/GearGameDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "records/MercenariesData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/ObtainableDisplayPackage.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SkillGameData.h"
#include "data/core/IPlayerSquad.h"
#include "binding/context/ModelContextUtil.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

using library::Value;

namespace {
// An obtainable's package: its own, else the general package of its type's name.
const data::DisplayPackageData* ObtainablePackage(const data::Obtainable& pObtainable, const DisplayPackageGameData& pPackages,
                                                  const IGameData* pGameData) {
  // Without game data the lookup gets a null type table, which leaves only what can be found
  // without type names.
  const auto types = pGameData != nullptr ? pGameData->GlobalTypeGameData() : nullptr;
  return &ObtainableDisplayPackage::Of(pObtainable, pPackages, types.get());
}

// The game data of the service container, for the type names; none without one.
std::shared_ptr<IGameData> ContainerGameData() {
  // A missing container or an unregistered service gives null, so callers can go on without type
  // names.
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IGameData>() : nullptr;
}

// Compared with or passed as an obtainable's Type. Type 0 makes SubType an item id; for type 3 the
// SubType is a mercenary id, so the intel for mercenary 42 is the quantity held of (3, 42).
constexpr int32_t kInventoryItemType = 0;
constexpr int32_t kMercenaryIntelType = 3;

// The empty package is static so that the returned reference stays valid after the call. When a
// package is present, the reference points into the caller's optional and lives only as long as
// that does.
const data::DisplayPackageData& PackageOf(const std::optional<data::DisplayPackageData>& pPackage) {
  static const data::DisplayPackageData empty;
  return pPackage ? *pPackage : empty;
}

// Replaces an existing entry, so the order of calls matters: a later Put wins over an earlier one
// and over members copied in before it.
void Put(library::ValueDictionary& pTarget, std::string_view pKey, Value pValue) {
  pTarget.insert_or_assign(std::string(pKey), std::move(pValue));
}

// Callers must hold the returned pointer while they use the roster, since they hand its raw
// pointer to the entry builders.
std::shared_ptr<MercenarySharedData> SharedRoster(library::IDataCenter* pDataCenter) {
  return pDataCenter != nullptr ? pDataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
}

// The array follows the numeric order of MercenaryStatus, so a change there has to be made here
// too. Value 2 gives "marching"; a value past the end, such as 6, gives its number as text, "6".
std::string LowerStatusName(MercenaryStatus pStatus) {
  static constexpr std::array<std::string_view, 6> kNames{"idle", "defending", "marching", "captured", "rescued", "hired"};
  const auto index = static_cast<size_t>(pStatus);
  return index < kNames.size() ? std::string(kNames[index]) : std::to_string(static_cast<int32_t>(pStatus));
}
}  // namespace

// Copies the object's public members first and then adds the computed entries, which replace
// members of the same name. A null obtainable gives an empty dictionary, not null, so list callers
// can use the result without a check.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                                 bool pGetCurrentInventoryAmount,
                                                                 library::IDataCenter* pDataCenter,
                                                                 const IGameData* pGameData) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pObtainable) return result;
  library::AppendPublicMembers(*pObtainable, *result);
  // An amount of zero or less is not written here; whatever the member copy left under that key
  // stands.
  if (pObtainable->Amount > 0) Put(*result, "Amount", Value(pObtainable->Amount));
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  if (pGetCurrentInventoryAmount) {
    library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
    const auto inventory = dataCenter != nullptr ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
    // These three entries exist only when an inventory is published, so a view cannot count on
    // them even when the amount was asked for. Holding 3 of an Amount of 5 gives InventoryCount 3
    // and PlayerHasAmount false; holding exactly 5 gives true.
    if (inventory) {
      const int64_t quantity = inventory->GetObtainableQuantity(pObtainable->Type, pObtainable->SubType);
      Put(*result, "InventoryCount", Value(quantity));
      Put(*result, "PlayerHasAmount", Value(quantity >= pObtainable->Amount));
      Put(*result, "VolatileObtainable",
          Value::Record(std::make_shared<VolatileObtainable>(
              inventory->GetVolatileObtainable(pObtainable->Type, pObtainable->SubType))));
    }
  }
  if (pObtainable->Type == kInventoryItemType) {
    if (const auto items = gameData.Items()) {
      if (const auto item = items->GetItem(pObtainable->SubType)) {
        // Only items of this kind get a "Tree" entry. One whose tree is unset gets the key with a
        // null value, while other items lack the key.
        if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(item.get())) {
          Put(*result, "Tree", tree->ProbabilityTree ? Value(*tree->ProbabilityTree) : Value());
        }
      }
    }
  }
  // Stores the shared object itself, not a copy of its fields;
  // ExtractObtainablesFromDisplayableList reads it back from this key.
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(pObtainable));
  const auto packages = gameData.DisplayPackages();
  // Without a package table the key still appears, holding an empty dictionary, so nested lookups
  // below it find no value instead of a missing parent.
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY,
      packages ? Value(UIModelContextBase::ToDisplayableType(*ObtainablePackage(*pObtainable, *packages, &gameData))) : Value::NewDictionary());
  return result;
}

// The amount here is a boostable number, so it is worked out before it is stored. The public
// members are not copied, which leaves three entries: amount, display package and source object.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<const data::BoostableObtainable>& pObtainable) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pObtainable) return result;
  // Stays 0 when the obtainable has no amount. With a data center the value is computed from it;
  // without one it is computed with an empty boost list.
  int64_t amount = 0;
  if (pObtainable->Amount) {
    library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(nullptr);
    amount = dataCenter != nullptr ? BoostableUtil::GetValue(*pObtainable->Amount, *dataCenter)
                                   : BoostableUtil::GetValue(*pObtainable->Amount, std::vector<data::Boost>{});
  }
  Put(*result, "Amount", Value(amount));
  const auto packages = UIModelContextBase::SharedGameDataOr(nullptr).DisplayPackages();
  // This overload stores the package through RawContents, where the others use ToDisplayableType,
  // so the two kinds of entry should not be assumed to have the same package layout.
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY,
      Value(UIModelContextBase::RawContents(packages ? packages->GetFromObtainable(pObtainable->Type, pObtainable->SubType)
                                                     : PackageOf(std::nullopt))));
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(pObtainable));
  return result;
}

// The package and the source object are put in after the member copy, so they win over members
// that share their keys. A building without a package gets the contents of an empty one.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<const data::BuildingData>& pBuilding) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pBuilding) return result;
  library::AppendPublicMembers(*pBuilding, *result);
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Value(UIModelContextBase::ToDisplayableType(PackageOf(pBuilding->DisplayPackage))));
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(pBuilding));
  return result;
}

// Builds the entry for a table row, whether or not the player holds that mercenary. How much it
// contains depends on pMercenaries: the roster is not looked up here, so a caller who wants the
// state entries has to pass it.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<const data::MercenaryData>& pData,
                                                                 const IGameData* pGameData, library::IDataCenter* pDataCenter,
                                                                 const MercenarySharedData* pMercenaries, int32_t pSelectedId) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pData) return result;
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(pData));
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Value(UIModelContextBase::ToDisplayableType(PackageOf(pData->DisplayPackage))));
  // Without a roster the entry ends here with only the source row and the display package; state,
  // intel, breadcrumb and selection keys are absent, not empty.
  if (pMercenaries == nullptr) return result;
  Put(*result, "MercState", Value(UIModelContextBase::GetMercenaryState(pData->Id, *pMercenaries, pDataCenter, pGameData)));
  // Remains 0 when there is no data center or no published inventory, so missing data reads the
  // same as holding no intel.
  int64_t intel = 0;
  if (library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter)) {
    if (const auto inventory = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)) {
      intel = inventory->GetObtainableQuantity(kMercenaryIntelType, pData->Id);
    }
  }
  const int32_t required = pData->Acquisition ? pData->Acquisition->requiredIntel : 0;
  Put(*result, "IntelProgress", Value(intel));
  Put(*result, "IntelRequired", Value(required));
  Put(*result, "IntelProgressSlider", Value(static_cast<float>(intel) / static_cast<float>(required)));
  Put(*result, "BreadCrumbState",
      Value(GameUtil::GetRescueBreadCrumbState(pData->Id, UIModelContextBase::SharedDataCenterOr(pDataCenter))));
  Put(*result, "Selected", Value(pSelectedId == pData->Id));
  return result;
}

// Builds the entry for a mercenary the player holds. It carries two records: the table row under
// CONTEXT_ID and the player's instance under CONTEXT_INSTANCE_ID, so consumers can reach both the
// fixed data and the current state.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<const IPlayerMercenary>& pMercenary,
                                                                 library::IDataCenter* pDataCenter, const IGameData* pGameData,
                                                                 const MercenarySharedData* pMercenaries, int32_t pSelectedId) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pMercenary) return result;
  const auto table = UIModelContextBase::SharedGameDataOr(pGameData).Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercenary->MercenaryId(), true) : nullptr;
  // A held mercenary without a row is treated as an error and thrown, unlike a null mercenary,
  // which gives an empty entry. In a list, one such mercenary therefore ends the whole conversion.
  if (row == nullptr) {
    throw library::KeyNotFoundError("No mercenary row has the id " + std::to_string(pMercenary->MercenaryId()) + ".");
  }
  // The pointer shares ownership of the table while pointing at the row, so the table stays alive
  // as long as the entry holds this record. A plain pointer to the row would not ensure that.
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(std::shared_ptr<const data::MercenaryData>(table, row)));
  Put(*result, UIModelContextBase::CONTEXT_INSTANCE_ID, Value::Record(pMercenary));
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Value(UIModelContextBase::ToDisplayableType(PackageOf(row->DisplayPackage))));
  // Without a roster the state is an empty string; the key is present either way, unlike in the
  // overload for table rows.
  Put(*result, "MercState",
      Value(pMercenaries != nullptr
                ? UIModelContextBase::GetMercenaryState(pMercenary->MercenaryId(), *pMercenaries, pDataCenter, pGameData)
                : std::string()));
  Put(*result, "MercMarchStatus", Value(LowerStatusName(pMercenary->Status())));
  // The level is stored as text, so 12 becomes "12"; code that reads it back must not expect a
  // number.
  Put(*result, "Level", Value(std::to_string(pMercenary->Level())));
  Put(*result, "BreadCrumbState",
      Value(GameUtil::GetMercenaryBreadCrumbState(*pMercenary, &UIModelContextBase::SharedGameDataOr(pGameData),
                                                  UIModelContextBase::SharedDataCenterOr(pDataCenter))));
  Put(*result, "Selected", Value(pSelectedId == pMercenary->MercenaryId()));
  return result;
}

// One level applies to the whole list here; the overload below takes a list of levels instead.
library::ValueListPtr UIModelViewUtils::ToModelViewContentList(const std::vector<const data::SkillData*>& pSkills, int32_t pLevel) {
  return UIModelContextBase::ToDisplayableType(pSkills, pLevel);
}

library::ValueListPtr UIModelViewUtils::ToModelViewContentList(const std::vector<const data::SkillData*>& pSkills,
                                                               const std::vector<int32_t>& pLevels) {
  return UIModelContextBase::ToDisplayableType(pSkills, pLevels);
}

library::ValueListPtr UIModelViewUtils::ToModelViewContentList(const std::vector<std::shared_ptr<const IPlayerMercenary>>& pMercenaries) {
  // Null selects the shared game data, and -1 stands for no selected mercenary.
  return ToDisplayableType(pMercenaries, nullptr, -1);
}

// Makes one entry per obtainable in the same order. A null obtainable still takes its place, as an
// empty dictionary, so positions match the input.
library::ValueListPtr UIModelViewUtils::ToDisplayableType(const std::vector<std::shared_ptr<data::Obtainable>>& pObtainables,
                                                          bool pGetCurrentInventoryAmount, library::IDataCenter* pDataCenter,
                                                          const std::function<void(library::ValueDictionary&)>& pPerItem,
                                                          const IGameData* pGameData) {
  auto result = std::make_shared<library::ValueList>();
  for (const auto& obtainable : pObtainables) {
    auto entry = ToModelViewContent(obtainable, pGetCurrentInventoryAmount, pDataCenter, pGameData);
    // Runs after the entry is filled and before it is moved into the list, so the callback can add
    // or replace keys. It also sees the empty entries made for null obtainables and must cope with
    // missing keys.
    if (pPerItem) pPerItem(*entry);
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

// Accepts a null vector and returns an empty list for it, so an unset list needs no check by the
// caller.
library::ValueListPtr UIModelViewUtils::ToDisplayableType(
    const std::vector<std::shared_ptr<const data::BoostableObtainable>>* pObtainables) {
  auto result = std::make_shared<library::ValueList>();
  if (pObtainables == nullptr) return result;
  for (const auto& obtainable : *pObtainables) result->push_back(Value(ToModelViewContent(obtainable)));
  return result;
}

library::ValueListPtr UIModelViewUtils::ToDisplayableType(const std::vector<std::shared_ptr<const IPlayerMercenary>>& pMercenaries,
                                                          const IGameData* pGameData, int32_t pSelectedId) {
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(nullptr);
  // Fetched once and held for the whole loop: the entries are then built from the same roster, and
  // the raw pointer passed below stays valid.
  const auto roster = SharedRoster(dataCenter);
  auto result = std::make_shared<library::ValueList>();
  for (const auto& mercenary : pMercenaries) {
    result->push_back(Value(ToModelViewContent(mercenary, dataCenter, pGameData, roster.get(), pSelectedId)));
  }
  return result;
}

// Here a missing roster shortens the entries to source row and display package, while the overload
// for held mercenaries only leaves their state empty.
library::ValueListPtr UIModelViewUtils::ToDisplayableType(const std::vector<std::shared_ptr<const data::MercenaryData>>& pRows,
                                                          const IGameData* pGameData, int32_t pSelectedId) {
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(nullptr);
  const auto roster = SharedRoster(dataCenter);
  auto result = std::make_shared<library::ValueList>();
  for (const auto& row : pRows) result->push_back(Value(ToModelViewContent(row, pGameData, dataCenter, roster.get(), pSelectedId)));
  return result;
}

library::ValueListPtr UIModelViewUtils::ToDisplayableType(const std::vector<std::shared_ptr<const IPlayerSquad>>& pSquads,
                                                          const ISquadRoster& pMercenaryManager, const IGameData* pGameData) {
  const auto roster = SharedRoster(UIModelContextBase::SharedDataCenterOr(nullptr));
  // The priority below needs the roster, so its absence is thrown before any entry is built, even
  // for an empty squad list. Squads themselves are dereferenced without a check and must not be
  // null.
  if (!roster) throw library::NullReferenceError("The squad list has no published mercenary roster.");
  const IGameData& gameData = UIModelContextBase::SharedGameDataOr(pGameData);
  auto result = std::make_shared<library::ValueList>();
  // One buffer serves all squads; clearing it at the start of each pass keeps members of the
  // previous squad out of the next entry.
  std::vector<std::shared_ptr<const IPlayerMercenary>> members;
  for (const auto& squad : pSquads) {
    auto entry = std::make_shared<library::ValueDictionary>();
    members.clear();
    squad->GetAllSquadMercenaries(members, pMercenaryManager);
    const auto icon = squad->GetSquadIconName(&gameData);
    // A squad without an icon name keeps the key with a null value.
    Put(*entry, "Icon", icon ? Value(*icon) : Value());
    Put(*entry, "Priority", Value(roster->GetSquadDefensivePriority(squad->ID())));
    Put(*entry, "Mercs", Value(ToDisplayableType(members, &gameData, -1)));
    result->push_back(Value(std::move(entry)));
  }
  return result;
}

// The result has one element per id in the same order, so it can be read side by side with the
// ids. Without a skill table the elements are null, and callers must check them. The pointers are
// plain and keep nothing alive.
std::vector<const data::SkillData*> UIModelViewUtils::ToSkillDataList(const std::vector<int32_t>& pIds, const IGameData* pGameData) {
  const auto skills = UIModelContextBase::SharedGameDataOr(pGameData).Skills();
  std::vector<const data::SkillData*> result;
  result.reserve(pIds.size());
  for (const int32_t id : pIds) result.push_back(skills ? skills->GetSkillFromId(id) : nullptr);
  return result;
}

// Takes 64-bit unique ids and looks up pieces the player owns. The overload below takes 32-bit ids
// and looks up table rows, so the element type of the argument decides which is meant. Positions
// match the ids, with null elements when no gear record is published.
std::vector<std::shared_ptr<const IGearData>> UIModelViewUtils::ToGearDataList(const std::vector<int64_t>& pUniqueIds,
                                                                               library::IDataCenter* pDataCenter) {
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const auto owned = dataCenter != nullptr ? dataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  std::vector<std::shared_ptr<const IGearData>> result;
  result.reserve(pUniqueIds.size());
  for (const int64_t id : pUniqueIds) result.push_back(owned ? owned->GetGear(id) : nullptr);
  return result;
}

// Keeps positions like the overload above, but needs no data center; without a gear table the
// elements are null.
std::vector<std::shared_ptr<const data::GearData>> UIModelViewUtils::ToGearDataList(const std::vector<int32_t>& pIds,
                                                                                    const IGameData* pGameData) {
  const auto gear = UIModelContextBase::SharedGameDataOr(pGameData).Gear();
  std::vector<std::shared_ptr<const data::GearData>> result;
  result.reserve(pIds.size());
  for (const int32_t id : pIds) result.push_back(gear ? gear->GetGearFromId(id) : nullptr);
  return result;
}

// A lighter form that adds no inventory or tree entries. A null package table leaves out the
// display package key altogether, where the fuller form stores an empty dictionary.
library::ValueDictionaryPtr UIModelViewUtils::ToModelViewContent(const std::shared_ptr<data::Obtainable>& pObtainable,
                                                                 const DisplayPackageGameData* pPackages) {
  auto result = std::make_shared<library::ValueDictionary>();
  if (!pObtainable) return result;
  library::AppendPublicMembers(*pObtainable, *result);
  if (pPackages != nullptr) {
    // The game data returned by ContainerGameData is a temporary that lives until the end of this
    // statement, so it is still held while the package is converted. Splitting the expression
    // would need a local to hold it.
    result->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                             Value(UIModelContextBase::ToDisplayableType(
                                 *ObtainablePackage(*pObtainable, *pPackages, ContainerGameData().get()))));
  }
  result->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(pObtainable));
  return result;
}

// The key "Tab" with the states "open" and "shut" gives "Tab/open" = "open" and "Tab/shut" =
// "shut". The slash is part of a flat key here, so GetValueFromContextWithNestedKey, which splits
// at slashes, does not find these entries.
library::ValueDictionaryPtr UIModelViewUtils::ToAvailbleStatesContent(const std::string& pStateKey,
                                                                      const std::vector<std::string>& pStates) {
  auto result = std::make_shared<library::ValueDictionary>();
  for (const std::string& state : pStates) {
    const std::string key = pStateKey + "/" + state;
    // Checked first because insert_or_assign would silently accept a repeated state.
    if (result->contains(key)) throw library::DuplicateKeyError("The state '" + state + "' is given twice.");
    result->insert_or_assign(key, Value(state));
  }
  return result;
}

// Walks one dictionary level per slash. For "Reward/Package/Icon" it finds "Reward" in the given
// dictionary, "Package" in that one, and returns the value of "Icon". A missing part gives a null
// value, which callers cannot tell from a stored null.
Value UIModelViewUtils::GetValueFromContextWithNestedKey(const std::string& pKey, const library::ValueDictionary& pDictionary) {
  const library::ValueDictionary* current = &pDictionary;
  // Shares ownership of the level being searched, so current stays valid through the next lookup.
  library::ValueDictionaryPtr keep;
  size_t start = 0;
  while (true) {
    const size_t slash = pKey.find('/', start);
    const std::string part = pKey.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Value* value = current->TryGet(part);
    if (value == nullptr) return Value();
    // The last part is returned whatever its type, so a key without a slash is a plain lookup and
    // may yield a whole dictionary.
    if (slash == std::string::npos) return *value;
    if (value->IsNull()) return Value();
    if (const auto& dictionary = value->AsDictionary()) {
      keep = dictionary;
      current = keep.get();
    } else if (const TextEntries text = TextEntries::Of(*value)) {
      // Texts hold nothing below them: the next part is the last one, looked up in place.
      start = slash + 1;
      // A further slash asks for something below a text, so "Names/first/x" gives null while
      // "Names/first" gives the text stored under "first".
      if (pKey.find('/', start) != std::string::npos) return Value();
      const std::string* found = text.Find(std::string_view(pKey).substr(start));
      return found == nullptr ? Value() : Value(*found);
    } else {
      return Value();
    }
    // Moves past the slash. A key ending in one, such as "Reward/", therefore goes on to look up
    // an empty part in the "Reward" dictionary.
    start = slash + 1;
  }
}

// On a shared key the value from pOther wins; entries found only in pSource stay.
void UIModelViewUtils::Add(library::ValueDictionary& pSource, const library::ValueDictionary& pOther) {
  for (const auto& [key, value] : pOther) pSource.insert_or_assign(key, value);
}

// Skips entries that are not dictionaries, have no CONTEXT_ID or hold something other than an
// obtainable there, so the result can be shorter than the list and positions need not match. The
// order is kept, and an obtainable listed twice is returned twice.
std::vector<std::shared_ptr<data::Obtainable>> UIModelViewUtils::ExtractObtainablesFromDisplayableList(
    const library::ValueList& pList) {
  std::vector<std::shared_ptr<data::Obtainable>> obtainables;
  for (const Value& entry : pList) {
    const auto& dictionary = entry.AsDictionary();
    if (!dictionary) continue;
    const Value* context = dictionary->TryGet(UIModelContextBase::CONTEXT_ID);
    if (context == nullptr) continue;
    if (auto obtainable = context->AsRecord<data::Obtainable>()) obtainables.push_back(std::move(obtainable));
  }
  return obtainables;
}

library::ValueListPtr UIModelViewUtils::ToCategoryRatioList(const library::OrderedMap<std::string, double>& pRatios,
                                                            const DisplayPackageGameData* pPackages) {
  auto result = std::make_shared<library::ValueList>();
  for (const auto& [category, ratio] : pRatios) {
    auto entry = std::make_shared<library::ValueDictionary>();
    // An empty category name is not looked up; like a missing package table it yields an empty
    // dictionary, so the key is always there.
    if (pPackages != nullptr && !category.empty()) {
      entry->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                              Value(UIModelContextBase::ToDisplayableType(pPackages->GetFromName(category))));
    } else {
      entry->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), Value::NewDictionary());
    }
    entry->insert_or_assign("CategoryRatio", Value(ratio));
    // The slider shows the square root, which lifts small shares: a ratio of 0.04 gives 0.2 and
    // 0.25 gives 0.5, while 0 and 1 stay put. CategoryRatio keeps the plain ratio. Ratios must not
    // be negative, since their root is not a number.
    entry->insert_or_assign("SliderValue", Value(static_cast<float>(std::sqrt(ratio))));
    result->push_back(Value(entry));
  }
  return result;
}

}  // namespace vyk::quillon
