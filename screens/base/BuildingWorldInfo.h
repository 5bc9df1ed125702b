#pragma once
// BuildingWorldInfo: the world-space label over a base slot (scene "BuildingWorldInfo", layer
// "Info" of the slot's world window stack): the building's name and level, an arrow when it can
// be upgraded, a construction marker on an empty slot that can be built on, and the model-context
// value "BuildingState" ("ActionAvailable" or "Busy") for the badge views of its scene.
//
// What holds:
//   - Setup takes the model context of its object or its nearest parent, copies the data's slot, building and kind,
//     applies the base record at once and on its changes, refreshes the badge on changes of
//     manufacturing, inventory and research, draws on "WorldUI", resets the name tween, fades the
//     name while the base is swiped, writes the building's display package into the context and
//     then runs the world window base's set-up. TearDown removes all of it.
//   - The kind follows the slot: a slot label whose slot gains a building becomes a building
//     label, and the other way round; isBuilding / isSlot keep the kind it was opened with.
//   - A building label shows its level when the level is at least 1 and the type's maximum level
//     (1 without game data) is not 1; the arrow only below the maximum, while not upgrading, with
//     the next level's upgrade accepted and the construction queue free; at the maximum the level
//     text takes maxLevelTextColor.
//   - A slot label shows the marker and the level backing when the zone is open, the slot takes
//     one building type and that type's construction (level 1) is accepted; its name is that type's,
//     and with several types no name is shown.
//   - The state: unchanged at level 0; "Busy" while a job runs at the slot; by the shop of the
//     level's manufacturing reference: a timed shop gives "ActionAvailable", an untimed one
//     (repairs) "ActionAvailable" exactly while damaged units of its units are held; without a
//     shop the research slot (RESEARCH_SLOT_ID) is "Busy" while research runs; else "Busy".
//   - The layer: "SelectedWorldUI" while its building (building label) or slot (slot label) is
//     the selected one, else "WorldUI"; a change of the map selection alone changes nothing.
//   - A listener that finds the label's object destroyed tears the label down and does nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/tween/Tween.h"
#include "ui/game/AshveldWorldUI.h"
#include "ui/game/BaseWorldWindowData.h"

namespace vyk::quillon {

class IConditionEvaluator;
class IFingerGesturesController;
class IPlayerBaseBuilding;
class InventorySharedData;
class PlayerBaseSharedData;
class TechSharedData;
class AbstractGesture;
namespace data {
struct BuildingData;
}
namespace manufacturing {
class ManufacturingSharedData;
}

class BuildingWorldInfo final : public engine::Cloneable<BuildingWorldInfo, AshveldWorldUI<BuildingWorldInfoData>> {
 public:
  static constexpr const char* SCENE_NAME = BuildingWorldInfoData::SCENE_NAME;
  static constexpr const char* BUILDING_STATE_KEY = "BuildingState";
  static constexpr const char* ACTION_AVAILABLE = "ActionAvailable";
  static constexpr const char* BUSY = "Busy";
  static constexpr int32_t RESEARCH_SLOT_ID = 308;
  // The sprites of the label's pictures.
  static constexpr const char* UP_ARROW_SPRITE = "Icon_UpgradeArrow";
  static constexpr const char* REPAIR_ICON_SPRITE = "Icon_Construction";
  static constexpr const char* LEVEL_BACKING_SPRITE = "Backing_Level";
  static constexpr const char* ACTION_BADGE_SPRITE = "Icon_ActionAvailable";

  BuildingWorldInfo() = default;
  BuildingWorldInfo(const BuildingWorldInfo& pOther);
  ~BuildingWorldInfo() override;

  // The scene: a world-space canvas with the name, level, arrow, repair marker and level backing.
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  // Set in the scene.
  engine::Ref<engine::GameObject> NameRoot;
  engine::Ref<engine::Text> BuildingNameLabel;
  engine::Ref<tween::Tween> NameTween;
  engine::Ref<engine::Text> LevelLabel;
  engine::Ref<engine::GameObject> UpArrow;
  engine::Ref<engine::GameObject> RepairIcon;
  engine::Ref<engine::GameObject> LevelBacking;
  engine::Vector4 maxLevelTextColor{1.0F, 0.84F, 0.0F, 1.0F};

  bool isBuilding() const;
  bool isSlot() const;
  // The label's present kind and target (they follow the slot).
  BuildingWorldInfoData::DataInfoType InfoType() const { return infoType; }
  int32_t SlotID() const { return slotId; }
  int64_t BuildingID() const { return buildingId; }
  int32_t BuildingType() const { return buildingType; }
  UIModelContextBase* Context() const { return context; }

  void OnBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pBaseData);
  void OnManufacturingDataChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData);
  void OnInventoryDataChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData);
  void OnSwipe();
  void OnSwipeEnd();

 protected:
  void SelfInject() override;
  void Setup(BuildingWorldInfoData& pData) override;
  void TearDown() override;
  void OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBaseSelection,
                          const std::shared_ptr<IMapSelectionView>& pMapSelection) override;

 private:
  bool SanityCheck();
  void SetupForBuilding(int64_t pBuildingId, int32_t pBuildingType, const PlayerBaseSharedData& pBaseData);
  void SetupForSlot(int32_t pSlotId, const PlayerBaseSharedData& pBaseData);
  void SetBuildingName(int32_t pBuildingType);
  void SetBuildingState(const IPlayerBaseBuilding& pBuilding, const data::BuildingData& pBuildingData);
  void UpdateBuildingBadge();
  bool ContainsTimedManufacturing(const std::string& pShop) const;
  void Unsubscribe();

  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
  UIModelContextBase* context = nullptr;
  // A weak handle: the gesture's scene object can go first when the scenes are torn down.
  engine::Ref<AbstractGesture> swipe;
  int32_t slotId = -1;
  int64_t buildingId = -1;
  int32_t buildingType = -1;
  BuildingWorldInfoData::DataInfoType infoType = BuildingWorldInfoData::DataInfoType::Slot;
  bool subscribed = false;
};

}  // namespace vyk::quillon
