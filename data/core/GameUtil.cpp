#include "data/core/GameUtil.h"

#include <unordered_map>

#include "app/runtime/GameContainer.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"

namespace vyk::quillon {

std::vector<data::Boost> GameUtil::GetAggregateAppliedBoosts(const std::vector<data::Boost>& pBoosts) {
  std::vector<data::Boost> aggregated;
  std::unordered_map<int32_t, size_t> indexById;
  for (const auto& boost : pBoosts) {
    auto [found, added] = indexById.emplace(boost.id, aggregated.size());
    if (added) aggregated.emplace_back(boost.id, 0, 0.0F);
    data::Boost& sum = aggregated[found->second];
    sum.additive = static_cast<int64_t>(static_cast<uint64_t>(sum.additive) + static_cast<uint64_t>(boost.additive));
    sum.percent += boost.percent;
  }
  return aggregated;
}

std::vector<data::Boost> GameUtil::GetAggregateAppliedBoosts(library::IDataCenter* pDataCenter) {
  std::shared_ptr<library::IDataCenter> resolved;
  if (pDataCenter == nullptr) {
    if (auto* container = library::GameContainer::Container()) resolved = container->TryResolve<library::IDataCenter>();
    pDataCenter = resolved.get();
  }
  if (pDataCenter == nullptr) return {};
  auto boosts = BoostableUtil::GetBoostData(*pDataCenter);
  if (!boosts) return {};
  std::vector<data::Boost> all;
  boosts->GetAllAppliedBoosts(all);
  return GetAggregateAppliedBoosts(all);
}

}  // namespace vyk::quillon
