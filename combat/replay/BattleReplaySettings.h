#pragma once
// BattleReplaySettings: the replay's tuning asset (timeline timings, key-moment timings, the
// weighted environment lists), read from the built-in resource
// "Debug/Battlefield/BattleReplaySettings" (a JSON object whose members carry the field names).
//
// Guarantees:
//   - A new asset gets the defaults below; a member the JSON lacks keeps its default.
//   - GenerateEnvironmentName is repeatable: a report with a map tile draws from a VykRandom
//     seeded with x + y * 1024 of the tile (32-bit arithmetic); without a tile it is the first
//     entry. An empty list throws BattleReplaySettingsError naming it.
//   - FromJson throws BattleReplaySettingsError naming the fault for text that is not a JSON
//     object, a member of the wrong kind, or a timeline key that names no log type. Load throws
//     the same error, naming the path, when the resource is missing.
//
// Main thread only.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "combat/report/CombatLog.h"
#include "combat/report/CombatReport.h"

namespace vyk::quillon {

class BattleReplaySettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BattleReplaySettings {
  static constexpr std::string_view RESOURCE_PATH = "Debug/Battlefield/BattleReplaySettings";

  struct EnvironmentData {
    std::string environmentPath;
    float weight = 1.0f;
  };

  std::vector<CombatLogType> TimelineKey;
  float StartDelay = 1.0f;
  float EndDelay = 1.0f;
  float BaseActionMinTime = 0.5f;
  float BaseActionMaxTime = 1.0f;
  float AttackMinTime = 0.5f;
  float AttackMaxTime = 1.0f;
  float DeathTime = 1.0f;
  float ActionTime = 0.1f;
  float AddEffectAction = 0.0f;
  float RemoveEffectAction = 0.0f;
  float PreNewRoundWaitTime = 0.5f;
  float PostNewRoundWaitTime = 0.5f;
  float DialogueDelay = 1.5f;
  float DialogueTime = 2.0f;
  float AttackEventDelay = 0.7f;
  float TimeScale = 1.0f;
  float DeathCamChance = 50.0f;
  int32_t ParticipantCountForRallys = 5;
  std::vector<EnvironmentData> Environments;
  std::vector<EnvironmentData> RallyEnvironments;

  bool IsTimelineWorthy(CombatLogType pType) const;
  // The resource path of the environment settings of a replay of the report.
  std::string GenerateEnvironmentName(const CombatReport& pReport, bool pRally) const;
  static std::string GenerateEnvironmentName(const std::vector<EnvironmentData>& pList,
                                             const std::optional<CombatReport::Point>& pTile, std::string_view pListName);

  static BattleReplaySettings FromJson(std::string_view pText);
  // The asset from the built-in resources.
  static BattleReplaySettings Load();
};

}  // namespace vyk::quillon
