#pragma once
// The objective table ("Objectives.bytes"): the objective sets by name (read
// by the objective engine, achievements, calendar events, recommended actions
// and marchless missions), the names of the game events reported to telemetry
// when they occur, and the telemetry events that game events map to.
//
// - `SimpleTelemetryEvent` is a tree: each event may carry sub-events, nested
//   to any depth in memory. Reading is bounded by the wire reader's nesting
//   limit, writing refuses more nested levels than that limit, so a hostile
//   file or a tree that holds itself ends in an error, never a stack overflow.
// - `trackedEvents` keeps one copy of each name, in the order first read.
//
// Fresh state: the storage holds two empty maps, an empty set and an empty
// list; an objective set an empty list. The telemetry records start with
// their texts present and empty (""), so an unset text is still written, as a
// field of length 0; only a text set to absent is left out. Objectives and
// news-like rows start at 0 and absent.

#include "core/TypeName.h"
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/OrderedSet.h"
#include "core/TypeName.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct Objective {
  Text ParentReference;
  Text ObjectiveType;
  Text Condition;
  int32_t TargetNumber = 0;
  Text TargetScaleType;
  float TargetScaleValue = 0.0F;

  friend bool operator==(const Objective&, const Objective&) = default;
};
VYK_TYPE_NAME(Objective, "VYK.Quillon.Objective")

struct ObjectiveData {
  Text Reference;
  std::vector<::vyk::quillon::data::Objective> objectives;

  void AddObjective(::vyk::quillon::data::Objective pObjective) { objectives.push_back(std::move(pObjective)); }
  const std::vector<::vyk::quillon::data::Objective>& GetObjectives() const { return objectives; }
};
VYK_TYPE_NAME(ObjectiveData, "VYK.Quillon.Data.ObjectiveData")

struct SimpleTelemetryEvent {
  Text Key = std::string();
  Text KeyType = std::string();
  Text ValueKey = std::string();
  std::vector<SimpleTelemetryEvent> SubEvents;
  int32_t canBeRoot = 0;
  Text arbitraryNameOverride = std::string();

  friend bool operator==(const SimpleTelemetryEvent&, const SimpleTelemetryEvent&) = default;
};

struct UserDataTelemetryEvent {
  Text ReadableName = std::string();
  Text Objective = std::string();
  Text ValueKeyOverride = std::string();

  friend bool operator==(const UserDataTelemetryEvent&, const UserDataTelemetryEvent&) = default;
};

struct ObjectiveGameDataStorage {
  Map<std::string, std::optional<ObjectiveData>> objectivesByName;
  library::OrderedSet<std::string> trackedEvents;  // game events reported to telemetry
  Map<std::string, std::optional<SimpleTelemetryEvent>> simpleTelemetryByEvent;  // by game event name
  std::vector<UserDataTelemetryEvent> userDataEvents;
};

}  // namespace vyk::quillon::data
