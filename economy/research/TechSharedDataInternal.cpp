/*
 * Holds the player's technology records in an ordered map and answers which are running by
 * comparing their completion moments with the real-time clock. Records are immutable, so each
 * change goes through ReceiveTechInfo, which puts a new one in place of the old. The list ordered
 * by time is separate state: only UpdatedOrderedTechs and Reset touch it, so it must be rebuilt
 * after changes before it is read.
 */
#include "economy/research/TechSharedDataInternal.h"

#include <algorithm>

#include "app/runtime/Time.h"

namespace vyk::quillon {

TechSharedDataInternal::TechSharedDataInternal(library::ITime* pTime)
    : timeControl(pTime != nullptr ? pTime : &library::Time::Default()) {}

TechSharedDataInternal::Record TechSharedDataInternal::GetUserTech(int32_t pTechID) const {
  auto found = userTechs.find(pTechID);
  return found == userTechs.end() ? nullptr : found->second;
}

std::vector<TechSharedDataInternal::Record> TechSharedDataInternal::GetUserTechList() const {
  std::vector<Record> list;
  list.reserve(userTechs.size());
  for (const auto& [id, tech] : userTechs) list.push_back(tech);
  return list;
}

// Records whose moment has passed are skipped even if they are not completed yet. The strict
// comparison keeps the earlier table entry when two moments are equal.
TechSharedDataInternal::Record TechSharedDataInternal::GetNextCompletedTech() const {
  const float now = Now();
  Record next;
  for (const auto& [id, tech] : userTechs) {
    if (tech->CompletionTime > now && (!next || tech->CompletionTime < next->CompletionTime)) next = tech;
  }
  return next;
}

// Appends to the caller's vector without clearing it.
void TechSharedDataInternal::GetAllTechsInProgress(std::vector<Record>& pOutput) const {
  const float now = Now();
  for (const auto& [id, tech] : userTechs) {
    if (tech->CompletionTime > now) pOutput.push_back(tech);
  }
}

void TechSharedDataInternal::Reset() {
  userTechs.clear();
  techsOrderedByTimestamp.clear();
}

TechSharedDataInternal::Record TechSharedDataInternal::ReceiveTechInfo(int64_t pUserId, int32_t pTechId, int32_t pLevel,
                                                                       float pCompletionTime) {
  auto record = std::make_shared<const UserTechInfo>(UserTechInfo{pTechId, pCompletionTime, pUserId, pLevel});
  userTechs.insert_or_assign(pTechId, record);
  return record;
}

void TechSharedDataInternal::UpdatedOrderedTechs() {
  techsOrderedByTimestamp.clear();
  for (const auto& [id, tech] : userTechs) {
    if (tech->CompletionTime > 0.0F) techsOrderedByTimestamp.push_back(tech);
  }
  std::stable_sort(techsOrderedByTimestamp.begin(), techsOrderedByTimestamp.end(),
                   [](const Record& a, const Record& b) { return a->CompletionTime < b->CompletionTime; });
}

// Storing 0 as the completion moment marks the technology as idle, which drops it from the next
// rebuild of the ordered list. An unknown id is ignored.
void TechSharedDataInternal::UpdateCompletedTechInfo(int32_t pTechId, int32_t pLevel) {
  const auto tech = GetUserTech(pTechId);
  if (tech) ReceiveTechInfo(tech->UserId, pTechId, pLevel, 0.0F);
}

// Moves the end of a running research. A moment already reached completes it at once: level 3
// becomes level 4 with moment 0, while a later moment keeps level 3 and only replaces the time.
void TechSharedDataInternal::UpdateTechCompletionTimestamp(int32_t pTechId, float pTimestamp) {
  const auto tech = GetUserTech(pTechId);
  if (!tech || !tech->IsBeingUpgraded(Now())) return;
  if (pTimestamp <= Now()) {
    ReceiveTechInfo(tech->UserId, pTechId, tech->Level + 1, 0.0F);
  } else {
    ReceiveTechInfo(tech->UserId, pTechId, tech->Level, pTimestamp);
  }
}

}  // namespace vyk::quillon
