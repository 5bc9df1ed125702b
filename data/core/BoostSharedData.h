#pragma once
// BoostSharedData: the shared-data record of the boosts that apply to the player, published in
// the data centre under KEY by the boost service. It holds the player's own boosts and the
// alliance's boosts, each by boost id, and raises boostable numbers by them.
//
// Guarantees:
//   - GetBoostedNumber walks the number's boost ids in order; for each id it takes the player's
//     boost of that id, else the alliance's, else nothing (an id listed twice counts twice).
//     With A the 64-bit sum of the additive parts and P the single-precision sum of the
//     percentages, the result is x + P * x with x = value + A, in single precision (value and
//     A each made single first); the
//     integer forms truncate toward zero through the saturating cast (a result beyond the
//     type's range gives its nearest limit, NaN gives 0).
//   - A null number reads as a fresh one: 0, raised by nothing.
//   - GetAllAppliedBoosts appends the player's boosts, then the alliance's, each in the order
//     they were set.
//   - Setting a boost of an id already held replaces it in place.
//   - The timed boosts are the boosts granted for a while (by items), each with its countdown,
//     in the order they were set. They do not raise numbers by themselves: their effect reaches
//     the tables under the same id. CheckExpiredTimeBoosts drops every timed boost whose
//     countdown has finished, together with its id in both tables, and tells whether any went.
//
// Main thread only (it is a shared-data record).
//
//   auto boosts = std::make_shared<BoostSharedData>();
//   boosts->SetPlayerBoost(data::Boost(7, 10, 0.1F));
//   center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "records/BoostableNumber.h"

namespace vyk::quillon {

// A boost granted until a moment, with its countdown to that moment.
class TimedBoost {
 public:
  TimedBoost(data::Boost pBoost, library::ElapsedTime pElapsedTime) : boost(pBoost), elapsedTime(pElapsedTime) {}
  const data::Boost& Boost() const { return boost; }
  const library::ElapsedTime& ElapsedTime() const { return elapsedTime; }

 private:
  data::Boost boost;
  library::ElapsedTime elapsedTime;
};

class BoostSharedData {
 public:
  // The data-centre key every reader of the boosts uses (the short class name).
  static constexpr const char* KEY = "BoostSharedData";

  using BoostsById = library::OrderedMap<int32_t, data::Boost>;

  virtual ~BoostSharedData() = default;

  int32_t GetBoostedNumber(const data::BoostableInt& pNumber) const;
  int64_t GetBoostedNumber(const data::BoostableLong& pNumber) const;
  float GetBoostedNumber(const data::BoostableFloat& pNumber) const;
  int32_t GetBoostedNumber(const std::shared_ptr<const data::BoostableInt>& pNumber) const;
  int64_t GetBoostedNumber(const std::shared_ptr<const data::BoostableLong>& pNumber) const;
  float GetBoostedNumber(const std::shared_ptr<const data::BoostableFloat>& pNumber) const;

  void GetAllAppliedBoosts(std::vector<data::Boost>& pBoosts) const;
  // The sums that apply to the boostable: A (64-bit, wrapping) and P (single precision).
  void GetBoostedValues(const data::IBoostable& pBoostable, int64_t& pAdditive, float& pPercent) const;

  const std::vector<TimedBoost>& GetTimedBoosts() const { return timedBoosts; }
  void SetTimedBoosts(std::vector<TimedBoost> pTimedBoosts) { timedBoosts = std::move(pTimedBoosts); }
  // Walks the timed boosts from the last to the first; a finished one leaves the list and its
  // id leaves both tables. True when the list became shorter.
  bool CheckExpiredTimeBoosts();

  // Writers of the boost service.
  void Clear() { boostsById.clear(); }
  void ClearAllianceBoosts() { allianceBoostsById.clear(); }
  void UpdateBoost(const data::Boost& pBoost) { SetPlayerBoost(pBoost); }
  void UpdateAllianceBoost(const data::Boost& pBoost) { SetAllianceBoost(pBoost); }

  const BoostsById& PlayerBoosts() const { return boostsById; }
  const BoostsById& AllianceBoosts() const { return allianceBoostsById; }
  void SetPlayerBoost(const data::Boost& pBoost) { boostsById[pBoost.id] = pBoost; }
  void SetAllianceBoost(const data::Boost& pBoost) { allianceBoostsById[pBoost.id] = pBoost; }
  void SetPlayerBoosts(BoostsById pBoosts) { boostsById = std::move(pBoosts); }
  void SetAllianceBoosts(BoostsById pBoosts) { allianceBoostsById = std::move(pBoosts); }

 private:
  // x + P * x with x = pValue + A, in single precision.
  float Raise(int64_t pValue, const data::BoostableNumber& pNumber) const;
  float Raise(float pValue, const data::BoostableNumber& pNumber) const;

  BoostsById boostsById;
  BoostsById allianceBoostsById;
  std::vector<TimedBoost> timedBoosts;
};

VYK_TYPE_NAME(BoostSharedData, "VYK.Quillon.BoostSharedData")

}  // namespace vyk::quillon
