#pragma once
// AllianceMemberPopup: the content of the small popup about one alliance member, inside the
// generic content window (its VariableContentAsset on the same object). The member is the
// context data of MainContext (an AllianceMemberInfo) and "AllianceID" (searched up the
// contexts) the alliance it was listed in.
//
// Values: "VIP", "Power", "Level", "AllianceRank", "Rank", "PlayerName", "LastLogin", "Icon",
// "Location". Button states, written in this order (later rows overwrite earlier ones):
//   member of the player's alliance: go on (off at a coordinate of -1), reinforce on, message on,
//     promote / demote / kick on by the rank's permission;
//   otherwise: message on, every other off;
//   the player's own entry: reinforce and message off;
//   the player's own entry while the player leads: promote, demote and kick off too.
// "ButtonTransfer" is the rank's "Transfer_Leadership", false on the leader's own entry.
//
// Promote asks for rank t + 1 and demote for t − 1, each when the rank-pair rule of the member's
// rank t allows it (as the member window asks it) and the new rank is one the player may give
// (from 1 up to below the player's own); kick asks for t under the kick rule. A passing click sets the three rank buttons to false until the next alliance change. Kick and
// transfer ask first and raise AllianceNotifications keys. Go, reinforce and message block input,
// close the host and act once it has closed; without a host they act at once and end the
// blocking. An alliance change rewrites everything, or closes the host when the member is no
// longer found.
//
// The content "AllianceMemberPopup" (BuildContent; the member screens open it from a member row
// with Open) shows the member in labels named after their keys ("PlayerName", "Power",
// "AllianceRank", "Location", "Level", "VIP", "LastLogin"), the head shot of the member's commander
// ("Icon") on the image ICON_IMAGE, and carries the seven controls, each a game
// button whose "State" child shows its state (the Off state, also the look of the false written
// while a rank change is pending, dims it); a control is pressable only while its state is on, and
// its action does nothing otherwise: "GoButton", "ReinforceButton",
// "PrivateMessageButton", "PromoteButton", "DemoteButton", "KickButton" and "TransferButton".
// Promote and demote hold their button until the server has answered the rank change. Opened
// in the content window, the member is the record under "Member" of the content's context.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "social/alliance/AllianceInfo.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon {

class AllianceManager;
class AllianceSharedData;
class IGameData;
class IWindowUIStack;
class IGamePrompts;
class IInputBlockerManager;
class ILevelConditionEvaluator;
class WindowUIManager;

class AllianceMemberPopup final : public engine::Cloneable<AllianceMemberPopup> {
 public:
  static constexpr const char* BUTTON_GO_STATE = "ButtonGoState";
  static constexpr const char* BUTTON_REINFORCE_STATE = "ButtonReinforceState";
  static constexpr const char* BUTTON_PRIVATE_MESSAGE_STATE = "ButtonPrivateMessageState";
  static constexpr const char* BUTTON_PROMOTE_STATE = "ButtonPromoteState";
  static constexpr const char* BUTTON_DEMOTE_STATE = "ButtonDemoteState";
  static constexpr const char* BUTTON_KICK_STATE = "ButtonKickState";
  static constexpr const char* BUTTON_TRANSFER = "ButtonTransfer";
  static constexpr const char* CONTENT_NAME = "AllianceMemberPopup";
  static constexpr const char* MEMBER_KEY = "Member";
  static constexpr const char* GO_BUTTON = "GoButton";
  static constexpr const char* REINFORCE_BUTTON = "ReinforceButton";
  static constexpr const char* PRIVATE_MESSAGE_BUTTON = "PrivateMessageButton";
  static constexpr const char* PROMOTE_BUTTON = "PromoteButton";
  static constexpr const char* DEMOTE_BUTTON = "DemoteButton";
  static constexpr const char* KICK_BUTTON = "KickButton";
  static constexpr const char* TRANSFER_BUTTON = "TransferButton";
  // Each control's look by its state, under the control.
  static constexpr const char* STATE_NAME = "State";
  static constexpr const char* ICON_IMAGE = "Icon";
  static constexpr const char* OFF_LOOK_SPRITE = "ButtonDisabled";

  // The content template: its model context, its content asset, the popup and its controls.
  static void BuildContent(engine::GameObject* pRoot);
  // Opens the popup about pMember, listed in pAllianceId, in the content window of pStack.
  static void Open(IWindowUIStack& pStack, const AllianceMemberInfo& pMember, int64_t pAllianceId);

  AllianceMemberPopup() = default;
  // A copy made with its content reads the copy's context.
  AllianceMemberPopup(const AllianceMemberPopup& pOther);

  engine::Ref<UIModelContextBase> MainContext;

  // "{LocID:x}" (x at most one character) replaced by the text of x.
  static std::string ProcessWildcardLoc(const std::string& pText);

  void Start() override;
  void OnDisable() override;

  void Setup();
  void SetContextData();
  void SetData(const std::shared_ptr<AllianceInfo>& pInfo, const std::shared_ptr<std::vector<std::shared_ptr<AllianceMemberInfo>>>& pMembers);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  bool CanTransfer() const;
  void SetRankButtons(bool pValue);

  void GoClicked();
  void ReinforceClicked();
  void PrivateMessageClicked();
  // The rank change's task (none when the rules refuse it).
  std::shared_ptr<library::ITask<void>> PromoteClicked();
  std::shared_ptr<library::ITask<void>> DemoteClicked();
  void KickClicked();
  void TransferAlliance();
  void OnKickConfirm();
  void OnLeaderTransferConfirm();

  const std::shared_ptr<AllianceMemberInfo>& Member() const { return memberInfo; }

 private:
  struct Control {
    const char* button;
    const char* key;
    const char* on;
    const char* off;
  };
  static const std::vector<Control>& Controls();
  // Whether the control whose state is under pStateKey is on now.
  bool IsOn(const char* pStateKey) const;
  // Each control pressable while its state is on.
  void ApplyControls();
  AllianceMemberRank CurrentRank() const;
  bool Permitted(const char* pPrivilege) const;
  using RankRule = bool (*)(AllianceMemberRank, AllianceMemberRank, ILevelConditionEvaluator&, const IGameData&);
  // Whether the player may move the member to pNewRank, the member's rank passing pRule.
  bool MayMoveTo(int32_t pNewRank, RankRule pRule) const;
  void CloseHostThen(std::function<void()> pAction);
  void Listen(bool pOn);

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<WindowUIManager> windowUIManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IInputBlockerManager> inputBlocker;
  std::shared_ptr<IGamePrompts> prompts;
  engine::Ref<VariableContentAsset> varContentAsset;
  std::shared_ptr<AllianceSharedData> allianceSharedData;
  std::shared_ptr<AllianceInfo> allianceInfo;
  int64_t allianceID = 0;
  std::shared_ptr<AllianceMemberInfo> memberInfo;
  std::shared_ptr<AllianceMemberInfo> leader;
  AllianceMemberRank myRank = AllianceMemberRank::None;
  int64_t myID = 0;
  int32_t rankStyle = 0;
  bool listening = false;
};

}  // namespace vyk::quillon
