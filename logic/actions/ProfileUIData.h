#pragma once
// The window data of the alliance and profile windows: what each window is opened with, its
// scene and its stack layer. The windows open one another with these (search to profile,
// profile to member lists and player profiles, and so on). Every record but the player
// profile's goes on the "HUD" layer; the player profile is a "StackablePopup". Identifiers are
// 64-bit; pooling and the frame rate keep WindowUIData's defaults.
//
// Main thread only.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class AllianceInfo;
class AllianceMemberInfo;

namespace detail {
// A record whose scene and stack layer are fixed by its type.
struct ProfileWindowUIData : WindowUIData {
  ProfileWindowUIData(const char* pScene, const char* pLayer) : scene_(pScene), layer_(pLayer) {
    sceneName = pScene;
    layer = pLayer;
  }
  std::string WindowSceneName() const override { return scene_; }
  std::string WindowStackLayer() const override { return layer_; }

 private:
  const char* scene_;
  const char* layer_;
};
}  // namespace detail

inline constexpr const char* ALLIANCE_WINDOW_LAYER = "HUD";

// The join-or-create alliance window.
struct JoinCreateAllianceUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "JoinCreateAllianceUI";
  static constexpr const char* WINDOW_LAYER = ALLIANCE_WINDOW_LAYER;
  JoinCreateAllianceUIData() : ProfileWindowUIData(SCENE_NAME, WINDOW_LAYER) {}
};

// The alliance creation window.
struct AllianceCreateUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceCreateUI";
  AllianceCreateUIData() : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER) {}
};

// The alliance search window.
struct AllianceUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceUI";
  AllianceUIData() : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER) {}
};

// The alliance profile window of one alliance.
struct AllianceProfileUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceProfileUI";
  explicit AllianceProfileUIData(int64_t pAllianceID)
      : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER), AllianceID(pAllianceID) {}
  int64_t AllianceID;
};

// The member list of the rank panels of one alliance.
struct AllianceMemberUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceMemberUI";
  explicit AllianceMemberUIData(int64_t pAllianceID)
      : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER), AllianceID(pAllianceID) {}
  const int64_t AllianceID;
};

// The managed member list: of an alliance id alone (record and list none), or of an alliance
// record and its members, the id then being the record's.
struct AllianceMemberUINewData final : detail::ProfileWindowUIData {
  using MemberList = std::vector<std::shared_ptr<AllianceMemberInfo>>;
  static constexpr const char* SCENE_NAME = "AllianceMemberUI_New";
  explicit AllianceMemberUINewData(int64_t pAllianceID)
      : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER), AllianceID(pAllianceID) {}
  // (A template only so that this layer needs no complete alliance record.)
  template <class TInfo>
    requires std::same_as<TInfo, AllianceInfo>
  AllianceMemberUINewData(std::shared_ptr<const TInfo> pInfo, std::shared_ptr<const MemberList> pMembers)
      : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER),
        AllianceID(pInfo ? pInfo->AllianceId : 0),
        allianceInfo(std::move(pInfo)),
        allianceMembers(std::move(pMembers)) {}
  const int64_t AllianceID;
  const std::shared_ptr<const AllianceInfo> allianceInfo;
  const std::shared_ptr<const MemberList> allianceMembers;
};

// The rank window: the ranks of an alliance, with the rank selected at opening; a target player
// (-1: none, the window only shows the ranks) is promoted or demoted to the chosen rank.
struct PromoteUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "PromoteUI";
  static constexpr int64_t NO_TARGET = -1;
  PromoteUIData(int64_t pTargetPlayerID, int64_t pAllianceID, int32_t pTargetPlayerAllianceRank)
      : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER),
        AllianceID(pAllianceID),
        TargetPlayerID(pTargetPlayerID),
        TargetPlayerAllianceRank(pTargetPlayerAllianceRank) {}
  PromoteUIData(int64_t pAllianceID, int32_t pTargetPlayerAllianceRank)
      : PromoteUIData(NO_TARGET, pAllianceID, pTargetPlayerAllianceRank) {}
  explicit PromoteUIData(int64_t pAllianceID) : PromoteUIData(NO_TARGET, pAllianceID, 1) {}
  const int64_t AllianceID;
  const int64_t TargetPlayerID;
  const int32_t TargetPlayerAllianceRank;
};

// The public profile of one player.
struct PlayerProfileUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "PlayerProfileUI";
  explicit PlayerProfileUIData(int64_t pPlayerID)
      : ProfileWindowUIData(SCENE_NAME, "StackablePopup"), PlayerID(pPlayerID) {}
  const int64_t PlayerID;
};

// The local player's commander profile.
struct CommanderProfileUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "CommanderProfileUI";
  CommanderProfileUIData() : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER) {}
};

// The alliance's donation requests.
struct AllianceDonationRequestUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceDonationRequestUI";
  AllianceDonationRequestUIData() : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER) {}
};

// The alliance research window.
struct AllianceResearchUIData final : detail::ProfileWindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceResearchUI";
  AllianceResearchUIData() : ProfileWindowUIData(SCENE_NAME, ALLIANCE_WINDOW_LAYER) {}
};

}  // namespace vyk::quillon
