/*
 * Turns a value found in one model context into display values written to another. The key-driven
 * filler reads the changed value as an id, chooses a branch by DataTransformType, and for
 * positions and roles builds a display package name from that id. The package-driven filler takes
 * the name straight from its key or from an override. Both pass the name to WritePackageNamed,
 * which fetches the game data anew on each call. A write that has no target context throws
 * NullReferenceError.
 */
#include "ui/binding/context/UIModelContextFillers.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "core/CollectionErrors.h"
#include "data/BoostableNumber.h"
#include "data/CSVToJSONUtil.h"
#include "data/EnumerationNames.h"
#include "data/Enumerations.h"
#include "data/core/DisplayPackageGameData.h"
#include "diag/Debug.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "UI";

// Null when the game systems or the game data are absent, so callers test the result before each
// use.
std::shared_ptr<const DisplayPackageGameData> Packages() {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  if (systems == nullptr || !systems->GameData()) return nullptr;
  return systems->GameData()->DisplayPackages();
}

UIModelContextBase& RequireTarget(UIModelContextBase* pTarget) {
  if (pTarget == nullptr) throw library::NullReferenceError("The context filler has no target context.");
  return *pTarget;
}

// Writes the package of a name into the target; an empty name (or one hashing to 0) is logged.
bool WritePackageNamed(UIModelContextBase* pTarget, const std::string& pName) {
  const auto packages = Packages();
  if (!packages) return false;
  try {
    // The lookup comes before the target check: a name that hashes to 0 is logged and leaves the
    // target untouched, even when the target is null.
    const data::DisplayPackageData& package = packages->GetFromName(pName);
    RequireTarget(pTarget).SetValues(&package);
    return true;
  } catch (const ZeroHashError& failure) {
    Debug::LogWarning(kFilter, fmt::format("No display package for the name '{}': {}", pName, failure.what()));
    return false;
  }
}
}  // namespace

// Ids 0 to 3 index the table and any other id becomes its decimal text: 2 gives "Rear", 7 gives
// "7". The range test has to precede the cast, since a negative id would turn into a huge index.
std::string UIModelContextFromKey::PositionName(int32_t pId) {
  static constexpr std::array<std::string_view, 4> kNames{"Front", "Middle", "Rear", "Any"};
  if (pId >= 0 && pId < static_cast<int32_t>(kNames.size())) return std::string(kNames[static_cast<size_t>(pId)]);
  return std::to_string(pId);
}

std::string UIModelContextFromKey::UnitRoleName(int32_t pId) { return EnumMemberName<data::UnitRole>(pId); }

void UIModelContextFromKey::QuickSetup() {
  // Fills only an unset target, so an assigned one is kept.
  if (!TargetContext.Get()) TargetContext = GetComponent<UIModelContextBase>();
}

void UIModelContextFromKey::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  // A key that no longer exists writes nothing, so the target keeps its earlier values.
  if (pEventData.eventType == UpdateValueEventType::NonExistent) return;
  UIModelContextBase* source = GetModel();
  if (source == nullptr) return;
  // Starts at 0 so that the id is defined even if unboxing leaves it alone. The boost branch
  // ignores it.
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
    case DataType::BuildingLevelData:
      TryAsBuilding(*source, target, id);
      break;
    case DataType::Boost:
      TryAsBoostData(*source, target, id);
      break;
    case DataType::TryAll:
    default:
      // Tries boost, then gear, then mercenary, and stops at the first that returns true. A type
      // without a case of its own lands here too.
      if (!TryAsBoostData(*source, target, id) && !TryAsGearData(*source, target, id)) {
        TryAsMercenaryData(*source, target, id);
      }
      break;
  }
}

bool UIModelContextFromKey::TryAsMercenaryData(UIModelContextBase&, UIModelContextBase*, int32_t) {
  return false;  // needs the mercenaries' published record
}
bool UIModelContextFromKey::TryAsGearData(UIModelContextBase&, UIModelContextBase*, int32_t) {
  return false;  // needs the gear's published record
}
bool UIModelContextFromKey::TryAsBuilding(UIModelContextBase&, UIModelContextBase*, int32_t) {
  return false;  // needs the player base's published record
}

// Uses the boost held as the source's context data, not the id. The target is required only once a
// boost is found, so a source without one just answers false and the TryAll chain can go on.
bool UIModelContextFromKey::TryAsBoostData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t) {
  auto boost = pSource.GetContextData<std::shared_ptr<data::Boost>>();
  if (!boost) return false;
  UIModelContextBase& target = RequireTarget(pTarget);
  target.SetContextData(library::Value::Record(boost));
  target.SetValuesOf(*boost);
  // The package is optional: without game data the boost's own values are still written and the
  // result is true.
  if (const auto packages = Packages()) target.SetValues(&packages->GetFromBoostId(boost->id));
  return true;
}

// Id 1 looks up "MiddlePosition". The result is true whether or not a package was written.
bool UIModelContextFromKey::DoAsUnitPosition(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
  WritePackageNamed(pTarget, PositionName(pId) + "Position");
  return true;
}
// Id 0 looks up "TargetFrontPosition"; as above, the result does not tell whether the write
// happened.
bool UIModelContextFromKey::DoAsTargettedUnitPosition(UIModelContextBase&, UIModelContextBase* pTarget, int32_t pId) {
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
  if (!context->SearchWithKey(Key, name, true)) return;
  // The override replaces the name only after the search succeeded, so Key must be present in the
  // context even when an override is set.
  if (!overrideName.empty()) name = overrideName;
  if (name.empty()) {
    Debug::LogWarning(kFilter, fmt::format("The key '{}' holds an empty display package name: nothing written.", Key));
    return;
  }
  WritePackageNamed(TargetContext.Get(), name);
}

}  // namespace vyk::quillon
