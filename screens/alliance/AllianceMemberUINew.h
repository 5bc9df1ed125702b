#pragma once
// AllianceMemberUINew: the managed member window (AllianceMemberUINewData, scene
// "AllianceMemberUI_New", layer "HUD"): the members of one alliance in five rank sections, with
// promotion, demotion, kick and transfer of leadership when the alliance is the player's own.
//
// Main context: "canManage" (the listed alliance is the player's), "manageState", "yourRank" and
// "AllianceRank0" to "AllianceRank5" (the rank names of the listed alliance's style at opening,
// which the headers "RankHeader1" to "RankHeader5" show in their label "RankName").
// Row: the member record as context data, "UserID", "PlayerID", "AllianceID", "VIP", "Power",
// "Level", "AllianceRank", "Rank", "PlayerName", "Location" ("COORD_TEXT" with three-digit
// coordinates), "LastLogin", "Icon", "yourRank", "canPromote", "canDemote", "canKick".
//
//   - Rows of the ranks 1 to 5 (pending members included); rank 0 has no section; a rank without
//     members hides its header. No alliance in the answer opens the alliance chat instead.
//   - Live refresh, for the player's own alliance only: alliance changes queue; each frame the
//     queue is cut to its newest entry, which is applied while the gate is open; applying closes
//     the gate, and every queued change and every application starts a timer of
//     "AllianceMemberRefreshRate" seconds that opens it again. Losing the alliance closes every
//     "StackablePopup" window and this one.
//   - Management is offered only on the player's own alliance's list and only in the management
//     mode the manage controls turn; a row offers the kick and the change-rank panel only while
//     its own rank rules ("canKick", "canPromote", "canDemote") allow them, and the panel each
//     change the same way.
//   - Promote, demote, kick and transfer act only while the listed alliance is the player's own;
//     promote, demote and kick only on a member of it, when the rank rules allow it at the moment
//     of the action (a member the record lacks is logged and left alone), the transfer only with
//     the privilege "Transfer_Leadership".
//   - Kick and transfer ask first (prompts); the kick raises
//     AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST. "{LocID:x}" in their texts is
//     replaced by the text of x (ProccessWildcardLoc).
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AlliancePrivileges.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceManager;
class AllianceSharedData;
class IGamePrompts;
class ILevelConditionEvaluator;

class AllianceMemberUINew final : public engine::Cloneable<AllianceMemberUINew, AshveldUI<AllianceMemberUINewData>> {
 public:
  using MemberList = std::vector<std::shared_ptr<AllianceMemberInfo>>;
  static constexpr int32_t RANK_COUNT = 5;
  // The control of a member row that opens the member popup about its member.
  static constexpr const char* MEMBER_BUTTON = "MemberButton";
  // A member row's, and the change-rank panel's, head shot of the member's commander.
  static constexpr const char* HEAD_SHOT_IMAGE = "HeadShot";
  // The management mode's states ("False", "True" by "manageState"), shown only on the player's
  // own alliance's list ("canManage"): out of it the control that starts managing, in it the
  // control that ends it (in the same place); ending it closes the change-rank panel.
  static constexpr const char* MANAGE_MODE = "ManageMode";
  static constexpr const char* MANAGE_BUTTON = "ManageButton";
  static constexpr const char* END_MANAGE_BUTTON = "EndManageButton";
  // A row's management controls, shown while the window manages: the transfer of leadership, the
  // kick (while the row's "canKick" holds) and the change-rank panel's opener (while its
  // "canPromote" or "canDemote" holds).
  static constexpr const char* MANAGE_CONTROLS = "ManageControls";
  static constexpr const char* TRANSFER_BUTTON = "TransferButton";
  static constexpr const char* KICK_BUTTON = "KickButton";
  static constexpr const char* CHANGE_RANK_BUTTON = "ChangeRankButton";
  // The change-rank panel ("ChangeRankObject", opened by a row's "ChangeRankButton" with the row's
  // values) asks for the target's rank plus or minus one; each is shown while the target's
  // "canPromote" or "canDemote" holds.
  static constexpr const char* PROMOTE_BUTTON = "PromoteButton";
  static constexpr const char* DEMOTE_BUTTON = "DemoteButton";
  // Opens the applications and invitations content (AllianceAppInvite).
  static constexpr const char* APPLICATIONS_BUTTON = "ApplicationsButton";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  static std::string ProccessWildcardLoc(const std::string& pText);
  // A member's name as the member screens show it: the name header of the escaped name, so
  // another player's mark-up never becomes live in a label or a prompt.
  static std::string NameHeader(std::string_view pName);

