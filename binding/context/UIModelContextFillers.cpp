/*
 * Turns an arriving number or a package name into the content of a target context. A key update is
 * unboxed to an id and sent to one static reading, which looks its row up in the shared game
 * systems or takes a record from the source context. The record readings finish their look-ups
 * before touching the target and answer false when something is missing, which lets TryAll go on
 * to the next one. Readings by position or role, and the second class, build or fetch a name and
 * share one package writer. QuickSetup supplies the target when none is set.
 */
#include "binding/context/UIModelContextFillers.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "records/BoostableNumber.h"
#include "records/CSVToJSONUtil.h"
#include "records/EnumerationNames.h"
#include "records/Enumerations.h"
#include "records/BuildingDataStorage.h"
#include "records/GearGameDataStorage.h"
#include "records/MercenariesData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "log/Debug.h"
#include "binding/context/IBaseBuildingLookup.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "UI";

// Gives null when the systems, their game data or the table is absent, and callers then skip the
// package. The returned pointer should be kept in a local while a package reference from the table
// is in use.
std::shared_ptr<const DisplayPackageGameData> Packages() {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems == nullptr || !systems->GameData()) return nullptr;
  return systems->GameData()->DisplayPackages();
}

// The readings call this once their look-up has succeeded, so an unknown id with no target just
// returns false, while a found record with nowhere to go throws.
UIModelContextBase& RequireTarget(UIModelContextBase* pTarget) {
  if (pTarget == nullptr) throw library::NullReferenceError("The context filler has no target context.");
  return *pTarget;
}

// Writes the package of a name into the target; an empty name (or one hashing to 0) is logged.
bool WritePackageNamed(UIModelContextBase* pTarget, const std::string& pName) {
  const auto packages = Packages();
  if (!packages) return false;
  try {
    const data::DisplayPackageData& package = packages->GetFromName(pName);
    RequireTarget(pTarget).SetValues(&package);
    return true;
  } catch (const ZeroHashError& failure) {
    Debug::LogWarning(kFilter, fmt::format("No display package for the name '{}': {}", pName, failure.what()));
    return false;
  }
}

// "Writes the record": the row as the context's object, its display package under "Display".
void WriteRecord(UIModelContextBase& pTarget, const library::Value& pRow,
                 const std::optional<data::DisplayPackageData>& pPackage) {
  // Static and shared, so a row without a package can still hand SetValues the address of an empty
  // one instead of null.
  static const data::DisplayPackageData empty;
  pTarget.SetContextData(pRow);
  pTarget.SetValues(pPackage ? &*pPackage : &empty);
}
}  // namespace

std::string UIModelContextFromKey::PositionName(int32_t pId) {
  // The id is the index into this array: 2 gives "Rear", which DoAsUnitPosition extends to
  // "RearPosition". Reordering the names would change which package an id selects.
  static constexpr std::array<std::string_view, 4> kNames{"Front", "Middle", "Rear", "Any"};
  // The lower bound is tested before the cast to size_t, where a negative id would turn into a
  // huge index.
  if (pId >= 0 && pId < static_cast<int32_t>(kNames.size())) return std::string(kNames[static_cast<size_t>(pId)]);
  return std::to_string(pId);
}

std::string UIModelContextFromKey::UnitRoleName(int32_t pId) { return EnumMemberName<data::UnitRole>(pId); }

void UIModelContextFromKey::QuickSetup() {
  // Fills the target only when it is unset, so one assigned beforehand is kept.
  if (!TargetContext.Get()) TargetContext = GetComponent<UIModelContextBase>();
}

void UIModelContextFromKey::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  // The key is gone and there is no number to read. The target is not cleared, so it keeps what an
  // earlier update wrote.
  if (pEventData.eventType == UpdateValueEventType::NonExistent) return;
  UIModelContextBase* source = GetModel();
  if (source == nullptr) return;
  int32_t id = 0;
  pEventData.UnBoxValueAs(id);
  UIModelContextBase* target = TargetContext.Get();
  switch (DataTransformType) {
    case DataType::Mercenary:
      TryAsMercenaryData(*source, target, id);
      break;
    case DataType::Gear:
      TryAsGearData(*source, target, id);
      break;
    case DataType::UnitPosition:
      DoAsUnitPosition(*source, target, id);
      break;
    case DataType::TargettedUnitPosition:
      DoAsTargettedUnitPosition(*source, target, id);
      break;
    case DataType::UnitRole:
      DoAsUnitRole(*source, target, id);
      break;
    case DataType::Building:
      TryAsBuilding(*source, target, id);
      break;
    case DataType::BuildingLevelData:
      TryAsBuildingLevelData(*source, target, id);
      break;
    case DataType::Boost:
      TryAsBoostData(*source, target, id);
      break;
    case DataType::TryAll:
    default:
      // Short-circuiting makes the order count, since one number may be an id in several tables.
      // The boost reading does not look at the id, so a boost in the source wins whatever number
      // arrived. A DataTransformType outside the enum also ends up here.
      if (!TryAsBoostData(*source, target, id) && !TryAsGearData(*source, target, id)) {
        TryAsMercenaryData(*source, target, id);
      }
      break;
  }
}

