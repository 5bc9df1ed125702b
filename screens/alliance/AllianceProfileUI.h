#pragma once
// AllianceProfileUI: the profile of one alliance (AllianceProfileUIData, scene
// "AllianceProfileUI", layer "HUD"). For another alliance it offers joining or applying; for the
// player's own alliance it is the alliance's home screen with the member list, ranks, research,
// donation requests, a message to all members, leaving, disbanding and a settings area whose
// edits (name and tag, leader's message, recruit policy, language, banner, power requirement)
// are raised as AllianceNotifications keys; the window sends no request itself and shows the
// result when the alliance record changes.
//
// Context keys: "Title", "ShowMainRoot", "SubmenuState" ("None", "Settings", "ChangePolicy",
// "ChangeMessage", "ChangeName", "Languages", "Banners", "ChangePowerRequirement"),
// "ThisIsMyAlliance", "MyRankInThisAlliance", "ShowSettingButtonRoot", "CanEditAny",
// "Permissions", "ShowMainButtonRoot", "MainButtonState", "DisbandButtonState",
// "ShowChangeNameButtonRoot", "ShowChangeMessageButtonRoot", "ShowPowerRequiredRoot",
// "AllianceID", "AllianceNameText", "AllianceTagText", "PowerText", "PowerRequiredText",
// "LanguageIcon", "LanguageText", "MembersText", "RankingText", "LeaderIcon", "LeaderTitleText",
// "LeaderNameText", "LeaderPowerText", "LeaderLevelText", "LeaderPlayerID", "LeaderMessageText",
// "Commander", "TopMembersList", "AlliancePolicy", "AlliancePolicyText",
// "ChangeNameButtonState", "NameCosts".
//
//   - The player's own alliance comes from the alliance record (no request); another one from
//     the alliance service, which answers (null, null) for an alliance it cannot get, also when
//     the request fails: the window then closes.
//   - A reply whose members lack the leader is shown without the leader's keys, and the window
//     takes later refreshes as usual.
//   - Apply, leave, disband and leave-and-join accept one press per second of real time.
//   - Another alliance's profile offers a player of an alliance to leave it and apply here in one
//     press ("LeaveAndJoinButton", shown while "ThisIsMyAlliance" is false).
//   - Names, tags and messages other players wrote are shown as text (mark-up escaped).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/ErrorResponse.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
#include "data/text/GameText.h"
#include "logic/actions/ProfileUIData.h"
#include "data/text/GameTextID.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "records/Obtainable.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceBannerWidget;
class AllianceCompositeBannerWidget;
class AllianceLanguageWidget;
class AllianceManager;
class IAlliancePendingJoinManager;
class IGamePrompts;
class ILevelConditionEvaluator;
class IRallyManager;
class ITransactionTester;
namespace feed {
class FeedManager;
}

class AllianceProfileUI final : public engine::Cloneable<AllianceProfileUI, AshveldUI<AllianceProfileUIData>> {
 public:
  using MemberList = std::vector<std::shared_ptr<AllianceMemberInfo>>;
  // Runs a fetch of another alliance (the alliance service's GetAllianceData when unset).
  using AllianceFetch = std::function<void(int64_t, std::function<void(std::shared_ptr<AllianceInfo>, std::shared_ptr<MemberList>)>)>;

  struct StatePolicyPair {
    StatePolicyPair() = default;
    StatePolicyPair(engine::Ref<engine::GameObject> pState, engine::Ref<engine::GameObject> pDescriptionState,
                    RecruitType pPolicy, std::string pPolicyLocID)
        : State(std::move(pState)), DescriptionState(std::move(pDescriptionState)), Policy(pPolicy),
          policyLocID(std::move(pPolicyLocID)) {}
    engine::Ref<engine::GameObject> State;
    engine::Ref<engine::GameObject> DescriptionState;
    RecruitType Policy = RecruitType::Public;
    std::string policyLocID;
  };

