#pragma once
// RallyDetailsPopup: the content "RallyDetailsPopup" of the generic content window, showing one
// rally: its two sides (the attackers and the defenders of the target), their leaders and armies,
// the local player's place in the rally ("MembershipState"), what a scan of the other side costs
// or found, and the join, reinforce, leave, disband, kick and scan controls. The content context
// holds "ID", the rally id (64-bit). The component sits on the content's root beside the
// VariableContentAsset and its model context (MainContext); RegisterScene stores the template.
//
//   - Set-up (once the content has loaded): the rally of "ID" from the rally service; without an
//     id or a rally the window shows nothing and listens to nothing. Otherwise it listens to the
//     rally records, loads the rally's player information and then refreshes and, when a scan of
//     the target costs nothing, scans it.
//   - Refresh: the rally converter's dictionary (with mercenaries), the membership state, the
//     leader contexts, "AllyArmies" / "EnemyArmies" (the local player's side first), the scan
//     state ("IsScanned", "ScannedPower", "ScanCosts") and, for an attacking member,
//     "WithdrawCost". For a rally that is not friendly every refresh scans the target tile (the
//     local player's side): a scanned army of the local player makes them a defending member.
//   - A change of the rally records refreshes the window; a rebuilt record first has its player
//     information loaded; the rally's disappearance closes the window.
//   - Disabling ends the listening; answers that arrive later are dropped.
//
// Controls (each shown only in the states where it applies): scan while not scanned, join for a
// friendly rally the player is not in, reinforce for a hostile one the player does not defend,
// leave for an attacking member, disband and kick for the leader. A disband asks first and is
// the leader's only; a leave keeps the window open.
//
// Main thread only (data-centre listener, task continuations, scan callbacks).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "core/Point2D.h"
#include "core/Value.h"
#include "data/core/IScanData.h"
#include "data/core/ScanArmyData.h"
#include "map/armies/ArmyData.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/IScanManager.h"
#include "map/armies/RallySharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"
#include "player/IUserProfileManager.h"

namespace vyk::quillon {

class AllianceSharedData;
class MapPlayerSharedData;
class UIModelContextBase;
class UserSharedData;
class VariableContentAsset;

class RallyDetailsPopup final : public engine::Cloneable<RallyDetailsPopup> {
 public:
  static constexpr const char* TEMPLATE_NAME = "RallyDetailsPopup";
  // The template's parts, by name below the content's root.
  static constexpr const char* PLAYER_LEADER = "PlayerLeader";
  static constexpr const char* ENEMY_LEADER = "EnemyLeader";
  static constexpr const char* ALLY_ARMIES = "AllyArmies";
  static constexpr const char* ENEMY_ARMIES = "EnemyArmies";
  static constexpr const char* ARMY_ROW = "Army";
  static constexpr const char* KICK_BUTTON = "KickButton";
  static constexpr const char* SCAN_PANEL = "Scan";
  static constexpr const char* SCAN_BUTTON = "ScanButton";
  static constexpr const char* MEMBERSHIP_PANEL = "Membership";
  static constexpr const char* JOIN_BUTTON = "JoinButton";
  static constexpr const char* REINFORCE_BUTTON = "ReinforceButton";
  static constexpr const char* LEAVE_BUTTON = "LeaveButton";
  static constexpr const char* DISBAND_BUTTON = "DisbandButton";

  // The values of "MembershipState".
  static constexpr const char* IS_LEADER = "IsLeader";
  static constexpr const char* IS_TARGET = "IsTarget";
  static constexpr const char* IS_ATTACKING_MEMBER = "IsAttackingMember";
  static constexpr const char* IS_DEFENDING_MEMBER = "IsDefendingMember";
  static constexpr const char* IS_NOT_ATTACKING_MEMBER = "IsNotAttackingMember";
  static constexpr const char* IS_NOT_DEFENDING_MEMBER = "IsNotDefendingMember";

  RallyDetailsPopup() = default;
  // A copy (the content made from the template) points at the copies of its contexts.
  RallyDetailsPopup(const RallyDetailsPopup& pOther);
  RallyDetailsPopup& operator=(const RallyDetailsPopup&) = delete;
  // The content template: the model context, the content component, this component and the
  // window's parts and controls.
  static void BuildTemplate(engine::GameObject* pRoot);
  // Stores the content template "RallyDetailsPopup" where content windows load it, unless one is
  // stored already.
  static void RegisterScene();

