/*
 * Decides whether a player's state meets building, technology and resource requirements. Building
 * and technology lists are tested entry by entry through EveryEntryMet, while resource lists are
 * first merged by type and then compared in one go by HoldsAll. The bundle overloads at the end
 * join these list tests with a short-circuiting "and". The AreMet overloads exist because the
 * records store their lists in different shapes, with the list, its entries or both being
 * optional.
 */
#include "data/core/RequirementVerifier.h"

#include <algorithm>
#include <limits>

namespace vyk::quillon {

namespace {

// A sum can overflow only when both operands have the same sign, so the sign of b tells which
// limit was passed: the maximum plus 1 stays the maximum, and the minimum plus -1 stays the
// minimum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

// The default record is static because a reference to it is returned; a local one would be gone by
// then. Together with the pass-through overload below, this lets EveryEntryMet take lists of plain
// and of optional entries alike.
template <class T>
const T& Fresh(const std::optional<T>& pEntry) {
  static const T fresh{};
  return pEntry ? *pEntry : fresh;
}
template <class T>
const T& Fresh(const T& pEntry) {
  return pEntry;
}

template <class List>
bool EveryEntryMet(const List& pList, const RequirementVerifier::PlayerState& pState) {
  for (const auto& entry : pList) {
    if (!RequirementVerifier::IsMet(Fresh(entry), pState)) return false;
  }
  return true;
}

template <class List>
bool EveryEntryMet(const std::optional<List>& pList, const RequirementVerifier::PlayerState& pState) {
  return !pList || EveryEntryMet(*pList, pState);
}

// Each entry is compared with the whole amount held, so pNeeded must list a type only once: with
// 100 held, two entries of 60 would both pass although 120 are needed. A type the player has no
// record of counts as 0. Null resources fail even an empty list.
bool HoldsAll(const std::vector<data::Obtainable>& pNeeded, const RequirementVerifier::PlayerState& pState) {
  if (pState.resources == nullptr) return false;
  for (const auto& needed : pNeeded) {
    auto held = pState.resources->find(needed.SubType);
    const int64_t amount = held == pState.resources->end() ? 0 : held->second;
    if (amount < needed.Amount) return false;
  }
  return true;
}

}  // namespace

// For Quantity 2 and Level 5, buildings of the right type at levels 5, 7 and 3 give a count of 2,
// which is enough. The null test comes first, so a missing building record fails even a Quantity
// of 0.
bool RequirementVerifier::IsMet(const data::requirement::Building& pRequirement, const PlayerState& pState) {
  if (pState.buildings == nullptr) return false;
  int64_t count = 0;
  for (const auto& building : *pState.buildings) {
    if (building.Type == pRequirement.BuildingType && building.Level >= pRequirement.Level) ++count;
  }
  return count >= pRequirement.Quantity;
}

bool RequirementVerifier::IsMet(const data::requirement::Technology& pRequirement, const PlayerState& pState) {
  if (pState.techLevels == nullptr) return false;
  auto found = pState.techLevels->find(pRequirement.TechId);
  // A technology still at level 0 is not had yet: it meets no requirement, whatever its level.
  return found != pState.techLevels->end() && found->second > 0 && found->second >= pRequirement.Level;
}

// A single requirement cannot repeat a type, so it goes to HoldsAll without a merge.
bool RequirementVerifier::IsMet(const data::requirement::Resource& pRequirement, const PlayerState& pState) {
  return HoldsAll({data::Obtainable{RESOURCE_OBTAINABLE_TYPE, pRequirement.ResourceType, pRequirement.Amount}}, pState);
}

// An empty list is met even while the building record is null, because the null test sits in IsMet
// and is not reached without an entry.
bool RequirementVerifier::AreMet(const std::vector<data::requirement::Building>& pList, const PlayerState& pState) {
  return EveryEntryMet(pList, pState);
}

bool RequirementVerifier::AreMet(const std::optional<std::vector<data::requirement::Building>>& pList,
                                 const PlayerState& pState) {
  return EveryEntryMet(pList, pState);
}

bool RequirementVerifier::AreMet(const std::optional<std::vector<std::optional<data::requirement::Building>>>& pList,
                                 const PlayerState& pState) {
  return EveryEntryMet(pList, pState);
}

bool RequirementVerifier::AreMet(const std::optional<std::vector<std::optional<data::requirement::Technology>>>& pList,
                                 const PlayerState& pState) {
  return EveryEntryMet(pList, pState);
}

// Entries (2, 60), (3, 10), (2, 60), read as type and amount, become (2, 120), (3, 10). The
// addition saturates because a wrapped sum would turn negative, and any player would then seem to
// hold enough.
std::vector<data::Obtainable> RequirementVerifier::MergeResources(const std::vector<data::requirement::Resource>& pList) {
  std::vector<data::Obtainable> merged;
  for (const auto& resource : pList) {
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const data::Obtainable& pObtainable) { return pObtainable.SubType == resource.ResourceType; });
    if (same == merged.end()) {
      merged.push_back(data::Obtainable{RESOURCE_OBTAINABLE_TYPE, resource.ResourceType, resource.Amount});
    } else {
      same->Amount = SaturatingAdd(same->Amount, resource.Amount);
    }
  }
  return merged;
}

bool RequirementVerifier::AreMet(const std::optional<std::vector<data::requirement::Resource>>& pList,
                                 const PlayerState& pState) {
  // This return has to precede HoldsAll, which would fail an empty list while the resources are
  // null.
  if (!pList || pList->empty()) return true;
  return HoldsAll(MergeResources(*pList), pState);
}

bool RequirementVerifier::AreMet(const std::optional<std::vector<std::optional<data::requirement::Resource>>>& pList,
                                 const PlayerState& pState) {
  if (!pList || pList->empty()) return true;
  std::vector<data::requirement::Resource> entries;
  entries.reserve(pList->size());
  // An entry without a record is replaced by a default one, not dropped, so its default type and
  // amount take part in the merge.
  for (const auto& entry : *pList) entries.push_back(Fresh(entry));
  return HoldsAll(MergeResources(entries), pState);
}

bool RequirementVerifier::IsMet(const data::UpgradeRequirement& pRequirement, const PlayerState& pState) {
  return AreMet(pRequirement.Buildings, pState) && AreMet(pRequirement.Resources, pState);
}

// The type of each field selects the AreMet overload, so changing how a record stores its list
// needs a matching overload here.
bool RequirementVerifier::IsMet(const data::UnlockRequirement& pRequirement, const PlayerState& pState) {
  return AreMet(pRequirement.Buildings, pState) && AreMet(pRequirement.Resources, pState) &&
         AreMet(pRequirement.Technologies, pState);
}

}  // namespace vyk::quillon
