#pragma once
// Context fillers: key views that fill a target context from data they look up themselves.
//
// UIModelContextFromKey watches its Key; a number arriving there is taken as the id of the
// record its DataTransformType names and that record (with its display package under
// "Display") is written into TargetContext. With TryAll the boost, then the gear, then the
// mercenary reading are tried, the first that succeeds wins. The mercenary reading adds the
// player's mercenary ("ContextInstance") when the published roster holds it; the gear reading
// takes a number that is the unique id of a piece the player owns as that piece (its row, then
// the piece as "ContextInstance"); the building level reading writes the members of the level
// row of the source's building. The building reading takes a number that is the unique id of one
// of the player's buildings (IBaseBuildingLookup, bound above this layer) as that building's type,
// with the building as "ContextInstance".
//
// Both are key views with a copy of their own: a copy made with its window or row writes into the
// copied target context and listens to the copied context.
//
// UIModelContextFromDisplayPackage writes, at every change of its context, the display package
// named by the text under Key (or overrideName) into TargetContext.
//
// Names hashed for a look-up must not be empty (nor hash to 0): such a name is logged and
// nothing is written.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

class UIModelContextFromKey : public engine::Cloneable<UIModelContextFromKey, UIModelKeySearchView> {
 public:
  enum class DataType : int32_t {
    TryAll = 0,
    Mercenary = 1,
    Gear = 2,
    UnitPosition = 3,
    TargettedUnitPosition = 4,
    UnitRole = 5,
    Building = 6,
    BuildingLevelData = 7,
    Boost = 8,
  };

  engine::Ref<UIModelContextBase> TargetContext;
  DataType DataTransformType = DataType::TryAll;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TargetContext, pMap); }

  void QuickSetup() override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;

  // The set-up functions: (source, target, id) -> whether the record was written.
  static bool TryAsMercenaryData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool TryAsGearData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool TryAsBoostData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool DoAsUnitPosition(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool DoAsTargettedUnitPosition(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool DoAsUnitRole(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool TryAsBuilding(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);
  static bool TryAsBuildingLevelData(UIModelContextBase& pSource, UIModelContextBase* pTarget, int32_t pId);

  // The display package name of a formation position or unit role id ("FrontPosition",
  // "VehicleReconUnitRole"); an id without a name gives its decimal digits.
  static std::string PositionName(int32_t pId);
  static std::string UnitRoleName(int32_t pId);
};

class UIModelContextFromDisplayPackage : public engine::Cloneable<UIModelContextFromDisplayPackage, UIModelKeySearchView> {
 public:
  engine::Ref<UIModelContextBase> TargetContext;
  std::string overrideName;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TargetContext, pMap); }

  void QuickSetup() override;
  void HandleContextChanged() override;
};

}  // namespace vyk::quillon