  void Setup(AllianceMemberUINewData& pData) override;
  void TearDown() override;
  void Update() override;

  void GetAllianceData(int64_t pAllianceId);
  void SetData(const std::shared_ptr<AllianceInfo>& pInfo, const std::shared_ptr<MemberList>& pMembers);
  void MapData(UIModelContextBase* pRow, const AllianceMemberInfo& pMember, int32_t pIndex);
  void OnNewAllianceData(const std::shared_ptr<AllianceSharedData>& pData);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnManageButtonPressed();
  void LastTransferClicked(UIModelContextBase* pRow);
  void OnTransferClicked(UIModelContextBase* pRow);
  void OnPromoteClicked(int32_t pRank);
  void OnDemoteClicked(int32_t pRank);
  void OnKickClicked(UIModelContextBase* pRow);
  // Opens the member popup (AllianceMemberPopup) about the row's member.
  void OnMemberClicked(UIModelContextBase* pRow);
  void OpenChangeRankPanel(UIModelContextBase* pRow);
  void OpenApplicationsAndInvitations();
  void OnKickConfirm(int64_t pMemberId, int64_t pAllianceId);

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<UIModelContextBase> TargetContext;
  engine::Ref<engine::GameObject> ChangeRankObject;
  std::vector<engine::Ref<UIArray>> uiArrays;
  std::vector<engine::Ref<engine::GameObject>> rankHeaders;

  size_t PendingCount() const { return pendingSnapshots.size(); }
  bool CanUpdate() const { return canUpdate; }
  float WaitTime() const { return waitTime; }

 protected:
  void SelfInject() override;

 private:
  std::shared_ptr<AllianceSharedData> SharedData() const;
  // Whether the listed alliance is the player's own: no management acts on another's members.
  bool ListsOwnAlliance() const;
  AllianceMemberRank MyRank() const;
  int64_t LocalUserId() const;
  // Whether pMine holds the privilege of handing the leadership over.
  bool MayTransfer(AllianceMemberRank pMine) const;
  // Whether pRank lies above none and below the player's rank in the listed alliance.
  bool GivableRank(int32_t pRank) const;
  // Starts a refresh spacing: refreshes open again waitTime seconds from now.
  void SomeTimer();
  // The rank of the change-rank panel's member, which its controls raise or lower by one.
  std::optional<int32_t> TargetRank() const;
  bool RankRule(AllianceMemberRank pMine, int32_t pTarget, bool (*pRule)(AllianceMemberRank, AllianceMemberRank,
                                                                           ILevelConditionEvaluator&, const IGameData&)) const;
  void ChangeRank(int32_t pRank, bool pPromote);

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IGamePrompts> prompts;
  int64_t allianceID = 0;
  int32_t rankStyle = 0;
  AllianceMemberRank allianceRank = AllianceMemberRank::None;
  bool manage = false;
  float waitTime = 0.0F;
  std::deque<std::shared_ptr<AllianceSharedData>> pendingSnapshots;
  std::vector<float> spacingEnds;
  bool canUpdate = true;
  int64_t lastPlayerLookedAtId = 0;
  bool listening = false;
  // Raised at set-up and tear-down: an answer of an earlier opening finds another number.
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