  static constexpr const char* TITLE_TEXT = "ALLIANCE_PROFILE_TITLE";
  static constexpr float CLICK_GUARD_SECONDS = 1.0F;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AllianceProfileUIData& pData) override;
  void TearDown() override;
  void CloseWindow() override;

  // Display and navigation.
  void OnLeaderClicked();
  void OnTopMemberClicked(UIModelContextBase* pItemContext);
  void OnMembersClicked();
  void OnAllianceRanksOptionClicked();
  void OnAllianceResearchClicked();
  void OnAllianceRequestsClicked();
  void OnSettings();
  void ShutOverlay() { CloseWindow(); }
  // Membership.
  void OnApplyClicked();
  void OnQuitClicked();
  void OnDisbandClicked();
  void OnLeaveConfirm();
  void OnDisbandConfirm();
  void OnLeaveAndJoinConfirm();
  void OnSendMessageToAlliance(engine::InputField* pInputField);
  // Edit options and confirmations.
  void OnAlliancePolicyOptionClicked();
  void OnAllianceBoardOptionClicked();
  void OnAllianceNameOptionClicked();
  void OnChangeLanguageClicked();
  void OnChangeBannerClicked();
  void OnChangePowerRequirementClicked();
  void OnPolicyChangeConfirm(StatefulObject* pStateObject);
  void OnMessageChangeConfirm();
  void OnNameChangeConfirm();
  void OnPowerRequirementChangeConfirm();
  void OnNameInputChanged(const std::string& pText);
  void OnTagInputChanged(const std::string& pText);
  void OnTagInputSubmit(const std::string&) {}
  // Callbacks.
  void OnLanguageSelected(const GameText::LanguageData* pLanguage);
  void OnBannerSelected(int32_t pBannerId, int32_t pColorId);
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pSharedData);
  void OnAllianceServerError(const ErrorResponse& pError);
  void SetData(std::shared_ptr<AllianceInfo> pAlliance, std::shared_ptr<MemberList> pMembers);
  void RequestData(int64_t pId);

  // Scene fields.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> ModelContext;
  int32_t TopMembersMaxCount = 5;
  // The rows of the strongest members ("TopMembers", rows "TopMemberRow" carrying the entry's
  // keys); a row's "TopMemberButton" opens the member's profile.
  engine::Ref<UIArray> TopMembers;
  engine::Ref<AllianceCompositeBannerWidget> CompositeBannerImage;
  engine::Ref<AllianceCompositeBannerWidget> CompositeBannerImage2;
  engine::Ref<AllianceLanguageWidget> LanguageWidget;
  engine::Ref<AllianceBannerWidget> BannerSelector;
  engine::Ref<engine::InputField> NameInput;
  engine::Ref<engine::InputField> TagInput;
  engine::Ref<engine::InputField> MessageInput;
  engine::Ref<engine::InputField> PowerInput;
  engine::Ref<StatefulObject> PolicyState;
  engine::Ref<StatefulObject> PolicyDescriptionState;
  std::vector<StatePolicyPair> StatePolicyPairs;
  std::vector<std::string> editButtonPermissionNames;

  // Tests may fetch other alliances their own way.
  void SetAllianceFetch(AllianceFetch pFetch) { allianceFetch = std::move(pFetch); }
  const std::shared_ptr<AllianceInfo>& ShownAlliance() const { return allianceInfo; }
  const MemberList& Members() const { return allianceMembers; }
  bool IsRequesting() const { return isRequesting; }
  AllianceMemberRank MyRank() const { return myRank; }
  const std::vector<library::OrderedMap<std::string, library::Value>>& NameCostContexts() const { return nameCostContexts; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void Subscribe(bool pOn);
  std::shared_ptr<AllianceSharedData> SharedData() const;
  int64_t LocalUserId() const;
  bool Permitted(const char* pPrivilege) const;
  // Whether the shown alliance is the player's own and the player's rank there holds pPrivilege:
  // every edit asks it, so nothing is sent from another alliance's profile.
  bool MayEdit(const char* pPrivilege) const;
  bool ShowsOwnAlliance() const;
  bool Guarded() const;
  void SetInfo(const AllianceInfo& pAlliance, const AllianceMemberInfo* pLeader, const MemberList& pMembers, AllianceMemberRank pRank);
  void SetMain();
  void SetSettings();
  void SetBanner(int32_t pBannerId, int32_t pColorId);
  void SetTitle(const char* pTextId);
  std::string Submenu();
  bool OpenSubmenu(const char* pPrivilege, const char* pSubmenu, const char* pTitle, bool pShowMain);
  void OpenPrompt(const std::string& pTitle, const std::string& pText);
  void OpenOkPrompt(const char* pTitle, const char* pText);
  std::vector<data::Obtainable> GetNameAndTagCost() const;
  void UpdateNameAndTagCost();
  void CheckNameAndTag();
  void OpenPlayerProfile(int64_t pPlayerId);
  template <class T>
  void Set(const char* pKey, T pValue) {
    if (UIModelContextBase* context = ModelContext.Get()) context->SetValue(pKey, library::Value(std::move(pValue)));
  }

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<IAlliancePendingJoinManager> alliancePendingJoinManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<feed::FeedManager> feedManager;
  std::shared_ptr<IRallyManager> rallyManager;
  std::shared_ptr<IGamePrompts> prompts;
  std::shared_ptr<ITransactionTester> transactionTester;
  AllianceFetch allianceFetch;

  int64_t allianceID = 0;
  std::shared_ptr<AllianceInfo> allianceInfo;
  std::shared_ptr<AllianceInfo> myAllianceInfo;
  MemberList allianceMembers;
  AllianceMemberRank myRank = AllianceMemberRank::None;
  float nextClickTimeStamp = -1;
  bool hasBeenDestroyed = false;
  bool isInitalRequestingData = false;
  bool isRequesting = false;
  bool subscribed = false;
  uint64_t generation = 0;
  std::vector<library::OrderedMap<std::string, library::Value>> nameCostContexts;
};

}  // namespace vyk::quillon
