#pragma once
// ObjectiveGameData: the objective table ("Objectives.bytes", the Objectives table of IGameData):
// the objective groups by reference, the game events reported to telemetry, the telemetry tree
// per event and the user-data telemetry values.
//
// Guarantees:
//   - GetObjectives answers null for an empty or unknown reference, and for a group stored absent.
//   - GetSimpleTelemetry answers false with an empty output for an event without a tree; the
//     output is the caller's list, so two queries never share one.
//   - GetScaledTargetNumber is DisplayUtilities::Scale of the objective's target: level 1 gives
//     the target, an unknown scale type is logged and gives the target, and an overflowing or
//     NaN result saturates instead of wrapping.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedSet.h"
#include "records/ObjectiveGameDataStorage.h"
#include "data/core/SimpleTelemetry.h"

namespace vyk::quillon {

class ObjectiveGameData {
 public:
  explicit ObjectiveGameData(data::ObjectiveGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const ObjectiveGameData> Create(const std::string& pBinaryData);

  const data::ObjectiveGameDataStorage& Storage() const { return storage; }
  const data::ObjectiveData* GetObjectives(const std::string& pName) const;
  const library::OrderedSet<std::string>& GetTrackedEvents() const { return storage.trackedEvents; }
  bool GetSimpleTelemetry(const std::string& pEventName, const SimpleTelemetryMatch::PayloadLookup& pPayload,
                          std::vector<SimpleTelemetry>& pTelemetry) const {
    return SimpleTelemetryMatch::GetSimpleTelemetry(storage, pEventName, pPayload, pTelemetry);
  }
  const std::vector<data::UserDataTelemetryEvent>& GetUserDataTelemetryEvents() const { return storage.userDataEvents; }
  size_t RowCount() const { return storage.objectivesByName.size(); }

  static int64_t GetScaledTargetNumber(const data::Objective& pObjective, int32_t pLevel);

 private:
  data::ObjectiveGameDataStorage storage;
};

}  // namespace vyk::quillon
