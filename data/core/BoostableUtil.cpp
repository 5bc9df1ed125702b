/*
 * Gives the boosted value of a number from one of two sources: a list of boosts passed by the
 * caller, or the BoostSharedData record found in the data centre. The list form does its own sums
 * in double precision, while the data-centre forms leave the arithmetic to the record. When no
 * record is found, the plain value is the answer.
 */
#include "data/core/BoostableUtil.h"

#include "core/SaturatingCast.h"
#include "data/core/BoostSharedData.h"

namespace vyk::quillon {

// Every boost in the list with a matching id counts, so duplicates add up. For value 100 and two
// boosts of a listed id, each with additive 10 and percent 0.25, total is 120, the percentage sum
// is 0.5 and the result is 180.
int64_t BoostableUtil::GetValue(const data::BoostableLong& pNumber, const std::vector<data::Boost>& pBoosts) {
  double additive = 0.0;
  double percent = 0.0;
  for (const int32_t id : pNumber.GetBoostIds()) {
    for (const auto& boost : pBoosts) {
      if (boost.id != id) continue;
      additive += static_cast<double>(boost.additive);
      percent += static_cast<double>(boost.percent);
    }
  }
  const double total = additive + static_cast<double>(pNumber.Value);
  // Doubles hold whole numbers exactly up to 2^53, so an unboosted 16,777,217 stays as it is here.
  // The cast drops the fraction and limits a result beyond the 64-bit range.
  return library::SaturatingCast<int64_t>(total + percent * total);
}

int64_t BoostableUtil::GetValue(const std::shared_ptr<const data::BoostableLong>& pNumber,
                                const std::vector<data::Boost>& pBoosts) {
  return pNumber ? GetValue(*pNumber, pBoosts) : 0;
}

std::shared_ptr<BoostSharedData> BoostableUtil::GetBoostData(library::IDataCenter& pDataCenter) {
  // Looked up without making a container: reading must not publish anything.
  auto stored = pDataCenter.FindContainer(BoostSharedData::KEY);
  if (!stored) return nullptr;
  // A container stored under the key with another data type fails this cast and is treated like a
  // missing one.
  auto typed = std::dynamic_pointer_cast<library::DataContainer<BoostSharedData>>(stored);
  return typed ? typed->Data() : nullptr;
}

int32_t BoostableUtil::GetValue(const data::BoostableInt& pNumber, library::IDataCenter& pDataCenter) {
  auto boosts = GetBoostData(pDataCenter);
  // Without a record the stored integer is returned directly and so skips the single-precision
  // rounding of the boosted path.
  return boosts ? boosts->GetBoostedNumber(pNumber) : pNumber.Value;
}

int64_t BoostableUtil::GetValue(const data::BoostableLong& pNumber, library::IDataCenter& pDataCenter) {
  auto boosts = GetBoostData(pDataCenter);
  return boosts ? boosts->GetBoostedNumber(pNumber) : pNumber.Value;
}

float BoostableUtil::GetValue(const data::BoostableFloat& pNumber, library::IDataCenter& pDataCenter) {
  auto boosts = GetBoostData(pDataCenter);
  return boosts ? boosts->GetBoostedNumber(pNumber) : pNumber.Value;
}

// The pointer forms test for null before the data centre is consulted, so a null number gives 0
// whatever boosts are in force.
int32_t BoostableUtil::GetValue(const std::shared_ptr<const data::BoostableInt>& pNumber,
                                library::IDataCenter& pDataCenter) {
  return pNumber ? GetValue(*pNumber, pDataCenter) : 0;
}

int64_t BoostableUtil::GetValue(const std::shared_ptr<const data::BoostableLong>& pNumber,
                                library::IDataCenter& pDataCenter) {
  return pNumber ? GetValue(*pNumber, pDataCenter) : 0;
}

float BoostableUtil::GetValue(const std::shared_ptr<const data::BoostableFloat>& pNumber,
                              library::IDataCenter& pDataCenter) {
  return pNumber ? GetValue(*pNumber, pDataCenter) : 0.0F;
}

}  // namespace vyk::quillon
