#pragma once
// PromoteUI: the rank window (PromoteUIData, scene "PromoteUI", layer "HUD"). It lists what each
// of the five ranks may do (the privileges the game data shows for the rank), and, opened for a
// member (a target), changes that member's rank or hands the leadership over.
//
//   - Without a target (ALLIANCE_RANKS_TITLE): the alliance panel shows; the settings button
//     shows while the player's rank holds "Rename_Ranks" and opens the rank-name style widget.
//   - With a target (CHANGE_RANK_TEXT): the member panel and the buttons show. The change button
//     is live when the player may promote and demote the target's rank, or may hand over the
//     leadership and has the Leader tab selected (then it asks to confirm the hand-over, which
//     raises AllianceNotifications::TRANSFORM_ALLIANCE_LEADER_REQUEST). Otherwise a changed rank
//     is sent (AllianceManager::ChangeMemberRank) and the window closes; the rank the member
//     already holds sends nothing. Without the permissions: the NEEDS_PERMISSION prompt.
//   - The window follows the alliance record: it closes when the player has no alliance or the
//     target is no longer a member; it stops listening at tear-down.
//   - A style chosen in the style widget opens the under-construction prompt; nothing changes.
//   - The member's and the alliance's names and tags are shown as text, never as mark-up.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/services/IGamePrompts.h"
#include "binding/lists/UICollection.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/text/GameTextID.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Object.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "records/DisplayPackageData.h"
#include "screens/alliance/RankStyleChangeWidget.h"
#include "social/alliance/AlliancePrivileges.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/AshveldUI.h"
#include "ui/windows/widgets/UITab.h"

namespace vyk::quillon {

class AllianceGameData;
class AllianceInfo;
class AllianceMemberInfo;

// One listed privilege: its name and description texts.
class PrivilegeInfoItem final : public engine::Cloneable<PrivilegeInfoItem> {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> DescriptionText;
  void Set(const data::DisplayPackageData& pPackage);
  // A row copied from the template writes its own labels, not the template's.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(NameText, pMap);
    engine::RemapToCopy(DescriptionText, pMap);
  }
};

class PromoteUI final : public engine::Cloneable<PromoteUI, AshveldUI<PromoteUIData>> {
 public:
  static constexpr const char* RENAME_RANKS = AlliancePrivileges::RENAME_RANKS;
  static constexpr const char* TRANSFER_LEADERSHIP = AlliancePrivileges::TRANSFER_LEADERSHIP;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(PromoteUIData& pData) override;
  void TearDown() override;

  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void SetPlayerInfo(const AllianceMemberInfo& pMember, const std::string& pAllianceTag);
  void SetAllianceInfo(const AllianceInfo& pAlliance);
  void SetSelectedRank(int32_t pRank);
  void RankSelected(int32_t pRank);
  void SetPrivilegeListForRank(int32_t pRank);
  void UpdateChangeButton();
  bool IsExchangeLeader() const;
  void ChangeRankToSelected();
  void OnSettingsButtonClicked();
  void OnCloseClicked();
  void ChangeRankStyle(int32_t pStyle);
  void OnLeaderTransferConfirm();
  void ResetPrivilegeScrollRect();

  // Scene parts.
  engine::Ref<engine::GameObject> MainRoot;
  engine::Ref<RankStyleChangeWidget> StyleWidget;
  engine::Ref<engine::GameObject> SettingsButtonRoot;
  engine::Ref<engine::GameObject> ButtonsRoot;
  engine::Ref<engine::GameObject> ChangeButtonRoot;
  engine::Ref<engine::GameObject> ChangeButtonOffRoot;
  engine::Ref<engine::GameObject> AllianceInfoRoot;
  engine::Ref<engine::Text> AlliancePowerText;
  engine::Ref<engine::Image> AllianceBannerImage;  // the alliance's banner, shown while it names a sprite
  engine::Ref<engine::Text> AllianceNameText;
  engine::Ref<engine::GameObject> PlayerInfoRoot;
  engine::Ref<engine::Text> RankNumberText;
  engine::Ref<engine::Text> PlayerHeaderText;
  engine::Ref<engine::Text> PlayerPowerText;
  engine::Ref<UITabGroup> RankTabGroup;
  // The tabs of the ranks 5 down to 1.
  engine::Ref<UITab> Rank5Tab;
  engine::Ref<UITab> Rank4Tab;
  engine::Ref<UITab> Rank3Tab;
  engine::Ref<UITab> Rank2Tab;
  engine::Ref<UITab> Rank1Tab;
  // The tab of a rank from 1 to 5.
  engine::Ref<UITab>& RankTab(int32_t pRank);
  engine::Ref<engine::Text> RankNameText;
  engine::Ref<engine::ScrollRect> PrivilegeScroll;
  engine::Ref<engine::GameObject> PrivilegeItemRoot;
  engine::Ref<PrivilegeInfoItem> PrivilegeItemTemplate;

  // Sends a rank change (alliance, member, rank); the alliance service's when not set.
  std::function<void(int64_t, int64_t, int32_t)> changeMemberRank;

  int32_t CurrentRankSelected() const { return currentRankSelected; }
  AllianceMemberRank MyAllianceRank() const { return myAllianceRank; }
  int32_t CurrentTheme() const { return currentTheme; }
  size_t ListedPrivilegeCount() const;

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  bool HasPermission(const char* pPrivilege) const;
  bool CanPromoteOrDemoteTarget() const;
  void OpenPrompt(const std::string& pTitle, const std::string& pContent, std::vector<GamePromptButton> pButtons);
  const AllianceGameData* AllianceData() const;
  void Unsubscribe();

  std::shared_ptr<ILevelConditionEvaluator> conditions;
  std::shared_ptr<IGamePrompts> prompts;
  std::shared_ptr<UICollection<PrivilegeInfoItem>> privileges;
  bool subscribed = false;
  int64_t allianceID = 0;
  int64_t targetPlayerID = PromoteUIData::NO_TARGET;
  std::shared_ptr<AllianceMemberInfo> targetPlayer;
  int32_t targetPlayerAllianceRank = 1;
  int32_t currentRankSelected = 1;
  int32_t currentTheme = 0;
  AllianceMemberRank myAllianceRank = AllianceMemberRank::None;
};

}  // namespace vyk::quillon