  // The controls.
  void OnScanButtonClicked();
  void OnJoinRallyClicked();
  void OnReinforceRallyTarget();
  void OnLeaveRallyClicked();
  void OnDisbandRallyClicked();
  void OnKickRallyMemberClicked(UIModelContextBase* pClickedItem);

  // Set in the scene.
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<UIModelContextBase> PlayerLeaderContext;
  engine::Ref<UIModelContextBase> EnemyLeaderContext;
  // Raised after the army lists were replaced by scan results.
  engine::UIEvent<> OnArmyContextListChanged;

  // Services; what is not set is resolved from the service container at set-up.
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IRallyManager> rallyManager;
  std::shared_ptr<IScanManager> scanManager;
  std::shared_ptr<IUserProfileManager> userProfileManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::ITaskRunner> taskRunner;

  // Read views for the window's owner and tests.
  const std::shared_ptr<IRallyData>& Rally() const { return rally; }
  const library::ValueDictionaryPtr& RawRallyContent() const { return rawRallyContent; }
  const std::string& MembershipState() const { return membershipState; }
  bool IsInitialized() const { return isInitialized; }
  bool HasScanned() const { return hasScanned; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using ArmiesTask = library::ITask<library::ValueListPtr>;

  void Setup();
  // Loads the record's player information; when loaded (and the record is still the one shown)
  // refreshes and, when asked, scans for free.
  void LoadAndRefresh(const std::shared_ptr<IRallyData>& pRecord, bool pScanIfFree);
  void Refresh();
  void OnRalliesChanged(const std::shared_ptr<RallySharedData>& pRallies);
  void SetMembershipState();
  void SetLocalPlayerAsMember();
  void CompileRallyContext();
  library::ValueDictionaryPtr BuildMainRallyMemberContext(bool pIsRallyOwner);
  void SetupScan();
  // Whether the record of the other side holds its scanned info, and that record.
  std::pair<bool, std::shared_ptr<IScanData>> CheckForScannedInfo();
  void ScanEnemiesIfFree();
  std::shared_ptr<ArmiesTask> ScanOpposingArmies();
  library::ValueListPtr GetArmiesFromScan(const IScanData& pScan) const;
  void SetScannedPower(const library::ValueListPtr& pArmies);
  std::shared_ptr<army::ReinforcementArmyData> ConvertScannedReinforcementToDetailedArmy(const data::ScanArmyData& pArmy,
                                                                                        library::Point2D pCell) const;

  void ResolveServices();
  void Listen(bool pOn);
  void CloseWindow();
  int64_t LocalUserId() const;
  bool IsAlly(int64_t pPlayerId) const;
  bool RallyHasTarget() const;
  int32_t CurrentRealm() const;
  std::optional<library::Point2D> BaseCell() const;
  library::Point2D TargetCell() const;
  // The logistics band of a scan of the target: from the base for a friendly rally, none when
  // the base is unknown; the empty text when no band applies.
  std::string ScanLogisticsReference() const;
  library::ValueListPtr CostList(const std::vector<data::Obtainable>& pCosts, bool pPositiveOnly) const;
  // The value under pKey of the converter's dictionary, null when absent.
  library::Value RawValue(const char* pKey) const;

  std::shared_ptr<IRallyData> rally;
  int64_t rallyId = 0;
  library::ValueDictionaryPtr rawRallyContent = std::make_shared<library::ValueDictionary>();
  bool rallyIsFriendly = false;
  std::string membershipState;
  bool hasScanned = false;
  bool isInitialized = false;
  bool hasSubscribedToVariableContentAssetDidLoad = false;
  // The shared records read at set-up (named in lower case: the class names are taken).
  std::shared_ptr<MapPlayerSharedData> mapSharedData;
  std::shared_ptr<UserSharedData> userSharedData;
  std::shared_ptr<AllianceSharedData> allianceSharedData;
  engine::Ref<VariableContentAsset> content;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  // Bumped at every disabling: answers of an earlier life are dropped.
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