bool UIModelContextFromKey::TryAsMercenaryData(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems == nullptr || !systems->GameData()) return false;
  const auto mercenaries = systems->GameData()->Mercenaries();
  if (!mercenaries) return false;
  std::shared_ptr<const IPlayerMercenary> instance;
  if (const auto& dataCenter = systems->DataCenter()) {
    const auto roster = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
    // The roster is optional: without a data center, a roster or this mercenary in it, the
    // instance stays empty and the table row is still written.
    if (roster && roster->HasMercenary(pId)) instance = roster->GetMercenaryInstance(pId);
  }
  if (!mercenaries->DoesMercenaryExist(pId)) return false;
  const data::MercenaryData* row = mercenaries->GetMercenaryFromId(pId);
  if (row == nullptr) return false;
  UIModelContextBase& target = RequireTarget(pTarget);
  if (instance) target.SetContextInstanceData(library::Value::Record(instance));
  // The record points at the row and shares ownership of the table, so the target's object stays
  // valid after this function lets go of mercenaries.
  WriteRecord(target, library::Value::Record(std::shared_ptr<const data::MercenaryData>(mercenaries, row)), row->DisplayPackage);
  return true;
}

bool UIModelContextFromKey::TryAsGearData(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems == nullptr || !systems->GameData()) return false;
  const auto gear = systems->GameData()->Gear();
  if (!gear) return false;
  std::shared_ptr<const IGearData> piece;
  // The number counts as a row id until an owned piece claims it. If 9001 is an owned piece of
  // gear 12, row 12 is written together with that piece; if no piece has the id 12, the number 12
  // selects the same row without an instance. When a number fits both, the owned piece wins.
  int32_t gearId = pId;
  if (const auto& dataCenter = systems->DataCenter()) {
    const auto owned = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
    if (owned && owned->HasGear(pId)) piece = owned->GetGear(pId);
    if (piece) gearId = piece->GearId();
  }
  if (!gear->HasGearFromId(gearId)) return false;
  const auto row = gear->GetGearFromId(gearId);
  if (!row) return false;
  UIModelContextBase& target = RequireTarget(pTarget);
  WriteRecord(target, library::Value::Record(row), row->DisplayPackage);
  if (piece) target.SetContextInstanceData(library::Value::Record(piece));
  return true;
}

bool UIModelContextFromKey::TryAsBuildingLevelData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId) {
  // The building comes from the source context and pId is the level within it, so this reading
  // fails until the source holds a BuildingData object.
  const auto building = pSource.GetContextData<std::shared_ptr<data::BuildingData>>();
  if (!building) return false;
  const data::BuildingLevelData* level = building->GetLevelData(pId);
  if (level == nullptr) return false;
  // Writes the level's members straight into the target. It does not go through WriteRecord, so
  // neither the context object nor a display package is set here.
  RequireTarget(pTarget).SetValuesOf(*level);
  return true;
}

bool UIModelContextFromKey::TryAsBuilding(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems == nullptr || !systems->GameData()) return false;
  const auto buildings = systems->GameData()->Building();
  if (!buildings) return false;
  // A unique id of one of the player's buildings stands for that building's type.
  int32_t type = pId;
  library::Value building;
  // FindBuilding receives type and building to fill in. Because type starts as pId, a number is
  // still read as a building type when no lookup is bound.
  if (const auto lookup = library::GameContainer::Resolve<IBaseBuildingLookup>()) lookup->FindBuilding(pId, type, building);
  // Tests the type after the lookup had its chance to change it; testing pId instead would turn
  // away the unique id of a player's building.
  if (!buildings->IsBuildingId(type)) return false;
  const data::BuildingData* row = buildings->GetBuildingByType(type);
  if (row == nullptr) return false;
  UIModelContextBase& target = RequireTarget(pTarget);
  WriteRecord(target, library::Value::Record(std::shared_ptr<const data::BuildingData>(buildings, row)), row->DisplayPackage);
  // A plain building type leaves this value null, and then no instance is set.
  if (!building.IsNull()) target.SetContextInstanceData(building);
  return true;
}

// Works from the boost held by the source and leaves the id unnamed because it is not used. The
// package is found through the boost's own id, and without a package table the boost and its
// members are still written.
bool UIModelContextFromKey::TryAsBoostData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t) {
  auto boost = pSource.GetContextData<std::shared_ptr<data::Boost>>();
  if (!boost) return false;
  UIModelContextBase& target = RequireTarget(pTarget);
  target.SetContextData(library::Value::Record(boost));
  target.SetValuesOf(*boost);
  if (const auto packages = Packages()) target.SetValues(&packages->GetFromBoostId(boost->id));
  return true;
}

bool UIModelContextFromKey::DoAsUnitPosition(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  WritePackageNamed(pTarget, PositionName(pId) + "Position");
  return true;
}
bool UIModelContextFromKey::DoAsTargettedUnitPosition(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  // Shares PositionName with DoAsUnitPosition and differs by the prefix: id 0 gives
  // "TargetFrontPosition", and id 7, which has no name, gives "Target7Position".
  WritePackageNamed(pTarget, "Target" + PositionName(pId) + "Position");
  return true;
}
bool UIModelContextFromKey::DoAsUnitRole(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  WritePackageNamed(pTarget, UnitRoleName(pId) + "UnitRole");
  return true;
}

void UIModelContextFromDisplayPackage::QuickSetup() {
  if (!TargetContext.Get()) TargetContext = GetComponent<UIModelContextBase>();
}

void UIModelContextFromDisplayPackage::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return;
  std::string name;
  // The key has to be found even when overrideName is set: the override replaces the text that was
  // read, not the search itself.
  if (!context->SearchWithKey(Key, name, true)) return;
  if (!overrideName.empty()) name = overrideName;
  // Caught here so that the warning can name the key. WritePackageNamed knows just the name and is
  // left with the case of a non-empty name hashing to 0.
  if (name.empty()) {
    Debug::LogWarning(kFilter, fmt::format("The key '{}' holds an empty display package name: nothing written.", Key));
    return;
  }
  WritePackageNamed(TargetContext.Get(), name);
}

}  // namespace vyk::quillon
