#pragma once
// IObjective: the read view shared by every objective of the client: the client-evaluated
// SimObjective and the server-held ObjectiveInstance. IObjectiveGiver: an owner of simulated
// objectives, told when one completes and when the player collects it. SimObjectiveSave: the
// saved progress of one objective.
//
// The text operations read the objective's display package (by its reference) and the current
// language's texts; an objective without a package gives the empty text.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "core/JsonSettings.h"
#include "records/ObjectiveGameDataStorage.h"

namespace vyk::quillon::objectives {

class SimObjective;

class IObjective {
 public:
  virtual ~IObjective() = default;
  virtual const std::string& DataReference() const = 0;
  virtual const data::Objective* Data() const = 0;
  virtual int64_t ScaledTarget() const = 0;
  virtual int64_t CurrentProgress() const = 0;
  virtual bool IsComplete() const = 0;
  virtual int64_t UniqueId() const = 0;
  virtual const std::string& SourceKey() const = 0;
  std::string GetLocalizedString(const IGameData* pGameData) const;
  std::string GetLocalizedProgressString(const IGameData* pGameData) const;
  virtual std::string SubstituteCurrentAndTargetProgressIntoString(const std::string& pTextId,
                                                                   const IGameData* pGameData) const;
  // Current over target, each as a float first.
  float GetProgress() const {
    return static_cast<float>(CurrentProgress()) / static_cast<float>(ScaledTarget());
  }
};

class IObjectiveGiver {
 public:
  virtual ~IObjectiveGiver() = default;
  virtual const std::string& giverKey() const = 0;
  virtual void ObjectiveCompleted(const std::shared_ptr<SimObjective>& pObjective, int64_t pNumTimesCompleted) = 0;
  virtual void CollectObjective(const std::shared_ptr<SimObjective>& pObjective) = 0;
};

struct SimObjectiveSave {
  int64_t currentProgress = 0;
  int64_t scaledTarget = 0;
  friend bool operator==(const SimObjectiveSave&, const SimObjectiveSave&) = default;
};

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const SimObjectiveSave& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, SimObjectiveSave& pValue);

}  // namespace vyk::quillon::objectives
