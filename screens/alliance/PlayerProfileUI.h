#pragma once
// PlayerProfileUI: the public profile of one player (PlayerProfileUIData, scene "PlayerProfileUI",
// layer "StackablePopup"), the viewer's own included, with buttons that act relative to the viewer.
//
// Context: "UIState" ("Loading" until the first profile, then "Default"), "Name", "NameAndTag",
// "PlayerIcon", "Commander", "Level", "VIP", "Power", "PlayerID", "X", "Y", "showLocation",
// "Allegiance" ("Yourself", "Ally", "Enemy"), "Kills" (the score on the all-time kill board, when
// it arrives), "HasAlliance" and, with an alliance, "AllianceName", "AllianceTag",
// "AllianceBannerId", "AllianceBannerColorId", "AllianceId", "AllianceRank" (allies only);
// "ShowChat", "InviteState", "KickState", "ChangeRankState" ("Enabled" / "Disabled"),
// "ButtonReinforceState" ("ButtonReinforceOn" / "ButtonReinforceOff"), "IsMuted" (later).
//
//   - The invite is offered only to another player who belongs to another alliance, when the
//     viewer's rank may invite and the viewer's alliance has not invited that player yet.
//   - The profile is loaded again on every change of the viewer's alliance or user record; an
//     answer (profile, kills, blocked list) arriving after tear-down is dropped.
//   - Names and tags other players chose are shown as text (mark-up escaped).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "logic/actions/ProfileUIData.h"
#include "net/messages/ProfilesMessages.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class AllianceSharedData;
class IAlliancePendingJoinManager;
class IGamePrompts;
class ILeaderboardManager;
class ILevelConditionEvaluator;
class IUserProfileManager;
class UserSharedData;
namespace army {
class IArmyManager;
}

class PlayerProfileUI final : public engine::Cloneable<PlayerProfileUI, AshveldUI<PlayerProfileUIData>> {
 public:
  using Profile = network::servermessages::PlayerProfileData;
  static constexpr const char* KILL_LEADERBOARD = "dazezarIduviZediv-1514793600000";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(PlayerProfileUIData& pData) override;
  void TearDown() override;

  void LoadProfile();
  void SetProfileUI(const Profile& pProfile);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnUserDataChanged(const std::shared_ptr<UserSharedData>& pData);

  void OnAllianceClicked();
  void OnGoToButtonClicked();
  void OnReinforceMemberClicked();
  void OnChatButtonClicked();
  void OnInvitePlayerButtonClicked();
  void OnKickMemberClicked();
  void OnKickConfirm();
  void OnPromoteMemberClicked();
  void OnCommanderLoaded(int32_t pAppearanceId);

  engine::Ref<UIModelContextBase> ModelContext;
  const std::optional<Profile>& ProfileData() const { return profileData; }

 protected:
  void SelfInject() override;

 private:
  std::shared_ptr<AllianceSharedData> SharedData() const;
  void Listen(bool pOn);
  void OpenPrompt(const std::string& pTitle, const std::string& pContent);

  std::shared_ptr<IUserProfileManager> profiles;
  std::shared_ptr<ILeaderboardManager> leaderboards;
  std::shared_ptr<IAlliancePendingJoinManager> pendingJoins;
  std::shared_ptr<army::IArmyManager> armies;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<IGamePrompts> prompts;
  int64_t playerID = 0;
  std::optional<Profile> profileData;
  bool hasBeenTornDown = false;
  bool hasAlliance = false;
  int32_t loadedCommanderId = -1;
  bool listening = false;
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
