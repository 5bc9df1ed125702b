#pragma once
// AllianceAppInvite: the applications-and-invitations content of the generic content window.
// Two bottom tabs choose the alliance's side (applications to the player's alliance and the
// invitations it sent) or the personal side (the player's own applications and the invitations
// the player received); two channel toggles (0 applications, 1 invitations) choose the channel.
// The rows are the pending-join lists, shown by bound list views of the scene; this component
// writes the model keys and the two state switchers and handles the rows' buttons.
//
//   - The alliance side is offered to a member whose rank holds "Invite_Players" or
//     "Accept_Members" ("SubTabs" true); otherwise only the personal side shows.
//   - Every change of the alliance record refreshes the content and returns it to the
//     applications channel.
//   - The row handlers read the row's "PlayerId" or "AllianceId" (recursive search) and call the
//     pending-join service; a row without the key, and an alliance-side row without an alliance,
//     do nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "core/IDataCenter.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Toggle.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/alliance/IAlliancePendingJoinManager.h"

namespace vyk::quillon {

class AllianceApplicationsAndInviteWidget;
class IGameData;
class WindowUIManager;

class AllianceAppInvite final : public engine::Cloneable<AllianceAppInvite> {
 public:
  static constexpr const char* INVITE_PLAYERS = "Invite_Players";
  static constexpr const char* ACCEPT_MEMBERS = "Accept_Members";
  static constexpr const char* IS_ALLIANCE_LEADER = "IsAllianceLeader";
  static constexpr const char* STATE_EMPTY = "Empty";
  static constexpr const char* STATE_ALLIANCE_APPLICATION = "AllianceApplication";
  static constexpr const char* STATE_ALLIANCE_INVITATION = "AllianceInvitation";
  static constexpr const char* STATE_PERSONAL_APPLICATION = "PersonalApplication";
  static constexpr const char* STATE_PERSONAL_INVITATION = "PersonalInvitation";
  // The content "AllianceAppInvite" (BuildContent; the member window's applications control opens
  // it): the two list areas' state switchers, the two channel toggles with the game buttons that
  // choose them, the two bottom tabs, and the invite widget (its input, its body and its button),
  // set up for the player's alliance when the content starts. Parts left unset are found by these
  // names when the content starts.
  static constexpr const char* CONTENT_NAME = "AllianceAppInvite";
  static constexpr const char* ALLIANCE_TAB_STATE = "AllianceTabState";
  static constexpr const char* PERSONAL_TAB_STATE = "PersonalTabState";
  static constexpr const char* APPLICATIONS_TOGGLE = "ApplicationsToggle";
  static constexpr const char* INVITATIONS_TOGGLE = "InvitationsToggle";
  static constexpr const char* APPLICATIONS_BUTTON = "ApplicationsButton";
  static constexpr const char* INVITATIONS_BUTTON = "InvitationsButton";
  static constexpr const char* ALLIANCE_TAB_BUTTON = "AllianceTabButton";
  static constexpr const char* PERSONAL_TAB_BUTTON = "PersonalTabButton";
  static constexpr const char* INVITE_WIDGET = "InviteWidget";
  static constexpr const char* INVITE_INPUT = "InviteInput";
  static constexpr const char* INVITE_BUTTON = "InviteButton";
  // Under each state of a list area, its list ("Rows", one row per pending join of its notice
  // type), the banner of the row's alliance and the row's controls.
  static constexpr const char* ROWS = "Rows";
  static constexpr const char* ROW_BANNER = "AllianceBanner";
  static constexpr const char* ACCEPT_BUTTON = "AcceptButton";
  static constexpr const char* REJECT_BUTTON = "RejectButton";
  static constexpr const char* REVOKE_BUTTON = "RevokeButton";
  static constexpr const char* WITHDRAW_BUTTON = "WithdrawButton";
  static constexpr const char* ALLIANCE_BUTTON = "AllianceButton";
  // A row's labels: when the join was made ("DateText", every row); on the personal rows the
  // alliance's name, tag and member count, and on an invitation the member who sent it.
  static constexpr const char* ROW_DATE = "Date";
  static constexpr const char* ROW_ALLIANCE_NAME = "AllianceName";
  static constexpr const char* ROW_ALLIANCE_TAG = "AllianceTag";
  static constexpr const char* ROW_MEMBERS = "Members";
  static constexpr const char* ROW_SENDER = "Sender";
  // The alliance rows: the player looked up by the row's id, and that player's name.
  static constexpr const char* ROW_PLAYER_VIEW = "PlayerView";
  static constexpr const char* ROW_PLAYER_NAME = "PlayerName";
  static void BuildContent(engine::GameObject* pRoot);

  // Set in the scene.
  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<StatefulObject> allianceTabState;
  engine::Ref<StatefulObject> personalTabState;
  std::vector<engine::Ref<engine::Toggle>> toggleButtons;  // 0 applications, 1 invitations

  // Row handlers: the model context of the row whose button was pressed.
  void AllianceApplicationAccept(UIModelContextBase& pRow);
  void AllianceApplicationReject(UIModelContextBase& pRow);
  void AllianceInvitationRevoke(UIModelContextBase& pRow);
  void PersonalInvitationAccept(UIModelContextBase& pRow);
  void PersonalInvitationReject(UIModelContextBase& pRow);
  void PersonalApplicationWithdraw(UIModelContextBase& pRow);
  void OnClickAlliiance(UIModelContextBase& pRow);

  void OnClickBottomAllianceTab();
  void OnClickBottomPersonalTab();
  void ClickApplicationTab();
  void ClickInvitationsTab();
  // A channel's game button: its toggle on (the other off), then that channel's tab rules.
  void ChooseChannel(size_t pIndex);

  void SetData();
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pData);

  bool AllianceLeaderPersonal() const { return allianceLeaderPersonal; }
  bool HasInvitePermission() const { return hasInvitePermission; }
  bool HasAcceptPermission() const { return hasAcceptPermission; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Inject();
  void FindParts();
  bool HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const;
  void WriteConditionPackage(const std::string& pKey, const std::string& pCondition);
  void SetValue(const std::string& pKey, const library::Value& pValue);
  void SetStates(const char* pPersonal, const char* pAlliance);
  bool ToggleOn(size_t pIndex) const;
  static bool ReadId(UIModelContextBase& pRow, const char* pKey, int64_t& pId);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<WindowUIManager> windowUIManager;
  std::shared_ptr<IAlliancePendingJoinManager> alliancePendingJoinManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;

  bool allianceLeaderPersonal = false;
  bool hasInvitePermission = false;
  bool hasAcceptPermission = false;
  bool registered = false;
  engine::Ref<AllianceApplicationsAndInviteWidget> inviteWidget;
  std::shared_ptr<AllianceSharedData> allianceSharedData;
  std::shared_ptr<AllianceInfo> allianceInfo;
};

}  // namespace vyk::quillon
