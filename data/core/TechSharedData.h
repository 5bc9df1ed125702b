#pragma once
// TechSharedData: the shared-data record of the player's research, published in the data centre
// under KEY by the research service. Its key carries no namespace, unlike most shared-data keys.
// A plain TechSharedData answers as an empty record (no technology); the research service's
// record answers from its table.
//
// UserTechInfo: one technology of the player. CompletionTime is a moment of the real-time clock
// (seconds since start-up): later than now while a research runs, -1 when none was set, 0
// after a completion. Records are never changed in place.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "records/Requirement.h"

namespace vyk::quillon {

class TechGameData;

// (The technology and its moment come first, so a record can be written {id, moment}.)
struct UserTechInfo {
  int32_t TechId = 0;
  float CompletionTime = -1.0F;
  int64_t UserId = 0;
  int32_t Level = 0;
  bool IsBeingUpgraded(float pNow) const { return CompletionTime > pNow; }
  // "[UserTechInfo: UserId=1, TechId=2, Level=3, CompletionTime=4]".
  std::string ToString() const;
  bool operator==(const UserTechInfo&) const = default;
};
VYK_TYPE_NAME(UserTechInfo, "VYK.Quillon.UserTechInfo")

class TechSharedData {
 public:
  static constexpr const char* KEY = "TechSharedData";
  static constexpr float INVALID_TIMESTAMP = -1.0F;

  virtual ~TechSharedData() = default;

  // A record whose Level is above 0.
  virtual bool HasUserTech(int32_t pTechID) const;
  // A record whose Level is at least pLevel (a known technology at level 0 passes for 0).
  virtual bool HasUserTech(int32_t pTechID, int32_t pLevel) const;
  virtual std::shared_ptr<const UserTechInfo> GetUserTech(int32_t) const { return nullptr; }
  virtual std::vector<std::shared_ptr<const UserTechInfo>> GetUserTechList() const { return {}; }
  // The running research that ends first (the first stored on equal moments), or null.
  virtual std::shared_ptr<const UserTechInfo> GetNextCompletedTech() const { return nullptr; }
  virtual void GetAllTechsInProgress(std::vector<std::shared_ptr<const UserTechInfo>>&) const {}
  virtual int32_t GetSumOfLevelsForType(int32_t pType, const TechGameData& pTechData) const;
  // Every requirement met (an empty list is); stops at the first unmet one.
  bool AreRequirementsMet(const std::vector<data::requirement::Technology>& pRequirements) const;
  // A research record of the technology at the required level or above (RequirementVerifier).
  bool IsRequirementMet(const data::requirement::Technology& pRequirement) const;
};
VYK_TYPE_NAME(TechSharedData, "VYK.Quillon.TechSharedData")

}  // namespace vyk::quillon
