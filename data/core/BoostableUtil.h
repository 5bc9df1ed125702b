#pragma once
// BoostableUtil: the current value of a boostable number.
//
//   - The data-centre forms raise the number by the boost record published under
//     BoostSharedData::KEY (its GetBoostedNumber). While no record is published the number
//     reads unboosted (its own value); a null number reads 0.
//   - The list form raises a 64-bit number by an explicit list of boosts (a simulated army's
//     own boosts): for each of the number's boost ids in order, every boost of the list with
//     that id adds its additive part to A and its percentage to P (so a list holding two
//     boosts of one id applies both, and an id listed twice meets them twice); with
//     t = A + value the result is t + P * t, all in double precision, truncated toward zero
//     through the saturating cast.
//
// Main thread only (the data centre is).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "records/BoostableNumber.h"

namespace vyk::quillon {

class BoostSharedData;

class BoostableUtil {
 public:
  BoostableUtil() = delete;

  static int64_t GetValue(const data::BoostableLong& pNumber, const std::vector<data::Boost>& pBoosts);
  static int64_t GetValue(const std::shared_ptr<const data::BoostableLong>& pNumber,
                          const std::vector<data::Boost>& pBoosts);

  static int32_t GetValue(const data::BoostableInt& pNumber, library::IDataCenter& pDataCenter);
  static int64_t GetValue(const data::BoostableLong& pNumber, library::IDataCenter& pDataCenter);
  static float GetValue(const data::BoostableFloat& pNumber, library::IDataCenter& pDataCenter);
  static int32_t GetValue(const std::shared_ptr<const data::BoostableInt>& pNumber, library::IDataCenter& pDataCenter);
  static int64_t GetValue(const std::shared_ptr<const data::BoostableLong>& pNumber, library::IDataCenter& pDataCenter);
  static float GetValue(const std::shared_ptr<const data::BoostableFloat>& pNumber, library::IDataCenter& pDataCenter);

  // The published boost record, null while none is published.
  static std::shared_ptr<BoostSharedData> GetBoostData(library::IDataCenter& pDataCenter);
};

}  // namespace vyk::quillon
