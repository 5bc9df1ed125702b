#pragma once
// ScanUI: the world-space scan window over a selected map entity (ScanUIData, scene "ScanUI",
// layer "RadialMenu"): what a scan of the entity reveals (owner name and tag, defending and
// reinforcing mercenaries, power, resources, the scan's age), its three action buttons, a scan
// button that buys a fresh scan, a cancel button, sharing in chat and bookmarking.
//
//   - Set-up: the action buttons by the entity's kind and allegiance (the first matching row of
//     the table in SetupActionButtons), then the scan check: the cached record is read without a
//     request; an enemy target at a priced distance with both infos cached only waits for them;
//     otherwise it is scanned (forced and charged for an enemy only when a price applies).
//   - Each answer writes the panel ("Name", "AllianceTag", "NameAndTag", "MercItemList", "Power",
//     resources, "InfoState" "Normal", "ScanState" "On"); until then "Loading"/"Off".
//   - Every frame: the age in whole seconds and the cell (moving entities only); a change
//     refreshes "ScanTimestamp", "Coord" ("COORD_TEXT", three digits), the price and the scan
//     button ("DisabledState" when the player cannot pay).
//   - Buttons: a disabled one does nothing; a failed condition prompts and keeps the window; an
//     action closes the window and runs the named radial action with the menu as context.
//   - The map selection's reset closes the window; a switch between map and base closes the layer.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "logic/actions/RadialMenu.h"
#include "logic/actions/RadialMenuFunctionMap.h"
#include "map/armies/IScanManager.h"
#include "map/model/IMapEntity.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "records/Obtainable.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon {

class ILevelConditionEvaluator;

class ScanUI final : public engine::Cloneable<ScanUI, AshveldWorldUI<ScanUIData>> {
 public:
  static constexpr const char* BASIC_INFO = "BasicInfo";
  static constexpr const char* SCANNED_INFO = "ScannedInfo";
  // The template's controls beside the buttons' own objects ("AttackButton", "QuickSendButton",
  // "RallyButton", "ScanButton", "CancelButton", each a control on its context).
  static constexpr const char* SHARE_BUTTON = "ShareButton";
  static constexpr const char* BOOKMARK_BUTTON = "BookmarkButton";
  // Under "Info": a label per shown key ("TileType", "Allegiance", "NameAndTag", "Coord",
  // "ScanTimestamp", "Power"), INFO_STATE with the states "Loading" and "Normal" of "InfoState", MERC_LIST,
  // one "Merc" row ("Level", "TroopAmount") per item of "MercItemList". The scan button's
  // "ScanPrice" label shows "ScanPrice/Amount". UNPROTECTED_RESOURCES holds the "Title" label of
  // "UnprotectedResources" and, like GATHERED_RESOURCES, one row per resource type N of the game
  // data, whose RESOURCE_VALUE ("Amount" label, "Icon" sprite of N + "/Amount", N + "/Display/Icon",
  // or N + "Gathered/..." below GATHERED_RESOURCES) shows while the scan holds that amount.
  static constexpr const char* INFO_STATE = "InfoState";
  static constexpr const char* SCAN_STATE = "ScanState";
  static constexpr const char* BUTTON_STATE = "ButtonState";  // on each button
  static constexpr const char* ACTION_NAME = "ActionName";    // on each action button
  static constexpr const char* ACTION_ICON = "ActionIcon";
  static constexpr const char* UNPROTECTED_RESOURCES = "UnprotectedResources";
  static constexpr const char* GATHERED_RESOURCES = "GatheredResources";
  static constexpr const char* RESOURCE_VALUE = "Value";
  static constexpr const char* MERC_LIST = "MercList";

