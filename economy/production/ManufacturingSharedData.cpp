/*
 * Keeps a table of manufacturing queues keyed by id. An update builds a countdown on the table's
 * time source and either refreshes the stored queue or adds a new one. Readers receive the stored
 * objects themselves, so they see later updates. A queue that runs out stays in the table until a
 * caller removes it. A separate registration exposes a queue's members by name.
 */
#include "economy/production/ManufacturingSharedData.h"

#include "app/runtime/Time.h"
#include "core/PublicMembers.h"

namespace vyk::quillon::manufacturing {

// The time source is kept as a plain pointer and read on every update, so a given one must outlive
// this object.
ManufacturingSharedDataInternal::ManufacturingSharedDataInternal(library::ITime* pTimeControl)
    : timeControl(pTimeControl != nullptr ? pTimeControl : &library::Time::Default()) {}

std::shared_ptr<IManufacturingData> ManufacturingSharedDataInternal::GetManufacturing(const std::string& pId) const {
  auto it = manufacturingDataMap.find(pId);
  return it == manufacturingDataMap.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<IManufacturingData>> ManufacturingSharedDataInternal::GetAllManufacturing() const {
  std::vector<std::shared_ptr<IManufacturingData>> all;
  all.reserve(manufacturingDataMap.size());
  for (const auto& entry : manufacturingDataMap) all.push_back(entry.second);
  return all;
}

void ManufacturingSharedDataInternal::UpdateManufacturing(const std::string& pId, float pTotalSeconds,
                                                          float pRemainingSeconds, int64_t pTimerId,
                                                          const data::Obtainable& pObtainable,
                                                          const std::vector<data::Obtainable>& pPremiumCost) {
  library::ElapsedTime countdown(pTotalSeconds, pRemainingSeconds, *timeControl);
  auto it = manufacturingDataMap.find(pId);
  if (it != manufacturingDataMap.end()) {
    // Anyone already holding this queue sees the new values, and references taken earlier from its
    // getters now read them too.
    it->second->ResetData(countdown, pTimerId, pObtainable, pPremiumCost);
    return;
  }
  manufacturingDataMap.insert_or_assign(
      pId, std::make_shared<ManufacturingData>(pId, countdown, pTimerId, pObtainable, pPremiumCost));
}

void ManufacturingSharedDataInternal::RemoveFinishedManufacturings(std::vector<std::shared_ptr<ManufacturingData>>& pOutput) {
  const size_t first = pOutput.size();
  for (const auto& entry : manufacturingDataMap) {
    if (entry.second->RemainingTime().IsFinished()) pOutput.push_back(entry.second);
  }
  // Erasing waits for a second pass because it would disturb the walk above. Starting at first
  // spares queues the caller already had in pOutput: with two there before, erasing begins at
  // index 2.
  for (size_t i = first; i < pOutput.size(); ++i) manufacturingDataMap.erase(pOutput[i]->ManufacturingId());
}

void RegisterManufacturingDataMembers() {
  library::PublicMemberRegistry::Register<IManufacturingData>([](const void* pRecord, library::ValueDictionary& pTarget) {
    const auto& queue = *static_cast<const IManufacturingData*>(pRecord);
    pTarget.insert_or_assign("ManufacturingId", library::Value(queue.ManufacturingId()));
    // The countdown is copied into a record of its own, so the dictionary stays valid after the
    // queue is reset or gone.
    pTarget.insert_or_assign("RemainingTime",
                             library::Value::Record(std::make_shared<const library::ElapsedTime>(queue.RemainingTime())));
    pTarget.insert_or_assign("TimerId", library::Value(queue.TimerId()));
    pTarget.insert_or_assign("ManufacturingObtainable", library::members_detail::ToMemberValue(queue.ManufacturingObtainable()));
    pTarget.insert_or_assign("PremiumCost", library::members_detail::ToMemberValue(queue.PremiumCost()));
  });
}

}  // namespace vyk::quillon::manufacturing
