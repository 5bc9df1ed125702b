#pragma once
// AllianceApplicationsAndInviteWidget: a player-id input that invites that player into the
// player's alliance. Its body ("Contents") shows only to a member of the alliance given to Setup
// whose rank holds both "Invite_Players" and "Accept_Members" (a privilege without a rule is
// denied). The invite button works without Setup: it uses the record's own alliance id, and an
// empty or non-numeric input sends nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/IDataCenter.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/alliance/IAlliancePendingJoinManager.h"

namespace vyk::quillon {

class IGameData;

class AllianceApplicationsAndInviteWidget final : public engine::Cloneable<AllianceApplicationsAndInviteWidget> {
 public:
  static constexpr const char* INVITE_PLAYERS = "Invite_Players";
  static constexpr const char* ACCEPT_MEMBERS = "Accept_Members";

  engine::Ref<engine::InputField> InviteInput;
  engine::Ref<engine::GameObject> Contents;

  void Setup(int64_t pAllianceId);
  void TearDown();
  void OnChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnInvitePressed();

  void OnDestroy() override;

 private:
  void Inject();
  bool HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IAlliancePendingJoinManager> alliancePendingJoinManager;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  int64_t allianceId = 0;
  bool registered = false;
};

}  // namespace vyk::quillon
