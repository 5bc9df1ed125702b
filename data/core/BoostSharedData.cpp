/*
 * Sums the boosts that apply to a number and raises the number by them. Each GetBoostedNumber form
 * reaches Raise, which asks GetBoostedValues for the two sums and applies them in single
 * precision; the integer forms then cast the result back. CheckExpiredTimeBoosts changes the same
 * two tables that the sums read, so later results no longer include the boosts it drops.
 */
#include "data/core/BoostSharedData.h"

#include "core/SaturatingCast.h"

namespace vyk::quillon {

void BoostSharedData::GetBoostedValues(const data::IBoostable& pNumber, int64_t& pAdditive, float& pPercent) const {
  uint64_t additive = 0;  // wraps like the 64-bit sum it stands for
  float percent = 0.0F;
  for (const int32_t id : pNumber.GetBoostIds()) {
    const data::Boost* boost = nullptr;
    // The player's table is asked first, so a player boost hides an alliance boost of the same id;
    // the two are never added together for one listed id.
    if (auto own = boostsById.find(id); own != boostsById.end()) {
      boost = &own->second;
    } else if (auto alliance = allianceBoostsById.find(id); alliance != allianceBoostsById.end()) {
      boost = &alliance->second;
    }
    if (boost == nullptr) continue;
    additive += static_cast<uint64_t>(boost->additive);
    percent += boost->percent;
  }
  pAdditive = static_cast<int64_t>(additive);
  pPercent = percent;
}

// The percentage is a fraction and also raises the additive part: value 100 with additive 20 and
// percent 0.5 gives x = 120 and a result of 180.
float BoostSharedData::Raise(int64_t pValue, const data::BoostableNumber& pNumber) const {
  int64_t additive = 0;
  float percent = 0.0F;
  GetBoostedValues(pNumber, additive, percent);
  // The value and the additive sum each become single precision before they are added.
  const float x = static_cast<float>(pValue) + static_cast<float>(additive);
  return x + percent * x;
}

float BoostSharedData::Raise(float pValue, const data::BoostableNumber& pNumber) const {
  int64_t additive = 0;
  float percent = 0.0F;
  GetBoostedValues(pNumber, additive, percent);
  const float x = pValue + static_cast<float>(additive);
  return x + percent * x;
}

// The trip through single precision happens even when no boost applies. Whole numbers above
// 16,777,216 can therefore shift: 16,777,217 comes back as 16,777,216.
int32_t BoostSharedData::GetBoostedNumber(const data::BoostableInt& pNumber) const {
  return library::SaturatingCast<int32_t>(Raise(static_cast<int64_t>(pNumber.Value), pNumber));
}

int64_t BoostSharedData::GetBoostedNumber(const data::BoostableLong& pNumber) const {
  return library::SaturatingCast<int64_t>(Raise(pNumber.Value, pNumber));
}

float BoostSharedData::GetBoostedNumber(const data::BoostableFloat& pNumber) const {
  return Raise(pNumber.Value, pNumber);
}

int32_t BoostSharedData::GetBoostedNumber(const std::shared_ptr<const data::BoostableInt>& pNumber) const {
  return pNumber ? GetBoostedNumber(*pNumber) : 0;
}

int64_t BoostSharedData::GetBoostedNumber(const std::shared_ptr<const data::BoostableLong>& pNumber) const {
  return pNumber ? GetBoostedNumber(*pNumber) : 0;
}

float BoostSharedData::GetBoostedNumber(const std::shared_ptr<const data::BoostableFloat>& pNumber) const {
  return pNumber ? GetBoostedNumber(*pNumber) : 0.0F;
}

// An id held in both tables is appended twice here, although only the player's boost would raise a
// number.
void BoostSharedData::GetAllAppliedBoosts(std::vector<data::Boost>& pBoosts) const {
  for (const auto& entry : boostsById) pBoosts.push_back(entry.second);
  for (const auto& entry : allianceBoostsById) pBoosts.push_back(entry.second);
}

bool BoostSharedData::CheckExpiredTimeBoosts() {
  const size_t before = timedBoosts.size();
  // Walking backwards keeps the index right: an erase moves only the later entries, which have
  // already been visited.
  for (size_t i = timedBoosts.size(); i-- > 0;) {
    if (!timedBoosts[i].ElapsedTime().IsFinished()) continue;
    // The id is copied out before the entry that holds it is erased.
    const int32_t id = timedBoosts[i].Boost().id;
    allianceBoostsById.erase(id);
    boostsById.erase(id);
    timedBoosts.erase(timedBoosts.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return timedBoosts.size() < before;
}

}  // namespace vyk::quillon
