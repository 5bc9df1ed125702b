#pragma once
// Update groups: step a set of members from one place.
//
//   UpdateGroup<T>               updates every enabled member each time it is stepped, in
//                                list order (the count is read again before each member).
//   FrameRateBasedUpdateGroup<T> spreads the members over several frames: each cycle divides
//                                them into slices by a divisor chosen from the frame time at
//                                the cycle's start, and one slice is updated per step.
//
// T is an IUpdatableBehaviour (or derives from it); members are held by pointer and must
// outlive their membership. A failing member update ends that step. Not locked: a group
// belongs to one thread.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/runtime/ITime.h"

namespace vyk::library {

class IUpdatableBehaviour {
 public:
  virtual ~IUpdatableBehaviour() = default;
  virtual void Update(ITime& pTime) = 0;
  virtual bool IsEnabled() const = 0;
};

struct UpdateThreshold {
  float timeThresholdSeconds = 0;
  int32_t updateFractionDivisor = 1;
};

template <class T>
class UpdateGroup {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Utility";

  virtual ~UpdateGroup() = default;

  void AddBehaviour(T* pMember) {
    if (pMember == nullptr || ContainsBehaviour(pMember)) return;
    behaviours.push_back(pMember);
  }
  void RemoveBehaviour(T* pMember) {
    auto it = std::find(behaviours.begin(), behaviours.end(), pMember);
    if (it != behaviours.end()) behaviours.erase(it);
  }
  bool ContainsBehaviour(T* pMember) const {
    return std::find(behaviours.begin(), behaviours.end(), pMember) != behaviours.end();
  }
  int32_t Count() const { return static_cast<int32_t>(behaviours.size()); }

  virtual void Update(ITime& pTime) {
    for (size_t i = 0; i < behaviours.size(); ++i) {
      T* member = behaviours[i];
      if (member->IsEnabled()) member->Update(pTime);
    }
  }

 protected:
  std::vector<T*> behaviours;
};

template <class T>
class FrameRateBasedUpdateGroup : public UpdateGroup<T> {
 public:
  // Throws std::invalid_argument when two thresholds are equal; divisors below 1 count as 1.
  explicit FrameRateBasedUpdateGroup(std::vector<UpdateThreshold> pThresholds = {})
      : updateFractionTiers(std::move(pThresholds)) {
    std::sort(updateFractionTiers.begin(), updateFractionTiers.end(),
              [](const UpdateThreshold& a, const UpdateThreshold& b) {
                return a.timeThresholdSeconds < b.timeThresholdSeconds;
              });
    for (size_t i = 1; i < updateFractionTiers.size(); ++i) {
      if (updateFractionTiers[i].timeThresholdSeconds == updateFractionTiers[i - 1].timeThresholdSeconds) {
        throw std::invalid_argument("An item with the same key has already been added.");
      }
    }
    for (UpdateThreshold& tier : updateFractionTiers) tier.updateFractionDivisor = std::max(1, tier.updateFractionDivisor);
  }

  int32_t CurrentFractionDivisor() const { return currentFractionDivisor; }

  void Update(ITime& pTime) override {
    int32_t slice;
    if (currentFractionDivisor == previousFractionNumerator) {
      slice = 1;
      currentFractionDivisor = ChooseDivisor(pTime.DeltaTime());
    } else {
      slice = previousFractionNumerator + 1;
    }
    previousFractionNumerator = slice;

    auto& members = this->behaviours;
    const int32_t count = static_cast<int32_t>(members.size());
    const int32_t size = static_cast<int32_t>(std::ceil(static_cast<double>(count) / currentFractionDivisor));
    const int32_t first = size * (slice - 1);
    const int32_t last = slice == currentFractionDivisor ? count : std::min(count, first + size);
    for (int32_t i = first; i < last && i < static_cast<int32_t>(members.size()); ++i) {
      T* member = members[static_cast<size_t>(i)];
      if (member->IsEnabled()) member->Update(pTime);
    }
  }

 private:
  int32_t ChooseDivisor(float pDeltaTime) const {
    int32_t divisor = 1;
    for (const UpdateThreshold& tier : updateFractionTiers) {
      if (!(pDeltaTime > tier.timeThresholdSeconds)) break;
      divisor = tier.updateFractionDivisor;
    }
    return divisor;
  }

  int32_t currentFractionDivisor = 0;
  int32_t previousFractionNumerator = 0;
  std::vector<UpdateThreshold> updateFractionTiers;
};

}  // namespace vyk::library