  // The entity and its views by kind (each null when the entity is not of that kind).
  struct ScannedEntity {
    map::MapEntityPtr entity;
    std::shared_ptr<map::IMapBaseEntity> baseEntity;
    std::shared_ptr<map::IMapNeutralArmyCampEntity> raiderCampEntity;
    std::shared_ptr<map::IMapResourceEntity> resourceTileEntity;
    std::shared_ptr<map::IMapMarchingArmyEntity> marchingArmyEntity;
    std::shared_ptr<map::IMapStationaryArmyEntity> stationaryArmyEntity;
    std::shared_ptr<map::IMapRelicCityEntity> relicCityEntity;
    std::shared_ptr<IRadialMenuTarget> target;

    ScannedEntity() = default;
    explicit ScannedEntity(std::shared_ptr<IRadialMenuTarget> pTarget);
    // A moving entity's focus rounded half to even; otherwise its cell.
    library::Point2D GetLocation() const;
  };

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(ScanUIData& pData) override;
  void TearDown() override;
  void OnScanClicked();
  void OnCancelClicked();
  void OnDataButtonPressed(UIModelContextBase* pContext);
  void OnShareLocationClicked();
  void OnBookmarkClicked();

  // A copy (the window made from its scene) fills its own info and buttons.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  engine::Ref<UIModelContextBase> InfoModelContext;
  engine::Ref<UIModelContextBase> AttackButtonModelContext;
  engine::Ref<UIModelContextBase> QuickSendButtonModelContext;
  engine::Ref<UIModelContextBase> RallyButtonModelContext;
  engine::Ref<UIModelContextBase> ScanButtonModelContext;
  engine::Ref<UIModelContextBase> CancelButtonModelContext;
  engine::Ref<engine::Canvas> ScreenSpaceCanvas;

  // Resolved from the service container at set-up when not set.
  std::shared_ptr<IScanManager> scanManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;

  const ScannedEntity& Scanned() const { return scannedEntity; }
  const std::vector<data::Obtainable>& CostList() const { return costList; }

 protected:
  void Update() override;

 private:
  void AddResourceRows();
  void SetupActionButtons();
  void SetupButtonFromData(UIModelContextBase* pButton, const std::string& pAction, bool pShown, bool pEnabled);
  void CheckCurrentScan(const std::string& pEntryRef);
  void PerformScan(const std::string& pRef);
  void WaitForScan(const std::shared_ptr<IScanData>& pRecord);
  void HandleScan(const IScanData& pScan);
  void FillOutScanMercsInfo(const IScanData& pScan, const std::string& pMercsKey, const std::string& pArmiesKey);
  void FillOutScanResourceInfo(const IScanData& pScan, const std::string& pDataKey, const std::string& pAmountSuffix,
                               const std::string& pDisplaySuffix);
  void SetDataFromEntity();
  void PushInfo();
  std::string LogisticsRef() const;
  void RefreshFrame(bool pForce);
  void Listen(bool pOn);
  void OnResetSelection() { CloseWindow(); }
  void OnSwitchMapBaseContext();
  int64_t OwnerId() const;
  std::string TypeName() const;
  int32_t EntityLevel() const;

  std::shared_ptr<RadialMenuFunctionMap> functionMap;
  library::ValueDictionary scanInfo;
  std::vector<std::string> scanTileInfoKeys{BASIC_INFO, SCANNED_INFO};
  std::vector<std::string> scanMarchInfoKeys{BASIC_INFO, SCANNED_INFO};
  float scanTimeStamp = 0;
  bool isSelf = false;
  bool isAlly = false;
  bool isEnemy = false;
  bool inAlliance = false;
  ScannedEntity scannedEntity;
  std::string shareLocationName;
  int64_t prevScanTime = 0;
  library::Point2D prevLocation{-1, -1};
  bool shownOnce = false;
  std::vector<data::Obtainable> costList;
  library::ValueListPtr mercItemsContextList = std::make_shared<library::ValueList>();
  int32_t realmId = 0;
  RadialMenu* functionContext = nullptr;
  // Expires with the menu object: a menu destroyed meanwhile is no context any more.
  std::weak_ptr<int> functionContextLifetime;
  std::shared_ptr<library::INotificationCenter> listenedBus;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
