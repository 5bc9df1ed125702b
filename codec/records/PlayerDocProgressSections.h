#pragma once
// The progress sections of the player document with their element records:
//   achievements   (root field 14, section "achievements")
//   one-time rewards (15, "onetimerewards")
//   objectives     (21, "objectives")
//   gift bars      (22, "giftbars")
//   tasks          (23, "tasks")
//
// Plain records filled by the document codec: numbers 0, bools false, texts
// and nested records absent (a required text has no text until read), lists
// empty when new; unknown fields kept in `Extensions`. The optional numbers
// (`closedTime`, `rewardedTime`) are 0 when absent and not written while 0.
//
// Readers: the achievement service (achievements), the server objective
// service (`objectives`), the task service (each task's `inProgress`).
// Nothing reads the one-time rewards, the gift bars or the objective expiries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"
#include "codec/records/ObtainableSetDTOProto.h"
#include "codec/records/PlayerDocInventorySectionDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

// Achievement ids by state; each list is read packed or unpacked and written
// one varint field per id.
struct PlayerAchievementsSectionDTOProto {
  std::vector<int32_t> inProgress;
  std::vector<int32_t> completeNotCollected;  // claimed by the achievement service in list order
  std::vector<int32_t> complete;
  ExtensionStore Extensions;
  bool operator==(const PlayerAchievementsSectionDTOProto&) const = default;
};

struct PlayerOneTimeRewardsSectionDTOProto {
  std::vector<std::string> claimed;
  ExtensionStore Extensions;
  bool operator==(const PlayerOneTimeRewardsSectionDTOProto&) const = default;
};

// The expiry of one objective.
struct ObjectiveExpiryDTOProto {
  std::optional<std::string> ref;
  int64_t time = 0;
  ExtensionStore Extensions;
  bool operator==(const ObjectiveExpiryDTOProto&) const = default;
};

// The progress of one server-tracked objective instance.
struct ObjectiveProgressDTOProto {
  std::optional<std::string> source;        // the objective service groups by it
  std::optional<std::string> objectiveRef;  // the objective's definition in the game data
  int64_t scaledTarget = 0;
  int64_t progress = 0;
  int64_t numCompleted = 0;
  int64_t id = 0;  // tracking id of the instance
  ExtensionStore Extensions;
  bool operator==(const ObjectiveProgressDTOProto&) const = default;
};

struct PlayerDocObjectivesSectionDTOProto {
  std::vector<ObjectiveProgressDTOProto> objectives;
  std::vector<ObjectiveExpiryDTOProto> expiry;
  ExtensionStore Extensions;
  bool operator==(const PlayerDocObjectivesSectionDTOProto&) const = default;
};

// One reward step of a gift bar.
struct GiftBarRewardDTOProto {
  int64_t pointThreshold = 0;
  int64_t rewardedTime = 0;  // optional
  std::vector<InventoryItemDTOProto> reward;
  ExtensionStore Extensions;
  bool operator==(const GiftBarRewardDTOProto&) const = default;
};

// One gift bar.
struct GiftBarDataDTOProto {
  std::optional<std::string> source;
  int64_t timestamp = 0;
  int64_t calendarTick = 0;
  std::optional<std::string> giftbarReference;
  int64_t playerPoints = 0;
  std::vector<GiftBarRewardDTOProto> rewards;
  int64_t closedTime = 0;  // optional
  int64_t tickStartingTime = 0;
  ExtensionStore Extensions;
  bool operator==(const GiftBarDataDTOProto&) const = default;
};

struct PlayerGiftBarSectionDTOProto {
  std::vector<GiftBarDataDTOProto> giftBars;
  ExtensionStore Extensions;
  bool operator==(const PlayerGiftBarSectionDTOProto&) const = default;
};

// One running instance of a task.
struct InProgressTaskDTOProto {
  std::optional<std::string> taskReference;
  std::optional<std::string> objectiveInstance;
  std::optional<ObtainableSetDTOProto> rewards;  // absent when the field is
  bool completed = false;                        // always written, as 0 or 1
  ExtensionStore Extensions;
  bool operator==(const InProgressTaskDTOProto&) const = default;
};

// One task.
struct PlayerTaskDTOProto {
  std::optional<std::string> taskReference;
  int64_t lastGrantTime = 0;
  std::vector<InProgressTaskDTOProto> inProgress;
  ExtensionStore Extensions;
  bool operator==(const PlayerTaskDTOProto&) const = default;
};

struct PlayerTasksSectionDTOProto {
  std::vector<PlayerTaskDTOProto> tasks;
  ExtensionStore Extensions;
  bool operator==(const PlayerTasksSectionDTOProto&) const = default;
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
