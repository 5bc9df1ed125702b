#pragma once
// The profile windows the named actions and the bars open: a player's public profile, the local
// player's commander profile and an alliance's profile, and the window to join or create an
// alliance.
//
// Main thread only.

#include <cstdint>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

// The player profile window (scene "PlayerProfileUI", layer "StackablePopup") of one player.
struct PlayerProfileUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "PlayerProfileUI";
  explicit PlayerProfileUIData(int64_t pPlayerID) : PlayerID(pPlayerID) {
    sceneName = SCENE_NAME;
    layer = "StackablePopup";
  }
  const int64_t PlayerID;
};

// The local player's commander profile window (scene "CommanderProfileUI", layer "HUD").
struct CommanderProfileUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "CommanderProfileUI";
  CommanderProfileUIData() {
    sceneName = SCENE_NAME;
    layer = "HUD";
  }
};

// The alliance profile window (scene "AllianceProfileUI", layer "HUD") of one alliance.
struct AllianceProfileUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "AllianceProfileUI";
  explicit AllianceProfileUIData(int64_t pAllianceID) : AllianceID(pAllianceID) {
    sceneName = SCENE_NAME;
    layer = "HUD";
  }
  const int64_t AllianceID;
};

// The join-or-create alliance window (scene "JoinCreateAllianceUI", layer "HUD").
struct JoinCreateAllianceUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "JoinCreateAllianceUI";
  JoinCreateAllianceUIData() {
    sceneName = SCENE_NAME;
    layer = "HUD";
  }
};

}  // namespace vyk::quillon
