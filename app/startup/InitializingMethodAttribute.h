#pragma once
// InitializingMethodAttribute: the start-up job declaration on one method of a manager, and
// ResettingMethodAttribute: its reset declaration. Both are read-only records, written in the
// declaration table next to the class (app/startup/StartupDeclarations.h).
//
// Six constructors fill a start-up declaration; what one does not take is absent (JobName),
// empty (Dependencies), Nothing (Flags) or DEFAULT_LOADING_LEVEL (LoadingLevel):
//   (name, flags, level, dependencies)   (name, flags, dependencies)   (name, dependencies)
//   (name, level, dependencies)          (flags, dependencies)         (flags, level, dependencies)
// An absent JobName means the default name "<namespace>.<Class>::<Method>" of the object's
// own class (InitializationUtil::GetJobName).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/InitializingFlag.h"

namespace vyk::quillon {

class InitializingMethodAttribute {
 public:
  static constexpr int32_t DEFAULT_LOADING_LEVEL = 0;
  using Names = std::vector<std::string>;

  InitializingMethodAttribute(std::string pJobName, InitializingFlag pFlags, int32_t pLoadingLevel,
                              Names pDependencies = {})
      : jobName(std::move(pJobName)), dependencies(std::move(pDependencies)), flags(pFlags), loadingLevel(pLoadingLevel) {}
  InitializingMethodAttribute(std::string pJobName, InitializingFlag pFlags, Names pDependencies = {})
      : InitializingMethodAttribute(std::move(pJobName), pFlags, DEFAULT_LOADING_LEVEL, std::move(pDependencies)) {}
  InitializingMethodAttribute(std::string pJobName, Names pDependencies = {})
      : InitializingMethodAttribute(std::move(pJobName), InitializingFlag::Nothing, DEFAULT_LOADING_LEVEL,
                                    std::move(pDependencies)) {}
  InitializingMethodAttribute(std::string pJobName, int32_t pLoadingLevel, Names pDependencies = {})
      : InitializingMethodAttribute(std::move(pJobName), InitializingFlag::Nothing, pLoadingLevel,
                                    std::move(pDependencies)) {}
  InitializingMethodAttribute(InitializingFlag pFlags, Names pDependencies = {})
      : dependencies(std::move(pDependencies)), flags(pFlags) {}
  InitializingMethodAttribute(InitializingFlag pFlags, int32_t pLoadingLevel, Names pDependencies = {})
      : dependencies(std::move(pDependencies)), flags(pFlags), loadingLevel(pLoadingLevel) {}

  const std::optional<std::string>& JobName() const { return jobName; }
  const Names& Dependencies() const { return dependencies; }
  InitializingFlag Flags() const { return flags; }
  int32_t LoadingLevel() const { return loadingLevel; }

 private:
  std::optional<std::string> jobName;
  Names dependencies;
  InitializingFlag flags = InitializingFlag::Nothing;
  int32_t loadingLevel = DEFAULT_LOADING_LEVEL;
};

class ResettingMethodAttribute {
 public:
  ResettingMethodAttribute(ResettingFlags pFlags, int32_t pPriority) : flags(pFlags), priority(pPriority) {}

  ResettingFlags Flags() const { return flags; }
  // Lower runs first; equal priorities run in registration order.
  int32_t Priority() const { return priority; }

 private:
  ResettingFlags flags;
  int32_t priority;
};

}  // namespace vyk::quillon
