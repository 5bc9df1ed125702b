#pragma once
// IRewardCollectorTargets: where the reward icons of a grant land and fly from. A landing point
// registers for one obtainable type and sub type (power uses the pseudo type -5, sub type 0); the
// last registration of a pair holds. The fly-from point is the control that started the next grant.
//
// RewardCollectorTargets: the plain registry the installer binds; the overlay reads it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class IRewardCollectorTarget {
 public:
  virtual ~IRewardCollectorTarget() = default;
  virtual engine::Transform* GetCollectingTransform() const = 0;
  virtual void DisplayDelta(int64_t pAmount) = 0;
};

class IRewardCollectorTargets {
 public:
  static constexpr int32_t POWER_TYPE = -5;
  virtual ~IRewardCollectorTargets() = default;
  virtual void RegisterTarget(int32_t pType, int32_t pSubType, IRewardCollectorTarget* pTarget, const engine::Object* pOwner) = 0;
  // The live target of a pair, null when none registered or its object is gone.
  virtual IRewardCollectorTarget* FindTarget(int32_t pType, int32_t pSubType) const = 0;
  virtual void SetFlyFromPoint(engine::Transform* pTransform) = 0;
  virtual engine::Transform* FlyFromPoint() const = 0;
};

class RewardCollectorTargets final : public IRewardCollectorTargets {
 public:
  void RegisterTarget(int32_t pType, int32_t pSubType, IRewardCollectorTarget* pTarget, const engine::Object* pOwner) override {
    targets[{pType, pSubType}] = {pTarget, engine::Ref<const engine::Object>(pOwner)};
  }
  IRewardCollectorTarget* FindTarget(int32_t pType, int32_t pSubType) const override {
    const auto found = targets.find({pType, pSubType});
    if (found == targets.end() || found->second.second.Get() == nullptr) return nullptr;
    return found->second.first;
  }
  void SetFlyFromPoint(engine::Transform* pTransform) override { flyFrom = engine::Ref<engine::Transform>(pTransform); }
  engine::Transform* FlyFromPoint() const override { return flyFrom.Get(); }

 private:
  std::map<std::pair<int32_t, int32_t>, std::pair<IRewardCollectorTarget*, engine::Ref<const engine::Object>>> targets;
  engine::Ref<engine::Transform> flyFrom;
};

}  // namespace vyk::quillon
