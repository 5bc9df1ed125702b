#pragma once
// ObjectiveInstance: an objective the game server counts (tasks, achievements, calendar
// events): the server's id, reference, source key, target and progress, and the row looked up
// by the reference. Two instances are equal when their unique ids are.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "social/quests/objectives/IObjective.h"

namespace vyk::quillon::objectives {

class ObjectiveInstance final : public IObjective {
 public:
  ObjectiveInstance(int64_t pUniqueId, std::string pDataReference, data::Objective pData, std::string pSourceKey,
                    int64_t pScaledTarget, int64_t pCurrentProgress = 0)
      : dataReference(std::move(pDataReference)),
        data(std::move(pData)),
        scaledTarget(pScaledTarget),
        currentProgress(pCurrentProgress),
        sourceKey(std::move(pSourceKey)),
        uniqueId(pUniqueId) {}

  const std::string& DataReference() const override { return dataReference; }
  const data::Objective* Data() const override { return &data; }
  int64_t ScaledTarget() const override { return scaledTarget; }
  int64_t CurrentProgress() const override { return currentProgress; }
  bool IsComplete() const override { return currentProgress >= scaledTarget; }
  int64_t UniqueId() const override { return uniqueId; }
  const std::string& SourceKey() const override { return sourceKey; }

  void SetCurrentProgress(int64_t pValue) { currentProgress = pValue; }
  bool IsDiscarded() const { return discarded; }
  void DiscardObjective() { discarded = true; }
  std::string ToString() const;

  friend bool operator==(const ObjectiveInstance& a, const ObjectiveInstance& b) { return a.uniqueId == b.uniqueId; }

 private:
  std::string dataReference;
  data::Objective data;
  int64_t scaledTarget;
  int64_t currentProgress;
  std::string sourceKey;
  int64_t uniqueId;
  bool discarded = false;
};

}  // namespace vyk::quillon::objectives
